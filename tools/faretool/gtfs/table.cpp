#include "tools/faretool/gtfs/table.h"

#include <QStringDecoder>

GtfsResult<GtfsTable> GtfsTable::read(const QString& name, const QByteArray& bytes,
                                      std::initializer_list<QStringView> required)
{
    // The decoder drops a byte order mark at the start.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return GtfsError{QStringLiteral("%1: not UTF-8 text").arg(name)};
    CsvParse parsed = parseCsv(text);
    if (parsed.errorLine != 0)
        return GtfsError{QStringLiteral("%1:%2: %3").arg(name).arg(parsed.errorLine).arg(parsed.error)};
    if (parsed.rows.empty())
        return GtfsError{QStringLiteral("%1: no header line").arg(name)};

    GtfsTable table;
    table.name_ = name;
    const QStringList& header = parsed.rows.front().fields;
    // Inserted from the last, so that a name given twice means its first column.
    for (qsizetype i = header.size() - 1; i >= 0; --i)
        table.columns_.insert(header[i].trimmed(), static_cast<int>(i));
    for (const QStringView column : required) {
        if (table.column(column) < 0)
            return GtfsError{QStringLiteral("%1: no column %2").arg(name, column)};
    }
    parsed.rows.erase(parsed.rows.begin());
    table.rows_ = std::move(parsed.rows);
    return table;
}

QString GtfsTable::value(const CsvRow& row, int column)
{
    return column >= 0 && column < row.fields.size() ? row.fields[column].trimmed() : QString();
}
