// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_session.h"

#include "core/app_state.h"
#include "core/console_sound.h"
#include "core/lamp_pause.h"
#include "core/log_categories.h"
#include "core/panel_content.h"
#include "core/route_display.h"
#include "core/route_entry.h"
#include "core/route_load.h"
#include "core/runtime_error.h"
#include "core/wall_clock.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Runs resets, steps, clears and name redraws as jobs from one queue, one at a time, so that a job
// waiting on a timer or a sound is never overtaken. Each job calls its done callback when
// finished, which starts the next one. A reset loads the store, holds the lamp test for this many
// milliseconds and then shows the start stop; a step moves CurIndex and shows the stop there.
// Failures go to the asker of the running job, or out as a signal when it has none. After the
// quit, callbacks that still arrive do nothing.
constexpr int kLampTestMs = 3000;

} // namespace

RouteSession::RouteSession(AppState& state, RouteDisplay& display, ConsoleSound& sound, LampPause& pause,
                           const WallClock& wallClock, QObject* parent)
    : QObject(parent), app_(state), display_(display), sound_(sound), pause_(pause), wallClock_(wallClock)
{}

const OptionRecord& RouteSession::options() const
{
    return app_.settings.options;
}

void RouteSession::setState(State state)
{
    // Setting the same state again emits nothing, so stateChanged always means a real change.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

// Jobs in turn

void RouteSession::inTurn(Job job)
{
    if (state_ == State::Ended)
        return;
    // The job keeps the asker in force now, because asking_ may be different by the time its turn
    // comes.
    waiting_.push_back({std::move(job), asking_});
    runWaiting();
}

bool RouteSession::askAs(const std::shared_ptr<JobAsker>& asker, const std::function<void()>& ask)
{
    {
        // The previous asker comes back when this scope ends, even by an exception, so calls can
        // nest.
        const QScopedValueRollback asking(asking_, asker);
        ask();
    }
    // Jobs that have started have left the queue, so a match here is a job still held back by
    // another.
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& job) { return job.asker == asker; });
}

void RouteSession::runWaiting()
{
    // A job that ends at once ends inside the loop below, which then goes on.
    if (draining_)
        return;
    // A job that finishes at once calls back into this method through finishJob; the flag turns
    // that call away and the loop takes the next job, so a long queue doesn't deepen the stack.
    // When a job finishes later, the flag is down and finishJob restarts the loop.
    const QScopedValueRollback draining(draining_, true);
    while (!jobRunning_ && !waiting_.empty() && state_ != State::Ended) {
        // Taken out of the queue before it runs, since the job may itself add to the queue. This
        // copy also keeps the asker alive for begun() when finishJob has already reset running_.
        const Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        jobRunning_ = true;
        running_ = next.asker;
        next.job([this] { finishJob(); });
        if (next.asker)
            next.asker->begun();
    }
}

void RouteSession::finishJob()
{
    jobRunning_ = false;
    running_.reset();
    runWaiting();
}

void RouteSession::fail(const QString& text)
{
    if (running_)
        running_->failed(text);
    else
        emit failed(text);
}

void RouteSession::end()
{
    // This drops only the jobs that wait. One in the middle of a wait stays, and its callback
    // finds the state Ended and returns without calling done.
    waiting_.clear();
    setState(State::Ended);
}

bool RouteSession::reporting(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const RuntimeError& error) {
        fail(error.description());
        return false;
    }
}

// Reset

void RouteSession::reset(const RouteRequest& request)
{
    // Rather than set up the route inside the one running.
    if (resetRunning_)
        return;
    // resetRunning_ goes up only when the job starts, so two resets asked during a stepping sound
    // both queue and both run.
    inTurn([this, request](const Done& done) { resetJob(request, done); });
}

void RouteSession::resetJob(const RouteRequest& request, const Done& done)
{
    resetRunning_ = true;
    const Done finish = [this, done] {
        // Lowered before done(), because done() may start a queued reset right away; lowering it
        // afterwards would wipe out the flag that the new reset had raised.
        resetRunning_ = false;
        done();
    };
    const auto failWith = [this, finish](const RuntimeError& error) {
        fail(error.number() == RuntimeError::FileNotFound ? QStringLiteral("指定した系統のデータがありません...")
                                                          : error.description());
        finish();
    };
    sound_.play(options().soundInfo.strRouteSetSound, QStringLiteral("S1"));
    RouteStore& store = app_.route;
    store.RouteNoText = request.routeText;
    store.StartStop = startStopFromText(request.startStopText);
    // Emitted before the fare data is read, so listeners hear of the route even when its load then
    // fails.
    emit routeChosen(store.RouteNoText);
    try {
        const RouteLoad outcome = loadRoute(store, options().folderInfo.strFareDataDir);
        if (outcome != RouteLoad::Loaded) {
            fail(routeLoadMessage(outcome));
            return finish();
        }
        display_.showBanner();
    } catch (const RuntimeError& error) {
        return failWith(error);
    }
    setState(State::LampTest);
    pause_.start(kLampTestMs, this, [this, finish, failWith] {
        if (state_ == State::Ended)
            return;
        try {
            endLampTest();
        } catch (const RuntimeError& error) {
            return failWith(error);
        }
        finish();
    });
}

