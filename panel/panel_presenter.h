// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/route_display.h"

#include <QVariantList>

class Form1;
struct OptionRecord;

// Draws what the route session shows onto the panel's digits and strip, and
// the backlight the console chooses.
class PanelPresenter final : public RouteDisplay {
public:
    // `options` is the option store, read as each thing is drawn.
    PanelPresenter(Form1& panel, const OptionRecord& options) : panel_(panel), options_(options) {}

    void showBanner() override;
    void endBanner() override;
    void showFares(const RouteStore& route, qint16 n, bool lateNight) override;
    void showStopName(const QString& name, bool next) override;
    void redrawName(const QString& name) override;
    void setCleared(bool cleared) override;

    // The values of fare digits 1 to 8 as they show now.
    QVariantList shownFares() const;
    // No name at all.
    void blankName();
    // The scroll of long names: pixels a pass and the pause before it starts.
    void setScrolling(qint16 speed, qint32 pause);

    // 0 OFF, 1 ON1, 2 ON2: its picture and ticket-number colour, also when
    // it is the state shown already, as after the options changed.
    int backlight() const { return backlight_; }
    void setBacklight(int index);

private:
    Form1& panel_;
    const OptionRecord& options_;
    int backlight_ = 0;
};
