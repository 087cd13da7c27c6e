// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "core/hy3.h"
#include "core/settings_codec.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Renders whole trips with faretool and holds the JSON report it prints against the files it
// wrote. decode() and textsOf() read a file back through FFmpeg; changesIn() and onsets() then
// find the pictures where the panel changes and the moments where a sound begins. The tests
// compare those with the frame numbers in the report. initTestCase() writes the fare data, the
// tape, the sounds and the settings that tripArguments() names, so it has to come before any
// render. The tool gets kFps through --fps and the helpers convert with it, so both sides count in
// the same frames.
constexpr int kFps = 10;
constexpr int kRate = 48000;
// 48000 / 10 = 4800 sound frames for each picture. The division has to come out even, or positions
// in the sound would drift away from the pictures.
constexpr int kSoundPerFrame = kRate / kFps;

// What a file holds, decoded back by FFmpeg's libraries: its pictures and
// its sound as interleaved float frames.
struct Decoded {
    std::vector<QImage> pictures;
    std::vector<float> sound;
    // Stays 0, like channels, when the file has no sound or cannot be opened.
    int sampleRate = 0;
    int channels = 0;
};

// Adds one decoded frame to the end of media.sound, always interleaved, whether the decoder gave
// one block for each channel or a single mixed block.
void appendSound(const AVFrame& frame, Decoded& media)
{
    const int channels = frame.ch_layout.nb_channels;
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    for (int i = 0; i < frame.nb_samples; ++i) {
        for (int c = 0; c < channels; ++c) {
            // For sample 3 of the right channel in stereo, packed data has it at index 3 * 2 + 1 =
            // 7 of block 0, planar data at index 3 of block 1.
            const int index = planar ? i : i * channels + c;
            const uint8_t* data = frame.extended_data[planar ? c : 0];
            // av_get_packed_sample_fmt() folds the planar float format into the packed one. What
            // is not float is read as 16-bit, so the files decoded here must hold one of the two;
            // dividing by 32768 brings the 16-bit range to -1 up to just under 1.
            const bool wide = av_get_packed_sample_fmt(format) == AV_SAMPLE_FMT_FLT;
            media.sound.push_back(wide ? reinterpret_cast<const float*>(data)[index]
                                       : reinterpret_cast<const int16_t*>(data)[index] / 32768.0f);
        }
    }
    media.sampleRate = frame.sample_rate;
    media.channels = channels;
}

// Through a frame of FFmpeg's own, whose padding swscale may write into; the
// alpha as it was decoded, 255 where the file has none.
QImage pictureOf(const AVFrame& frame)
{
    // Format, width and height have to be set before av_frame_get_buffer(), which works out the
    // size of the rows from them.
    AVFrame* rgb = av_frame_alloc();
    rgb->format = AV_PIX_FMT_BGRA;
    rgb->width = frame.width;
    rgb->height = frame.height;
    av_frame_get_buffer(rgb, 0);
    // The size stays the same, so this converts the pixel format alone and blends no neighbouring
    // points.
    SwsContext* scale = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                       frame.height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    sws_scale(scale, frame.data, frame.linesize, 0, frame.height, rgb->data, rgb->linesize);
    sws_freeContext(scale);
    // ARGB32 is one 32-bit word for each pixel; on a little-endian machine its bytes lie in the
    // order B, G, R, A, the same as the frame's.
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    // Row by row, because a row of the frame may be padded beyond width * 4 bytes while the image
    // has its own row length.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(image.scanLine(y), rgb->data[0] + y * rgb->linesize[0], std::size_t(frame.width) * 4);
    // The image owns a copy of the pixels by now, so the frame can go.
    av_frame_free(&rgb);
    return image;
}

// A video file, a numbered picture sequence or a WAV file, every stream decoded.
Decoded decode(const QString& url)
{
    Decoded media;
    AVFormatContext* format = nullptr;
    // A name such as frame_%05d.png is opened as a picture sequence. On failure the result is
    // empty, and the callers' checks on counts and sizes fail.
    if (avformat_open_input(&format, QFile::encodeName(url).constData(), nullptr, nullptr) < 0)
        return media;
    // Some containers tell the codec parameters only once packets have been read, and the loop
    // below needs them.
    avformat_find_stream_info(format, nullptr);
    // Pictures and sound; the subtitles are read by subtitlesOf().
    std::vector<AVCodecContext*> decoders;
    for (unsigned s = 0; s < format->nb_streams; ++s) {
        const AVCodecParameters* parameters = format->streams[s]->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_VIDEO && parameters->codec_type != AVMEDIA_TYPE_AUDIO) {
            // The empty place keeps the list in step with the stream numbers, by which the packets
            // look up their decoder.
            decoders.push_back(nullptr);
            continue;
        }
        // FFmpeg's own VP9 decoder leaves out the alpha that libvpx's reads.
        const AVCodec* codec = parameters->codec_id == AV_CODEC_ID_VP9 ? avcodec_find_decoder_by_name("libvpx-vp9")
                                                                       : avcodec_find_decoder(parameters->codec_id);
        // The order matters: the context is made for the codec, then given the stream's
        // parameters, with any codec headers among them, and opened last.
        AVCodecContext* decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, parameters);
        avcodec_open2(decoder, nullptr, nullptr);
        decoders.push_back(decoder);
    }
    AVPacket* packet = av_packet_alloc();
    // One packet and one frame serve all streams, emptied and filled again in turn.
    AVFrame* frame = av_frame_alloc();
    const auto receive = [&](AVCodecContext* decoder) {
        // One packet may give no picture or several, so the decoder is asked until it has nothing
        // more for now.
        while (avcodec_receive_frame(decoder, frame) == 0) {
            if (decoder->codec_type == AVMEDIA_TYPE_VIDEO)
                media.pictures.push_back(pictureOf(*frame));
            else
                appendSound(*frame, media);
        }
    };
    while (av_read_frame(format, packet) == 0) {
        AVCodecContext* decoder = decoders.at(static_cast<std::size_t>(packet->stream_index));
        if (decoder)
            avcodec_send_packet(decoder, packet);
        // Lets go of the packet's data before the next read fills it; the decoder holds what it
        // still needs.
        av_packet_unref(packet);
        if (decoder)
            receive(decoder);
    }
    for (AVCodecContext* decoder : decoders) {
        if (!decoder)
            continue;
        // A null packet tells the decoder that the stream has ended. It then hands out the
        // pictures it held back, without which the count would fall short of the report's
        // frameCount.
        avcodec_send_packet(decoder, nullptr);
        receive(decoder);
        // Frees the context through the loop's own copy of the pointer; the list keeps the old
        // value and must not be used after this loop.
        avcodec_free_context(&decoder);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    return media;
}

