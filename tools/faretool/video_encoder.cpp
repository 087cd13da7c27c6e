// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/video_encoder.h"

#include "tools/faretool/output.h"

#include "sound/audio_output.h"

#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// The picture codecs a video may be asked for, each with the pixel formats
// it is written in without and with alpha and its options; `crf` names the
// option that --quality sets, when the codec has one.
struct PictureCodec {
    // What --codec is compared with, ignoring case.
    const char* name;
    const char* title;
    // FFmpeg's own encoder name, since one codec may have several encoders.
    const char* encoder;
    AVPixelFormat opaque;
    // AV_PIX_FMT_NONE marks a codec without transparency, which choiceOf() refuses when alpha is
    // wanted.
    AVPixelFormat alpha;
    const char* options;
    // Joined after `options` when alpha is wanted, so that it can override them: for prores,
    // profile=4 replaces profile=3.
    const char* alphaOptions;
    // The CRF used when --quality is absent; a negative value means that the codec has none, and
    // --quality is then refused.
    int quality;
};

// H.264 and VP9 at a quality that keeps the dots sharp; VP9's alpha is a
// second stream, which its alternate reference frames would spoil.
constexpr PictureCodec kPictureCodecs[] = {
    {"h264", "H.264", "libx264", AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE, "preset=medium", "", 18},
    {"vp9", "VP9", "libvpx-vp9", AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVA420P, "b=0:deadline=good:cpu-used=4:row-mt=1",
     "auto-alt-ref=0", 24},
    {"prores", "ProRes", "prores_ks", AV_PIX_FMT_YUV422P10LE, AV_PIX_FMT_YUVA444P10LE, "profile=3",
     "profile=4:alpha_bits=16", -1},
    {"qtrle", "QuickTime Animation", "qtrle", AV_PIX_FMT_RGB24, AV_PIX_FMT_ARGB, "", "", -1},
    {"ffv1", "FFV1", "ffv1", AV_PIX_FMT_BGR0, AV_PIX_FMT_BGRA, "", "", -1},
};

// Sound is chosen by codec id and not by encoder name, so FFmpeg's default encoder for that id
// does the work.
struct AudioCodec {
    const char* name;
    const char* title;
    AVCodecID id;
};

constexpr AudioCodec kAudioCodecs[] = {
    {"flac", "FLAC", AV_CODEC_ID_FLAC},
    {"aac", "AAC", AV_CODEC_ID_AAC},
    {"opus", "Opus", AV_CODEC_ID_OPUS},
    {"pcm", "PCM", AV_CODEC_ID_PCM_S16LE},
};

// What each container holds unless told otherwise.
struct Container {
    // Kept in lower case and without the dot, as containerOf() compares it with a lower-cased
    // suffix.
    const char* extension;
    const char* muxer;
    const char* picture;
    // Null when the container is not used for transparency; alpha is then refused even if --codec
    // names a codec that has it.
    const char* alphaPicture;
    const char* audio;
    AVCodecID subtitles;
};

constexpr Container kContainers[] = {
    {"mkv", "matroska", "h264", "vp9", "flac", AV_CODEC_ID_SUBRIP},
    {"webm", "webm", "vp9", "vp9", "opus", AV_CODEC_ID_WEBVTT},
    {"mp4", "mp4", "h264", nullptr, "aac", AV_CODEC_ID_MOV_TEXT},
    {"mov", "mov", "h264", "prores", "pcm", AV_CODEC_ID_MOV_TEXT},
};

// Returns a pointer into the table itself, or null when no name matches; the tables are static, so
// the pointer stays valid.
template <class Entry, std::size_t N> const Entry* named(const Entry (&table)[N], const char* name)
{
    const auto found = std::ranges::find_if(table, [name](const Entry& e) { return qstricmp(e.name, name) == 0; });
    return found == std::end(table) ? nullptr : found;
}

// Only the last suffix counts, in any case: a.b.MKV is taken as mkv.
const Container* containerOf(const QString& path)
{
    const QByteArray extension = QFileInfo(path).suffix().toLower().toLatin1();
    const auto found = std::ranges::find_if(kContainers, [&](const Container& c) { return extension == c.extension; });
    return found == std::end(kContainers) ? nullptr : found;
}

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// FFmpeg's free functions for these types want the address of the pointer so that they can null
// it; here that is the deleter's own copy.
struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
// Frees the format context but not its `pb`, which Output owns separately.
struct FormatFree {
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};
struct ScaleFree {
    void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};
