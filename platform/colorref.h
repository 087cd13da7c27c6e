// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colorref.h"

#include <QColor>

class QWidget;

inline QColor toQColor(ColorRef value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF));
}

inline ColorRef fromQColor(const QColor& color)
{
    return colorRef(color.red(), color.green(), color.blue());
}

// The colour a label or a frame writes its text in.
void setTextColour(QWidget& widget, ColorRef colour);
