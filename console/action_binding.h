// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QAction;

// A button that shows `action`: enabled as it is, checked as it is when it
// is checkable, and triggering it when pressed.
void bindToAction(QAbstractButton& button, QAction& action);
