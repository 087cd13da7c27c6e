#include "options/option_values.h"

#include "core/runtime_error.h"

#include <QCheckBox>
#include <QComboBox>

qint16 checkValue(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

void setCheckValue(QCheckBox& box, qint16 value)
{
    static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (value < 0 || value > 2)
        throw RuntimeError(RuntimeError::InvalidPropertyValue);
    box.setCheckState(kStates[value]);
}

bool isTicked(const QCheckBox& box)
{
    return box.checkState() != Qt::Unchecked;
}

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
