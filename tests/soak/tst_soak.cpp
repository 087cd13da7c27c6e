// SPDX-License-Identifier: GPL-3.0-or-later
// The program driven for a long while as a user drives it, on the demo data
// with its real sounds, speech and ticket plug-in: resident memory must level
// off once every kind of action has run.

#include "app/program_windows.h"
#include "console/player_sound.h"
#include "controls/chimei/chimei_ctl.h"
#include "core/app_state.h"
#include "core/hy3.h"
#include "platform/fonts.h"
#include "sound/capture_audio_output.h"
#include "sound/japanese_speech.h"
#include "sound/sound_player.h"
#include "tests/sound/rendering_loop.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/resident_memory.h"
#include "tests/support/scripted_clock.h"
#include "tests/support/scripted_console.h"
#include "tests/support/scripted_message_boxes.h"
#include "tests/support/scripted_resource_dialogs.h"
#include "tests/support/scripted_wall_clock.h"
#include "ticket/plugin_bridge.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const QString kDemoDir = QStringLiteral(FARE_DEMO_DIR);
constexpr int kDemoRoute = 207;
constexpr int kDemoStops = 26;

constexpr int kSteps = 10'000;
constexpr int kWarmUpSteps = 2'000;
constexpr int kSampleEvery = 500;
// What the heap may still gain after the warm-up without a leak: allocator
// arenas settling, caches of glyphs and pictures filling up.
constexpr qint64 kGrowthBoundKiB = 8 * 1024;

// The real program on the demo settings; scripted are only what would ask a
// person or wait: message boxes, dialogs, the clocks, the lamp test's pause
// and the audio device, whose part a rendering loop plays.
struct SoakProgram {
    explicit SoakProgram(const QString& settingsFile)
        : windows(state, {boxes, dialogs, clock, wallClock}, {sound, pause, seiriken, speech}, {settingsFile, {}})
    {}

    struct Fonts {
        Fonts() { installFontSubstitutions(); }
    } fonts;
    AppState state;
    ScriptedMessageBoxes boxes;
    ScriptedResourceDialogs dialogs;
    ScriptedClock clock;
    ScriptedWallClock wallClock;
    CaptureAudioOutput output;
    RenderingLoop rendering{output};
    SoundPlayer player{output, QStringLiteral("517")};
    PlayerSound sound{player};
    ScriptedLampPause pause;
    PluginSeirikenBridge seiriken;
    QTemporaryDir speechFolder;
    JapaneseSpeechFactory speech{player.mixer(), speechFolder.filePath(QStringLiteral("speech.ini"))};
    ProgramWindows windows;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<SoakProgram> program_;
    int announcements_ = 0;
    int announcementsHeard_ = 0;
    bool listening_ = false;
    int scrollingSteps_ = 0;

    frmCtl& console() { return program_->windows.console; }

    // What passes between two presses: a second on the scroll's clock, long
    // enough for a long name to start scrolling, and a turn of the event loop,
    // which paints and renders the next stretch of audio.
    void letTimePass()
    {
        program_->clock.advance(1000);
        ChimeiCtl_DX& strip = program_->windows.panel.ChimeiCtl();
        strip.scrollTick();
        scrollingSteps_ += strip.isScrolling();
        QCoreApplication::processEvents();
        if (listening_ && program_->player.mixer().isPlaying(Mixer::kSpeechSlot)) {
            ++announcementsHeard_;
            listening_ = false;
        }
    }

    // The speech comes from its worker thread a little later, heard while the
    // next steps go on.
    void announce(QPushButton& button)
    {
        button.click();
        ++announcements_;
        listening_ = true;
    }

    // The demo route with every stop's name too long for the strip, so that
    // each one scrolls; its fare data is read from a folder of the test's own.
    void useLongNames()
    {
        Hy3Data route = readHy3File(kDemoDir + QStringLiteral("/%1.hy3").arg(kDemoRoute));
        for (StopRecord& stop : route.stops)
            stop.Chimei += QStringLiteral("・市民文化会館北口バスのりば");
        writeFile(dir_.filePath(QStringLiteral("%1.hy3").arg(kDemoRoute)), encodeHy3(route));
        OptionRecord options = program_->state.settings.options;
        options.folderInfo.strFareDataDir = dir_.path();
        program_->windows.options.SetOptionInfo(options);
    }

