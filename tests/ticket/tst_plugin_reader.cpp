// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fixtures.h"
#include "ticket/plugin_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Checks the plug-in reader, both on documents held in memory and on paths. A read yields either a
// plug-in or an error with a reason, and reasonOf() reduces that to one string so that both
// outcomes can be compared in the same way. The parsePlugin() tests cover the content, with
// minimal() supplying a valid frame into which a row puts its one mistake. The readPlugin() tests
// cover what can stop a file before its content matters: its size, its absence or its kind.
QByteArray minimal(const QByteArray& info, const QByteArray& items, const QByteArray& extra = {})
{
    // `info` and `extra` follow a finished value, so they must be empty or begin with a comma;
    // `items` stands alone between the brackets. With `, "date": 1.5` as `info` and no items, the
    // result is {"format": 1, "info": {"width": 220, "height": 93, "date": 1.5}, "items": []}.
    return R"({"format": 1, "info": {"width": 220, "height": 93)" + info + R"(}, "items": [)" + items + "]" + extra +
           "}";
}

// Gives an empty string for a successful read, so comparing with QString() checks for success and
// prints the reason when there is none.
QString reasonOf(const PluginRead& read)
{
    const auto* error = std::get_if<PluginError>(&read);
    return error ? error->reason : QString();
}

} // namespace

class PluginReaderTest : public QObject {
    Q_OBJECT

private slots:
    void everyFieldIsRead();
    void malformedPluginIsRejectedWithItsReason_data();
    void malformedPluginIsRejectedWithItsReason();
    void fileLargerThanOneMebibyteIsNotRead();
    void missingFileIsNoPlugin();
    void folderOrPipeIsNotOpened();
};

