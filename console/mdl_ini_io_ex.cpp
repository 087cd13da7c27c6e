/*
 * Carries the settings from the file into the windows and back. Loading reads the file into a
 * separate set of records, copies them into the shared state and pushes them into the digits, the
 * stop-name strip and the three windows. Saving goes the other way: the windows put their state
 * into the same shared records, which are then written out. A RuntimeError from reading, applying
 * or writing ends in a message box and does not reach the caller.
 */
#include "console/mdl_ini_io_ex.h"

#include "console/frm_ctl.h"
#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "core/runtime_error.h"
#include "core/settings_file.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

namespace mdlIniIoEx {

namespace {

void showFailure(const Windows& windows, const RuntimeError& error)
{
    // The number is filled in first, so a description that itself contains a percent marker is
    // inserted last and left as it is.
    windows.boxes.show(&windows.console,
                       {QStringLiteral("エラー Code:%1\r\n内容:%2").arg(error.number()).arg(error.description())});
}

void paintDigit(M_Degit& digit, const DegitInfo& colours)
{
    digit.setBackColor(colours.lngBackColor);
    digit.setBaseForeColor(colours.lngBaseForeColor);
    digit.setDegitForeColor(colours.lngDegitForeColor);
}

// The options and records of `read` into the windows, in the order the
// windows need them; the options dialog's store follows its controls.
void apply(const SettingsRecords& read, const Windows& windows)
{
    // Four of the records are copied here; the options are not, as they reach the shared state
    // through the dialog further down.
    SettingsRecords& records = windows.state.settings;
    records.ctrlDataInfo = read.ctrlDataInfo;
    records.formInfo = read.formInfo;
    records.custColors = read.custColors;
    records.degitSet = read.degitSet;

    Form1& panel = windows.panel;
    const DegitInfo& colours = read.options.degitInfo;
    for (int i = 1; i <= kDegitSetCount; ++i) {
        M_Degit& digit = panel.Degit(i);
        // Digits count from 1 and the records from 0, so digit 1 takes entry 0.
        const DegitSetInfo& entry = read.degitSet.at(static_cast<size_t>(i - 1));
        digit.setZeroMode(entry.nZeroMode);
        digit.setShift(entry.nShift);
        digit.setFillZero(entry.nFillZero);
        paintDigit(digit, colours);
        // No fare shows until a stop is displayed.
        digit.setValue(QStringLiteral(" "));
    }
    // The two time digits take the colours alone; no zero mode, shift or fill is kept for them.
    for (int j = 0; j <= 1; ++j)
        paintDigit(panel.TimeDegit(j), colours);

    const ChimeiInfo& chimei = read.options.chimeiInfo;
    ChimeiCtl_DX& strip = panel.ChimeiCtl();
    strip.setBackColor(chimei.lngBackColor);
    strip.setForeColor(chimei.lngForeColor);
    strip.setTsugiwaMode(chimei.nTsugiwaMode);
    strip.setTsugiwaColor(chimei.lngTsugiwaColor);
    strip.setTsugiwaBold(chimei.nTsugiwaBold != 0);
    strip.setTsugiwaFontMode(chimei.nTsugiwaFontMode);

    // Must come before SetProp below, which reads the shared options and not `read`.
    windows.options.SetOptionInfo(read.options);
    // This call and the next take no argument, so the records copied at the top have to be in
    // place by now.
    windows.console.SetCtrlDataInfo();
    panel.SetFormInfo();
    SetProp(records.options, panel, windows.console.Frame2());
}

} // namespace

void LoadSettingInfo(const SettingsLocation& location, const Windows& windows)
{
    try {
        // An empty result leaves windows and shared state untouched.
        if (const std::optional<SettingsRecords> read = readSettings(location))
            apply(*read, windows);
    } catch (const RuntimeError& error) {
        showFailure(windows, error);
    }
}

void SaveSettingInfo(const QString& file, const Windows& windows)
{
    SettingsRecords& records = windows.state.settings;
    for (int i = 1; i <= kDegitSetCount; ++i) {
        const M_Degit& digit = windows.panel.Degit(i);
        // Filled by position, so the order here has to match the fields of DegitSetInfo.
        records.degitSet.at(static_cast<size_t>(i - 1)) = {digit.Shift(), digit.ZeroMode(), digit.FillZero()};
    }
    // The three windows refresh the shared records before the write; leaving one out would save
    // its old values. The custom colours need no such call, as the options dialog is built on that
    // record itself.
    windows.options.GetOptionInfo();
    windows.console.GetCtrlDataInfo();
    windows.panel.GetFormInfo();
    try {
        writeSettings(file, records);
    } catch (const RuntimeError& error) {
        showFailure(windows, error);
    }
}

} // namespace mdlIniIoEx
