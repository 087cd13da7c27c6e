// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "tests/support/fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Records = QList<TapeRecord>;
// Records is a list of this type, and Qt treats a QList as a metatype once its element type is
// one, so whole lists can be test columns.
Q_DECLARE_METATYPE(TapeRecord)

namespace {

// Gives the number of the RuntimeError a load raised, or 0 when it finished. The store comes in by
// reference so that the caller can check what a failed load left in it. Other exception types pass
// through and fail the test.
int failureNumber(TapeStore& store, const QString& path)
{
    try {
        loadTapeFile(store, path);
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// Copies records 1 to TapeCount, since positions count from 1. The pointer from record() is used
// unchecked, so call this only when the store holds a record for every position up to its count.
Records storedRecords(const TapeStore& store)
{
    Records records;
    for (qint32 i = 1; i <= store.TapeCount; ++i)
        records.append(*store.record(i));
    return records;
}

// Two announcements of route 3, loaded and stepped once.
TapeStore route3Store()
{
    TapeStore store;
    store.TapeCount = 2;
    store.TapePos = 1;
    // Index 0 is an empty filler that keeps the announcements at indexes 1 and 2, in line with
    // TapeCount.
    store.records = {{}, {QStringLiteral("一"), 1, 2}, {QStringLiteral("二"), 0, 0}};
    return store;
}

} // namespace

// Tests loading announcement files, finding them by route, stepping through the records and
// choosing chimes. Most load tests start from route3Store(), a store already in use, so that they
// show what a load replaces, resets or leaves alone. A file that cannot be opened leaves the old
// route whole, while one that fails during parsing leaves the new count and the position it had
// reached.
class TestTapeStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Returns the full path, so that a call can stand directly as the argument of a load. The
    // bytes go in as given, which lets the failure rows hold malformed data.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        writeFile(path, bytes);
        return path;
    }

private slots:
    // QTest runs this before the other tests and skips them all if it fails, so none runs without
    // a folder to write in.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("count");
        QTest::addColumn<Records>("records");
        QTest::newRow("CR LF") << QStringLiteral("次は駅前です,1,2\r\n終点です,0,3\r\n") << 2
                               << Records{{QStringLiteral("次は駅前です"), 1, 2}, {QStringLiteral("終点です"), 0, 3}};
        QTest::newRow("LF alone") << QStringLiteral("次は駅前です,1,2\n終点です,0,3\n") << 2
                                  << Records{{QStringLiteral("次は駅前です"), 1, 2},
                                             {QStringLiteral("終点です"), 0, 3}};
        // The count covers a last line that has text but no line end: one CR LF, yet two records.
        QTest::newRow("last line without an end") << QStringLiteral("a,0,0\r\nb,1,1") << 2
                                                  << Records{{QStringLiteral("a"), 0, 0}, {QStringLiteral("b"), 1, 1}};
        QTest::newRow("quoted text holding a comma, flags after the quote")
            << QStringLiteral("\"次は、市役所前, 終点です\",1,3\r\n") << 1
            << Records{{QStringLiteral("次は、市役所前, 終点です"), 1, 3}};
        // Spaces around a field are dropped, but those inside quotes belong to the text, so the
        // second record keeps two on each side.
        QTest::newRow("spaces around fields")
            << QStringLiteral("  駅前  ,  1 , -2  \r\n  \"  中央  \"  , 0 ,3\r\n") << 2
            << Records{{QStringLiteral("駅前"), 1, -2}, {QStringLiteral("  中央  "), 0, 3}};
        // A line end separates fields just as a comma does, while the count comes from the lines.
        // Two lines give a count of 2, but their three fields fill only record 1, and record 2
        // keeps its default values.
        QTest::newRow("fields across line ends")
            << QStringLiteral("駅前\r\n1,2\r\n") << 2 << Records{{QStringLiteral("駅前"), 1, 2}, {}};
        // Blank lines are left out of the count only at the end of the file; one between records
        // is counted, as the failure rows show.
        QTest::newRow("blank lines at the end are no records")
            << QStringLiteral("a,0,0\r\n\r\n  \r\n\n") << 1 << Records{{QStringLiteral("a"), 0, 0}};
        QTest::newRow("empty flags are 0")
            << QStringLiteral("駅前,,\r\n") << 1 << Records{{QStringLiteral("駅前"), 0, 0}};
        // Both ends of the qint16 range must load unchanged; 40000, among the failure rows,
        // overflows.
        QTest::newRow("16-bit ends") << QStringLiteral("a,32767,-32768\r\n") << 1
                                     << Records{{QStringLiteral("a"), 32767, -32768}};
        QTest::newRow("characters only code page 932 has")
            << QStringLiteral("①～髙,0,0\r\n") << 1 << Records{{QStringLiteral("①～髙"), 0, 0}};
    }

    void reads()
    {
        QFETCH(QString, text);
        QFETCH(qint32, count);
        QFETCH(Records, records);
        // Starts with a count of 2 and a position of 1, so a load that forgot to replace the
        // records or reset the position would show.
        TapeStore store = route3Store();
        loadTapeFile(store, write(QStringLiteral("read.csv"), cp932::encode(text)));
        QCOMPARE(store.TapeCount, count);
        // Position 0 is before the first record, so the first forward step after a load reaches
        // record 1.
        QCOMPARE(store.TapePos, 0);
        QCOMPARE(storedRecords(store), records);
    }

    // Each row gives the error number and the state left behind: the count, the position of the
    // record being read when the load stopped, and the text of record 1. Nothing is rolled back,
    // so the count is already that of the bad file.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("number");
        QTest::addColumn<qint32>("count");
        QTest::addColumn<qint32>("pos");
        QTest::addColumn<QString>("firstText");
        // Reading begins at record 1 even when the count is 0, hence the subscript error and a
        // position above the count.
        QTest::newRow("empty file: no records, the old ones unreachable")
            << QByteArray() << int(RuntimeError::SubscriptOutOfRange) << 0 << 1 << QString();
        QTest::newRow("blank lines only")
            << QByteArray("\r\n\r\n") << int(RuntimeError::SubscriptOutOfRange) << 0 << 1 << QString();
        // The blank line in the middle counts, making 3. It is read as the empty text of record 2,
        // so "b" lands in that record's first flag and is no number.
        QTest::newRow("a blank line between records")
            << QByteArray("a,0,0\r\n\r\nb,0,0\r\n") << int(RuntimeError::TypeMismatch) << 3 << 2 << QStringLiteral("a");
        // One line gives a count of 1, but the fields go on after the first record, so the load
        // fails on reaching record 2.
        QTest::newRow("a record beyond the line count")
            << QByteArray("a,0,0,b,0,0") << int(RuntimeError::SubscriptOutOfRange) << 1 << 2 << QStringLiteral("a");
        QTest::newRow("a flag that is no number")
            << QByteArray("a,0,0\r\nb,x,0\r\n") << int(RuntimeError::TypeMismatch) << 2 << 2 << QStringLiteral("a");
        // The text is stored before the flags are converted, so "a" remains although its record
        // failed.
        QTest::newRow("a flag beyond 16 bits")
            << QByteArray("a,0,40000\r\n") << int(RuntimeError::Overflow) << 1 << 1 << QStringLiteral("a");
        // A number too long even for a 64-bit integer must still report overflow, not a type
        // mismatch.
        QTest::newRow("a flag beyond 64 bits") << QByteArray("a,0,99999999999999999999\r\n")
                                               << int(RuntimeError::Overflow) << 1 << 1 << QStringLiteral("a");
        // The second flag is absent, not empty, so the data runs out; "a,1," would have an empty
        // last field.
        QTest::newRow("a record cut short")
            << QByteArray("a,1\r\n") << int(RuntimeError::InputPastEnd) << 1 << 1 << QStringLiteral("a");
    }

    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, number);
        QFETCH(qint32, count);
        QFETCH(qint32, pos);
        QFETCH(QString, firstText);
        TapeStore store = route3Store();
        QCOMPARE(failureNumber(store, write(QStringLiteral("bad.csv"), bytes)), number);
        QCOMPARE(store.TapeCount, count);
        QCOMPARE(store.TapePos, pos);
        // A null record counts as empty text, so the rows with a count of 0 can be compared
        // without dereferencing it.
        QCOMPARE(store.record(1) ? store.record(1)->TapeText : QString(), firstText);
    }

    void unopenableFileKeepsThePreviousRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        QTest::newRow("missing file") << QStringLiteral("missing.csv") << int(RuntimeError::FileNotFound);
        // The folder itself is absent, which has a different error number from a missing file in
        // an existing folder.
        QTest::newRow("missing folder") << QStringLiteral("none/1tp.csv") << int(RuntimeError::PathNotFound);
        QTest::newRow("too large") << QStringLiteral("large.csv") << int(RuntimeError::OutOfMemory);
    }

    void unopenableFileKeepsThePreviousRoute()
    {
        QFETCH(QString, path);
        QFETCH(int, number);
        QFile large(dir_.filePath(QStringLiteral("large.csv")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // Growing the file by resize gives it a length one byte over the limit without building
        // that much data in memory.
        QVERIFY(large.resize(kMaxTapeFileBytes + 1));
        large.close();
        TapeStore store = route3Store();
        QCOMPARE(failureNumber(store, dir_.filePath(path)), number);
        // Compared with a newly built route 3, so both the count and the contents must be
        // unchanged. Its position is checked separately because storedRecords() does not cover it.
        QCOMPARE(storedRecords(store), storedRecords(route3Store()));
        QCOMPARE(store.TapePos, 1);
    }

    // Not "out of memory": the file is refused before it is read.
    void aFileOverTheLimitSaysTheLimit()
    {
        QFile large(dir_.filePath(QStringLiteral("large.csv")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize(kMaxTapeFileBytes + 1));
        large.close();
        TapeStore store;
        try {
            loadTapeFile(store, large.fileName());
            // Reached only if the load did not throw; without it, a load that accepted the file
            // would pass the test unnoticed.
            QFAIL("loaded");
        } catch (const RuntimeError& error) {
            // The error shares its number with running out of memory, so only the description
            // tells the user about the limit. The size is spelled out here, so a changed limit or
            // wording needs a new expected text.
            QCOMPARE(error.description(), QStringLiteral("放送データのファイルが上限の 16 MiB を超えています。"));
        }
    }

    void sameFileTwiceGivesTheSameCount()
    {
        const QString path = write(QStringLiteral("twice.csv"), QByteArray("a,0,0\r\nb,0,0\r\n"));
        TapeStore store;
        loadTapeFile(store, path);
        // Moves to record 1 so that the second load has a position to reset. The count must then
        // be 2 again, not 4.
        store.step(StepDirection::Forward);
        loadTapeFile(store, path);
        QCOMPARE(store.TapeCount, 2);
        QCOMPARE(store.TapePos, 0);
    }

    void filePath_data()
    {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("folderSuffix");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact name") << QStringLiteral("12tp.csv") << QString() << QStringLiteral("12")
                                    << QStringLiteral("12tp.csv");
        // A folder that already ends in a slash must not give a path with two.
        QTest::newRow("folder with its slash")
            << QStringLiteral("13tp.csv") << QStringLiteral("/") << QStringLiteral("13") << QStringLiteral("13tp.csv");
        // The search ignores case but returns the name as it is on disk, so the path also opens on
        // a case-sensitive file system.
        QTest::newRow("mixed case as from Windows")
            << QStringLiteral("14Tp.CSV") << QString() << QStringLiteral("14") << QStringLiteral("14Tp.CSV");
        // Only route 15 is on disk. Asking for 16 still gives a path, and the missing file is
        // reported when that path is loaded.
        QTest::newRow("missing stays the exact name")
            << QStringLiteral("15tp.csv") << QString() << QStringLiteral("16") << QStringLiteral("16tp.csv");
    }

    void filePath()
    {
        QFETCH(QString, onDisk);
        QFETCH(QString, folderSuffix);
        QFETCH(QString, route);
        QFETCH(QString, found);
        // A new folder for each row, so that no other row's file can be found by mistake.
        QTemporaryDir folder;
        writeFile(folder.filePath(onDisk), QByteArray("a,0,0\r\n"));
        QCOMPARE(tapeFilePath(folder.path() + folderSuffix, route), folder.filePath(found));
    }

    void stepping_data()
    {
        QTest::addColumn<qint32>("count");
        QTest::addColumn<qint32>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<qint32>("to");
        QTest::newRow("forward from the load") << 3 << 0 << true << true << 1;
        QTest::newRow("forward past the last") << 3 << 3 << true << false << 3;
        // A refused step back still sets the position to 1, even from 0, so false does not mean
        // that nothing changed.
        QTest::newRow("back from the load") << 3 << 0 << false << false << 1;
        QTest::newRow("back at the first") << 3 << 1 << false << false << 1;
        QTest::newRow("back") << 3 << 3 << false << true << 2;
        // A forward step without records leaves the position at 0, not at a record that does not
        // exist.
        QTest::newRow("forward with no records") << 0 << 0 << true << false << 0;
    }

    void stepping()
    {
        QFETCH(qint32, count);
        QFETCH(qint32, from);
        QFETCH(bool, forward);
        QFETCH(bool, reached);
        QFETCH(qint32, to);
        TapeStore store;
        // Only the count and the position are set, because a step is decided by these two and
        // needs no record contents.
        store.TapeCount = count;
        store.TapePos = from;
        QCOMPARE(store.step(forward ? StepDirection::Forward : StepDirection::Back), reached);
        QCOMPARE(store.TapePos, to);
    }

    void flagsOutsideTheRecordsAreZero_data()
    {
        QTest::addColumn<qint32>("index");
        QTest::addColumn<qint16>("link");
        QTest::addColumn<qint16>("sound");
        // QTest checks each value against its column's type, so a plain 0, being an int, would not
        // do for a qint16 column.
        QTest::newRow("below 1") << 0 << qint16(0) << qint16(0);
        QTest::newRow("record 1") << 1 << qint16(1) << qint16(2);
        // Route 3 has two records, so index 3 is the first one past the end.
        QTest::newRow("above the count") << 3 << qint16(0) << qint16(0);
    }

    void flagsOutsideTheRecordsAreZero()
    {
        QFETCH(qint32, index);
        QFETCH(qint16, link);
        QFETCH(qint16, sound);
        const TapeStore store = route3Store();
        QCOMPARE(store.GetLinkFlag(index), link);
        QCOMPARE(store.GetSoundFlag(index), sound);
    }

    void chimes_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<qint16>("flag");
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("back");
        // A visible marker for no chime, so that it cannot be confused with an empty file name.
        const QString none = QStringLiteral("(none)");
        QTest::newRow("fixed, flag 0") << true << qint16(0) << QStringLiteral("fixed.wav") << none;
        // The fixed sound applies to forward steps only. Going back follows the flag even when
        // fixed is chosen, so flag 2 gives 2.wav, and flag 0 in the row above gives nothing.
        QTest::newRow("fixed, flag 2") << true << qint16(2) << QStringLiteral("fixed.wav") << QStringLiteral("2.wav");
        QTest::newRow("by flag 1") << false << qint16(1) << QStringLiteral("1.wav") << QStringLiteral("1.wav");
        QTest::newRow("by flag 3") << false << qint16(3) << QStringLiteral("3.wav") << QStringLiteral("3.wav");
        QTest::newRow("by flag 4") << false << qint16(4) << none << none;
    }

    void chimes()
    {
        QFETCH(bool, fixed);
        QFETCH(qint16, flag);
        QFETCH(QString, forward);
        QFETCH(QString, back);
        SoundInfo sounds;
        // The two settings are set as opposites, so exactly one is chosen in each row.
        sounds.bTapeSoundFixed = fixed ? kChosen : 0;
        sounds.bTapeSoundByFlag = fixed ? 0 : kChosen;
        sounds.strTapeSound = QStringLiteral("fixed.wav");
        sounds.strTapeSound1 = QStringLiteral("1.wav");
        sounds.strTapeSound2 = QStringLiteral("2.wav");
        sounds.strTapeSound3 = QStringLiteral("3.wav");
        QCOMPARE(tapeNextChime(sounds, flag).value_or(QStringLiteral("(none)")), forward);
        QCOMPARE(tapeBackChime(sounds, flag).value_or(QStringLiteral("(none)")), back);
    }
};

QTEST_GUILESS_MAIN(TestTapeStore)
#include "tst_tape_store.moc"
