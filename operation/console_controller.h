// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/route_session.h"
#include "core/settings_records.h"
#include "core/stepping.h"
#include "operation/mdl_m_tape.h"

#include <QAction>
#include <QActionGroup>
#include <QObject>

#include <array>

class ConsoleSound;
class SpeechFactory;
struct AppState;
struct OptionRecord;

// The console's state and commands without its widgets. The console's
// buttons and keys trigger the actions and show the state; the remote
// control, the panel scenes and the trip renderer drive the same actions.
// A disabled action refuses, as its button would.
class ConsoleController : public QObject, public SettingsPart {
    Q_OBJECT

public:
    enum class Command {
        Reset, // from the entry frame in front
        DataBack,
        DataForward,
        Clear,
        LateNight,
        TapeBack,
        TapeNext,
        TapeStop,
        TapeAdjust,
    };
    Q_ENUM(Command)
    static constexpr int kCommands = 9;

    // The entry frames: the digit lists and the keypad.
    static constexpr qint16 kListFrame = 0;
    static constexpr qint16 kKeypadFrame = 1;
    // The keypad's keys: digits 0 to 9, then "系統" and "区間".
    static constexpr int kKeys = 12;
    static constexpr int kRouteKey = 10;
    static constexpr int kStopKey = 11;
    // The scroll sliders and their ranges, larger value first.
    enum class Slider { Speed, Pause };
    Q_ENUM(Slider)
    struct SliderRange {
        int most;
        int least;
    };
    static constexpr std::array<SliderRange, 2> kSliderRanges{{{2000, 1}, {3000, 0}}};

    // The backlight states.
    static constexpr int kBacklights = 3;

    // The back ends must outlive the controller.
    ConsoleController(AppState& state, RouteSession& session, ConsoleSound& sound, SpeechFactory& speech,
                      QObject* parent = nullptr);

    QAction& action(Command command) { return *actions_.at(static_cast<size_t>(command)); }
    const QAction& action(Command command) const { return *actions_.at(static_cast<size_t>(command)); }
    // 0 OFF, 1 ON1, 2 ON2.
    QAction& backlightAction(int index) { return *backlights_.at(static_cast<size_t>(index)); }

    // Route entry

    // The digits picked in the lists: the route's, with the reset sound, and
    // the stop's, with the route set-up sound.
    void pickListRoute(const QString& digits);
    void pickListStop(const QString& digits);
    // A keypad key: the route or stop key chooses what the digits write and
    // empties it; a digit is appended there.
    void pressKey(int index);
    // The keypad's display written whole, as the keys would write it.
    void enterOnKeypad(const QString& route, const QString& stop);
    QString keypadRoute() const { return keypadEntry_.routeText; }
    QString keypadStop() const { return keypadEntry_.startStopText; }
    // Sets up the route entered in `frame`.
    void reset(qint16 frame);
    // The frame sent behind last: 0 the lists, 1 the keypad. Another index
    // is kept but raises 340, as there is no such frame.
    qint16 entryMode() const { return entryMode_; }
    void sendBehind(qint16 frame);
    // Whether the entry frames, the data buttons and the sliders take input:
    // not while the display is cleared.
    bool entryEnabled() const { return !clearShown_; }

    // Display

    // The late-night box as the settings file keeps it: 0, 1 or 2 (grey,
    // which counts as ticked); another value raises 380.
    qint16 lateNight() const { return lateNight_; }
    void setLateNight(qint16 value);
    int backlight() const;
    void setBacklight(int index);
    // A slider's value; one outside its range raises 380.
    int scrollValue(Slider slider) const { return scroll_.at(static_cast<size_t>(slider)); }
    void setScrollValue(Slider slider, int value);

    // A dialog over the windows takes all their input while it is open.
    void setBlocked(bool blocked);

    // Tape

    mdlM_Tape& tape() { return tape_; }
    qint32 tapePosition() const;

    // The console's part of the settings record CtrlDataInfo: the sliders
    // (a value outside 16 bits raises 6, one outside a slider 380), then
    // the late-night box and the entry frame sent behind. The console's
    // window puts its own part between the two.
    void restoreScrolling(const CtrlDataInfo& info);
    void restoreEntry(const CtrlDataInfo& info);
    void restore(const SettingsRecords& records) override;
    void capture(SettingsRecords& records) const override;

    // The console's load: speech starts, in the session's turn, so that the
    // first reset reads whether it works.
    void Load();
    // The confirmed quit: the session ends, then the sound and the speech
    // are let go of, after `quitting` has been told.
    void quit();

signals:
    void keypadChanged();
    void entryModeChanged(qint16 frame);
    void lateNightChanged(qint16 value);
    void backlightChanged(int index);
    void scrollValueChanged(ConsoleController::Slider slider, int value);
    void scrollingChanged(qint16 speed, qint32 pause);
    void tapePositionChanged(qint32 position);
    void blockedChanged(bool blocked);
    // Which actions are enabled, or the tape group, may have changed.
    void enablingChanged();
    void quitting();

private:
    void createActions();
    void connectSession();
    void updateEnabling();
    const OptionRecord& options() const;
    void play(const QString& file);
    void showCleared(bool cleared);
    // An announcement in turn, followed by a data step where its link flag is 1.
    void announce(StepDirection direction);

    AppState& state_;
    RouteSession& session_;
    ConsoleSound& sound_;
    mdlM_Tape tape_;
    std::array<QAction*, kCommands> actions_{};
    QActionGroup backlightGroup_{this};
    std::array<QAction*, kBacklights> backlights_{};

    RouteRequest listEntry_;
    RouteRequest keypadEntry_;
    // -1 while the keypad's digits write the route, 0 while they write the stop.
    qint16 keyTarget_ = 0;
    qint16 entryMode_ = 1;
    qint16 lateNight_ = 0;
    std::array<int, 2> scroll_{kSliderRanges[0].least, kSliderRanges[1].least};
    bool routeReady_ = false;
    // The clear as the session last showed it; the action holds the one asked for.
    bool clearShown_ = false;
    bool blocked_ = false;
};
