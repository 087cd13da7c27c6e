#pragma once

#include <QFont>

// Maps the Windows face names the program asks for ("ＭＳ ゴシック", "ＭＳ 明朝",
// "ＭＳ Ｐゴシック") onto the installed IPA faces; without it Qt silently falls back
// to an unrelated face. Call once after the application object exists.
void installFontSubstitutions();

// The face of a form's captions that set none of their own, a Japanese
// desktop's default: "ＭＳ Ｐゴシック" 9 pt.
QFont formFont();
