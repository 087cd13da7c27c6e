#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct CsvRow {
    int line = 0; // 1-based line where the row starts
    QStringList fields;
};

// Comma-separated rows: quoted fields may hold commas, line breaks and
// doubled quotes; a quote inside an unquoted field is kept as it is. Blank
// lines give no row. A quote left open is an error reported with the line
// where the field began, and so is text after a field's closing quote,
// with its own line.
struct CsvParse {
    std::vector<CsvRow> rows;
    int errorLine = 0; // 0 when the text parsed whole
    QString error;
};

CsvParse parseCsv(const QString& text);
