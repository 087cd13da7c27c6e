// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "tests/sound/sound_fixtures.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// A sound player on one kind of output, and a way to hear what comes out.
class Rig {
public:
    // The tests own their rig through a pointer to this base, so deleting it must reach the
    // derived destructor.
    virtual ~Rig() = default;
    virtual SoundPlayer& player() = 0;
    // The output over the next `length`.
    virtual std::vector<float> listen(std::chrono::milliseconds length) = 0;
    // Whether the mixer has the output pulling from it.
    virtual bool outputRuns() const = 0;
};

// Runs in audio time: sound advances only inside listen, so a test hears exactly the stretch it
// asks for, however slow the machine is.
class CaptureRig final : public Rig {
public:
    SoundPlayer& player() override { return player_; }

    std::vector<float> listen(std::chrono::milliseconds length) override
    {
        std::vector<float> heard = output_.capture(length);
        // Lets the mixer learn of the voices that ended meanwhile.
        QCoreApplication::processEvents();
        return heard;
    }

    bool outputRuns() const override { return output_.isRunning(); }

private:
    CaptureAudioOutput output_;
    // Declared after output_, so that it is built on a finished output and destroyed before it.
    // DeviceRig orders its members for the same reason.
    SoundPlayer player_{output_, QStringLiteral("517")};
};

// SDL's default device, which is its dummy driver under CI.
class DeviceRig final : public Rig {
public:
    SoundPlayer& player() override { return player_; }

    // Runs in real time. The first take throws away what was heard before the call, and qWait
    // keeps the event loop going, so the mixer also learns of ended voices meanwhile.
    std::vector<float> listen(std::chrono::milliseconds length) override
    {
        tap_.take();
        QTest::qWait(int(length.count()));
        return tap_.take();
    }

    bool outputRuns() const override { return tap_.isRunning(); }

private:
    SdlAudioOutput device_;
    // Sits between player and device: the player starts and stops the tap, and the tap keeps what
    // passes through for listen.
    TappedOutput tap_{device_};
    SoundPlayer player_{tap_, QStringLiteral("517")};
};

// Chosen so that a level tells which sounds are playing: 0.1 or 0.2 for one alone, 0.3 for both,
// 0.4 for four low ones, all below full scale.
constexpr float kLow = 0.1f;
constexpr float kHigh = 0.2f;

} // namespace

