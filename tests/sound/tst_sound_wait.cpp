#include "sound/capture_audio_output.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "tests/sound/rendering_loop.h"
#include "tests/sound/sound_fixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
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

    // Milliseconds that PlaySnd takes.
    qint64 timePlaySnd(SoundPlayer& player, const QString& path, bool wait, qint16 pause)
    {
        QElapsedTimer clock;
        clock.start();
        player.PlaySnd(path, QStringLiteral("S2"), wait, pause);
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
    // rendering later, since the end reaches the waiting loop queued.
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
        player.PlaySnd(path, QStringLiteral("S2"), true, 0);
        QCOMPARE_GE(loop.rendered().count(), length);
        QCOMPARE_LE(loop.rendered().count(), length + 2 * RenderingLoop::kStep.count());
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
        player.PlaySnd(sound("800ms.wav"), QStringLiteral("S2"), true, 0);
        QCOMPARE_LE(loop.rendered().count(), 100 + 2 * RenderingLoop::kStep.count());
    }

    // However long a file says it plays, a wait ends at the longest wait
    // and the sound is cut there.
    void aWaitEndsAtTheLongestWait()
    {
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"), QString::fromLatin1(kDefaultSoundFont), 500ms);
        const RenderingLoop loop(capture);
        player.PlaySnd(sound("800ms.wav"), QStringLiteral("S2"), true, 0);
        QCOMPARE_GE(loop.rendered().count(), 500);
        QCOMPARE_LE(loop.rendered().count(), 500 + 2 * RenderingLoop::kStep.count());
        QVERIFY(!player.mixer().isPlaying(1));
    }

    // Nothing renders the capture output, so a wait would never end.
    void anUnwaitedSoundReturnsAtOnce()
    {
        CaptureAudioOutput capture;
        SoundPlayer player(capture, QStringLiteral("517"));
        player.PlaySnd(sound("800ms.wav"), QStringLiteral("S2"), false, 0);
        QVERIFY(player.mixer().isPlaying(1));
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
        QCOMPARE_GE(timePlaySnd(*player_, path, true, qint16(pause)), expected - 15);
        QVERIFY(!player_->mixer().isPlaying(1));
    }

    // With no output at all nothing would ever end a wait.
    void aWaitWithNoOutputAtAllReturns()
    {
        DeadOutput dead;
        SoundPlayer player(dead, QStringLiteral("517"));
        player.PlaySnd(sound("800ms.wav"), QStringLiteral("S2"), true, 0);
        QVERIFY(!player.mixer().isPlaying(1));
    }

    void windowsKeepPaintingDuringAWait()
    {
        PaintCounter window;
        window.resize(50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int before = window.paints;
        QTimer::singleShot(100, &window, [&window] { window.update(); });
        player_->PlaySnd(sound("300ms.wav"), QStringLiteral("S2"), true, 0);
        QCOMPARE_GT(window.paints, before);
    }

    // An idle device is closed, so that it costs nothing, and opens again for the next sound.
    void deviceClosesAfterIdlingAndOpensAgain()
    {
        cleanup();
        SdlAudioOutput device(50ms);
        SoundPlayer player(device, QStringLiteral("517"));
        player.PlaySnd(sound("300ms.wav"), QStringLiteral("S2"), true, 0);
        // However long a busy machine takes to get there.
        QTRY_VERIFY_WITH_TIMEOUT(!device.isDeviceOpen(), 60000);
        const qint64 elapsed = timePlaySnd(player, sound("300ms.wav"), true, 0);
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
        const qint64 elapsed = timePlaySnd(player, sound("300ms.wav"), true, 0);
        qputenv("SDL_AUDIODRIVER", chosen);
        QCOMPARE(failing.driverName(), u"dummy");
        QCOMPARE_GE(elapsed, 300 - 15);
        QCOMPARE_LE(std::abs(typicalLevel(tap.take()) - 0.2f), 0.001f);
    }
};

QTEST_MAIN(TestSoundWait)
#include "tst_sound_wait.moc"
