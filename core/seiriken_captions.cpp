// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/seiriken_captions.h"

namespace {

// Works out the captions of the ticket-number labels for a numbering style. Styles 0 and 1 number
// every label; from style 2 up, label 1 is set apart and the numbers begin at label 2.
constexpr int kLabels = 8;

QString numberCaption(int number, bool zeroFill)
{
    // With zero fill, 3 becomes 03 before both digits are widened.
    return toFullWidth(zeroFill ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString::number(number));
}

// The word of label 1 in styles 2 and above: two styles share each word.
QString firstLabelWord(int style)
{
    switch (style) {
    case 2:
    case 3:
        return QStringLiteral("な し");
    case 4:
    case 5:
        return QStringLiteral("無 券");
    case 6:
    case 7:
        return QStringLiteral("券なし");
    case 8:
    case 9:
        return QStringLiteral("券無し");
    default:
        return {};
    }
}

} // namespace

QString toFullWidth(const QString& text)
{
    QString wide = text;
    for (QChar& c : wide) {
        // The space needs its own case, as the offset below holds only for 0x21 to 0x7E: A, 0x41,
        // becomes 0xFF21.
        if (c == u' ')
            c = QChar(0x3000);
        else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            c = QChar(c.unicode() + 0xFEE0);
    }
    return wide;
}

std::optional<QString> seiriCaption(int style, bool zeroFill, int label)
{
    if (label == 1 && style >= 2)
        return firstLabelWord(style);
    // Style 0 numbers the labels 1 to 8, style 1 numbers them 0 to 7.
    if (style == 0 || style == 1)
        return numberCaption(label - style, zeroFill);
    if (style < 2 || style > 11)
        return std::nullopt;
    // Even styles count from 1 behind the word, odd ones from 2.
    const int first = style % 2 == 0 ? 1 : 2;
    // For label 2, style 4 gives 1 + 2 - 2 = 1 and style 5 gives 2.
    return numberCaption(first + label - 2, zeroFill);
}

SeiriCaptions seiriCaptions(int style, bool zeroFill)
{
    SeiriCaptions result;
    for (int label = 1; label <= kLabels; ++label)
        result.captions[static_cast<size_t>(label - 1)] = seiriCaption(style, zeroFill, label);
    result.firstLabelPoints = style >= 2 && style <= 9 ? 12 : 14;
    return result;
}
