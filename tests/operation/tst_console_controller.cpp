// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_state.h"
#include "core/cp932.h"
#include "core/hy3.h"
#include "core/route_display.h"
#include "core/runtime_error.h"
#include "operation/console_controller.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_console.h"
#include "tests/support/scripted_speech.h"
#include "tests/support/scripted_wall_clock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Command = ConsoleController::Command;

// The names the panel was told, nothing drawn.
class NamesShown final : public RouteDisplay {
public:
    // In the order of the calls, so last() is the name shown most recently.
    QStringList names;

    void showBanner() override {}
    void endBanner() override {}
    void showFares(const RouteStore&, qint16, bool) override {}
    void showStopName(const QString& name, bool) override { names << name; }
    void redrawName(const QString&) override {}
    void setCleared(bool) override {}
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Command>)

// The console's commands and state with no window at all: what a render or
// the remote control drives.
class TestConsoleController : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // These members are declared before the session and the controller built on them, and so are
    // destroyed after them.
    AppState app_;
    NamesShown display_;
    ScriptedConsoleSound sound_;
    ScriptedLampPause pause_;
    ScriptedWallClock clock_;
    ScriptedSpeechFactory speech_;
    std::unique_ptr<RouteSession> session_;
    std::unique_ptr<ConsoleController> controller_;

    ConsoleController& controller() { return *controller_; }

    // Walks the commands by number, so the result is in the order of the enum. An expected list
    // has to be in that order too, or the comparison fails.
    std::vector<Command> enabled()
    {
        std::vector<Command> commands;
        for (int i = 0; i < ConsoleController::kCommands; ++i) {
            if (controller().action(Command(i)).isEnabled())
                commands.push_back(Command(i));
        }
        return commands;
    }

    // Five key presses: the route key, 1 and 2 give route "12", then the stop key and 1 give stop
    // "1". Nothing is loaded until a reset follows. The route matches the files that init()
    // writes.
    void typeRoute12()
    {
        controller().pressKey(ConsoleController::kRouteKey);
        controller().pressKey(1);
        controller().pressKey(2);
        controller().pressKey(ConsoleController::kStopKey);
        controller().pressKey(1);
    }

