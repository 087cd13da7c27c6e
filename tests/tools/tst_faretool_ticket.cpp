// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/barcode_reader.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/plugin_files.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks faretool's ticket commands: info, which lists what a plugin can print, and render, which
// draws a ticket to a picture. The plugins are the demo samples, found by sample(), or small JSON
// texts that a test writes into folder_. Drawn tickets are loaded again and checked by size, by a
// pixel's colour and by reading the barcode back out of the picture. The two tests that draw
// barcodes skip themselves in a build without them.
QString sample(const QString& name)
{
    return QStringLiteral(FARE_DEMO_SOURCE_DIR "/%1.4SP").arg(name);
}

} // namespace

// The slots are declared here and defined below. Qt pairs a test with its rows by name, so a slot
// and its _data twin have to be renamed together.
class TestFaretoolTicket : public QObject {
    Q_OBJECT

private slots:
    void infoListsWhatTheSamplesCanPrint_data();
    void infoListsWhatTheSamplesCanPrint();
    void rejectedPluginGivesItsReason();
    void barcodeSampleDrawsItsCompanyAndADecodableBarcode();
    void barcodeLeftOutGivesItsReason();

private:
    // Lives as long as the test object and is deleted with it. The tests share it and keep apart
    // by using different file names.
    QTemporaryDir folder_;
};

void TestFaretoolTicket::infoListsWhatTheSamplesCanPrint_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("ordinary") << u"ordinary"_s
                              << QStringList{u"日付の印字 ---> 可能"_s,     u"時刻の印字 ---> 不可"_s,
                                             u"系統番号の印字 ---> 不可"_s, u"停名の印字 ---> 可能"_s,
                                             u"バーコード印字 ---> 不可"_s, u"社名切り替え:---> 不可"_s};
    // The four added lines about the barcode stand between the barcode line and the company line;
    // the ordinary sample, which prints no barcode, has none of them.
    QTest::newRow("barcode") << u"barcode"_s
                             << QStringList{u"日付の印字 ---> 可能"_s,
                                            u"時刻の印字 ---> 可能"_s,
                                            u"系統番号の印字 ---> 可能"_s,
                                            u"停名の印字 ---> 可能"_s,
                                            u"バーコード印字 ---> 可能"_s,
                                            u"バーコード本数 ---> 1"_s,
                                            u"バーコード系統方式 ---> 系統番号＋往復フラグ"_s,
                                            u"設定可能な系統範囲 ---> 1 ～ 99"_s,
                                            u"停留所認識範囲 ---> 1 ～ 300"_s,
                                            u"社名切り替え:---> 可能"_s};
}

void TestFaretoolTicket::infoListsWhatTheSamplesCanPrint()
{
    QFETCH(QString, plugin);
    QFETCH(QStringList, lines);
    const FaretoolRun run = runFaretool({u"ticket"_s, u"info"_s, sample(plugin)});
    QCOMPARE(run.exitCode, 0);
    // The whole list is compared, so the order of the lines and their exact wording count.
    QCOMPARE(run.outLines(), lines);
}

void TestFaretoolTicket::rejectedPluginGivesItsReason()
{
    const QString file = folder_.filePath(u"bad.4SP"_s);
    // Valid JSON with an item type that is none of the four allowed, so the error has to name the
    // place, items[0].type, and not a syntax error.
    writeFile(file, R"({"format": 1, "info": {"width": 220, "height": 93}, "items": [{"type": "script"}]})");
    const FaretoolRun run = runFaretool({u"ticket"_s, u"info"_s, file});
    QCOMPARE(run.exitCode, 1);
    // An equality, so nothing else may be on the error stream; trimmed() takes off the line's end.
    QCOMPARE(QString::fromUtf8(run.err).trimmed(),
             u"error: items[0].type: expected \"text\", \"line\", \"rect\" or \"barcode\""_s);
}

void TestFaretoolTicket::barcodeSampleDrawsItsCompanyAndADecodableBarcode()
{
    if (!FARE_WITH_BARCODES)
        QSKIP("built without barcodes");
    const QString png = folder_.filePath(u"ticket.png"_s);
    // The date is given as month-day-year. Company 1 is the second one, since companies count from
    // 0.
    const FaretoolRun run =
        runFaretool({u"ticket"_s, u"render"_s, sample(u"barcode"_s), u"--stop-name"_s, u"緑ヶ丘"_s, u"--date"_s,
                     u"12-20-2026"_s, u"--time"_s, u"08:00:00"_s, u"--route"_s, u"12"_s, u"--seiri"_s, u"4"_s,
                     u"--stop"_s, u"4"_s, u"--company"_s, u"1"_s, u"-o"_s, png});
    QCOMPARE(run.exitCode, 0);
    // An empty error stream shows that no item of the ticket was skipped.
    QCOMPARE(run.err, QByteArray());
    const QImage image(png);
    QCOMPARE(image.size(), QSize(220, 114));
    // The second company's band.
    QCOMPARE(image.pixelColor(4, 4), QColor(0xD0, 0x4A, 0x7A));
    const QList<ReadBarcode> found = readBarcodes(image);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().symbology, u"Codabar"_s);
    // A and B are Codabar's start and stop letters. Between them the route, 12, comes first and
    // the 4 given for the ticket and the stop comes last.
    QCOMPARE(found.first().data, u"A120004B"_s);
}

void TestFaretoolTicket::barcodeLeftOutGivesItsReason()
{
    if (!FARE_WITH_BARCODES)
        QSKIP("built without barcodes");
    const QString file = folder_.filePath(u"itf.4SP"_s);
    // ITF codes digits alone, and {chimei} puts the stop's name there, so this item cannot be
    // drawn.
    writeFile(file, R"({"format": 1, "info": {"width": 200, "height": 60}, "items": [
        {"type": "barcode", "symbology": "itf", "data": "{chimei}", "box": [0, 0, 200, 60]}]})");
    const QString png = folder_.filePath(u"itf.png"_s);
    const FaretoolRun run = runFaretool({u"ticket"_s, u"render"_s, file, u"--stop-name"_s, u"緑ヶ丘"_s, u"-o"_s, png});
    // An item left out is reported but is no failure: the ticket is still written at its full
    // size, as the last check shows.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.startsWith("skipped: \"緑ヶ丘\" cannot be coded as ITF"), run.err.constData());
    QCOMPARE(QImage(png).size(), QSize(200, 60));
}

QTEST_MAIN(TestFaretoolTicket)
#include "tst_faretool_ticket.moc"
