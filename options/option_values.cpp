#include "options/option_values.h"

#include "controls/buttons/check_value.h"

#include "core/runtime_error.h"
#include "options/color_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

qint16 choiceValue(const QAbstractButton& button)
{
    return static_cast<qint16>(button.isChecked() ? -1 : 0);
}

void setChoiceValue(QAbstractButton& button, qint16 value)
{
    if (value != 0)
        button.setChecked(true);
}

qint16 listIndex(const QComboBox& list)
{
    return static_cast<qint16>(list.currentIndex());
}

void setListIndex(QComboBox& list, qint16 index)
{
    if (index < -1 || index >= list.count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    list.setCurrentIndex(index);
}

namespace {

template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Implicit in C++20 for aggregates, but clang before 17 still needs it.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// A control of the kind a binding expects; `W` is const for a const control.
template <class W, class Control> W& as(Control& control)
{
    if (auto* widget = qobject_cast<W*>(&control))
        return *widget;
    throw RuntimeError(RuntimeError::TypeMismatch);
}

} // namespace

void putOption(QWidget& control, const OptionField& field)
{
    std::visit(Overloaded{
                   [&control](QString* text) {
                       if (auto* label = qobject_cast<QLabel*>(&control))
                           label->setText(*text);
                       else
                           as<QLineEdit>(control).setText(*text);
                   },
                   [&control](ColorRef* colour) { as<ColorButton>(control).setBackColor(*colour); },
                   [&control](qint16* value) {
                       if (auto* box = qobject_cast<QCheckBox*>(&control))
                           setCheckValue(*box, *value);
                       else if (auto* list = qobject_cast<QComboBox*>(&control))
                           setListIndex(*list, *value);
                       else
                           setChoiceValue(as<QAbstractButton>(control), *value);
                   },
               },
               field);
}

void takeOption(const QWidget& control, const OptionField& field)
{
    std::visit(Overloaded{
                   [&control](QString* text) {
                       const auto* label = qobject_cast<const QLabel*>(&control);
                       *text = label ? label->text() : as<const QLineEdit>(control).text();
                   },
                   [&control](ColorRef* colour) { *colour = as<const ColorButton>(control).BackColor(); },
                   [&control](qint16* value) {
                       if (const auto* box = qobject_cast<const QCheckBox*>(&control))
                           *value = checkValue(*box);
                       else if (const auto* list = qobject_cast<const QComboBox*>(&control))
                           *value = listIndex(*list);
                       else
                           *value = choiceValue(as<const QAbstractButton>(control));
                   },
               },
               field);
}
