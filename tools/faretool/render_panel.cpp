#include "tools/faretool/command.h"
#include "tools/faretool/output.h"

#include "console/console_sound.h"
#include "console/lamp_pause.h"
#include "console/panel_scene.h"
#include "console/program_windows.h"
#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "platform/fonts.h"
#include "platform/manual_clock.h"
#include "platform/message_boxes.h"
#include "platform/qt_resource_dialogs.h"
#include "platform/wall_clock.h"
#include "sound/capture_audio_output.h"
#include "sound/japanese_synthesizer.h"
#include "sound/mixer.h"
#include "sound/sound_player.h"
#include "sound/speech.h"
#include "sound/wav_file.h"
#include "sound/wav_voice.h"
#include "ticket/plugin_bridge.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: faretool render panel --fare-dir DIR --route R --start S --stop N\n"
                           "           [--settings FILE.in4] [--late-night] [--backlight 0|1|2] [--cleared]\n"
                           "           [-o FILE.png] [--frames DIR --fps F --seconds T]\n"
                           "           [--announce FILE.wav [--tape-dir DIR]]\n";
    return 2;
}

// Every message the windows would show, kept to be printed; none waits for an answer.
class KeptMessages final : public MessageBoxes {
public:
    QStringList texts;

    Answer show(QWidget*, const Message& message) override
    {
        texts << message.text;
        return Answer::Ok;
    }
};

struct Frames {
    QString folder;
    int fps = 0;
    int count = 0;
};

std::optional<Frames> framesOf(const QCommandLineParser& parser)
{
    bool fpsOk = false;
    bool secondsOk = false;
    const int fps = parser.value(QStringLiteral("fps")).toInt(&fpsOk);
    const double seconds = parser.value(QStringLiteral("seconds")).toDouble(&secondsOk);
    const QString folder = parser.value(QStringLiteral("frames"));
    if (folder.isEmpty() || !fpsOk || !secondsOk || fps < 1 || fps > 120 || seconds <= 0 || seconds > 600)
        return std::nullopt;
    return Frames{folder, fps, qRound(fps * seconds)};
}

// A still shows a scrolling name from its left edge, where the strip rests
// when a scroll ends; frames after it start the scroll where it stood.
QImage stillOf(Form1& panel)
{
    auto* strip = panel.ChimeiCtl().findChild<QWidget*>(QStringLiteral("Picture1"));
    const QPoint scrolled = strip->pos();
    strip->move(0, scrolled.y());
    QImage image = panel.grab().toImage();
    strip->move(scrolled);
    return image;
}

// Frame k shows the panel k / fps seconds after the stop was shown: the
// scroll runs on the clock moved by hand, so nothing waits in real time.
int writeFrames(Form1& panel, ManualClock& clock, const Frames& frames)
{
    if (!QDir().mkpath(frames.folder))
        return fail(QStringLiteral("%1: cannot be made").arg(frames.folder));
    qint64 shownMs = 0;
    for (int k = 0; k < frames.count; ++k) {
        const qint64 dueMs = qRound64(k * 1000.0 / frames.fps);
        clock.advance(dueMs - shownMs);
        shownMs = dueMs;
        panel.ChimeiCtl().scrollTick();
        const QString file = QDir(frames.folder).filePath(QStringLiteral("frame_%1.png").arg(k, 5, 10, QChar(u'0')));
        if (const QString reason = writeOutput(file, pngOf(panel.grab().toImage())); !reason.isEmpty())
            return fail(reason);
    }
    return 0;
}

// Renders until `slot` has ended, or every slot when `slot` is -1.
void renderToEnd(Mixer& mixer, CaptureAudioOutput& capture, std::vector<float>& frames, int slot = -1)
{
    const auto playing = [&] {
        if (slot >= 0)
            return mixer.isPlaying(slot);
        for (int s = 0; s <= Mixer::kSpeechSlot; ++s) {
            if (mixer.isPlaying(s))
                return true;
        }
        return false;
    };
    while (playing()) {
        const std::vector<float> block = capture.capture(std::chrono::milliseconds(10));
        frames.insert(frames.end(), block.begin(), block.end());
        // The mixer hears of an ended voice through the event queue.
        QCoreApplication::processEvents();
    }
}

