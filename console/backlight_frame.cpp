// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/backlight_frame.h"

#include "console/action_binding.h"
#include "console/console_widgets.h"
#include "controls/buttons/graphical_button.h"
#include "operation/console_controller.h"

#include <QPushButton>

namespace {

// Builds three exclusive toggle buttons from a table of caption colours and positions, whose index
// is also the number of the controller's backlight action. The binding carries state and clicks.
struct Button {
    ColorRef captionColour;
    int x;
};

const std::array<Button, 3> kButtons{{{0x000000, 5}, {0x0000FF, 41}, {0xFF0000, 76}}};

} // namespace

BacklightFrame::BacklightFrame(ConsoleController& controller, QWidget* parent)
    : QGroupBox(QStringLiteral("バックライト"), parent)
{
    setGeometry(231, 4, 113, 48);
    setColours(*this, 0x000000, 0xFFFFFF);
    for (size_t i = 0; i < option4_.size(); ++i) {
        QAction& action = controller.backlightAction(static_cast<int>(i));
        auto* button = new GraphicalButton(action.text(), this);
        button->setGeometry(kButtons[i].x, 22, 34, 22);
        // This must come before the binding, which copies the checked state: Qt ignores setChecked
        // on a button that is not checkable.
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setCaptionColor(kButtons[i].captionColour);
        bindToAction(*button, action);
        option4_[i] = button;
    }
}
