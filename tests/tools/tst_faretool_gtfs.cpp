// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hy3.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <tuple>

#include <sys/resource.h>

namespace {

using Files = std::map<QString, QByteArray>; // feed file name to its bytes; empty bytes: no such file

// The folder comes from the build as a string literal, joined to "/city" by the preprocessor's
// neighbour. Many tests import this folder as it stands; those that need other contents work on a
// copy made by copyWith, so the source data stay the same for all tests.
const QString kCity = QStringLiteral(FARE_GTFS_DATA_DIR "/city");
// As operators publish them: poles under stations, fares from pole to pole
// (none from a pole to itself), a circular route with a headsign.
const QString kHarbor = QStringLiteral(FARE_GTFS_DATA_DIR "/harbor");

using Fares = QList<QList<int>>; // row n is stop n, column k ticket k

// The adult fares of pattern 1 of route R31 in the city feed, worked out by
// hand from its zones (Z1 Z1 Z2 Z2 Z3 Z4) and fare rules: row n is stop n,
// column k ticket k; Z2 to Z4 has no rule.
const Fares kCityAdultFares = {
    {170, 0, 0, 0, 0, 0},       {170, 170, 0, 0, 0, 0},       {210, 210, 170, 0, 0, 0},
    {210, 210, 170, 170, 0, 0}, {250, 250, 210, 210, 170, 0}, {1050, 1050, -1, -1, 210, 170},
};
// Pattern 1 of route H11 in the harbor feed, from pole to pole. The feed
// gives no fare from a stop to itself: the ticket just taken shows the
// lowest fare from its stop, 0 at the last; stop 2 to stop 5 has no rule.
const Fares kHarborAdultFares = {
    {160, 0, 0, 0, 0, 0},       {160, 160, 0, 0, 0, 0},      {180, 160, 160, 0, 0, 0},
    {210, 180, 160, 160, 0, 0}, {230, -1, 180, 160, 160, 0}, {250, 230, 210, 180, 160, 0},
};
// Half of each, rounded up to 10 yen.
int childFare(int adult)
{
    // A table in place of a formula, so the test does not repeat the importer's own arithmetic:
    // 170 halves to 85 and becomes 90, 1050 halves to 525 and becomes 530. -1, no fare, stays -1.
    // at() throws for a fare not listed, so a new amount in the tables above needs an entry here.
    static const std::map<int, int> half = {{0, 0},     {-1, -1},   {160, 80},  {170, 90},  {180, 90},
                                            {210, 110}, {230, 120}, {250, 130}, {1050, 530}};
    return half.at(adult);
}

// Stop names in the order of pattern 1, with Latin letters, a digit and half-width katakana among
// them. The importer has to carry them into the fare data unchanged.
const QStringList kHarborNames = {QStringLiteral("川崎駅西口"),  QStringLiteral("市役所南"),
                                  QStringLiteral("NHK前"),       QStringLiteral("3号通"),
                                  QStringLiteral("ﾗｲﾌﾊﾟｰｸ倉敷"), QStringLiteral("臨港営業所")};
// Just the first two poles bear a name other than their station's; the rest are taken from
// kHarborNames. Objects in one source file are initialised from top to bottom, so this list has to
// stay below that one.
const QStringList kHarborPoleNames = {QStringLiteral("川崎駅西口51番のりば"),
                                      QStringLiteral("市役所南(2)"),
                                      kHarborNames[2],
                                      kHarborNames[3],
                                      kHarborNames[4],
                                      kHarborNames[5]};

// Index 0 is stop 1 of pattern 1. The fare tables, the route listing and the announcements all use
// this order; the short working ends at index 3, the way back runs from index 5 to index 0.
const QStringList kCityNames = {QStringLiteral("みどり野駅"), QStringLiteral("市民会館前"),
                                QStringLiteral("本郷三丁目"), QStringLiteral("若葉台団地"),
                                QStringLiteral("さくら病院"), QStringLiteral("みどり野営業所")};
// Lines of readings.csv as the importer writes them: the name, its reading in katakana, and the
// word name, with which the entry applies to a whole name and not to a part of a longer one.
const QStringList kCityReadings = {QStringLiteral("みどり野駅,ミドリノエキ,name"),
                                   QStringLiteral("市民会館前,シミンカイカンマエ,name"),
                                   QStringLiteral("本郷三丁目,ホンゴウサンチョウメ,name"),
                                   QStringLiteral("若葉台団地,ワカバダイダンチ,name"),
                                   QStringLiteral("さくら病院,サクラビョウイン,name"),
                                   QStringLiteral("みどり野営業所,ミドリノエイギョウショ,name")};

// A file that cannot be opened gives empty bytes, the same as an empty file. Tests therefore check
// the exit code or the contents too, and do not rely on this to tell the two apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the files directly in the folder, not its subfolders. QFile::copy does not replace a file
// that is already there, so changes to a copied feed are made afterwards by writeFiles, which
// removes the old file first.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

// The files of `folder` into a zip at `zipPath`, under `inside/` when given.
void zipFolder(const QString& folder, const QString& zipPath, const QString& inside = {})
{
    int code = 0;
    // ZIP_TRUNCATE drops what an archive at this path held before, so the result has just this
    // folder's files. A failed check in this helper marks the test as failed but returns from the
    // helper alone; the calling test goes on.
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(archive);
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        // The source only names the file: libzip reads it when the archive is closed. The folder
        // must therefore stay untouched until zip_close below. Start 0 and length 0 take the whole
        // file.
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(QDir(folder).filePath(name)).constData(), 0, 0);
        QVERIFY(source);
        // Entry names in a zip are separated by a slash on all systems. The name is handed over as
        // UTF-8, and the flag on the next call records it as such.
        const QByteArray entry = (inside.isEmpty() ? name : inside + u'/' + name).toUtf8();
        QVERIFY(zip_file_add(archive, entry.constData(), source, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // Here the archive is really written. Until this point a file that cannot be read or a full
    // disk goes unnoticed, so the result is checked and not dropped.
    QCOMPARE(zip_close(archive), 0);
}

// `file` into the zip at `zipPath`, under `inside/` when given.
void addToZip(const QString& zipPath, const QString& file, const QString& inside)
{
    int code = 0;
    // Opened without ZIP_CREATE or ZIP_TRUNCATE: the archive has to exist and keeps its entries.
    // Adding a name that is already there fails, as no overwrite is asked for, so the caller picks
    // an `inside` that keeps the two feeds apart.
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), 0, &code);
    QVERIFY(archive);
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, 0);
    QVERIFY(source);
    const QString name = QFileInfo(file).fileName();
    const QByteArray entry = (inside.isEmpty() ? name : inside + u'/' + name).toUtf8();
    QVERIFY(zip_file_add(archive, entry.constData(), source, ZIP_FL_ENC_UTF_8) >= 0);
    QCOMPARE(zip_close(archive), 0);
}

// A feed of one route "1" with one trip through `count` stops 停留所1, 停留所2, ...
Files lineFeed(int count)
{
    // The feed has neither zones, fares nor readings; tests add the files they need to the map.
    // The short name "1" becomes the route number, so an import without --route-number writes
    // 1.hy3 and its companions.
    QByteArray stops = "stop_id,stop_name\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    // The stop number serves as id, name and sequence: s = 2 gives the stop P2 called 停留所2 at
    // stop_sequence 2. That lets a test work out the expected name from a position alone.
    for (int s = 1; s <= count; ++s) {
        stops += "P" + QByteArray::number(s) + "," + QStringLiteral("停留所%1").arg(s).toUtf8() + "\n";
        times += "T1,P" + QByteArray::number(s) + "," + QByteArray::number(s) + "\n";
    }
    return {{QStringLiteral("stops.txt"), stops},
            {QStringLiteral("routes.txt"), "route_id,route_short_name\nL1,1\n"},
            {QStringLiteral("trips.txt"), "route_id,trip_id\nL1,T1\n"},
            {QStringLiteral("stop_times.txt"), times}};
}

// `count` routes R1, R2, ..., each with one trip from stop A to stop B.
Files manyRoutesFeed(int count)
{
    // All routes share the two stops A and B, so the size of the feed lies in its routes, trips
    // and stop times: 100,000 routes make 100,000 trips and 200,000 stop times.
    QByteArray routes = "route_id,route_short_name\n";
    QByteArray trips = "route_id,trip_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    for (int r = 1; r <= count; ++r) {
        const QByteArray n = QByteArray::number(r);
        // The remainder keeps the short name within the route numbers 0 to 99999: R99999 is called
        // 99999 and R100000 is called 0.
        routes += "R" + n + "," + QByteArray::number(r % 100000) + "\n";
        trips += "R" + n + ",T" + n + "\n";
        times += "T" + n + ",A,1\nT" + n + ",B,2\n";
    }
    return {{QStringLiteral("stops.txt"), "stop_id,stop_name\nA,東一丁目\nB,東二丁目\n"},
            {QStringLiteral("routes.txt"), routes},
            {QStringLiteral("trips.txt"), trips},
            {QStringLiteral("stop_times.txt"), times}};
}

// Sets the size that the zip's headers give `entry` once inflated, leaving its bytes as they are.
void claimInflatedSize(const QString& zipPath, const QByteArray& entry, quint32 size)
{
    QByteArray bytes = readAll(zipPath);
    // Local headers hold the size at byte 22 and the name at 30, the central directory's at 24 and 46.
    for (const auto& [signature, sizeAt, nameAt] :
         {std::tuple{QByteArray("PK\x03\x04"), 22, 30}, std::tuple{QByteArray("PK\x01\x02"), 24, 46}}) {
        // Walks through all places where the signature occurs and goes on 4 bytes after each. The
        // same entry has to be changed in both kinds of header, because a reader may take the size
        // from either.
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            if (bytes.mid(at + nameAt, entry.size()) != entry)
                continue;
            // Zip headers store numbers with the lowest byte first: 1 GiB + 1, which is
            // 0x40000001, is written as 01 00 00 40.
            for (int i = 0; i < 4; ++i)
                bytes[at + sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        }
    }
    writeFile(zipPath, bytes);
}

// Three stops A, B, C in zones Z1, Z2, Z3 on route L1 with these fares;
// without rules, no fare_rules.txt, as feeds of one flat fare give it.
Files zonedFeed(const QByteArray& fareAttributes, const QByteArray& fareRules)
{
    // The short name of L1 is 5, so its fare data land in 5.hy3. L2 has no trip; it exists so that
    // a fare rule can name a route other than the one imported. Empty bytes for fare_rules.txt
    // mean that writeFiles creates no such file, which is different from a file with a header and
    // no rules.
    return {
        {QStringLiteral("stops.txt"), "stop_id,stop_name,zone_id\nA,東一丁目,Z1\nB,東二丁目,Z2\nC,東三丁目,Z3\n"},
        {QStringLiteral("routes.txt"), "route_id,route_short_name\nL1,5\nL2,6\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nL1,T1\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,3\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price\n" + fareAttributes},
        {QStringLiteral("fare_rules.txt"),
         fareRules.isEmpty() ? QByteArray() : "fare_id,route_id,origin_id,destination_id,contains_id\n" + fareRules}};
}

} // namespace

