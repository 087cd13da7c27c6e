#include "tools/faretool/video_encoder.h"

#include "tools/faretool/output.h"

#include "sound/audio_output.h"

#include <QImage>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The picture formats in the order they are tried, each with its options:
// H.264 and VP9 at a quality that keeps the dots sharp, FFV1 lossless in RGB.
struct PictureFormat {
    AVCodecID id;
    const char* name;
    AVPixelFormat pixels;
    const char* options;
};

constexpr PictureFormat kPictureFormats[] = {
    {AV_CODEC_ID_H264, "H.264", AV_PIX_FMT_YUV420P, "crf=18"},
    {AV_CODEC_ID_VP9, "VP9", AV_PIX_FMT_YUV420P, "crf=24:b=0:deadline=good:cpu-used=4"},
    {AV_CODEC_ID_FFV1, "FFV1", AV_PIX_FMT_BGR0, ""},
};

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FormatFree {
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};
struct ScaleFree {
    void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};
struct IoFree {
    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecFree>;

// The file in memory until it is written whole; the muxer seeks back to
// finish its header.
struct MemoryFile {
    QByteArray bytes;
    qint64 position = 0;
};

// The buffer is const from FFmpeg 6.1 on; either signature deduces.
template <class Byte> int writeMemory(void* opaque, Byte* data, int size)
{
    MemoryFile& file = *static_cast<MemoryFile*>(opaque);
    const qint64 end = file.position + size;
    if (end > file.bytes.size())
        file.bytes.resize(end);
    std::memcpy(file.bytes.data() + file.position, data, static_cast<std::size_t>(size));
    file.position = end;
    return size;
}

int64_t seekMemory(void* opaque, int64_t offset, int whence)
{
    MemoryFile& file = *static_cast<MemoryFile*>(opaque);
    if (whence & AVSEEK_SIZE)
        return file.bytes.size();
    whence &= ~AVSEEK_FORCE;
    const qint64 base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.bytes.size() : 0;
    if (base + offset < 0)
        return AVERROR(EINVAL);
    file.position = base + offset;
    return file.position;
}

// The first encoder of `format` that opens on a software codec: the one
// libavcodec prefers for it, then any other.
CodecContext openPictureEncoder(const PictureFormat& format, QSize size, int fps, bool globalHeader)
{
    std::vector<const AVCodec*> candidates;
    if (const AVCodec* preferred = avcodec_find_encoder(format.id))
        candidates.push_back(preferred);
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        if (av_codec_is_encoder(codec) && codec->id == format.id && std::ranges::count(candidates, codec) == 0)
            candidates.push_back(codec);
    }
    for (const AVCodec* codec : candidates) {
        if (codec->capabilities & (AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_EXPERIMENTAL))
            continue;
        CodecContext context(avcodec_alloc_context3(codec));
        context->width = size.width();
        context->height = size.height();
        context->time_base = {1, fps};
        context->framerate = {fps, 1};
        context->gop_size = 2 * fps; // a picture to seek to every two seconds
        context->pix_fmt = format.pixels;
        if (format.pixels == AV_PIX_FMT_YUV420P) {
            // What swscale converts RGB with.
            context->colorspace = AVCOL_SPC_SMPTE170M;
            context->color_range = AVCOL_RANGE_MPEG;
        }
        if (globalHeader)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        av_dict_parse_string(&options, format.options, "=", ":", 0);
        const int opened = avcodec_open2(context.get(), codec, &options);
        av_dict_free(&options);
        if (opened >= 0)
            return context;
    }
    return nullptr;
}

std::unique_ptr<AVFrame, FrameFree> frameOf(AVPixelFormat pixels, QSize size)
{
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = pixels;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

} // namespace

struct VideoEncoder::Impl {
    QString path;
    int fps;
    QString failure;
    QString codecName;
    MemoryFile file;
    std::unique_ptr<AVIOContext, IoFree> io;
    std::unique_ptr<AVFormatContext, FormatFree> format;
    CodecContext picture;
    CodecContext sound;
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
    std::unique_ptr<SwsContext, ScaleFree> scale;
    std::unique_ptr<AVFrame, FrameFree> panelFrame; // the panel's RGB, padded as swscale reads it
    std::unique_ptr<AVFrame, FrameFree> pictureFrame;
    std::unique_ptr<AVFrame, FrameFree> soundFrame;
    std::unique_ptr<AVPacket, PacketFree> packet;
    QSize size;
    int64_t picturePts = 0;
    int64_t soundPts = 0;
    std::vector<float> pendingSound;

