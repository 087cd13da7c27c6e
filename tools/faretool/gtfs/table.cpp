// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/table.h"

// Takes a feed file from bytes to rows in one forward pass. Opening it reads pieces until the
// header row has been parsed, indexes the column names and keeps the rows that came with the
// header in pending_, which readRows hands on before it reads further. Both go through readPiece,
// so the stream, the decoder and the CSV reader carry their state from one piece to the next.
GtfsResult<GtfsTable> GtfsTable::open(FeedFiles& files, const QString& name,
                                      std::initializer_list<QStringView> required)
{
    GtfsTable table;
    table.name_ = name;
    GtfsResult<std::unique_ptr<FeedFileStream>> stream = files.read(name);
    if (const auto* error = std::get_if<GtfsError>(&stream))
        return *error;
    table.stream_ = std::move(std::get<std::unique_ptr<FeedFileStream>>(stream));
    std::vector<CsvRow> rows;
    const CsvReader::RowSink keep = [&rows](const CsvRow& row) { rows.push_back(row); };
    // A piece may end inside the header line, so reading goes on until a row comes out or the file
    // ends.
    for (bool more = true; more && rows.empty();) {
        GtfsResult<bool> read = table.readPiece(keep);
        if (const auto* error = std::get_if<GtfsError>(&read))
            return *error;
        more = std::get<bool>(read);
    }
    if (rows.empty())
        return GtfsError{QStringLiteral("%1: no header line").arg(name)};
    const QStringList& header = rows.front().fields;
    // Inserted from the last, so that a name given twice means its first column.
    for (qsizetype i = header.size() - 1; i >= 0; --i)
        table.columns_.insert(header[i].trimmed(), static_cast<int>(i));
    for (const QStringView column : required) {
        if (table.column(column) < 0)
            return GtfsError{QStringLiteral("%1: no column %2").arg(name, column)};
    }
    rows.erase(rows.begin());
    table.pending_ = std::move(rows);
    return table;
}

std::optional<GtfsError> GtfsTable::readRows(const CsvReader::RowSink& sink)
{
    // These rows stand before what the stream still holds, so they go first to keep the file's
    // order.
    for (const CsvRow& row : pending_)
        sink(row);
    pending_.clear();
    for (;;) {
        GtfsResult<bool> read = readPiece(sink);
        if (auto* error = std::get_if<GtfsError>(&read))
            return *error;
        if (!std::get<bool>(read))
            return std::nullopt;
    }
}

GtfsResult<bool> GtfsTable::readPiece(const CsvReader::RowSink& sink)
{
    GtfsResult<QByteArray> piece = stream_->next();
    if (auto* error = std::get_if<GtfsError>(&piece))
        return *error;
    const QByteArray& bytes = std::get<QByteArray>(piece);
    if (bytes.isEmpty()) {
        csv_.finish(sink);
    } else {
        // The decoder is a member because a piece may end in the middle of a character; it keeps
        // the first bytes until the next piece.
        const QString text = utf8_(bytes);
        if (utf8_.hasError())
            return GtfsError{QStringLiteral("%1: not UTF-8 text").arg(name_)};
        csv_.read(text, sink);
    }
    // Looked at after finish as well as after read, so that a flaw found only at the file's end is
    // refused too.
    if (csv_.errorLine() != 0)
        return GtfsError{QStringLiteral("%1:%2: %3").arg(name_).arg(csv_.errorLine()).arg(csv_.error())};
    return !bytes.isEmpty();
}

QString GtfsTable::value(const CsvRow& row, int column)
{
    // Both a column of -1 and a row shorter than the header give an empty text, so the result of
    // column() can be passed on unchecked.
    return column >= 0 && column < row.fields.size() ? row.fields[column].trimmed() : QString();
}
