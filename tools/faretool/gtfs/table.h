// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/csv_reader.h"
#include "tools/faretool/gtfs/feed_files.h"

#include <QHash>
#include <QStringDecoder>

#include <initializer_list>

// One file of a feed: UTF-8 CSV whose header names the columns, in any
// order. Its rows are read one at a time, so that only what the reader
// keeps of them stays in memory.
class GtfsTable {
public:
    // The feed file `name` with its header read; refused when it cannot be
    // read or its header lacks a column of `required`.
    static GtfsResult<GtfsTable> open(FeedFiles& files, const QString& name,
                                      std::initializer_list<QStringView> required);

    // The column's index, -1 when the file has no such column.
    int column(QStringView name) const { return columns_.value(name.toString(), -1); }
    // Gives each row after the header to `sink`; refused at the first that
    // is no CSV or no UTF-8. `sink` may throw to stop.
    std::optional<GtfsError> readRows(const CsvReader::RowSink& sink);
    // The field of `row` in `column` without surrounding spaces, empty where the row or the file has none.
    static QString value(const CsvRow& row, int column);
    // "stops.txt:12", for messages about a row.
    QString where(const CsvRow& row) const { return QStringLiteral("%1:%2").arg(name_).arg(row.line); }

private:
    // Reads pieces until `sink` has had a row or the file ends; false at its end.
    GtfsResult<bool> readPiece(const CsvReader::RowSink& sink);

    QString name_;
    std::unique_ptr<FeedFileStream> stream_;
    // The decoder drops a byte order mark at the start.
    QStringDecoder utf8_{QStringDecoder::Utf8};
    CsvReader csv_;
    QHash<QString, int> columns_;
    std::vector<CsvRow> pending_; // rows read with the header
};
