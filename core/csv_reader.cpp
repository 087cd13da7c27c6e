// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/csv_reader.h"

namespace {

// Splits CSV text with a state machine whose state lives in the reader's members, so a field, a
// doubled quote or a CR LF pair may be cut between two pieces. read() copies runs of plain
// characters in bulk and hands the rest to take(), which moves the quote flags and closes fields
// and rows through endField() and endRow(). finish() must follow the last piece, since a row
// without a line end is given out only there. parseCsv() runs these steps on one whole text.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isRowEnd(QChar c)
{
    return c == u',' || c == u'\n' || c == u'\r';
}

} // namespace

CsvParse parseCsv(const QString& text, CsvDialect dialect)
{
    CsvParse result;
    CsvReader reader(dialect);
    const CsvReader::RowSink keep = [&result](const CsvRow& row) { result.rows.push_back(row); };
    reader.read(text, keep);
    reader.finish(keep);
    result.errorLine = reader.errorLine();
    result.error = reader.error();
    return result;
}

void CsvReader::read(QStringView piece, const RowSink& sink)
{
    for (qsizetype i = 0; i < piece.size() && errorLine_ == 0; ++i) {
        // The plain characters of an unquoted field at once, as most are.
        if (!quoted_ && !quoteSeen_ && !closed_ && !afterCr_) {
            qsizetype end = i;
            while (end < piece.size() && isPlain(piece[end]))
                ++end;
            if (end > i) {
                field_.append(piece.sliced(i, end - i));
                fieldStarted_ = true;
                i = end;
                if (i == piece.size())
                    return;
            }
        }
        take(piece[i], sink);
    }
}

bool CsvReader::isPlain(QChar c) const
{
    // Blanks before a field's quote do not start the field where they are dropped.
    return !isRowEnd(c) && c != u'"' && !(dialect_ == CsvDialect::Sequential && isBlank(c));
}

void CsvReader::finish(const RowSink& sink)
{
    if (errorLine_ != 0)
        return;
    // The text ended right after a quote in a quoted field: nothing came to double it, so it was
    // the closing one and the field is not left open.
    if (quoteSeen_) {
        quoted_ = false;
        quoteSeen_ = false;
    }
    if (quoted_ && dialect_ == CsvDialect::Quoted) {
        errorLine_ = fieldLine_;
        error_ = QStringLiteral("a quoted field is never closed");
        return;
    }
    endRow(sink, false);
}

void CsvReader::take(QChar c, const RowSink& sink)
{
    // The flag goes down whatever comes next, so only one LF is swallowed and CR CR still ends two
    // lines.
    if (afterCr_) {
        afterCr_ = false;
        if (c == u'\n')
            return;
    }
    if (quoteSeen_) {
        quoteSeen_ = false;
        if (c == u'"') {
            field_.append(u'"');
            return;
        }
        quoted_ = false;
        closed_ = true;
    }
    if (quoted_) {
        if (c == u'"') {
            // Only where quotes are doubled may this one stand for a quote.
            quoteSeen_ = dialect_ == CsvDialect::Quoted;
            quoted_ = quoteSeen_;
            closed_ = !quoteSeen_;
            return;
        }
        if (c == u'\n')
            ++line_;
        field_.append(c);
    } else if (closed_ && !isRowEnd(c)) {
        if (dialect_ == CsvDialect::Quoted) {
            errorLine_ = line_;
            error_ = QStringLiteral("text after a quoted field's closing quote");
        }
    } else if (c == u'"' && !fieldStarted_ && dialect_ != CsvDialect::Unquoted) {
        quoted_ = true;
        fieldStarted_ = true;
        rowHasContent_ = true;
        fieldLine_ = line_;
        // In the Sequential dialect blanks before the quote were already collected without
        // starting the field; they are dropped here.
        field_.clear();
    } else if (c == u',') {
        endField();
        rowHasContent_ = true;
    } else if (c == u'\n' || c == u'\r') {
        afterCr_ = c == u'\r';
        endRow(sink, true);
        // The next row starts on this line. Line breaks inside quotes raise `line_` alone, so a
        // row keeps the line where it began.
        row_.line = ++line_;
    } else {
        field_.append(c);
        fieldStarted_ = fieldStarted_ || !isBlank(c) || dialect_ != CsvDialect::Sequential;
    }
}

void CsvReader::endField()
{
    // Blanks inside quotes are data. `quoted_` is still set here when the text ends in an open
    // quote, and that field keeps its blanks too.
    const bool trimmed = dialect_ == CsvDialect::Sequential && !closed_ && !quoted_;
    row_.fields.append(trimmed ? field_.trimmed() : field_);
    field_.clear();
    fieldStarted_ = false;
    closed_ = false;
}

void CsvReader::endRow(const RowSink& sink, bool atLineEnd)
{
    if (dialect_ == CsvDialect::Sequential) {
        // At the end of the text "a,b," gives two fields, while the same text with a line end
        // gives three, the last one empty.
        if (atLineEnd || fieldStarted_)
            endField();
        if (!row_.fields.isEmpty())
            sink(row_);
    } else if (rowHasContent_ || !field_.isEmpty() || !row_.fields.isEmpty()) {
        endField();
        sink(row_);
    }
    row_.fields.clear();
    field_.clear();
    fieldStarted_ = false;
    rowHasContent_ = false;
    closed_ = false;
}
