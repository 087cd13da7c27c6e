// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/buttons/check_value.h"

#include "core/runtime_error.h"

#include <QCheckBox>

// Converts between a check box's three states and the numbers 0, 1 and 2, and tests for a tick.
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
    // The value is the index into kStates; with 2, Qt also makes the box tristate.
    box.setCheckState(kStates[value]);
}

bool isTicked(const QCheckBox& box)
{
    return box.checkState() != Qt::Unchecked;
}
