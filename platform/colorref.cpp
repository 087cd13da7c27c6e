// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colorref.h"

#include <QWidget>

// Changes only the WindowText role in a copy of the widget's palette, so its other colours stay.
void setTextColour(QWidget& widget, ColorRef colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    widget.setPalette(palette);
}