    bool opened() const { return format != nullptr; }
    bool failed(const QString& what, int code)
    {
        failure = QStringLiteral("%1: %2 (%3)").arg(path, what, avError(code));
        return false;
    }
    bool open(QSize frameSize);
    bool openSound(bool globalHeader);
    bool encode(AVCodecContext& context, AVStream& stream, const AVFrame* frame);
    bool encodeSound(std::size_t frames);
};

bool VideoEncoder::Impl::open(QSize frameSize)
{
    av_log_set_level(AV_LOG_ERROR);
    size = frameSize;
    AVFormatContext* made = nullptr;
    if (const int code = avformat_alloc_output_context2(&made, nullptr, "matroska", nullptr); code < 0)
        return failed(QStringLiteral("no Matroska muxer"), code);
    format.reset(made);
    const bool globalHeader = (format->oformat->flags & AVFMT_GLOBALHEADER) != 0;
    for (const PictureFormat& candidate : kPictureFormats) {
        picture = openPictureEncoder(candidate, size, fps, globalHeader);
        if (picture) {
            codecName = QString::fromLatin1(candidate.name);
            break;
        }
    }
    if (!picture)
        return failed(QStringLiteral("no encoder for H.264, VP9 or FFV1 opens"), AVERROR_ENCODER_NOT_FOUND);
    if (!openSound(globalHeader))
        return false;
    pictureStream = avformat_new_stream(format.get(), nullptr);
    soundStream = avformat_new_stream(format.get(), nullptr);
    if (!pictureStream || !soundStream)
        return failed(QStringLiteral("no streams"), AVERROR(ENOMEM));
    pictureStream->time_base = picture->time_base;
    pictureStream->avg_frame_rate = picture->framerate;
    soundStream->time_base = sound->time_base;
    avcodec_parameters_from_context(pictureStream->codecpar, picture.get());
    avcodec_parameters_from_context(soundStream->codecpar, sound.get());

    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    io.reset(avio_alloc_context(buffer, kBufferSize, 1, &file, nullptr, writeMemory, seekMemory));
    if (!io) {
        av_free(buffer);
        return failed(QStringLiteral("no output"), AVERROR(ENOMEM));
    }
    format->pb = io.get();
    if (const int code = avformat_write_header(format.get(), nullptr); code < 0)
        return failed(QStringLiteral("the Matroska header cannot be written"), code);

    scale.reset(sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGR0, size.width(), size.height(),
                               picture->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr));
    panelFrame = frameOf(AV_PIX_FMT_BGR0, size);
    pictureFrame = frameOf(picture->pix_fmt, size);
    packet.reset(av_packet_alloc());
    if (!scale || !panelFrame || !pictureFrame || !packet)
        return failed(QStringLiteral("no picture buffers"), AVERROR(ENOMEM));
    return true;
}

bool VideoEncoder::Impl::openSound(bool globalHeader)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLAC);
    if (!codec)
        return failed(QStringLiteral("no FLAC encoder"), AVERROR_ENCODER_NOT_FOUND);
    sound.reset(avcodec_alloc_context3(codec));
    sound->sample_fmt = AV_SAMPLE_FMT_S16;
    sound->sample_rate = kSampleRate;
    av_channel_layout_default(&sound->ch_layout, kOutputChannels);
    sound->time_base = {1, kSampleRate};
    if (globalHeader)
        sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int code = avcodec_open2(sound.get(), codec, nullptr); code < 0)
        return failed(QStringLiteral("the FLAC encoder does not open"), code);
    soundFrame.reset(av_frame_alloc());
    if (!soundFrame)
        return failed(QStringLiteral("no sound buffer"), AVERROR(ENOMEM));
    soundFrame->format = sound->sample_fmt;
    soundFrame->sample_rate = kSampleRate;
    av_channel_layout_copy(&soundFrame->ch_layout, &sound->ch_layout);
    soundFrame->nb_samples = sound->frame_size;
    if (const int code = av_frame_get_buffer(soundFrame.get(), 0); code < 0)
        return failed(QStringLiteral("no sound buffer"), code);
    return true;
}

