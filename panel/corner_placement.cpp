#include "panel/corner_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

CornerPlacement::CornerPlacement(QWidget& window) : QObject(&window), window_(window)
{
    place();
    window_.installEventFilter(this);
}

bool CornerPlacement::eventFilter(QObject*, QEvent* event)
{
    // Window managers may show a window elsewhere before they honour its
    // place: correct it once the frame stands where it was put. A window put
    // elsewhere meanwhile never gets there and keeps that place.
    if (event->type() == QEvent::Move && !window_.windowHandle()->frameMargins().isNull() &&
        window_.frameGeometry().topLeft() == placedAt_) {
        window_.removeEventFilter(this);
        place();
    }
    return false;
}

void CornerPlacement::place()
{
    const QRect screen = window_.screen()->geometry();
    const QSize frame = window_.frameGeometry().size();
    placedAt_ = {screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height()};
    window_.windowHandle()->setFramePosition(placedAt_);
}
