#include "tools/faretool/csv.h"

CsvParse parseCsv(const QString& text)
{
    CsvParse result;
    CsvRow row;
    QString field;
    bool quoted = false;
    // Right after a closing quote only a comma or the end of the row may come.
    bool closed = false;
    // A quote opens a quoted field only as the field's first character.
    bool fieldStarted = false;
    bool rowHasContent = false;
    int line = 1;
    int fieldLine = 1;
    row.line = 1;

    const auto endRow = [&] {
        if (rowHasContent || !field.isEmpty() || !row.fields.isEmpty()) {
            row.fields.append(field);
            result.rows.push_back(row);
        }
        row = CsvRow{};
        field.clear();
        fieldStarted = false;
        rowHasContent = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field.append(u'"');
                ++i;
            } else if (c == u'"') {
                quoted = false;
                closed = true;
            } else {
                if (c == u'\n')
                    ++line;
                field.append(c);
            }
        } else if (closed && c != u',' && c != u'\n' && c != u'\r') {
            result.errorLine = line;
            result.error = QStringLiteral("text after a quoted field's closing quote");
            return result;
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            rowHasContent = true;
            fieldLine = line;
        } else if (c == u',') {
            closed = false;
            row.fields.append(field);
            field.clear();
            fieldStarted = false;
            rowHasContent = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            closed = false;
            endRow();
            row.line = ++line;
        } else {
            field.append(c);
            fieldStarted = true;
        }
    }
    if (quoted) {
        result.errorLine = fieldLine;
        result.error = QStringLiteral("a quoted field is never closed");
        return result;
    }
    endRow();
    return result;
}
