// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/glyph_raster.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QString familyOf(GlyphFace face)
{
    return installedFace(face == GlyphFace::Mincho ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック"));
}

} // namespace

GlyphRaster::GlyphRaster() : image_(kSize, kSize, QImage::Format_RGB32)
{
    updateFont();
    clear();
}

void GlyphRaster::clear()
{
    // Always black on white, whatever the colour scheme: the sampling looks for black.
    image_.fill(Qt::white);
    top_ = 0;
}

void GlyphRaster::draw(const QString& text)
{
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, top_ + QFontMetrics(font_).ascent()), text);
}

bool GlyphRaster::isLit(int column, int row) const
{
    if (column < 0 || row < 0 || column >= kSize || row >= kSize)
        return false;
    return (image_.pixel(column, row) & 0xFFFFFF) == 0;
}

void GlyphRaster::setFace(GlyphFace face)
{
    face_ = face;
    updateFont();
}

void GlyphRaster::setPointSize(qreal points)
{
    points_ = points;
    updateFont();
}

void GlyphRaster::setBold(bool bold)
{
    bold_ = bold;
    updateFont();
}

void GlyphRaster::updateFont()
{
    font_ = QFont(familyOf(face_));
    // Sizes round to whole pixels at 96 dots per inch, as the Windows text output does:
    // 14 and 14.25 points both give 19 pixels, 12 points 16.
    font_.setPixelSize(qRound(points_ * 96 / 72));
    font_.setStyleStrategy(QFont::NoAntialias);
    font_.setBold(bold_);
}