struct IoFree {
    void operator()(AVIOContext* io) const
    {
        // avio_context_free() leaves the buffer alone. It is taken from the context because FFmpeg
        // may have replaced the one first handed over.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

// Format and size must be set before av_frame_get_buffer(), which works out the planes from them.
// Alignment 0 lets FFmpeg choose, so a row may be longer than its pixels. Null when memory runs
// out.
Frame frameOf(AVPixelFormat pixels, QSize size)
{
    Frame frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = pixels;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

// A muxer that writes into a file as the packets come, through a temporary
// file renamed over it by finish(). The first failure is kept.
class Output {
public:
    bool open(const QString& path, const char* muxer)
    {
        path_ = path;
        // The log level is global to the process: from here on FFmpeg prints errors only.
        av_log_set_level(AV_LOG_ERROR);
        AVFormatContext* made = nullptr;
        if (const int code = avformat_alloc_output_context2(&made, nullptr, muxer, nullptr); code < 0)
            return failed(QStringLiteral("no %1 muxer").arg(QString::fromLatin1(muxer)), code);
        format_.reset(made);
        file_.setFileName(path);
        if (!file_.open(QIODevice::WriteOnly))
            return failedWriting(errno);
        constexpr int kBufferSize = 64 * 1024;
        // Must come from av_malloc(), because FFmpeg may free or replace the buffer itself.
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
        // `this` is handed to the callbacks, so the object must stay at its address after open().
        // There is a write and a seek callback but none for reading.
        io_.reset(avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, writeFile, seekFile));
        if (!io_) {
            // Without a context nobody has taken over the buffer, so it is freed by hand.
            av_free(buffer);
            return failed(QStringLiteral("no output"), AVERROR(ENOMEM));
        }
        format_->pb = io_.get();
        return true;
    }

    AVFormatContext& format() { return *format_; }
    // True for containers that keep codec headers once in the file header. Encoders must be told
    // before they open, so open() comes first.
    bool globalHeader() const { return (format_->oformat->flags & AVFMT_GLOBALHEADER) != 0; }
    bool holds(AVCodecID id) const { return avformat_query_codec(format_->oformat, id, FF_COMPLIANCE_NORMAL) == 1; }

    // The encoder must be open already, because its parameters, including any global header, are
    // copied into the stream.
    AVStream* addStream(const AVCodecContext& codec)
    {
        AVStream* stream = avformat_new_stream(format_.get(), nullptr);
        if (!stream) {
            failed(QStringLiteral("no streams"), AVERROR(ENOMEM));
            return nullptr;
        }
        // Only a wish: avformat_write_header() may set another time base, so packets are rescaled
        // to the stream's value and not to the codec's.
        stream->time_base = codec.time_base;
        stream->avg_frame_rate = codec.framerate;
        avcodec_parameters_from_context(stream->codecpar, &codec);
        return stream;
    }

    // Call it once all streams are added and before the first packet.
    bool writeHeader()
    {
        const int code = avformat_write_header(format_.get(), nullptr);
        return code >= 0 || failedAt(QStringLiteral("the header cannot be written"), code);
    }

    bool write(AVPacket& packet)
    {
        // The call takes over the packet's data and leaves the packet blank, so the caller can
        // fill the same one again.
        const int code = av_interleaved_write_frame(format_.get(), &packet);
        return code >= 0 || failedAt(QStringLiteral("a packet cannot be written"), code);
    }

    bool finish()
    {
        // Writing the trailer also lets out the packets that are still queued for interleaving.
        if (const int code = av_write_trailer(format_.get()); code < 0)
            return failedAt(QStringLiteral("the index cannot be written"), code);
        avio_flush(io_.get());
        // A failure kept from an earlier step ends here, before commit(), so the file that stood
        // at the path is untouched.
        if (!failure.isEmpty())
            return false;
        // Cleared so that an old errno is not reported. The order matters: flush() passes Qt's
        // buffer to the system, fdatasync() puts the data on disk, and only then does commit()
        // rename, so a crash cannot leave the name on unwritten data.
        errno = 0;
        if (!file_.flush() || fdatasync(file_.handle()) != 0 || !file_.commit())
            return failedWriting(errno);
        return true;
    }

    // Returns false so that callers can report and leave in one statement. Later failures, often
    // results of the first, do not replace it.
    bool failed(const QString& what, int code)
    {
        if (failure.isEmpty())
            failure = QStringLiteral("%1: %2 (%3)").arg(path_, what, avError(code));
        return false;
    }

    // Empty means that all is well so far. VideoEncoder::Impl refers to this same string and sets
    // it too.
    QString failure;

private:
    bool failedWriting(int error)
    {
        if (failure.isEmpty())
            failure = writeFailure(path_, error);
        return false;
    }
    // A failed write of the file itself is told as such, not as the muxer's.
    bool failedAt(const QString& what, int code)
    {
        return writeError_ ? failedWriting(writeError_) : failed(what, code);
    }

    // The buffer is const from FFmpeg 6.1 on; either signature deduces.
    template <class Byte> static int writeFile(void* opaque, Byte* data, int size)
    {
        // A short write counts as failed. Qt can fail without setting errno, so EIO stands in and
        // writeError_ is nonzero after a failure.
        Output& out = *static_cast<Output*>(opaque);
        errno = 0;
        if (out.file_.write(reinterpret_cast<const char*>(data), size) == size)
            return size;
        out.writeError_ = errno != 0 ? errno : EIO;
        return AVERROR(out.writeError_);
    }

    static int64_t seekFile(void* opaque, int64_t offset, int whence)
    {
        // Muxers go back to fill in sizes and indexes. AVSEEK_SIZE asks only for the size and must
        // not move the position.
        QSaveFile& file = static_cast<Output*>(opaque)->file_;
        if (whence & AVSEEK_SIZE)
            return file.size();
        // The force flag may be combined with the origin, which could not be compared until it is
        // removed.
        whence &= ~AVSEEK_FORCE;
        // With 1000 bytes written, SEEK_END and -100 give position 900; a result below zero is
        // refused.
        const qint64 base = whence == SEEK_CUR ? file.pos() : whence == SEEK_END ? file.size() : 0;
        return base + offset >= 0 && file.seek(base + offset) ? file.pos() : AVERROR(EINVAL);
    }

    QString path_;
    QSaveFile file_;
    // The errno of a failed write, or 0. FFmpeg may report it only on a later call, and failedAt()
    // then uses this instead of the muxer's code.
    int writeError_ = 0;
    std::unique_ptr<AVFormatContext, FormatFree> format_;
    std::unique_ptr<AVIOContext, IoFree> io_;
};

// Opens `codec`'s encoder on a context that `setUp` fills in, with
// `options` as "key=value:...". Null when it does not open.
template <class SetUp>
CodecContext openEncoder(const AVCodec* codec, bool globalHeader, const QByteArray& options, SetUp setUp)
{
    // Lets callers pass the result of a codec search directly, without testing it for null.
    if (!codec)
        return nullptr;
    CodecContext context(avcodec_alloc_context3(codec));
    if (!context)
        return nullptr;
    // Runs before avcodec_open2(), since the encoder reads size, formats and time base when it
    // opens.
    setUp(*context);
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* dictionary = nullptr;
    av_dict_parse_string(&dictionary, options.constData(), "=", ":", 0);
    // Options that the encoder does not know are left in the dictionary and do not make opening
    // fail; the dictionary is freed either way.
    const int opened = avcodec_open2(context.get(), codec, &dictionary);
    av_dict_free(&dictionary);
    // The conditional expression would not move a local by itself, and a unique_ptr cannot be
    // copied.
    return opened >= 0 ? std::move(context) : nullptr;
}

// What subtitle encoders read the style from: one plain style at the foot.
const char kAssHeader[] = "[Script Info]\r\n"
                          "ScriptType: v4.00+\r\n"
                          "PlayResX: 384\r\n"
                          "PlayResY: 288\r\n\r\n"
                          "[V4+ Styles]\r\n"
                          "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                          "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                          "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
                          "Style: Default,,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\r\n"
                          "\r\n"
                          "[Events]\r\n"
                          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

CodecContext openSubtitleEncoder(AVCodecID id, int fps, bool globalHeader)
{
    return openEncoder(avcodec_find_encoder(id), globalHeader, {}, [fps](AVCodecContext& context) {
        // One unit is one picture frame, the measure in which cues give their start and end.
        context.time_base = {1, fps};
        // The codec context frees this header itself, so it has to be FFmpeg memory and not the
        // static array.
        context.subtitle_header = static_cast<uint8_t*>(av_mallocz(sizeof kAssHeader));
        std::memcpy(context.subtitle_header, kAssHeader, sizeof kAssHeader);
        // The closing zero is copied but not counted.
        context.subtitle_header_size = static_cast<int>(sizeof kAssHeader - 1);
    });
}

// `cue` as a packet of `stream`; false when the encoder refuses it.
bool encodeCue(AVCodecContext& encoder, const AVStream& stream, const Cue& cue, int fps, AVPacket& packet)
{
    QString text = cue.text;
    // An ASS line cannot hold a real line break; \N stands for it.
    text.replace(u'\n', QStringLiteral("\\N"));
    // SubRip would tag every cue with the style's font: its cues name a style the header has not.
    const QByteArray style = encoder.codec_id == AV_CODEC_ID_SUBRIP ? "Plain" : "Default";
    // An ASS event as FFmpeg passes it: read order, layer, style, name, three margins, effect,
    // text. The text is last, so commas in it do no harm. A cue "Hi" gives 0,0,Default,,0,0,0,,Hi.
    QByteArray line = "0,0," + style + ",,0,0,0,," + text.toUtf8();
    AVSubtitleRect rect{};
    rect.type = SUBTITLE_ASS;
    // Points into `line`, which must stay alive and unchanged until the encoder has run.
    rect.ass = line.data();
    AVSubtitleRect* rects[] = {&rect};
    AVSubtitle subtitle{};
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    // At 30 frames a second, a cue from frame 45 to 105 starts at 1500000 microseconds and is
    // shown for 2000 milliseconds.
    subtitle.pts = av_rescale_q(cue.start, {1, fps}, AVRational{1, AV_TIME_BASE});
    subtitle.end_display_time = static_cast<uint32_t>(av_rescale(cue.end - cue.start, 1000, fps));
    // Encoding can make a cue longer than its line, by escapes for instance, so there is room to
    // spare.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(line.size()) * 4 + 1024);
    const int size = avcodec_encode_subtitle(&encoder, bytes.data(), static_cast<int>(bytes.size()), &subtitle);
    if (size < 0 || av_new_packet(&packet, size) < 0)
        return false;
    std::memcpy(packet.data, bytes.data(), static_cast<std::size_t>(size));
    // Subtitle encoding gives bytes without times, so the packet's are set here. Frame 45 at 30
    // frames a second is 1500 in a time base of 1/1000.
    packet.pts = packet.dts = av_rescale_q(cue.start, {1, fps}, stream.time_base);
    packet.duration = av_rescale_q(cue.end - cue.start, {1, fps}, stream.time_base);
    packet.stream_index = stream.index;
    return true;
}

// Interleaved float frames into `frame`'s sample format.
void fillSamples(AVFrame& frame, std::span<const float> stereo)
{
    const auto format = static_cast<AVSampleFormat>(frame.format);
    // Planar formats keep each channel in its own plane, packed ones interleave all in plane 0.
    // With two channels, sample 5 goes to index 2 of plane 1, or to index 5 of plane 0.
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    // What is not float is written as 16-bit, so the frame's format must be one that
    // sampleFormatOf() returned.
    const bool floats = av_get_packed_sample_fmt(format) == AV_SAMPLE_FMT_FLT;
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const std::size_t channel = i % kOutputChannels;
        const std::size_t index = planar ? i / kOutputChannels : i;
        uint8_t* plane = frame.extended_data[planar ? channel : 0];
        // Without the clamp a sample of 1.5 would become 49150, which an int16_t cannot hold. Full
        // scale maps to 32767 and -32767.
        const float sample = std::clamp(stereo[i], -1.0f, 1.0f);
        if (floats)
            reinterpret_cast<float*>(plane)[index] = sample;
        else
            reinterpret_cast<int16_t*>(plane)[index] = static_cast<int16_t>(std::lround(sample * 32767.0f));
    }
}

// The first sample format of `codec` that fillSamples() writes.
AVSampleFormat sampleFormatOf(const AVCodec& codec)
{
    // The list may be null and otherwise ends with AV_SAMPLE_FMT_NONE. The packed form is
    // compared, so planar float and planar 16-bit count as well.
    for (const AVSampleFormat* format = codec.sample_fmts; format && *format != AV_SAMPLE_FMT_NONE; ++format) {
        if (av_get_packed_sample_fmt(*format) == AV_SAMPLE_FMT_FLT ||
            av_get_packed_sample_fmt(*format) == AV_SAMPLE_FMT_S16)
            return *format;
    }
    return AV_SAMPLE_FMT_NONE;
}

// Either `refusal` is empty and all three pointers are set, or it holds the reason and the
// pointers are null.
struct Choice {
    const Container* container = nullptr;
    const PictureCodec* picture = nullptr;
    const AudioCodec* audio = nullptr;
    QString refusal;
};

// The container is settled first because the default codecs come from it; the later tests rely on
// the codecs being known. No file is opened.
Choice choiceOf(const VideoRequest& request)
{
    Choice choice;
    choice.container = containerOf(request.path);
    if (!choice.container)
        return {.refusal = QStringLiteral("%1: a video is named .mkv, .mp4, .webm or .mov").arg(request.path)};
    // With alpha and no --codec, .mkv changes from h264 to vp9 and .mov to prores.
    const char* ownPicture = request.alpha ? choice.container->alphaPicture : choice.container->picture;
    if (!ownPicture)
        return {.refusal = QStringLiteral("%1: .%2 keeps no transparency; use .webm, .mkv or .mov")
                               .arg(request.path, QString::fromLatin1(choice.container->extension))};
    const QByteArray codecName = request.codec.isEmpty() ? QByteArray(ownPicture) : request.codec.toLatin1();
    choice.picture = named(kPictureCodecs, codecName.constData());
    if (!choice.picture)
        return {.refusal = QStringLiteral("--codec %1: not h264, vp9, prores, qtrle or ffv1").arg(request.codec)};
    // Needed for a codec that was asked for by name, such as h264 with alpha in .mkv.
    if (request.alpha && choice.picture->alpha == AV_PIX_FMT_NONE)
        return {.refusal = QStringLiteral("--codec %1 keeps no transparency; use vp9, prores, qtrle or ffv1")
                               .arg(QString::fromLatin1(choice.picture->name))};
    if (request.quality && choice.picture->quality < 0)
        return {.refusal = QStringLiteral("--quality: %1 has no CRF; only h264 and vp9 do")
                               .arg(QString::fromLatin1(choice.picture->name))};
    const QByteArray audioName =
        request.audioCodec.isEmpty() ? QByteArray(choice.container->audio) : request.audioCodec.toLatin1();
    choice.audio = named(kAudioCodecs, audioName.constData());
    if (!choice.audio)
        return {.refusal = QStringLiteral("--audio-codec %1: not flac, aac, opus or pcm").arg(request.audioCodec)};
    const AVOutputFormat* muxer = av_guess_format(choice.container->muxer, nullptr, nullptr);
    const AVCodec* encoder = avcodec_find_encoder_by_name(choice.picture->encoder);
    // The muxer is asked about this encoder's id below, so the encoder has to exist first.
    if (!encoder)
        return {.refusal =
                    QStringLiteral("this FFmpeg has no %1 encoder").arg(QString::fromLatin1(choice.picture->encoder))};
    for (const AVCodecID id : {encoder->id, choice.audio->id}) {
        // The query answers 1 for yes, 0 for no and a negative number when it cannot tell; only a
        // clear yes is accepted.
        if (!muxer || avformat_query_codec(muxer, id, FF_COMPLIANCE_NORMAL) != 1)
            return {.refusal = QStringLiteral("%1: .%2 cannot hold %3")
                                   .arg(request.path, QString::fromLatin1(choice.container->extension),
                                        QString::fromLatin1(avcodec_get_name(id)))};
    }
    if (!avcodec_find_encoder(choice.audio->id))
        return {.refusal =
                    QStringLiteral("this FFmpeg has no %1 encoder").arg(QString::fromLatin1(choice.audio->title))};
    return choice;
}

} // namespace

