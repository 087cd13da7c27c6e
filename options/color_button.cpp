/*
 * Shows a colour as the button's face through a style sheet, starting with the member's initial
 * value.
 */
#include "options/color_button.h"

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent)
{
    setBackColor(backColor_);
}

void ColorButton::setBackColor(ColorRef colour)
{
    backColor_ = colour;
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }").arg(toQColor(colour).name()));
}
