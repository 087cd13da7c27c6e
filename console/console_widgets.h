#pragma once

#include "platform/colorref.h"

#include <QString>

class QFont;
class QWidget;

// Small helpers that give the console's controls their design look.
void setColours(QWidget& widget, ColorRef background, ColorRef text);
void setTextColour(QWidget& widget, ColorRef text);
QFont designFont(const QString& face, qreal points, bool bold = false);
