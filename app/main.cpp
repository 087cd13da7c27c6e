#include "console/console_sound.h"
#include "console/lamp_pause.h"
#include "console/program_windows.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"
#include "platform/translations.h"
#include "platform/wall_clock.h"
#include "sound/japanese_speech.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "ticket/plugin_bridge.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    installJapaneseTranslations(app);
    AppState state;
    QtMessageBoxes boxes;
    QtResourceDialogs dialogs(degitPreviewImage);
    SteadyClock clock;
    SystemWallClock wallClock;
    SdlAudioOutput audio;
    // Named after the executable, as the sound channels are.
    SoundPlayer player(audio, QCoreApplication::applicationName());
    PlayerSound sound(player);
    EventLoopPause pause;
    PluginSeirikenBridge seiriken;
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    JapaneseSpeechFactory speech(player.mixer(), configFolder + QStringLiteral("/speech.ini"));
    const SettingsLocation settings = settingsLocation(QCoreApplication::applicationFilePath(), configFolder);
    ProgramWindows windows(state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken, speech}, settings);
    windows.start();
    return QApplication::exec();
}