private slots:
    void init()
    {
        // The route and its tape have to be in the folder before a test resets, as the reset is
        // what loads them. The tape file holds a single line.
        writeFile(folder_.filePath(QStringLiteral("12.hy3")), encodeHy3(makeRoute(5)));
        writeFile(folder_.filePath(QStringLiteral("12tp.csv")), cp932::encode(QStringLiteral("発車します,0,0\r\n")));
        // The state is replaced as a whole before the folders are set, so nothing a previous test
        // left in it survives.
        app_ = AppState();
        app_.settings.options.folderInfo.strFareDataDir = folder_.path();
        app_.settings.options.folderInfo.strTapeDataDir = folder_.path();
        display_.names.clear();
        sound_ = ScriptedConsoleSound();
        // The session comes first because the controller is built on it.
        session_ = std::make_unique<RouteSession>(app_, display_, sound_, pause_, clock_);
        controller_ = std::make_unique<ConsoleController>(app_, *session_, sound_, speech_);
        controller().Load();
    }

    void cleanup()
    {
        // The reverse of init(): the controller goes before the session it was given.
        controller_.reset();
        session_.reset();
    }

    // Each command is enabled where its button would be, and refuses elsewhere.
    void commandsAreEnabledAsTheirButtons_data()
    {
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<std::vector<Command>>("commands");
        // With no route set up there is nothing to step through, clear or announce.
        QTest::newRow("before any reset")
            << false << false << false << std::vector<Command>{Command::Reset, Command::LateNight};
        QTest::newRow("a route with a tape")
            << true << false << false
            << std::vector<Command>{Command::Reset,    Command::DataBack,  Command::DataForward,
                                    Command::Clear,    Command::LateNight, Command::TapeBack,
                                    Command::TapeNext, Command::TapeStop,  Command::TapeAdjust};
        // Clear is the one command left enabled after itself.
        QTest::newRow("cleared") << true << true << false << std::vector<Command>{Command::Clear};
        QTest::newRow("a dialog open") << true << false << true << std::vector<Command>{};
    }

    void commandsAreEnabledAsTheirButtons()
    {
        QFETCH(bool, setUp);
        QFETCH(bool, cleared);
        QFETCH(bool, blocked);
        QFETCH(std::vector<Command>, commands);
        // The order matters. Clear is disabled until a route is set up, and triggering a disabled
        // action does nothing, so the route comes first. For the same reason the block comes last.
        if (setUp) {
            typeRoute12();
            controller().reset(ConsoleController::kKeypadFrame);
        }
        if (cleared)
            controller().action(Command::Clear).trigger();
        controller().setBlocked(blocked);
        QCOMPARE(enabled(), commands);
        // The backlight depends on the block alone: it stays available before a reset and after
        // Clear.
        QCOMPARE(controller().backlightAction(2).isEnabled(), !blocked);
    }

    // The keypad's keys write the entry the reset of the front frame reads.
    void theKeysEnterWhatTheResetSetsUp()
    {
        typeRoute12();
        QCOMPARE(controller().keypadRoute(), QStringLiteral("12"));
        QCOMPARE(controller().keypadStop(), QStringLiteral("1"));
        // One sound for each of the five keys of typeRoute12().
        QCOMPARE(sound_.played.size(), size_t(5));
        // The reset key resets the frame in front: the keypad, once the lists are sent behind.
        controller().sendBehind(ConsoleController::kListFrame);
        controller().action(Command::Reset).trigger();
        QCOMPARE(app_.route.RouteNoText, QStringLiteral("12"));
        // Exactly one name, so the reset shows the first stop once and not a second time.
        QCOMPARE(display_.names, QStringList{QStringLiteral("停留所1")});
        controller().action(Command::DataForward).trigger();
        QCOMPARE(display_.names.last(), QStringLiteral("停留所2"));
    }

    void theTapeTellsWhereItStands()
    {
        typeRoute12();
        controller().reset(ConsoleController::kKeypadFrame);
        QSignalSpy moved(&controller(), &ConsoleController::tapePositionChanged);
        controller().action(Command::TapeNext).trigger();
        controller().action(Command::TapeNext).trigger();
        // Two presses but one signal: it is sent when the position changes, and one of the presses
        // leaves the position as it was.
        QCOMPARE(moved.size(), 1);
        // The outer front() is the first signal caught, the inner one its first argument.
        QCOMPARE(moved.front().front().toInt(), 1);
        QCOMPARE(controller().tapePosition(), 1);
    }

    void aDisabledCommandDoesNothing()
    {
        // No route is typed here. That leaves both commands disabled, and it keeps `played` empty,
        // since the keys themselves make sounds.
        QSignalSpy steps(session_.get(), &RouteSession::stateChanged);
        controller().action(Command::DataForward).trigger();
        controller().action(Command::TapeNext).trigger();
        QVERIFY(steps.isEmpty());
        QVERIFY(sound_.played.empty());
    }

    // What the settings file gives is taken as the console's controls take it.
    void refusesWhatTheSettingsFileCannotHold_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<qint16>("lateNight");
        QTest::addColumn<qint16>("entryFrame");
        QTest::addColumn<int>("number");
        // Number 0 stands for a restore that raises nothing.
        QTest::newRow("all fine") << 100 << qint16(2) << qint16(0) << 0;
        // 40000 does not fit a signed 16-bit number, whose largest value is 32767, so it overflows
        // before the slider's range is looked at. The 2001 of the next row fits and is refused by
        // the range instead.
        QTest::newRow("speed beyond 16 bits") << 40000 << qint16(0) << qint16(0) << int(RuntimeError::Overflow);
        QTest::newRow("speed beyond its slider")
            << 2001 << qint16(0) << qint16(0) << int(RuntimeError::InvalidPropertyValue);
        QTest::newRow("late night 3") << 100 << qint16(3) << qint16(0) << int(RuntimeError::InvalidPropertyValue);
        // Frame 0 passes in the first row, while 2 is an index with no control behind it, hence a
        // different error from that of a bad value.
        QTest::newRow("no such entry frame")
            << 100 << qint16(0) << qint16(2) << int(RuntimeError::ControlArrayElementMissing);
    }

    void refusesWhatTheSettingsFileCannotHold()
    {
        QFETCH(int, speed);
        QFETCH(qint16, lateNight);
        QFETCH(qint16, entryFrame);
        QFETCH(int, number);
        SettingsRecords records;
        records.ctrlDataInfo.lngScrollSpeed = speed;
        records.ctrlDataInfo.lngScrollWait = 10;
        records.ctrlDataInfo.nLateNight = lateNight;
        records.ctrlDataInfo.nEntryFrame = entryFrame;
        // Stays 0 when restore() returns normally, which is what the row without an error expects.
        int raised = 0;
        try {
            controller().restore(records);
        } catch (const RuntimeError& error) {
            raised = error.number();
        }
        QCOMPARE(raised, number);
        // After a refusal the test ends; what the controls hold then is not checked.
        if (number != 0)
            return;
        // A fresh record, so the values compared below can have come from the controller alone.
        SettingsRecords captured;
        controller().capture(captured);
        QCOMPARE(captured.ctrlDataInfo.lngScrollSpeed, speed);
        QCOMPARE(captured.ctrlDataInfo.lngScrollWait, 10);
        // A grey box counts as ticked and is kept grey.
        QCOMPARE(captured.ctrlDataInfo.nLateNight, qint16(2));
        // The action has two states, so the grey value 2 shows as checked although capture() still
        // gives 2.
        QVERIFY(controller().action(Command::LateNight).isChecked());
        QCOMPARE(captured.ctrlDataInfo.nEntryFrame, entryFrame);
    }

    void theBacklightIsOneOfThree()
    {
        QSignalSpy changed(&controller(), &ConsoleController::backlightChanged);
        controller().setBacklight(2);
        // Setting the value it already has is no change, so the two calls give one signal.
        controller().setBacklight(2);
        QCOMPARE(controller().backlight(), 2);
        QCOMPARE(changed.size(), 1);
        // Choosing 2 has to release the others, as the three actions form one choice.
        QVERIFY(!controller().backlightAction(0).isChecked());
    }
};

QTEST_MAIN(TestConsoleController)
#include "tst_console_controller.moc"
