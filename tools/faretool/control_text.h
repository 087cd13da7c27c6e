// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// Names and announcements hold no control character (NUL, ESC, a line
// break, DEL, ...): the panel, the tickets and the speech have nothing to
// show or say for one. A tab, which spreadsheets leave in text, is read as
// a space.

// Whether `text` holds a control character.
bool hasControlCharacter(QStringView text);

// `text` with each tab made a space; the lines (from 1) that had one.
QList<int> tabsToSpaces(QString& text);
