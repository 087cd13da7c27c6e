// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QCheckBox;

// A check box's value as the option record and the settings file keep it:
// 0 unchecked, 1 checked, 2 grey. A value outside them raises 380, as the
// form runtime does.
qint16 checkValue(const QCheckBox& box);
void setCheckValue(QCheckBox& box, qint16 value);

// Whether the box counts as ticked for the controls it enables: checked or grey.
bool isTicked(const QCheckBox& box);
