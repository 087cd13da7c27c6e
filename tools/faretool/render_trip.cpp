#include "tools/faretool/command.h"
#include "tools/faretool/headless_windows.h"
#include "tools/faretool/media_sink.h"
#include "tools/faretool/output.h"
#include "tools/faretool/render_timeline.h"
#include "tools/faretool/video_encoder.h"

#include "app/panel_scene.h"
#include "core/tape_store.h"
#include "panel/form1.h"
#include "platform/fonts.h"
#include "sound/capture_audio_output.h"
#include "sound/rendered_speech.h"
#include "sound/sound_player.h"

#include <QAction>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

int usage()
{
    return usageError(renderTripUsage());
}

// The start stop on show before the first announcement, the quiet between
// the end of one and the next 送り, and the last stop on show at the end.
constexpr std::chrono::milliseconds kQuiet{2000};

struct TripOptions {
    PanelScene scene;
    QString settings;
    QString video;
    QString frames;
    QString audio;
    int fps = 30;
    int zoom = 1;
    Form1::Kind kind = Form1::Kind::Standard;
};

std::optional<TripOptions> tripOptionsOf(const QStringList& args)
{
    QCommandLineParser parser;
    for (const char* valued :
         {"fare-dir", "tape-dir", "route", "start", "settings", "fps", "zoom", "frames", "audio", "panel"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    parser.addOption({QStringLiteral("o"), QString(), QStringLiteral("file")});
    if (!parser.parse(QStringList{QStringLiteral("render trip")} + args) || !parser.positionalArguments().isEmpty())
        return std::nullopt;
    TripOptions trip;
    PanelScene& scene = trip.scene;
    scene.fareFolder = parser.value(QStringLiteral("fare-dir"));
    scene.tapeFolder =
        parser.isSet(QStringLiteral("tape-dir")) ? parser.value(QStringLiteral("tape-dir")) : scene.fareFolder;
    scene.route = parser.value(QStringLiteral("route"));
    scene.start = parser.value(QStringLiteral("start"));
    // Shown by the reset itself: no step after it.
    scene.stop = scene.start.toInt();
    trip.settings = parser.value(QStringLiteral("settings"));
    trip.video = parser.value(QStringLiteral("o"));
    trip.frames = parser.value(QStringLiteral("frames"));
    trip.audio = parser.value(QStringLiteral("audio"));
    bool fpsOk = true;
    if (parser.isSet(QStringLiteral("fps")))
        trip.fps = parser.value(QStringLiteral("fps")).toInt(&fpsOk);
    const std::optional<int> zoom = zoomOf(parser);
    trip.zoom = zoom.value_or(1);
    const std::optional<Form1::Kind> kind = panelKindOf(parser);
    trip.kind = kind.value_or(Form1::Kind::Standard);
    if (scene.fareFolder.isEmpty() || !isKeypadNumber(scene.route, 5) || !isKeypadNumber(scene.start, 3) || !fpsOk ||
        trip.fps < 1 || trip.fps > 120 || !zoom || !kind || trip.video.isEmpty() == trip.frames.isEmpty() ||
        (!trip.audio.isEmpty() && trip.frames.isEmpty()))
        return std::nullopt;
    return trip;
}

// Why the trip cannot be rendered as asked, empty when it can.
QString refusalOf(const TripOptions& trip)
{
    if (const QString reason = settingsRefusal(trip.settings); !reason.isEmpty())
        return reason;
    for (const QString& output : {trip.video, trip.audio}) {
        if (!output.isEmpty()) {
            if (const QString reason = outputRefusal(output); !reason.isEmpty())
                return reason;
        }
    }
    if (!trip.video.isEmpty() && !trip.video.endsWith(QStringLiteral(".mkv"), Qt::CaseInsensitive))
        return QStringLiteral("%1: a trip video is a Matroska file, named .mkv").arg(trip.video);
    TapeStore tape;
    return readTape(tape, trip.scene.tapeFolder, trip.scene.route);
}

struct Announcement {
    qint32 record = 0;
    int frame = 0;
    QString text;
};

// The trip on the live windows, the way a driver gives it: リセット with its
// lamp test, then 送り for every record of the tape, each once the
// announcement before it has ended and a quiet has passed; a record whose
// link flag is 1 steps the fares as it is announced. The reason it failed,
// empty when it did not.
QString playTrip(HeadlessWindows& program, const TripOptions& trip, RenderTimeline& timeline, const Mixer& mixer,
                 std::vector<Announcement>& announcements)
{
    const PanelScene& scene = trip.scene;
    program.start();
    program.windows.panel.setKind(trip.kind);
    program.windows.panel.setZoom(trip.zoom);
    timeline.film(program.windows.panel, program.clock);
    showScene(program.windows, program.state, scene);
    if (!program.boxes.texts.isEmpty())
        return program.boxes.texts.join(u' ');
    if (program.state.tape.SpeechOK != kChosen)
        return kNoSpeech;
    const TapeStore& tape = program.state.tape;
    QAction& next = program.windows.controller.action(ConsoleController::Command::TapeNext);
    for (qint32 record = 1; record <= tape.TapeCount && program.boxes.texts.isEmpty(); ++record) {
        timeline.run(kQuiet);
        timeline.runToFrame();
        announcements.push_back({record, timeline.frameCount(), tape.record(record)->TapeText});
        next.trigger();
        timeline.runWhile([&mixer] { return anySounding(mixer); });
    }
    timeline.run(kQuiet);
    timeline.runToFrame();
    return program.boxes.texts.join(u' ');
}

QJsonObject reportOf(const TripOptions& trip, const RenderTimeline& timeline, const VideoEncoder* encoder,
                     const std::vector<Announcement>& announcements)
{
    QJsonObject report;
    if (encoder) {
        report[QStringLiteral("video")] = trip.video;
        report[QStringLiteral("codec")] = encoder->codec();
        report[QStringLiteral("encoder")] = encoder->encoder();
        report[QStringLiteral("audioCodec")] = QStringLiteral("FLAC");
    } else {
        report[QStringLiteral("frames")] = trip.frames;
        if (!trip.audio.isEmpty())
            report[QStringLiteral("audio")] = trip.audio;
    }
    report[QStringLiteral("fps")] = trip.fps;
    report[QStringLiteral("frameCount")] = timeline.frameCount();
    report[QStringLiteral("seconds")] = double(timeline.frameCount()) / trip.fps;
    QJsonArray list;
    for (const Announcement& announcement : announcements)
        list.append(QJsonObject{{QStringLiteral("record"), announcement.record},
                                {QStringLiteral("frame"), announcement.frame},
                                {QStringLiteral("text"), announcement.text}});
    report[QStringLiteral("announcements")] = list;
    return report;
}

} // namespace

int renderTripCommand(const QStringList& args)
{
    const std::optional<TripOptions> trip = tripOptionsOf(args);
    if (!trip)
        return usage();
    if (const QString reason = refusalOf(*trip); !reason.isEmpty())
        return fail(reason);

    installFontSubstitutions();
    CaptureAudioOutput capture;
    SoundPlayer player(capture, QStringLiteral("517"));
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<MediaSink> folder;
    if (!trip->video.isEmpty())
        encoder = std::make_unique<VideoEncoder>(trip->video, trip->fps);
    else
        folder = std::make_unique<FrameFolder>(trip->frames, trip->audio);
    MediaSink& sink = encoder ? static_cast<MediaSink&>(*encoder) : *folder;
    RenderTimeline timeline(capture, sink, trip->fps);
    TimelineSound sound(player, timeline);
    TimelinePause pause(timeline);
    RenderedSpeechFactory speech(player.mixer(), VoiceSettings{});
    HeadlessWindows program(trip->settings, sound, pause, speech);
    std::vector<Announcement> announcements;
    if (const QString reason = playTrip(program, *trip, timeline, player.mixer(), announcements); !reason.isEmpty())
        return fail(reason);
    if (const QString reason = sink.finish(); !reason.isEmpty())
        return fail(reason);
    QTextStream(stdout)
        << QJsonDocument(reportOf(*trip, timeline, encoder.get(), announcements)).toJson(QJsonDocument::Indented);
    return 0;
}

QString renderTripUsage()
{
    return QStringLiteral("usage: faretool render trip --fare-dir DIR --route R --start S [--tape-dir DIR]\n"
                          "           [--settings FILE.in4] [--fps F] [--zoom 1-4] [--panel standard|large]\n"
                          "           (-o FILE.mkv | --frames DIR [--audio FILE.wav])\n");
}
