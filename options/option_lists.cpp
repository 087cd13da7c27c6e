// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/option_lists.h"

#include <array>

namespace {

// Builds the item texts of the options dialog's drop-down lists. A switch on the control picks the
// list: fixed wordings are returned directly, while number runs and numbering styles come from two
// helpers. Each call builds a new list and shares no state. Callers work with 0-based positions,
// so the order of the items carries meaning; in a number run, index 0 reads "1" and index 7 reads
// "8".
QStringList numbers(int last)
{
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// The twelve numbering styles of the ticket-number labels, each with its
// highest number; the first is the panel's default.
QStringList numberingStyles()
{
    struct Style {
        QString text;
        int lastNumber;
    };
    const std::array styles{
        Style{QStringLiteral("1,2,3..."), 8},           Style{QStringLiteral("0,1,2..."), 7},
        Style{QStringLiteral("「なし」、1,2..."), 7},   Style{QStringLiteral("「なし」、2,3..."), 8},
        Style{QStringLiteral("「無券」、1,2..."), 7},   Style{QStringLiteral("「無券」、2,3..."), 8},
        Style{QStringLiteral("「券なし」、1,2..."), 7}, Style{QStringLiteral("「券なし」、2,3..."), 8},
        Style{QStringLiteral("「券無し」、1,2..."), 7}, Style{QStringLiteral("「券無し」、2,3..."), 8},
        Style{QStringLiteral("(無地)、1,2..."), 7},     Style{QStringLiteral("(無地)、2,3..."), 8},
    };
    QStringList items;
    for (const Style& style : styles) {
        QString item = style.text % u' ' % QString::number(style.lastNumber);
        // True only on the first pass, before anything is appended, so the first style alone gets
        // the suffix that marks the default: "1,2,3... 8 （既定の表示）".
        if (items.isEmpty())
            item += QStringLiteral(" （既定の表示）");
        items << item;
    }
    return items;
}

} // namespace

QStringList optionListItems(ControlRef list)
{
    using enum OptionControl;
    switch (list.control) {
    case Combo2:
        return numberingStyles();
    case Combo3:
        return {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                QStringLiteral("漢字はゴシック、それ以外は明朝"), QStringLiteral("漢字は明朝、それ以外はゴシック"),
                QStringLiteral("英数字はゴシック、それ以外は明朝")};
    case Combo6:
        return {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
                QStringLiteral("「次は」を表示（同じ大きさ）")};
    case Combo5:
        return {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
                QStringLiteral("「は」だけゴシック体")};
    // Digit positions 1 to 8, the data column 1 to 150.
    case Combo4:
        // Of this array only element 4 runs to 150; its other elements stop at 8.
        return numbers(list.index == 4 ? 150 : 8);
    case Combo1:
        return numbers(150);
    // A control without a list here yields no items, so its item count is 0.
    default:
        return {};
    }
}
