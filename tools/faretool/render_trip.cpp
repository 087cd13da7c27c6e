// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/gtfs_import.h"
#include "tools/faretool/headless_windows.h"
#include "tools/faretool/media_sink.h"
#include "tools/faretool/output.h"
#include "tools/faretool/render_look.h"
#include "tools/faretool/render_progress.h"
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
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The start stop on show before the first announcement, the quiet between
// the end of one and the next 送り, and the last stop on show at the end.
constexpr std::chrono::milliseconds kQuiet{2000};

struct FeedImport {
    QString feed;
    QString routeId;
    int pattern = 1;
    QString routeNumber;
};

struct TripOptions {
    PanelScene scene;
    QString settings;
    VideoRequest video;
    QString frames;
    QString audio;
    QString subtitles;
    Look look;
    int from = 0; // 0: from the start stop
    int to = 0;   // 0: to the end
    std::optional<FeedImport> feed;
    bool quiet = false;
};

// The value of a whole-number option, `unset` without it; nothing when it
// is no number from `least` to `most`.
std::optional<int> numberOf(const QCommandLineParser& parser, const char* name, int unset, int least, int most)
{
    const QString key = QString::fromLatin1(name);
    if (!parser.isSet(key))
        return unset;
    bool ok = false;
    const int value = parser.value(key).toInt(&ok);
    return ok && value >= least && value <= most ? std::optional(value) : std::nullopt;
}

// The trip the options ask for, or the reason they ask for none.
std::optional<TripOptions> tripOptionsOf(const QStringList& args, QString& refusal)
{
    QCommandLineParser parser;
    for (const char* valued :
         {"fare-dir", "tape-dir", "route", "start", "settings", "fps", "frames", "audio", "codec", "quality",
          "audio-codec", "subtitles", "from", "to", "feed", "route-id", "pattern", "route-number"})
        parser.addOption({QString::fromLatin1(valued), QString(), QStringLiteral("value")});
    parser.addOption({QStringLiteral("o"), QString(), QStringLiteral("file")});
    parser.addOption({QStringLiteral("quiet"), QString()});
    addLookOptions(parser);
    if (refusal = parseArguments(parser, QStringLiteral("render trip"), args); !refusal.isEmpty())
        return std::nullopt;
    const std::optional<Look> look = lookOf(parser, refusal);
    if (!look)
        return std::nullopt;
    const auto value = [&parser](const char* name) { return parser.value(QString::fromLatin1(name)); };
    TripOptions trip;
    trip.look = *look;
    trip.quiet = parser.isSet(QStringLiteral("quiet"));
    trip.settings = value("settings");
    trip.frames = value("frames");
    trip.audio = value("audio");
    trip.subtitles = value("subtitles");
    trip.video = {value("o"), 30, look->transparent, value("codec"), value("audio-codec"), std::nullopt};
    const std::optional<int> fps = numberOf(parser, "fps", 30, 1, 120);
    const std::optional<int> quality = numberOf(parser, "quality", -1, 0, 63);
    const std::optional<int> from = numberOf(parser, "from", 0, 1, 999);
    const std::optional<int> to = numberOf(parser, "to", 0, 1, 999);
    const std::optional<int> pattern = numberOf(parser, "pattern", 1, 1, 9999);
    if (!fps || !quality || !from || !to || !pattern) {
        refusal =
            QStringLiteral("--fps is 1 to 120, --quality 0 to 63, --from and --to stops from 1, --pattern from 1");
        return std::nullopt;
    }
    trip.video.fps = *fps;
    if (*quality >= 0)
        trip.video.quality = *quality;
    trip.from = *from;
    trip.to = *to;
    if (trip.to != 0 && trip.to <= trip.from) {
        refusal = QStringLiteral("--to %1 is not after --from %2").arg(trip.to).arg(trip.from);
        return std::nullopt;
    }
    PanelScene& scene = trip.scene;
    if (parser.isSet(QStringLiteral("feed"))) {
        trip.feed = FeedImport{value("feed"), value("route-id"), *pattern, value("route-number")};
        if (trip.feed->routeId.isEmpty() || parser.isSet(QStringLiteral("fare-dir"))) {
            refusal = QStringLiteral("--feed takes a --route-id and no --fare-dir");
            return std::nullopt;
        }
    } else {
        scene.fareFolder = value("fare-dir");
        scene.route = value("route");
    }
    scene.tapeFolder = parser.isSet(QStringLiteral("tape-dir")) ? value("tape-dir") : scene.fareFolder;
    scene.start = parser.isSet(QStringLiteral("start")) ? value("start") : QStringLiteral("1");
    if (!trip.feed && (scene.fareFolder.isEmpty() || !isKeypadNumber(scene.route, 5))) {
        refusal = QStringLiteral("--fare-dir and a --route number of up to five digits, or --feed, are needed");
        return std::nullopt;
    }
    if (!isKeypadNumber(scene.start, 3)) {
        refusal = QStringLiteral("--start %1 is no stop number of up to three digits").arg(scene.start);
        return std::nullopt;
    }
    if (trip.video.path.isEmpty() == trip.frames.isEmpty() || (!trip.audio.isEmpty() && trip.frames.isEmpty())) {
        refusal = QStringLiteral("one output is needed: -o FILE, or --frames DIR with --audio FILE.wav if wanted");
        return std::nullopt;
    }
    return trip;
}

