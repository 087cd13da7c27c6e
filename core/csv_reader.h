// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct CsvRow {
    int line = 0; // 1-based line where the row starts
    QStringList fields;
};

// How a file quotes its fields and where its fields end.
enum class CsvDialect {
    // Quoted fields may hold commas, line breaks and doubled quotes; a quote
    // inside an unquoted field is kept as it is. Blank lines give no row. A
    // quote left open is an error reported with the line where the field
    // began, and so is text after a field's closing quote, with its own line.
    Quoted,
    // Fields read one after another, as the broadcast data are: blanks
    // around an unquoted field are dropped; a quoted field ends at its next
    // quote, what follows it up to the comma is dropped, and a quote left
    // open runs to the end. A blank line is a row of one empty field; an
    // empty field after the last comma of the text is none. Never an error.
    Sequential,
    // Quotes are characters like any other: each line cut at every comma.
    // Blank lines give no row.
    Unquoted,
};

struct CsvParse {
    std::vector<CsvRow> rows;
    int errorLine = 0; // 0 when the text parsed whole
    QString error;
};

CsvParse parseCsv(const QString& text, CsvDialect dialect = CsvDialect::Quoted);

// The rows of CSV text given in pieces, read as parseCsv reads the whole,
// so that only the row being read is held.
class CsvReader {
public:
    using RowSink = std::function<void(const CsvRow&)>;

    explicit CsvReader(CsvDialect dialect = CsvDialect::Quoted) : dialect_(dialect) {}

    // Gives each row that `piece` completes to `sink`; nothing more once an error is found.
    void read(QStringView piece, const RowSink& sink);
    // The end of the text: its last row, or the error of a quote left open.
    void finish(const RowSink& sink);

    int errorLine() const { return errorLine_; } // 0 while the text reads well
    const QString& error() const { return error_; }

private:
    bool isPlain(QChar c) const;
    void take(QChar c, const RowSink& sink);
    void endField();
    void endRow(const RowSink& sink, bool atLineEnd);

    CsvDialect dialect_;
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
