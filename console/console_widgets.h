// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colorref.h"

#include <QString>

class QAbstractButton;
class QFont;
class QWidget;

// Small helpers that give the console's controls their design look. A
// control the design gives no colours keeps the desktop's, whatever the
// window around it is painted with.

// The background and text of a window, a frame or a label.
void setColours(QWidget& widget, ColorRef background, ColorRef text);
// The face and caption of a button; a disabled button's caption goes grey.
void setButtonColours(QAbstractButton& button, ColorRef face, ColorRef caption);
QFont designFont(const QString& face, qreal points, bool bold = false);
