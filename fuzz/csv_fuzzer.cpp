// The CSV reader behind building fare data: rows or an error with its line,
// and rows written back quoted read as the same fields.
#include "fuzz/fuzz_check.h"
#include "tools/faretool/csv.h"

#include <QStringDecoder>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (utf8.hasError())
        return 0;
    const CsvParse parse = parseCsv(text);
    // A lone carriage return ends a line too, so this is an upper bound.
    const int lines = static_cast<int>(text.count(u'\n') + text.count(u'\r')) + 1;
    if (parse.errorLine != 0) {
        FUZZ_CHECK(parse.errorLine >= 1 && parse.errorLine <= lines);
        FUZZ_CHECK(!parse.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(parse.error.isEmpty());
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