// Times count pictures at kFps. The end is the first frame after the cue, so it equals the start
// of a cue that follows at once.
struct Subtitle {
    int start = 0; // frames
    int end = 0;
    QString text;
};

struct Chapter {
    int start = 0; // frames
    // Empty when the chapter carries no title.
    QString title;
};

// The subtitle track's cues, decoded, and the chapters of a video file.
std::pair<std::vector<Subtitle>, std::vector<Chapter>> textsOf(const QString& url)
{
    std::vector<Subtitle> cues;
    std::vector<Chapter> chapters;
    AVFormatContext* format = nullptr;
    // Two empty lists for a file that cannot be opened.
    if (avformat_open_input(&format, QFile::encodeName(url).constData(), nullptr, nullptr) < 0)
        return {};
    avformat_find_stream_info(format, nullptr);
    // Rescales from the stream's own time base and rounds to the nearest frame: 1500 in
    // milliseconds becomes frame 15 at 10 frames a second.
    const auto toFrame = [](int64_t time, AVRational base) {
        return static_cast<int>(av_rescale_q(time, base, AVRational{1, kFps}));
    };
    for (unsigned c = 0; c < format->nb_chapters; ++c) {
        const AVChapter* chapter = format->chapters[c];
        const AVDictionaryEntry* title = av_dict_get(chapter->metadata, "title", nullptr, 0);
        chapters.push_back({toFrame(chapter->start, chapter->time_base), QString::fromUtf8(title ? title->value : "")});
    }
    // Negative when there is no subtitle track. The decoder then stays null, the loop below is
    // passed over and the chapters are still returned.
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    AVCodecContext* decoder = nullptr;
    if (index >= 0) {
        const AVCodecParameters* parameters = format->streams[index]->codecpar;
        decoder = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
        avcodec_parameters_to_context(decoder, parameters);
        avcodec_open2(decoder, nullptr, nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    // The decoder is tested first, so a file without subtitles is not read through for nothing.
    while (decoder && av_read_frame(format, packet) == 0) {
        if (packet->stream_index == index) {
            AVSubtitle subtitle{};
            int got = 0;
            const AVRational base = format->streams[index]->time_base;
            // A packet can decode without giving a cue, and a cue can be empty, so both are
            // checked before the first rectangle is read.
            if (avcodec_decode_subtitle2(decoder, &subtitle, &got, packet) >= 0 && got && subtitle.num_rects > 0) {
                const QString line = QString::fromUtf8(subtitle.rects[0]->ass);
                // The decoded line is in ASS form, with eight fields and their commas before the
                // text. section() from field 8 to the end leaves the commas of the text itself
                // alone.
                cues.push_back(
                    {toFrame(packet->pts, base), toFrame(packet->pts + packet->duration, base), line.section(u',', 8)});
            }
            // Also right after a failed decode, since the struct began zeroed.
            avsubtitle_free(&subtitle);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return {cues, chapters};
}

// The pictures whose fare digits differ from the picture before: where the
// lamp test ends and where each step shows its stop's fares.
std::vector<int> changesIn(const std::vector<QImage>& pictures, const QRect& fares, int zoom)
{
    // Each entry is the number of the first picture that shows the new state, because picture k is
    // compared with k - 1. Picture 0 has nothing before it and is never listed.
    std::vector<int> changes;
    for (std::size_t k = 1; k < pictures.size(); ++k) {
        int changed = 0;
        for (int y = fares.top(); y <= fares.bottom(); ++y) {
            for (int x = fares.left(); x <= fares.right(); ++x) {
                const QRgb a = pictures[k - 1].pixel(x, y);
                const QRgb b = pictures[k].pixel(x, y);
                // A point counts when red and green together moved by more than 96: red 200 to 120
                // with green 30 to 10 makes 80 + 20 = 100 and counts. Small shifts left by a lossy
                // codec stay below that.
                changed += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) > 96 ? 1 : 0;
            }
        }
        // The limit grows with the area, since a zoom of 2 turns each point into four: 100 points
        // at 1, 400 at 2.
        if (changed > 100 * zoom * zoom)
            changes.push_back(static_cast<int>(k));
    }
    return changes;
}

// The fares' rectangle on the standard panel, 508 by 254 at a zoom of 1. At 2 it starts at (464,
// 270) and measures 500 by 190.
std::vector<int> fareChanges(const std::vector<QImage>& pictures, int zoom)
{
    return changesIn(pictures, QRect(QPoint(232, 135) * zoom, QSize(250, 95) * zoom), zoom);
}

// Where `level` of the frames (interleaved stereo) rises past `threshold`
// after staying below it, counted in sound frames.
std::vector<std::size_t> onsets(const std::vector<float>& stereo, const std::function<float(float, float)>& level,
                                float threshold)
{
    // With a threshold of 0.1, levels of 0.05, 0.2, 0.3, 0.05, 0.2 give the onsets 1 and 4. A
    // sound already loud at the start counts as an onset at 0.
    std::vector<std::size_t> found;
    bool above = false;
    // Two floats make one frame, so i / 2 is the frame's number; the bound also leaves out a lone
    // float at the end.
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        // There is no holding time: a wave that swings through zero gives a new onset each time it
        // comes back over the threshold. The number of onsets therefore means something for a
        // steady level, while for speech just the first is of use.
        const bool now = std::abs(level(stereo[i], stereo[i + 1])) > threshold;
        if (now && !above)
            found.push_back(i / 2);
        above = now;
    }
    return found;
}

} // namespace

// A trip rendered from the live windows: the reset's lamp test, then every
// announcement with its chime, and the fares that change with a step.
class TestFaretoolTrip : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The arguments the trip tests have in common; the caller adds the outputs. The files named
    // here are written by initTestCase(). The route is given with leading zeros although its files
    // are called 12.hy3 and 12tp.csv.
    QStringList tripArguments() const
    {
        return {QStringLiteral("render"),     QStringLiteral("trip"),
                QStringLiteral("--fare-dir"), dir_.path(),
                QStringLiteral("--route"),    QStringLiteral("00012"),
                QStringLiteral("--start"),    QStringLiteral("1"),
                QStringLiteral("--settings"), path(QStringLiteral("trip.in4")),
                QStringLiteral("--fps"),      QString::number(kFps)};
    }

private slots:
    // Three stops and two announcements that each step the fares; the first
    // has a chime, played to its end before the speech and the step. The
    // chime sounds alike on both sides, the stepping sound opposite on the
    // two, so that it stands out from the speech, which is alike on both.
    void initTestCase()
    {
        Hy3Data route = makeRoute(3);
        // The names differ so that the chapter titles and the announcements can be told apart. The
        // last is in half-width katakana, and the chapter is expected to keep it so.
        route.stops[0].Chimei = QStringLiteral("駅前");
        route.stops[1].Chimei = QStringLiteral("市役所前");
        route.stops[2].Chimei = QStringLiteral("ﾊﾞｽﾀｰﾐﾅﾙ");
        writeFile(path(QStringLiteral("12.hy3")), encodeHy3(route));
        // The first number is 1 in both records, so each steps the fares. The second is the sound
        // flag: 1 gives the first record its chime, 0 leaves the second without one.
        writeFile(
            path(QStringLiteral("12tp.csv")),
            cp932::encode(QStringLiteral("次は、市役所前です。,1,1\r\n次は、終点、バスターミナルです。,1,0\r\n")));
        // Half the sum of the two sides is 0.2 for the chime and 0 for the stepping sound; half
        // the difference is 0 for the chime and 0.3 for the stepping sound. The tests tell the two
        // apart by these mixes.
        writeWav(path(QStringLiteral("chime.wav")), std::chrono::milliseconds(300), {0.2F, 0.2F});
        writeWav(path(QStringLiteral("step.wav")), std::chrono::milliseconds(200), {0.3F, -0.3F});
        SettingsRecords settings;
        settings.ctrlDataInfo.lngScrollSpeed = 100;
        settings.ctrlDataInfo.lngScrollWait = 100;
        settings.ctrlDataInfo.nEntryFrame = 1;
        SoundInfo& sounds = settings.options.soundInfo;
        sounds.strStepSound = path(QStringLiteral("step.wav"));
        // Fixed off and by flag on: the tape record's sound flag decides whether strTapeSound1 is
        // played.
        sounds.bTapeSoundFixed = 0;
        sounds.bTapeSoundByFlag = kChosen;
        sounds.bTapeSoundSync = kChosen;
        sounds.strTapeSound1 = path(QStringLiteral("chime.wav"));
        writeFile(path(QStringLiteral("trip.in4")), encodeSettings(settings));
    }

    void theTripIsTheLampTestThenEveryAnnouncement_data()
    {
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("zoom");
        const QString video = path(QStringLiteral("trip.mkv"));
        // Pictures and sound name the same file here; the test sees that and decodes it once.
        QTest::newRow("Matroska video") << QStringList{QStringLiteral("-o"), video} << video << video << 1;
        const QString frames = path(QStringLiteral("frames"));
        const QString wav = path(QStringLiteral("trip.wav"));
        // The sequence is read back by its name pattern, while --frames is given the folder alone.
        QTest::newRow("frames and a WAV file")
            << QStringList{QStringLiteral("--frames"), frames, QStringLiteral("--audio"), wav}
            << QDir(frames).filePath(QStringLiteral("frame_%05d.png")) << wav << 1;
        const QString zoomed = path(QStringLiteral("zoomed.mkv"));
        QTest::newRow("Matroska video at 2")
            << QStringList{QStringLiteral("-o"), zoomed, QStringLiteral("--zoom"), QStringLiteral("2")} << zoomed
            << zoomed << 2;
    }

    void theTripIsTheLampTestThenEveryAnnouncement()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        QFETCH(QStringList, output);
        QFETCH(QString, pictures);
        QFETCH(QString, sound);
        QFETCH(int, zoom);
        const FaretoolRun run = runFaretool(tripArguments() + output);
        // QVERIFY2 rather than a comparison, so that a failure prints what the tool wrote to its
        // error stream.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        const QJsonArray announcements = report[QStringLiteral("announcements")].toArray();
        QCOMPARE(announcements.size(), 2);

        const Decoded picture = decode(pictures);
        const Decoded heard = sound == pictures ? picture : decode(sound);
        const int frameCount = report[QStringLiteral("frameCount")].toInt();
        QCOMPARE(int(picture.pictures.size()), frameCount);
        // 508 by 254 at a zoom of 1, and 1016 by 508 at 2.
        QCOMPARE(picture.pictures.front().size(), QSize(508, 254) * zoom);
        QCOMPARE(heard.sampleRate, kRate);
        QCOMPARE(heard.channels, 2);
        // The floats are halved to stereo frames and divided by 4800 to give pictures. The sound
        // may end up to one picture earlier or later than the video.
        QVERIFY(std::abs(double(heard.sound.size() / 2) / kSoundPerFrame - frameCount) <= 1.0);

        // 888 for three seconds, then the start stop; each step its stop.
        const std::vector<int> changes = fareChanges(picture.pictures, zoom);
        // Three changes in all: the end of the lamp test at frame 30 (3 * 10), then one for each
        // of the two steps. The checks below rely on this count when they use changes[1] and
        // changes[2].
        QCOMPARE(changes.size(), std::size_t(3));
        QCOMPARE(changes[0], 3 * kFps);

        // Sound frame 7200 lies at 1.5 pictures; the fraction is kept for the tolerances below.
        const auto frameOf = [](std::size_t soundFrame) { return double(soundFrame) / kSoundPerFrame; };
        // In this mix the stepping sound cancels out. Speech can pass the threshold as well, so
        // just the first onset is used, which is the chime because it comes before the speech.
        const std::vector<std::size_t> chimes = onsets(
            heard.sound, [](float left, float right) { return (left + right) / 2; }, 0.1F);
        // front() must not be called on an empty list.
        QVERIFY(!chimes.empty());
        QVERIFY(std::abs(frameOf(chimes.front()) - announcements[0][QStringLiteral("pressFrame")].toInt()) <= 1.0);
        // The difference of the sides silences the chime and the speech, which are alike on both,
        // and leaves the stepping sound.
        const std::vector<std::size_t> steps = onsets(
            heard.sound, [](float left, float right) { return (left - right) / 2; }, 0.15F);
        QCOMPARE(steps.size(), std::size_t(2));
        // Sound and picture of a step have to meet within one frame: the onset is held against the
        // picture where the fares change.
        QVERIFY2(std::abs(frameOf(steps[0]) - changes[1]) <= 1.0, qPrintable(QString::number(frameOf(steps[0]))));
        QVERIFY2(std::abs(frameOf(steps[1]) - changes[2]) <= 1.0, qPrintable(QString::number(frameOf(steps[1]))));

        // Between the first step and the second 送り the first announcement is spoken.
        std::vector<float> spoken;
        // i counts floats, so a sound frame is doubled. A press at frame 60 ends the range at 60 *
        // 4800 * 2 = 576000. The chime is over before the step, and the stepping sound cancels out
        // in the mean, so what remains is speech.
        for (std::size_t i = steps[0] * 2;
             i < std::size_t(announcements[1][QStringLiteral("pressFrame")].toInt()) * kSoundPerFrame * 2; i += 2)
            spoken.push_back((heard.sound[i] + heard.sound[i + 1]) / 2);
        // Silence would give a level near 0.
        QVERIFY(rms(spoken) > 0.01F);
    }

    // With --transparent the file keeps real alpha: 0 exactly around the
    // panel on the canvas and where the key colour was, opaque on the
    // display; decoded back, as an editor or OBS reads it.
    void aTransparentTripKeepsAlphaOutsideTheDisplay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("pixelFormat");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("panelSize");
        // A point of the display, opaque: a fare's digits.
        QTest::addColumn<QPoint>("display");
        const QSize small(640, 360);
        const QSize standard(508, 254);
        // Counted from the panel's top left corner and not from the canvas; the test adds the two.
        const QPoint digits(250, 180);
        QTest::newRow("VP9 in WebM") << QStringLiteral("alpha.webm") << QStringList{} << QStringLiteral("yuva420p")
                                     << small << standard << digits;
        QTest::newRow("ProRes 4444") << QStringLiteral("alpha.mov") << QStringList{} << QStringLiteral("yuva444p10le")
                                     << small << standard << digits;
        // Shares the .mov ending with ProRes, so the codec has to be asked for by name.
        QTest::newRow("QuickTime Animation")
            << QStringLiteral("alpha-rle.mov") << QStringList{QStringLiteral("--codec"), QStringLiteral("qtrle")}
            << QStringLiteral("argb") << small << standard << digits;
        QTest::newRow("the large panel on a stream's canvas")
            << QStringLiteral("alpha-large.webm") << QStringList{QStringLiteral("--panel"), QStringLiteral("large")}
            << QStringLiteral("yuva420p") << QSize(1920, 1080) << QSize(676, 252) << QPoint(40, 122);
    }

    void aTransparentTripKeepsAlphaOutsideTheDisplay()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QString, pixelFormat);
        QFETCH(QSize, canvas);
        QFETCH(QSize, panelSize);
        QFETCH(QPoint, display);
        // The canvas size is handed over as text, 640x360 for the small one, and is larger than
        // the panel in each row so that there is an outside to look at.
        const FaretoolRun run =
            runFaretool(tripArguments() + options +
                        QStringList{QStringLiteral("--transparent"), QStringLiteral("--size"),
                                    QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height()),
                                    QStringLiteral("-o"), path(name), QStringLiteral("--quiet")});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        // The report names the pixel format, and each one listed in the rows has an alpha channel.
        QCOMPARE(report[QStringLiteral("pixelFormat")].toString(), pixelFormat);
        const Decoded media = decode(path(name));
        QVERIFY(!media.pictures.empty());
        // A reference into media, which has to stay alive to the end of the test. The last picture
        // is well past the lamp test.
        const QImage& last = media.pictures.back();
        QCOMPARE(last.size(), canvas);
        // The panel sits in the middle: (640 - 508) / 2 = 66 from the left and (360 - 254) / 2 =
        // 53 from the top. The large panel on its canvas starts at (622, 414).
        const QRect panel(QPoint((canvas.width() - panelSize.width()) / 2, (canvas.height() - panelSize.height()) / 2),
                          panelSize);
        // Every third point in both directions is enough to find an opaque area and keeps the test
        // quick.
        for (int y = 0; y < canvas.height(); y += 3) {
            for (int x = 0; x < canvas.width(); x += 3) {
                // A band of two points round the panel is left out of the check, so its very edge
                // is not held to exactly 0.
                if (!panel.adjusted(-2, -2, 2, 2).contains(x, y))
                    QVERIFY2(qAlpha(last.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        // The fare digits are display; between the digits the key colour is not.
        QCOMPARE(qAlpha(last.pixel(panel.topLeft() + display)), 255);
        // Goes along one row, four points below the panel's top edge and clear of its sides. One
        // transparent point is enough, since the row may also cross parts that are drawn.
        int keyed = 0;
        for (int x = panel.left() + 4; x < panel.right() - 4; ++x)
            keyed += qAlpha(last.pixel(x, panel.top() + 4)) == 0 ? 1 : 0;
        QVERIFY(keyed > 0);
    }

    // Each announcement's cue starts on the first frame that shows its stop,
    // not at the 送り press, and runs to the next; the chapters are the
    // stops; a subtitle file beside the video holds the same cues.
    void theSubtitlesFollowThePanelAndTheChaptersAreTheStops_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("SRT in Matroska") << QStringLiteral("cues.mkv");
        QTest::newRow("mov_text in MP4") << QStringLiteral("cues.mp4");
    }

    void theSubtitlesFollowThePanelAndTheChaptersAreTheStops()
    {
        QFETCH(QString, name);
        // Gives cues.mkv.srt or cues.mp4.srt, so the two rows do not write over each other's
        // subtitle file.
        const QString beside = path(name + QStringLiteral(".srt"));
        const FaretoolRun run = runFaretool(
            tripArguments() + QStringList{QStringLiteral("-o"), path(name), QStringLiteral("--subtitles"), beside});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        const QJsonArray announcements = report[QStringLiteral("announcements")].toArray();
        QCOMPARE(announcements.size(), 2);
        const Decoded media = decode(path(name));
        const std::vector<int> changes = fareChanges(media.pictures, 1);
        // Guards the changes[i + 1] below: entry 0 is the end of the lamp test, and the
        // announcements' steps follow from entry 1.
        QCOMPARE(changes.size(), std::size_t(3));
        const auto [cues, chapters] = textsOf(path(name));
        QCOMPARE(cues.size(), std::size_t(2));
        for (int i = 0; i < 2; ++i) {
            const QJsonObject announcement = announcements[i].toObject();
            const int shown = announcement[QStringLiteral("shownFrame")].toInt();
            QCOMPARE(shown, changes[std::size_t(i) + 1]);
            // The order for each announcement is the press, then the picture that shows the stop,
            // then the speech; the first two and the middle two may fall on the same frame.
            QVERIFY(announcement[QStringLiteral("pressFrame")].toInt() <= shown);
            QVERIFY(announcement[QStringLiteral("speechStartFrame")].toInt() >= shown);
            QVERIFY(announcement[QStringLiteral("speechEndFrame")].toInt() >
                    announcement[QStringLiteral("speechStartFrame")].toInt());
            QCOMPARE(cues[std::size_t(i)].start, shown);
            QCOMPARE(cues[std::size_t(i)].text, announcement[QStringLiteral("text")].toString());
        }
        // No gap and no overlap between the cues; the last one runs to the end of the video.
        QCOMPARE(cues[0].end, cues[1].start);
        QCOMPARE(cues[1].end, report[QStringLiteral("frameCount")].toInt());
        // One more than the announcements, because the start stop has a chapter without being
        // announced.
        QCOMPARE(chapters.size(), std::size_t(3));
        // The first chapter opens at frame 0 and takes in the lamp test, not at changes[0] where
        // the first fares appear.
        QCOMPARE(chapters[0].start, 0);
        QCOMPARE(chapters[0].title, QStringLiteral("駅前"));
        QCOMPARE(chapters[1].start, changes[1]);
        QCOMPARE(chapters[1].title, QStringLiteral("市役所前"));
        QCOMPARE(chapters[2].start, changes[2]);
        // The subtitle file goes through the same reader as the video. It has no chapters of
        // interest, hence the second name.
        const auto [besideCues, none] = textsOf(beside);
        QCOMPARE(besideCues.size(), std::size_t(2));
        QCOMPARE(besideCues[0].start, cues[0].start);
        QCOMPARE(besideCues[1].text, cues[1].text);
    }

    // No output of a render is one of its inputs, through a link or not,
    // nor in a folder that is not there: refused before anything is written.
    // On the large panel a stop whose tickets take two pages switches them
    // on the rendered clock, the page of the ticket just taken first.
    void theLargePanelPagesOnTheRenderedClock()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        // A folder of its own, since 12.hy3 and 12tp.csv would otherwise replace the files the
        // other tests use.
        const QTemporaryDir folder;
        Hy3Data route = makeRoute(3);
        route.stops[1].SeiriNum = 40;
        route.stops[2].SeiriNum = 41;
        writeFile(folder.filePath(QStringLiteral("12.hy3")), encodeHy3(route));
        // The first record steps the fares (1) and the second does not (0), so the panel stays on
        // the second stop long enough for its pages to change.
        writeFile(folder.filePath(QStringLiteral("12tp.csv")),
                  cp932::encode(QStringLiteral(
                      "次は、停留所2です。,1,0\r\n次は、終点、停留所3です。お忘れ物のないように。,0,0\r\n")));
        QStringList args = tripArguments();
        // Puts the new folder in the place after --fare-dir. The settings still come from the
        // shared folder.
        args[args.indexOf(QStringLiteral("--fare-dir")) + 1] = folder.path();
        const QString video = path(QStringLiteral("large.mkv"));
        const FaretoolRun run = runFaretool(
            args + QStringList{QStringLiteral("--panel"), QStringLiteral("large"), QStringLiteral("-o"), video});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonArray announcements =
            QJsonDocument::fromJson(run.out).object()[QStringLiteral("announcements")].toArray();
        const int shown = announcements[0][QStringLiteral("shownFrame")].toInt();
        const Decoded media = decode(video);
        QVERIFY(media.pictures.front().width() > 508);
        // The places under the caption row: the lamp test, the start stop, its step, then the page switch.
        const QRect places(0, 100, media.pictures.front().width(), media.pictures.front().height() - 100);
        const std::vector<int> changes = changesIn(media.pictures, places, 1);
        // Searched for and not compared as a list, since the lamp test and the start stop add
        // entries of their own.
        QVERIFY2(std::ranges::find(changes, shown) != changes.end(), qPrintable(QString::number(shown)));
        // The other page comes five seconds after the stop is shown: with the stop at frame 60, at
        // frame 110. The time is that of the video, whatever the render itself takes.
        QVERIFY(std::ranges::find(changes, shown + 5 * kFps) != changes.end());
        QVERIFY(int(media.pictures.size()) > shown + 5 * kFps);
    }

    void anOutputThatIsAnInputIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        const QString tape = path(QStringLiteral("12tp.csv"));
        const QString settings = path(QStringLiteral("trip.in4"));
        // Just a name at this point: the test body makes the links anew for each row.
        const QString link = path(QStringLiteral("link.mkv"));
        const QStringList panel{
            QStringLiteral("render"),  QStringLiteral("panel"), QStringLiteral("--fare-dir"), dir_.path(),
            QStringLiteral("--route"), QStringLiteral("12"),    QStringLiteral("--start"),    QStringLiteral("1"),
            QStringLiteral("--stop"),  QStringLiteral("1"),     QStringLiteral("--settings"), settings};
        QTest::newRow("trip sound over the tape")
            << tripArguments() +
                   QStringList{QStringLiteral("--frames"), path(QStringLiteral("f")), QStringLiteral("--audio"), tape}
            << tape;
        QTest::newRow("trip video through a link to the settings")
            << tripArguments() + QStringList{QStringLiteral("-o"), link} << settings;
        QTest::newRow("trip subtitles through a link to the tape")
            << tripArguments() + QStringList{QStringLiteral("-o"), path(QStringLiteral("x.mkv")),
                                             QStringLiteral("--subtitles"), path(QStringLiteral("link.srt"))}
            << tape;
        QTest::newRow("panel picture over the settings")
            << panel + QStringList{QStringLiteral("-o"), settings} << settings;
        QTest::newRow("panel announcement over the tape")
            << panel + QStringList{QStringLiteral("--announce"), tape} << tape;
        // An empty input marks the row that expects "no folder" and has no file to compare.
        QTest::newRow("trip video in no folder")
            << tripArguments() + QStringList{QStringLiteral("-o"), path(QStringLiteral("none/trip.mkv"))} << QString();
    }

    void anOutputThatIsAnInputIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        // Removing a link leaves its target alone, and a new one cannot be made while the old one
        // is there. The links lead to the settings and to the tape.
        for (const auto& [link, target] : {std::pair{"link.mkv", "trip.in4"}, std::pair{"link.srt", "12tp.csv"}}) {
            QFile::remove(path(QString::fromLatin1(link)));
            QVERIFY(QFile::link(path(QString::fromLatin1(target)), path(QString::fromLatin1(link))));
        }
        QFile file(input);
        // Read before the run, so that the contents can be compared afterwards; an exit code of 1
        // alone would not show that the input was kept.
        const QByteArray before = !input.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(input.isEmpty() ? "no folder" : "is also the input"), run.err.constData());
        if (!input.isEmpty()) {
            // The same object is opened a second time, which starts again at the beginning; that
            // is why it was closed above.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
        // In the row with the linked subtitles the video itself has a proper name, and it must not
        // be written either.
        QVERIFY(!QFile::exists(path(QStringLiteral("x.mkv"))));
    }

    // One command from a feed: the route imported into a folder of its own,
    // its warnings printed, a short name that is no number given one, and
    // the trip rendered; a part of it with --from and --to.
    void aTripIsRenderedStraightFromAFeed_data()
    {
        QTest::addColumn<QString>("routeId");
        QTest::addColumn<QStringList>("part");
        QTest::newRow("a numbered route") << QStringLiteral("R31") << QStringList{};
        QTest::newRow("a route named by letters") << QStringLiteral("EX1") << QStringList{};
        QTest::newRow("a part") << QStringLiteral("R31")
                                << QStringList{QStringLiteral("--from"), QStringLiteral("2"), QStringLiteral("--to"),
                                               QStringLiteral("4")};
    }

    void aTripIsRenderedStraightFromAFeed()
    {
        QFETCH(QString, routeId);
        QFETCH(QStringList, part);
        // The number of extra arguments keeps the rows' files apart: feed-R31-0.mkv for the whole
        // route and feed-R31-4.mkv for the part.
        const QString video = path(QStringLiteral("feed-%1-%2.mkv").arg(routeId).arg(part.size()));
        // Does not use tripArguments(): the feed takes the place of the fare folder, and no
        // settings are given.
        const FaretoolRun run =
            runFaretool(QStringList{QStringLiteral("render"), QStringLiteral("trip"), QStringLiteral("--feed"),
                                    QStringLiteral(FARE_GTFS_DATA_DIR "/city"), QStringLiteral("--route-id"), routeId,
                                    QStringLiteral("--fps"), QString::number(kFps), QStringLiteral("-o"), video} +
                        part);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        const int count = int(report[QStringLiteral("announcements")].toArray().size());
        QVERIFY(count > 0);
        // The route made up for EX1 has to be in the report too, not just the one that came with a
        // number.
        QVERIFY(!report[QStringLiteral("route")].toString().isEmpty());
        QCOMPARE(int(decode(video).pictures.size()), report[QStringLiteral("frameCount")].toInt());
    }

    // The progress line is for a person at a terminal: a pipe gets none.
    void noProgressLineWithoutATerminal()
    {
        // The run's error stream is captured and so is no terminal, which is the case under test.
        const FaretoolRun run =
            runFaretool(tripArguments() + QStringList{QStringLiteral("-o"), path(QStringLiteral("quiet.mkv"))});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains("frames,"), run.err.constData());
    }

    // On a terminal (a pseudo-terminal that script(1) makes) the progress
    // line is drawn and redrawn in place, and ends with the render; --quiet
    // leaves it out there too.
    void aTerminalGetsTheProgressLineUnlessQuiet_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a terminal") << QStringList{} << true;
        QTest::newRow("a terminal and --quiet") << QStringList{QStringLiteral("--quiet")} << false;
    }

    void aTerminalGetsTheProgressLineUnlessQuiet()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, shown);
        if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
            QSKIP("script(1), from util-linux, is not installed");
        const QString video = path(QStringLiteral("terminal-%1.mkv").arg(options.size()));
        QStringList quoted{QStringLiteral(FARETOOL_PATH)};
        // script hands its command to a shell as one string, so each argument is put in single
        // quotes, and a quote inside becomes '\'': it's turns into 'it'\''s'. The tool's own path
        // goes in unquoted and must hold nothing that is special to a shell.
        for (const QString& arg : tripArguments() + options + QStringList{QStringLiteral("-o"), video})
            quoted << u'\'' + QString(arg).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
        QProcess terminal;
        // -c gives the command, -e passes on its exit code, without which the check below would
        // say nothing about the tool, -q leaves out script's own messages and -f flushes as it
        // goes. The record goes to /dev/null, and the output still reaches this process.
        terminal.start(QStringLiteral("script"),
                       {QStringLiteral("-qfec"), quoted.join(u' '), QStringLiteral("/dev/null")});
        QVERIFY(terminal.waitForFinished(120000));
        QCOMPARE(terminal.exitCode(), 0);
        // On the pseudo-terminal both streams of the tool arrive together, so the progress line
        // and the report are mixed here.
        const QByteArray seen = terminal.readAllStandardOutput();
        // Compared with shown in both directions: the line has to be there in the first row and
        // absent in the second.
        QCOMPARE(seen.contains("of 2 stops"), shown);
        // Redrawn in place: each line clears what is left of the one before.
        QCOMPARE(seen.contains("\x1b[K"), shown);
        QVERIFY(QFile::exists(video));
    }

    // A part of a trip from fare data: the panel starts at --from, and only
    // the announcements made before reaching --to are given.
    void aPartOfATripWithoutAFeed()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        const QString video = path(QStringLiteral("part.mkv"));
        // The whole trip is rendered as the measure for the length of the part.
        const FaretoolRun whole =
            runFaretool(tripArguments() + QStringList{QStringLiteral("-o"), path(QStringLiteral("whole.mkv"))});
        const FaretoolRun part = runFaretool(
            tripArguments() + QStringList{QStringLiteral("--from"), QStringLiteral("2"), QStringLiteral("--to"),
                                          QStringLiteral("3"), QStringLiteral("-o"), video});
        QVERIFY2(part.exitCode == 0, part.err.constData());
        const QJsonObject report = QJsonDocument::fromJson(part.out).object();
        const QJsonArray announcements = report[QStringLiteral("announcements")].toArray();
        QCOMPARE(announcements.size(), 1);
        // Records count from 1 in the report: of the two on the tape, the second is the one made
        // between stops 2 and 3.
        QCOMPARE(announcements[0][QStringLiteral("record")].toInt(), 2);
        QCOMPARE(announcements[0][QStringLiteral("text")].toString(),
                 QStringLiteral("次は、終点、バスターミナルです。"));
        // Had the whole trip failed to render, its count would read as 0 and this would fail as
        // well.
        QVERIFY(report[QStringLiteral("frameCount")].toInt() <
                QJsonDocument::fromJson(whole.out).object()[QStringLiteral("frameCount")].toInt());
        const auto [cues, chapters] = textsOf(video);
        // The stop the part starts at and the one it ends at.
        QCOMPARE(chapters.size(), std::size_t(2));
        QCOMPARE(chapters[0].title, QStringLiteral("市役所前"));
        QCOMPARE(chapters[1].title, QStringLiteral("ﾊﾞｽﾀｰﾐﾅﾙ"));
        QCOMPARE(cues.size(), std::size_t(1));
    }

    // Without settings every announcement rings the demo's chime, as the
    // demo settings do before the greeting and on the way: the speech
    // starts once the chime has played, never after the door sound.
    void announcementsRingTheDemosChime_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("no settings") << QStringList{};
        QTest::newRow("the demo settings")
            << QStringList{QStringLiteral("--settings"), path(QStringLiteral("demo.in4"))};
    }

    void announcementsRingTheDemosChime()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        QFETCH(QStringList, settings);
        // Built in both rows, though just the second one uses it; the file has to exist before the
        // render starts.
        QCOMPARE(runFaretool({QStringLiteral("settings"), QStringLiteral("build"),
                              QStringLiteral(FARE_DEMO_DIR "/settings.json"), path(QStringLiteral("demo.in4"))})
                     .exitCode,
                 0);
        // Floats divided by channels and by rate: 48000 floats in stereo at 48000 Hz are 0.5 s.
        const auto secondsOf = [](const QString& wav) {
            const Decoded sound = decode(wav);
            return double(sound.sound.size()) / sound.channels / sound.sampleRate;
        };
        const double chime = secondsOf(QStringLiteral(FARE_DEMO_DIR "/chime.wav"));
        // A condition on the demo's sounds themselves: if chime and door were nearly of the same
        // length, the tolerance of one frame below could not tell which of them was played.
        QVERIFY(std::abs(chime - secondsOf(QStringLiteral(FARE_DEMO_DIR "/door.wav"))) * kFps > 2);
        const FaretoolRun run =
            runFaretool(QStringList{QStringLiteral("render"), QStringLiteral("trip"), QStringLiteral("--fare-dir"),
                                    QStringLiteral(FARE_DEMO_DIR), QStringLiteral("--route"), QStringLiteral("12"),
                                    QStringLiteral("--to"), QStringLiteral("3"), QStringLiteral("--fps"),
                                    QString::number(kFps), QStringLiteral("--frames"), path(QStringLiteral("chimed"))} +
                        settings);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonArray announcements =
            QJsonDocument::fromJson(run.out).object()[QStringLiteral("announcements")].toArray();
        QCOMPARE(announcements.size(), 3);
        for (const QJsonValue& a : announcements) {
            const int waited = a[QStringLiteral("speechStartFrame")].toInt() - a[QStringLiteral("pressFrame")].toInt();
            // The wait from the press to the speech has to be the chime's length: for a chime of
            // 1.2 s, 12 frames, give or take one. The text of the announcement is printed on
            // failure to show which one is off.
            QVERIFY2(std::abs(waited - chime * kFps) <= 1.0, qPrintable(a[QStringLiteral("text")].toString()));
        }
    }

    // A disk that fills while the video is written: the error says so, and
    // neither the video nor a partial file of it is left.
    void aFullDiskLeavesNoPartOfTheVideo()
    {
        // Holds nothing but the video, so the listing at the end shows what a failed render leaves
        // behind.
        const QTemporaryDir folder;
        const QString video = folder.filePath(QStringLiteral("full.mkv"));
        QProcessEnvironment fault;
        // Loads a library into the tool that counts its writes and can make one of them fail.
        fault.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FARE_FAULT_INJECTION_PATH));
        // Matters when the tool is built with AddressSanitizer, which otherwise insists on being
        // loaded first and would stop at the preloaded library.
        fault.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
        fault.insert(QStringLiteral("FARE_FAULT_DIR"), folder.path());
        // Kept in the shared folder and not in the watched one, where it would show up in the
        // final listing.
        fault.insert(QStringLiteral("FARE_FAULT_COUNT"), path(QStringLiteral("full-count")));
        const QStringList args = tripArguments() + QStringList{QStringLiteral("-o"), video};
        // The first run sets no FARE_FAULT_AT and has to succeed; it yields the number of calls.
        // The second run uses the same arguments, so that the number fits it too.
        QCOMPARE(runFaretool(args, fault).exitCode, 0);
        QFile count(path(QStringLiteral("full-count")));
        QVERIFY(count.open(QIODevice::ReadOnly));
        const int calls = count.readAll().trimmed().toInt();
        // With more than four calls, the middle one is at least the second. A result of 0, from an
        // empty or unreadable count, fails here.
        QVERIFY(calls > 4);
        // Without this the good video of the first run would still be in the folder after the
        // second.
        QVERIFY(QFile::remove(video));
        // A write well into the video, after its header.
        fault.insert(QStringLiteral("FARE_FAULT_AT"), QString::number(calls / 2));
        const FaretoolRun run = runFaretool(args, fault);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(
                     QByteArray(QFile::encodeName(video) + ": no space left on the device; nothing was written")),
                 run.err.constData());
        // Hidden entries are listed as well, so a temporary file whose name starts with a dot
        // would be found.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void aTripThatCannotBeMadeIsRefusedAndWritesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString video = path(QStringLiteral("refused.mkv"));
        const QString frames = path(QStringLiteral("refused"));
        const QString wav = path(QStringLiteral("refused.wav"));
        const QString usage = QStringLiteral("usage: faretool render trip");
        // Gives neither settings nor a frame rate, so each row shows just what is wrong with it.
        // An exit code of 2 goes with a wrong command line, 1 with a command that is well formed
        // but cannot be carried out.
        const auto trip = [this](const QString& route, const QStringList& rest) {
            return QStringList{QStringLiteral("render"),     QStringLiteral("trip"),
                               QStringLiteral("--fare-dir"), dir_.path(),
                               QStringLiteral("--route"),    route,
                               QStringLiteral("--start"),    QStringLiteral("1")} +
                   rest;
        };
        QTest::newRow("no output") << trip(QStringLiteral("12"), {}) << 2 << usage;
        QTest::newRow("a video and frames")
            << trip(QStringLiteral("12"), {QStringLiteral("-o"), video, QStringLiteral("--frames"), frames}) << 2
            << usage;
        QTest::newRow("sound without frames")
            << trip(QStringLiteral("12"), {QStringLiteral("-o"), video, QStringLiteral("--audio"), wav}) << 2 << usage;
        QTest::newRow("a zoom of 5") << trip(QStringLiteral("12"), {QStringLiteral("-o"), video,
                                                                    QStringLiteral("--zoom"), QStringLiteral("5")})
                                     << 2 << usage;
        QTest::newRow("no frames a second")
            << trip(QStringLiteral("12"), {QStringLiteral("-o"), video, QStringLiteral("--fps"), QStringLiteral("0")})
            << 2 << usage;
        // The second digit is a full-width one: it counts as a digit in Unicode but is not one of
        // 0 to 9.
        QTest::newRow("a route no keypad types")
            << trip(QStringLiteral("1２"), {QStringLiteral("-o"), video}) << 2 << usage;
        QTest::newRow("no video container")
            << trip(QStringLiteral("12"), {QStringLiteral("-o"), path(QStringLiteral("refused.avi"))}) << 1
            << QStringLiteral("a video is named .mkv, .mp4, .webm or .mov");
        QTest::newRow("transparency in MP4")
            << trip(QStringLiteral("12"),
                    {QStringLiteral("-o"), path(QStringLiteral("refused.mp4")), QStringLiteral("--transparent")})
            << 1 << QStringLiteral(".mp4 keeps no transparency");
        QTest::newRow("an unknown option") << trip(QStringLiteral("12"), {QStringLiteral("--colour"), video}) << 2
                                           << QStringLiteral("error: Unknown option 'colour'.");
        QTest::newRow("no broadcast data")
            << trip(QStringLiteral("12"),
                    {QStringLiteral("--tape-dir"), path(QStringLiteral("nothing")), QStringLiteral("-o"), video})
            << 1 << QStringLiteral("error: broadcast data %1").arg(path(QStringLiteral("nothing")));
        // The test writes a tape for route 13 but there is no 13.hy3, so the missing fare data is
        // what gets reported and not a missing tape.
        QTest::newRow("no fare data") << trip(QStringLiteral("13"),
                                              {QStringLiteral("--frames"), frames, QStringLiteral("--audio"), wav})
                                      << 1 << QStringLiteral("error: 指定した系統のデータがありません...");
    }

    void aTripThatCannotBeMadeIsRefusedAndWritesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        writeFile(path(QStringLiteral("13tp.csv")), cp932::encode(QStringLiteral("次は、市役所前です。,1,0\r\n")));
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        // One list for all rows: whichever output a row asked for, none of these files may exist
        // after any of them.
        for (const char* name : {"refused.mkv", "refused.mp4", "refused.avi", "refused.wav"})
            QVERIFY(!QFile::exists(path(QString::fromLatin1(name))));
        // Holds both when the frames folder was never made and when it was made but left empty.
        QVERIFY(QDir(path(QStringLiteral("refused"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFaretoolTrip)
#include "tst_faretool_trip.moc"
