// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/dot_strip.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kPitch = 3;
constexpr int kDot = 2;

} // namespace

DotStrip::DotStrip(int width, ColorRef backColor, ColorRef foreColor, QWidget* parent)
    : QWidget(parent), backColor_(backColor), foreColor_(foreColor)
{
    // Qt skips erasing the background under this flag, so image_ must cover the whole widget;
    // setStripWidth therefore gives both the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setStripWidth(width);
}

void DotStrip::setBackColor(ColorRef color)
{
    backColor_ = color;
    clear();
}

void DotStrip::clear()
{
    image_.fill(toQColor(backColor_));
    update();
}

void DotStrip::setStripWidth(int width)
{
    // The null check lets the constructor's first call through; after that an unchanged width
    // keeps what is drawn.
    if (!image_.isNull() && width == image_.width())
        return;
    image_ = QImage(width, kHeight, QImage::Format_RGB32);
    resize(width, kHeight);
    clear();
}

void DotStrip::plot(const GlyphRaster& raster, int x, int y, ColorRef color)
{
    const QRect bounds = image_.rect();
    const QRgb rgb = toQColor(color).rgb();
    for (int i = 0; i <= GlyphRaster::kSize; ++i) {
        for (int j = 0; j <= GlyphRaster::kSize; ++j) {
            if (!raster.isLit(i, j))
                continue;
            // Clipping lets a glyph hang over an edge: at x = -4 the dot of column 1 covers pixels
            // -1 and 0, and only 0 is painted. A dot wholly outside gives an empty rectangle, so
            // the row loop does not run.
            const QRect dot = QRect(x + kPitch * i, y + kPitch * j, kDot, kDot).intersected(bounds);
            for (int row = dot.top(); row <= dot.bottom(); ++row) {
                auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
                std::fill(line + dot.left(), line + dot.right() + 1, rgb);
            }
        }
    }
    update(QRect(x, y, kPitch * GlyphRaster::kSize, kPitch * GlyphRaster::kSize));
}

void DotStrip::paintEvent(QPaintEvent* event)
{
    QPainter(this).drawImage(event->rect(), image_, event->rect());
}
