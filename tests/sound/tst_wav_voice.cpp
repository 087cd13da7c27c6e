// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wav_voice.h"
#include "tests/sound/sound_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Plays the voice to its end, at most for 10 s.
std::vector<float> renderAll(Voice& voice)
{
    // Rendered samples are interleaved, so sizes here count frames times kOutputChannels. The cap
    // ends the loop for a voice that never finishes, and the caller then sees a wrong length
    // instead of a hang.
    std::vector<float> all;
    std::vector<float> block(480 * kOutputChannels);
    while (all.size() < std::size_t(10 * kSampleRate * kOutputChannels)) {
        const std::size_t frames = voice.render(block);
        // Copy only the frames this call reported; the rest of the block can still hold samples of
        // the call before.
        all.insert(all.end(), block.begin(), block.begin() + std::ptrdiff_t(frames * kOutputChannels));
        // A short block marks the end. A sound that fills its last block exactly takes one more
        // call, which returns 0 frames and adds nothing.
        if (frames * kOutputChannels < block.size())
            break;
    }
    return all;
}

} // namespace

// Each case writes a file into dir_, opens it with openWav() and checks either the rendered
// samples or the refusal. Rows of one test reuse the same file name, so each row writes its file
// before opening it.
class TestWavVoice : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void convertsToTheMixerFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<std::vector<float>>("levels");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("right");
        QTest::addColumn<float>("tolerance");
        QTest::newRow("16-bit mono 48 kHz")
            << int(SF_FORMAT_PCM_16) << 48000 << std::vector{0.25f} << 0.25f << 0.25f << 0.001f;
        // One 8-bit step is 1/128, about 0.008, hence the wider tolerance than for 16 bits.
        QTest::newRow("8-bit mono 8 kHz")
            << int(SF_FORMAT_PCM_U8) << 8000 << std::vector{0.25f} << 0.25f << 0.25f << 0.01f;
        // The two levels differ in size and sign, so swapped channels or a mono mix would show.
        QTest::newRow("24-bit stereo 44.1 kHz")
            << int(SF_FORMAT_PCM_24) << 44100 << std::vector{0.2f, -0.3f} << 0.2f << -0.3f << 0.001f;
        QTest::newRow("32-bit stereo 22.05 kHz")
            << int(SF_FORMAT_PCM_32) << 22050 << std::vector{0.2f, -0.3f} << 0.2f << -0.3f << 0.001f;
        // Even channels are expected on the left and odd ones on the right, averaged: three times
        // 0.1 gives 0.1, not 0.3.
        QTest::newRow("float six channels 96 kHz")
            << int(SF_FORMAT_FLOAT) << 96000 << std::vector{0.1f, 0.3f, 0.1f, 0.3f, 0.1f, 0.3f} << 0.1f << 0.3f
            << 0.001f;
        QTest::newRow("double mono 11.025 kHz")
            << int(SF_FORMAT_DOUBLE) << 11025 << std::vector{-0.5f} << -0.5f << -0.5f << 0.001f;
        QTest::newRow("mu-law mono 8 kHz")
            << int(SF_FORMAT_ULAW) << 8000 << std::vector{0.25f} << 0.25f << 0.25f << 0.01f;
        // A-law steps grow with the level: from 0.5 upwards they are 1/32 wide, so a value can be
        // off by about 0.016.
        QTest::newRow("A-law stereo 16 kHz")
            << int(SF_FORMAT_ALAW) << 16000 << std::vector{0.25f, 0.5f} << 0.25f << 0.5f << 0.02f;
    }

    void convertsToTheMixerFormat()
    {
        QFETCH(int, format);
        QFETCH(int, sampleRate);
        QFETCH(std::vector<float>, levels);
        QFETCH(float, left);
        QFETCH(float, right);
        QFETCH(float, tolerance);
        const QString path = dir_.filePath(QStringLiteral("tone.wav"));
        writeWav(path, 400ms, levels, sampleRate, format);

        const std::unique_ptr<Voice> voice = openWav(path);
        QVERIFY(voice);
        const std::vector<float> played = renderAll(*voice);

        // The length must survive the rate conversion: 4410 frames at 11025 Hz still have to last
        // 0.4 s. Two frames are left for rounding. Both counts are made signed first, as an
        // unsigned difference would wrap when the voice is short.
        QCOMPARE_LE(std::abs(qsizetype(played.size() / kOutputChannels) - qsizetype(0.4 * kSampleRate)), 2);
        QCOMPARE_LE(std::abs(typicalLevel(channelOf(played, 0)) - left), tolerance);
        QCOMPARE_LE(std::abs(typicalLevel(channelOf(played, 1)) - right), tolerance);
    }

    void holdsHugeFloatSamplesToFullScale_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::newRow("as the mixer plays") << kSampleRate;
        QTest::newRow("resampled") << 16000;
    }

    // Summed over many channels, samples near the largest float would
    // overflow to infinity, which the mix cannot clip away.
    void holdsHugeFloatSamplesToFullScale()
    {
        QFETCH(int, sampleRate);
        const QString path = dir_.filePath(QStringLiteral("huge.wav"));
        // Of 39 channels, the 20 even ones go left and the 19 odd ones right. Held to full scale
        // one by one, the right side gives (18 - 1) / 19 = 17/19; clipping only after averaging
        // would give 1.
        std::vector<float> levels(39, 3.0e38f);
        levels[1] = -3.0e38f;
        writeWav(path, 100ms, levels, sampleRate, SF_FORMAT_FLOAT);

        const std::unique_ptr<Voice> voice = openWav(path);
        QVERIFY(voice);
        const std::vector<float> played = renderAll(*voice);
        // Without this the loop below would pass on a voice that plays nothing.
        QVERIFY(!played.empty());
        for (const float sample : played)
            QVERIFY(std::isfinite(sample));
        QCOMPARE_LE(std::abs(typicalLevel(channelOf(played, 0)) - 1.0f), 0.001f);
        QCOMPARE_LE(std::abs(typicalLevel(channelOf(played, 1)) - 17.0f / 19.0f), 0.001f);
    }

    void rejectsWhatDoesNotDecode_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a sound at all\r\n");
        // The length is given because the text holds zero bytes, at the first of which QByteArray
        // would otherwise stop.
        QTest::newRow("header only") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    }

    void rejectsWhatDoesNotDecode()
    {
        QFETCH(QByteArray, content);
        QFile file(dir_.filePath(QStringLiteral("broken.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes, so openWav() reads the whole content.
        file.close();
        QVERIFY(!openWav(file.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestWavVoice)
#include "tst_wav_voice.moc"
