// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/degit/m_degit.h"
#include "options/color_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringView>

#include <array>

// Every control of the options dialog, each named here once: its class and,
// for a control array, one more than its highest index. An index that the
// design leaves out of an array has no control. The layout table places
// them; the compiler checks every use of a name.
// clang-format off
#define FARE_OPTION_CONTROLS(ONE, ARRAY)           \
    ARRAY(QPushButton, Option1, 6)                 \
    ARRAY(QGroupBox, Frame1, 6)                    \
    ONE(QPushButton, Command4)                     \
    ARRAY(QLabel, Label3, 2)                       \
    ARRAY(QPushButton, Command3, 2)                \
    ARRAY(QLineEdit, Text2, 2)                     \
    ARRAY(QPushButton, Command10, 2)               \
    ONE(QGroupBox, Frame4)                         \
    ONE(QGroupBox, Frame3)                         \
    ONE(QCheckBox, Check1)                         \
    ONE(QLabel, Label12)                           \
    ARRAY(QLabel, Label5, 2)                       \
    ONE(QLabel, Label15)                           \
    ARRAY(QLabel, Label4, 6)                       \
    ARRAY(ColorButton, Command5, 3)                \
    ONE(QComboBox, Combo2)                         \
    ONE(QCheckBox, Check2)                         \
    ARRAY(QRadioButton, Option3, 8)                \
    ARRAY(QGroupBox, Frame6, 3)                    \
    ARRAY(QPushButton, Command6, 3)                \
    ARRAY(QLineEdit, txtSelectPanel, 3)            \
    ARRAY(QGroupBox, Frame5, 2)                    \
    ARRAY(QLabel, Label6, 4)                       \
    ARRAY(ColorButton, Command8, 3)                \
    ONE(M_Degit, M_Degit1)                         \
    ARRAY(QComboBox, Combo4, 5)                    \
    ARRAY(QCheckBox, Check3, 5)                    \
    ONE(QLabel, Label7)                            \
    ONE(QGroupBox, Frame11)                        \
    ONE(QGroupBox, Frame12)                        \
    ARRAY(ColorButton, Command9, 3)                \
    ARRAY(QLabel, Label8, 3)                       \
    ONE(QComboBox, Combo3)                         \
    ONE(QLabel, Label9)                            \
    ONE(QCheckBox, Check4)                         \
    ONE(QComboBox, Combo6)                         \
    ONE(QLabel, Label17)                           \
    ONE(QComboBox, Combo5)                         \
    ONE(QLabel, Label16)                           \
    ONE(QCheckBox, Check5)                         \
    ARRAY(QPushButton, cmdSelectSound, 11)         \
    ARRAY(QLineEdit, txtSelectSound, 11)           \
    ARRAY(QLabel, Label1, 12)                      \
    ARRAY(QPushButton, Option5, 2)                 \
    ARRAY(QGroupBox, Frame2, 2)                    \
    ONE(QGroupBox, Frame8)                         \
    ARRAY(QRadioButton, Option2, 4)                \
    ONE(QComboBox, Combo1)                         \
    ARRAY(QRadioButton, Option6, 2)                \
    ONE(QGroupBox, Frame9)                         \
    ARRAY(QRadioButton, Option7, 2)                \
    ONE(QCheckBox, chkUseSeiriPrev)                \
    ONE(QGroupBox, Frame10)                        \
    ONE(QGroupBox, Frame7)                         \
    ONE(QLabel, Label2)                            \
    ONE(QLineEdit, txtSeiriPlgDir)                 \
    ONE(QPushButton, Command1)                     \
    ONE(QPushButton, Command11)                    \
    ONE(QLabel, Label11)                           \
    ONE(QLabel, Label13)                           \
    ONE(QPlainTextEdit, txtPlginComment)           \
    ONE(QListWidget, List1)                        \
    ARRAY(QRadioButton, Option4, 3)                \
    ONE(QLabel, Label14)                           \
    ONE(QPushButton, Command7)                     \
    ONE(QLabel, Label10)
// clang-format on

// A control of the dialog by its name, for the tables that list controls.
enum class OptionControl : quint8 {
    Window, // the dialog itself, as the parent of the controls on it
#define FARE_OPTION_ONE(Type, name) name,
#define FARE_OPTION_ARRAY(Type, name, size) name,
    FARE_OPTION_CONTROLS(FARE_OPTION_ONE, FARE_OPTION_ARRAY)
#undef FARE_OPTION_ONE
#undef FARE_OPTION_ARRAY
};

// The number of indexes of a control array; 0 for a control that is none.
constexpr int arraySize(OptionControl control)
{
    switch (control) {
#define FARE_OPTION_ONE(Type, name)                                                                                    \
    case OptionControl::name:                                                                                          \
        return 0;
#define FARE_OPTION_ARRAY(Type, name, size)                                                                            \
    case OptionControl::name:                                                                                          \
        return size;
        FARE_OPTION_CONTROLS(FARE_OPTION_ONE, FARE_OPTION_ARRAY)
#undef FARE_OPTION_ONE
#undef FARE_OPTION_ARRAY
    case OptionControl::Window:
        break;
    }
    return 0;
}

// Raises 340, as the form runtime does for an element that is not there.
[[noreturn]] void throwMissingControl(QStringView name, int index);

// The name of a control or control array, as "Check3".
QStringView controlName(OptionControl control);

// One control: a control, or an element of a control array by its index.
// An index outside the array does not compile in a table made at compile
// time and raises 340 at run time.
struct ControlRef {
    OptionControl control;
    int index;

    constexpr ControlRef(OptionControl named, int element = -1) : control(named), index(element)
    {
        const int size = arraySize(named);
        if (size == 0 ? element != -1 : element < 0 || element >= size)
            throwMissingControl(controlName(named), element);
    }

    // The object name of the design, as "Check3(0)".
    QString objectName() const;

    friend constexpr bool operator==(const ControlRef&, const ControlRef&) = default;
};

// The dialog's controls, one typed member per control or control array.
struct OptionControls {
#define FARE_OPTION_ONE(Type, name) Type* name = nullptr;
#define FARE_OPTION_ARRAY(Type, name, size) std::array<Type*, size> name{};
    FARE_OPTION_CONTROLS(FARE_OPTION_ONE, FARE_OPTION_ARRAY)
#undef FARE_OPTION_ONE
#undef FARE_OPTION_ARRAY

    // The control `ref` names; one the design leaves out raises 340.
    QWidget& widget(ControlRef ref) const;
    // Makes `made` the control `ref` names; one of another class raises 13.
    void set(ControlRef ref, QWidget& made);
};