    void chooseDemoRouteAndReset()
    {
        KeypadFrame& keypad = console().keypadFrame();
        for (const int key : {KeypadFrame::kRouteKey, kDemoRoute / 100, kDemoRoute / 10 % 10, kDemoRoute % 10,
                              KeypadFrame::kStopKey, 1})
            keypad.CommandButton1(key).click();
        keypad.Command1().click();
    }

    // A second reset pressed during the lamp test waits for the first to end.
    void resetWithAnotherQueued()
    {
        QPushButton& reset = console().keypadFrame().Command1();
        program_->pause.whileWaiting = [this, &reset] {
            program_->pause.whileWaiting = nullptr;
            QMetaObject::invokeMethod(&reset, &QPushButton::click, Qt::QueuedConnection);
        };
        reset.click();
        QCoreApplication::processEvents();
    }

    void openAndCloseOptions()
    {
        frmOption& options = program_->windows.options;
        QTimer::singleShot(0, &options, [&options] { options.controls().Command4->click(); });
        console().Command4().click();
    }

    void toggleDisplayClear()
    {
        console().Check1().click();
        letTimePass();
        console().Check1().click();
    }

    // One user action of the run: data steps back and forth over the route,
    // and now and then an announcement, the display cleared, the options
    // dialog or a reset.
    void act(int step)
    {
        const bool forward = step / (kDemoStops - 1) % 2 == 0;
        if (step % 1000 == 999)
            resetWithAnotherQueued();
        else if (step % 500 == 250)
            openAndCloseOptions();
        else if (step % 97 == 0)
            toggleDisplayClear();
        else if (step % 25 == 10)
            announce(forward ? console().cmdTapeNext() : console().cmdTapeBack());
        else
            console().Command2(forward ? frmCtl::kDataForward : frmCtl::kDataBack).click();
        letTimePass();
    }

private slots:
    void initTestCase()
    {
        // The demo settings as the build writes them for a first start.
        const QString settings = dir_.filePath(QStringLiteral("517.in4"));
        const FaretoolRun run = runFaretool({QStringLiteral("settings"), QStringLiteral("build"),
                                             kDemoDir + QStringLiteral("/settings.json"), settings});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        program_ = std::make_unique<SoakProgram>(settings);
        program_->windows.start();
        // Speech starts on its own thread; the run begins once it has.
        QTRY_COMPARE_WITH_TIMEOUT(program_->state.tape.SpeechOK, kChosen, 60000);
        QVERIFY(program_->boxes.shown.empty());
        useLongNames();
    }

    void memoryLevelsOffOverALongRun()
    {
        chooseDemoRouteAndReset();
        QCOMPARE(program_->state.route.StopCount, qint16(kDemoStops));
        qint64 afterWarmUp = 0;
        qint64 highest = 0;
        for (int step = 0; step < kSteps; ++step) {
            act(step);
            if ((step + 1) % kSampleEvery != 0)
                continue;
            const qint64 resident = residentKiB();
            if (step + 1 == kWarmUpSteps)
                afterWarmUp = resident;
            highest = std::max(highest, resident);
            qInfo("after %d steps: %lld KiB", step + 1, resident);
        }
        // It all really ran: names scrolled, sounds and speech played, tickets were drawn.
        QVERIFY(program_->boxes.shown.empty());
        QCOMPARE_GT(scrollingSteps_, kSteps / 4);
        QCOMPARE_GT(program_->rendering.audibleSteps(), kSteps / 4);
        QCOMPARE_GT(announcementsHeard_, 0);
        qInfo("%d of %d announcements heard", announcementsHeard_, announcements_);
        const QImage& ticket = console().picSeirikenPrev().image();
        QVERIFY(std::any_of(ticket.constBits(), ticket.constBits() + ticket.sizeInBytes(),
                            [](uchar byte) { return byte < 0x40; }));
        QCOMPARE_GT(afterWarmUp, 0);
        QCOMPARE_LE(highest - afterWarmUp, kGrowthBoundKiB);
    }

    void cleanupTestCase() { program_.reset(); }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
