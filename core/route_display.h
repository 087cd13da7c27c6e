// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

class RouteStore;

// What the route session shows on a panel, told what to draw; the panel's
// presenter draws it. Whatever a control raises passes to the session.
class RouteDisplay {
public:
    virtual ~RouteDisplay() = default;

    // The reset's lamp test: "系統選別中" without the prefix over every fare lamp lit.
    virtual void showBanner() = 0;
    // The lamp test over: every fare digit at 0.
    virtual void endBanner() = 0;
    // The fares and information digits of stop `n` of `route`, doubled late at night.
    virtual void showFares(const RouteStore& route, qint16 n, bool lateNight) = 0;
    // A stop's name, with the "次は" prefix when the options give one and `next` holds.
    virtual void showStopName(const QString& name, bool next) = 0;
    // The name alone, drawn anew in the options of the moment.
    virtual void redrawName(const QString& name) = 0;
    // Blank lamps, no name and no clock; or the clock going again.
    virtual void setCleared(bool cleared) = 0;
};

// Several panels behind one session, each told the same in the order given.
class RouteDisplays final : public RouteDisplay {
public:
    explicit RouteDisplays(std::initializer_list<RouteDisplay*> displays) : displays_(displays) {}

    void showBanner() override
    {
        each([](RouteDisplay& d) { d.showBanner(); });
    }
    void endBanner() override
    {
        each([](RouteDisplay& d) { d.endBanner(); });
    }
    void showFares(const RouteStore& route, qint16 n, bool lateNight) override
    {
        each([&](RouteDisplay& d) { d.showFares(route, n, lateNight); });
    }
    void showStopName(const QString& name, bool next) override
    {
        each([&](RouteDisplay& d) { d.showStopName(name, next); });
    }
    void redrawName(const QString& name) override
    {
        each([&](RouteDisplay& d) { d.redrawName(name); });
    }
    void setCleared(bool cleared) override
    {
        each([&](RouteDisplay& d) { d.setCleared(cleared); });
    }

private:
    template <class Call> void each(Call call)
    {
        for (RouteDisplay* display : displays_)
            call(*display);
    }

    std::vector<RouteDisplay*> displays_;
};
