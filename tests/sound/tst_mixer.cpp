// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"
#include "sound/mixer.h"
#include "sound/wav_voice.h"
#include "tests/sound/sound_fixtures.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Mixer::VoiceId)

// The mixer on the capture output, which renders on this thread only when asked:
// the moment a voice ends on the output and the moment the mixer hears of it
// can be told apart.
class TestMixer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString sound(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    static float levelOf(const std::vector<float>& samples)
    {
        return std::round(typicalLevel(samples) * 1000.0f) / 1000.0f;
    }

private slots:
    void initTestCase()
    {
        writeWav(sound("short.wav"), 100ms, {0.1f});
        writeWav(sound("long.wav"), 3s, {0.2f});
        writeWav(sound("loud.wav"), 3s, {0.8f});
        writeWav(sound("nan.wav"), 3s, {std::nanf("")}, 48000, SF_FORMAT_FLOAT);
        writeWav(sound("infinite.wav"), 3s, {INFINITY}, 22050, SF_FORMAT_FLOAT);
    }

    // The end of a voice reaches the mixer after the slot may have a new one:
    // that end must not cut the new voice off.
    void lateEndOfAReplacedVoiceLeavesTheNewOne()
    {
        CaptureAudioOutput output;
        Mixer mixer(output);
        QSignalSpy ended(&mixer, &Mixer::voiceEnded);
        const Mixer::VoiceId first = mixer.play(0, openWav(sound("short.wav")));
        output.capture(200ms);
        const Mixer::VoiceId second = mixer.play(0, openWav(sound("long.wav")));
        QCoreApplication::processEvents();
        QVERIFY(mixer.isPlaying(0));
        QCOMPARE(levelOf(output.capture(50ms)), 0.2f);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<Mixer::VoiceId>(), first);
        QVERIFY(second != first);
    }

    void endOfAVoiceIsReportedOnce()
    {
        CaptureAudioOutput output;
        Mixer mixer(output);
        QSignalSpy ended(&mixer, &Mixer::voiceEnded);
        const Mixer::VoiceId id = mixer.play(2, openWav(sound("short.wav")));
        output.capture(200ms);
        QCOMPARE(ended.size(), 0);
        QCoreApplication::processEvents();
        mixer.stop(2);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<Mixer::VoiceId>(), id);
        QVERIFY(!mixer.isPlaying(2));
    }

    // One broken file silences itself, never the other channels.
    void samplesThatAreNoNumbersSilenceOnlyTheirSound_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::newRow("NaN") << sound("nan.wav");
        QTest::newRow("infinity, resampled") << sound("infinite.wav");
    }

    void samplesThatAreNoNumbersSilenceOnlyTheirSound()
    {
        QFETCH(QString, broken);
        CaptureAudioOutput output;
        Mixer mixer(output);
        mixer.play(0, openWav(broken));
        mixer.play(1, openWav(sound("long.wav")));
        const std::vector<float> mixed = output.capture(200ms);
        QVERIFY(std::all_of(mixed.begin(), mixed.end(), [](float sample) { return std::isfinite(sample); }));
        QCOMPARE(levelOf(mixed), 0.2f);
    }

    void loudSumStaysWithinFullScale()
    {
        CaptureAudioOutput output;
        Mixer mixer(output);
        mixer.play(0, openWav(sound("loud.wav")));
        mixer.play(1, openWav(sound("loud.wav")));
        QCOMPARE(levelOf(output.capture(50ms)), 1.0f);
    }
};

QTEST_GUILESS_MAIN(TestMixer)
#include "tst_mixer.moc"