// The chime and the announcement of broadcast record `scene.stop`, as the
// tape's 送り would play them from frame 0, rendered without waiting.
int writeAnnouncement(const AppState& state, const PanelScene& scene, const QString& tapeFolder, const QString& wavFile)
{
    if (const QString reason = outputRefusal(wavFile); !reason.isEmpty())
        return fail(reason);
    TapeStore tape;
    try {
        loadTapeFile(tape, tapeFilePath(tapeFolder, scene.route));
    } catch (const RuntimeError& error) {
        return fail(QStringLiteral("broadcast data: %1 (%2)").arg(error.description()).arg(error.number()));
    }
    const TapeRecord* record = tape.record(scene.stop);
    if (!record)
        return fail(QStringLiteral("the broadcast data have no record %1").arg(scene.stop));
    const std::unique_ptr<JapaneseSynthesizer> synthesizer = JapaneseSynthesizer::start();
    if (!synthesizer)
        return fail(QStringLiteral("MeCab, its dictionary or espeak-ng cannot start"));
    // The speech goes through a WAV file of its own, which the mixer reads as any sound.
    const QTemporaryDir work;
    const QString speechFile = work.filePath(QStringLiteral("speech.wav"));
    if (!writeMonoWav(speechFile, synthesizer->synthesize(record->TapeText, VoiceSettings{}),
                      synthesizer->sampleRate()))
        return fail(QStringLiteral("espeak-ng could not speak the announcement"));

    CaptureAudioOutput capture;
    SoundPlayer player(capture, QStringLiteral("517"));
    Mixer& mixer = player.mixer();
    std::vector<float> frames;
    const SoundInfo& sounds = state.settings.options.soundInfo;
    if (const std::optional<QString> chime = tapeNextChime(sounds, record->SoundFlag)) {
        // The channel the console's tape plays its forward chime on; the wait
        // is rendered here rather than waited for.
        player.PlaySnd(*chime, QStringLiteral("S3"), false, 0);
        constexpr int kChimeSlot = 2;
        if (isChosen(sounds.bTapeSoundSync))
            renderToEnd(mixer, capture, frames, kChimeSlot);
    }
    mixer.play(Mixer::kSpeechSlot, openWav(speechFile));
    renderToEnd(mixer, capture, frames);
    if (!writeStereoWav(wavFile, frames, kSampleRate))
        return fail(QStringLiteral("%1: cannot be written").arg(wavFile));
    return 0;
}

} // namespace

int renderPanelCommand(const QStringList& args)
{
    QCommandLineParser parser;
    for (const char* valued : {"fare-dir", "route", "start", "stop", "settings", "backlight", "frames", "fps",
                               "seconds", "announce", "tape-dir"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    parser.addOption({QStringLiteral("o"), QString(), QStringLiteral("file")});
    for (const char* flag : {"late-night", "cleared"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    bool stopOk = false;
    bool backlightOk = false;
    const bool parsed = parser.parse(QStringList{QStringLiteral("render panel")} + args);
    PanelScene scene{
        parser.value(QStringLiteral("fare-dir")),
        parser.value(QStringLiteral("route")),
        parser.value(QStringLiteral("start")),
        parser.value(QStringLiteral("stop")).toInt(&stopOk),
        parser.isSet(QStringLiteral("late-night")),
        parser.isSet(QStringLiteral("backlight")) ? parser.value(QStringLiteral("backlight")).toInt(&backlightOk) : 0,
        parser.isSet(QStringLiteral("cleared"))};
    backlightOk = backlightOk || !parser.isSet(QStringLiteral("backlight"));
    const QString output = parser.value(QStringLiteral("o"));
    const std::optional<Frames> frames = framesOf(parser);
    if (!parsed || !stopOk || !backlightOk || scene.backlight < 0 || scene.backlight > 2 || scene.route.isEmpty() ||
        scene.start.isEmpty() || (output.isEmpty() && !frames && !parser.isSet(QStringLiteral("announce"))) ||
        !parser.positionalArguments().isEmpty() || (parser.isSet(QStringLiteral("frames")) && !frames))
        return usage();
    const QString settings = parser.value(QStringLiteral("settings"));
    if (!settings.isEmpty() && !QFileInfo(settings).isFile())
        return fail(QStringLiteral("%1: no such settings file").arg(settings));

    installFontSubstitutions();
    AppState state;
    KeptMessages boxes;
    QtResourceDialogs dialogs(degitPreviewImage);
    // The scroll reads this clock: frames move it as far as each one is later.
    ManualClock clock;
    SystemWallClock wallClock;
    SilentSound sound;
    NoPause pause;
    PluginSeirikenBridge seiriken;
    NullSpeechFactory speech;
    // Without a settings file of its own the windows read one that is not there: a first run.
    const QTemporaryDir noSettings;
    ProgramWindows windows(state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken, speech},
                           {settings.isEmpty() ? noSettings.filePath(QStringLiteral("none.in4")) : settings, {}});
    windows.start();
    showScene(windows, state, scene);
    if (!boxes.texts.isEmpty())
        return fail(boxes.texts.join(u' '));
    if (!output.isEmpty()) {
        if (const QString reason = writeOutput(output, pngOf(stillOf(windows.panel))); !reason.isEmpty())
            return fail(reason);
    }
    if (parser.isSet(QStringLiteral("announce"))) {
        const QString tapeFolder =
            parser.isSet(QStringLiteral("tape-dir")) ? parser.value(QStringLiteral("tape-dir")) : scene.fareFolder;
        if (const int failed = writeAnnouncement(state, scene, tapeFolder, parser.value(QStringLiteral("announce"))))
            return failed;
    }
    return frames ? writeFrames(windows.panel, clock, *frames) : 0;
}
