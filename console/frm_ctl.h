#pragma once

#include "console/backlight_frame.h"
#include "console/entry_frames.h"
#include "console/picture_box.h"
#include "console/scroll_frame.h"
#include "console/seiriken_preview.h"

#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ConsoleSound;
class Form1;
struct PanelServices;
class frmOption;
class LampPause;
class mdlM_Tape;
class MessageBoxes;
class QComboBox;
class QGroupBox;
class QPushButton;
class ResourceDialogs;
class SeirikenBridge;
class SpeechFactory;
class WallClock;
struct AppState;
struct OptionRecord;
struct SettingsRecords;

// What the console asks of the world beyond what the panel does.
struct ConsoleBackEnds {
    ConsoleSound& sound;
    LampPause& pause;
    SeirikenBridge& seiriken;
    SpeechFactory& speech;
};

// The console "集中操作盤", from which the user runs the panel.
class frmCtl : public QWidget {
    Q_OBJECT

public:
    // The back ends must outlive the window.
    frmCtl(AppState& state, Form1& panel, frmOption& options, const PanelServices& services,
           const ConsoleBackEnds& backEnds, QWidget* parent = nullptr);
    ~frmCtl() override;

    // The entry frames and their reset buttons, and the two data buttons.
    static constexpr int kListFrame = 0;
    static constexpr int kKeypadFrame = 1;
    static constexpr int kDataBack = 0;
    static constexpr int kDataForward = 1;

    BacklightFrame& Frame2() { return frame2_; }

    // The list frame or the keypad frame; any other index raises 340.
    EntryFrame& Frame1(int index);
    ListEntryFrame& listFrame() { return frame1List_; }
    KeypadFrame& keypadFrame() { return frame1Keypad_; }
    QPushButton& Check1() const { return *check1_; }
    QPushButton& Command2(int index) const { return *command2_.at(static_cast<size_t>(index)); }
    QGroupBox& grpM_Tape() const { return *grpM_Tape_; }
    QPushButton& cmdTapeBack() const { return *cmdTapeBack_; }
    QPushButton& cmdTapeNext() const { return *cmdTapeNext_; }
    QPushButton& cmdTapeStop() const { return *cmdTapeStop_; }
    QPushButton& cmdTapeSet() const { return *cmdTapeSet_; }
    mdlM_Tape& tape() const { return *tape_; }
    ScrollFrame& Frame6() { return frame6_; }
    QPushButton& Command4() const { return *command4_; }
    QPushButton& Command8() const { return *command8_; }
    SeirikenPreview& preview() const { return *preview_; }
    QPushButton& Check4() const { return preview_->Check4(); }
    PictureBox& picSeirikenPrev() const { return preview_->picSeirikenPrev(); }
    QComboBox& Combo1() const { return preview_->Combo1(); }

    // The frame that went behind at the last switch: 0 the lists, 1 the keypad.
    qint16 EntryMode() const { return entryMode_; }
    // Also what the settings file restores: the same as a double-click on that frame.
    void Frame1_DblClick(qint16 index);

    // The ticket date captured by the last reset that got that far.
    QString SetupDate() const { return setupDate_; }

    // Shows stop `n` of the route: fares, information digits, the ticket
    // preview and the stop name. Raises RuntimeError to the caller.
    void DispData(qint16 n);

    void HScroll1_Change(int index);

    // The console's part of the settings, the record CtrlDataInfo (the
    // design's GetCtrlDataInfo and SetCtrlDataInfo). Restoring moves the
    // window, sets the sliders (a value outside 16 bits raises 6, one
    // outside a slider 380), the late-night box, the entry frame in front
    // and the preview fold.
    void capture(SettingsRecords& records) const;
    void restore(const SettingsRecords& records);
    // The first place, the bottom-right corner, kept as what a first run saves.
    void placeFirst();

signals:
    // The user confirmed the quit and the console has let go of the sound
    // and the speech; the program ends when this returns.
    void quitConfirmed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectControls();
    void createTape();
    // Alt with an arrow for data and tape steps, S stop, C display clear,
    // N late-night, R the reset of the entry frame in front.
    void createShortcuts();
    // The console's load step, on its first showing.
    void Load();

    void List2_Click();
    void List3_Click();
    void CommandButton1_Click(int index);
    void Command1_Click(int index);
    void setUpRoute(int index);
    void Command2_Click(int index);
    void Check1_Click();
    void cmdTapeBack_Click();
    void cmdTapeNext_Click();
    void Command4_Click();
    void Command8_Click();
    bool QueryUnload();

    const OptionRecord& options() const;
    void play(const QString& file, const QString& channel, bool wait);
    QString ticketDate() const;
    void drawTicket(qint16 n);
    void showStopName(qint16 n);
    void showErrorText(const QString& text);
    // Runs a reset, a step or a display clear once the one the panel is busy
    // with has finished: pressed while the events queued during a pause or
    // before a stop name run, it would otherwise change the panel half-way
    // through the other and leave it showing two stops.
    void inTurn(std::function<void()> handler);
    // In turn, a handler that has no error report of its own, reporting what it raises.
    template <class Handler> void inTurnReporting(Handler handler);

    AppState& state_;
    Form1& panel_;
    frmOption& options_;
    MessageBoxes& boxes_;
    ResourceDialogs& dialogs_;
    const WallClock& wallClock_;
    ConsoleBackEnds backEnds_;

    ListEntryFrame frame1List_;
    KeypadFrame frame1Keypad_;
    BacklightFrame frame2_;
    ScrollFrame frame6_;
    QPushButton* check1_ = nullptr;
    std::array<QPushButton*, 2> command2_{};
    QGroupBox* grpM_Tape_ = nullptr;
    QPushButton* cmdTapeBack_ = nullptr;
    QPushButton* cmdTapeNext_ = nullptr;
    QPushButton* cmdTapeStop_ = nullptr;
    QPushButton* cmdTapeSet_ = nullptr;
    std::unique_ptr<mdlM_Tape> tape_;
    QPushButton* command4_ = nullptr;
    QPushButton* command8_ = nullptr;
    SeirikenPreview* preview_ = nullptr;

    qint16 entryMode_ = 1;
    // -1 while the keypad's digits write the route, 0 while they write the stop.
    qint16 keyTarget_ = 0;
    QString setupDate_;
    bool resetRunning_ = false;
    bool panelBusy_ = false;
    std::deque<std::function<void()>> waiting_;
    // Set by the confirmed quit. A handler that the quit interrupted, inside
    // a pause or a wait, does nothing more when it resumes.
    bool ended_ = false;
    bool loaded_ = false;
};
