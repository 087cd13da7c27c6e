// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/window_placement.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

// The available geometries of the screens, the primary screen first.
QList<QRect> screenAreas();

// False where the window system places windows itself and tells nobody
// where (natively on Wayland): then no window's place is known.
bool windowPlacesKnown();

// Puts a top-level window's outer frame where a rule says. The frame's
// margins are known only once the window manager has framed the window,
// after it is shown; the rule is then asked again with the frame's real
// size and the window put there, unless it was moved meanwhile. On a screen
// of another scale the window keeps its logical size and region.
class FramePlacement final : public QObject {
    Q_OBJECT

public:
    // The frame's top-left for the frame and margins the window has now.
    using Rule = std::function<QPoint(const QRect& frame, const QMargins& margins)>;
    // A new top-left from the one the window had and its frame now.
    using Step = std::function<QPoint(const QPoint& from, const QRect& frame)>;

    // The placement of a top-level `window`, made on first use and owned by it.
    static FramePlacement& of(QWidget& window);

    // Puts the window by `rule` now, or when it is shown.
    void place(Rule rule);
    // Puts the window by `step` from where it stands, or, while it is not
    // yet on the screen, from where the last rule puts it.
    void placeFrom(Step step);
    // The frame's top-left that the rule gave last.
    QPoint placedAt() const { return frameAt_; }

    // The first places: the bottom-right and the top-left corner of the
    // primary screen's available geometry.
    void placeBottomRight();
    void placeTopLeft();
    // A place read from the settings, moved onto the nearest screen when
    // the user could not reach the window there.
    void placeReachable(const QPoint& frameTopLeft, WindowPlacement::Grip grip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FramePlacement(QWidget& window);
    void apply();
    bool stillWherePut() const;
    void keepLogicalShape();

    QWidget& window_;
    Rule rule_;
    QMargins margins_;
    QPoint frameAt_;
    QPoint insideAt_;
    bool watchingHandle_ = false;
    qreal ratio_ = 1;
};