// Makes the same choice as the constructor without creating anything, so a request can be tested
// before frames are drawn.
QString videoRefusal(const VideoRequest& request)
{
    return choiceOf(request).refusal;
}

struct VideoEncoder::Impl {
    VideoRequest request;
    Choice choice;
    Output out;
    // An alias, so that failures of the muxer and of the encoders end up in one place and the
    // first one wins.
    QString& failure = out.failure;
    CodecContext picture;
    CodecContext sound;
    CodecContext subtitles;
    // The streams belong to the format context inside `out` and are not freed here.
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
    AVStream* subtitleStream = nullptr;
    std::unique_ptr<SwsContext, ScaleFree> scale;
    Frame panelFrame; // the panel's BGRA, padded as swscale reads it
    Frame pictureFrame;
    Frame soundFrame;
    // One packet serves pictures, sound and cues in turn; each use writes it out before the next.
    // open() checks that it was allocated.
    std::unique_ptr<AVPacket, PacketFree> packet{av_packet_alloc()};
    QSize size;
    // The next picture's number in units of 1/fps, and so also the count of pictures so far.
    int64_t picturePts = 0;
    // Counted in samples per channel, not in single floats.
    int64_t soundPts = 0;
    // Interleaved samples waiting for a full encoder frame, or for the first picture to open the
    // encoders.
    std::vector<float> pendingSound;
    std::vector<std::pair<int, QString>> chapters;

