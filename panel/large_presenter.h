// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/fare_board.h"
#include "core/route_display.h"

#include <QString>
#include <QVariantList>

class Form1;
class LargeBoard;
struct OptionRecord;

// Draws what the route session shows onto the large panel's board: the
// fare of every ticket, in pages where they do not fit. It keeps what it
// was last told, so that a board made later, or made anew in another
// shape, shows the same at once; without a board it draws nothing.
class LargePresenter final : public RouteDisplay {
public:
    // `options` is the option store, read as each thing is drawn.
    LargePresenter(Form1& panel, const OptionRecord& options) : panel_(panel), options_(options) {}

    void showBanner() override;
    void endBanner() override;
    void showFares(const RouteStore& route, qint16 n, bool lateNight) override;
    void showStopName(const QString& name, bool next) override;
    void redrawName(const QString& name) override;
    void setCleared(bool cleared) override;

    void blankName();
    void setScrolling(qint16 speed, qint32 pause);
    // The ticket-number colour of backlight state `index`.
    void setBacklight(int index);
    // Colours, numbering and the digits' modes as the options and the
    // standard panel's digits give them.
    void applyOptions();
    // Everything anew on the board: at the end of the start-up, once the
    // settings are read, and from then on whenever a board is made.
    void redraw();
    // A board was made: drawn at once after the start-up, by its end before.
    void boardMade();
    // What the place of every ticket of the route shows, as the standard
    // panel's digits give their values: tickets 1 to the route's last.
    QVariantList shownFares() const;

private:
    struct Stop {
        const RouteStore* route = nullptr;
        qint16 n = 0;
        bool lateNight = false;
    };

    LargeBoard* board() const;
    void showName(bool withPrefix) const;
    // Once a run, when the fare data are not one fare a ticket.
    void warnOfLayout(const RouteStore& route);

    Form1& panel_;
    const OptionRecord& options_;
    // What the board shows: lamps lit, blank, or a stop's content.
    enum class Lamps { Zero, Lit, Blank, Stop } lamps_ = Lamps::Zero;
    Stop stop_;
    QString name_;
    bool next_ = false;
    int backlight_ = 0;
    qint16 speed_ = 1;
    qint32 pause_ = 0;
    bool warned_ = false;
    bool started_ = false;
};
