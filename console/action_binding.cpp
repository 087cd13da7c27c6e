// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/action_binding.h"

#include <QAbstractButton>
#include <QAction>

// Keeps a button and an action in step: state is copied once, then followed through signals, with
// a checkable pair linked both ways.
void bindToAction(QAbstractButton& button, QAction& action)
{
    button.setEnabled(action.isEnabled());
    QObject::connect(&action, &QAction::enabledChanged, &button, &QAbstractButton::setEnabled);
    if (!action.isCheckable()) {
        QObject::connect(&button, &QAbstractButton::clicked, &action, [&action] { action.trigger(); });
        return;
    }
    button.setChecked(action.isChecked());
    // Qt emits toggled only on a real change, so these two opposite links settle instead of
    // looping.
    QObject::connect(&button, &QAbstractButton::toggled, &action, &QAction::setChecked);
    QObject::connect(&action, &QAction::toggled, &button, &QAbstractButton::setChecked);
}
