#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "tests/sound/sound_fixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>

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

// Waiting for a sound runs in real time, so these play on a device (SDL's
// dummy driver under CI, which keeps the same pace).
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

    void waitedSoundTakesItsLength_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("expected");
        QTest::newRow("300 ms") << sound("300ms.wav") << 0 << 300;
        QTest::newRow("800 ms at 22.05 kHz") << sound("800ms.wav") << 0 << 800;
        QTest::newRow("300 ms then a pause") << sound("300ms.wav") << 200 << 500;
        QTest::newRow("a pause after a file that does not decode") << sound("broken.wav") << 200 << 200;
    }

    void waitedSoundTakesItsLength()
    {
        QFETCH(QString, path);
        QFETCH(int, pause);
        QFETCH(int, expected);
        const qint64 elapsed = timePlaySnd(*player_, path, true, qint16(pause));
        QCOMPARE_GE(elapsed, expected - 15);
        QCOMPARE_LE(elapsed, expected + 250);
    }

    void waitedMidiLastsUntilItsLastEvent()
    {
        const qint64 elapsed = timePlaySnd(*player_, sound("tune.mid"), true, 0);
        QCOMPARE_GE(elapsed, 500);
        QCOMPARE_LE(elapsed, 1000 + 250);
    }

    void unwaitedSoundReturnsAtOnce()
    {
        QCOMPARE_LT(timePlaySnd(*player_, sound("800ms.wav"), false, 0), 400);
        QVERIFY(player_->mixer().isPlaying(1));
    }

    void negativePauseIsNoPause() { QCOMPARE_LE(timePlaySnd(*player_, sound("300ms.wav"), true, -1), 300 + 250); }

    void waitWithNoOutputAtAllReturnsAtOnce()
    {
        DeadOutput dead;
        SoundPlayer player(dead, QStringLiteral("517"));
        QCOMPARE_LT(timePlaySnd(player, sound("800ms.wav"), true, 0), 400);
    }

    void cuttingOffAWaitedSoundEndsTheWait()
    {
        QTimer::singleShot(100, [this] { player_->CloseAllSnd(); });
        QCOMPARE_LT(timePlaySnd(*player_, sound("800ms.wav"), true, 0), 400);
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
        QTRY_VERIFY_WITH_TIMEOUT(!device.isDeviceOpen(), 1000);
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
