#pragma once

#include "console/backlight_frame.h"
#include "console/entry_frames.h"
#include "console/picture_box.h"
#include "console/scroll_frame.h"
#include "console/seiriken_preview.h"
#include "core/stepping.h"

#include <QWidget>

#include <array>
#include <memory>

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
class RouteSession;
class SeirikenBridge;
class SpeechFactory;
class WallClock;
struct AppState;
struct OptionRecord;
struct SettingsRecords;

// What the console and its route session ask of the world beyond what the panel does.
struct ConsoleBackEnds {
    ConsoleSound& sound;
    LampPause& pause;
    SeirikenBridge& seiriken;
    SpeechFactory& speech;
};

// The console "集中操作盤", from which the user runs the panel: its buttons
// and lists drive the route session and show what it reports.
class frmCtl : public QWidget {
    Q_OBJECT

public:
    // The back ends must outlive the window.
    frmCtl(AppState& state, RouteSession& session, Form1& panel, frmOption& options, const PanelServices& services,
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
    // The sliders' scroll speed and pause before a long name moves.
    void scrollingChanged(qint16 speed, qint32 pause);
    // The user confirmed the quit; the console lets go of the sound and the
    // speech once this returns, and the program ends.
    void quitConfirmed();
    // A dialog of the console's opened over the windows, or closed again.
    void dialogOpen(bool open);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectControls();
    void connectSession();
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
    void Command2_Click(int index);
    void Check1_Click();
    void showCleared(bool cleared);
    void cmdTapeBack_Click();
    void cmdTapeNext_Click();
    // An announcement in turn, followed by a data step where its link flag is 1.
    void announce(StepDirection direction);
    // The options dialog opens over both windows, which wait for it to close.
    void Command4_Click();
    void optionsClosed();
    void Command8_Click();
    bool QueryUnload();

    const OptionRecord& options() const;
    void play(const QString& file);
    void drawTicket(qint16 n, const QString& date);
    void showErrorText(const QString& text);

    AppState& state_;
    RouteSession& session_;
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
    bool loaded_ = false;
};
