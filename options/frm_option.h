#pragma once

#include "controls/degit/m_degit.h"
#include "core/option_record.h"
#include "options/color_button.h"
#include "platform/resource_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringView>

#include <optional>

class BacklightButtons;
class Form1;
class MessageBoxes;
class SeirikenBridge;
class WallClock;
struct ControlLayout;
struct OptionBinding;

// What loading a numbered-ticket plug-in reaches beyond the dialog: the
// library that reads it, the boxes that report a rejected file, and the
// console's preview box and company list that it sizes and fills.
struct PluginTargets {
    SeirikenBridge& bridge;
    MessageBoxes& boxes;
    QWidget& previewBox;
    QComboBox& companyList;
};

// The options dialog, the editor of the option store. Its controls and the
// store agree whenever the dialog is closed: the store is taken from the
// controls when a record is put into them and when OK is pressed.
class frmOption : public QDialog {
    Q_OBJECT

public:
    // `options` and `custColors` are the store the dialog edits, `dialogs`
    // serves the pickers and the preview digit, `clock` dates the fixed
    // ticket date; all must outlive the dialog.
    frmOption(OptionRecord& options, CustomColors& custColors, ResourceDialogs& dialogs, const WallClock& clock,
              QWidget* parent = nullptr);

    // The dialog's load step, once: fills the lists, makes today the fixed
    // date and shows the store.
    void Load();

    // The panel that OK applies the options to, and the console's backlight
    // frame; both must outlive the dialog.
    void setDisplayTargets(Form1& panel, BacklightButtons& backlight);

    // Where plug-ins are loaded and shown; all must outlive the dialog.
    // Until they are given, no plug-in loads.
    void setPluginTargets(const PluginTargets& targets);

    // Loads the plug-in at `strFileName` (which the library may rewrite)
    // and shows what it can print: 2 when it loaded, 0 when nothing did.
    qint32 SetPlgin(QString& strFileName);

    // Fills Combo2 with the twelve numbering styles and selects the first.
    void AddComboItem();

    // The store from the controls.
    void GetOptionInfo();
    // `record` into the controls, re-applying the backlight and repainting
    // the preview digit on the way; the store then follows the controls. A
    // value a control cannot take raises 380, leaving the controls and the
    // store with the fields before it.
    void SetOptionInfo(OptionRecord record);

    // The folder chooser's choice, empty when cancelled; `strDefPath` is not used.
    QString GetPathString(const QString& strDefPath);
    // The colour chooser on `objBtn`'s colour; a chosen colour becomes the button's.
    void GetBtnColor(ColorButton& objBtn);

    // The colour chooser's custom colours, kept by the settings file.
    CustomColors& CustColors() { return custColors_; }

    // Any control of the dialog by its name, as "Check3(0)"; a name that is
    // not there, or a control of another kind, raises 340.
    template <class W> W& control(QStringView name) const
    {
        if (auto* widget = qobject_cast<W*>(controls_.value(name.toString())))
            return *widget;
        throwMissing(name);
    }

    QCheckBox& Check1() const { return control<QCheckBox>(u"Check1"); }
    QCheckBox& Check2() const { return control<QCheckBox>(u"Check2"); }
    QCheckBox& Check4() const { return control<QCheckBox>(u"Check4"); }
    QCheckBox& Check5() const { return control<QCheckBox>(u"Check5"); }
    QComboBox& Combo2() const { return control<QComboBox>(u"Combo2"); }
    QComboBox& Combo3() const { return control<QComboBox>(u"Combo3"); }
    QComboBox& Combo5() const { return control<QComboBox>(u"Combo5"); }
    QComboBox& Combo6() const { return control<QComboBox>(u"Combo6"); }
    QGroupBox& Frame3() const { return control<QGroupBox>(u"Frame3"); }
    ColorButton& Command5(int index) const { return element<ColorButton>(u"Command5", index); }
    ColorButton& Command8(int index) const { return element<ColorButton>(u"Command8", index); }
    ColorButton& Command9(int index) const { return element<ColorButton>(u"Command9", index); }
    QRadioButton& Option3(int index) const { return element<QRadioButton>(u"Option3", index); }
    QLineEdit& txtSelectPanel(int index) const { return element<QLineEdit>(u"txtSelectPanel", index); }
    QLabel& Label10() const { return control<QLabel>(u"Label10"); }

    QPushButton& Option1(int index) const { return element<QPushButton>(u"Option1", index); }
    QGroupBox& Frame1(int index) const { return element<QGroupBox>(u"Frame1", index); }
    QPushButton& Option5(int index) const { return element<QPushButton>(u"Option5", index); }
    QGroupBox& Frame2(int index) const { return element<QGroupBox>(u"Frame2", index); }
    QLineEdit& Text2(int index) const { return element<QLineEdit>(u"Text2", index); }
    QGroupBox& Frame6(int index) const { return element<QGroupBox>(u"Frame6", index); }
    QCheckBox& Check3(int index) const { return element<QCheckBox>(u"Check3", index); }
    QComboBox& Combo4(int index) const { return element<QComboBox>(u"Combo4", index); }
    QComboBox& Combo1() const { return control<QComboBox>(u"Combo1"); }
    QRadioButton& Option2(int index) const { return element<QRadioButton>(u"Option2", index); }
    QRadioButton& Option6(int index) const { return element<QRadioButton>(u"Option6", index); }
    QRadioButton& Option7(int index) const { return element<QRadioButton>(u"Option7", index); }
    QLineEdit& txtSelectSound(int index) const { return element<QLineEdit>(u"txtSelectSound", index); }
    QCheckBox& chkUseSeiriPrev() const { return control<QCheckBox>(u"chkUseSeiriPrev"); }
    QGroupBox& Frame10() const { return control<QGroupBox>(u"Frame10"); }
    QGroupBox& Frame7() const { return control<QGroupBox>(u"Frame7"); }
    QLineEdit& txtSeiriPlgDir() const { return control<QLineEdit>(u"txtSeiriPlgDir"); }
    QPushButton& Command1() const { return control<QPushButton>(u"Command1"); }
    QPushButton& Command11() const { return control<QPushButton>(u"Command11"); }
    QListWidget& List1() const { return control<QListWidget>(u"List1"); }
    QPlainTextEdit& txtPlginComment() const { return control<QPlainTextEdit>(u"txtPlginComment"); }
    QRadioButton& Option4(int index) const { return element<QRadioButton>(u"Option4", index); }
    M_Degit& M_Degit1() const { return control<M_Degit>(u"M_Degit1"); }

protected:
    // The dialog has no cancel: Escape and the window manager's close leave it open.
    void reject() override {}

signals:
    // The desktop has nothing that opens `folder`.
    void folderNotOpened(const QString& folder);

private:
    template <class W> W& element(QStringView array, int index) const
    {
        return control<W>(QStringLiteral("%1(%2)").arg(array).arg(index));
    }

    [[noreturn]] static void throwMissing(QStringView name);
    QWidget* createControl(const ControlLayout& layout, QWidget* parent);
    void placeListsInCaptions();
    void fillDesignLists();
    void connectRules();
    void connectPages();
    void connectPickers();
    void showPictureFrames();
    void showPreviewFrames();
    void putBinding(const OptionBinding& binding, OptionRecord& record);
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
    QHash<QString, QWidget*> controls_;
    Form1* panel_ = nullptr;
    BacklightButtons* backlight_ = nullptr;
    std::optional<PluginTargets> plugins_;
    bool loaded_ = false;
};