// Imports the feed's route into `folder` and points the scene at it; the
// exit code of a failure, 0 when it worked.
int importFeed(TripOptions& trip, const QTemporaryDir& folder)
{
    const FeedImport& feed = *trip.feed;
    ImportRequest request{feed.feed, feed.routeId, feed.pattern,  feed.routeNumber,
                          {},        false,        folder.path(), QStringLiteral("1")};
    request.options.from = trip.from;
    request.options.to = trip.to;
    QString number;
    if (const int failed = importRoute(request, &number))
        return failed;
    // The section imported is the whole trip now.
    trip.from = trip.to = 0;
    trip.scene.fareFolder = trip.scene.tapeFolder = folder.path();
    trip.scene.route = number;
    return 0;
}

// Why the trip cannot be rendered as asked, empty when it can.
QString refusalOf(const TripOptions& trip, const QStringList& inputs)
{
    if (!trip.video.path.isEmpty()) {
        if (const QString reason = videoRefusal(trip.video); !reason.isEmpty())
            return reason;
    }
    if (!trip.subtitles.isEmpty()) {
        if (const QString reason = subtitleFileRefusal(trip.subtitles); !reason.isEmpty())
            return reason;
    }
    for (const QString& output : {trip.video.path, trip.audio, trip.subtitles}) {
        if (!output.isEmpty()) {
            if (const QString reason = renderOutputRefusal(output, inputs); !reason.isEmpty())
                return reason;
        }
    }
    TapeStore tape;
    return readTape(tape, trip.scene.tapeFolder, trip.scene.route);
}

// One announcement as the video shows it: the frames of the 送り press, of
// the panel's change to the stop it announces (none for one that steps
// nothing), and of its speech.
struct Announcement {
    qint32 record = 0;
    QString text;
    int pressed = 0;
    std::optional<int> shown;
    std::optional<int> speechStart;
    std::optional<int> speechEnd;

    // Its subtitle shows from the change of the panel, or the speech.
    std::optional<int> cueStart() const { return shown ? shown : speechStart; }
};

// What the trip's frames show, as they come: the stops the panel changes
// to, the speech, and from them the sink's chapters and cues.
class TripLog {
public:
    TripLog(HeadlessWindows& program, MediaSink& sink, const Mixer& mixer)
        : program_(program), sink_(sink), mixer_(mixer)
    {}

    void press(qint32 record, const QString& text, int frame)
    {
        announcements.push_back({record, text, frame, {}, {}, {}});
        pending_ = true;
    }
    void stopShown(qint16 stop, int frame)
    {
        // The first chapter holds the lamp test too.
        sink_.addChapter(chapters_++ == 0 ? 0 : frame, program_.state.route.entry(stop).Chimei);
        if (pending_)
            announcements.back().shown = frame;
        startCue(frame);
    }
    void watch(int frame)
    {
        const bool speaking = mixer_.isPlaying(Mixer::kSpeechSlot);
        if (speaking != speaking_ && !announcements.empty()) {
            Announcement& last = announcements.back();
            (speaking ? last.speechStart : last.speechEnd) = frame;
            if (speaking)
                startCue(frame);
        }
        speaking_ = speaking;
    }
    // The last cue runs to the end.
    void end(int frame)
    {
        if (cueShown_)
            sink_.addCue({*announcements.back().cueStart(), frame, announcements.back().text});
    }
    std::vector<Cue> cues(int frames) const
    {
        std::vector<Cue> list;
        for (const Announcement& a : announcements) {
            if (const std::optional<int> start = a.cueStart()) {
                if (!list.empty())
                    list.back().end = *start;
                list.push_back({*start, frames, a.text});
            }
        }
        return list;
    }

