#include "app/simulator.h"

#include "controls/degit/m_degit.h"
#include "core/settings_file.h"
#include "panel/panel_menu.h"
#include "panel/panel_picture.h"
#include "platform/fonts.h"
#include "platform/translations.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

SettingsLocation programSettings()
{
    return settingsLocation(QCoreApplication::applicationFilePath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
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
      player_(audio_, QCoreApplication::applicationName()), sound_(player_),
      configFolder_(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
      speech_(player_.mixer(), configFolder_ + QStringLiteral("/preferences.ini")),
      windows_(state_, {boxes_, dialogs_, clock_, wallClock_}, {sound_, pause_, seiriken_, heldSpeech_},
               programSettings())
{
    windows_.panel.menu().setPreferencesFile(configFolder_ + QStringLiteral("/preferences.ini"));
}

void Simulator::start()
{
    windows_.start();
    // A window that never paints, such as one started minimised, holds
    // speech back no longer than this.
    QTimer::singleShot(std::chrono::seconds(2), &speechRelease_, [this] { heldSpeech_.release(); });
}
