// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader behind building fare data: rows or an error with its line,
// rows written back quoted read as the same fields, and the text read in
// two pieces, as feeds are read, gives what the whole does; the broadcast
// data's and the reading table's dialects read any text without an error.
#include "core/csv_reader.h"
#include "fuzz/fuzz_check.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

QString quoted(const CsvParse& parse)
{
    QString out;
    for (const CsvRow& row : parse.rows) {
        for (qsizetype i = 0; i < row.fields.size(); ++i) {
            if (i > 0)
                out += u',';
            QString field = row.fields[i];
            field.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + field + u'"';
        }
        out += u'\n';
    }
    return out;
}

// The text given to a reader in two pieces, split where its first character says.
CsvParse inTwoPieces(const QString& text, CsvDialect dialect)
{
    CsvParse result;
    CsvReader reader(dialect);
    const CsvReader::RowSink keep = [&result](const CsvRow& row) { result.rows.push_back(row); };
    const qsizetype split = text.isEmpty() ? 0 : text.front().unicode() % (text.size() + 1);
    reader.read(QStringView(text).first(split), keep);
    reader.read(QStringView(text).sliced(split), keep);
    reader.finish(keep);
    result.errorLine = reader.errorLine();
    result.error = reader.error();
    return result;
}

bool sameRows(const CsvParse& a, const CsvParse& b)
{
    return std::ranges::equal(
        a.rows, b.rows, [](const CsvRow& x, const CsvRow& y) { return x.line == y.line && x.fields == y.fields; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (utf8.hasError())
        return 0;
    // The broadcast data's and the reading table's dialects take any text.
    for (const CsvDialect dialect : {CsvDialect::Sequential, CsvDialect::Unquoted}) {
        const CsvParse whole = parseCsv(text, dialect);
        FUZZ_CHECK(whole.errorLine == 0 && whole.error.isEmpty());
        FUZZ_CHECK(sameRows(inTwoPieces(text, dialect), whole));
    }
    const CsvParse parse = parseCsv(text);
    const CsvParse pieces = inTwoPieces(text, CsvDialect::Quoted);
    FUZZ_CHECK(pieces.errorLine == parse.errorLine && pieces.error == parse.error);
    // A lone carriage return ends a line too, so this is an upper bound.
    const int lines = static_cast<int>(text.count(u'\n') + text.count(u'\r')) + 1;
    if (parse.errorLine != 0) {
        FUZZ_CHECK(parse.errorLine >= 1 && parse.errorLine <= lines);
        FUZZ_CHECK(!parse.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(parse.error.isEmpty());
    FUZZ_CHECK(sameRows(pieces, parse));
    int previous = 0;
    for (const CsvRow& row : parse.rows) {
        FUZZ_CHECK(row.line > previous && row.line <= lines);
        FUZZ_CHECK(!row.fields.isEmpty());
        previous = row.line;
    }
    const CsvParse again = parseCsv(quoted(parse));
    FUZZ_CHECK(again.errorLine == 0);
    FUZZ_CHECK(again.rows.size() == parse.rows.size());
    for (std::size_t i = 0; i < parse.rows.size(); ++i)
        FUZZ_CHECK(again.rows[i].fields == parse.rows[i].fields);
    return 0;
}
