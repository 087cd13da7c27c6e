// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_state.h"
#include "core/console_sound.h"
#include "core/lamp_pause.h"
#include "core/route_display.h"
#include "core/route_session.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_wall_clock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Drives a RouteSession whose surroundings are under the test's control: the display turns each
// call into a line of text, and the pause and the waited sound keep their completion callback
// until release() runs it. A test starts a reset or a step, looks at the state and the log while
// the wait is still open, then releases it and looks at what followed. init() puts app_, the log
// and both held callbacks back and builds a new session before each test, so no test depends on an
// earlier one.
QString stopNumber(const QString& name)
{
    // QString::remove works in place, so it is given a copy. A name made of 停留所 and 2 gives "2".
    return QString(name).remove(QStringLiteral("停留所"));
}

// What the panel was told, a line each.
class LoggedDisplay final : public RouteDisplay {
public:
    QStringList log;

    void showBanner() override { log << QStringLiteral("banner"); }
    void endBanner() override { log << QStringLiteral("zeros"); }
    void showFares(const RouteStore&, qint16 n, bool lateNight) override
    {
        // The suffix brings its own space, so the day line is "fares 1" without a trailing blank
        // and the night line is "fares 1 late".
        log << QStringLiteral("fares %1%2").arg(n).arg(lateNight ? QStringLiteral(" late") : QString());
    }
    // The fixture's stops are named by their number; the first shows without "次は".
    void showStopName(const QString& name, bool next) override
    {
        // Both texts go into one arg() call, which fills the markers in a single pass; a % sign
        // inside the name can't be taken for a marker.
        log << QStringLiteral("name %1%2").arg(stopNumber(name), next ? QString() : QStringLiteral(" first"));
    }
    void redrawName(const QString& name) override { log << QStringLiteral("redraw %1").arg(stopNumber(name)); }
    void setCleared(bool cleared) override { log << (cleared ? QStringLiteral("cleared") : QStringLiteral("clock")); }
};

// A pause and a sound that are over only when the test says so.
class HeldPause final : public LampPause {
public:
    std::function<void()> over;
    // The duration and the context object are ignored, and a second start() would overwrite a
    // callback not yet released.
    void start(int, const QObject*, std::function<void()> done) override { over = std::move(done); }
};

class HeldSound final : public ConsoleSound {
public:
    QStringList played;
    std::function<void()> waited;

    // With wait set, done is kept until the test releases it. Otherwise it runs before PlaySnd
    // returns, so a step without sound sync is finished when step() returns.
    void PlaySnd(const QString& path, const QString&, bool wait, qint16, const QObject*,
                 std::function<void()> done) override
    {
        played << path;
        if (wait)
            waited = std::move(done);
        else if (done)
            done();
    }
    void CloseAllSnd() override {}
};

// Runs what a held wait kept back, once.
void release(std::function<void()>& held)
{
    // QVERIFY returns from this helper only, so the calling test runs on after a failure. It keeps
    // an empty function from being called, which would throw.
    QVERIFY(held);
    // The slot is emptied before the call, because the callback may start the next wait and store
    // a new function in the same slot. Emptying it afterwards would lose that one.
    std::exchange(held, {})();
}

} // namespace

class TestRouteSession : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    AppState app_;
    LoggedDisplay display_;
    HeldPause pause_;
    HeldSound sound_;
    ScriptedWallClock clock_;
    // Declared last and so destroyed first, while the objects it was built on still exist.
    std::unique_ptr<RouteSession> session_;

    RouteSession& session() { return *session_; }

    // The route number is passed with leading zeros, while init() writes the file as 12.hy3.
    void resetRoute12() { session().reset({QStringLiteral("00012"), QStringLiteral("001")}); }

    // A route set up and shown, its log cleared.
    void shownRoute()
    {
        resetRoute12();
        release(pause_.over);
        display_.log.clear();
    }

