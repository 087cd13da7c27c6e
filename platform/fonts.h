// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The installed face that stands for a Windows face name: "ＭＳ ゴシック" is
// IPAGothic, "ＭＳ 明朝" IPAMincho and "ＭＳ Ｐゴシック" IPAPGothic; any other name
// is a face of its own. The program's own fonts ask for the installed face
// directly, since Qt looks a name it has no face of up by sorting every
// installed font for fallbacks, once for each script of the text.
QString installedFace(const QString& face);

// Maps the Windows face names that come from outside, such as a ticket
// plug-in's, onto the installed faces; without it Qt silently falls back to
// an unrelated face. Call once after the application object exists.
void installFontSubstitutions();

// The face of a form's captions that set none of their own, a Japanese
// desktop's default: "ＭＳ Ｐゴシック" 9 pt.
QFont formFont();
