// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/csv_reader.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Rows = QList<QStringList>;
// QTest carries a data column as a metatype, and this declares the dialect as one for the
// "dialect" column of rows_data().
Q_DECLARE_METATYPE(CsvDialect)

namespace {

// What one reader gave over its whole life. rows and lines grow together, so lines[i] is the line
// where rows[i] began. Rows delivered before an error stay in, which lets errors() compare them.
struct Read {
    Rows rows;
    QList<int> lines;
    int errorLine = 0;
    QString error;
};

// `text` given to one reader in two pieces, cut at `cut`, as feeds are read from a zip.
Read readInTwo(CsvDialect dialect, const QString& text, qsizetype cut)
{
    Read read;
    CsvReader reader(dialect);
    const CsvReader::RowSink keep = [&read](const CsvRow& row) {
        read.rows.append(row.fields);
        read.lines.append(row.line);
    };
    // first(cut) and sliced(cut) cover the text without overlap. A cut at 0 or at the text's size
    // makes one piece empty, so an empty piece is read too.
    reader.read(QStringView(text).first(cut), keep);
    reader.read(QStringView(text).sliced(cut), keep);
    // A last row without a line end, or a quote left open, can only be settled once the reader
    // knows that no more text follows. The error is therefore fetched after this call.
    reader.finish(keep);
    read.errorLine = reader.errorLine();
    read.error = reader.error();
    return read;
}

} // namespace

