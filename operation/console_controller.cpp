// SPDX-License-Identifier: GPL-3.0-or-later
#include "operation/console_controller.h"

#include "core/app_state.h"
#include "core/console_sound.h"
#include "core/data_path.h"
#include "core/integer.h"
#include "core/route_entry.h"
#include "core/runtime_error.h"

#include <QSignalBlocker>

namespace {

// Turns the console's buttons, keypad and sliders into calls on the route session and the tape
// player, and keeps the state behind them. Entries are only stored when picked or typed; a reset
// passes one of them to the session. Which buttons work is worked out afresh in updateEnabling()
// from the block, the route and the tape. Announcements and speech start-up run as turns of the
// session, each ended by a callback.
struct CommandText {
    ConsoleController::Command command;
    QString caption;
    bool checkable;
};

// The captions of the console's buttons, which the remote control names too.
const std::array<CommandText, ConsoleController::kCommands> kCommandTexts{{
    {ConsoleController::Command::Reset, QStringLiteral("リセット"), false},
    {ConsoleController::Command::DataBack, QStringLiteral("データ戻し"), false},
    {ConsoleController::Command::DataForward, QStringLiteral("データ送り"), false},
    {ConsoleController::Command::Clear, QStringLiteral("表示消去"), true},
    {ConsoleController::Command::LateNight, QStringLiteral("深夜料金"), true},
    {ConsoleController::Command::TapeBack, QStringLiteral("戻し"), false},
    {ConsoleController::Command::TapeNext, QStringLiteral("送り"), false},
    {ConsoleController::Command::TapeStop, QStringLiteral("■"), false},
    {ConsoleController::Command::TapeAdjust, QStringLiteral("調整"), false},
}};

const std::array<QString, ConsoleController::kBacklights> kBacklightCaptions{
    QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};

} // namespace

ConsoleController::ConsoleController(AppState& state, RouteSession& session, ConsoleSound& sound, SpeechFactory& speech,
                                     QObject* parent)
    : QObject(parent), state_(state), session_(session), sound_(sound),
      tape_(state.tape, state.settings.options, sound, speech, this)
{
    // The actions must exist before updateEnabling() runs, since it reaches every one of them.
    createActions();
    connectSession();
    connect(&tape_, &mdlM_Tape::availabilityChanged, this, &ConsoleController::updateEnabling);
    connect(&tape_, &mdlM_Tape::positionChanged, this, &ConsoleController::tapePositionChanged);
    updateEnabling();
}

void ConsoleController::createActions()
{
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Row i of the table becomes actions_[i] without a look at the row's command field, so the
        // order of the rows matters.
        auto* action = new QAction(kCommandTexts[i].caption, this);
        action->setCheckable(kCommandTexts[i].checkable);
        actions_[i] = action;
    }
    // The entry used is that of the frame not named by entryMode_, which is the one sent behind:
    // with kListFrame stored, the keypad's entry goes to the session.
    connect(&action(Command::Reset), &QAction::triggered, this,
            [this] { reset(entryMode_ == kListFrame ? kKeypadFrame : kListFrame); });
    connect(&action(Command::DataBack), &QAction::triggered, this, [this] { session_.step(StepDirection::Back); });
    connect(&action(Command::DataForward), &QAction::triggered, this,
            [this] { session_.step(StepDirection::Forward); });
    connect(&action(Command::Clear), &QAction::toggled, &session_, &RouteSession::setCleared);
    connect(&action(Command::LateNight), &QAction::toggled, this,
            [this](bool ticked) { setLateNight(ticked ? 1 : 0); });
    connect(&action(Command::TapeBack), &QAction::triggered, this, [this] { announce(StepDirection::Back); });
    connect(&action(Command::TapeNext), &QAction::triggered, this, [this] { announce(StepDirection::Forward); });
    connect(&action(Command::TapeStop), &QAction::triggered, this, [this] { tape_.StopSpeech(); });

    for (size_t i = 0; i < backlights_.size(); ++i) {
        auto* action = new QAction(kBacklightCaptions[i], &backlightGroup_);
        action->setCheckable(true);
        const int index = static_cast<int>(i);
        // toggled also fires when an action goes off; only the one that goes on is reported.
        connect(action, &QAction::toggled, this, [this, index](bool checked) {
            if (checked)
                emit backlightChanged(index);
        });
        backlights_[i] = action;
    }
    // Checked after the connections, this emits backlightChanged(0) while the constructor still
    // runs, before an outside receiver can be connected. A view has to ask backlight() for the
    // first value.
    backlights_[0]->setChecked(true);
}