    // Already true when a later step of open() has failed, so callers look at `failure` first.
    bool opened() const { return picture != nullptr; }
    bool open(QSize frameSize);
    bool openPicture();
    bool openSound();
    bool encode(AVCodecContext& context, AVStream& stream, const AVFrame* frame);
    bool encodeSound(std::size_t frames);
    void addChapters();
};

bool VideoEncoder::Impl::openPicture()
{
    const PictureCodec& codec = *choice.picture;
    // A later option takes the place of an earlier one of the same name.
    QByteArrayList options{codec.options};
    if (request.alpha)
        options << codec.alphaOptions;
    // For h264 without --quality the joined text is preset=medium:crf=18.
    if (codec.quality >= 0)
        options << "crf=" + QByteArray::number(request.quality.value_or(codec.quality));
    // Codecs without options have empty strings in the table, which would leave stray colons in
    // the joined text.
    options.removeAll(QByteArray());
    const int fps = request.fps;
    picture = openEncoder(avcodec_find_encoder_by_name(codec.encoder), out.globalHeader(), options.join(':'),
                          [&](AVCodecContext& context) {
                              context.width = size.width();
                              context.height = size.height();
                              context.time_base = {1, fps};
                              context.framerate = {fps, 1};
                              context.gop_size = 2 * fps; // a picture to seek to every two seconds
                              // choiceOf() has made sure that the alpha format exists when it is
                              // asked for.
                              context.pix_fmt = request.alpha ? codec.alpha : codec.opaque;
                              // What swscale converts RGB with.
                              context.colorspace = AVCOL_SPC_SMPTE170M;
                              context.color_range = AVCOL_RANGE_MPEG;
                          });
    if (!picture)
        return out.failed(QStringLiteral("the %1 encoder does not open").arg(QString::fromLatin1(codec.encoder)),
                          AVERROR_ENCODER_NOT_FOUND);
    // Source and target have the same size, so only the pixel format changes.
    scale.reset(sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(), size.height(),
                               picture->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr));
    panelFrame = frameOf(AV_PIX_FMT_BGRA, size);
    pictureFrame = frameOf(picture->pix_fmt, size);
    return (scale && panelFrame && pictureFrame) || out.failed(QStringLiteral("no picture buffers"), AVERROR(ENOMEM));
}