    std::vector<Announcement> announcements;

private:
    void startCue(int frame)
    {
        if (!pending_)
            return;
        if (cueShown_) {
            const Announcement& before = announcements[announcements.size() - 2];
            sink_.addCue({*before.cueStart(), frame, before.text});
        }
        pending_ = false;
        cueShown_ = true;
    }

    HeadlessWindows& program_;
    MediaSink& sink_;
    const Mixer& mixer_;
    bool pending_ = false;
    bool cueShown_ = false;
    bool speaking_ = false;
    int chapters_ = 0;
};

// The records of the tape that the trip plays: those announced between its
// --from and --to stops, counted from its start stop as each linked record
// steps one stop.
std::vector<qint32> recordsOf(const TapeStore& tape, const TripOptions& trip)
{
    std::vector<qint32> records;
    int stop = trip.scene.start.toInt();
    for (qint32 record = 1; record <= tape.TapeCount; ++record) {
        if (stop >= trip.from && (trip.to == 0 || stop < trip.to))
            records.push_back(record);
        stop += tape.record(record)->LinkFlag == 1 ? 1 : 0;
    }
    return records;
}

// The trip on the live windows, the way a driver gives it: リセット with its
// lamp test, then 送り for every record of the tape, each once the
// announcement before it has ended and a quiet has passed; a record whose
// link flag is 1 steps the fares as it is announced. The reason it failed,
// empty when it did not.
QString playTrip(HeadlessWindows& program, const TripOptions& trip, RenderTimeline& timeline, const Mixer& mixer,
                 TripLog& log, RenderProgress& progress)
{
    // The records are counted from the trip's start stop, the panel shown from --from.
    PanelScene scene = trip.scene;
    if (trip.from > 0)
        scene.start = QString::number(trip.from);
    // Shown by the reset itself: no step after it.
    scene.stop = scene.start.toInt();
    trip.look.apply(program.windows.panel);
    timeline.film(program.windows.panel, program.clock, trip.look);
    QObject::connect(&program.windows.session, &RouteSession::ticketDue, &program.windows.panel,
                     [&](qint16 stop) { log.stopShown(stop, timeline.frameCount()); });
    timeline.watch([&](int frames) {
        log.watch(frames);
        progress.show(frames);
    });
    showScene(program.windows, program.state, scene);
    if (!program.boxes.texts.isEmpty())
        return program.messages();
    if (program.state.tape.SpeechOK != kChosen)
        return kNoSpeech;
    const TapeStore& tape = program.state.tape;
    QAction& next = program.windows.controller.action(ConsoleController::Command::TapeNext);
    const std::vector<qint32> records = recordsOf(tape, trip);
    // The tape's position follows each 送り: records before the first are passed without a sound.
    program.state.tape.TapePos = records.empty() ? 0 : records.front() - 1;
    for (std::size_t i = 0; i < records.size() && program.boxes.texts.isEmpty(); ++i) {
        progress.setStop(static_cast<int>(i), static_cast<int>(records.size()));
        timeline.run(kQuiet);
        timeline.runToFrame();
        log.press(records[i], tape.record(records[i])->TapeText, timeline.frameCount());
        next.trigger();
        timeline.runWhile([&mixer] { return anySounding(mixer); });
    }
    timeline.run(kQuiet);
    timeline.runToFrame();
    log.end(timeline.frameCount());
    progress.done(timeline.frameCount());
    return program.messages();
}

QJsonValue frameJson(const std::optional<int>& frame)
{
    return frame ? QJsonValue(*frame) : QJsonValue();
}

QJsonObject reportOf(const TripOptions& trip, const RenderTimeline& timeline, const VideoEncoder* encoder,
                     const std::vector<Announcement>& announcements)
{
    QJsonObject report;
    if (encoder) {
        report[QStringLiteral("video")] = trip.video.path;
        report[QStringLiteral("codec")] = encoder->codec();
        report[QStringLiteral("encoder")] = encoder->encoder();
        report[QStringLiteral("pixelFormat")] = encoder->pixelFormat();
        report[QStringLiteral("audioCodec")] = encoder->audioCodec();
        report[QStringLiteral("subtitleCodec")] = encoder->subtitleCodec();
    } else {
        report[QStringLiteral("frames")] = trip.frames;
        if (!trip.audio.isEmpty())
            report[QStringLiteral("audio")] = trip.audio;
    }
    if (!trip.subtitles.isEmpty())
        report[QStringLiteral("subtitles")] = trip.subtitles;
    report[QStringLiteral("route")] = trip.scene.route;
    report[QStringLiteral("fps")] = trip.video.fps;
    report[QStringLiteral("frameCount")] = timeline.frameCount();
    report[QStringLiteral("seconds")] = double(timeline.frameCount()) / trip.video.fps;
    QJsonArray list;
    for (const Announcement& a : announcements)
        list.append(QJsonObject{{QStringLiteral("record"), a.record},
                                {QStringLiteral("text"), a.text},
                                {QStringLiteral("pressFrame"), a.pressed},
                                {QStringLiteral("shownFrame"), frameJson(a.shown)},
                                {QStringLiteral("speechStartFrame"), frameJson(a.speechStart)},
                                {QStringLiteral("speechEndFrame"), frameJson(a.speechEnd)}});
    report[QStringLiteral("announcements")] = list;
    return report;
}