void PluginReaderTest::everyFieldIsRead()
{
    // One item of each type, and a negative routeNo that has to keep its sign.
    const PluginRead read = parsePlugin(R"({
        "format": 1,
        "info": {"width": 300, "height": 120, "date": 1, "time": 2, "routeNo": -7, "chimei": 1,
                 "barcode": 1, "barcodeCount": 2, "maxRouteNo": 999, "barcodeMode": 1,
                 "stopFrom": 1, "stopTo": 300, "companyCount": 3},
        "comment": "試験用",
        "companies": ["甲", "乙", "丙"],
        "items": [
            {"type": "text", "text": "{seiri}", "at": [150, 10], "font": "IPAMincho", "size": 40,
             "weight": 700, "align": "center", "color": "#102030", "company": 2},
            {"type": "line", "from": [0, 60], "to": [300, 60], "width": 2},
            {"type": "rect", "rect": [1, 2, 3, 4], "fill": "#FFFFFF", "border": "#000000"},
            {"type": "barcode", "symbology": "itf", "data": "{stop:4}", "box": [10, 70, 280, 40]}
        ]})");
    // Checked first: a failed read ends the test here with its reason, whereas the std::get below
    // would throw without giving it.
    QCOMPARE(reasonOf(read), QString());
    const TicketPlugin& plugin = std::get<TicketPlugin>(read);
    PlgInfo expected;
    expected.lngWidth = 300;
    expected.lngHeight = 120;
    expected.lngCanDate = 1;
    expected.lngCanTime = 2;
    expected.lngCanRouteNo = -7;
    expected.lngCanChimei = 1;
    expected.lngCanBarcode = 1;
    expected.lngBarcodeCount = 2;
    expected.lngMaxRouteNo = 999;
    expected.lngBarcodeMode = 1;
    expected.lngStopFrom = 1;
    expected.lngStopTo = 300;
    expected.lngCorpCount = 3;
    // The whole record is compared, so a field not set above must still have its default value.
    QVERIFY(plugin.info == expected);
    QCOMPARE(plugin.comment, QStringLiteral("試験用"));
    QCOMPARE(plugin.companies, (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    QCOMPARE(plugin.items.size(), size_t(4));
    // Items keep the order of the document, so the index tells which shape to expect; std::get
    // throws if another one is there.
    const auto& text = std::get<TextItem>(plugin.items[0].shape);
    // The company belongs to the item and not to its shape, so an item of any type can carry one.
    QCOMPARE(plugin.items[0].company, std::optional<int>(2));
    // A text is placed by a point or by a box; "at" gives the point.
    QCOMPARE(std::get<QPoint>(text.place), QPoint(150, 10));
    QCOMPARE(text.family, QStringLiteral("IPAMincho"));
    QCOMPARE(text.pixelSize, 40);
    QCOMPARE(text.weight, 700);
    QCOMPARE(text.align, TextAlign::Center);
    // #102030 is read pair by pair: red 0x10, green 0x20, blue 0x30.
    QCOMPARE(text.colour, QColor(0x10, 0x20, 0x30));
    QCOMPARE(std::get<LineItem>(plugin.items[1].shape).width, 2);
    QCOMPARE(std::get<RectItem>(plugin.items[2].shape).rect, QRect(1, 2, 3, 4));
    const auto& barcode = std::get<BarcodeItem>(plugin.items[3].shape);
    QCOMPARE(barcode.symbology, Symbology::Itf);
    QCOMPARE(barcode.box, QRect(10, 70, 280, 40));
}

void PluginReaderTest::malformedPluginIsRejectedWithItsReason_data()
{
    QTest::addColumn<QByteArray>("document");
    // The start of the expected reason, not all of it. It names the place as a path, such as
    // items[0].to[0], so a row also fails when the right complaint is made about the wrong key.
    QTest::addColumn<QString>("reason");
    // Left without its closing brace on purpose: a row adds further keys and then the brace, or
    // just the brace.
    const QByteArray text = R"({"type": "text", "text": "x", "at": [0, 0])";
    QTest::newRow("not JSON") << QByteArray("{\"format\": 1,") << QStringLiteral("not JSON");
    QTest::newRow("array at the top") << QByteArray("[]") << QStringLiteral("expected an object at the top");
    QTest::newRow("unknown key") << minimal({}, {}, R"(, "script": "rm")") << QStringLiteral("unknown key \"script\"");
    QTest::newRow("no items") << QByteArray(R"({"format": 1, "info": {"width": 1, "height": 1}})")
                              << QStringLiteral("missing key \"items\"");
    // The format is checked as a range that holds a single number, hence "from 1 to 1".
    QTest::newRow("other format") << QByteArray(R"({"format": 2, "info": {"width": 1, "height": 1}, "items": []})")
                                  << QStringLiteral("format: expected an integer from 1 to 1");
    // A number in quotes is refused, not converted.
    QTest::newRow("width as text") << QByteArray(
                                          R"({"format": 1, "info": {"width": "220", "height": 93}, "items": []})")
                                   << QStringLiteral("info.width: expected an integer");
    QTest::newRow("no height") << QByteArray(R"({"format": 1, "info": {"width": 220}, "items": []})")
                               << QStringLiteral("info: missing key \"height\"");
    QTest::newRow("width 0") << QByteArray(R"({"format": 1, "info": {"width": 0, "height": 93}, "items": []})")
                             << QStringLiteral("info.width: expected an integer from 1 to 2000");
    QTest::newRow("fraction") << minimal(R"(, "date": 1.5)", {}) << QStringLiteral("info.date: expected an integer");
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0 and pass
    // unnoticed, so the range must be checked on the wider value.
    QTest::newRow("beyond 32 bits") << minimal(R"(, "stopTo": 4294967296)", {})
                                    << QStringLiteral("info.stopTo: expected an integer from -2147483648");
    QTest::newRow("unknown info") << minimal(R"(, "colour": 1)", {}) << QStringLiteral("info: unknown key \"colour\"");
    // 256 items with a comma after each and one more without make 257, one above the limit.
    QTest::newRow("too many items") << minimal({}, QByteArray(text + "},").repeated(256) + text + '}')
                                    << QStringLiteral("items: expected 0 to 256 elements");
    QTest::newRow("unknown type") << minimal({}, R"({"type": "image", "file": "/etc/passwd"})")
                                  << QStringLiteral("items[0].type: expected \"text\"");
    QTest::newRow("no type") << minimal({}, R"({"text": "x"})") << QStringLiteral("items[0]: missing key \"type\"");
    QTest::newRow("item not object") << minimal({}, "1") << QStringLiteral("items[0]: expected an object");
    QTest::newRow("text without place") << minimal({}, R"({"type": "text", "text": "x"})")
                                        << QStringLiteral("items[0]: expected either \"at\" or \"box\"");
    // `text` already has a "text" key, so this item holds two. The later one counts, or the
    // harmless "x" would be read and the row would fail.
    QTest::newRow("unknown placeholder") << minimal({}, text + R"(, "text": "{name}"})")
                                         << QStringLiteral("items[0].text: unknown placeholder {name}");
    QTest::newRow("open brace") << minimal({}, R"({"type": "text", "text": "{stop", "at": [0, 0]})")
                                << QStringLiteral("items[0].text: unmatched '{'");
    // The placeholder is at fault here, not the form of the padding: everyFieldIsRead() has
    // {stop:4} accepted.
    QTest::newRow("padded name") << minimal({}, R"({"type": "text", "text": "{chimei:3}", "at": [0, 0]})")
                                 << QStringLiteral("items[0].text: bad padding");
    // QString::toInt() takes "+5" as 5, and " 5" in the next row too, so a successful conversion
    // is not enough to accept a padding.
    QTest::newRow("signed padding") << minimal({}, R"({"type": "text", "text": "{stop:+5}", "at": [0, 0]})")
                                    << QStringLiteral("items[0].text: bad padding in {stop:+5}");
    QTest::newRow("spaced padding") << minimal({}, R"({"type": "text", "text": "{seiri: 5}", "at": [0, 0]})")
                                    << QStringLiteral("items[0].text: bad padding in {seiri: 5}");
    QTest::newRow("padding 11") << minimal({}, R"({"type": "text", "text": "{route:11}", "at": [0, 0]})")
                                << QStringLiteral("items[0].text: bad padding in {route:11}");
    // QColor knows "red" by name, so the form #RRGGBB has to be checked separately.
    QTest::newRow("colour by name") << minimal({}, text + R"(, "color": "red"})")
                                    << QStringLiteral("items[0].color: expected a colour as \"#RRGGBB\"");
    QTest::newRow("huge font") << minimal({}, text + R"(, "size": 5000})")
                               << QStringLiteral("items[0].size: expected an integer from 1 to 500");
    QTest::newRow("unknown alignment") << minimal({}, text + R"(, "align": "justify"})")
                                       << QStringLiteral("items[0].align: expected \"left\"");
    // 257 characters, one above the limit.
    QTest::newRow("text too long") << minimal({}, R"({"type": "text", "text": ")" + QByteArray(257, 'x') +
                                                      R"(", "at": [0, 0]})")
                                   << QStringLiteral("items[0].text: longer than 256 characters");
    // The index in the reason is the place in the array, so to[0] is the x coordinate.
    QTest::newRow("far coordinate") << minimal({}, R"({"type": "line", "from": [0, 0], "to": [3000, 0]})")
                                    << QStringLiteral("items[0].to[0]: expected an integer from 0 to 2000");
    QTest::newRow("negative coordinate") << minimal({}, R"({"type": "line", "from": [-1, 0], "to": [0, 0]})")
                                         << QStringLiteral("items[0].from[0]: expected an integer from 0 to 2000");
    // Position 0 is allowed but a size of 0 is not: the third element, the width, has to be at
    // least 1.
    QTest::newRow("empty rectangle") << minimal({}, R"({"type": "rect", "rect": [0, 0, 0, 5]})")
                                     << QStringLiteral("items[0].rect[2]: expected an integer from 1 to 2000");
    QTest::newRow("short rectangle") << minimal({}, R"({"type": "rect", "rect": [0, 0, 5]})")
                                     << QStringLiteral("items[0].rect: expected 4 elements");
    QTest::newRow("unknown key of an item")
        << minimal({}, R"({"type": "line", "from": [0, 0], "to": [1, 1], "dash": 1})")
        << QStringLiteral("items[0]: unknown key \"dash\"");
    QTest::newRow("other symbology")
        << minimal({}, R"({"type": "barcode", "symbology": "qr", "data": "1", "box": [0, 0, 9, 9]})")
        << QStringLiteral("items[0].symbology: expected \"nw7\" or \"itf\"");
    // The first number above the allowed range.
    QTest::newRow("company out of range") << minimal({}, text + R"(, "company": 64})")
                                          << QStringLiteral("items[0].company: expected an integer from 0 to 63");
    QTest::newRow("company not text") << minimal({}, {}, R"(, "companies": [1])")
                                      << QStringLiteral("companies[0]: expected a string");
    QTest::newRow("comment not text") << minimal({}, {}, R"(, "comment": ["a"])")
                                      << QStringLiteral("comment: expected a string");
}