private slots:
    // Qt Test runs this before each test function. folder_ lasts for the whole run, so the route
    // file is simply written again.
    void init()
    {
        writeFile(folder_.filePath(QStringLiteral("12.hy3")), encodeHy3(makeRoute(5)));
        // Clears the route position and the options a previous test changed, such as
        // bStepSoundSync.
        app_ = AppState();
        OptionRecord& options = app_.settings.options;
        options.folderInfo.strFareDataDir = folder_.path();
        options.soundInfo.strStepSound = QStringLiteral("step.wav");
        display_.log.clear();
        sound_ = HeldSound();
        pause_.over = nullptr;
        session_ = std::make_unique<RouteSession>(app_, display_, sound_, pause_, clock_);
    }

    void aResetShowsTheBannerThenTheStartStopOnceTheLampTestIsOver()
    {
        // The spies have to be connected before the reset, since the change to LampTest is
        // signalled while reset() runs.
        QSignalSpy states(&session(), &RouteSession::stateChanged);
        QSignalSpy tickets(&session(), &RouteSession::ticketDue);
        resetRoute12();
        QCOMPARE(session().state(), RouteSession::State::LampTest);
        QCOMPARE(display_.log, QStringList{QStringLiteral("banner")});
        release(pause_.over);
        QCOMPARE(display_.log, (QStringList{QStringLiteral("banner"), QStringLiteral("zeros"),
                                            QStringLiteral("fares 1"), QStringLiteral("name 1 first")}));
        QCOMPARE(session().state(), RouteSession::State::Shown);
        // One change to LampTest and one to Shown.
        QCOMPARE(states.size(), 2);
        QCOMPARE(tickets.size(), 1);
        QCOMPARE(tickets.front().at(1).toString(), QStringLiteral("03-05-2008"));
    }

    // What is asked during a wait is done afterwards, in the order asked.
    void whatIsAskedDuringTheLampTestFollowsInOrder()
    {
        resetRoute12();
        session().step(StepDirection::Forward);
        // Unlike the steps, this takes effect at once: it was asked after the first step, yet the
        // first fares drawn already read "fares 1 late", and no line of its own appears.
        session().setLateNight(true);
        session().step(StepDirection::Forward);
        session().setCleared(true);
        QCOMPARE(display_.log, QStringList{QStringLiteral("banner")});
        release(pause_.over);
        QCOMPARE(display_.log,
                 (QStringList{QStringLiteral("banner"), QStringLiteral("zeros"), QStringLiteral("fares 1 late"),
                              QStringLiteral("name 1 first"), QStringLiteral("fares 2 late"), QStringLiteral("name 2"),
                              QStringLiteral("fares 3 late"), QStringLiteral("name 3"), QStringLiteral("cleared")}));
        QCOMPARE(session().state(), RouteSession::State::Cleared);
    }

    void aStepWaitsForItsSoundAndHoldsTheNext()
    {
        // Makes the step sound a waited one, so PlaySnd keeps the callback in sound_.waited.
        app_.settings.options.soundInfo.bStepSoundSync = kChosen;
        shownRoute();
        session().step(StepDirection::Forward);
        QCOMPARE(session().state(), RouteSession::State::WaitingForSound);
        session().step(StepDirection::Back);
        QVERIFY(display_.log.isEmpty());
        // Ends the forward step, which draws stop 2, and starts the queued step back, whose own
        // sound fills the slot again for the second release.
        release(sound_.waited);
        QCOMPARE(display_.log, (QStringList{QStringLiteral("fares 2"), QStringLiteral("name 2")}));
        release(sound_.waited);
        QCOMPARE(display_.log, (QStringList{QStringLiteral("fares 2"), QStringLiteral("name 2"),
                                            QStringLiteral("fares 1"), QStringLiteral("name 1 first")}));
        QCOMPARE(session().state(), RouteSession::State::Shown);
    }

    void aSecondResetDuringTheLampTestIsDropped()
    {
        resetRoute12();
        resetRoute12();
        release(pause_.over);
        // release() emptied the slot, so a second reset left in the queue would have started a new
        // pause and filled it.
        QVERIFY(!pause_.over);
        QCOMPARE(display_.log.count(QStringLiteral("banner")), 1);
    }

    void theQuitEndsWhatWaitsAndWhatRuns()
    {
        resetRoute12();
        session().step(StepDirection::Forward);
        session().end();
        // The pause still calls back after end(); that late call must neither draw the start stop
        // nor run the queued step.
        release(pause_.over);
        QCOMPARE(display_.log, QStringList{QStringLiteral("banner")});
        QCOMPARE(session().state(), RouteSession::State::Ended);
        session().step(StepDirection::Forward);
        session().stepWithin(StepDirection::Forward, [] {});
        QCOMPARE(display_.log, QStringList{QStringLiteral("banner")});
        // Neither the queued step nor the two asked after the end moved the position.
        QCOMPARE(app_.route.CurIndex, qint16(0));
    }

    // A failed reset says why and lets what was asked after it run.
    void aFailedResetIsReportedAndTheQueueGoesOn()
    {
        QSignalSpy failures(&session(), &RouteSession::failed);
        session().reset({QStringLiteral("00099"), QStringLiteral("001")});
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.front().front().toString(), QStringLiteral("指定した系統のデータがありません..."));
        QCOMPARE(session().state(), RouteSession::State::Idle);
        resetRoute12();
        QCOMPARE(session().state(), RouteSession::State::LampTest);
    }

    // A job of the console's, such as an announcement, holds the session's own.
    void aJobInTurnHoldsAStepUntilItIsDone()
    {
        shownRoute();
        RouteSession::Done finish;
        // The job only stores its completion callback, so the session counts it as running until
        // finish() is called.
        session().inTurn([&finish](const RouteSession::Done& done) { finish = done; });
        session().step(StepDirection::Forward);
        QVERIFY(display_.log.isEmpty());
        // Steps inside the running job and so draws stop 2 at once, while the step asked before it
        // still waits. That one then goes on from stop 2 to stop 3.
        session().stepWithin(StepDirection::Forward, [] {});
        QCOMPARE(display_.log, (QStringList{QStringLiteral("fares 2"), QStringLiteral("name 2")}));
        finish();
        QCOMPARE(display_.log.last(), QStringLiteral("name 3"));
    }

    void theClearOffShowsTheStopAgainAfterTheClock()
    {
        shownRoute();
        session().setCleared(true);
        session().setCleared(false);
        QCOMPARE(display_.log, (QStringList{QStringLiteral("cleared"), QStringLiteral("clock"),
                                            QStringLiteral("fares 1"), QStringLiteral("name 1 first")}));
        QCOMPARE(session().state(), RouteSession::State::Shown);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(TestRouteSession)
#include "tst_route_session.moc"
