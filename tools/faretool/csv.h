#pragma once

#include <QString>
#include <QStringList>

#include <functional>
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

// The rows of CSV text given in pieces, read as parseCsv reads the whole,
// so that only the row being read is held.
class CsvReader {
public:
    using RowSink = std::function<void(const CsvRow&)>;

    // Gives each row that `piece` completes to `sink`; nothing more once an error is found.
    void read(QStringView piece, const RowSink& sink);
    // The end of the text: its last row, or the error of a quote left open.
    void finish(const RowSink& sink);

    int errorLine() const { return errorLine_; } // 0 while the text reads well
    const QString& error() const { return error_; }

private:
    static bool isPlain(QChar c);
    void take(QChar c, const RowSink& sink);
    void endRow(const RowSink& sink);

    CsvRow row_{1, {}};
    QString field_;
    bool quoted_ = false;
    // In a quoted field, a quote that the next character makes a doubled quote or the closing one.
    bool quoteSeen_ = false;
    // Right after a closing quote only a comma or the end of the row may come.
    bool closed_ = false;
    // A quote opens a quoted field only as the field's first character.
    bool fieldStarted_ = false;
    bool rowHasContent_ = false;
    // A CR ended the row: a LF right after it belongs to the same line end.
    bool afterCr_ = false;
    int line_ = 1;
    int fieldLine_ = 1;
    int errorLine_ = 0;
    QString error_;
};
