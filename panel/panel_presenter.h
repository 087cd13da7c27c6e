#pragma once

#include "core/route_display.h"

class Form1;
struct AppState;

// Draws what the route session shows onto the panel's digits and strip.
class PanelPresenter final : public RouteDisplay {
public:
    PanelPresenter(Form1& panel, const AppState& state) : panel_(panel), state_(state) {}

    void showBanner() override;
    void endBanner() override;
    void showFares(qint16 n, bool lateNight) override;
    void showStopName(qint16 n) override;
    void redrawName(qint16 n) override;
    void setCleared(bool cleared) override;

    // No name at all.
    void blankName();
    // The scroll of long names: pixels a pass and the pause before it starts.
    void setScrolling(qint16 speed, qint32 pause);

private:
    Form1& panel_;
    const AppState& state_;
};
