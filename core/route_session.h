// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stepping.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class ConsoleSound;
class LampPause;
class RouteDisplay;
class WallClock;
struct AppState;
struct OptionRecord;

// What the console hands to a reset: the route and start stop as entered.
struct RouteRequest {
    QString routeText;
    QString startStopText;
};

// Whoever asks for jobs from outside the console, such as the remote
// control, and hears how they went in place of the console's message box.
class JobAsker {
public:
    virtual ~JobAsker() = default;
    // The job has begun, and what it does at once is done.
    virtual void begun() = 0;
    // A failure of the job, at once or after its waits.
    virtual void failed(const QString& text) = 0;
};

// The run of a route on the panel: reset, step and display clear, and the
// dates of its tickets. The waits (the reset's lamp test, a stepping sound
// played with waiting) are states that a timer or the end of the sound ends;
// whatever is asked meanwhile is held and done afterwards, in order, so the
// panel always shows one stop whole.
class RouteSession : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, LampTest, WaitingForSound, Shown, Cleared, Ended };

    // What runs in turn; it calls `done` once its waits are over.
    using Done = std::function<void()>;
    using Job = std::function<void(Done done)>;

    RouteSession(AppState& state, RouteDisplay& display, ConsoleSound& sound, LampPause& pause,
                 const WallClock& wallClock, QObject* parent = nullptr);

    State state() const { return state_; }

    // Loads the route and runs the lamp test, then shows the start stop. A
    // reset asked while one runs is dropped.
    void reset(const RouteRequest& request);
    // Data back or forward, with its stepping sound.
    void step(StepDirection direction);
    // The display clear on or off.
    void setCleared(bool cleared);
    // Late-night fares from the next stop shown on.
    void setLateNight(bool lateNight) { lateNight_ = lateNight; }
    // After the options changed: the name drawn anew, in turn.
    void redrawName();
    // The quit: nothing more runs, nor what waits.
    void end();

    // Runs `job` once what runs and what was asked before it are done.
    void inTurn(Job job);
    // Runs `ask`; the jobs it asks for are `asker`'s, which hears how they
    // go. True when one of them waits its turn.
    bool askAs(const std::shared_ptr<JobAsker>& asker, const std::function<void()>& ask);
    // Whether a reset would be dropped now.
    bool resetRunning() const { return resetRunning_; }
    // A step done as part of a job in turn, then `done`.
    void stepWithin(StepDirection direction, Done done);

    // A ticket plug-in renamed stop `n`: the name shown from now on.
    void renameStop(qint16 n, const QString& name);

    // The ticket date captured by the last reset that got that far.
    QString SetupDate() const { return setupDate_; }

signals:
    // A reset read its route: the broadcast data of `routeText` goes with it.
    void routeChosen(const QString& routeText);
    // The lamp test is over and the route can be stepped and cleared.
    void routeReady();
    // The ticket of stop `n` is due, dated `date`; before its name shows,
    // since a plug-in may rename the stop.
    void ticketDue(qint16 n, const QString& date);
    // A failure to show, in the words of the handler that met it, of a job
    // that no JobAsker asked for.
    void failed(const QString& text);
    // The display clear went on or off.
    void clearedChanged(bool cleared);
    void stateChanged(RouteSession::State state);

private:
    const OptionRecord& options() const;
    void setState(State state);
    void runWaiting();
    void finishJob();
    // Tells the failure to whoever asked for the job that runs.
    void fail(const QString& text);
    void resetJob(const RouteRequest& request, const Done& done);
    void endLampTest();
    // Shows stop `n`: fares, ticket, name. Raises RuntimeError.
    void DispData(qint16 n);
    void showCurrent();
    QString ticketDate() const;
    // Runs `work`, showing what it raises; true when nothing was raised.
    bool reporting(const std::function<void()>& work);

    AppState& app_;
    RouteDisplay& display_;
    ConsoleSound& sound_;
    LampPause& pause_;
    const WallClock& wallClock_;

    State state_ = State::Idle;
    struct Waiting {
        Job job;
        std::shared_ptr<JobAsker> asker;
    };
    std::deque<Waiting> waiting_;
    std::shared_ptr<JobAsker> asking_;
    std::shared_ptr<JobAsker> running_;
    bool jobRunning_ = false;
    bool draining_ = false;
    bool resetRunning_ = false;
    bool lateNight_ = false;
    QString setupDate_;
};