// The tests run the command on a feed in a temporary folder and read back what it wrote: fare data
// with readHy3File, announcements with loadTapeFile, readings as lines. Feeds come from copyWith,
// feedOf or zipFolder, imports go through import or importCity, and all output lands in the folder
// `out`. work_ is the state the helpers share; init replaces it before each test, so none sees
// another's files.
class TestFaretoolGtfs : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> work_;

    // Paths within the temporary folder of the running test. out() adds the folder `out`, the one
    // that import passes to -o; it does not exist until a test or the command makes it.
    QString path(const QString& name) const { return work_->filePath(name); }
    QString out(const QString& name) const { return path(QStringLiteral("out/") + name); }

    // A feed copied, with some of its files replaced or (with empty bytes) removed.
    QString copyWith(const QString& source, const Files& changes)
    {
        // The folder is the same for each call. Copying comes first and the changes after it,
        // since writeFiles has to remove or replace the copied files.
        const QString feed = path(QStringLiteral("feed"));
        copyFolder(source, feed);
        writeFiles(feed, changes);
        return feed;
    }

    QString cityWith(const Files& changes) { return copyWith(kCity, changes); }

    QString feedOf(const Files& files)
    {
        // Called twice in one test, this writes into the same folder. Files that both feeds name
        // are replaced or removed; a file named by the first feed alone would stay behind.
        const QString feed = path(QStringLiteral("feed"));
        QDir().mkpath(feed);
        writeFiles(feed, files);
        return feed;
    }

    static void writeFiles(const QString& folder, const Files& files)
    {
        for (const auto& [name, bytes] : files) {
            // Removing comes first for two reasons. Empty bytes mean that the feed lacks the file,
            // and a file made by QFile::copy keeps the permissions of its source, so a read-only
            // one could not be opened for writing.
            QFile::remove(QDir(folder).filePath(name));
            if (!bytes.isEmpty())
                writeFile(QDir(folder).filePath(name), bytes);
        }
    }

    // The output folder is added last, so `options` may hold anything but -o. The run is handed
    // back unchecked: tests of failures use the same helper as tests of imports that succeed.
    FaretoolRun import(const QString& feed, const QStringList& options)
    {
        return runFaretool(QStringList{QStringLiteral("gtfs"), QStringLiteral("import"), feed} + options +
                           QStringList{QStringLiteral("-o"), path(QStringLiteral("out"))});
    }

    // --route R31 stands before the given options, and a later --route wins. A test of another
    // route can thus still go through this helper by adding its own.
    FaretoolRun importCity(const QString& feed, const QStringList& options = {})
    {
        return import(feed, QStringList{QStringLiteral("--route"), QStringLiteral("R31")} + options);
    }

    // Lists files but not folders, sorted by name as QDir does by default, so it can be compared
    // with a fixed list. A folder that does not exist gives an empty list, which the failure tests
    // read as nothing written.
    QStringList written() const { return QDir(path(QStringLiteral("out"))).entryList(QDir::Files); }

    // Splits at LF alone: a CR left at the end of a line would stay in the entry and make a
    // comparison fail. Empty lines, such as the one after the last line break, are dropped.
    QStringList readingLines() const
    {
        return QString::fromUtf8(readAll(out(QStringLiteral("readings.csv")))).split(u'\n', Qt::SkipEmptyParts);
    }

    // What each failed import or listing has to look like: exit code 1, not the 2 of a usage
    // error; one line on the error output that begins with "error: "; nothing on the standard
    // output. Exactly one line break also means that no warnings were printed before the failure.
    static void verifyFailure(const FaretoolRun& run, const QByteArray& message)
    {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("error: ") && run.err.contains(message), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.out.isEmpty());
    }

