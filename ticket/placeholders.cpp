// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/placeholders.h"

#include <QRegularExpression>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Upper limit for the width after the colon: {stop:10} is accepted, {stop:11} is not.
constexpr int kMaxPadding = 10;

struct Placeholder {
    QString name;
    // Stays 0 when no width is written, which numberText() takes as no padding.
    int width = 0;
};

// The names that may take a width. valueText() must send these same names to numberText().
bool isNumber(const QString& name)
{
    return name == u"route" || name == u"seiri" || name == u"stop";
}

bool isKnown(const QString& name)
{
    return isNumber(name) || name == u"chimei" || name == u"date" || name == u"time" || name == u"company";
}

// Takes the text between the braces. On failure it fills error and returns nothing; on success
// error is left alone.
std::optional<Placeholder> parsePlaceholder(const QString& inside, QString& error)
{
    const qsizetype colon = inside.indexOf(u':');
    // Without a colon the index is -1, and left(-1) returns the whole string, so "stop" and
    // "stop:3" both give the name "stop".
    Placeholder placeholder{inside.left(colon)};
    if (!isKnown(placeholder.name)) {
        error = QStringLiteral("unknown placeholder {%1}").arg(inside);
        return std::nullopt;
    }
    if (colon < 0)
        return placeholder;
    // Digits only: toInt() would also take a sign and spaces around them.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString widthText = inside.mid(colon + 1);
    bool ok = false;
    if (digits.match(widthText).hasMatch())
        placeholder.width = widthText.toInt(&ok);
    // ok is still false when the width is empty or not digits, and toInt() clears it on overflow,
    // so one test covers {stop:}, {stop:x} and a number too long for an int.
    if (!ok || !isNumber(placeholder.name) || placeholder.width < 1 || placeholder.width > kMaxPadding) {
        error = QStringLiteral("bad padding in {%1}: only route, seiri and stop take a width of 1 to %2")
                    .arg(inside)
                    .arg(kMaxPadding);
        return std::nullopt;
    }
    return placeholder;
}

// Walks `text`, handing literal runs and placeholders to `out`; the error when it is malformed.
QString walk(const QString& text, const std::function<void(const QString&)>& literal,
             const std::function<void(const Placeholder&)>& value)
{
    QString error;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Doubled braces are tested first, or "{{" would be taken for the start of a placeholder.
        // "{{stop}}" gives the literal {stop}, while "{stop}}" fails at 6, where a single brace is
        // left over. At the end of the text mid() is empty and never matches.
        if ((c == u'{' || c == u'}') && text.mid(i + 1, 1) == c) {
            literal(c);
            i += 2;
        } else if (c == u'}') {
            return QStringLiteral("unmatched '}' at %1").arg(i);
        } else if (c == u'{') {
            const qsizetype end = text.indexOf(u'}', i);
            if (end < 0)
                return QStringLiteral("unmatched '{' at %1").arg(i);
            const std::optional<Placeholder> placeholder = parsePlaceholder(text.mid(i + 1, end - i - 1), error);
            if (!placeholder)
                return error;
            value(*placeholder);
            i = end + 1;
        } else {
            literal(c);
            ++i;
        }
    }
    return {};
}

QString numberText(qint64 value, int width)
{
    // Pads on the left and never cuts: 7 at width 3 gives "007", 1234 stays "1234".
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

QString valueText(const Placeholder& placeholder, const SeirikenTicket& ticket, const QStringList& companies)
{
    if (placeholder.name == u"chimei")
        return ticket.chimei;
    if (placeholder.name == u"date")
        return ticket.date;
    if (placeholder.name == u"time")
        return ticket.time;
    // value() returns an empty string for an index outside the list, such as -1.
    if (placeholder.name == u"company")
        return companies.value(ticket.company);
    if (placeholder.name == u"route")
        return numberText(ticket.routeNo, placeholder.width);
    if (placeholder.name == u"seiri")
        return numberText(ticket.seiriNum, placeholder.width);
    // Only "stop" is left, because isKnown() let no other name through. A new name needs its own
    // branch above.
    return numberText(ticket.stop, placeholder.width);
}

} // namespace

// Runs the same walk as the expansion with callbacks that do nothing, so both follow one grammar.
QString placeholderError(const QString& text)
{
    return walk(
        text, [](const QString&) {}, [](const Placeholder&) {});
}

QString expandPlaceholders(const QString& text, const SeirikenTicket& ticket, const QStringList& companies)
{
    return expandedPieces(text, ticket, companies).join(QString());
}

// The text should have passed placeholderError() first, since the result of walk() is not passed
// on here. "No.{stop:2}" with stop 7 gives the pieces "No." and "07".
QStringList expandedPieces(const QString& text, const SeirikenTicket& ticket, const QStringList& companies)
{
    QStringList pieces;
    QString run;
    walk(
        text, [&run](const QString& literal) { run += literal; },
        [&](const Placeholder& placeholder) {
            // walk() hands over literals one character at a time, so they collect in run until a
            // value ends it; the exchange empties run for the next one.
            if (!run.isEmpty())
                pieces << std::exchange(run, QString());
            pieces << valueText(placeholder, ticket, companies);
        });
    if (!run.isEmpty())
        pieces << run;
    return pieces;
}
