// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/buttons/graphical_button.h"

#include "controls/buttons/caption_words.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr ColorRef kGreyCaption = 0x808080;

// The bevel's colours are the classic desktop's whatever the theme, as the
// face colours of the design were chosen against them.
QPalette bevelPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Light, toQColor(0xFFFFFF));
    palette.setColor(QPalette::Midlight, toQColor(0xE0E0E0));
    palette.setColor(QPalette::Dark, toQColor(0x808080));
    palette.setColor(QPalette::Shadow, toQColor(0x000000));
    return palette;
}

} // namespace

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphicalButton::setFaceColor(ColorRef face)
{
    face_ = face;
    update();
}

void GraphicalButton::setCaptionColor(ColorRef caption)
{
    caption_ = caption;
    update();
}

void GraphicalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool sunken = isDown() || isChecked();
    const QBrush fill(toQColor(face_));
    qDrawWinButton(&painter, rect(), bevelPalette(), sunken, &fill);
    // The caption moves with the face as it goes down.
    const QRect captionArea = rect().adjusted(2, 2, -2, -2).translated(sunken ? QPoint(1, 1) : QPoint());
    painter.setPen(toQColor(isEnabled() ? caption_ : kGreyCaption));
    painter.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawText(captionArea, flags, captionKeepingWords(painter.fontMetrics(), captionArea, flags, text()));
}
