#include "tools/faretool/video_encoder.h"

#include <QCommandLineParser>

// A faretool built without video has no FFmpeg: render trip refuses -o
// before it starts, so this encoder never gets a frame.

namespace {

const QString kWithoutVideo =
    QStringLiteral("this faretool was built without video; --frames DIR --audio FILE.wav still works");

} // namespace

struct VideoEncoder::Impl {};

VideoEncoder::VideoEncoder(QString, int) {}

VideoEncoder::~VideoEncoder() = default;

void VideoEncoder::addFrame(const QImage&) {}

void VideoEncoder::addSound(std::span<const float>) {}

QString VideoEncoder::finish()
{
    return kWithoutVideo;
}

QString VideoEncoder::codec() const
{
    return {};
}

QString VideoEncoder::encoder() const
{
    return {};
}

QString tripVideoRefusal(const QStringList& args)
{
    // Only -o matters here: render trip itself judges the other options.
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("o"), QString(), QStringLiteral("file")});
    parser.parse(QStringList{QString()} + args);
    return parser.isSet(QStringLiteral("o")) ? kWithoutVideo : QString();
}
