// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/headless_windows.h"
#include "tools/faretool/media_sink.h"
#include "tools/faretool/output.h"
#include "tools/faretool/render_look.h"
#include "tools/faretool/render_timeline.h"

#include "app/panel_scene.h"
#include "controls/chimei/chimei_ctl.h"
#include "core/console_sound.h"
#include "core/data_path.h"
#include "core/lamp_pause.h"
#include "core/tape_store.h"
#include "panel/form1.h"
#include "platform/fonts.h"
#include "sound/capture_audio_output.h"
#include "sound/rendered_speech.h"
#include "sound/sound_player.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

namespace {

// Renders one panel scene on windows that are never shown, as a still picture, a sound file with
// the announcement, a run of film frames, or several of these in one go. The command checks its
// arguments, shows the scene once and then writes what was asked for in that order. Still and
// frames are drawn from the same panel with the same look, while the announcement gets a player
// and timeline of its own and leaves the panel alone. Helpers that write return 0 or an exit code,
// and the first failure ends the command.
struct Frames {
    QString folder;
    int fps = 0;
    int count = 0;
};

// Gives nothing both when --frames is absent and when its numbers are unusable; the caller tells
// the two apart by asking the parser whether the option was set.
std::optional<Frames> framesOf(const QCommandLineParser& parser)
{
    bool fpsOk = false;
    bool secondsOk = false;
    const int fps = parser.value(QStringLiteral("fps")).toInt(&fpsOk);
    const double seconds = parser.value(QStringLiteral("seconds")).toDouble(&secondsOk);
    const QString folder = parser.value(QStringLiteral("frames"));
    // A missing --fps or --seconds reads as empty text, which fails to convert and so leaves its
    // flag false. At the top of both ranges the count is 120 * 600 = 72000, well within an int.
    if (folder.isEmpty() || !fpsOk || !secondsOk || fps < 1 || fps > 120 || seconds <= 0 || seconds > 600)
        return std::nullopt;
    // 30 fps for 2.5 seconds gives 75 frames. Rounding can also give none: 1 fps for 0.4 seconds
    // is 0 frames.
    return Frames{folder, fps, qRound(fps * seconds)};
}

// A still shows a scrolling name from its left edge, where the strip rests
// when a scroll ends; frames after it start the scroll where it stood.
QImage stillOf(Form1& panel, const Look& look)
{
    QImage image;
    // The picture has to be taken inside the callback, as the name is at its left edge only for
    // that long.
    panel.shownStrip().withNameAtRest([&] { image = look.frameOf(panel); });
    return image;
}

// Frame k shows the panel k / fps seconds after the stop was shown: the
// scroll runs on the clock moved by hand, so nothing waits in real time.
int writeFrames(HeadlessWindows& program, const Frames& frames, const Look& look)
{
    // The timeline measures time in sound frames, so it needs an output to draw from even when
    // only pictures are wanted. No player is attached to this one.
    CaptureAudioOutput silence;
    FrameFolder folder(frames.folder, QString());
    RenderTimeline timeline(silence, folder, frames.fps);
    // Has to come before the run: without a panel the timeline counts frames but passes none to
    // the folder.
    timeline.film(program.windows.panel, program.clock, look);
    // The run stops where frame `count` would be due, without taking it. For 75 frames at 30 fps
    // the last one is number 74, about 2.47 seconds in.
    timeline.runToFrameCount(frames.count);
    const QString reason = folder.finish();
    return reason.isEmpty() ? 0 : fail(reason);
}

// The chime and the announcement of broadcast record `scene.stop`, as the
// tape's 送り would play them from frame 0, rendered without waiting.
int writeAnnouncement(const AppState& state, const PanelScene& scene, const QString& tapeFolder, const QString& wavFile)
{
    TapeStore tape;
    if (const QString reason = readTape(tape, tapeFolder, scene.route); !reason.isEmpty())
        return fail(reason);
    const TapeRecord* record = tape.record(scene.stop);
    // A stop number that the tape does not hold is found out here, before any sound is rendered.
    if (!record)
        return fail(QStringLiteral("the broadcast data have no record %1").arg(scene.stop));
    CaptureAudioOutput capture;
    SoundPlayer player(capture, QStringLiteral("517"));
    const std::unique_ptr<RenderedSpeech> speech = RenderedSpeech::start(player.mixer(), VoiceSettings{});
    if (!speech)
        return fail(kNoSpeech);
    // The readings are handed over before Speak, so that they are there when the text is spoken.
    speech->UseReadings(resolveDataFile(withTrailingSlash(tapeFolder), QStringLiteral("readings.csv")));
    FrameFolder soundOnly(QString(), wavFile);
    // No panel is filmed on this timeline, so its rate of 1 fps yields no pictures and only
    // affects how the sound is cut into stretches.
    RenderTimeline timeline(capture, soundOnly, 1);
    TimelineSound sound(player, timeline);
    const SoundInfo& sounds = state.settings.options.soundInfo;
    // With bTapeSoundSync chosen, PlaySnd renders the chime to its end before it returns, and the
    // speech follows it. Otherwise the chime is only started, and the speech is asked for at the
    // same point of the timeline. The record may also call for no chime at all.
    if (const std::optional<QString> chime = tapeNextChime(sounds, record->SoundFlag))
        sound.PlaySnd(*chime, QStringLiteral("S3"), isChosen(sounds.bTapeSoundSync), 0, nullptr, {});
    speech->Speak(record->TapeText);
    // Nothing reaches the sound file until the timeline runs. Waiting for every slot covers a
    // chime that outlasts the speech; with nothing sounding the loop ends at once.
    timeline.runWhile([&player] { return anySounding(player.mixer()); });
    const QString reason = soundOnly.finish();
    return reason.isEmpty() ? 0 : fail(reason);
}

} // namespace