void PluginReaderTest::malformedPluginIsRejectedWithItsReason()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    const QString got = reasonOf(parsePlugin(document));
    // A document that is wrongly accepted gives an empty string, which starts with none of the
    // reasons, so it fails here as well.
    QVERIFY2(got.startsWith(reason), qPrintable(got));
}

void PluginReaderTest::fileLargerThanOneMebibyteIsNotRead()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.4SP"));
    // Well formed but for its size: spaces after the document.
    writeFile(path, minimal({}, {}) + QByteArray(kMaxPluginBytes, ' '));
    // JSON allows spaces after the document, so size is the only ground for refusal. The file
    // exceeds the limit by the length of the document itself. 1048576 is 1024 x 1024 written out,
    // so a change to kMaxPluginBytes has to be made here too.
    QCOMPARE(reasonOf(readPlugin(path)), QStringLiteral("larger than 1048576 bytes"));
}

void PluginReaderTest::missingFileIsNoPlugin()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("none.4SP"));
    QCOMPARE(reasonOf(readPlugin(path)), QStringLiteral("cannot open \"%1\"").arg(path));
    // An empty path is reported like a missing file, with nothing between the quotes.
    QCOMPARE(reasonOf(readPlugin(QString())), QStringLiteral("cannot open \"\""));
}

void PluginReaderTest::folderOrPipeIsNotOpened()
{
    QTemporaryDir folder;
    // The folder exists, so it must be refused for its kind and not as something that cannot be
    // opened.
    QCOMPARE(reasonOf(readPlugin(folder.path())), QStringLiteral("\"%1\" is not a file").arg(folder.path()));
    const QString pipe = folder.filePath(QStringLiteral("pipe.4SP"));
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The kind must therefore be found out before the open, or the test would hang. A
    // result of 0 confirms that the pipe was made; otherwise the next check would meet a missing
    // file.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(reasonOf(readPlugin(pipe)), QStringLiteral("\"%1\" is not a file").arg(pipe));
}

QTEST_MAIN(PluginReaderTest)
#include "tst_plugin_reader.moc"
