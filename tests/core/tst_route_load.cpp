// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data_path.h"
#include "core/route_load.h"
#include "core/runtime_error.h"
#include "tests/support/fixtures.h"
#include "tests/support/unprivileged_scope.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Gives the number of the run-time error, or 0 if loadRoute returns at all. 0 does not mean the
// route was loaded: NoRecords and StartBeyondData are results, not errors, and come out as 0 too.
int failureNumber(RouteStore& store, const QString& folder)
{
    try {
        loadRoute(store, folder);
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// A file with a count and no records behind it, for counts that must be judged before any record
// is read.
QByteArray countOnly(qint16 count)
{
    return encodeHy3(Hy3Data{count, {}});
}

} // namespace

// Writes fare files into one temporary folder and loads them with loadRoute. The folder is shared
// and not emptied between tests, so each test uses route numbers of its own, and number 404 must
// stay unwritten because a row counts on it being missing. The tests of failed loads start from
// loadedStore, try another route and then call expectRoute7Unchanged to see that the old one still
// stands.
class TestRouteLoad : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Empty until initTestCase has found the temporary folder valid.
    QString folder_;

    // A store that shows route 7 (three stops) from stop 2.
    RouteStore loadedStore()
    {
        writeFile(folder_ + QStringLiteral("/7.hy3"), encodeHy3(makeRoute(3)));
        RouteStore store;
        store.RouteNoText = QStringLiteral("7");
        // The last stop that three records allow as a start, since the start has to be below the
        // count. It gives CurIndex 1 and stays set for whatever the test loads next.
        store.StartStop = 2;
        // A QVERIFY cannot stand here: on failure it returns without a value, and this method has
        // to return a store.
        if (loadRoute(store, folder_) != RouteLoad::Loaded)
            qFatal("fixture route does not load");
        return store;
    }

    // StopCount is left out on purpose of the callers' own checks, because a failed load may
    // already have replaced it with the new file's count. A comparison that fails here leaves only
    // this method; the caller runs on, but the test is still marked as failed.
    void expectRoute7Unchanged(const RouteStore& store)
    {
        QCOMPARE(store.entry(1).Chimei, QStringLiteral("停留所1"));
        QCOMPARE(store.entry(3).Fare(150), 180);
        QCOMPARE(store.CurIndex, 1);
        QCOMPARE(store.heldCount(), 3);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        folder_ = dir_.path();
    }

    void fareDataPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::newRow("leading zeros") << QStringLiteral("/data") << QStringLiteral("00012")
                                       << QStringLiteral("/data/12.hy3");
        // The folder's own slash is used and no second one is added.
        QTest::newRow("trailing slash kept")
            << QStringLiteral("/data/") << QStringLiteral("00012") << QStringLiteral("/data/12.hy3");
        // Without a folder the name stands alone; a slash before it would point to the root
        // folder.
        QTest::newRow("empty folder") << QString() << QStringLiteral("00012") << QStringLiteral("12.hy3");
        QTest::newRow("five digits") << QStringLiteral("/d") << QStringLiteral("99999")
                                     << QStringLiteral("/d/99999.hy3");
        // A route without digits counts as number 0.
        QTest::newRow("empty route") << QStringLiteral("/d") << QString() << QStringLiteral("/d/0.hy3");
    }

    void fareDataPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, route);
        QFETCH(QString, path);
        // The :: is needed, since this test method hides the function of the same name.
        QCOMPARE(::fareDataPath(folder, route), path);
    }

    void fileNameMatchesWithoutLetterCase()
    {
        QTemporaryDir windows;
        writeFile(windows.path() + QStringLiteral("/12.HY3"), encodeHy3(makeRoute(2)));
        QCOMPARE(::fareDataPath(windows.path(), QStringLiteral("00012")), windows.path() + QStringLiteral("/12.HY3"));
        writeFile(windows.path() + QStringLiteral("/12.hy3"), encodeHy3(makeRoute(2)));
        // With both spellings present the exact one wins. This step needs a file system that tells
        // letter case apart; elsewhere the second write would go to the same file.
        QCOMPARE(::fareDataPath(windows.path(), QStringLiteral("12")), windows.path() + QStringLiteral("/12.hy3"));
    }

    void loadsEveryField()
    {
        const RouteStore store = loadedStore();
        QCOMPARE(store.StopCount, 3);
        QCOMPARE(store.CurIndex, 1);
        QCOMPARE(store.entry(2).Chimei, QStringLiteral("停留所2"));
        QCOMPARE(store.entry(2).SeiriNum, 2);
        QCOMPARE(store.entry(2).Fare(1), 21);
        QCOMPARE(store.entry(2).Fare(150), 170);
        // One past the three stops that were read, and so blank.
        QVERIFY(store.entry(4).Chimei.isEmpty());
        QCOMPARE(store.entry(301).Fare(1), 0);
        // Counted from 0: three stops give 2.
        QCOMPARE(store.lastStepIndex(), 2);
    }

    void shorterRouteBlanksWhatTheLongerOneLeft()
    {
        writeFile(folder_ + QStringLiteral("/10.hy3"), encodeHy3(makeRoute(5)));
        writeFile(folder_ + QStringLiteral("/11.hy3"), encodeHy3(makeRoute(3)));
        RouteStore store;
        store.StartStop = 1;
        store.RouteNoText = QStringLiteral("10");
        QCOMPARE(loadRoute(store, folder_), RouteLoad::Loaded);
        store.RouteNoText = QStringLiteral("11");
        QCOMPARE(loadRoute(store, folder_), RouteLoad::Loaded);
        QCOMPARE(store.entry(3).Chimei, QStringLiteral("停留所3"));
        // Records 4 and 5 come from route 10 alone. If loading did not blank them, stops of the
        // old route would show behind the new one.
        for (const int index : {4, 5}) {
            QVERIFY(store.entry(index).Chimei.isEmpty());
            QCOMPARE(store.entry(index).SeiriNum, 0);
            QCOMPARE(store.entry(index).Fare(150), 0);
        }
        QCOMPARE(store.heldCount(), 3);
    }

    void emptyNameStillTakesItsRecord()
    {
        Hy3Data data = makeRoute(3);
        data.stops[0].Chimei.clear();
        // Two bytes of count, 304 for the record without a name and twice 304 + 7 for the others,
        // 928 in all. The 7 are three kanji of two bytes and a digit of one.
        QCOMPARE(encodeHy3(data).size(), 2 + 304 + 2 * (304 + 7));
        writeFile(folder_ + QStringLiteral("/8.hy3"), encodeHy3(data));
        RouteStore store;
        store.RouteNoText = QStringLiteral("8");
        store.StartStop = 1;
        QCOMPARE(loadRoute(store, folder_), RouteLoad::Loaded);
        QVERIFY(store.entry(1).Chimei.isEmpty());
        // Shows that the record with the empty name was read at its full length; otherwise the
        // second name would be looked for in the wrong place.
        QCOMPARE(store.entry(2).Chimei, QStringLiteral("停留所2"));
    }

    void startPosition_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<RouteLoad>("outcome");
        QTest::newRow("N 5, start 1") << 5 << 1 << RouteLoad::Loaded;
        QTest::newRow("N 5, start 4") << 5 << 4 << RouteLoad::Loaded;
        // The start must be below the count: with five records 4 is the last that loads and 5 is
        // refused. With a single record no start is left, as the next row shows.
        QTest::newRow("N 5, start 5") << 5 << 5 << RouteLoad::StartBeyondData;
        QTest::newRow("N 1, start 1") << 1 << 1 << RouteLoad::StartBeyondData;
        // Both at their upper limits: the store holds 301 records and 300 is the highest start
        // stop.
        QTest::newRow("N 301, start 300") << 301 << 300 << RouteLoad::Loaded;
    }

    void startPosition()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(RouteLoad, outcome);
        writeFile(folder_ + QStringLiteral("/9.hy3"), encodeHy3(makeRoute(count)));
        RouteStore store;
        store.RouteNoText = QStringLiteral("9");
        store.StartStop = static_cast<qint16>(start);
        QCOMPARE(loadRoute(store, folder_), outcome);
        // Holds for the refused rows as well: the count is stored before the start is judged.
        QCOMPARE(store.StopCount, count);
    }

    void earlyEndsKeepThePreviousRoute_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<RouteLoad>("outcome");
        QTest::addColumn<int>("stopCount");
        QTest::newRow("N 0") << countOnly(0) << RouteLoad::NoRecords << 0;
        // Only a count of exactly 0 is NoRecords. A negative one fails the comparison with the
        // start, here stop 2 from loadedStore.
        QTest::newRow("N negative") << countOnly(-5) << RouteLoad::StartBeyondData << -5;
        QTest::newRow("N 1") << encodeHy3(makeRoute(1)) << RouteLoad::StartBeyondData << 1;
    }

    void earlyEndsKeepThePreviousRoute()
    {
        QFETCH(QByteArray, file);
        QFETCH(RouteLoad, outcome);
        QFETCH(int, stopCount);
        RouteStore store = loadedStore();
        writeFile(folder_ + QStringLiteral("/20.hy3"), file);
        store.RouteNoText = QStringLiteral("20");
        QCOMPARE(loadRoute(store, folder_), outcome);
        QCOMPARE(store.StopCount, stopCount);
        expectRoute7Unchanged(store);
        // StopCount now belongs to the new file and the records to route 7. Stepping must still
        // stay inside the records held, even with a count of -5.
        QVERIFY(store.lastStepIndex() < store.heldCount());
        QVERIFY(!routeLoadMessage(outcome).isEmpty());
    }

    void messages()
    {
        QCOMPARE(routeLoadMessage(RouteLoad::NoRecords),
                 QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります..."));
        QCOMPARE(routeLoadMessage(RouteLoad::StartBeyondData),
                 QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."));
    }

    void failuresKeepThePreviousRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("file"); // empty: no file is written
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("stopCount");
        QByteArray shortByOne = encodeHy3(makeRoute(4));
        // All four records are there but for the very last byte, so the error comes at the end of
        // the reading, when three are already read.
        shortByOne.chop(1);
        QByteArray countLies = encodeHy3(makeRoute(2));
        // The low byte of the count comes first, so 2 becomes 9 while the file still holds two
        // records.
        countLies[0] = 9;
        // StopCount stays 3 in this row and in the last, because no new count could be read. In
        // the other rows the count was read before the error and has replaced it.
        QTest::newRow("missing file") << QStringLiteral("404") << QByteArray() << 53 << 3;
        // The lowest 16-bit number: one less no longer fits, so this is an error where -5 is an
        // ordinary result.
        QTest::newRow("N -32768") << QStringLiteral("30") << countOnly(-32768) << 6 << -32768;
        QTest::newRow("last record short by a byte") << QStringLiteral("31") << shortByOne << 62 << 4;
        QTest::newRow("count larger than the records") << QStringLiteral("32") << countLies << 62 << 9;
        QTest::newRow("count cut in half") << QStringLiteral("33") << QByteArray("\x05") << 62 << 3;
    }

    void failuresKeepThePreviousRoute()
    {
        QFETCH(QString, route);
        QFETCH(QByteArray, file);
        QFETCH(int, number);
        QFETCH(int, stopCount);
        RouteStore store = loadedStore();
        if (!file.isEmpty())
            writeFile(folder_ + u'/' + route + QStringLiteral(".hy3"), file);
        store.RouteNoText = route;
        QCOMPARE(failureNumber(store, folder_), number);
        QCOMPARE(store.StopCount, stopCount);
        expectRoute7Unchanged(store);
    }

    void missingFolderIsPathNotFound()
    {
        RouteStore store;
        store.RouteNoText = QStringLiteral("1");
        // A missing folder has its own number, distinct from the 53 of a missing file in a folder
        // that exists.
        QCOMPARE(failureNumber(store, folder_ + QStringLiteral("/no/such/folder")), 76);
    }

    // Not "no data for the route": the data may well be there.
    void aFolderThatMayNotBeEnteredSaysSo_data()
    {
        QTest::addColumn<QString>("locked"); // under the temporary folder
        QTest::addColumn<QString>("fares");
        QTest::newRow("the fare folder") << QStringLiteral("fares") << QStringLiteral("fares");
        QTest::newRow("a folder above it") << QStringLiteral("above") << QStringLiteral("above/fares");
    }

    void aFolderThatMayNotBeEnteredSaysSo()
    {
        QFETCH(QString, locked);
        QFETCH(QString, fares);
        QTemporaryDir outer;
        const QString folder = outer.filePath(fares);
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/7.hy3"), encodeHy3(makeRoute(3)));
        // A temporary folder is open to its owner only. Others get read and enter rights here, so
        // that the locked folder below is the one obstacle.
        QVERIFY(QFile::setPermissions(outer.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther));
        // Others may list this folder but not enter it: the right to enter is the one left out.
        // The file's name may thus be seen while the file cannot be opened.
        QVERIFY(QFile::setPermissions(outer.filePath(locked),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther));
        RouteStore store;
        store.RouteNoText = QStringLiteral("7");
        store.StartStop = 1;
        // Comes after the files and modes are in place. Being declared after outer, it is also
        // destroyed before it, so the folder is removed once the scope has ended.
        const UnprivilegedScope unprivileged;
        // Root is not held back by permission bits, and the load would then succeed and prove
        // nothing.
        QVERIFY(unprivileged.permissionsApply());
        try {
            loadRoute(store, folder);
            QFAIL("loaded");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), int{RuntimeError::PermissionDenied});
            // The description has to name the file, so that the user can see which path was
            // refused.
            QVERIFY2(error.description().contains(folder + QStringLiteral("/7.hy3")), qPrintable(error.description()));
            QVERIFY(error.description().contains(QStringLiteral("許可がありません")));
        }
    }

    // A pipe would block the reset in open() until something wrote to it.
    void aPipeNamedLikeTheFileIsNoFile()
    {
        RouteStore store = loadedStore();
        // Nothing in the test ever writes to this pipe, so an open() that waits for a writer would
        // hang the test here.
        QCOMPARE(mkfifo(QFile::encodeName(folder_ + QStringLiteral("/41.hy3")).constData(), 0600), 0);
        store.RouteNoText = QStringLiteral("41");
        QCOMPARE(failureNumber(store, folder_), int{RuntimeError::PathFileAccessError});
        expectRoute7Unchanged(store);
    }

    void moreRecordsThanTheStoreHolds()
    {
        writeFile(folder_ + QStringLiteral("/40.hy3"), encodeHy3(makeRoute(302)));
        RouteStore store;
        store.RouteNoText = QStringLiteral("40");
        store.StartStop = 1;
        // The 302nd record has no place in a store of 301. The 301 before it are already in and
        // stay, unlike the records of a file that ends too early.
        QCOMPARE(failureNumber(store, folder_), 9);
        QCOMPARE(store.StopCount, 302);
        QCOMPARE(store.entry(301).Chimei, QStringLiteral("停留所301"));
        QCOMPARE(store.heldCount(), 301);
        // Follows the records held, 301 - 1, and not StopCount, which would give 301 and step past
        // the end.
        QCOMPARE(store.lastStepIndex(), 300);
    }

    // Whatever the bytes, the reader ends in a result or a run-time error.
    void survivesAnyBytes()
    {
        const QByteArray valid = encodeHy3(makeRoute(3));
        // The fixed seed gives the same 2000 files on every run, so a failure can be repeated.
        QRandomGenerator random(932);
        for (int round = 0; round < 2000; ++round) {
            // bounded() leaves out its upper limit; the + 1 lets the whole file occur as well as
            // the empty one.
            QByteArray bytes = valid.left(random.bounded(valid.size() + 1));
            // Overwrites up to five bytes, and the same place may be hit twice. The test for
            // emptiness must stay, as there is no place to choose in an empty array.
            for (int flips = random.bounded(6); flips > 0 && !bytes.isEmpty(); --flips)
                bytes[random.bounded(bytes.size())] = static_cast<char>(random.bounded(256));
            // Every third round drops that and takes up to 699 bytes of one random value, which
            // makes both bytes of the count equal as well.
            if (round % 3 == 0)
                bytes = QByteArray(random.bounded(700), '\0').replace('\0', static_cast<char>(random.bounded(256)));
            writeFile(folder_ + QStringLiteral("/50.hy3"), bytes);
            RouteStore store;
            store.RouteNoText = QStringLiteral("50");
            store.StartStop = 1;
            const int number = failureNumber(store, folder_);
            // 0 stands for a load or an early result. The file exists in each round, so the
            // numbers for a missing file or folder would be wrong here.
            QVERIFY2(number == 0 || number == 62 || number == 6 || number == 9, qPrintable(QString::number(number)));
            // Must hold after a failure too: whatever count the bytes claimed, stepping stays
            // within the records held.
            QVERIFY(store.lastStepIndex() < store.heldCount());
        }
    }
};

QTEST_GUILESS_MAIN(TestRouteLoad)
#include "tst_route_load.moc"
