/*
 * Turns the route session's calls into writes on the form: eight digits, the stop-name strip and
 * two clock digits. Entries and options are read from the shared application state at each call,
 * so nothing is cached here. Where one text needs a different strip mode, the mode is changed, the
 * text set and the mode put back, in that order.
 */
#include "panel/panel_presenter.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "core/panel_content.h"
#include "panel/form1.h"

namespace {

constexpr int kFareDigits = 8;

} // namespace

void PanelPresenter::showBanner()
{
    ChimeiCtl_DX& strip = panel_.ChimeiCtl();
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

void PanelPresenter::showFares(qint16 n, bool lateNight)
{
    const RouteStore& store = state_.route;
    // Both writers draw through this callback. The information digits go second, so they win
    // wherever the two write the same digit.
    const DigitWriter write = [this](int digit, const QVariant& value) { panel_.Degit(digit).setValue(value); };
    writeFares(store.entry(n), store.StartStop, lateNight, write);
    writeInfoDigits(store, n, state_.settings.options.degitInfo, write);
}

void PanelPresenter::showStopName(qint16 n)
{
    ChimeiCtl_DX& strip = panel_.ChimeiCtl();
    const qint16 tsugiwa = state_.settings.options.chimeiInfo.nTsugiwaMode;
    // The first stop of the data is never "next".
    strip.setTsugiwaMode(n < 2 ? qint16(0) : tsugiwa);
    strip.SetChimei(state_.route.entry(n).Chimei);
    strip.setTsugiwaMode(tsugiwa);
}

void PanelPresenter::redrawName(qint16 n)
{
    // The empty text in between makes the name reach the strip as a change even when it is the one
    // already shown.
    blankName();
    panel_.ChimeiCtl().SetChimei(state_.route.entry(n).Chimei);
}

void PanelPresenter::blankName()
{
    panel_.ChimeiCtl().SetChimei(QString());
}

void PanelPresenter::setCleared(bool cleared)
{
    if (!cleared) {
        // isHidden() tests the digit's own hide flag, so a form not yet on screen does not block
        // the timer. Names and fares are not brought back here.
        if (!panel_.TimeDegit(0).isHidden())
            panel_.Timer1().start();
        return;
    }
    blankName();
    for (int i = 1; i <= kFareDigits; ++i)
        panel_.Degit(i).ResetDegit(false);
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
