// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/option_record.h"
#include "core/settings_records.h"
#include "options/option_controls.h"
#include "platform/resource_dialogs.h"
#include "platform/seiriken_bridge.h"

#include <QDialog>

#include <optional>
#include <span>
#include <utility>

class MessageBoxes;
class WallClock;
struct ControlLayout;
struct OptionBinding;

// The options dialog, the editor of the option store. Its controls are made
// when first needed, on showing the dialog or touching a control; until then
// the store alone takes what is put into it, as the controls would. Once
// made, the controls and the store agree whenever the dialog is closed: the
// store is taken from the controls when a record is put into them and when
// OK is pressed.
class frmOption : public QDialog {
    Q_OBJECT

public:
    // `options` and `custColors` are the store the dialog edits, `dialogs`
    // serves the pickers and the preview digit, `clock` dates the fixed
    // ticket date; all must outlive the dialog.
    frmOption(OptionRecord& options, CustomColors& custColors, ResourceDialogs& dialogs, const WallClock& clock,
              QWidget* parent = nullptr);

    // The dialog's load step, once: makes today the fixed date; the lists
    // are filled and show the store once the controls are made.
    void Load();

    // The library that reads plug-ins and the boxes that report a rejected
    // file; both must outlive the dialog. Until they are given, no plug-in loads.
    void setPluginServices(SeirikenBridge& bridge, MessageBoxes& boxes);

    // Loads the plug-in at `strFileName` (which the library may rewrite)
    // and shows what it can print: 2 when it loaded, 0 when nothing did.
    qint32 SetPlgin(QString& strFileName);

    // Fills Combo2 with the twelve numbering styles and selects the first.
    void AddComboItem();

    // The store from the controls.
    void GetOptionInfo();
    // `record` into the controls, re-applying the backlight and repainting
    // the preview digit on the way; the store follows the controls. A value
    // a control cannot take raises 380, leaving the controls and the store
    // with the fields before it.
    void SetOptionInfo(OptionRecord record);

    // The dialog's part of the settings, the option records: what the
    // controls hold, OK pressed or not, and back through SetOptionInfo.
    void capture(SettingsRecords& records) const;
    void restore(const SettingsRecords& records);

    // The folder chooser's choice, empty when cancelled. `strDefPath` would be its starting folder;
    // the resource library's chooser takes none, so it goes unused.
    QString GetPathString(const QString& strDefPath);
    // The colour chooser on `objBtn`'s colour; a chosen colour becomes the button's.
    void GetBtnColor(ColorButton& objBtn);

    // The colour chooser's custom colours, kept by the settings file.
    CustomColors& CustColors() { return custColors_; }

    // The dialog's controls, each by its name in the design; made at the first call.
    const OptionControls& controls();

    void setVisible(bool visible) override;

protected:
    // The dialog has no cancel: Escape and the window manager's close leave it open.
    void reject() override {}

signals:
    // The desktop has nothing that opens `folder`.
    void folderNotOpened(const QString& folder);
    // OK was pressed and the store taken from the controls: the display
    // options are to be applied, before the dialog closes.
    void applied();
    // Putting a record into the controls has just set the panel pictures and
    // the ticket-number colours, and the store holds them: the backlight
    // shown is to take them up before the next option is put.
    void backlightOptionsPut();
    // The user chose a plug-in file; the company list empties before it loads.
    void pluginChosen();
    // The plug-in at `path` loaded and can print what `info` says: the
    // preview takes its size and, with companies, its company list.
    void pluginLoaded(const QString& path, const PlgInfo& info);

private:
    void build();
    // The load step's part that needs the controls.
    void showLoaded();
    // The plug-in loaded last, in the page's list and comment.
    void showPluginOnPage();
    QWidget* createControl(const ControlLayout& layout, QWidget* parent);
    void placeListsInCaptions();
    void fillDesignLists();
    void connectRules();
    void connectPages();
    void connectPickers();
    void showPictureFrames();
    void showPreviewFrames();
    void putBinding(const OptionBinding& binding, OptionRecord& record);
    void takeBindings(std::span<const OptionBinding> bindings, OptionRecord& record) const;
    void paintPreviewDigit();
    void pickFile(QLineEdit& target, const QList<FileFilter>& filters, const QString& title);
    void Command3_Click(int index);
    void Command4_Click();
    void Command7_Click();
    void Command8_Click(int index);
    void Command10_Click(int index);
    void connectPlugin();
    void Command1_Click();
    void Command11_Click();

    OptionRecord& options_;
    CustomColors& custColors_;
    ResourceDialogs& dialogs_;
    const WallClock& clock_;
    OptionControls controls_;
    SeirikenBridge* bridge_ = nullptr;
    MessageBoxes* boxes_ = nullptr;
    bool loaded_ = false;
    bool built_ = false;
    // The preview digit is to take the digit colours put before it was made.
    bool previewDigitPending_ = false;
    // The plug-in loaded last and what it can print, for the page to show.
    std::optional<std::pair<QString, PlgInfo>> shownPlugin_;
};