// Sends `frame` (null at the end, to drain the encoder) and writes the packets it gives.
bool VideoEncoder::Impl::encode(AVCodecContext& context, AVStream& stream, const AVFrame* frame)
{
    if (const int code = avcodec_send_frame(&context, frame); code < 0)
        return failed(QStringLiteral("the encoder refused a frame"), code);
    while (true) {
        const int code = avcodec_receive_packet(&context, packet.get());
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return failed(QStringLiteral("the encoder failed"), code);
        av_packet_rescale_ts(packet.get(), context.time_base, stream.time_base);
        packet->stream_index = stream.index;
        if (const int written = av_interleaved_write_frame(format.get(), packet.get()); written < 0)
            return failed(QStringLiteral("a packet cannot be written"), written);
    }
}

// Encodes the first `frames` of the pending sound as one FLAC frame.
bool VideoEncoder::Impl::encodeSound(std::size_t frames)
{
    if (const int code = av_frame_make_writable(soundFrame.get()); code < 0)
        return failed(QStringLiteral("no sound buffer"), code);
    soundFrame->nb_samples = static_cast<int>(frames);
    auto* samples = reinterpret_cast<int16_t*>(soundFrame->data[0]);
    const std::size_t count = frames * kOutputChannels;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(pendingSound[i], -1.0f, 1.0f) * 32767.0f));
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(count));
    soundFrame->pts = soundPts;
    soundPts += static_cast<int64_t>(frames);
    return encode(*sound, *soundStream, soundFrame.get());
}

VideoEncoder::VideoEncoder(QString path, int fps) : impl_(std::make_unique<Impl>())
{
    impl_->path = std::move(path);
    impl_->fps = fps;
}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addFrame(const QImage& frame)
{
    Impl& d = *impl_;
    if (!d.failure.isEmpty() || (!d.opened() && !d.open(frame.size())))
        return;
    if (frame.size() != d.size) {
        d.failure = QStringLiteral("%1: the picture changed its size").arg(d.path);
        return;
    }
    const QImage image = frame.convertToFormat(QImage::Format_RGB32);
    if (const int code = av_frame_make_writable(d.pictureFrame.get()); code < 0) {
        d.failed(QStringLiteral("no picture buffer"), code);
        return;
    }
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
    d.pendingSound.insert(d.pendingSound.end(), stereoFrames.begin(), stereoFrames.end());
    if (!d.opened())
        return;
    const auto frameSize = static_cast<std::size_t>(d.sound->frame_size);
    while (d.failure.isEmpty() && d.pendingSound.size() >= frameSize * kOutputChannels)
        d.encodeSound(frameSize);
}

QString VideoEncoder::finish()
{
    Impl& d = *impl_;
    if (d.failure.isEmpty() && !d.opened())
        d.failure = QStringLiteral("%1: no frames to encode").arg(d.path);
    if (!d.failure.isEmpty())
        return d.failure;
    // FLAC takes a shorter last frame.
    if (!d.pendingSound.empty() && !d.encodeSound(d.pendingSound.size() / kOutputChannels))
        return d.failure;
    if (!d.encode(*d.picture, *d.pictureStream, nullptr) || !d.encode(*d.sound, *d.soundStream, nullptr))
        return d.failure;
    if (const int code = av_write_trailer(d.format.get()); code < 0) {
        d.failed(QStringLiteral("the Matroska index cannot be written"), code);
        return d.failure;
    }
    avio_flush(d.io.get());
    d.failure = writeOutput(d.path, d.file.bytes);
    return d.failure;
}

QString VideoEncoder::codec() const
{
    return impl_->codecName;
}

QString VideoEncoder::encoder() const
{
    return impl_->picture ? QString::fromLatin1(impl_->picture->codec->name) : QString();
}

QString tripVideoRefusal(const QStringList&)
{
    return {};
}
