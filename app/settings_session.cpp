/*
 * Moves the settings between the file, the shared store in AppState and the windows. Loading fills
 * the store's plain records first and then lets each window restore its part; saving goes the
 * other way, each window capturing into the store before it is written. Runtime errors from the
 * file end in a message box over the console.
 */
#include "app/settings_session.h"

#include "console/frm_ctl.h"
#include "core/app_state.h"
#include "core/runtime_error.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

SettingsSession::SettingsSession(AppState& state, Form1& panel, frmOption& options, frmCtl& console,
                                 MessageBoxes& boxes, SettingsLocation location)
    : state_(state), panel_(panel), options_(options), console_(console), boxes_(boxes), location_(std::move(location))
{}

void SettingsSession::showFailure(const RuntimeError& error)
{
    boxes_.show(&console_, {QStringLiteral("エラー Code:%1\r\n内容:%2").arg(error.number()).arg(error.description())});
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

    panel_.restore(read);
    options_.restore(read);
    console_.restore(read);
    panel_.SetFormInfo(read.formInfo);
    // Takes the store's options, not those of `read`, so the panel gets what the dialog accepted;
    // hence it follows options_.restore().
    applyPanelOptions(store.options, panel_, console_.Frame2());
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
    // All three captures come before the write, which takes the store as they leave it.
    panel_.capture(store);
    options_.capture(store);
    console_.capture(store);
    try {
        writeSettings(location_.file, store);
    } catch (const RuntimeError& error) {
        showFailure(error);
    }
}
