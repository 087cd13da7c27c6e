#include "app/settings_session.h"

#include "core/app_state.h"
#include "core/runtime_error.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/panel_presenter.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

SettingsSession::SettingsSession(AppState& state, const SettingsWindows& windows, MessageBoxes& boxes,
                                 SettingsLocation location)
    : state_(state), windows_(windows), boxes_(boxes), location_(std::move(location))
{}

void SettingsSession::showFailure(const RuntimeError& error)
{
    boxes_.show(windows_.owner,
                {QStringLiteral("エラー Code:%1\r\n内容:%2").arg(error.number()).arg(error.description())});
}

// The steps in the order the windows need them. The records that no control
// refuses are the store's before the first step; the options are what the
// dialog takes of them.
void SettingsSession::restore(const SettingsRecords& read)
{
    SettingsRecords& store = state_.settings;
    store.ctrlDataInfo = read.ctrlDataInfo;
    store.formInfo = read.formInfo;
    store.custColors = read.custColors;
    store.degitSet = read.degitSet;

    windows_.panel.restore(read);
    windows_.options.restore(read);
    windows_.console.restore(read);
    windows_.panel.SetFormInfo(read.formInfo);
    applyPanelOptions(store.options, windows_.panel, windows_.presenter);
}

void SettingsSession::LoadSettingInfo()
{
    try {
        if (const std::optional<SettingsRecords> read = readSettings(location_))
            restore(*read);
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}

void SettingsSession::SaveSettingInfo()
{
    SettingsRecords& store = state_.settings;
    windows_.panel.capture(store);
    windows_.options.capture(store);
    windows_.console.capture(store);
    try {
        writeSettings(location_.file, store);
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}
