// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/option_controls.h"

#include "core/runtime_error.h"

namespace {

// A control the dialog made as the class its member holds.
template <class W> W* as(ControlRef ref, QWidget& made)
{
    // qobject_cast also accepts a subclass of W and gives null for anything else, so a control of
    // the wrong class stops here and is never stored under a wrong pointer type.
    if (auto* typed = qobject_cast<W*>(&made))
        return typed;
    throw RuntimeError(RuntimeError::TypeMismatch,
                       QStringLiteral("コントロール '%1' の型が一致しません。").arg(ref.objectName()));
}

} // namespace

// A negative index means a control that is not in an array, and the message then gives the bare
// name; name Text2 with index 1 gives "Text2(1)".
void throwMissingControl(QStringView name, int index)
{
    const QString element = index < 0 ? name.toString() : QStringLiteral("%1(%2)").arg(name).arg(index);
    throw RuntimeError(RuntimeError::ControlArrayElementMissing,
                       QStringLiteral("コントロール配列の要素 '%1' がありません。").arg(element));
}

// The control list expands to one case per name, so a control added to the list is covered here
// without an edit. The names are string literals, which keeps the returned view valid for good.
QStringView controlName(OptionControl control)
{
    switch (control) {
#define FARE_OPTION_ONE(Type, name)                                                                                    \
    case OptionControl::name:                                                                                          \
        return u"" #name;
// All elements of an array share one enumerator, so the size is dropped and the case is the same
// as for a single control.
#define FARE_OPTION_ARRAY(Type, name, size) FARE_OPTION_ONE(Type, name)
        FARE_OPTION_CONTROLS(FARE_OPTION_ONE, FARE_OPTION_ARRAY)
#undef FARE_OPTION_ONE
#undef FARE_OPTION_ARRAY
    case OptionControl::Window:
        break;
    }
    return u"frmOption";
}

// Writes the same form as throwMissingControl, so a control carries one name in both error
// messages.
QString ControlRef::objectName() const
{
    const QStringView name = controlName(control);
    return index < 0 ? name.toString() : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// A pointer still null after the switch means the control was not made, or that the reference
// names the window itself, which has no member here. Both throw, so callers get a reference they
// need not test.
QWidget& OptionControls::widget(ControlRef ref) const
{
    QWidget* found = nullptr;
    switch (ref.control) {
#define FARE_OPTION_ONE(Type, name)                                                                                    \
    case OptionControl::name:                                                                                          \
        found = name;                                                                                                  \
        break;
// The index is used as given, so an array control must be asked for with an index inside its
// array. A gap inside the array holds null and ends in the throw below.
#define FARE_OPTION_ARRAY(Type, name, size)                                                                            \
    case OptionControl::name:                                                                                          \
        found = name[static_cast<std::size_t>(ref.index)];                                                             \
        break;
        FARE_OPTION_CONTROLS(FARE_OPTION_ONE, FARE_OPTION_ARRAY)
#undef FARE_OPTION_ONE
#undef FARE_OPTION_ARRAY
    case OptionControl::Window:
        break;
    }
    if (!found)
        throwMissingControl(controlName(ref.control), ref.index);
    return *found;
}

// The counterpart of widget(): files a newly made control under its member. as() throws before the
// assignment, so a control of the wrong class leaves the member as it was.
void OptionControls::set(ControlRef ref, QWidget& made)
{
    switch (ref.control) {
#define FARE_OPTION_ONE(Type, name)                                                                                    \
    case OptionControl::name:                                                                                          \
        name = as<Type>(ref, made);                                                                                    \
        break;
#define FARE_OPTION_ARRAY(Type, name, size)                                                                            \
    case OptionControl::name:                                                                                          \
        name[static_cast<std::size_t>(ref.index)] = as<Type>(ref, made);                                               \
        break;
        FARE_OPTION_CONTROLS(FARE_OPTION_ONE, FARE_OPTION_ARRAY)
#undef FARE_OPTION_ONE
#undef FARE_OPTION_ARRAY
    case OptionControl::Window:
        // The window is no member of this set, so nothing can be filed under it; widget() refuses
        // it with the same error.
        throwMissingControl(controlName(ref.control), ref.index);
    }
}
