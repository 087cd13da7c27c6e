// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_presenter.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/option_record.h"
#include "core/panel_content.h"
#include "core/route_store.h"
#include "panel/backlight.h"
#include "panel/form1.h"

namespace {

// Draws directly onto the standard panel's fare digits, time digits and name strip. Apart from the
// backlight state it keeps nothing of its own, so shownFares() reads the values back from the
// digits. The strip's prefix mode is changed just around the setting of a name and then put back.
constexpr int kFareDigits = 8;

} // namespace

void PanelPresenter::showBanner()
{
    ChimeiCtl_DX& strip = panel_.ChimeiCtl();
    // Remembers the mode the strip has now, where showStopName() takes it from the options.
    const qint16 tsugiwa = strip.TsugiwaMode();
    strip.setTsugiwaMode(0);
    strip.SetChimei(QStringLiteral("系統選別中"));
    strip.setTsugiwaMode(tsugiwa);
    for (int i = 1; i <= kFareDigits; ++i)
        panel_.Degit(i).ResetDegit(true);
}

void PanelPresenter::endBanner()
{
    for (int i = 1; i <= kFareDigits; ++i)
        panel_.Degit(i).setValue(0);
}

void PanelPresenter::showFares(const RouteStore& route, qint16 n, bool lateNight)
{
    // Both calls write through this one function. The info digits come second, so where they use a
    // digit that already has a fare, their value stands.
    const DigitWriter write = [this](int digit, const QVariant& value) { panel_.Degit(digit).setValue(value); };
    writeFares(route.entry(n), route.StartStop, lateNight, write);
    writeInfoDigits(route, n, options_.degitInfo, write);
}

void PanelPresenter::showStopName(const QString& name, bool next)
{
    ChimeiCtl_DX& strip = panel_.ChimeiCtl();
    const qint16 tsugiwa = options_.chimeiInfo.nTsugiwaMode;
    strip.setTsugiwaMode(next ? tsugiwa : qint16(0));
    strip.SetChimei(name);
    strip.setTsugiwaMode(tsugiwa);
}

// Blanks first, so that the name is set anew even when it has not changed.
void PanelPresenter::redrawName(const QString& name)
{
    blankName();
    panel_.ChimeiCtl().SetChimei(name);
}

void PanelPresenter::blankName()
{
    panel_.ChimeiCtl().SetChimei(QString());
}

void PanelPresenter::setCleared(bool cleared)
{
    if (!cleared) {
        // The timer restarts only if time digit 0 is in use. Fares and name are not restored here;
        // they come with the next calls that show them.
        if (!panel_.TimeDegit(0).isHidden())
            panel_.Timer1().start();
        return;
    }
    blankName();
    for (int i = 1; i <= kFareDigits; ++i)
        panel_.Degit(i).ResetDegit(false);
    // Stopped before the time digits are emptied, so that no later tick writes a time into them.
    panel_.Timer1().stop();
    for (int i = 0; i <= 1; ++i)
        panel_.TimeDegit(i).setValue(QString());
}

void PanelPresenter::setScrolling(qint16 speed, qint32 pause)
{
    ChimeiCtl_DX& strip = panel_.ChimeiCtl();
    strip.setSpeed(speed);
    strip.setScrollStartWait(pause);
}

void PanelPresenter::setBacklight(int index)
{
    // Stored before drawing, so backlight() already gives the new state while showBacklight()
    // runs.
    backlight_ = index;
    showBacklight(panel_, options_.panelInfo, index);
}

QVariantList PanelPresenter::shownFares() const
{
    QVariantList values;
    for (int i = 1; i <= kFareDigits; ++i)
        values << panel_.Degit(i).Value();
    return values;
}
