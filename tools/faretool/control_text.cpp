// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/control_text.h"

#include <algorithm>

// Tests for the Unicode category Cc, which includes the tab, so text where tabs are allowed goes
// through tabsToSpaces first.
bool hasControlCharacter(QStringView text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.category() == QChar::Other_Control; });
}

QList<int> tabsToSpaces(QString& text)
{
    QList<int> lines;
    if (!text.contains(u'\t'))
        return lines;
    int line = 1;
    for (QChar& c : text) {
        if (c == u'\n')
            ++line;
        if (c != u'\t')
            continue;
        c = u' ';
        // Line numbers only rise, so comparing with the last one is enough to list a line of
        // several tabs once.
        if (lines.isEmpty() || lines.last() != line)
            lines << line;
    }
    return lines;
}
