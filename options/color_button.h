#pragma once

#include "platform/colorref.h"

#include <QPushButton>

// A button that shows a colour option: its background is the option's value.
class ColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    ColorRef BackColor() const { return backColor_; }
    void setBackColor(ColorRef colour);

private:
    ColorRef backColor_ = 0;
};
