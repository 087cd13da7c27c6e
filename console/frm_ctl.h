// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/backlight_frame.h"
#include "console/entry_frames.h"
#include "console/picture_box.h"
#include "console/scroll_frame.h"
#include "console/seiriken_preview.h"
#include "core/settings_records.h"

#include <QWidget>

#include <array>

struct PanelServices;
class MessageBoxes;
class QComboBox;
class QGroupBox;
class QPushButton;
class ResourceDialogs;
class RouteSession;
class SeirikenBridge;
class WallClock;
struct AppState;
struct OptionRecord;
struct PlgInfo;

// The console "集中操作盤", from which the user runs the panel: its buttons,
// lists and keys trigger the controller's commands and show its state and
// what the route session reports.
class frmCtl : public QWidget, public SettingsPart {
    Q_OBJECT

public:
    // The back ends must outlive the window.
    frmCtl(AppState& state, ConsoleController& controller, RouteSession& session, const PanelServices& services,
           SeirikenBridge& seiriken, QWidget* parent = nullptr);
    ~frmCtl() override;

    // The entry frames and their reset buttons, and the two data buttons.
    static constexpr int kListFrame = ConsoleController::kListFrame;
    static constexpr int kKeypadFrame = ConsoleController::kKeypadFrame;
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
    ScrollFrame& Frame6() { return frame6_; }
    QPushButton& Command4() const { return *command4_; }
    QPushButton& Command8() const { return *command8_; }
    SeirikenPreview& preview() const { return *preview_; }
    QPushButton& Check4() const { return preview_->Check4(); }
    PictureBox& picSeirikenPrev() const { return preview_->picSeirikenPrev(); }
    QComboBox& Combo1() const { return preview_->Combo1(); }

    // The frame that went behind at the last switch: 0 the lists, 1 the keypad.
    qint16 EntryMode() const;
    // Also what the settings file restores: the same as a double-click on that frame.
    void Frame1_DblClick(qint16 index);

    // The console's part of the settings, the record CtrlDataInfo (the
    // design's GetCtrlDataInfo and SetCtrlDataInfo). Restoring moves the
    // window, sets the sliders (a value outside 16 bits raises 6, one
    // outside a slider 380), the late-night box, the entry frame in front
    // and the preview fold.
    void capture(SettingsRecords& records) const override;
    void restore(const SettingsRecords& records) override;
    // The first place, the bottom-right corner, kept as what a first run saves.
    void placeFirst();
    // Moves the console out from under `frame`, another window's outer
    // frame: below it, or beside it when the screen has no room below.
    void keepClearOf(const QRect& frame);

    // The options dialog chose a ticket plug-in: its companies are not known
    // until it has loaded, and then its ticket's size and companies show.
    void pluginChosen();
    void showPlugin(const QString& path, const PlgInfo& info);

signals:
    // 設定... asks for the options dialog.
    void optionsRequested();
    // A dialog of the console's opened over the windows, or closed again.
    void dialogOpen(bool open);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectControls();
    void connectController();
    void connectSession();
    void bindTape();
    // Alt with an arrow for data and tape steps, S stop, C display clear,
    // N late-night, R the reset of the entry frame in front.
    void createShortcuts();
    // The console's load step, on its first showing.
    void Load();

    void showKeypad();
    void showEnabling();
    void showScrollValue(int index, int value);
    void adjustVoice();
    void Command8_Click();
    bool QueryUnload();

    const OptionRecord& options() const;
    void drawTicket(qint16 n, const QString& date);
    void showErrorText(const QString& text);

    AppState& state_;
    ConsoleController& controller_;
    RouteSession& session_;
    MessageBoxes& boxes_;
    ResourceDialogs& dialogs_;
    const WallClock& wallClock_;
    SeirikenBridge& seiriken_;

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
    QPushButton* command4_ = nullptr;
    QPushButton* command8_ = nullptr;
    SeirikenPreview* preview_ = nullptr;

    bool loaded_ = false;
};
