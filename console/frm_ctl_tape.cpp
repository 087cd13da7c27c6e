// SPDX-License-Identifier: GPL-3.0-or-later
// The console's tape buttons.

#include "console/action_binding.h"
#include "console/frm_ctl.h"
#include "console/voice_dialog.h"
#include "operation/console_controller.h"
#include "sound/speech.h"

#include <QPushButton>

// Ties the four tape buttons to the controller's actions and opens the voice dialog when the
// adjust action is triggered.
void frmCtl::bindTape()
{
    using Command = ConsoleController::Command;
    bindToAction(*cmdTapeBack_, controller_.action(Command::TapeBack));
    bindToAction(*cmdTapeNext_, controller_.action(Command::TapeNext));
    bindToAction(*cmdTapeStop_, controller_.action(Command::TapeStop));
    bindToAction(*cmdTapeSet_, controller_.action(Command::TapeAdjust));
    connect(&controller_.action(Command::TapeAdjust), &QAction::triggered, this, &frmCtl::adjustVoice);
}

void frmCtl::adjustVoice()
{
    Speech* speech = controller_.tape().speech();
    // Without a speech component, or with one that has no adjustable voice, nothing opens. The
    // leading :: calls the free function; without it the name would mean this method.
    if (AdjustableVoice* voice = speech ? speech->adjustableVoice() : nullptr)
        ::adjustVoice(*voice, this, QStringLiteral("音声の調節"));
}
