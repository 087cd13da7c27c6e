#pragma once

#include <QtGlobal>

// What the route session shows on the panel; the panel's presenter draws it.
// Whatever a control raises passes to the session.
class RouteDisplay {
public:
    virtual ~RouteDisplay() = default;

    // The reset's lamp test: "系統選別中" without the prefix over every fare lamp lit.
    virtual void showBanner() = 0;
    // The lamp test over: every fare digit at 0.
    virtual void endBanner() = 0;
    // The fares and information digits of stop `n`, doubled late at night.
    virtual void showFares(qint16 n, bool lateNight) = 0;
    // The name of stop `n`, with the prefix but at the first stop of the data.
    virtual void showStopName(qint16 n) = 0;
    // The name alone, drawn anew in the options of the moment.
    virtual void redrawName(qint16 n) = 0;
    // Blank lamps, no name and no clock; or the clock going again.
    virtual void setCleared(bool cleared) = 0;
};
