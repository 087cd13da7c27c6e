// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/buttons/graphical_button.h"

// A button that shows a colour option: its face is the option's value.
class ColorButton : public GraphicalButton {
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr) : GraphicalButton(QString(), parent) {}

    ColorRef BackColor() const { return faceColor(); }
    void setBackColor(ColorRef colour) { setFaceColor(colour); }
};
