// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/fare_csv.h"

#include "core/csv_reader.h"
#include "tools/faretool/control_text.h"
#include "tools/faretool/int16_text.h"

#include "core/cp932.h"

#include <limits>
#include <optional>

namespace {

// The header names the fare columns that the rows give: fare1 to fareK.
std::optional<int> fareColumns(const QStringList& header)
{
    // The size is tested first, so that header[0] and header[1] exist when they are read. A header
    // of name,seiri alone passes and gives 0 fare columns.
    if (header.size() < 2 || header.size() > 2 + kFareCount || header[0].trimmed() != u"name" ||
        header[1].trimmed() != u"seiri")
        return std::nullopt;
    // Column k must be named for fare k - 1: name,seiri,fare1,fare2 checks fare1 at k = 2 and
    // fare2 at k = 3, and the result is 2.
    for (qsizetype k = 2; k < header.size(); ++k) {
        if (header[k].trimmed() != QStringLiteral("fare%1").arg(k - 1))
            return std::nullopt;
    }
    return static_cast<int>(header.size() - 2);
}

// Returns the reason when the row is not a stop.
QString readStop(const QStringList& fields, int fares, StopRecord& stop)
{
    // A short row is accepted; a long one is refused, which also keeps column - 2 below kFareCount
    // when Fares is indexed.
    if (fields.size() > 2 + fares)
        return QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(2 + fares);
    stop.Chimei = fields[0];
    if (hasControlCharacter(stop.Chimei))
        return QStringLiteral("the name \"%1\" holds a control character").arg(stop.Chimei);
    if (const QStringList changed = cp932::changedCharacters(stop.Chimei); !changed.isEmpty())
        return QStringLiteral("code page 932 would change %1 in the name").arg(changed.join(u' '));
    // Measured on the encoded bytes, since a kanji is one QChar but two bytes in code page 932:
    // 40000 of them make 80000 bytes.
    if (cp932::encode(stop.Chimei).size() > std::numeric_limits<quint16>::max())
        return QStringLiteral("the name is longer than 65535 bytes");
    // Starts after the name. In the row A,5,,160 column 1 sets SeiriNum to 5, the blank column 2
    // sets Fares[0] to 0 and column 3 sets Fares[1] to 160.
    for (qsizetype column = 1; column < fields.size(); ++column) {
        const QString& text = fields[column];
        const std::optional<qint16> value = text.trimmed().isEmpty() ? qint16{0} : int16FromText(text);
        if (!value)
            return QStringLiteral("\"%1\" is not a whole number from -32768 to 32767").arg(text);
        if (column == 1)
            stop.SeiriNum = *value;
        else
            stop.Fares[static_cast<size_t>(column - 2)] = *value;
    }
    return {};
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // The inner quotes are doubled before the outer ones are added, or those would be doubled too:
    // a"b becomes "a""b".
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

std::variant<Hy3Data, FareCsvError> readFareCsv(const QString& text)
{
    const CsvParse parsed = parseCsv(text);
    if (parsed.errorLine != 0)
        return FareCsvError{parsed.errorLine, parsed.error};
    // Must precede front() and size() - 1 below: with no rows the first is undefined and the
    // second wraps round to a huge number.
    if (parsed.rows.empty())
        return FareCsvError{0, QStringLiteral("no header line")};
    const std::optional<int> fares = fareColumns(parsed.rows.front().fields);
    if (!fares)
        return FareCsvError{
            parsed.rows.front().line,
            QStringLiteral("the header must be name,seiri,fare1,...,fareK with K up to %1").arg(kFareCount)};
    // The header row is not counted. This bound lets the cast to qint16 below keep the exact
    // number of stops.
    if (parsed.rows.size() - 1 > static_cast<size_t>(std::numeric_limits<qint16>::max()))
        return FareCsvError{0, QStringLiteral("more than 32767 stops")};

    Hy3Data data;
    for (size_t i = 1; i < parsed.rows.size(); ++i) {
        StopRecord stop;
        if (const QString reason = readStop(parsed.rows[i].fields, *fares, stop); !reason.isEmpty())
            return FareCsvError{parsed.rows[i].line, reason};
        data.stops.push_back(stop);
    }
    data.count = static_cast<qint16>(data.stops.size());
    return data;
}

// With fareColumns above kFareCount the header would be one that readFareCsv refuses; with 0 each
// line holds only name and seiri.
QString fareCsvText(const std::vector<StopRecord>& stops, int fareColumns)
{
    QString text = QStringLiteral("name,seiri");
    for (int k = 1; k <= fareColumns; ++k)
        text += QStringLiteral(",fare%1").arg(k);
    text += u'\n';
    for (const StopRecord& stop : stops) {
        text += csvField(stop.Chimei) + u',' + QString::number(stop.SeiriNum);
        for (int k = 1; k <= fareColumns; ++k)
            text += u',' + QString::number(stop.Fare(k));
        text += u'\n';
    }
    return text;
}
