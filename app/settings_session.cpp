// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_session.h"

#include "core/app_state.h"
#include "core/runtime_error.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/panel_presenter.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

#include <QDir>
#include <QFileInfo>

SettingsSession::SettingsSession(AppState& state, const SettingsWindows& windows, MessageBoxes& boxes,
                                 SettingsLocation location)
    : state_(state), windows_(windows), boxes_(boxes), location_(std::move(location))
{}

void SettingsSession::showFailure(const RuntimeError& error, const QString& more)
{
    boxes_.show(windows_.owner,
                {QStringLiteral("エラー Code:%1\r\n内容:%2").arg(error.number()).arg(error.description()) + more});
}

// The user's file that failed to read goes out of the way of the quit's
// save, so that nothing the user may want back is written over unsaid.
QString SettingsSession::keepUnreadableFile() const
{
    if (!QFileInfo(location_.file).isFile())
        return QString();
    const QString kept = keepUnreadable(location_.file);
    if (kept.isEmpty())
        return QStringLiteral("\r\n\r\n読めなかった設定ファイル %1 の名前を変えられませんでした。"
                              "終了時に保存すると上書きします。")
            .arg(QDir::toNativeSeparators(location_.file));
    return QStringLiteral("\r\n\r\n読めなかった設定ファイルは %1 として残しました。"
                          "終了時に保存すると新しいファイルになります。")
        .arg(QDir::toNativeSeparators(kept));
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
        showFailure(error, keepUnreadableFile());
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
        showFailure(error, QStringLiteral("\r\n保存先:%1").arg(QDir::toNativeSeparators(location_.file)));
    }
}
