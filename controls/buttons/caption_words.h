// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QFontMetrics;

// The caption to draw in `area` with `flags`, which wrap words: with word
// joiners inside the words of the program's captions, so that lines break
// between words (パネルと整理券|番号表示) rather than inside one
// (パネルと整理|券番号表示), unless a word alone is too wide for the area.
QString captionKeepingWords(const QFontMetrics& metrics, const QRect& area, int flags, const QString& caption);