class TestCsvReader : public QObject {
    Q_OBJECT

private slots:
    // Every row read at every cut of the text into two pieces, so that each
    // quoted field, doubled quote and CR LF also lies across a piece's end.
    void rows_data()
    {
        QTest::addColumn<CsvDialect>("dialect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<int>>("lines");
        const CsvDialect quoted = CsvDialect::Quoted;
        QTest::newRow("quoted comma and doubled quotes")
            << quoted << QStringLiteral("stop_id,stop_name\r\n1001,\"駅前,ﾊﾞｽ停 \"\"北口\"\"\"\r\n")
            << Rows{{u"stop_id"_s, u"stop_name"_s}, {u"1001"_s, u"駅前,ﾊﾞｽ停 \"北口\""_s}} << QList<int>{1, 2};
        QTest::newRow("quoted field over two lines")
            << quoted << QStringLiteral("\"市役所前\r\n（東口）\",1\r\n2,3\r\n")
            << Rows{{u"市役所前\r\n（東口）"_s, u"1"_s}, {u"2"_s, u"3"_s}} << QList<int>{1, 3};
        QTest::newRow("CR LF, LF and CR alone")
            << quoted << QStringLiteral("a,1\r\nb,2\nc,3\rd,4\r\n")
            << Rows{{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}, {u"d"_s, u"4"_s}} << QList<int>{1, 2, 3, 4};
        QTest::newRow("missing final newline")
            << quoted << QStringLiteral("1001,駅前\r\n1002,\"本町２丁目\"")
            << Rows{{u"1001"_s, u"駅前"_s}, {u"1002"_s, u"本町２丁目"_s}} << QList<int>{1, 2};
        // A comma opens one more field even when the text ends right after it. Compare the last
        // comma under Sequential below.
        QTest::newRow("empty trailing field")
            << quoted << QStringLiteral("1001,市役所前,\r\n1002,ﾀｰﾐﾅﾙ,")
            << Rows{{u"1001"_s, u"市役所前"_s, u""_s}, {u"1002"_s, u"ﾀｰﾐﾅﾙ"_s, u""_s}} << QList<int>{1, 2};
        QTest::newRow("blank lines give no row, a quote inside a field stays")
            << quoted << QStringLiteral("\r\n5\"号,x\r\n\r\n\"\"\r\n") << Rows{{u"5\"号"_s, u"x"_s}, {u""_s}}
            << QList<int>{2, 4};

        const CsvDialect sequential = CsvDialect::Sequential;
        QTest::newRow("sequential: blanks around unquoted fields dropped, quoted kept")
            << sequential << QStringLiteral("  駅前  , 1 ,\t\"  中央  \"  \r\n")
            << Rows{{u"駅前"_s, u"1"_s, u"  中央  "_s}} << QList<int>{1};
        // The second quote closes the field and the rest up to the comma is dropped: the first
        // line gives 次は, the second a,b with its comma kept.
        QTest::newRow("sequential: a quoted field ends at its next quote")
            << sequential << QStringLiteral("\"次は\"\"本町\", 0,0\r\n\"a,b\"c\"d\",1\r\n")
            << Rows{{u"次は"_s, u"0"_s, u"0"_s}, {u"a,b"_s, u"1"_s}} << QList<int>{1, 2};
        QTest::newRow("sequential: a blank line is an empty field")
            << sequential << QStringLiteral("a,0,0\r\n  \r\nb") << Rows{{u"a"_s, u"0"_s, u"0"_s}, {u""_s}, {u"b"_s}}
            << QList<int>{1, 2, 3};
        QTest::newRow("sequential: no field after the text's last comma")
            << sequential << QStringLiteral("a,0,\r\nb,1,") << Rows{{u"a"_s, u"0"_s, u""_s}, {u"b"_s, u"1"_s}}
            << QList<int>{1, 2};
        // Commas and line ends after the open quote belong to the field, and no error is raised,
        // unlike in Quoted.
        QTest::newRow("sequential: a quote left open runs to the end")
            << sequential << QStringLiteral("a,0,0\r\n\"終点\r\nです,1")
            << Rows{{u"a"_s, u"0"_s, u"0"_s}, {u"終点\r\nです,1"_s}} << QList<int>{1, 2};

        QTest::newRow("unquoted: quotes are characters, blanks kept")
            << CsvDialect::Unquoted << QStringLiteral("\"駅前\", ｴｷﾏｴ\r\n\r\nﾊﾞｽ\"停,バステイ,\n")
            << Rows{{u"\"駅前\""_s, u" ｴｷﾏｴ"_s}, {u"ﾊﾞｽ\"停"_s, u"バステイ"_s, u""_s}} << QList<int>{1, 3};
    }

    void rows()
    {
        QFETCH(CsvDialect, dialect);
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        QFETCH(QList<int>, lines);
        // The bound is inclusive so that the last round puts the whole text in the first piece.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            const Read read = readInTwo(dialect, text, cut);
            QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
            QCOMPARE(read.rows, rows);
            QCOMPARE(read.lines, lines);
        }
        // The one-call form gets the whole text, and only its error line and row count are
        // compared.
        const CsvParse whole = parseCsv(text, dialect);
        QCOMPARE(whole.errorLine, 0);
        QCOMPARE(qsizetype(whole.rows.size()), rows.size());
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rowsBefore");
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<QString>("error");
        QTest::newRow("a quote left open, at the line where the field began")
            << QStringLiteral("1001,駅前\r\n1002,\"本町\r\n２丁目\r\n") << Rows{{u"1001"_s, u"駅前"_s}} << 2
            << QStringLiteral("a quoted field is never closed");
        QTest::newRow("text after a closing quote, at its own line")
            << QStringLiteral("1001,駅前\r\n\"本町\r\n\"２丁目,1\r\n1003,x\r\n") << Rows{{u"1001"_s, u"駅前"_s}} << 3
            << QStringLiteral("text after a quoted field's closing quote");
    }

    void errors()
    {
        QFETCH(QString, text);
        QFETCH(Rows, rowsBefore);
        QFETCH(int, errorLine);
        QFETCH(QString, error);
        // With a cut past the error, the second piece goes to a reader that has already failed; it
        // must add no row and keep the first error.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            const Read read = readInTwo(CsvDialect::Quoted, text, cut);
            QCOMPARE(read.rows, rowsBefore);
            QCOMPARE(read.errorLine, errorLine);
            QCOMPARE(read.error, error);
        }
    }
};

QTEST_APPLESS_MAIN(TestCsvReader)
#include "tst_csv_reader.moc"