void ConsoleController::connectSession()
{
    // Choosing a route also loads the broadcast data whose file name is derived from the route's
    // text.
    connect(&session_, &RouteSession::routeChosen, this, [this](const QString& routeText) {
        tape_.LoadTape(options().folderInfo.strTapeDataDir, routeFileStem(routeText));
    });
    connect(&session_, &RouteSession::routeReady, this, [this] {
        routeReady_ = true;
        updateEnabling();
    });
    connect(&session_, &RouteSession::clearedChanged, this, &ConsoleController::showCleared);
}

void ConsoleController::updateEnabling()
{
    const bool open = !blocked_;
    const bool entry = open && entryEnabled();
    const bool tape = open && tape_.groupEnabled() && tape_.buttonsEnabled();
    action(Command::Reset).setEnabled(entry);
    action(Command::DataBack).setEnabled(entry && routeReady_);
    action(Command::DataForward).setEnabled(entry && routeReady_);
    // Clear does not depend on the entry or the tape, so clearing the display, which switches the
    // tape group off, leaves the button usable to undo it.
    action(Command::Clear).setEnabled(open && routeReady_);
    action(Command::LateNight).setEnabled(entry);
    for (Command command : {Command::TapeBack, Command::TapeNext, Command::TapeStop, Command::TapeAdjust})
        action(command).setEnabled(tape);
    backlightGroup_.setEnabled(open);
    emit enablingChanged();
}

const OptionRecord& ConsoleController::options() const
{
    return state_.settings.options;
}

void ConsoleController::play(const QString& file)
{
    sound_.play(file, QStringLiteral("S1"));
}

// Route entry

void ConsoleController::pickListRoute(const QString& digits)
{
    listEntry_.routeText = digits;
    play(options().soundInfo.strResetSound);
}

void ConsoleController::pickListStop(const QString& digits)
{
    listEntry_.startStopText = digits;
    play(options().soundInfo.strRouteSetSound);
}

// The route and stop keys pick the field to type into and empty it; other keys go to the field
// picked last. A keyTarget_ of -1 means the route, any other value the starting stop.
void ConsoleController::pressKey(int index)
{
    if (!action(Command::Reset).isEnabled())
        return;
    play(options().soundInfo.strResetSound);
    if (index == kRouteKey) {
        keyTarget_ = -1;
        keypadEntry_.routeText.clear();
    } else if (index == kStopKey) {
        keyTarget_ = 0;
        keypadEntry_.startStopText.clear();
    } else if (keyTarget_ == -1) {
        keypadEntry_.routeText = withKeypadDigit(keypadEntry_.routeText, index, kRouteDigits);
    } else {
        keypadEntry_.startStopText = withKeypadDigit(keypadEntry_.startStopText, index, kStopDigits);
    }
    emit keypadChanged();
}

// Replaces both fields at once, without the key sound and without changing which field the next
// digit goes to.
void ConsoleController::enterOnKeypad(const QString& route, const QString& stop)
{
    keypadEntry_ = {route, stop};
    emit keypadChanged();
}

void ConsoleController::reset(qint16 frame)
{
    // A disabled Reset button also stops calls from code, silently. Any frame other than
    // kKeypadFrame takes the list's entry.
    if (action(Command::Reset).isEnabled())
        session_.reset(frame == kKeypadFrame ? keypadEntry_ : listEntry_);
}

void ConsoleController::sendBehind(qint16 frame)
{
    // Stored before the test, so entryMode_ holds the number even when the error is raised.
    entryMode_ = frame;
    if (frame != kListFrame && frame != kKeypadFrame)
        throw RuntimeError(RuntimeError::ControlArrayElementMissing);
    emit entryModeChanged(frame);
}

// Display

void ConsoleController::setLateNight(qint16 value)
{
    // The values 1 and 2 both tick the button and switch the session on, but the number itself is
    // kept for capture(). A click by the user gives 0 or 1.
    if (value < 0 || value > 2)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    if (value == lateNight_)
        return;
    lateNight_ = value;
    {
        // Without the blocker, ticking the button for a value of 2 would run the toggled handler,
        // which calls setLateNight(1) and overwrites the 2.
        const QSignalBlocker quiet(action(Command::LateNight));
        action(Command::LateNight).setChecked(value != 0);
    }
    session_.setLateNight(value != 0);
    emit lateNightChanged(value);
}

