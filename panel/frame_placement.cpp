// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/frame_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append(screen->availableGeometry());
    return areas;
}

bool windowPlacesKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

FramePlacement& FramePlacement::of(QWidget& window)
{
    if (auto* placement = window.findChild<FramePlacement*>(QString(), Qt::FindDirectChildrenOnly))
        return *placement;
    return *new FramePlacement(window);
}

FramePlacement::FramePlacement(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

void FramePlacement::place(Rule rule)
{
    rule_ = std::move(rule);
    if (window_.windowHandle()) {
        apply();
    } else {
        // Marks the place as chosen, so that the window manager keeps it.
        frameAt_ = rule_(window_.frameGeometry(), QMargins());
        window_.move(frameAt_);
    }
}

void FramePlacement::placeFrom(Step step)
{
    const QWindow* handle = window_.windowHandle();
    Rule from = rule_;
    if (!from || (handle && handle->isExposed()))
        from = [at = window_.frameGeometry().topLeft()](const QRect&, const QMargins&) { return at; };
    place([from, step](const QRect& frame, const QMargins& margins) { return step(from(frame, margins), frame); });
}

void FramePlacement::placeBottomRight()
{
    place([](const QRect& frame, const QMargins&) {
        return WindowPlacement::bottomRightIn(screenAreas().value(0), frame.size());
    });
}

void FramePlacement::placeTopLeft()
{
    place([](const QRect&, const QMargins&) { return WindowPlacement::topLeftIn(screenAreas().value(0)); });
}

void FramePlacement::placeReachable(const QPoint& frameTopLeft, WindowPlacement::Grip grip)
{
    place([frameTopLeft, grip](const QRect& frame, const QMargins& margins) {
        return WindowPlacement::reachable({frameTopLeft, frame.size()}, margins, grip, screenAreas()).topLeft();
    });
}

void FramePlacement::apply()
{
    QWindow* handle = window_.windowHandle();
    if (!watchingHandle_) {
        // Only the window itself sees the expose that follows its framing.
        handle->installEventFilter(this);
        watchingHandle_ = true;
    }
    margins_ = handle->frameMargins();
    frameAt_ = rule_(window_.frameGeometry(), margins_);
    insideAt_ = frameAt_ + QPoint(margins_.left(), margins_.top());
    // Qt moves the inside to this place plus the margins it knows, and every
    // window manager leaves an inside where it was asked to be.
    window_.move(frameAt_);
}

// The window manager framed the window round its inside, or put its frame
// where the inside was asked to be; anything else moved it elsewhere.
bool FramePlacement::stillWherePut() const
{
    return window_.geometry().topLeft() == insideAt_ || window_.frameGeometry().topLeft() == insideAt_;
}

// Moved to a screen of another scale, the window system keeps the window's
// size and region in device pixels and Qt takes the logical size from them;
// a window of a fixed size gets its own back, and its region is made anew.
void FramePlacement::keepLogicalShape()
{
    const QSize fixed = window_.minimumSize();
    if (fixed == window_.maximumSize() && window_.size() != fixed)
        window_.resize(fixed);
    const qreal ratio = window_.devicePixelRatioF();
    if (ratio != ratio_ && window_.windowHandle() && !window_.mask().isEmpty())
        window_.windowHandle()->setMask(window_.mask());
    ratio_ = ratio;
}

bool FramePlacement::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        keepLogicalShape();
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
        if (rule_ && window_.windowHandle() &&
            (!watchingHandle_ || (window_.windowHandle()->frameMargins() != margins_ && stillWherePut())))
            apply();
        break;
    default:
        break;
    }
    return false;
}