// Bad arguments end in a usage error; a refused settings file, a scene that cannot be shown or an
// output that cannot be written ends through fail instead.
int renderPanelCommand(const QStringList& args)
{
    QCommandLineParser parser;
    for (const char* valued : {"fare-dir", "route", "start", "stop", "settings", "backlight", "frames", "fps",
                               "seconds", "announce", "tape-dir"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    parser.addOption({QStringLiteral("o"), QString(), QStringLiteral("file")});
    for (const char* flag : {"late-night", "cleared"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    addLookOptions(parser);
    if (const QString reason = parseArguments(parser, QStringLiteral("render panel"), args); !reason.isEmpty())
        return usageError(reason, renderPanelUsage());
    QString lookRefusal;
    const std::optional<Look> look = lookOf(parser, lookRefusal);
    if (!look)
        return usageError(lookRefusal, renderPanelUsage());
    bool stopOk = false;
    bool backlightOk = false;
    // The values stand in the order of PanelScene's fields. Filling them also sets stopOk and
    // backlightOk, so neither flag means anything before this statement is done.
    PanelScene scene{
        parser.value(QStringLiteral("fare-dir")),
        parser.value(QStringLiteral("route")),
        parser.value(QStringLiteral("start")),
        parser.value(QStringLiteral("stop")).toInt(&stopOk),
        parser.isSet(QStringLiteral("late-night")),
        parser.isSet(QStringLiteral("backlight")) ? parser.value(QStringLiteral("backlight")).toInt(&backlightOk) : 0,
        parser.isSet(QStringLiteral("cleared"))};
    scene.tapeFolder = parser.isSet(QStringLiteral("tape-dir")) ? parser.value(QStringLiteral("tape-dir")) : QString();
    // Without --backlight no number is converted and the flag is still false, so absence is made
    // to count as a valid 0. A value that is no number stays refused.
    backlightOk = backlightOk || !parser.isSet(QStringLiteral("backlight"));
    const QString output = parser.value(QStringLiteral("o"));
    const QString announce = parser.value(QStringLiteral("announce"));
    const std::optional<Frames> frames = framesOf(parser);
    // At least one output must be asked for. The last condition stops a run whose --frames came
    // with bad numbers, which would otherwise pass unnoticed when -o is given too.
    if (!stopOk || !backlightOk || scene.backlight < 0 || scene.backlight > 2 || !isKeypadNumber(scene.route, 5) ||
        !isKeypadNumber(scene.start, 3) || (output.isEmpty() && !frames && announce.isEmpty()) ||
        (parser.isSet(QStringLiteral("frames")) && !frames))
        return usageError(QStringLiteral("a route, a start stop, a stop and an output are needed"), renderPanelUsage());
    const QString settings = parser.value(QStringLiteral("settings"));
    if (const QString reason = settingsRefusal(settings); !reason.isEmpty())
        return fail(reason);

    installFontSubstitutions();
    // These three are declared before the program that is given them, so they are destroyed after
    // it.
    SilentSound sound;
    NoPause pause;
    NullSpeechFactory speech;
    HeadlessWindows program(settings, sound, pause, speech);
    program.start();
    const QStringList inputs = program.inputsOf(scene, settings);
    // Both files are checked against the inputs before the scene is shown, so a refused
    // announcement file also prevents the still from being written.
    for (const QString& written : {output, announce}) {
        if (!written.isEmpty()) {
            if (const QString reason = renderOutputRefusal(written, inputs); !reason.isEmpty())
                return fail(reason);
        }
    }
    showScene(program.windows, program.state, scene);
    // showScene returns no result here: trouble shows up as message box texts, and a single one
    // ends the command before any output.
    if (!program.boxes.texts.isEmpty())
        return fail(program.messages());
    Form1& panel = program.windows.panel;
    look->apply(panel);
    if (!output.isEmpty()) {
        if (const QString reason = writeOutput(output, pngOf(stillOf(panel, *look)), inputs); !reason.isEmpty())
            return fail(reason);
    }
    if (!announce.isEmpty()) {
        // The broadcast data are looked for beside the fares unless --tape-dir names another
        // folder.
        const QString tapeFolder = scene.tapeFolder.isEmpty() ? scene.fareFolder : scene.tapeFolder;
        if (const int failed = writeAnnouncement(program.state, scene, tapeFolder, announce))
            return failed;
    }
    // Filming moves the program's clock and ticks the panel, so it comes after the still has been
    // taken.
    return frames ? writeFrames(program, *frames, *look) : 0;
}

QString renderPanelUsage()
{
    return QStringLiteral("usage: faretool render panel --fare-dir DIR --route R --start S --stop N\n"
                          "           [--settings FILE.in4] [--late-night] [--backlight 0|1|2] [--cleared]\n"
                          "           [--panel standard|large] [--zoom 1-4]\n"
                          "           [--background COLOUR] [--transparent] [--size WxH [--position X,Y]]\n"
                          "           [-o FILE.png] [--frames DIR --fps F --seconds T]\n"
                          "           [--announce FILE.wav [--tape-dir DIR]]\n");
}
