// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Runs faretool's tape commands (dump, build, reading, say) on small input files and checks the
// exit code, the two output streams and the files they leave. Qt calls the private slots one by
// one on a single object, so dir_ and the files in it outlive each test and each data row. Tests
// that expect no output file name it no.csv, a name no test here may ever create. The tests that
// need speech skip themselves when FARE_WITH_SPEECH is false.
class TestFaretoolTape : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // A place-name dictionary of the right size with its blocks scrambled,
    // installed beside a copy of the tool: left out with a warning, not loaded.
    void aDamagedPlaceDictionaryIsNotLoaded()
    {
        // An ordinary if and not an #if, so the macro must have a value in both kinds of build and
        // the body below compiles in both.
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        // A root of its own: the copied tool is expected to find its dictionary in share/517 next
        // to bin, and the dictionary the build made stays as it was.
        QTemporaryDir install;
        QVERIFY(install.isValid());
        QVERIFY(QDir().mkpath(install.filePath(QStringLiteral("bin"))));
        QVERIFY(QDir().mkpath(install.filePath(QStringLiteral("share/517"))));
        const QString tool = install.filePath(QStringLiteral("bin/faretool"));
        QVERIFY(QFile::copy(QStringLiteral(FARETOOL_PATH), tool));
        // setPermissions() replaces the whole set, so reading has to be named along with
        // executing.
        QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner));
        const QString dictionary = install.filePath(QStringLiteral("share/517/places.dic"));
        // The .sum file is copied unchanged while the dictionary beside it is altered, so the two
        // no longer belong together.
        QVERIFY(QFile::copy(QStringLiteral(FARE_PLACE_DICTIONARY ".sum"), dictionary + QStringLiteral(".sum")));
        QFile built(QStringLiteral(FARE_PLACE_DICTIONARY));
        QVERIFY(built.open(QIODevice::ReadOnly));
        QByteArray bytes = built.readAll();
        constexpr qsizetype kBlock = 4096;
        // Swaps neighbouring blocks without changing the size: block 1 with block 2 (bytes 4096
        // and 8192), then block 9 with block 10 (from byte 36864), and so on. Block 0 stays in
        // place, and the bound keeps the second block of a pair inside the file; under 12288 bytes
        // nothing would be swapped.
        for (qsizetype at = kBlock; at + 2 * kBlock <= bytes.size(); at += 8 * kBlock)
            std::swap_ranges(bytes.begin() + at, bytes.begin() + at + kBlock, bytes.begin() + at + kBlock);
        writeFile(dictionary, bytes);
        QProcess run;
        // Started directly, because the copy under install has to run and not the tool at
        // FARETOOL_PATH.
        run.start(tool, {QStringLiteral("tape"), QStringLiteral("reading"), QStringLiteral("御徒町")});
        // False after 60 seconds, and also when the process never started.
        QVERIFY(run.waitForFinished(60000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        // The damage is no error: the tool exits with 0 and still prints a reading.
        QVERIFY(!run.readAllStandardOutput().trimmed().isEmpty());
        const QByteArray err = run.readAllStandardError();
        QVERIFY2(err.contains("is not the one the build made") && err.contains("reading without it"), err.constData());
    }

    // Qt runs this slot first wherever it stands, and runs no test if it fails, so path() can be
    // relied on everywhere else.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void dumpPrintsTheRecordsAsTheProgramReadsThem()
    {
        // The quotes keep the comma inside the first text from ending the field. The second text
        // has a space on either side, which the dump is expected to drop.
        writeFile(path(QStringLiteral("12tp.csv")),
                  cp932::encode(QStringLiteral("\"次は、市役所前, 終点です\",1,3\r\n 駅前 ,0,-1\r\n")));
        const FaretoolRun run =
            runFaretool({QStringLiteral("tape"), QStringLiteral("dump"), path(QStringLiteral("12tp.csv"))});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // toInt() gives 0 for a key that is not there, so a missing count fails here as well.
        QCOMPARE(json.value(u"count").toInt(), 2);
        const QJsonArray records = json.value(u"records").toArray();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].toObject().value(u"text").toString(), QStringLiteral("次は、市役所前, 終点です"));
        QCOMPARE(records[0].toObject().value(u"link").toInt(), 1);
        QCOMPARE(records[0].toObject().value(u"sound").toInt(), 3);
        QCOMPARE(records[1].toObject().value(u"text").toString(), QStringLiteral("駅前"));
        QCOMPARE(records[1].toObject().value(u"sound").toInt(), -1);
    }

    void dumpFailsOnWhatTheProgramFailsOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        // This row and the next carry the same empty bytes; the exists column alone tells a
        // missing file from an empty one.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("a flag that is no number") << QByteArray("a,x,0\r\n") << true;
    }

    void dumpFailsOnWhatTheProgramFailsOn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        const QString file = path(QStringLiteral("bad.csv"));
        // The folder is shared by the rows, and another test writes bad.csv too, so a leftover
        // would turn the missing file into a present one.
        QFile::remove(file);
        if (exists)
            writeFile(file, bytes);
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("dump"), file});
        QCOMPARE(run.exitCode, 1);
        // A failed dump prints no part of its JSON.
        QVERIFY(run.out.isEmpty());
        // Keeps the lines that contain "error: ", so other messages may stand beside it but the
        // failure is reported once.
        const QStringList lines =
            QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("error: "));
        QCOMPARE(lines.size(), 1);
    }

    void buildWritesCodePage932WithCrLf_data()
    {
        QTest::addColumn<QByteArray>("source");
        // The source ends its lines with a bare LF, so the CR in the result must come from the
        // build. ソ has a backslash (0x5C) as its second byte in code page 932, and ① is a
        // character plain Shift_JIS lacks.
        const QString text = QStringLiteral("次はソニー前①です,1,2\n終点,0,0\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        // The expected bytes hold no mark, so the build has to drop it and not take it for part of
        // the first text.
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + text.toUtf8();
        QTest::newRow("code page 932, as Excel saves it") << cp932::encode(text);
    }

    void buildWritesCodePage932WithCrLf()
    {
        QFETCH(QByteArray, source);
        writeFile(path(QStringLiteral("src.csv")), source);
        const QString out = path(QStringLiteral("built.csv"));
        QCOMPARE(runFaretool({QStringLiteral("tape"), QStringLiteral("build"), path(QStringLiteral("src.csv")), out})
                     .exitCode,
                 0);
        QFile built(out);
        QVERIFY(built.open(QIODevice::ReadOnly));
        // Compares whole files byte for byte, so a stray mark, a missing CR or an extra line at
        // the end would fail.
        QCOMPARE(built.readAll(), cp932::encode(QStringLiteral("次はソニー前①です,1,2\r\n終点,0,0\r\n")));
    }

    void buildNamesTheLineThatIsNoText()
    {
        writeFile(path(QStringLiteral("bad.csv")), "\x8E\x9F\x82\xCD,1,2\r\n\x8F\x49\x93\x5F\xA0,0,0\r\n");
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("build"),
                                             path(QStringLiteral("bad.csv")), path(QStringLiteral("no.csv"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("error: ") && run.err.contains("bad.csv:2: neither UTF-8 nor code page 932 text"),
                 run.err.constData());
        // A refused build leaves no output, not even the record that was good.
        QVERIFY(!QFile::exists(path(QStringLiteral("no.csv"))));
    }

    void buildRefusesAControlCharacterNamingItsLine_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("shown");
        // The length is given because the constructor would otherwise stop at the NUL: quote, A,
        // NUL, B, quote and the four characters of ,1,2 make 9. The shown column is what the
        // message prints, with the control character spelled out as \x00.
        QTest::newRow("NUL") << QByteArray("\"A\0B\",1,2", 9) << QByteArray("\"A\\x00B\"");
        QTest::newRow("ESC") << QByteArray("\"\xE6\xAC\xA1\x1b[2J\",1,2") << QByteArray("\"\xE6\xAC\xA1\\x1b[2J\"");
        QTest::newRow("DEL") << QByteArray("\"A\x7f\",1,2") << QByteArray("\"A\\x7f\"");
    }

    void buildRefusesAControlCharacterNamingItsLine()
    {
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, shown);
        // The record is a QByteArray, so a NUL in it survives the joining. The harmless first line
        // makes the expected line number 2.
        writeFile(path(QStringLiteral("control.csv")), "\"ご乗車ありがとうございます。\",0,1\r\n" + record + "\r\n");
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("build"),
                                             path(QStringLiteral("control.csv")), path(QStringLiteral("no.csv"))});
        QCOMPARE(run.exitCode, 1);
        // Ends with the newline, so nothing may follow the record in the message.
        const QByteArray expected = "control.csv:2: a control character in the record " + shown + ",1,2\n";
        QVERIFY2(run.err.startsWith("error: ") && run.err.contains(expected), run.err.constData());
        QVERIFY(!QFile::exists(path(QStringLiteral("no.csv"))));
    }

    void buildReadsATabAsASpace()
    {
        // Unlike the control characters refused above, a tab costs a warning and the build goes on
        // with exit code 0.
        writeFile(path(QStringLiteral("tab.csv")), QStringLiteral("\"次は、\t市役所前です。\",1,2\n").toUtf8());
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("build"),
                                             path(QStringLiteral("tab.csv")), path(QStringLiteral("tp.csv"))});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.startsWith("warning: ") && run.err.contains("tab.csv:1: a tab, read as a space"),
                 run.err.constData());
        QFile built(path(QStringLiteral("tp.csv")));
        QVERIFY(built.open(QIODevice::ReadOnly));
        // The quotes stay in the written file, the tab has become one space, and LF has become
        // CRLF.
        QCOMPARE(cp932::decode(built.readAll()), QStringLiteral("\"次は、 市役所前です。\",1,2\r\n"));
    }

    void buildRefusesWhatCodePage932CannotHold()
    {
        // The character has no code in page 932; the build has to fail and not write a substitute
        // for it.
        writeFile(path(QStringLiteral("emoji.csv")), QStringLiteral("次は😀です,1,2\n").toUtf8());
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("build"),
                                             path(QStringLiteral("emoji.csv")), path(QStringLiteral("no.csv"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFile::exists(path(QStringLiteral("no.csv"))));
    }

    void readingIsWhatTheSynthesizerGets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("reading");
        // An empty table means that the run gets no --readings option. The particle は is expected
        // as ワ, as it is spoken.
        QTest::newRow("dictionary") << QStringLiteral("次は市役所前です") << QString()
                                    << QStringLiteral("ツギワシヤクショマエデス");
        // The table gives the name in hiragana, and the reading comes out in katakana like the
        // rest of the sentence.
        QTest::newRow("reading table") << QStringLiteral("次は新川橋です") << QStringLiteral("新川橋,しんかわばし\n")
                                       << QStringLiteral("ツギワシンカワバシデス");
    }

    void readingIsWhatTheSynthesizerGets()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(QString, reading);
        QStringList args = {QStringLiteral("tape"), QStringLiteral("reading"), text};
        if (!table.isEmpty()) {
            writeFile(path(QStringLiteral("readings.csv")), table.toUtf8());
            args << QStringLiteral("--readings") << path(QStringLiteral("readings.csv"));
        }
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, 0);
        // Compared as a whole list, so the reading has to be the one line printed.
        QCOMPARE(run.outLines(), QStringList{reading});
    }

    void checkCountsTheMatchesAndListsTheMisses_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("lines");
        // The normalized count takes in the exact ones: 4 of the 5 names match (80 %), and the
        // fifth is the miss, printed as the name, the reading found and the reading wanted.
        QTest::newRow("the dictionary alone")
            << QString()
            << QStringList{QStringLiteral("names: 5"), QStringLiteral("exact: 2 (40.0 %)"),
                           QStringLiteral("normalized: 4 (80.0 %)"), QStringLiteral("empty: 0"),
                           QStringLiteral("miss: 東町,アズママチ,ひがしまち")};
        // The table settles 東町, so both counts rise by one, to 3 (60 %) and 5 (100 %), and the
        // miss line is gone.
        QTest::newRow("with the user's table")
            << QStringLiteral("東町,ひがしまち\n")
            << QStringList{QStringLiteral("names: 5"), QStringLiteral("exact: 3 (60.0 %)"),
                           QStringLiteral("normalized: 5 (100.0 %)"), QStringLiteral("empty: 0")};
    }

    void checkCountsTheMatchesAndListsTheMisses()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        QFETCH(QString, table);
        QFETCH(QStringList, lines);
        // The names vary in how they are written: a reading in hiragana or in katakana, a quoted
        // name with a number in brackets, and a name in half-width katakana.
        writeFile(
            path(QStringLiteral("names.csv")),
            QStringLiteral("中央一丁目,ちゅうおういっちょうめ\n市役所前,シヤクショマエ\n\"昭和橋(2)\",しょうわばし\n"
                           "ﾊﾞｽﾀｰﾐﾅﾙ,ばすたーみなる\n東町,ひがしまち\n")
                .toUtf8());
        QStringList args = {QStringLiteral("tape"), QStringLiteral("reading"), QStringLiteral("--check"),
                            path(QStringLiteral("names.csv"))};
        if (!table.isEmpty()) {
            writeFile(path(QStringLiteral("readings.csv")), table.toUtf8());
            args << QStringLiteral("--readings") << path(QStringLiteral("readings.csv"));
        }
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines(), lines);
    }

    void checkNamesWhatNoDictionaryReads()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        // This character lies outside the 16-bit range and takes two QChars, so a warning that
        // names it must keep the pair together.
        writeFile(path(QStringLiteral("rare.csv")), QStringLiteral("\U00020BB7野家前,よしのやまえ\n").toUtf8());
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("reading"),
                                             QStringLiteral("--check"), path(QStringLiteral("rare.csv"))});
        // A name without a reading is counted as no match and warned about, but does not fail the
        // check.
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.outLines().contains(QStringLiteral("normalized: 0 (0.0 %)")));
        QVERIFY2(QString::fromUtf8(run.err).contains(
                     QStringLiteral("warning: no reading for \U00020BB7 in \U00020BB7野家前")),
                 run.err.constData());
    }

    void checkRefusesWhatItCannotCompare_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Empty bytes stand for a file that is not written at all.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("cannot be read");
        // Found as the reader reads the rows, which a build without speech has not.
        if (FARE_WITH_SPEECH)
            QTest::newRow("no reading") << QByteArray("駅前,えきまえ\n市役所前\n")
                                        << QStringLiteral(":2: a text and its reading");
        // tape build takes this encoding, while --check refuses it.
        QTest::newRow("code page 932") << cp932::encode(QStringLiteral("駅前,えきまえ\n"))
                                       << QStringLiteral("not UTF-8");
        QTest::newRow("a quote left open") << QByteArray("\"駅前,えきまえ\n") << QStringLiteral(":1: ");
    }

    void checkRefusesWhatItCannotCompare()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("refused.csv"));
        // Removes what the row before wrote; without this the missing row would depend on the
        // order of the rows.
        QFile::remove(file);
        if (!bytes.isEmpty())
            writeFile(file, bytes);
        const FaretoolRun run =
            runFaretool({QStringLiteral("tape"), QStringLiteral("reading"), QStringLiteral("--check"), file});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    }

    // The size bound is 44 bytes of header plus 2 bytes for each of 17640 samples (0.8 s at 22050
    // Hz), so the file must be larger than 35324 bytes. A header with silence cut short would not
    // pass.
    void sayWritesTheSpeechAsWav()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        const QString wav = path(QStringLiteral("say.wav"));
        const FaretoolRun run = runFaretool({QStringLiteral("tape"), QStringLiteral("say"),
                                             QStringLiteral("次は市役所前です"), QStringLiteral("-o"), wav});
        QCOMPARE(run.exitCode, 0);
        QFile file(wav);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A WAV file opens with RIFF, then four bytes of length, then WAVE, which is why the
        // second tag is read at offset 8.
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        QCOMPARE(bytes.mid(8, 4), QByteArray("WAVE"));
        // More than 0.8 s of 16-bit mono at 22050 Hz.
        QVERIFY(bytes.size() > 44 + 2 * 22050 * 8 / 10);
    }
};

// Makes a main() with a QCoreApplication, so these tests need no display. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFaretoolTape)
#include "tst_faretool_tape.moc"