int ConsoleController::backlight() const
{
    for (size_t i = 0; i < backlights_.size(); ++i) {
        if (backlights_[i]->isChecked())
            return static_cast<int>(i);
    }
    return 0;
}

void ConsoleController::setBacklight(int index)
{
    // Goes through the action, so the change is reported by its toggled handler, and choosing the
    // current backlight again emits nothing.
    backlightAction(index).setChecked(true);
}

void ConsoleController::setScrollValue(Slider slider, int value)
{
    const SliderRange range = kSliderRanges.at(static_cast<size_t>(slider));
    // A value out of range is refused with an error, not clamped, and the old one stays.
    if (value > range.most || value < range.least)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    int& kept = scroll_.at(static_cast<size_t>(slider));
    if (kept == value)
        return;
    kept = value;
    emit scrollValueChanged(slider, value);
    // Carries both speed and pause, whichever slider moved, so a receiver needs no second call.
    emit scrollingChanged(static_cast<qint16>(scrollValue(Slider::Speed)), scrollValue(Slider::Pause));
}

void ConsoleController::setBlocked(bool blocked)
{
    if (blocked_ == blocked)
        return;
    blocked_ = blocked;
    // The buttons are brought up to date first, so receivers of blockedChanged find them in their
    // new state.
    updateEnabling();
    emit blockedChanged(blocked);
}

void ConsoleController::showCleared(bool cleared)
{
    clearShown_ = cleared;
    tape_.setGroupEnabled(!cleared);
    updateEnabling();
}

// Settings

void ConsoleController::restoreScrolling(const CtrlDataInfo& info)
{
    setScrollValue(Slider::Speed, toInteger(info.lngScrollSpeed));
    setScrollValue(Slider::Pause, toInteger(info.lngScrollWait));
}

void ConsoleController::restoreEntry(const CtrlDataInfo& info)
{
    setLateNight(info.nLateNight);
    sendBehind(info.nEntryFrame);
}

// Stored values pass the same range checks as live ones. An error from one ends the restore there:
// a bad scroll speed leaves the pause, late night and entry frame untouched.
void ConsoleController::restore(const SettingsRecords& records)
{
    restoreScrolling(records.ctrlDataInfo);
    restoreEntry(records.ctrlDataInfo);
}

// Writes the same four values that restore() reads and leaves the other records alone; the
// backlight is not among them.
void ConsoleController::capture(SettingsRecords& records) const
{
    CtrlDataInfo& info = records.ctrlDataInfo;
    info.lngScrollSpeed = scrollValue(Slider::Speed);
    info.lngScrollWait = scrollValue(Slider::Pause);
    info.nEntryFrame = entryMode_;
    info.nLateNight = lateNight_;
}

// Tape

qint32 ConsoleController::tapePosition() const
{
    return state_.tape.TapePos;
}

// The link test follows every press, also one that did not move at an end.
void ConsoleController::announce(StepDirection direction)
{
    session_.inTurn([this, direction](const RouteSession::Done& done) {
        // The link flag is read inside the callback, at the position the tape has by then. `done`
        // is copied in, as the callback may outlive this call, and exactly one branch takes it on:
        // with a flag of 1 the session steps the same way and receives it, else the turn ends
        // here.
        const auto linked = [this, direction, done] {
            if (tape_.GetLinkFlag(tape_.GetTapePos()) == 1)
                session_.stepWithin(direction, done);
            else
                done();
        };
        if (direction == StepDirection::Forward)
            tape_.TapeNext(linked);
        else
            tape_.TapeBack(linked);
    });
}

void ConsoleController::Load()
{
    // Speech starts up as a turn of its own, and InitSpeech gets the callback that ends it.
    session_.inTurn([this](const RouteSession::Done& done) { tape_.InitSpeech(done); });
}

void ConsoleController::quit()
{
    // The session ends before anything is torn down, and receivers of quitting() run while sound
    // and speech are still there.
    session_.end();
    emit quitting();
    sound_.CloseAllSnd();
    tape_.ReleaseSpeech();
}