private slots:
    // Qt Test calls this before each test function and, where there is a table, before each of its
    // rows. Assigning the new folder destroys the previous QTemporaryDir, which deletes its files
    // from the disk.
    void init()
    {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
    }

    // `route` is an index from 0 into the listed routes, while `pattern` is the number from 1 that
    // the command prints and --pattern takes. Each row describes one pattern, and repeats the ids
    // of all routes and the count of patterns so that a surplus one is noticed too.
    void routesListsEveryPatternOfEveryRoute_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QStringList>("routeIds");
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("patternCount");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("trips");
        const QStringList city = {QStringLiteral("R31"), QStringLiteral("EX1")};
        const QStringList harbor = {QStringLiteral("H11"), QStringLiteral("C100")};
        // Within a direction the pattern of most trips comes first, though trips.txt lists another's trip first.
        QTest::newRow("R31 1") << kCity << city << 0 << 3 << 1 << 0 << kCityNames[0] << kCityNames[5] << 6 << 2;
        // A trip that turns back before the end forms a pattern of its own: 4 stops, from index 0
        // to index 3 of the names. It has one trip against two of the full run, and so comes
        // second.
        QTest::newRow("R31 2, a short working")
            << kCity << city << 0 << 3 << 2 << 0 << kCityNames[0] << kCityNames[3] << 4 << 1;
        // Direction 1 is listed after the patterns of direction 0, although its one trip equals
        // the count of the short working. It calls at 5 stops and not 6.
        QTest::newRow("R31 3, the way back")
            << kCity << city << 0 << 3 << 3 << 1 << kCityNames[5] << kCityNames[0] << 5 << 1;
        QTest::newRow("EX1 1") << kCity << city << 1 << 1 << 1 << 0 << kCityNames[0] << kCityNames[5] << 3 << 1;
        // Poles are listed by their stations.
        QTest::newRow("H11 1, from a pole")
            << kHarbor << harbor << 0 << 2 << 1 << 0 << kHarborNames[0] << kHarborNames[5] << 6 << 3;
        // First and last stop have the same name because the listing uses the stations, though the
        // trips start and end at different poles.
        QTest::newRow("C100 1, circular from pole to pole")
            << kHarbor << harbor << 1 << 1 << 1 << 0 << kHarborNames[0] << kHarborNames[0] << 4 << 2;
    }

    void routesListsEveryPatternOfEveryRoute()
    {
        QFETCH(QString, feed);
        QFETCH(QStringList, routeIds);
        QFETCH(int, route);
        QFETCH(int, patternCount);
        QFETCH(int, pattern);
        QFETCH(int, direction);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, stops);
        QFETCH(int, trips);
        const FaretoolRun run = runFaretool({QStringLiteral("gtfs"), QStringLiteral("routes"), feed});
        QCOMPARE(run.exitCode, 0);
        // The listing is one JSON object with the array "routes". Output that is not valid JSON
        // would give an empty array here, which the comparison of the ids then reports.
        const QJsonArray routes = QJsonDocument::fromJson(run.out).object()[u"routes"].toArray();
        QStringList ids;
        for (const QJsonValue& listed : routes)
            ids << listed[u"id"].toString();
        QCOMPARE(ids, routeIds);
        const QJsonArray patterns = routes[route][u"patterns"].toArray();
        // The count is checked before the pattern is looked up, and the lookup subtracts 1 because
        // pattern numbers start at 1 and array indexes at 0.
        QCOMPARE(patterns.size(), patternCount);
        const QJsonObject listed = patterns[pattern - 1].toObject();
        QCOMPARE(listed[u"pattern"].toInt(), pattern);
        QCOMPARE(listed[u"direction"].toInt(), direction);
        QCOMPARE(listed[u"first_stop"].toString(), first);
        QCOMPARE(listed[u"last_stop"].toString(), last);
        QCOMPARE(listed[u"stops"].toInt(), stops);
        QCOMPARE(listed[u"trips"].toInt(), trips);
    }

    // The listing for a person: a line a route, then a line a pattern; JSON
    // stays the default, and a format it does not know is a usage error.
    void routesListsAsATableForAPerson_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("table");
        const QString fmt = QStringLiteral("--format");
        QTest::newRow("--table") << QStringList{QStringLiteral("--table")} << 0 << true;
        QTest::newRow("--format table") << QStringList{fmt, QStringLiteral("table")} << 0 << true;
        QTest::newRow("--format json") << QStringList{fmt, QStringLiteral("json")} << 0 << false;
        QTest::newRow("no format") << QStringList{} << 0 << false;
        QTest::newRow("--format csv") << QStringList{fmt, QStringLiteral("csv")} << 2 << false;
        // The two options exclude each other even though each is valid alone: --table with
        // --format json would ask for two forms at once. The exit code is 2, as for an unknown
        // format.
        QTest::newRow("--table and --format")
            << QStringList{QStringLiteral("--table"), fmt, QStringLiteral("json")} << 2 << false;
    }

    void routesListsAsATableForAPerson()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(bool, table);
        const FaretoolRun run =
            runFaretool(QStringList{QStringLiteral("gtfs"), QStringLiteral("routes"), kCity} + options);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode != 0) {
            // The usage goes to the error output. There is no listing to look at in this case, so
            // the test ends here.
            QVERIFY(run.err.startsWith("usage: faretool gtfs routes FEED"));
            return;
        }
        if (!table) {
            QCOMPARE(QJsonDocument::fromJson(run.out).object()[u"routes"].toArray().size(), 2);
            return;
        }
        // Two spaces separate the route's id, short name and long name, and four set a pattern in
        // from its route. The count of trips takes the singular for 1, as in the second and third
        // patterns.
        const QStringList expected{
            QStringLiteral("R31  31  みどり野駅－みどり野営業所"),
            QStringLiteral("    pattern 1: 6 stops, %1 → %2, 2 trips, direction 0").arg(kCityNames[0], kCityNames[5]),
            QStringLiteral("    pattern 2: 4 stops, %1 → %2, 1 trip, direction 0").arg(kCityNames[0], kCityNames[3]),
            QStringLiteral("    pattern 3: 5 stops, %1 → %2, 1 trip, direction 1").arg(kCityNames[5], kCityNames[0]),
            QStringLiteral("EX1  急行  みどり野急行線"),
            QStringLiteral("    pattern 1: 3 stops, %1 → %2, 1 trip, direction 0").arg(kCityNames[0], kCityNames[5]),
        };
        QCOMPARE(run.outLines(), expected);
    }

    // Rows of both layouts share one table of adult fares: how the layout spreads them over the
    // fares of a stop is worked out in the test. The first row gives no --layout and must match
    // the second, which pins the default.
    void theFareTableHoldsEveryFareOfThePattern_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Fares>("adultFares");
        const QStringList r31 = {QStringLiteral("--route"), QStringLiteral("R31")};
        const QStringList h11 = {QStringLiteral("--route"), QStringLiteral("H11")};
        const QStringList tickets = {QStringLiteral("--layout"), QStringLiteral("tickets")};
        const QString hy31 = QStringLiteral("31.hy3");
        const QString hy11 = QStringLiteral("11.hy3");
        QTest::newRow("adult-child, the default") << kCity << r31 << hy31 << kCityNames << kCityAdultFares;
        QTest::newRow("adult-child") << kCity
                                     << (r31 + QStringList{QStringLiteral("--layout"), QStringLiteral("adult-child")})
                                     << hy31 << kCityNames << kCityAdultFares;
        QTest::newRow("tickets") << kCity << (r31 + tickets) << hy31 << kCityNames << kCityAdultFares;
        QTest::newRow("fares by stop, stations") << kHarbor << h11 << hy11 << kHarborNames << kHarborAdultFares;
        QTest::newRow("fares by stop, poles, tickets")
            << kHarbor << (h11 + tickets + QStringList{QStringLiteral("--names"), QStringLiteral("poles")}) << hy11
            << kHarborPoleNames << kHarborAdultFares;
    }

    void theFareTableHoldsEveryFareOfThePattern()
    {
        QFETCH(QString, feed);
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        QFETCH(Fares, adultFares);
        QCOMPARE(import(feed, options).exitCode, 0);
        const Hy3Data data = readHy3File(out(file));
        const int count = static_cast<int>(names.size());
        QCOMPARE(data.count, count);
        const bool tickets = options.contains(u"tickets");
        // The table has a row for a stop and a column for a ticket, both from 0, while the
        // arguments count from 1. Tickets beyond the last stop do not exist; their fares have to
        // be 0.
        const auto adult = [&](int ticket, int stop) { return ticket <= count ? adultFares[stop - 1][ticket - 1] : 0; };
        for (int n = 1; n <= count; ++n) {
            const StopRecord& stop = data.stops[static_cast<size_t>(n - 1)];
            QCOMPARE(stop.Chimei, names[n - 1]);
            QCOMPARE(stop.SeiriNum, n);
            for (int k = 1; k <= kFareCount; ++k) {
                // With tickets as layout, fare k is ticket k. Otherwise fares 1 to 4 are the adult
                // fares of tickets 1 to 4, 5 to 8 their child fares, and from 9 on the adult fares
                // of ticket k - 4. At stop 6 of the city feed, fare 5 is half of 1050 rounded up,
                // 530, fare 9 is ticket 5 with 210 and fare 10 ticket 6 with 170.
                const int expected = tickets || k <= 4 ? adult(k, n)
                                     : k <= 8          ? childFare(adult(k - 4, n))
                                                       : adult(k - 4, n);
                QVERIFY2(
                    stop.Fare(k) == expected,
                    qPrintable(
                        QStringLiteral("stop %1 fare %2: %3, not %4").arg(n).arg(k).arg(stop.Fare(k)).arg(expected)));
            }
        }
    }

    // The CSV is meant to be edited and built again, so it has to carry all that the fare data
    // hold. Building the unchanged CSV must give the same bytes as the import wrote itself.
    void theFareCsvBuildsTheSameFareData()
    {
        QCOMPARE(importCity(kCity).exitCode, 0);
        const QString rebuilt = path(QStringLiteral("rebuilt.hy3"));
        QCOMPARE(runFaretool({QStringLiteral("hy3"), QStringLiteral("build"), out(QStringLiteral("31.csv")), rebuilt})
                     .exitCode,
                 0);
        QCOMPARE(readAll(rebuilt), readAll(out(QStringLiteral("31.hy3"))));
    }

    // The first row traced: Z1 to Z1 is 150, Z1 to Z2 has no rule and gives -1, Z1 to Z3 is 200.
    // Ticket 2 at its own stop has no rule for Z2 to Z2, so it shows the lowest fare of a ride
    // from there, 150 to stop 3. Ticket 3 is taken at the last stop and shows 0.
    void faresFollowTheRules_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QList<int>>("fares"); // ticket 1 at stops 1 to 3, ticket 2 at 2 and 3, ticket 3 at 3
        // Where no rule gives a fare within a stop's zone, the ticket just
        // taken there shows the lowest fare of a ride from it, 0 at the last stop.
        QTest::newRow("origin and destination")
            << QByteArray("F1,150\nF2,200\n") << QByteArray("F1,,Z1,Z1,\nF2,,Z1,Z3,\nF1,,Z2,Z3,\n")
            << QList<int>{150, -1, 200, 150, 150, 0};
        // An empty field in a rule matches any zone. From Z2 to Z3 both rules apply, and the lower
        // fare, 150, wins over 200. Ticket 3 shows 150 and not 0, because the rule for any origin
        // to Z3 also covers Z3 to Z3.
        QTest::newRow("any origin, any destination")
            << QByteArray("F1,150\nF2,200\n") << QByteArray("F1,,,Z3,\nF2,,Z2,,\n")
            << QList<int>{150, -1, 150, 200, 150, 150};
        // The cheaper fare of 120 is bound to L2 and must not be used for L1, although the lowest
        // fare wins among those that apply.
        QTest::newRow("the route's own rules only")
            << QByteArray("F1,150\nF2,120\n") << QByteArray("F1,L1,,,\nF2,L2,,,\n")
            << QList<int>{150, 150, 150, 150, 150, 150};
        // From Z1 to Z2 both rules match, so the fare is 120 and not 150. From Z2 to Z3 neither
        // does: one wants the origin Z1, the other the destination Z2, hence -1.
        QTest::newRow("the lowest of the fares that apply")
            << QByteArray("F1,150\nF2,120\n") << QByteArray("F1,,Z1,,\nF2,,,Z2,\n")
            << QList<int>{150, 120, 150, 120, -1, 0};
        // The zones passed must be the fare's zones, no more and no fewer.
        QTest::newRow("zones passed") << QByteArray("F1,150\nF2,200\nF3,260\n")
                                      << QByteArray("F1,,,,Z1\nF2,,,,Z1\nF2,,,,Z2\nF3,,,,Z1\nF3,,,,Z2\nF3,,,,Z3\n")
                                      << QList<int>{150, 200, 260, -1, -1, 0};
        QTest::newRow("a price with decimals")
            << QByteArray("F1,180.0\n") << QByteArray("F1,,,,\n") << QList<int>{180, 180, 180, 180, 180, 180};
        // 全路線均一運賃: fare_attributes.txt alone. The ticket just taken at the last stop starts no ride.
        QTest::newRow("a flat fare without rules")
            << QByteArray("150_00,150\n") << QByteArray() << QList<int>{150, 150, 150, 150, 150, 0};
        // A fare of 0 is a real fare here and must not be taken for a missing one, which would
        // show as -1.
        QTest::newRow("a free bus") << QByteArray("F0,0\n") << QByteArray() << QList<int>{0, 0, 0, 0, 0, 0};
        // Without rules nothing says which fare applies, but as both cost 200 the choice makes no
        // difference. Two different prices without rules are an error, tested further below.
        QTest::newRow("several fares of one price")
            << QByteArray("F1,200\nF2,200\n") << QByteArray() << QList<int>{200, 200, 200, 200, 200, 0};
        // Z1 to Z3 is 260 on L1 by its own rule, though a rule of no route makes it 200.
        QTest::newRow("rules without a route beside the route's own")
            << QByteArray("F1,150\nF2,200\nF3,260\nF4,100\n")
            << QByteArray("F1,,Z1,Z2,\nF2,,Z1,Z3,\nF3,L1,Z1,Z3,\nF4,L2,Z2,Z3,\n")
            << QList<int>{150, 150, 260, -1, -1, 0};
    }

    // Route L1 of zonedFeed has the short name 5, hence the file 5.hy3. A ticket cannot be used
    // before the stop where it is taken, so three stops give six fares to compare: three for
    // ticket 1, two for ticket 2 and one for ticket 3.
    void faresFollowTheRules()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QByteArray, rules);
        QFETCH(QList<int>, fares);
        const FaretoolRun run =
            import(feedOf(zonedFeed(attributes, rules)), {QStringLiteral("--route"), QStringLiteral("L1")});
        QCOMPARE(run.exitCode, 0);
        const Hy3Data data = readHy3File(out(QStringLiteral("5.hy3")));
        const auto fare = [&](int ticket, int stop) {
            return static_cast<int>(data.stops[static_cast<size_t>(stop - 1)].Fare(ticket));
        };
        QCOMPARE((QList<int>{fare(1, 1), fare(1, 2), fare(1, 3), fare(2, 2), fare(2, 3), fare(3, 3)}), fares);
    }

    // A route of six stops has six records: the greeting takes the place of the first stop, and
    // records 2 to 6 announce stops 2 to 6. The last one says 終点 and ends in 3 where the others
    // end in 2. Records are numbered from 1, the expected list from 0.
    void broadcastDataGreetsThenAnnouncesEachStop()
    {
        QCOMPARE(importCity(kCity).exitCode, 0);
        TapeStore store;
        loadTapeFile(store, out(QStringLiteral("31tp.csv")));
        const std::vector<TapeRecord> expected = {
            {QStringLiteral("ご乗車ありがとうございます。このバスは、みどり野営業所ゆきです。"), 0, 1},
            {QStringLiteral("次は、市民会館前です。"), 1, 2},
            {QStringLiteral("次は、本郷三丁目です。"), 1, 2},
            {QStringLiteral("次は、若葉台団地です。"), 1, 2},
            {QStringLiteral("次は、さくら病院です。"), 1, 2},
            {QStringLiteral("次は、終点、みどり野営業所です。"), 1, 3},
        };
        QCOMPARE(store.TapeCount, 6);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(*store.record(i), expected[static_cast<size_t>(i - 1)]);
        // Loading the file would not show which line ending it has, so the bytes are checked: the
        // file ends with CR LF.
        QVERIFY(readAll(out(QStringLiteral("31tp.csv"))).endsWith("\r\n"));
    }

    void theGreetingSaysWhereTheBusGoes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("trips"); // trips.txt; empty: the feed's own
        QTest::addColumn<QString>("greeting"); // between このバスは、 and です。
        QTest::addColumn<QString>("lastRecord");
        const QByteArray head = "route_id,service_id,trip_id,trip_headsign,direction_id\r\n";
        // Builds a whole trips.txt with two trips of H11 that carry the same headsign. It takes
        // the place of the feed's file, so the third trip with its other headsign is gone and the
        // given one decides the greeting.
        const auto h11 = [&](const QByteArray& headsign) -> QByteArray {
            return head + "H11,平日,H11_0800," + headsign + ",0\r\nH11,平日,H11_0900," + headsign + ",0\r\n";
        };
        const QString h11Last = QStringLiteral("次は、終点、臨港営業所です。");
        const QString c100Last = QStringLiteral("次は、終点、川崎駅西口です。");
        // Two trips say 臨港営業所行, one 港湾口経由 臨港営業所行.
        QTest::newRow("the headsign of most trips, without 行")
            << QStringLiteral("H11") << QByteArray() << QStringLiteral("臨港営業所ゆき") << h11Last;
        QTest::newRow("without 行き") << QStringLiteral("H11") << h11("港湾口経由 臨港営業所行き")
                                      << QStringLiteral("港湾口経由 臨港営業所ゆき") << h11Last;
        QTest::newRow("ゆき as it is") << QStringLiteral("H11") << h11("臨港営業所ゆき")
                                       << QStringLiteral("臨港営業所ゆき") << h11Last;
        // With an empty headsign the greeting falls back on the name of the last stop, here the
        // same 臨港営業所 that the headsign would have named.
        QTest::newRow("no headsign: the last stop")
            << QStringLiteral("H11") << h11("") << QStringLiteral("臨港営業所ゆき") << h11Last;
        // 左回り tells a direction round a loop and not a place, so no ゆき is put behind it. The
        // announcement of the last stop does not depend on the headsign.
        QTest::newRow("a loop by its headsign")
            << QStringLiteral("H11") << h11("左回り") << QStringLiteral("左回り") << h11Last;
        // The way given in brackets moves to the front, its space is dropped, and a comma
        // separates it from the destination, so that speech reads it in the natural order.
        QTest::newRow("ゆき before a bracket") << QStringLiteral("H11") << h11("臨港営業所ゆき（港湾口 経由）")
                                               << QStringLiteral("港湾口経由、臨港営業所ゆき") << h11Last;
        // Written as ～ is in code page 932, and so read back.
        QTest::newRow("a wave dash") << QStringLiteral("H11") << h11("川崎駅〜臨港営業所")
                                     << QStringLiteral("川崎駅～臨港営業所ゆき") << h11Last;
        QTest::newRow("a circular route with its headsign")
            << QStringLiteral("C100") << QByteArray() << QStringLiteral("市内循環") << c100Last;
        // A circular route ends where it began, so its last stop would say nothing about where the
        // bus goes. Without a headsign the long name of the route is used, again without ゆき.
        QTest::newRow("a circular route without a headsign: the route's name")
            << QStringLiteral("C100") << (head + "C100,平日,C100_0730,,0\r\nC100,平日,C100_0830,,0\r\n")
            << QStringLiteral("市内循環線") << c100Last;
    }

    void theGreetingSaysWhereTheBusGoes()
    {
        QFETCH(QString, route);
        QFETCH(QByteArray, trips);
        QFETCH(QString, greeting);
        QFETCH(QString, lastRecord);
        Files changes;
        // An empty column keeps the feed's own trips.txt. Putting the empty bytes into the changes
        // would instead remove the file from the copy.
        if (!trips.isEmpty())
            changes[QStringLiteral("trips.txt")] = trips;
        QCOMPARE(import(copyWith(kHarbor, changes), {QStringLiteral("--route"), route}).exitCode, 0);
        TapeStore store;
        // Output files are named after the route number, which comes from the short name: 11 for
        // H11 and 100 for C100.
        loadTapeFile(store, out(route == u"H11" ? QStringLiteral("11tp.csv") : QStringLiteral("100tp.csv")));
        QCOMPARE(store.record(1)->TapeText,
                 QStringLiteral("ご乗車ありがとうございます。このバスは、%1です。").arg(greeting));
        QCOMPARE(store.record(store.TapeCount)->TapeText, lastRecord);
    }

    // Feeds as operators publish them, cut down to a route: a flat fare
    // without fare_rules.txt, a headsign with a bracketed 経由, a long name
    // with 〜 on a circular route.
    void realFeedsGreetAndChargeAsTheirPassengersKnow_data()
    {
        // The last two columns are both fares at the last stop: of the ticket from the first stop,
        // and of the one taken there. The latter is 0 where the rules give nothing from the last
        // stop to itself, as no ride starts there.
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("bus");   // between このバスは、 and です。
        QTest::addColumn<int>("lastFare");  // ticket 1 at the last stop
        QTest::addColumn<int>("justTaken"); // the ticket just taken there
        QTest::newRow("flat fare") << QStringLiteral("flat-fare.zip") << QStringLiteral("1003")
                                   << QStringLiteral("古賀市役所経由、青柳四つ角ゆき") << 150 << 0;
        QTest::newRow("headsign brackets") << QStringLiteral("headsign-brackets.zip") << QStringLiteral("2411")
                                           << QStringLiteral("境橋・朝倉団地・山王町経由、駒形駅北口ゆき") << 420 << 0;
        // Its rules give a fare from the terminus round to itself.
        QTest::newRow("wave dash") << QStringLiteral("wave-dash.zip") << QStringLiteral("82_131")
                                   << QStringLiteral("伊勢町営業所ゆき") << 580 << 580;
    }

    void realFeedsGreetAndChargeAsTheirPassengersKnow()
    {
        QFETCH(QString, feed);
        QFETCH(QString, route);
        QFETCH(QString, bus);
        QFETCH(int, lastFare);
        QFETCH(int, justTaken);
        // This local `path` hides the helper of the same name within the test. out() still uses
        // the helper, so the files below are looked up in the temporary folder.
        const QString path = QStringLiteral(FARE_REAL_FEEDS_DIR "/") + feed;
        if (!QFileInfo::exists(path))
            QSKIP("the real feeds are not here");
        // A fixed route number gives the output files of all three feeds the same names, whatever
        // the short names of their routes are.
        const FaretoolRun run =
            import(path, {QStringLiteral("--route"), route, QStringLiteral("--route-number"), QStringLiteral("7")});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // Any warning that mentions a fare fails the test: for these feeds a fare that is missing
        // or cannot be shown in full would mean that the rules were misread.
        QVERIFY2(!run.err.contains("fare"), run.err.constData());
        TapeStore tape;
        loadTapeFile(tape, out(QStringLiteral("7tp.csv")));
        QCOMPARE(tape.record(1)->TapeText, QStringLiteral("ご乗車ありがとうございます。このバスは、%1です。").arg(bus));
        const Hy3Data data = readHy3File(out(QStringLiteral("7.hy3")));
        QCOMPARE(data.stops.back().Fare(1), lastFare);
        // In the default layout four child fares follow the first four adult ones, so a ticket
        // after the fourth has its fare 4 places later. The last ticket has the number of the last
        // stop, data.count.
        QCOMPARE(data.stops.back().Fare(data.count + 4), justTaken);
    }

    // The two columns are not crossed: one run covers the older layout read from a folder, the
    // other the standard layout read from a zip. Both must give the same readings.
    void readingsComeFromEitherTranslationLayout_data()
    {
        QTest::addColumn<bool>("standardLayout");
        QTest::addColumn<bool>("zipped");
        QTest::newRow("trans_id,lang,translation in a folder") << false << false;
        QTest::newRow("table_name,field_name,... in a zip") << true << true;
    }

    void readingsComeFromEitherTranslationLayout()
    {
        QFETCH(bool, standardLayout);
        QFETCH(bool, zipped);
        Files changes;
        // Just translations.txt differs between the two runs; the stops and trips are the same,
        // and so the expected readings are too.
        if (standardLayout)
            changes[QStringLiteral("translations.txt")] =
                readAll(QStringLiteral(FARE_GTFS_DATA_DIR "/city-translations-standard.txt"));
        QString feed = cityWith(changes);
        if (zipped) {
            zipFolder(feed, path(QStringLiteral("feed.zip")));
            feed = path(QStringLiteral("feed.zip"));
        }
        QCOMPARE(importCity(feed).exitCode, 0);
        QCOMPARE(readingLines(), kCityReadings);
    }

    // A reading is brought to full-width katakana, with spaces and middle dots dropped. If
    // anything else is left, such as a digit, a bracket or a kanji, the whole reading is left out
    // with a warning and not cut down. `reading` is empty in those rows, and `why` names the
    // reason.
    void readingsAreKatakanaOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("reading"); // empty: left out
        QTest::addColumn<QString>("why");     // of the warning that leaves it out
        const QString east = QStringLiteral("東一丁目");
        const QString notKatakana = QStringLiteral("holding more than katakana");
        QTest::newRow("hiragana") << east << QStringLiteral("ひがしいっちょうめ")
                                  << QStringLiteral("ヒガシイッチョウメ") << QString();
        QTest::newRow("half-width katakana with a space")
            << east << QStringLiteral("ﾋｶﾞｼ ｲｯﾁｮｳﾒ") << QStringLiteral("ヒガシイッチョウメ") << QString();
        QTest::newRow("a full-width space and a middle dot")
            << east << QStringLiteral("ひがし　いっ・ちょうめ") << QStringLiteral("ヒガシイッチョウメ") << QString();
        QTest::newRow("iteration mark and long vowel")
            << east << QStringLiteral("ひがしゞーめ") << QStringLiteral("ヒガシヾーメ") << QString();
        QTest::newRow("a digit") << east << QStringLiteral("ひがし1ちょうめ") << QString() << notKatakana;
        QTest::newRow("a full-width digit") << east << QStringLiteral("ひがし１ちょうめ") << QString() << notKatakana;
        QTest::newRow("brackets") << east << QStringLiteral("ひがしいっちょうめ(きた)") << QString() << notKatakana;
        QTest::newRow("a kanji") << east << QStringLiteral("東いっちょうめ") << QString() << notKatakana;
        QTest::newRow("Latin letters") << east << QStringLiteral("Higashi 1-chome") << QString() << notKatakana;
        // The kana a name writes out are in a reading of all of it.
        QTest::newRow("the name's kana") << QStringLiteral("さくら台ﾊﾞｽﾀｰﾐﾅﾙ")
                                         << QStringLiteral("さくらだいばすたーみなる")
                                         << QStringLiteral("サクラダイバスターミナル") << QString();
        QTest::newRow("ケ read ガ") << QStringLiteral("市ケ谷") << QStringLiteral("いちがや")
                                    << QStringLiteral("イチガヤ") << QString();
        // The name itself writes out バスターミナル in kana, and the reading has no more than that, so it
        // says nothing for さくら台. Taken as the reading of the whole name it would drop a part of
        // the announcement.
        QTest::newRow("a part of the name") << QStringLiteral("さくら台ﾊﾞｽﾀｰﾐﾅﾙ") << QStringLiteral("ばすたーみなる")
                                            << QString() << QStringLiteral("reading only a part of the name");
    }

    void readingsAreKatakanaOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, given);
        QFETCH(QString, reading);
        QFETCH(QString, why);
        // One fare for all rides, so that no fare is missing and the test is about the readings
        // alone. The stop under test is A; stops B and C keep their names.
        Files feed = zonedFeed("F1,150\n", "F1,,,,\n");
        feed[QStringLiteral("stops.txt")] =
            "stop_id,stop_name,zone_id\nA," + name.toUtf8() + ",Z1\nB,東二丁目,Z2\nC,東三丁目,Z3\n";
        // B has a good reading in all rows. readings.csv therefore gets written even when the
        // reading of A is left out, and the test can see that one entry is missing and the other
        // kept.
        feed[QStringLiteral("translations.txt")] = "trans_id,lang,translation\n" + name.toUtf8() + ",ja-Hrkt," +
                                                   given.toUtf8() + "\n東二丁目,ja-Hrkt,ひがしにちょうめ\n";
        const FaretoolRun run = import(feedOf(feed), {QStringLiteral("--route"), QStringLiteral("L1")});
        QCOMPARE(run.exitCode, 0);
        if (reading.isEmpty()) {
            QCOMPARE(readingLines(), QStringList{QStringLiteral("東二丁目,ヒガシニチョウメ,name")});
            const QString leftOut =
                QStringLiteral("warning: 1 reading left out of readings.csv, %1: %2 (%3)\n").arg(why, name, given);
            QVERIFY2(run.err.contains(leftOut.toUtf8()), run.err.constData());
        } else {
            QCOMPARE(readingLines(), (QStringList{name + u',' + reading + QStringLiteral(",name"),
                                                  QStringLiteral("東二丁目,ヒガシニチョウメ,name")}));
            QVERIFY(!run.err.contains("left out"));
        }
    }

    // A pole's own reading, or its station's where both bear one name; a
    // reading of a part of a name (番のりば) is no entry.
    void stationsAndTheirReadingsUnlessPolesAreAskedFor_data()
    {
        // Asking for poles loses two readings that stations have: 川崎駅西口51番のりば, whose own reading
        // holds digits, and 市役所南(2), which has none. 3号通 is missing from all lists, as its reading
        // holds a digit as well.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("readings");
        QTest::newRow("stations") << QStringList{}
                                  << QStringList{QStringLiteral("川崎駅西口,カワサキエキニシグチ,name"),
                                                 QStringLiteral("市役所南,シヤクショミナミ,name"),
                                                 QStringLiteral("NHK前,エヌエイチケーマエ,name"),
                                                 QStringLiteral("ﾗｲﾌﾊﾟｰｸ倉敷,ライフパーククラシキ,name"),
                                                 QStringLiteral("臨港営業所,リンコウエイギョウショ,name")};
        QTest::newRow("--names stations") << QStringList{QStringLiteral("--names"), QStringLiteral("stations")}
                                          << QStringList{QStringLiteral("川崎駅西口,カワサキエキニシグチ,name"),
                                                         QStringLiteral("市役所南,シヤクショミナミ,name"),
                                                         QStringLiteral("NHK前,エヌエイチケーマエ,name"),
                                                         QStringLiteral("ﾗｲﾌﾊﾟｰｸ倉敷,ライフパーククラシキ,name"),
                                                         QStringLiteral("臨港営業所,リンコウエイギョウショ,name")};
        QTest::newRow("--names poles") << QStringList{QStringLiteral("--names"), QStringLiteral("poles")}
                                       << QStringList{QStringLiteral("NHK前,エヌエイチケーマエ,name"),
                                                      QStringLiteral("ﾗｲﾌﾊﾟｰｸ倉敷,ライフパーククラシキ,name"),
                                                      QStringLiteral("臨港営業所,リンコウエイギョウショ,name")};
    }

    void stationsAndTheirReadingsUnlessPolesAreAskedFor()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, readings);
        QCOMPARE(import(kHarbor, QStringList{QStringLiteral("--route"), QStringLiteral("H11")} + options).exitCode, 0);
        const bool poles = options.contains(u"poles");
        const Hy3Data data = readHy3File(out(QStringLiteral("11.hy3")));
        QStringList names;
        for (const StopRecord& stop : data.stops)
            names << stop.Chimei;
        QCOMPARE(names, poles ? kHarborPoleNames : kHarborNames);
        QCOMPARE(readingLines(), readings);
        TapeStore store;
        loadTapeFile(store, out(QStringLiteral("11tp.csv")));
        // Record 2 announces the second stop. It has to use the same kind of name as the fare
        // data, so that the panel and the speech agree on the stop.
        QCOMPARE(store.record(2)->TapeText, QStringLiteral("次は、%1です。").arg(names[1]));
    }

    // Its lines end where the speech's reading of the table ends them.
    void anExistingReadingTableKeepsItsOtherWords_data()
    {
        QTest::addColumn<QByteArray>("table");
        // The byte-order mark must not become a part of the first name, or 東町 would not be found
        // again. The second row has CR as its only line end, and would be one single line if the
        // reader looked for LF alone.
        QTest::newRow("CR LF after a byte-order mark")
            << QByteArray("\xEF\xBB\xBF東町,ひがしまち\r\n市民会館前,しみんかいかん\r\n新川橋,しんかわばし\r\n");
        QTest::newRow("CR alone") << QByteArray("東町,ひがしまち\r市民会館前,しみんかいかん\r新川橋,しんかわばし\r");
    }

    // The old table has an entry for 市民会館前 that the feed also has. The imported one replaces it,
    // while 東町 and 新川橋 stay first, in their order and as they were written, in hiragana. That
    // makes 2 kept and 6 imported lines, 8 in all.
    void anExistingReadingTableKeepsItsOtherWords()
    {
        QFETCH(QByteArray, table);
        QDir().mkpath(path(QStringLiteral("out")));
        // The table has to lie in the output folder before the import starts, because that is
        // where the command looks for entries to keep.
        writeFile(out(QStringLiteral("readings.csv")), table);
        QCOMPARE(importCity(kCity).exitCode, 0);
        QStringList lines = readingLines();
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.mid(0, 2),
                 (QStringList{QStringLiteral("東町,ひがしまち"), QStringLiteral("新川橋,しんかわばし")}));
        QCOMPARE(lines.mid(2), kCityReadings);
    }

    // Two feeds imported into one folder, as the docs advise: the reading of
    // one feed's 原 is that of the whole name, not of 原 in another's 大原美術館前.
    void readingsOfTwoFeedsInOneFolderReadWholeNames()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        // An empty rule text leaves out fare_rules.txt, so the one fare of 150 holds for all
        // rides. The translation covers 原 alone.
        Files first = zonedFeed("F1,150\n", {});
        first[QStringLiteral("stops.txt")] = "stop_id,stop_name,zone_id\nA,原,Z1\nB,東二丁目,Z2\nC,東三丁目,Z3\n";
        first[QStringLiteral("translations.txt")] = "trans_id,lang,translation\n原,ja-Hrkt,はら\n";
        QCOMPARE(import(feedOf(first), {QStringLiteral("--route"), QStringLiteral("L1")}).exitCode, 0);
        // The second feed goes into the same feed folder and is imported into the same output
        // folder, which is not emptied in between. Its translations lack 大原美術館前, so nothing but
        // the entry for 原 could affect that name.
        Files second = zonedFeed("F1,150\n", {});
        second[QStringLiteral("stops.txt")] =
            "stop_id,stop_name,zone_id\nA,大原美術館前,Z1\nB,西二丁目,Z2\nC,西三丁目,Z3\n";
        second[QStringLiteral("translations.txt")] = "trans_id,lang,translation\n西二丁目,ja-Hrkt,にしにちょうめ\n";
        QCOMPARE(import(feedOf(second), {QStringLiteral("--route"), QStringLiteral("L1")}).exitCode, 0);
        QCOMPARE(readingLines(),
                 (QStringList{QStringLiteral("原,ハラ,name"), QStringLiteral("西二丁目,ニシニチョウメ,name")}));
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech: nothing reads the names");
        // Asks the command how it would read a text with the table just written, and takes the
        // first line of its answer. value(0) gives an empty string when there is none, so a failed
        // run shows up in the comparison.
        const auto reading = [&](const QString& text) {
            return runFaretool({QStringLiteral("tape"), QStringLiteral("reading"), text, QStringLiteral("--readings"),
                                out(QStringLiteral("readings.csv"))})
                .outLines()
                .value(0);
        };
        QCOMPARE(reading(QStringLiteral("大原美術館前")), QStringLiteral("オーハラビジュツカンマエ"));
        QCOMPARE(reading(QStringLiteral("次は、原です。")), QStringLiteral("ツギワ、ハラデス。"));
    }

    void aReadingTableThatIsNotUtf8IsNotWrittenOver()
    {
        QDir().mkpath(path(QStringLiteral("out")));
        // These bytes are not valid UTF-8, so the entries of the table cannot be read and kept.
        const QByteArray cp932Table = "\x93\x8C\x92\xAC,\x82\xD0\x82\xAA\x82\xB5\x82\xDC\x82\xBF\r\n";
        writeFile(out(QStringLiteral("readings.csv")), cp932Table);
        verifyFailure(importCity(kCity), "readings.csv: not UTF-8 text");
        // The table is checked before anything is written: the folder holds no fare data or
        // announcements either, and the table itself still has its old bytes.
        QCOMPARE(written(), QStringList{QStringLiteral("readings.csv")});
        QCOMPARE(readAll(out(QStringLiteral("readings.csv"))), cp932Table);
    }

    void feedsWrittenOtherwiseGiveTheSameData_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("a zip") << QStringLiteral("zip");
        QTest::newRow("a zip with the files in a folder") << QStringLiteral("zip-folder");
        QTest::newRow("LF without a byte order mark, other column order") << QStringLiteral("lf");
    }

    void feedsWrittenOtherwiseGiveTheSameData()
    {
        QFETCH(QString, form);
        // The plain city folder is imported first and its fare data are kept in memory as the
        // reference for the other forms of the feed.
        QCOMPARE(importCity(kCity).exitCode, 0);
        const QByteArray expected = readAll(out(QStringLiteral("31.hy3")));
        // For the "lf" form just stops.txt is replaced, with its columns in another order, LF at
        // the line ends and no byte order mark. The zip forms change no file and differ in the
        // packing alone.
        const QString feed = cityWith(
            form == u"lf" ? Files{{QStringLiteral("stops.txt"),
                                   "stop_name,parent_station,stop_id,zone_id\n"
                                   "みどり野駅,,S1,Z1\n市民会館前,,S2,Z1\n本郷三丁目,,S3,Z2\n若葉台団地,,S4,Z2\n"
                                   "若葉台団地,S4,S4_1,\nさくら病院,,S5,Z3\nみどり野営業所,,S6,Z4\n"}}
                          : Files{});
        QString imported = feed;
        if (form != u"lf") {
            imported = path(QStringLiteral("feed.zip"));
            zipFolder(feed, imported, form == u"zip-folder" ? QStringLiteral("city") : QString());
        }
        // The first import left a 31.hy3 here. Without emptying the folder, a second import that
        // wrote nothing would still find the expected bytes.
        QDir(path(QStringLiteral("out"))).removeRecursively();
        QCOMPARE(importCity(imported).exitCode, 0);
        QCOMPARE(readAll(out(QStringLiteral("31.hy3"))), expected);
    }

    void anotherRoutesNumberIsGivenOrItsShortName_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::newRow("short name") << QStringList{QStringLiteral("--route"), QStringLiteral("R31")}
                                    << QStringLiteral("31.hy3");
        // The number is read as a number and not as text, so 00901 names the file 901.hy3. EX1
        // needs the option, as its short name is a word.
        QTest::newRow("given") << QStringList{QStringLiteral("--route"), QStringLiteral("EX1"),
                                              QStringLiteral("--route-number"), QStringLiteral("00901")}
                               << QStringLiteral("901.hy3");
        // Two patterns of one route would both be route 31, so the way back gets a number of its
        // own and does not replace the first.
        QTest::newRow("another pattern") << QStringList{QStringLiteral("--route"),        QStringLiteral("R31"),
                                                        QStringLiteral("--pattern"),      QStringLiteral("3"),
                                                        QStringLiteral("--route-number"), QStringLiteral("32")}
                                         << QStringLiteral("32.hy3");
    }

    void anotherRoutesNumberIsGivenOrItsShortName()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QCOMPARE(import(kCity, options).exitCode, 0);
        QVERIFY2(QFile::exists(out(file)), qPrintable(written().join(u' ')));
    }

    void theExpressHasItsOwnFlatFareAndTheWayBackItsOwnStops()
    {
        // The express has one fare of 300. A ticket shows 0 before the stop where it is taken and
        // 300 from there on, at the last stop too. With three tickets and the tickets layout the
        // CSV has three fare columns.
        QCOMPARE(import(kCity, {QStringLiteral("--route"), QStringLiteral("EX1"), QStringLiteral("--route-number"),
                                QStringLiteral("901"), QStringLiteral("--layout"), QStringLiteral("tickets")})
                     .exitCode,
                 0);
        QCOMPARE(QString::fromUtf8(readAll(out(QStringLiteral("901.csv")))),
                 QStringLiteral("name,seiri,fare1,fare2,fare3\nみどり野駅,1,300,0,0\nさくら病院,2,300,300,0\n"
                                "みどり野営業所,3,300,300,300\n"));
        QCOMPARE(importCity(kCity, {QStringLiteral("--pattern"), QStringLiteral("3"), QStringLiteral("--route-number"),
                                    QStringLiteral("32")})
                     .exitCode,
                 0);
        const Hy3Data back = readHy3File(out(QStringLiteral("32.hy3")));
        QStringList names;
        for (const StopRecord& stop : back.stops)
            names << stop.Chimei;
        // The way back passes the stops in reverse without 本郷三丁目, index 2 of the names. Tickets
        // are counted along this pattern, so ticket 1 is taken at みどり野営業所.
        QCOMPARE(names, (QStringList{kCityNames[5], kCityNames[4], kCityNames[3], kCityNames[1], kCityNames[0]}));
        // Ticket 1 rides from Z4 to Z1 for 1050. Ticket 3 was taken at 若葉台団地, in Z2, and pays 210
        // to Z1.
        QCOMPARE(back.stops[4].Fare(1), 1050);
        QCOMPARE(back.stops[4].Fare(3), 210);
    }

    void warningsSayWhatTheDataLacks_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<Files>("changes");
        QTest::addColumn<QByteArray>("warning");
        const QStringList r31 = {QStringLiteral("--route"), QStringLiteral("R31")};
        const QStringList h11 = {QStringLiteral("--route"), QStringLiteral("H11")};
        QTest::newRow("a fare over 999")
            << kCity << r31 << Files{}
            << QByteArray("warning: 2 fares over 999, of which the panel shows the last three digits: ticket 1 at "
                          "stop 6 \"みどり野営業所\" (1050), ticket 2 at stop 6 \"みどり野営業所\" (1050)\n");
        // Two tickets, although the default layout also has a child fare of -1 for each of them:
        // the warning counts rides and not fields of the fare data.
        QTest::newRow("no rule for a fare")
            << kCity << r31 << Files{}
            << QByteArray("warning: 2 fares that no fare rule gives, shown as -1: ticket 3 at stop 6 "
                          "\"みどり野営業所\", ticket 4 at stop 6 \"みどり野営業所\"\n");
        // The tickets just taken are no gap; the one fare pair that the rules leave out is.
        QTest::newRow("fares by stop with a gap")
            << kHarbor << h11 << Files{}
            << QByteArray("warning: 1 fare that no fare rule gives, shown as -1: ticket 2 at stop 5 "
                          "\"ﾗｲﾌﾊﾟｰｸ倉敷\"\n");
        QTest::newRow("no fares") << kCity << r31 << Files{{QStringLiteral("fare_attributes.txt"), {}}}
                                  << QByteArray("warning: the feed has no fare_attributes.txt: every fare is -1\n");
        QTest::newRow("no fare rule names the route")
            << kCity << r31
            << Files{{QStringLiteral("fare_rules.txt"), "fare_id,route_id,origin_id,destination_id\nF1,EX1,,\n"}}
            << QByteArray("warning: no fare rule names route \"R31\": every fare is -1\n");
        // Without rules a fare holds for all rides, but only of its own agency. The route belongs
        // to A1 and the fare to another, so no fare is left and the warning names the agency it
        // looked for.
        QTest::newRow("a flat fare of another agency")
            << kCity << r31
            << Files{{QStringLiteral("fare_rules.txt"), {}},
                     {QStringLiteral("fare_attributes.txt"), "fare_id,price,agency_id\nF1,200,other\n"}}
            << QByteArray("warning: fare_attributes.txt gives no fare of agency \"A1\" and fare_rules.txt no "
                          "rule: every fare is -1\n");
        // Six names lack a reading: five are listed and the sixth is counted. With none left to
        // write, the file is not created at all, and a second warning says so.
        QTest::newRow("no translations")
            << kCity << r31 << Files{{QStringLiteral("translations.txt"), {}}}
            << QByteArray("warning: 6 stop names without a reading (ja-Hrkt) in the feed: みどり野駅, 市民会館前, "
                          "本郷三丁目, 若葉台団地, さくら病院, and 1 more (--verbose lists them all)\n"
                          "warning: readings.csv is not written: no stop name has a reading it can hold\n");
        QTest::newRow("no translations, every name listed")
            << kCity << (r31 + QStringList{QStringLiteral("--verbose")})
            << Files{{QStringLiteral("translations.txt"), {}}}
            << QByteArray("warning: 6 stop names without a reading (ja-Hrkt) in the feed: みどり野駅, 市民会館前, "
                          "本郷三丁目, 若葉台団地, さくら病院, みどり野営業所\n");
        QTest::newRow("a reading of more than katakana")
            << kHarbor << h11 << Files{}
            << QByteArray("warning: 1 reading left out of readings.csv, holding more than katakana: 3号通 "
                          "(3ごうどおり)\n");
        // A pole's name is longer than its station's, and so more than the station's reading covers.
        QTest::newRow("poles without readings of their own")
            << kHarbor << (h11 + QStringList{QStringLiteral("--names"), QStringLiteral("poles")}) << Files{}
            << QByteArray("warning: 1 stop name without a reading (ja-Hrkt) in the feed: 市役所南(2)\n"
                          "warning: 2 readings left out of readings.csv, holding more than katakana: "
                          "川崎駅西口51番のりば (かわさきえきにしぐち51ばんのりば), 3号通 (3ごうどおり)\n");
        QTest::newRow("a reading of a part of the name")
            << kHarbor << (h11 + QStringList{QStringLiteral("--names"), QStringLiteral("poles")})
            << Files{{QStringLiteral("translations.txt"),
                      "trans_id,lang,translation\r\n川崎駅西口51番のりば,ja-Hrkt,かわさきえきにしぐち\r\n"
                      "ﾗｲﾌﾊﾟｰｸ倉敷,ja-Hrkt,くらしき\r\n臨港営業所,ja-Hrkt,りんこうえいぎょうしょ\r\n"}}
            << QByteArray("warning: 2 readings left out of readings.csv, reading only a part of the name: "
                          "川崎駅西口51番のりば (かわさきえきにしぐち), ﾗｲﾌﾊﾟｰｸ倉敷 (くらしき)\n");
        // The table separates its fields by commas, so this name cannot be an entry. In the feed
        // it is a quoted CSV field and valid. The warning gives the stop's id with the name and is
        // no failure: the fares are still imported.
        QTest::newRow("a name with a comma")
            << kCity << r31
            << Files{{QStringLiteral("translations.txt"),
                      "trans_id,lang,translation\n\"本郷,三丁目\",ja-Hrkt,ほんごう\n"},
                     {QStringLiteral("stops.txt"),
                      "stop_id,stop_name\nS1,みどり野駅\nS2,市民会館前\nS3,\"本郷,三丁目\"\n"
                      "S4_1,若葉台団地\nS5,さくら病院\nS6,みどり野営業所\n"}}
            << QByteArray("warning: 1 stop name with a comma, which the reading table cannot hold; no reading "
                          "written: S3 \"本郷,三丁目\"\n");
    }

    void warningsSayWhatTheDataLacks()
    {
        QFETCH(QString, feed);
        QFETCH(QStringList, options);
        QFETCH(Files, changes);
        QFETCH(QByteArray, warning);
        // Several warnings may come from one import, so the test looks for the expected text
        // anywhere in the error output. The exit code stays 0: missing data are reported but do
        // not stop the import.
        const FaretoolRun run = import(copyWith(feed, changes), options);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(warning), run.err.constData());
        QVERIFY(!run.err.contains("error"));
    }

    // No one boards at 東二丁目: its ticket and rides from it are no missing fares.
    void ridesTheTimetableForbidsAreNoMissingFares()
    {
        Files feed = zonedFeed("F1,150\nF2,200\n", "F1,,Z1,Z2,\nF2,,Z1,Z3,\n");
        // In GTFS a pickup_type of 1 means no boarding and a drop_off_type of 1 no alighting. One
        // can board at A alone, so ticket 2 has no ride at stops 2 and 3. Both are shown as -1 but
        // get a warning of their own kind, which the last check keeps apart from missing rules.
        feed[QStringLiteral("stop_times.txt")] =
            "trip_id,stop_id,stop_sequence,pickup_type,drop_off_type\r\nT1,A,1,0,1\r\nT1,B,2,1,0\r\nT1,C,3,1,0\r\n";
        const FaretoolRun run = import(feedOf(feed), {QStringLiteral("--route"), QStringLiteral("L1")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("warning: 2 fares of rides the timetable does not allow (no boarding at the first "
                                  "stop or no alighting at the last), shown as -1: ticket 2 at stop 2 \"東二丁目\", "
                                  "ticket 2 at stop 3 \"東三丁目\"\n"),
                 run.err.constData());
        QVERIFY2(!run.err.contains("no fare rule"), run.err.constData());
    }

    // One line a kind of warning, at most five places on it unless all are asked for.
    void eachKindOfWarningIsOneLine_data()
    {
        QTest::addColumn<bool>("verbose");
        QTest::newRow("five places") << false;
        QTest::newRow("--verbose: every place") << true;
    }

    void eachKindOfWarningIsOneLine()
    {
        QFETCH(bool, verbose);
        // Eight stops of no fare rule, no reading and fares over 999.
        Files feed = lineFeed(8);
        // The one fare is above 999 and its one rule holds from zone A. Ticket 1, taken in that
        // zone, pays 1200 at all eight stops, which makes the 8 fares of the second warning.
        feed[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nF1,1200\n";
        feed[QStringLiteral("fare_rules.txt")] = "fare_id,origin_id\nF1,A\n";
        // lineFeed writes stops.txt without zones, so the file is built anew: stop 1 in zone A,
        // stops 2 to 8 in zone B, from which no rule gives a fare.
        feed[QStringLiteral("stops.txt")] = "stop_id,stop_name,zone_id\n";
        feed[QStringLiteral("stops.txt")] += "P1,停留所1,A\n";
        for (int s = 2; s <= 8; ++s)
            feed[QStringLiteral("stops.txt")] +=
                "P" + QByteArray::number(s) + "," + QStringLiteral("停留所%1").arg(s).toUtf8() + ",B\n";
        QStringList options = {QStringLiteral("--route"), QStringLiteral("L1")};
        if (verbose)
            options << QStringLiteral("--verbose");
        const FaretoolRun run = import(feedOf(feed), options);
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = QString::fromUtf8(run.err).split(u'\n', Qt::SkipEmptyParts).filter(u"warning: ");
        // Four lines, one a kind. The first counts 27: ticket 2 lacks a fare at 7 stops, ticket 3
        // at 6, and so on down to ticket 7 at 2. Ticket 8, taken at the last stop, shows 0 and is
        // not counted.
        QCOMPARE(lines.size(), 4);
        // Tickets 2 to 8 pay no fare anywhere but at the last stop.
        QVERIFY2(lines[0].startsWith(
                     QStringLiteral("warning: 27 fares that no fare rule gives, shown as -1: ticket 2 at "
                                    "stop 2 \"停留所2\", ticket 2 at stop 3 \"停留所3\", ticket 3 at stop 3")),
                 qPrintable(lines[0]));
        QVERIFY2(
            lines[1].startsWith(QStringLiteral("warning: 8 fares over 999, of which the panel shows the last three "
                                               "digits: ticket 1 at stop 1 \"停留所1\" (1200)")),
            qPrintable(lines[1]));
        QVERIFY(lines[2].startsWith(QStringLiteral("warning: 8 stop names without a reading (ja-Hrkt) in the feed: "
                                                   "停留所1, 停留所2, 停留所3, 停留所4, 停留所5")));
        QCOMPARE(lines[3],
                 QStringLiteral("warning: readings.csv is not written: no stop name has a reading it can hold"));
        // The counts are those in the text of each warning. The fourth line, that readings.csv is
        // not written, lists no places and is left out here.
        for (const auto& [line, count] : {std::pair{lines[0], 27}, std::pair{lines[1], 8}, std::pair{lines[2], 8}}) {
            // The list of places begins after the last colon and its entries are separated by
            // comma and space; none of the stop names holds either. With --verbose their number
            // must equal the count. Otherwise five are listed and the rest is counted, 27 - 5 = 22
            // for the first line.
            const qsizetype places =
                line.mid(line.lastIndexOf(QStringLiteral(": ")) + 2).split(QStringLiteral(", ")).size();
            if (verbose) {
                QCOMPARE(places, count);
                QVERIFY(!line.contains(u"more"));
            } else {
                QVERIFY2(line.endsWith(QStringLiteral(", and %1 more (--verbose lists them all)").arg(count - 5)),
                         qPrintable(line));
            }
        }
    }

    void withoutFaresEveryFareIsMinusOneAndWithoutReadingsNoTable()
    {
        const QString feed =
            cityWith({{QStringLiteral("fare_attributes.txt"), {}}, {QStringLiteral("translations.txt"), {}}});
        QCOMPARE(importCity(feed).exitCode, 0);
        // The three files of route 31 and no readings.csv, since no name has a reading. Comparing
        // the whole list also catches a file that should not be there.
        QCOMPARE(written(),
                 (QStringList{QStringLiteral("31.csv"), QStringLiteral("31.hy3"), QStringLiteral("31tp.csv")}));
        const Hy3Data data = readHy3File(out(QStringLiteral("31.hy3")));
        // Fares 1, 5 and 9 at the last stop are the adult and the child fare of ticket 1 and the
        // adult fare of ticket 5, which all stand for rides. Fare 10 is ticket 6: at stop 5 it has
        // not been given out yet and is 0.
        QCOMPARE(data.stops[5].Fare(1), -1);
        QCOMPARE(data.stops[5].Fare(5), -1);
        QCOMPARE(data.stops[5].Fare(9), -1);
        QCOMPARE(data.stops[4].Fare(10), 0);
        // The ticket just taken at the last stop, where no ride starts.
        QCOMPARE(data.stops[5].Fare(10), 0);
    }

    void badFeedsAndRequestsFailWithTheirReason_data()
    {
        QTest::addColumn<Files>("changes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("message");
        const QByteArray stopsHead = "stop_id,stop_name,zone_id,parent_station\nS1,みどり野駅,Z1,\nS2,市民会館前,Z1,\n";
        const QByteArray stopsTail =
            "S4,若葉台団地,Z2,\nS4_1,若葉台団地,,S4\nS5,さくら病院,Z3,\nS6,みどり野営業所,Z4,\n";
        // S3 is the fourth line of the file, after the header, S1 and S2, which is why the
        // messages say stops.txt:4. The name goes in as raw CSV: a row that needs quotes brings
        // its own.
        const auto withS3 = [&](const QByteArray& name) {
            return Files{{QStringLiteral("stops.txt"), stopsHead + "S3," + name + ",Z2,\n" + stopsTail}};
        };
        const QStringList none;
        QTest::newRow("a name code page 932 cannot hold")
            << withS3("\xED\x95\x9C\xE9\x83\xB7") << none
            << QByteArray(
                   "code page 932 cannot hold the names of stops S3 \"\xED\x95\x9C\xE9\x83\xB7\" (\xED\x95\x9C)");
        QTest::newRow("a name with a quote") << withS3("\"本郷\"\"三\"\"\"") << none
                                             << QByteArray("broadcast data cannot hold a double quote, "
                                                           "as in the names of stops S3 \"本郷\"三\"\"");
        const auto withHeadsign = [](const QByteArray& headsign) {
            return Files{{QStringLiteral("trips.txt"),
                          "route_id,service_id,trip_id,trip_headsign,direction_id\nR31,WD,T1," + headsign + ",0\n"}};
        };
        QTest::newRow("a headsign code page 932 cannot hold")
            << withHeadsign("\xED\x95\x9C\xE9\x83\xB7") << none
            << QByteArray("code page 932 cannot hold \xED\x95\x9C of the greeting \"ご乗車ありがとうございます。"
                          "このバスは、\xED\x95\x9C\xE9\x83\xB7ゆきです。\"");
        QTest::newRow("a headsign with a quote")
            << withHeadsign("\"みどり野\"\"営業所\"\"\"") << none
            << QByteArray("broadcast data cannot hold a double quote, as in the greeting");
        // The panel, the tickets and the speech have nothing to show or say for a control character.
        QTest::newRow("an escape in a stop name")
            << withS3("本郷\x1b[2J三丁目") << none
            << QByteArray("stops.txt:4: stop_name \"本郷\\x1b[2J三丁目\" holds a control character");
        // The NUL is added as a character because a string literal turned into a byte array would
        // end at it. The message shows it as \x00, so that the output itself holds no control
        // character.
        QTest::newRow("a NUL in a stop name") << withS3(QByteArray("本郷") + '\0' + "三丁目") << none
                                              << QByteArray("stops.txt:4: stop_name \"本郷\\x00三丁目\" holds");
        QTest::newRow("a line break in a stop name")
            << withS3("\"本郷\n三丁目\"") << none << QByteArray("stops.txt:4: stop_name \"本郷\\x0a三丁目\" holds");
        QTest::newRow("a DEL in a headsign") << withHeadsign("みどり野\x7f営業所") << none
                                             << QByteArray("trips.txt:2: trip_headsign \"みどり野\\x7f営業所\" holds");
        QTest::newRow("an escape in a route's long name")
            << Files{{QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nR31,31,市内\x1b循環\n"}}
            << none << QByteArray("routes.txt:2: route_long_name \"市内\\x1b循環\" holds a control character");
        QTest::newRow("no stops.txt") << Files{{QStringLiteral("stops.txt"), {}}} << none << QByteArray("no stops.txt");
        QTest::newRow("a column missing") << Files{{QStringLiteral("trips.txt"), "route_id,service_id\nR31,WD\n"}}
                                          << none << QByteArray("trips.txt: no column trip_id");
        QTest::newRow("a stop_sequence that is no number")
            << Files{{QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,two\n"}} << none
            << QByteArray("stop_times.txt:3: stop_sequence \"two\" is not a whole number");
        QTest::newRow("a stop_sequence twice")
            << Files{{QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S2,1\n"}} << none
            << QByteArray("trip \"T1\" has stop_sequence 1 twice");
        QTest::newRow("a stop that stops.txt lacks")
            << Files{{QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT1,S1,1\nT1,S9,2\n"}} << none
            << QByteArray("stop_times.txt:3: stop \"S9\" is not in stops.txt");
        QTest::newRow("a quote never closed")
            << Files{{QStringLiteral("routes.txt"), "route_id,route_short_name\nR31,31\n\"EX1,急行\n"}} << none
            << QByteArray("routes.txt:3: a quoted field is never closed");
        QTest::newRow("not UTF-8") << Files{{QStringLiteral("routes.txt"),
                                             "route_id,route_short_name\nR31,\x8B\x7D\x8D\x73\n"}}
                                   << none << QByteArray("routes.txt: not UTF-8 text");
        QTest::newRow("a price that is no number")
            << Files{{QStringLiteral("fare_attributes.txt"), "fare_id,price\nF1,free\n"}} << none
            << QByteArray("fare_attributes.txt:2: price \"free\" is not a fare from 0 to 32767");
        QTest::newRow("a price too large for fare data")
            << Files{{QStringLiteral("fare_attributes.txt"), "fare_id,price\nF1,40000\n"}} << none
            << QByteArray("fare_attributes.txt:2: price \"40000\"");
        QTest::newRow("a price in fractions of a yen")
            << Files{{QStringLiteral("fare_attributes.txt"), "fare_id,price\nF1,170\nF2,150.5\n"}} << none
            << QByteArray("fare_attributes.txt:3: price \"150.5\" is not a whole number of yen");
        QTest::newRow("a fare_id twice") << Files{{QStringLiteral("fare_attributes.txt"),
                                                   "fare_id,price\nF1,170\nF2,210\nF1,250\n"}}
                                         << none
                                         << QByteArray("fare_attributes.txt:4: fare id \"F1\" empty or given twice");
        // The fares are grouped by price, the lowest first, with the ids of each group. F1 gives
        // no agency and still counts beside the fares of A1, and the fares of equal price are no
        // conflict among themselves.
        QTest::newRow("fares of two prices without rules")
            << Files{{QStringLiteral("fare_rules.txt"), {}},
                     {QStringLiteral("fare_attributes.txt"),
                      "fare_id,price,agency_id\nF2,200,A1\nF1,150,\nF3,150,A1\n"}}
            << none
            << QByteArray("fare_attributes.txt gives fares of 150 yen (F1, F3), 200 yen (F2) and fare_rules.txt no "
                          "rule to choose among them");
        QTest::newRow("a rule of a fare that is not there")
            << Files{{QStringLiteral("fare_rules.txt"), "fare_id,origin_id\nF9,Z1\n"}} << none
            << QByteArray("fare_rules.txt:2: fare \"F9\" is not in fare_attributes.txt");
        QTest::newRow("translations of neither layout")
            << Files{{QStringLiteral("translations.txt"), "id,translation\n1,x\n"}} << none
            << QByteArray("translations.txt: neither");
        QTest::newRow("a route that is not there")
            << Files{} << QStringList{QStringLiteral("--route"), QStringLiteral("R99")}
            << QByteArray("route \"R99\" is not in the feed");
        // The message gives the range of the patterns there are. Numbers start at 1, so 4 is the
        // first one past the three of R31.
        QTest::newRow("a pattern that is not there")
            << Files{} << QStringList{QStringLiteral("--pattern"), QStringLiteral("4")}
            << QByteArray("route \"R31\" has patterns 1 to 3, not 4");
        // 急行 cannot name the output files or be entered as a route number, and the message says
        // which option helps. The second --route here overrides the R31 of importCity.
        QTest::newRow("a short name that is no route number")
            << Files{} << QStringList{QStringLiteral("--route"), QStringLiteral("EX1")}
            << QByteArray("the short name \"急行\" of route \"EX1\" is not a number from 0 to 99999; give the route "
                          "number with --route-number");
        QTest::newRow("a route number too large")
            << Files{} << QStringList{QStringLiteral("--route-number"), QStringLiteral("100000")}
            << QByteArray("--route-number 100000 is not a number from 0 to 99999");
    }

    void badFeedsAndRequestsFailWithTheirReason()
    {
        QFETCH(Files, changes);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, message);
        // A --route among the options wins over the first.
        verifyFailure(importCity(cityWith(changes), options), message);
        // A feed is read and checked as a whole before the first file is written, so a failure
        // leaves no partial set of files for a route.
        QVERIFY(written().isEmpty());
    }

    void aPathThatIsNoFeedFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing") << QByteArray() << false << QByteArray("no such feed");
        QTest::newRow("a text file") << QByteArray("stop_id,stop_name\n") << true << QByteArray("Not a zip archive");
        // The wording for a damaged archive is not fixed here; the row asks just that the message
        // begins with the name of the file.
        QTest::newRow("a zip cut short") << QByteArray("PK\x03\x04\x14\x00") << true << QByteArray("feed.zip: ");
    }

    void aPathThatIsNoFeedFails()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        QFETCH(QByteArray, message);
        const QString feed = path(QStringLiteral("feed.zip"));
        if (exists)
            writeFile(feed, bytes);
        // Import and listing open the feed in the same way and must give the same reason, so the
        // same file is handed to both.
        verifyFailure(importCity(feed), message);
        verifyFailure(runFaretool({QStringLiteral("gtfs"), QStringLiteral("routes"), feed}), message);
    }

    void patternsBeyondTheProgramsLimits_data()
    {
        QTest::addColumn<int>("stops");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<QByteArray>("message"); // empty: imported
        const QStringList whole;
        // Builds the options of a section. An empty `number` leaves --route-number out altogether,
        // for the row that tests its absence; it is not passed as an empty value.
        const auto section = [](const char* from, const char* to, const char* number) {
            QStringList options = {QStringLiteral("--from"), QString::fromLatin1(from), QStringLiteral("--to"),
                                   QString::fromLatin1(to)};
            if (*number != '\0')
                options << QStringLiteral("--route-number") << QString::fromLatin1(number);
            return options;
        };
        // Neighbouring sections share a stop: 1 to 150 and then 150 to 299. The stop where one
        // section ends has to be the first of the next, or the way between the two would belong to
        // neither.
        QTest::newRow("310 stops") << 310 << QStringLiteral("tickets") << whole
                                   << QByteArray("pattern 1 of route \"L1\": the pattern has 310 stops; the program "
                                                 "holds at most 301 stops of a route; import it in sections, each a "
                                                 "route of its own with --route-number: --from 1 --to 150, then "
                                                 "--from 150 --to 299 and so on");
        QTest::newRow("160 tickets") << 160 << QStringLiteral("tickets") << whole
                                     << QByteArray(
                                            "the pattern has 160 stops, so tickets up to 160; fare data hold "
                                            "150 fares a stop, room for the fares of 150 tickets in this layout");
        // The limit comes from the four child fares: 147 tickets need 151 fares and a stop has
        // 150, while 146 tickets need exactly 150. The rows on both sides of the limit pin it, and
        // likewise 150 tickets fit the layout without child fares.
        QTest::newRow("147 tickets of adult and child fares")
            << 147 << QStringLiteral("adult-child") << whole
            << QByteArray("room for the fares of 146 tickets in this layout; import it in sections, each a route of "
                          "its own with --route-number: --from 1 --to 146, then --from 146 --to 147\n");
        QTest::newRow("146 tickets of adult and child fares")
            << 146 << QStringLiteral("adult-child") << whole << QByteArray();
        QTest::newRow("150 tickets") << 150 << QStringLiteral("tickets") << whole << QByteArray();
        // The section has its own limit, counted in its own stops: 1 to 150 are 150 tickets where
        // this layout has room for 146. The trailing line break in the expected text shows that no
        // advice to cut into sections follows.
        QTest::newRow("a section too long")
            << 160 << QStringLiteral("adult-child") << section("1", "150", "31")
            << QByteArray("pattern 1 of route \"L1\": stops 1 to 150 are 150 stops, so tickets up to 150; fare data "
                          "hold 150 fares a stop, room for the fares of 146 tickets in this layout\n");
        QTest::newRow("a section past the last stop")
            << 160 << QStringLiteral("adult-child") << section("146", "170", "32")
            << QByteArray("--from 146 --to 170 is no section of the pattern: give stops from 1 to 160, the first "
                          "before the last");
        // A section needs two stops at least, so the first must lie before the last and not be
        // equal to it.
        QTest::newRow("a section of one stop") << 160 << QStringLiteral("adult-child") << section("5", "5", "32")
                                               << QByteArray("--from 5 --to 5 is no section of the pattern");
        QTest::newRow("a section without its route number")
            << 160 << QStringLiteral("adult-child") << section("1", "146", "")
            << QByteArray("a section (--from, --to) is a route of its own: give its --route-number");
    }

    void patternsBeyondTheProgramsLimits()
    {
        QFETCH(int, stops);
        QFETCH(QString, layout);
        QFETCH(QStringList, section);
        QFETCH(QByteArray, message);
        const FaretoolRun run = import(
            feedOf(lineFeed(stops)),
            QStringList{QStringLiteral("--route"), QStringLiteral("L1"), QStringLiteral("--layout"), layout} + section);
        // An empty message marks the rows within the limits; they go on to the checks of the
        // imported data below.
        if (!message.isEmpty()) {
            verifyFailure(run, message);
            QVERIFY(written().isEmpty());
            return;
        }
        QCOMPARE(run.exitCode, 0);
        const Hy3Data data = readHy3File(out(QStringLiteral("1.hy3")));
        QCOMPARE(static_cast<int>(data.count), stops);
        QCOMPARE(data.stops.back().SeiriNum, stops);
        // No fares in the feed: the last ticket's fare is there, 0 as the ticket just taken at the last stop;
        // the one before it -1.
        const int lastTicket = layout == u"tickets" ? stops : stops + 4;
        QCOMPARE(data.stops.back().Fare(lastTicket), 0);
        QCOMPARE(data.stops.back().Fare(lastTicket - 1), -1);
    }

    // Stop 146 ends the first section and starts the second.
    void aLongPatternImportsAsTwoRoutes()
    {
        Files feed = lineFeed(160);
        feed[QStringLiteral("fare_attributes.txt")] = "fare_id,price\nF1,200\n";
        feed[QStringLiteral("fare_rules.txt")] = "fare_id,route_id\nF1,L1\n";
        const QString folder = feedOf(feed);
        // Both sections come from one feed folder and go into one output folder. The route numbers
        // 31 and 32 keep their files apart.
        for (const auto& [from, to, number] : {std::tuple{"1", "146", "31"}, std::tuple{"146", "160", "32"}}) {
            const FaretoolRun run =
                import(folder, {QStringLiteral("--route"), QStringLiteral("L1"), QStringLiteral("--from"),
                                QString::fromLatin1(from), QStringLiteral("--to"), QString::fromLatin1(to),
                                QStringLiteral("--route-number"), QString::fromLatin1(number)});
            QCOMPARE(run.exitCode, 0);
        }
        // Both halves greet with the end of the whole pattern, stop 160, not with the end of the
        // section: the bus goes on past stop 146.
        const QString greeting = QStringLiteral("ご乗車ありがとうございます。このバスは、停留所160ゆきです。");
        // What each half must hold. Route 31 has stops 1 to 146, and its last record is an
        // ordinary announcement with the number 2. Route 32 has 160 - 146 + 1 = 15 stops, and its
        // last record says 終点 with the number 3, as the bus really ends there.
        const struct {
            QString number;
            int count;
            int first;
            TapeRecord last;
        } routes[] = {{QStringLiteral("31"), 146, 1, {QStringLiteral("次は、停留所146です。"), 1, 2}},
                      {QStringLiteral("32"), 15, 146, {QStringLiteral("次は、終点、停留所160です。"), 1, 3}}};
        for (const auto& route : routes) {
            const Hy3Data data = readHy3File(out(route.number + QStringLiteral(".hy3")));
            QCOMPARE(static_cast<int>(data.count), route.count);
            for (int n = 1; n <= route.count; ++n) {
                const StopRecord& stop = data.stops[static_cast<size_t>(n - 1)];
                // Positions start again at 1 in each section, while the names follow the pattern:
                // n = 1 in route 32 is 停留所146. The ticket numbers checked next start again as
                // well.
                QCOMPARE(stop.Chimei, QStringLiteral("停留所%1").arg(route.first + n - 1));
                QCOMPARE(stop.SeiriNum, n);
                // The adult fare of the ticket just taken: fare n, or n + 4 after the four child fares.
                QCOMPARE(stop.Fare(n <= 4 ? n : n + 4), 200);
            }
            TapeStore store;
            loadTapeFile(store, out(route.number + QStringLiteral("tp.csv")));
            QCOMPARE(store.TapeCount, route.count);
            QCOMPARE(store.record(1)->TapeText, greeting);
            QCOMPARE(*store.record(route.count), route.last);
        }
    }

    void aTabInANameIsReadAsASpace()
    {
        const QByteArray stops = readAll(QDir(kCity).filePath(QStringLiteral("stops.txt")));
        const FaretoolRun run = importCity(
            cityWith({{QStringLiteral("stops.txt"), QByteArray(stops).replace("本郷三丁目", "本郷\t三丁目")}}));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("warning: stops.txt:4: a tab in stop_name, read as a space\n"), run.err.constData());
        QVERIFY(readAll(out(QStringLiteral("31.csv"))).contains("\n本郷 三丁目,3,"));
    }

    // Past the cap before a byte is inflated: a file that says it holds more, or a folder's file that does.
    void aFeedOfMoreThanAGibibyteIsRefusedNamingTheFile_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::newRow("a zip") << true;
        QTest::newRow("a folder") << false;
    }

    void aFeedOfMoreThanAGibibyteIsRefusedNamingTheFile()
    {
        QFETCH(bool, zipped);
        QString feed = cityWith({});
        const QString big = QDir(feed).filePath(QStringLiteral("stop_times.txt"));
        // One byte above the limit of 1 GiB, 1,073,741,825 in all, which still fits the 32-bit
        // size field of a zip header.
        const quint32 size = 1024U * 1024 * 1024 + 1;
        if (zipped) {
            zipFolder(feed, path(QStringLiteral("feed.zip")));
            feed = path(QStringLiteral("feed.zip"));
            // Just the headers claim the size; the data stay small. The refusal must therefore
            // come from the announced size, before anything is unpacked.
            claimInflatedSize(feed, "stop_times.txt", size);
        } else {
            // Sparse: it takes no room on the disk.
            QFile file(big);
            QVERIFY(file.resize(size));
        }
        // The message names the place the way the feed was given: the zip with the entry in it, or
        // the path of the file in the folder.
        verifyFailure(importCity(feed), (zipped ? QByteArray("feed.zip: stop_times.txt") : QFile::encodeName(big)) +
                                            ": the feed's files hold more than 1024 MiB");
        QVERIFY(written().isEmpty());
    }

    // Memory held back from the import: what it keeps of a large feed does not fit.
    void runningOutOfMemoryIsAnErrorLine()
    {
#ifdef FARE_SANITIZED
        QSKIP("AddressSanitizer maps more than the limit for its own use");
#endif
        // 8 million rows of 8 bytes make a file of 64 million bytes. The limit set below is 256
        // MiB, so it is what the import keeps for each row, and not the text alone, that has to
        // run past it.
        QByteArray times = "trip_id,stop_id,stop_sequence\n";
        times += QByteArray("T1,S1,1\n").repeated(8'000'000);
        const QString feed = cityWith({{QStringLiteral("stop_times.txt"), times}});
        QProcess process;
        // The modifier runs in the child process between fork and exec, so the limit of 256 MiB on
        // its data holds for the command and not for the test itself. That is also why this test
        // starts the process on its own and does not use runFaretool.
        process.setChildProcessModifier([] {
            const rlimit limit{256L << 20, 256L << 20};
            setrlimit(RLIMIT_DATA, &limit);
        });
        process.start(QStringLiteral(FARETOOL_PATH),
                      {QStringLiteral("gtfs"), QStringLiteral("import"), feed, QStringLiteral("--route"),
                       QStringLiteral("R31"), QStringLiteral("-o"), path(QStringLiteral("out"))});
        // Waits up to 60 seconds, twice the default of QProcess, since the command has to read a
        // large file before it runs out of memory.
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        // A normal exit with code 1 means that the failed allocation was caught and reported. An
        // exception nobody catches would abort the process and show as a crash here.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.startsWith("error: ") && err.contains("memory"), err.constData());
        QVERIFY(written().isEmpty());
    }

    // Through a link an output would be written over the feed it is made from.
    void anOutputLinkedToAnInputIsRefused_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("input"); // a file of the feed folder, or empty for the zip
        QTest::newRow("the fare CSV to stops.txt") << QStringLiteral("31.csv") << QStringLiteral("stops.txt");
        QTest::newRow("the fare data to stop_times.txt")
            << QStringLiteral("31.hy3") << QStringLiteral("stop_times.txt");
        QTest::newRow("the reading table to translations.txt")
            << QStringLiteral("readings.csv") << QStringLiteral("translations.txt");
        QTest::newRow("the broadcast data to the zip") << QStringLiteral("31tp.csv") << QString();
    }

    void anOutputLinkedToAnInputIsRefused()
    {
        QFETCH(QString, output);
        QFETCH(QString, input);
        QString feed = cityWith({});
        if (input.isEmpty()) {
            zipFolder(feed, path(QStringLiteral("feed.zip")));
            feed = path(QStringLiteral("feed.zip"));
        }
        // The file that the link points to: one of the feed folder or, where no input is named,
        // the zip itself. Its bytes are kept to compare after the import.
        const QString target = input.isEmpty() ? feed : QDir(feed).filePath(input);
        const QByteArray before = readAll(target);
        QDir().mkpath(path(QStringLiteral("out")));
        // The output folder has to exist before a link can be put in it. The link bears the name
        // of an output, so writing that output would go through it into the feed.
        QVERIFY(QFile::link(target, out(output)));
        verifyFailure(importCity(feed), QFile::encodeName(out(output)) + ": is also the input; nothing was written");
        QCOMPARE(readAll(target), before);
        // The link is still the only thing in the folder: the outputs are compared with the inputs
        // before any of them is written, not one at a time.
        QCOMPARE(written(), QStringList{output});
    }

    // Each file is taken from the folder of stops.txt, never from another feed beside it.
    void aZipFeedIsTheFolderThatHoldsStops_data()
    {
        QTest::addColumn<QString>("inside"); // the city feed's folder in the zip, empty for its top
        QTest::addColumn<QString>("other");  // a folder holding a routes.txt of another feed
        QTest::newRow("in a folder, another routes.txt at the top") << QStringLiteral("city") << QString();
        QTest::newRow("at the top, another routes.txt in a folder") << QString() << QStringLiteral("old");
    }

    void aZipFeedIsTheFolderThatHoldsStops()
    {
        QFETCH(QString, inside);
        QFETCH(QString, other);
        const QString zip = path(QStringLiteral("feed.zip"));
        // The city feed goes in first with the whole archive made anew; the foreign routes.txt is
        // then added at the other level, since two entries of one name at one level cannot be
        // added.
        zipFolder(kCity, zip, inside);
        writeFile(path(QStringLiteral("routes.txt")), "route_id,route_short_name\nX1,1\n");
        addToZip(zip, path(QStringLiteral("routes.txt")), other);
        const FaretoolRun run = importCity(zip);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The foreign routes.txt has just the route X1. If it were read, R31 would not be found
        // and the import would fail; the last stop's name shows that the city feed was used.
        QVERIFY(readAll(out(QStringLiteral("31.csv"))).contains(kCityNames.last().toUtf8()));
    }

    void aZipOfTwoFeedsIsRefusedNamingThem_data()
    {
        QTest::addColumn<QStringList>("folders"); // where the zip holds a whole feed; empty for its top
        QTest::addColumn<QByteArray>("message");
        // B is put into the zip before A, but the message lists A first: the order of the folders
        // in the message is sorted and does not depend on the archive.
        QTest::newRow("two folders") << QStringList{QStringLiteral("B"), QStringLiteral("A")}
                                     << QByteArray("feed.zip: more than one feed, a stops.txt in A/ and B/");
        QTest::newRow("the top and a folder")
            << QStringList{QString(), QStringLiteral("city")} << QByteArray("a stops.txt in the top and city/");
    }

    void aZipOfTwoFeedsIsRefusedNamingThem()
    {
        QFETCH(QStringList, folders);
        QFETCH(QByteArray, message);
        const QString zip = path(QStringLiteral("feed.zip"));
        // The city feed under the first folder starts the archive, and the harbor feed is added
        // file by file under the second, as zipFolder would throw away what is there.
        zipFolder(kCity, zip, folders.first());
        for (const QString& name : QDir(kHarbor).entryList(QDir::Files))
            addToZip(zip, QDir(kHarbor).filePath(name), folders.last());
        verifyFailure(importCity(zip), message);
        QVERIFY(written().isEmpty());
    }

    // Linear in the rows: a route or a trip is found by its id, not by a search of them all.
    void aHundredThousandRoutesAreListedAndImported()
    {
        const QString feed = feedOf(manyRoutesFeed(100000));
        const FaretoolRun listed = runFaretool({QStringLiteral("gtfs"), QStringLiteral("routes"), feed});
        QCOMPARE(listed.exitCode, 0);
        const QJsonArray routes = QJsonDocument::fromJson(listed.out).object()[u"routes"].toArray();
        QCOMPARE(routes.size(), 100000);
        QCOMPARE(routes.last()[u"id"].toString(), QStringLiteral("R100000"));
        QCOMPARE(routes.last()[u"patterns"].toArray().size(), 1);
        // R99999 is close to the end of the files, and its short name 99999 is the highest number
        // that a route can have. R100000 would be route 0.
        const FaretoolRun imported = import(feed, {QStringLiteral("--route"), QStringLiteral("R99999")});
        QVERIFY2(imported.exitCode == 0, imported.err.constData());
        // The feed has no fares, so ticket 1 is -1 at both stops, as adult fare 1 and as child
        // fare 5. Ticket 2 is 0 at stop 1, where it does not exist yet, and 0 at stop 2, the last
        // one. The first eight fares are always there in this layout, hence eight columns for two
        // stops.
        QCOMPARE(readAll(out(QStringLiteral("99999.csv"))),
                 QStringLiteral("name,seiri,fare1,fare2,fare3,fare4,fare5,fare6,fare7,fare8\n"
                                "東一丁目,1,-1,0,0,0,-1,0,0,0\n東二丁目,2,-1,0,0,0,-1,0,0,0\n")
                     .toUtf8());
    }

    void anOutputThatIsNoFileStopsTheImportBeforeAnyIsWritten()
    {
        // A folder with the name of one output. It is the last of the route's files by name, yet
        // none of the others may be written either; written() lists files alone and so does not
        // show the folder.
        QDir().mkpath(out(QStringLiteral("31tp.csv")));
        verifyFailure(importCity(kCity), "31tp.csv: not a regular file");
        QVERIFY(written().isEmpty());
    }

    // Here the command line itself is wrong, so the feed is not the reason. The -o x in some rows
    // is needed to get past the check for a missing folder, so that the option under test is what
    // gets refused.
    void usageForWhatIsNoCommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no feed") << QStringList{QStringLiteral("gtfs"), QStringLiteral("routes")};
        QTest::newRow("no route") << QStringList{QStringLiteral("gtfs"), QStringLiteral("import"), kCity,
                                                 QStringLiteral("-o"), QStringLiteral("x")};
        QTest::newRow("no folder") << QStringList{QStringLiteral("gtfs"), QStringLiteral("import"), kCity,
                                                  QStringLiteral("--route"), QStringLiteral("R31")};
        QTest::newRow("an unknown layout")
            << QStringList{QStringLiteral("gtfs"),    QStringLiteral("import"), kCity,
                           QStringLiteral("--route"), QStringLiteral("R31"),    QStringLiteral("--layout"),
                           QStringLiteral("child"),   QStringLiteral("-o"),     QStringLiteral("x")};
        QTest::newRow("an unknown naming")
            << QStringList{QStringLiteral("gtfs"),      QStringLiteral("import"), kCity,
                           QStringLiteral("--route"),   QStringLiteral("R31"),    QStringLiteral("--names"),
                           QStringLiteral("platforms"), QStringLiteral("-o"),     QStringLiteral("x")};
        // Stops count from 1, so --from 0 cannot be a position in any pattern and is a usage
        // error. A section that is merely out of range for the pattern fails with exit code 1
        // instead, since the feed has to be read to know that.
        QTest::newRow("a section from no stop position")
            << QStringList{QStringLiteral("gtfs"),    QStringLiteral("import"), kCity,
                           QStringLiteral("--route"), QStringLiteral("R31"),    QStringLiteral("--from"),
                           QStringLiteral("0"),       QStringLiteral("--to"),   QStringLiteral("4"),
                           QStringLiteral("-o"),      QStringLiteral("x")};
        QTest::newRow("a pattern that is no number")
            << QStringList{QStringLiteral("gtfs"),    QStringLiteral("import"), kCity,
                           QStringLiteral("--route"), QStringLiteral("R31"),    QStringLiteral("--pattern"),
                           QStringLiteral("one"),     QStringLiteral("-o"),     QStringLiteral("x")};
    }

    void usageForWhatIsNoCommand()
    {
        QFETCH(QStringList, args);
        const FaretoolRun run = runFaretool(args);
        // 2 separates wrong usage from the 1 of an import that failed, so a script can tell them
        // apart. The usage text is the same for both gtfs commands and begins with that of routes.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith("usage: faretool gtfs routes FEED [--table | --format json|table]\n"));
    }
};

// The tests deal with files and processes and show nothing, so a core application object is enough
// and no display is needed.
QTEST_GUILESS_MAIN(TestFaretoolGtfs)
#include "tst_faretool_gtfs.moc"
