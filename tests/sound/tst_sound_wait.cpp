// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "tests/sound/rendering_loop.h"
#include "tests/sound/sound_fixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace std::chrono_literals;

namespace {

// An output that can play nothing at all, not even on a dummy driver.
class DeadOutput final : public AudioOutput {
public:
    bool start(AudioSource&) override { return false; }
    void stop() override {}
};

} // namespace

// Waits measured in audio time render a capture output; the waits that
// show real time passing play on a device (SDL's dummy driver under CI,
// which keeps the same pace) and check only how long they lasted at least.
class TestSoundWait : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<SdlAudioOutput> device_;
    std::unique_ptr<SoundPlayer> player_;

    QString sound(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Plays `path` with waiting and runs the event loop until the wait is
    // over; `atEnd` runs as it ends.
    static void playWaiting(SoundPlayer& player, const QString& path, qint16 pause = 0,
                            const std::function<void()>& atEnd = {})
    {
        bool over = false;
        player.PlaySnd(path, QStringLiteral("S2"), true, pause, nullptr, [&over, &atEnd] {
            over = true;
            if (atEnd)
                atEnd();
        });
        // However long a busy machine takes to get there.
        QTRY_VERIFY_WITH_TIMEOUT(over, 60000);
    }

    // The audio time that `loop` had rendered when the wait for `path` ended.
    static void renderedByTheEnd(SoundPlayer& player, const QString& path, const RenderingLoop& loop,
                                 std::chrono::milliseconds& rendered)
    {
        playWaiting(player, path, 0, [&] { rendered = loop.rendered(); });
    }

    // Milliseconds from PlaySnd to the end of its wait.
    static qint64 timeWait(SoundPlayer& player, const QString& path, qint16 pause)
    {
        QElapsedTimer clock;
        clock.start();
        playWaiting(player, path, pause);
        return clock.elapsed();
    }

private slots:
    void initTestCase()
    {
        writeWav(sound("300ms.wav"), 300ms, {0.2f});
        writeWav(sound("800ms.wav"), 800ms, {0.2f}, 22050);
        writeMidi(sound("tune.mid"));
        QFile broken(sound("broken.wav"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no sound in here");
    }

    void init()
    {
        device_ = std::make_unique<SdlAudioOutput>();
        player_ = std::make_unique<SoundPlayer>(*device_, QStringLiteral("517"));
    }

    void cleanup()
    {
        player_.reset();
        device_.reset();
    }

    // The wait ends with the sound's last frame: at most one step of
    // rendering later, since the end reaches the player queued.
    void aWaitEndsWithTheSound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("length");
        QTest::newRow("300 ms") << sound("300ms.wav") << 300;
        QTest::newRow("800 ms at 22.05 kHz") << sound("800ms.wav") << 800;
        // The last note ends at 500 ms; the player sees the song end within
        // the next block of the synthesizer, then the note rings out for 200 ms.
        QTest::newRow("a MIDI tune") << sound("tune.mid") << 720;
    }

    void aWaitEndsWithTheSound()
    {
        QFETCH(QString, path);
        QFETCH(int, length);
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"));
        const RenderingLoop loop(capture);
        std::chrono::milliseconds rendered{};
        renderedByTheEnd(player, path, loop, rendered);
        QCOMPARE_GE(rendered.count(), length);
        QCOMPARE_LE(rendered.count(), length + 2 * RenderingLoop::kStep.count());
        QVERIFY(!player.mixer().isPlaying(1));
    }

    void cuttingOffAWaitedSoundEndsTheWait()
    {
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"));
        RenderingLoop loop(capture);
        loop.afterStep = [&player](std::chrono::milliseconds rendered) {
            if (rendered == 100ms)
                player.CloseAllSnd();
        };
        std::chrono::milliseconds rendered{};
        renderedByTheEnd(player, sound("800ms.wav"), loop, rendered);
        QCOMPARE_LE(rendered.count(), 100 + 2 * RenderingLoop::kStep.count());
    }

    // However long a file says it plays, a wait ends at the longest wait
    // and the sound is cut there.
    void aWaitEndsAtTheLongestWait()
    {
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"), QString::fromLatin1(kDefaultSoundFont), 500ms);
        const RenderingLoop loop(capture);
        std::chrono::milliseconds rendered{};
        renderedByTheEnd(player, sound("800ms.wav"), loop, rendered);
        QCOMPARE_GE(rendered.count(), 500);
        QCOMPARE_LE(rendered.count(), 500 + 2 * RenderingLoop::kStep.count());
        QVERIFY(!player.mixer().isPlaying(1));
    }

    // Nothing renders the capture output, so a wait would never end.
    void anUnwaitedSoundReturnsAtOnce()
    {
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"));
        bool over = false;
        player.PlaySnd(sound("800ms.wav"), QStringLiteral("S2"), false, 0, nullptr, [&over] { over = true; });
        QVERIFY(over);
        QVERIFY(player.mixer().isPlaying(1));
    }

    // The caller goes on at once and hears of the end from the event loop;
    // a caller gone by then hears nothing.
    void aWaitedPlayReturnsAtOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a sound") << sound("300ms.wav");
        QTest::newRow("no file") << sound("none.wav");
    }

    void aWaitedPlayReturnsAtOnce()
    {
        QFETCH(QString, path);
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"));
        const RenderingLoop loop(capture);
        bool over = false;
        bool overForGone = false;
        auto gone = std::make_unique<QObject>();
        player.PlaySnd(path, QStringLiteral("S2"), true, 0, gone.get(), [&overForGone] { overForGone = true; });
        gone.reset();
        player.PlaySnd(path, QStringLiteral("S3"), true, 0, this, [&over] { over = true; });
        QVERIFY(!over);
        QTRY_VERIFY_WITH_TIMEOUT(over, 60000);
        QVERIFY(!overForGone);
    }

    void aWaitedSoundLastsItsLengthInRealTime_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("expected");
        QTest::newRow("300 ms") << sound("300ms.wav") << 0 << 300;
        QTest::newRow("800 ms at 22.05 kHz") << sound("800ms.wav") << 0 << 800;
        QTest::newRow("300 ms then a pause") << sound("300ms.wav") << 200 << 500;
        QTest::newRow("a pause after a file that does not decode") << sound("broken.wav") << 200 << 200;
        QTest::newRow("a negative pause is none") << sound("300ms.wav") << -1 << 300;
    }

    void aWaitedSoundLastsItsLengthInRealTime()
    {
        QFETCH(QString, path);
        QFETCH(int, pause);
        QFETCH(int, expected);
        QCOMPARE_GE(timeWait(*player_, path, qint16(pause)), expected - 15);
        QVERIFY(!player_->mixer().isPlaying(1));
    }

    // With no output at all nothing would ever end a wait.
    void aWaitWithNoOutputAtAllReturns()
    {
        DeadOutput dead;
        SoundPlayer player(dead, QStringLiteral("517"));
        playWaiting(player, sound("800ms.wav"));
        QVERIFY(!player.mixer().isPlaying(1));
    }

    // An idle device is closed, so that it costs nothing, and opens again for the next sound.
    void deviceClosesAfterIdlingAndOpensAgain()
    {
        cleanup();
        SdlAudioOutput device(50ms);
        SoundPlayer player(device, QStringLiteral("517"));
        playWaiting(player, sound("300ms.wav"));
        // However long a busy machine takes to get there.
        QTRY_VERIFY_WITH_TIMEOUT(!device.isDeviceOpen(), 60000);
        const qint64 elapsed = timeWait(player, sound("300ms.wav"), 0);
        QCOMPARE_GE(elapsed, 300 - 15);
        QVERIFY(device.isDeviceOpen());
    }

    void fallsBackToTheDummyDriverWhenTheDeviceFails()
    {
        cleanup();
        const QByteArray chosen = qgetenv("SDL_AUDIODRIVER");
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        SdlAudioOutput failing;
        TappedOutput tap(failing);
        SoundPlayer player(tap, QStringLiteral("517"));
        const qint64 elapsed = timeWait(player, sound("300ms.wav"), 0);
        qputenv("SDL_AUDIODRIVER", chosen);
        QCOMPARE(failing.driverName(), u"dummy");
        QCOMPARE_GE(elapsed, 300 - 15);
        QCOMPARE_LE(std::abs(typicalLevel(tap.take()) - 0.2f), 0.001f);
    }
};

QTEST_MAIN(TestSoundWait)
#include "tst_sound_wait.moc"
