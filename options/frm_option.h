#pragma once

#include "options/color_button.h"
#include "options/display_targets.h"

#include <QDialog>
#include <QHash>
#include <QStringView>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ResourceDialogs;
class WallClock;
struct ControlLayout;

// The options dialog. Its controls are the option store: every part of the
// program reads an option from the control that edits it.
class frmOption : public QDialog {
    Q_OBJECT

public:
    // `dialogs` serves the preview digit, `clock` dates the fixed ticket
    // date; both must outlive the dialog.
    frmOption(ResourceDialogs& dialogs, const WallClock& clock, QWidget* parent = nullptr);

    // The dialog's load step; runs once, whoever touches the dialog first.
    void Load();

    // What SetProp writes to; both must outlive the dialog.
    void setDisplayTargets(OptionPanel& panel, BacklightButtons& backlight);

    // Carries the display options onto the panel and re-applies the backlight.
    void SetProp();

    // Fills Combo2 with the twelve numbering styles and selects the first.
    void AddComboItem();

    // Any control of the dialog by its name, as "Check3(0)"; a name that is
    // not there, or a control of another kind, raises 340.
    template <class W> W& control(QStringView name) const
    {
        if (auto* widget = qobject_cast<W*>(controls_.value(name.toString())))
            return *widget;
        throwMissing(name);
    }

    QCheckBox& Check1() const;
    QCheckBox& Check2() const;
    QCheckBox& Check4() const;
    QCheckBox& Check5() const;
    QComboBox& Combo2() const;
    QComboBox& Combo3() const;
    QComboBox& Combo5() const;
    QComboBox& Combo6() const;
    QGroupBox& Frame3() const;
    ColorButton& Command5(int index) const;
    ColorButton& Command8(int index) const;
    ColorButton& Command9(int index) const;
    QRadioButton& Option3(int index) const;
    QLineEdit& txtSelectPanel(int index) const;
    QLabel& Label10() const;

private:
    template <class W> W& element(QStringView array, int index) const
    {
        return control<W>(QStringLiteral("%1(%2)").arg(array).arg(index));
    }

    [[noreturn]] static void throwMissing(QStringView name);
    QWidget* createControl(const ControlLayout& layout, QWidget* parent);
    void fillDesignLists();
    void connectRules();

    ResourceDialogs& dialogs_;
    const WallClock& clock_;
    QHash<QString, QWidget*> controls_;
    OptionPanel* panel_ = nullptr;
    BacklightButtons* backlight_ = nullptr;
    bool loaded_ = false;
};