bool VideoEncoder::Impl::openSound()
{
    const AVCodec* codec = avcodec_find_encoder(choice.audio->id);
    sound = openEncoder(codec, out.globalHeader(), {}, [codec](AVCodecContext& context) {
        // openEncoder() runs this lambda only when the codec was found, so the dereference cannot
        // meet a null.
        context.sample_fmt = sampleFormatOf(*codec);
        context.sample_rate = kSampleRate;
        av_channel_layout_default(&context.ch_layout, kOutputChannels);
        // One unit is one sample, which lets soundPts be a plain count.
        context.time_base = {1, kSampleRate};
        // Matters to aac and opus; flac and pcm are lossless, and their size follows from the
        // sound.
        context.bit_rate = 192000;
    });
    if (!sound)
        return out.failed(QStringLiteral("the %1 encoder does not open").arg(QString::fromLatin1(choice.audio->title)),
                          AVERROR_ENCODER_NOT_FOUND);
    soundFrame.reset(av_frame_alloc());
    if (!soundFrame)
        return out.failed(QStringLiteral("no sound buffer"), AVERROR(ENOMEM));
    // Format, layout and length must all be set before the buffer is allocated below.
    soundFrame->format = sound->sample_fmt;
    soundFrame->sample_rate = kSampleRate;
    av_channel_layout_copy(&soundFrame->ch_layout, &sound->ch_layout);
    // PCM takes frames of any length.
    soundFrame->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
    if (const int code = av_frame_get_buffer(soundFrame.get(), 0); code < 0)
        return out.failed(QStringLiteral("no sound buffer"), code);
    return true;
}

