// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the demo's own media into a folder: five chimes as WAV files, a
// short tune as a standard MIDI file, and a user panel picture for the ON2
// backlight, tinted from the built-in ON1 face.
//
//   demomedia OUT-FOLDER ON1-FACE.png

#include "sound/wav_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

struct Tone {
    double frequency; // Hz
    double start;     // seconds
    double length;    // seconds until it has died away
    double level;     // peak, 0 to 1
};

// Struck tones: a sine with its octave, fading away exponentially, so the
// chimes sound like a bell rather than a buzzer.
std::vector<short> render(const std::vector<Tone>& tones, double seconds)
{
    std::vector<double> mix(std::size_t(seconds * kSampleRate), 0.0);
    for (const Tone& tone : tones) {
        const auto first = std::size_t(tone.start * kSampleRate);
        const auto count = std::size_t(tone.length * kSampleRate);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / kSampleRate;
            const double phase = 2.0 * std::numbers::pi * tone.frequency * t;
            const double envelope = std::exp(-5.0 * t / tone.length) * std::min(1.0, t * 400.0);
            mix[first + i] += tone.level * envelope * (std::sin(phase) + 0.3 * std::sin(2.0 * phase));
        }
    }
    std::vector<short> samples;
    samples.reserve(mix.size());
    for (double value : mix)
        samples.push_back(short(std::lround(std::clamp(value, -1.0, 1.0) * 32000.0)));
    return samples;
}

bool writeChimes(const QDir& out)
{
    // Two falling tones before an announcement.
    const auto twoTone = render({{659.3, 0.0, 1.2, 0.45}, {523.3, 0.45, 1.4, 0.45}}, 1.9);
    // Three quick rising tones as the doors work.
    const auto door = render({{784.0, 0.0, 0.35, 0.4}, {988.0, 0.18, 0.35, 0.4}, {1175.0, 0.36, 0.5, 0.4}}, 0.9);
    // The short beep of a ticket being issued.
    const auto beep = render({{2000.0, 0.0, 0.25, 0.35}}, 0.18);
    // A key's click, short enough to follow fast typing.
    const auto click = render({{1500.0, 0.0, 0.04, 0.3}}, 0.05);
    // A rising two-tone bell as a route is set, short enough for every stop-list click.
    const auto bell = render({{880.0, 0.0, 0.45, 0.4}, {1108.7, 0.2, 0.55, 0.4}}, 0.8);
    return writeMonoWav(out.filePath(QStringLiteral("chime.wav")), twoTone, kSampleRate) &&
           writeMonoWav(out.filePath(QStringLiteral("door.wav")), door, kSampleRate) &&
           writeMonoWav(out.filePath(QStringLiteral("beep.wav")), beep, kSampleRate) &&
           writeMonoWav(out.filePath(QStringLiteral("click.wav")), click, kSampleRate) &&
           writeMonoWav(out.filePath(QStringLiteral("bell.wav")), bell, kSampleRate);
}

void putBigEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// A little phrase on a vibraphone, one note a beat at 480 ticks a beat.
bool writeTune(const QString& path)
{
    constexpr std::array notes{72, 76, 79, 84, 79, 76, 77, 74, 72};
    QByteArray track("\x00\xC0\x0B", 3); // vibraphone on channel 1
    for (int note : notes) {
        track.append('\x00');
        track.append("\x90", 1);
        track.append(char(note));
        track.append('\x60');
        track.append("\x83\x60", 2); // 480 ticks as a variable-length number
        track.append("\x80", 1);
        track.append(char(note));
        track.append('\x40');
    }
    track.append("\x00\xFF\x2F\x00", 4);

    QByteArray song("MThd");
    putBigEndian(song, 6, 4);
    putBigEndian(song, 0, 2); // one track
    putBigEndian(song, 1, 2);
    putBigEndian(song, 480, 2);
    song.append("MTrk");
    putBigEndian(song, quint32(track.size()), 4);
    song.append(track);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(song) == song.size();
}

// The ON2 face: the lit face under a cool blue light.
bool writeUserPanel(const QString& on1Face, const QString& path)
{
    QImage face(on1Face);
    if (face.isNull())
        return false;
    face = face.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&face);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(face.rect(), QColor(0xB0, 0xC8, 0xFF));
    painter.end();
    return face.save(path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: demomedia OUT-FOLDER ON1-FACE.png\n";
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral(".")) || !writeChimes(out) || !writeTune(out.filePath(QStringLiteral("tune.mid"))) ||
        !writeUserPanel(args[2], out.filePath(QStringLiteral("panel_on2.png")))) {
        QTextStream(stderr) << "demomedia: cannot write into " << args[1] << '\n';
        return 1;
    }
    return 0;
}