int renderTrip(const TripOptions& trip, const QStringList& feedInputs)
{
    installFontSubstitutions();
    CaptureAudioOutput capture;
    SoundPlayer player(capture, QStringLiteral("517"));
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<MediaSink> folder;
    if (!trip.video.path.isEmpty())
        encoder = std::make_unique<VideoEncoder>(trip.video);
    else
        folder = std::make_unique<FrameFolder>(trip.frames, trip.audio);
    MediaSink& sink = encoder ? static_cast<MediaSink&>(*encoder) : *folder;
    RenderTimeline timeline(capture, sink, trip.video.fps);
    TimelineSound sound(player, timeline);
    TimelinePause pause(timeline);
    RenderedSpeechFactory speech(player.mixer(), VoiceSettings{});
    HeadlessWindows program(trip.settings, sound, pause, speech);
    program.start();
    if (const QString reason = refusalOf(trip, program.inputsOf(trip.scene, trip.settings) + feedInputs);
        !reason.isEmpty())
        return fail(reason);
    RenderProgress progress(trip.video.fps, !trip.quiet);
    TripLog log(program, sink, player.mixer());
    if (const QString reason = playTrip(program, trip, timeline, player.mixer(), log, progress); !reason.isEmpty())
        return fail(reason);
    if (const QString reason = sink.finish(); !reason.isEmpty())
        return fail(reason);
    if (!trip.subtitles.isEmpty()) {
        const std::vector<Cue> cues = log.cues(timeline.frameCount());
        if (const QString reason = writeSubtitleFile(trip.subtitles, cues, trip.video.fps); !reason.isEmpty())
            return fail(reason);
    }
    QTextStream(stdout)
        << QJsonDocument(reportOf(trip, timeline, encoder.get(), log.announcements)).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

int renderTripCommand(const QStringList& args)
{
    QString refusal;
    std::optional<TripOptions> trip = tripOptionsOf(args, refusal);
    if (!trip)
        return usageError(refusal, renderTripUsage());
    if (const QString reason = settingsRefusal(trip->settings); !reason.isEmpty())
        return fail(reason);
    const QTemporaryDir imported;
    QStringList feedInputs;
    if (trip->feed) {
        feedInputs << trip->feed->feed;
        // Told before the import works, as after it.
        for (const QString& output : {trip->video.path, trip->audio, trip->subtitles}) {
            if (const QString reason = output.isEmpty() ? QString() : renderOutputRefusal(output, feedInputs);
                !reason.isEmpty())
                return fail(reason);
        }
        if (const int failed = importFeed(*trip, imported))
            return failed;
    }
    return renderTrip(*trip, feedInputs);
}

QString renderTripUsage()
{
    return QStringLiteral(
        "usage: faretool render trip (--fare-dir DIR --route R [--start S] [--tape-dir DIR]\n"
        "                             | --feed FEED --route-id ID [--pattern N] [--route-number R])\n"
        "           [--from N --to M] [--settings FILE.in4] [--fps F]\n"
        "           [--panel standard|large] [--zoom 1-4]\n"
        "           [--background COLOUR] [--transparent] [--size WxH [--position X,Y]]\n"
        "           [--codec h264|vp9|prores|qtrle|ffv1] [--quality CRF] [--audio-codec flac|aac|opus|pcm]\n"
        "           [--subtitles FILE.srt|.ass|.vtt] [--quiet]\n"
        "           (-o FILE.mkv|.mp4|.webm|.mov | --frames DIR [--audio FILE.wav])\n"
        "  --route is the route number of the fare data; --route-id the feed's route_id.\n"
        "  --from, --to: the stops the trip starts and ends at (with --feed, the section imported).\n"
        "  --transparent writes alpha: VP9 in .mkv and .webm, ProRes 4444 (or --codec qtrle) in .mov.\n"
        "  --size places the panel on a larger canvas, centred or with its top left at --position.\n"
        "  --quiet: no progress line (it is shown only on a terminal).\n");
}
