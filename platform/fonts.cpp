// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <array>
#include <utility>

namespace {

// One table of Windows and installed face names serves two routes. installedFace() swaps a name
// before a font is made, and installFontSubstitutions() registers the same pairs with Qt for names
// that reach it unswapped.
const std::array<std::pair<QString, QString>, 3>& windowsFaces()
{
    static const std::array<std::pair<QString, QString>, 3> faces{{
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
    }};
    return faces;
}

} // namespace

QString installedFace(const QString& face)
{
    for (const auto& [windows, installed] : windowsFaces()) {
        // The match is exact: "MS ゴシック" in half-width letters is not found and comes back as it
        // is.
        if (face == windows)
            return installed;
    }
    return face;
}

void installFontSubstitutions()
{
    for (const auto& [windows, installed] : windowsFaces())
        QFont::insertSubstitution(windows, installed);
}

QFont formFont()
{
    return QFont(installedFace(QStringLiteral("ＭＳ Ｐゴシック")), 9);
}