// Called by the first addFrame(), because the picture size is not known earlier.
bool VideoEncoder::Impl::open(QSize frameSize)
{
    size = frameSize;
    if (!choice.refusal.isEmpty()) {
        failure = choice.refusal;
        return false;
    }
    // The order matters: the output must be open before the encoders, which ask it whether headers
    // are global.
    if (!packet || !out.open(request.path, choice.container->muxer) || !openPicture() || !openSound())
        return false;
    subtitles = openSubtitleEncoder(choice.container->subtitles, request.fps, out.globalHeader());
    if (!subtitles)
        return out.failed(QStringLiteral("no subtitle encoder"), AVERROR_ENCODER_NOT_FOUND);
    // Streams are added after their encoders have opened and before the header, which fixes the
    // list of streams.
    pictureStream = out.addStream(*picture);
    soundStream = out.addStream(*sound);
    subtitleStream = out.addStream(*subtitles);
    if (!pictureStream || !soundStream || !subtitleStream)
        return false;
    // The cues come as they end, after the frames they cover: the packets
    // wait for them, so that the file stays in order.
    out.format().max_interleave_delta = 0;
    return out.writeHeader();
}

// Sends `frame` (null at the end, to drain the encoder) and writes the packets it gives.
bool VideoEncoder::Impl::encode(AVCodecContext& context, AVStream& stream, const AVFrame* frame)
{
    // Each call takes out every packet that is ready, so the encoder has room for the next frame.
    if (const int code = avcodec_send_frame(&context, frame); code < 0)
        return out.failed(QStringLiteral("the encoder refused a frame"), code);
    while (true) {
        const int code = avcodec_receive_packet(&context, packet.get());
        // EAGAIN means that the encoder wants more input, EOF that it is drained; both are normal
        // ends. A frame may give no packet at all.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return out.failed(QStringLiteral("the encoder failed"), code);
        // From the encoder's time base to the stream's, which the header may have changed.
        av_packet_rescale_ts(packet.get(), context.time_base, stream.time_base);
        packet->stream_index = stream.index;
        if (!out.write(*packet))
            return false;
    }
}

