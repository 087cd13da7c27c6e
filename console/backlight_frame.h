// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

#include <array>

class ConsoleController;
class QPushButton;

// The console's frame "バックライト": three toggle buttons, OFF, ON1 and
// ON2, showing the controller's backlight state and choosing it.
class BacklightFrame : public QGroupBox {
    Q_OBJECT

public:
    BacklightFrame(ConsoleController& controller, QWidget* parent = nullptr);

    QPushButton& Option4(int index) const { return *option4_.at(static_cast<size_t>(index)); }

private:
    std::array<QPushButton*, 3> option4_{};
};
