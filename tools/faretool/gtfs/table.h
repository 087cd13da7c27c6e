#pragma once

#include "tools/faretool/csv.h"
#include "tools/faretool/gtfs/gtfs_error.h"

#include <QHash>

#include <initializer_list>

// One file of a feed: UTF-8 CSV whose header names the columns, in any order.
class GtfsTable {
public:
    // The table of the feed file `name`; refused when it is not UTF-8 CSV
    // with a header that has every column of `required`.
    static GtfsResult<GtfsTable> read(const QString& name, const QByteArray& bytes,
                                      std::initializer_list<QStringView> required);

    // The column's index, -1 when the file has no such column.
    int column(QStringView name) const { return columns_.value(name.toString(), -1); }
    // The rows after the header.
    const std::vector<CsvRow>& rows() const { return rows_; }
    // The field of `row` in `column` without surrounding spaces, empty where the row or the file has none.
    static QString value(const CsvRow& row, int column);
    // "stops.txt:12", for messages about a row.
    QString where(const CsvRow& row) const { return QStringLiteral("%1:%2").arg(name_).arg(row.line); }

private:
    QString name_;
    QHash<QString, int> columns_;
    std::vector<CsvRow> rows_;
};