// Encodes the first `frames` of the pending sound as one sound frame.
bool VideoEncoder::Impl::encodeSound(std::size_t frames)
{
    // The encoder may still hold a reference to the last frame's buffer; writing into it would
    // alter sound not yet encoded.
    if (const int code = av_frame_make_writable(soundFrame.get()); code < 0)
        return out.failed(QStringLiteral("no sound buffer"), code);
    // `frames` must not exceed the length that the buffer was allocated for, nor the sound that is
    // pending.
    soundFrame->nb_samples = static_cast<int>(frames);
    const std::size_t count = frames * kOutputChannels;
    fillSamples(*soundFrame, std::span(pendingSound).first(count));
    // Erased only after the copy, since the span above looks straight into this vector.
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(count));
    soundFrame->pts = soundPts;
    soundPts += static_cast<int64_t>(frames);
    return encode(*sound, *soundStream, soundFrame.get());
}

// Each chapter runs to the next one, the last to the end.
void VideoEncoder::Impl::addChapters()
{
    AVFormatContext& format = out.format();
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // The format context frees its chapters, so they come from FFmpeg's allocator.
        auto* chapter = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!chapter)
            return;
        chapter->id = static_cast<int64_t>(i) + 1;
        chapter->time_base = {1, request.fps};
        chapter->start = chapters[i].first;
        // With 300 pictures and chapters at 0 and 90, the first runs from 0 to 90 and the second
        // from 90 to 300.
        chapter->end = i + 1 < chapters.size() ? chapters[i + 1].first : picturePts;
        av_dict_set(&chapter->metadata, "title", chapters[i].second.toUtf8().constData(), 0);
        // av_dynarray_add() counts in an int while the context keeps an unsigned, so the count
        // goes through a local and back.
        int count = static_cast<int>(format.nb_chapters);
        av_dynarray_add(&format.chapters, &count, chapter);
        format.nb_chapters = static_cast<unsigned>(count);
    }
}