void RouteSession::endLampTest()
{
    display_.endBanner();
    emit routeReady();
    const SeirikenInfo& ticket = options().seirikenInfo;
    // The date must be set before showCurrent(), whose ticketDue signal may carry it.
    setupDate_ = isChosen(ticket.bDateFixed) ? ticket.strFixedDate : systemDateText(wallClock_.now().date());
    qCInfo(lcRoute, "route %s set up from stop %d", qUtf8Printable(app_.route.RouteNoText), app_.route.StartStop);
    showCurrent();
}

// Panel content

void RouteSession::showCurrent()
{
    setState(State::Shown);
    DispData(static_cast<qint16>(app_.route.CurIndex + 1));
}

void RouteSession::DispData(qint16 n)
{
    const RouteStore& route = app_.route;
    display_.showFares(route, n, lateNight_);
    emit ticketDue(n, ticketDate());
    // The first stop of the data is never "next".
    display_.showStopName(route.entry(n).Chimei, n >= 2);
}

QString RouteSession::ticketDate() const
{
    const SeirikenInfo& ticket = options().seirikenInfo;
    // The date of each print wins over the date of the set-up when both are chosen; the fixed date
    // serves when neither is.
    if (isChosen(ticket.bDatePerPrint))
        return systemDateText(wallClock_.now().date());
    if (isChosen(ticket.bDatePerRoute))
        return setupDate_;
    return ticket.strFixedDate;
}

// Stepping, display clear, names

void RouteSession::step(StepDirection direction)
{
    inTurn([this, direction](const Done& done) { stepWithin(direction, done); });
}

// Does not queue itself: the caller must already be in a job, or the step could run in the middle
// of another job's wait.
void RouteSession::stepWithin(StepDirection direction, Done done)
{
    // A job's wait that the quit interrupted steps nothing when it ends.
    if (state_ == State::Ended)
        return;
    RouteStore& store = app_.route;
    const std::optional<qint16> reached = steppedIndex(store, direction);
    if (!reached)
        return done();
    // Moved before the sound is chosen, so the sound belongs to the stop reached, not the one
    // left.
    store.CurIndex = *reached;
    std::optional<QString> sound;
    if (!reporting([&] { sound = steppingSound(options().soundInfo, store.entry(store.CurIndex + 1)); }))
        return done();
    if (!sound) {
        reporting([this] { showCurrent(); });
        return done();
    }
    const bool wait = isChosen(options().soundInfo.bStepSoundSync);
    // Stays in force until showCurrent() in the callback below sets Shown.
    if (wait)
        setState(State::WaitingForSound);
    sound_.PlaySnd(*sound, QStringLiteral("S2"), wait, 0, this, [this, done] {
        if (state_ == State::Ended)
            return;
        reporting([this] { showCurrent(); });
        done();
    });
}

void RouteSession::setCleared(bool cleared)
{
    inTurn([this, cleared](const Done& done) {
        reporting([this, cleared] {
            display_.setCleared(cleared);
            setState(cleared ? State::Cleared : State::Shown);
            emit clearedChanged(cleared);
            if (!cleared)
                DispData(static_cast<qint16>(app_.route.CurIndex + 1));
        });
        done();
    });
}

void RouteSession::redrawName()
{
    inTurn([this](const Done& done) {
        // Goes straight to the display rather than through DispData, so redrawing the name makes
        // no ticket due.
        reporting([this] { display_.redrawName(app_.route.entry(app_.route.CurIndex + 1).Chimei); });
        done();
    });
}

void RouteSession::renameStop(qint16 n, const QString& name)
{
    // Done at once, not in turn: while ticketDue is being emitted a job is running, and a queued
    // rename would come after DispData had read the name.
    app_.route.SetRouteData(n, 1, name);
}