// The same behaviour on every output.
class TestSoundPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Made anew by init for each test and row, so no sound or channel state carries over.
    std::unique_ptr<Rig> rig_;

    QString sound(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    SoundPlayer& player() { return rig_->player(); }
    // To a thousandth, which the 16-bit fixtures keep.
    float levelOver(std::chrono::milliseconds length)
    {
        // A 16-bit sample holds 0.2 only as about 0.19998; times 1000 and rounded that is 200,
        // which gives back 0.2 for QCOMPARE.
        return std::round(typicalLevel(rig_->listen(length)) * 1000.0f) / 1000.0f;
    }

private slots:
    // Global data: each test runs once per output, and a test with rows of its own runs for each
    // pairing, so three paths on two outputs make six runs.
    void initTestCase_data()
    {
        QTest::addColumn<QString>("output");
        QTest::newRow("capture") << QStringLiteral("capture");
        QTest::newRow("device") << QStringLiteral("device");
    }

    void initTestCase()
    {
        writeWav(sound("low.wav"), 3s, {kLow});
        // The same waveform under every name, so a difference in how these play can come only from
        // the ending.
        for (const char* name : {"high.wav", "high.Wav", "high.WAV", "high.midi", "high.mp3"})
            writeWav(sound(name), 3s, {kHigh, kHigh});
        writeWav(sound("short.wav"), 100ms, {kHigh});
        writeMidi(sound("tune.mid"));
        QFile broken(sound("broken.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF, but no waveform follows");
        // A folder with a sound's ending passes a check of the name alone and shows whether the
        // path is tested for being a file.
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.wav")));
    }

    void init()
    {
        QFETCH_GLOBAL(QString, output);
        if (output == u"capture")
            rig_ = std::make_unique<CaptureRig>();
        else
            rig_ = std::make_unique<DeviceRig>();
    }

    void cleanup() { rig_.reset(); }

    void pathThatNamesNoFileChangesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << sound("nothing.wav");
        QTest::newRow("folder") << sound("folder.wav");
    }

    void pathThatNamesNoFileChangesNothing()
    {
        QFETCH(QString, path);
        // The low sound is there to be left alone: a level of 0 afterwards would mean that the bad
        // path had stopped it, even though nothing took its place.
        player().PlaySnd(sound("low.wav"), QStringLiteral("S1"), false, 0);
        player().PlaySnd(path, QStringLiteral("S1"), false, 0);
        QCOMPARE(levelOver(100ms), kLow);
    }

    // What a bug report shows once the user turns the sound log on.
    void soundThatCannotPlayIsLogged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("logged");
        QTest::newRow("missing") << sound("nothing.wav") << int{QtInfoMsg} << QStringLiteral("%1 not found for S1");
        QTest::newRow("other kind") << sound("high.mp3") << int{QtInfoMsg}
                                    << QStringLiteral("%1 is neither WAV nor MID by its name");
        QTest::newRow("not decodable") << sound("broken.wav") << int{QtWarningMsg}
                                       << QStringLiteral("%1 cannot be decoded");
    }

    void soundThatCannotPlayIsLogged()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QString, logged);
        QLoggingCategory::setFilterRules(QStringLiteral("fare.sound=true"));
        // Must be set before the play. It needs the exact type and text, path included, and the
        // test fails if that message never comes.
        QTest::ignoreMessage(QtMsgType(type), qUtf8Printable(logged.arg(path)));
        player().PlaySnd(path, QStringLiteral("S1"), false, 0);
        // Filter rules hold for the whole process, so they are undone here before the next test.
        QLoggingCategory::setFilterRules(QString());
    }

    void everyPlayIsLogged_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QString>("logged");
        QTest::newRow("without waiting") << false << 0 << QStringLiteral("play \"%1\" on S2 without waiting");
        QTest::newRow("waiting") << true << 500
                                 << QStringLiteral("play \"%1\" on S2, waiting for its end and 500 ms more");
        // A negative pause counts as none, so -1 is logged as 0 ms.
        QTest::newRow("waiting, a negative pause")
            << true << -1 << QStringLiteral("play \"%1\" on S2, waiting for its end and 0 ms more");
    }

    void everyPlayIsLogged()
    {
        QFETCH(bool, wait);
        QFETCH(int, pause);
        QFETCH(QString, logged);
        QLoggingCategory::setFilterRules(QStringLiteral("fare.sound=true"));
        QTest::ignoreMessage(QtInfoMsg, qUtf8Printable(logged.arg(sound("short.wav"))));
        // Nothing here runs the event loop to the end of the wait: the line is logged by the call
        // itself, and cleanup drops the player with the sound still pending.
        player().PlaySnd(sound("short.wav"), QStringLiteral("S2"), wait, qint16(pause));
        QLoggingCategory::setFilterRules(QString());
    }

    void endingChoosesHowToPlay_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<float>("level");
        QTest::newRow("wav") << sound("high.wav") << kHigh;
        QTest::newRow("Wav") << sound("high.Wav") << kHigh;
        QTest::newRow("WAV") << sound("high.WAV") << kHigh;
        // Only .mid is taken for MIDI. The file exists, so unlike a missing one it still silences
        // the channel: the level is 0, not that of the low sound.
        QTest::newRow("midi") << sound("high.midi") << 0.0f;
        QTest::newRow("mp3") << sound("high.mp3") << 0.0f;
        QTest::newRow("wav that does not decode") << sound("broken.wav") << 0.0f;
    }

    // Each replaces a sound already playing on the channel.
    void endingChoosesHowToPlay()
    {
        QFETCH(QString, path);
        QFETCH(float, level);
        player().PlaySnd(sound("low.wav"), QStringLiteral("S1"), false, 0);
        player().PlaySnd(path, QStringLiteral("S1"), false, 0);
        QCOMPARE(levelOver(100ms), level);
    }

    void midPlaysThroughTheSynthesizer()
    {
        player().PlaySnd(sound("tune.mid"), QStringLiteral("S1"), false, 0);
        // A synthesized note has no fixed level to compare with, so this asks only for clearly
        // more than silence.
        QCOMPARE_GT(rms(rig_->listen(300ms)), 0.01f);
    }

    void secondSoundOnAChannelCutsTheFirst_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("S1") << QStringLiteral("S1") << QStringLiteral("S1");
        // Channel names are matched without regard to case; if s2 were unknown or a channel of its
        // own, the level would be 0.1 or 0.3 instead of 0.2.
        QTest::newRow("S2 named in lower case") << QStringLiteral("S2") << QStringLiteral("s2");
    }

    void secondSoundOnAChannelCutsTheFirst()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        player().PlaySnd(sound("low.wav"), first, false, 0);
        player().PlaySnd(sound("high.wav"), second, false, 0);
        QCOMPARE(levelOver(100ms), kHigh);
    }

    void channelsSoundTogether()
    {
        player().PlaySnd(sound("low.wav"), QStringLiteral("S2"), false, 0);
        player().PlaySnd(sound("high.wav"), QStringLiteral("S3"), false, 0);
        QCOMPARE(levelOver(100ms), kLow + kHigh);
    }

    void unknownChannelPlaysNothing()
    {
        player().PlaySnd(sound("low.wav"), QStringLiteral("S1"), false, 0);
        // S5 must neither sound nor fall back to a known channel: adding to the low sound would
        // give 0.3, replacing it 0.2.
        player().PlaySnd(sound("high.wav"), QStringLiteral("S5"), false, 0);
        QCOMPARE(levelOver(100ms), kLow);
    }

    void soundEndsByItself()
    {
        player().PlaySnd(sound("short.wav"), QStringLiteral("S1"), false, 0);
        // Covers the first 50 ms of a sound of 100 ms; the next 200 ms pass its end and let the
        // mixer hear of it before the silence is measured.
        QCOMPARE(levelOver(50ms), kHigh);
        rig_->listen(200ms);
        QCOMPARE(levelOver(100ms), 0.0f);
        // The mixer counts channels from 0, so S1 is 0.
        QVERIFY(!player().mixer().isPlaying(0));
    }

    // Nothing sounding costs nothing: the output is let go.
    void outputRunsOnlyWhileSomethingSounds()
    {
        QVERIFY(!rig_->outputRuns());
        player().PlaySnd(sound("short.wav"), QStringLiteral("S1"), false, 0);
        QVERIFY(rig_->outputRuns());
        // Outlasts the 100 ms sound and also runs the event loop, without which the mixer would
        // not learn of the end and would keep the output running.
        rig_->listen(300ms);
        QVERIFY(!rig_->outputRuns());
        player().PlaySnd(sound("low.wav"), QStringLiteral("S2"), false, 0);
        player().PlaySnd(sound("low.wav"), QStringLiteral("S3"), false, 0);
        player().CloseAllSnd();
        // No listen comes before this check: CloseAllSnd has to let the output go by itself,
        // without help from the event loop.
        QVERIFY(!rig_->outputRuns());
    }

    void closeAllSndSilencesEveryChannel()
    {
        for (const char16_t* channel : {u"S1", u"S2", u"S3", u"S4"})
            player().PlaySnd(sound("low.wav"), QString::fromUtf16(channel), false, 0);
        // Four times 0.1 gives 0.4; a channel that failed to play would show as 0.3, so the
        // silence below is known to cover all four.
        QCOMPARE(levelOver(50ms), 4 * kLow);
        player().CloseAllSnd();
        QCOMPARE(levelOver(100ms), 0.0f);
    }
};

// Provides an application object without a GUI, which the event loop behind qWait and
// processEvents needs.
QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_sound_player.moc"
