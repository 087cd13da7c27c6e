// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/simulator.h"

#include "controls/degit/m_degit.h"
#include "core/settings_file.h"
#include "panel/panel_menu.h"
#include "panel/panel_picture.h"
#include "platform/fonts.h"
#include "platform/translations.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

QString configFolder()
{
    return configHome(QProcessEnvironment::systemEnvironment()) + u'/' + QCoreApplication::applicationName();
}

QString preferencesFile(const QString& folder)
{
    return folder + QStringLiteral("/preferences.ini");
}

QString keptPreferencesText(const QString& file, const QString& kept)
{
    if (kept.isEmpty())
        return QStringLiteral("設定ファイル %1 が読めません。名前も変えられなかったので、"
                              "表示倍率などを変えると上書きします。")
            .arg(QDir::toNativeSeparators(file));
    return QStringLiteral("設定ファイル %1 が読めないので、%2 として残しました。")
        .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept));
}

} // namespace

SettingsLocation programSettings()
{
    return settingsLocation(QCoreApplication::applicationFilePath(), configFolder());
}

// Before any window: the panel's faces decoding alongside, the fonts' faces
// and Qt's Japanese texts.
Simulator::Setup::Setup(QApplication& app)
{
    markStartupPhase("application object");
    startDecodingPanelFaces();
    installFontSubstitutions();
    // Every window's captions in the Japanese face, the message boxes' and
    // menus' too: a Latin default face would look up Japanese fallbacks.
    QApplication::setFont(formFont());
    installJapaneseTranslations(app);
    markStartupPhase("font substitutions and translations");
}

Simulator::Simulator(QApplication& app)
    : setup_(app), dialogs_(degitPreviewImage),
      // Named after the executable, as the sound channels are.
      player_(audio_, QCoreApplication::applicationName()), sound_(player_), configFolder_(configFolder()),
      preferencesKept_(keepUnreadablePreferences(preferencesFile(configFolder_))),
      speech_(player_.mixer(), preferencesFile(configFolder_)),
      windows_(state_, {boxes_, dialogs_, clock_, wallClock_}, {sound_, pause_, seiriken_, heldSpeech_},
               programSettings())
{
    windows_.panel.menu().setPreferencesFile(preferencesFile(configFolder_));
}

void Simulator::start()
{
    windows_.start();
    if (preferencesKept_)
        boxes_.show(&windows_.console, {keptPreferencesText(preferencesFile(configFolder_), *preferencesKept_)});
    // A window that never paints, such as one started minimised, holds
    // speech back no longer than this.
    QTimer::singleShot(std::chrono::seconds(2), &speechRelease_, [this] { heldSpeech_.release(); });
}
