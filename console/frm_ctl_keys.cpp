// SPDX-License-Identifier: GPL-3.0-or-later
// The console driven from the keyboard: Alt with a key that neither the
// digit lists nor a text box use, so a focused control keeps its own keys.

#include "console/frm_ctl.h"
#include "operation/console_controller.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>

void frmCtl::createShortcuts()
{
    using Command = ConsoleController::Command;
    // A disabled action's key does nothing, as its button's click would.
    const auto bind = [this](QKeySequence keys, Command command, QAbstractButton& button) {
        QAction& action = controller_.action(command);
        action.setShortcut(keys);
        addAction(&action);
        const QString key = keys.toString(QKeySequence::NativeText);
        button.setToolTip(button.toolTip().isEmpty() ? key : button.toolTip() + u" (" + key + u')');
    };
    bind(QKeySequence(Qt::ALT | Qt::Key_Right), Command::DataForward, *command2_[kDataForward]);
    bind(QKeySequence(Qt::ALT | Qt::Key_Left), Command::DataBack, *command2_[kDataBack]);
    bind(QKeySequence(Qt::ALT | Qt::Key_Down), Command::TapeNext, *cmdTapeNext_);
    bind(QKeySequence(Qt::ALT | Qt::Key_Up), Command::TapeBack, *cmdTapeBack_);
    bind(QKeySequence(Qt::ALT | Qt::Key_S), Command::TapeStop, *cmdTapeStop_);
    bind(QKeySequence(Qt::ALT | Qt::Key_C), Command::Clear, *check1_);
    bind(QKeySequence(Qt::ALT | Qt::Key_N), Command::LateNight, frame6_.Check2());
    // The reset of the entry frame in front: the one not sent behind last,
    // at first the lists.
    bind(QKeySequence(Qt::ALT | Qt::Key_R), Command::Reset, frame1List_.Command1());
}
