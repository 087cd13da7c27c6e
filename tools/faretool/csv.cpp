/*
 * Splits CSV text into rows with a state machine fed one character at a time. Its flags last
 * between calls, so a piece may end anywhere, even inside a quoted field or between CR and LF.
 * Pieces go through read in order, then finish is called once, since a last row without a line end
 * comes out only there. The first error stops both.
 */
#include "tools/faretool/csv.h"

CsvParse parseCsv(const QString& text)
{
    CsvParse result;
    CsvReader reader;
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
                // The run used up the piece, so piece[i] below would lie past its end.
                if (i == piece.size())
                    return;
            }
        }
        take(piece[i], sink);
    }
}

bool CsvReader::isPlain(QChar c)
{
    return c != u',' && c != u'"' && c != u'\n' && c != u'\r';
}

void CsvReader::finish(const RowSink& sink)
{
    if (errorLine_ != 0)
        return;
    // A quote that ends the text has no next character to double it, so it closes the field.
    if (quoteSeen_) {
        quoted_ = false;
        quoteSeen_ = false;
    }
    if (quoted_) {
        errorLine_ = fieldLine_;
        error_ = QStringLiteral("a quoted field is never closed");
        return;
    }
    endRow(sink);
}

void CsvReader::take(QChar c, const RowSink& sink)
{
    if (afterCr_) {
        afterCr_ = false;
        if (c == u'\n')
            return;
    }
    // For "a""b" the second quote waits here, the third makes it one literal quote, and the field
    // reads a"b.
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
            quoteSeen_ = true;
            return;
        }
        if (c == u'\n')
            ++line_;
        field_.append(c);
    } else if (closed_ && c != u',' && c != u'\n' && c != u'\r') {
        errorLine_ = line_;
        error_ = QStringLiteral("text after a quoted field's closing quote");
    } else if (c == u'"' && !fieldStarted_) {
        quoted_ = true;
        fieldStarted_ = true;
        rowHasContent_ = true;
        fieldLine_ = line_;
    } else if (c == u',') {
        closed_ = false;
        row_.fields.append(field_);
        field_.clear();
        fieldStarted_ = false;
        rowHasContent_ = true;
    } else if (c == u'\n' || c == u'\r') {
        afterCr_ = c == u'\r';
        closed_ = false;
        endRow(sink);
        // Counted after endRow, so the finished row keeps its starting line and the next row gets
        // its own.
        row_.line = ++line_;
    } else {
        field_.append(c);
        fieldStarted_ = true;
    }
}

void CsvReader::endRow(const RowSink& sink)
{
    // A blank line meets none of these conditions, while a lone "" has set rowHasContent_ and
    // gives a row with one empty field.
    if (rowHasContent_ || !field_.isEmpty() || !row_.fields.isEmpty()) {
        row_.fields.append(field_);
        sink(row_);
    }
    row_.fields.clear();
    field_.clear();
    fieldStarted_ = false;
    rowHasContent_ = false;
}