// Opens nothing. A refused request is kept in `choice` and becomes the failure at the first frame.
VideoEncoder::VideoEncoder(const VideoRequest& request) : impl_(std::make_unique<Impl>())
{
    impl_->request = request;
    impl_->choice = choiceOf(request);
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addFrame(const QImage& frame)
{
    Impl& d = *impl_;
    // After a failure further frames are ignored, and finish() reports the reason.
    if (!d.failure.isEmpty() || (!d.opened() && !d.open(frame.size())))
        return;
    // The encoder and the scaler were set up for the first frame's size and cannot follow a
    // change.
    if (frame.size() != d.size) {
        d.failure = QStringLiteral("%1: the picture changed its size").arg(d.request.path);
        return;
    }
    // On a little-endian machine ARGB32 lies in memory as blue, green, red, alpha, which is the
    // BGRA order of panelFrame.
    const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    // An encoder may keep pictures for looking ahead. panelFrame needs no such step, because it is
    // not given to the encoder.
    if (const int code = av_frame_make_writable(d.pictureFrame.get()); code < 0) {
        d.out.failed(QStringLiteral("no picture buffer"), code);
        return;
    }
    // Copied row by row because the frame's rows can be padded to a different length from the
    // image's.
    for (int y = 0; y < d.size.height(); ++y)
        std::memcpy(d.panelFrame->data[0] + y * d.panelFrame->linesize[0], image.constScanLine(y),
                    static_cast<std::size_t>(d.size.width()) * 4);
    sws_scale(d.scale.get(), d.panelFrame->data, d.panelFrame->linesize, 0, d.size.height(), d.pictureFrame->data,
              d.pictureFrame->linesize);
    d.pictureFrame->pts = d.picturePts++;
    d.encode(*d.picture, *d.pictureStream, d.pictureFrame.get());
}

void VideoEncoder::addSound(std::span<const float> stereoFrames)
{
    Impl& d = *impl_;
    if (!d.failure.isEmpty())
        return;
    // Sound is accepted before the first picture too; it waits here until the encoders exist.
    d.pendingSound.insert(d.pendingSound.end(), stereoFrames.begin(), stereoFrames.end());
    if (!d.opened())
        return;
    const auto frameSize = static_cast<std::size_t>(d.soundFrame->nb_samples);
    // With encoder frames of 1024 and 2500 stereo frames pending, two are encoded and 452 stay for
    // the next call.
    while (d.failure.isEmpty() && d.pendingSound.size() >= frameSize * kOutputChannels)
        d.encodeSound(frameSize);
}

void VideoEncoder::addCue(const Cue& cue)
{
    Impl& d = *impl_;
    // A cue that comes before the first picture is dropped.
    if (!d.failure.isEmpty() || !d.opened())
        return;
    if (!encodeCue(*d.subtitles, *d.subtitleStream, cue, d.request.fps, *d.packet)) {
        d.out.failed(QStringLiteral("the subtitle encoder refused a cue"), AVERROR(EINVAL));
        return;
    }
    d.out.write(*d.packet);
}

// Chapters must be added in rising order of frame, because addChapters() ends each where the next
// begins.
void VideoEncoder::addChapter(int frame, const QString& title)
{
    impl_->chapters.emplace_back(frame, title);
}

// Pads or shortens the last sound, drains both encoders, adds the chapters and closes the file.
// The result is empty on success.
QString VideoEncoder::finish()
{
    Impl& d = *impl_;
    if (d.failure.isEmpty() && !d.opened())
        d.failure = QStringLiteral("%1: no frames to encode").arg(d.request.path);
    if (!d.failure.isEmpty())
        return d.failure;
    // The last sound frame may be shorter where the codec takes one.
    const std::size_t rest = d.pendingSound.size() / kOutputChannels;
    // Codecs that need full frames get silence at the end: with a frame size of 1024 and 300
    // frames left, 724 silent ones are added.
    if (rest > 0 && !(d.sound->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) && d.sound->frame_size > 0)
        d.pendingSound.resize(static_cast<std::size_t>(d.sound->frame_size) * kOutputChannels, 0.0f);
    if (rest > 0 && !d.encodeSound(d.pendingSound.size() / kOutputChannels))
        return d.failure;
    // A null frame tells an encoder that no more will come, and the packets it held back are
    // written.
    if (!d.encode(*d.picture, *d.pictureStream, nullptr) || !d.encode(*d.sound, *d.soundStream, nullptr))
        return d.failure;
    // The chapters go in between the last packet and the trailer: no chapters were set when the
    // header was written, and the Matroska and MOV muxers write them with the trailer in that
    // case.
    d.addChapters();
    d.out.finish();
    return d.failure;
}

// Empty until the first frame has opened the encoder, as are the other names below.
QString VideoEncoder::codec() const
{
    return impl_->picture ? QString::fromLatin1(impl_->choice.picture->title) : QString();
}

QString VideoEncoder::encoder() const
{
    return impl_->picture ? QString::fromLatin1(impl_->picture->codec->name) : QString();
}

QString VideoEncoder::pixelFormat() const
{
    return impl_->picture ? QString::fromLatin1(av_get_pix_fmt_name(impl_->picture->pix_fmt)) : QString();
}

QString VideoEncoder::audioCodec() const
{
    return impl_->sound ? QString::fromLatin1(impl_->choice.audio->title) : QString();
}

// This is FFmpeg's name for the codec, since subtitles have no table with titles.
QString VideoEncoder::subtitleCodec() const
{
    return impl_->subtitles ? QString::fromLatin1(impl_->subtitles->codec->name) : QString();
}

QString subtitleFileRefusal(const QString& path)
{
    // FFmpeg guesses the format from the file name. A format that also has a default picture
    // codec, such as .mkv, is a video container and is refused.
    const AVOutputFormat* muxer = av_guess_format(nullptr, QFile::encodeName(path).constData(), nullptr);
    if (!muxer || muxer->subtitle_codec == AV_CODEC_ID_NONE || muxer->video_codec != AV_CODEC_ID_NONE)
        return QStringLiteral("%1: a subtitle file is named .srt, .ass or .vtt").arg(path);
    return {};
}

QString writeSubtitleFile(const QString& path, const std::vector<Cue>& cues, int fps)
{
    if (const QString reason = subtitleFileRefusal(path); !reason.isEmpty())
        return reason;
    // Cannot be null here, because the same guess has just passed subtitleFileRefusal().
    const AVOutputFormat* muxer = av_guess_format(nullptr, QFile::encodeName(path).constData(), nullptr);
    Output out;
    if (!out.open(path, muxer->name))
        return out.failure;
    const CodecContext encoder = openSubtitleEncoder(muxer->subtitle_codec, fps, out.globalHeader());
    if (!encoder)
        return QStringLiteral("%1: no subtitle encoder").arg(path);
    const AVStream* stream = out.addStream(*encoder);
    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!stream || !packet || !out.writeHeader())
        return out.failure;
    for (const Cue& cue : cues) {
        // Returning early destroys `out` without commit(), so a file already at the path stays as
        // it was.
        if (!encodeCue(*encoder, *stream, cue, fps, *packet))
            return QStringLiteral("%1: the subtitle encoder refused a cue").arg(path);
        if (!out.write(*packet))
            return out.failure;
    }
    // Its result is not needed, since a failure is left in out.failure, which is empty otherwise.
    out.finish();
    return out.failure;
}
