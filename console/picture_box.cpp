// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Keeps a drawing in an image that lasts between repaints: callers draw into it and ask for an
// update, and painting just copies it to the screen. The image is sized in device pixels and
// refitted with its content when the screen changes, while a resize starts it white again. Mouse
// presses leave as a signal with numeric codes.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The values are bits that combine: Shift with Alt gives 1 | 4 = 5.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

// Drawn at the screen's own resolution, so that the ticket is as sharp as
// the labels beside it; a drawing made on another screen comes along.
void PictureBox::fitImage()
{
    const qreal ratio = devicePixelRatioF();
    // A box of 220 by 93 at a ratio of 1.5 needs an image of 330 by 140 pixels.
    if (image_.size() == size() * ratio && image_.devicePixelRatio() == ratio)
        return;
    QImage fitted(size() * ratio, QImage::Format_RGB32);
    fitted.setDevicePixelRatio(ratio);
    fitted.fill(Qt::white);
    // The target is the old image's logical size, so the drawing keeps its size on screen when the
    // ratio changes.
    if (!image_.isNull())
        QPainter(&fitted).drawImage(QRectF(QPointF(), QSizeF(image_.size()) / image_.devicePixelRatio()), image_);
    image_ = fitted;
}

bool PictureBox::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        fitImage();
    return QWidget::event(event);
}

void PictureBox::Cls()
{
    image_.fill(Qt::white);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    // Dropping the image first leaves fitImage() nothing to carry over.
    image_ = QImage();
    fitImage();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(buttonNumber(event->button()), shiftState(event->modifiers()), at.x(), at.y());
}
