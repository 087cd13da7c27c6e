// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/barcode_reader.h"
#include "tests/support/fixtures.h"
#include "ticket/placeholders.h"
#include "ticket/plugin_reader.h"
#include "ticket/ticket_renderer.h"

#include <QPainter>
#include <QTest>

namespace {

// A 300 x 120 ticket drawing `items`, a JSON array, with two companies.
TicketPlugin pluginWith(const QByteArray& items)
{
    // `items` is pasted in as raw JSON, so it must be a complete array, brackets included; the
    // closing brace of the document is added after it. The order of the companies matters: index 0
    // is 北バス and index 1 is 南バス, and the company tests below count on that.
    const QByteArray document = R"({"format": 1, "info": {"width": 300, "height": 120},
        "companies": ["北バス", "南バス"], "items": )" +
                                items + "}";
    const PluginRead read = parsePlugin(document);
    // parsePlugin answers with either a plugin or an error. A rejected fixture ends the whole
    // program with its reason here, since std::get on the next line would otherwise throw without
    // saying what was wrong with the JSON.
    if (const auto* error = std::get_if<PluginError>(&read))
        qFatal("fixture rejected: %s", qPrintable(error->reason));
    return std::get<TicketPlugin>(read);
}

// One-digit seiri and stop numbers make padding visible: {seiri:3} has to turn 7 into 007. The
// company is -1, meaning none chosen, so a test that needs a company sets it on its own copy.
SeirikenTicket ticket()
{
    SeirikenTicket values;
    values.chimei = QStringLiteral("県立総合医療センター正面玄関前");
    values.date = QStringLiteral("12-20-2026");
    values.time = QStringLiteral("08:05:09");
    values.routeNo = 12;
    values.seiriNum = 7;
    values.stop = 5;
    values.company = -1;
    return values;
}

// The size and the pixel format are part of the contract: 300 x 120 matches the plugin of
// pluginWith, and drawnWhole starts from the same blank so that whole images can be compared. The
// fill is needed because a new QImage holds undefined pixels.
QImage blank()
{
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Each test draws one small plugin onto a blank image with drawTicket, then checks either the
// pixels or the list of reasons that drawTicket returns for items it left out. Qt Test finds the
// private slots by name: a slot ending in _data fills the table for the slot of the same name,
// which then runs once a row.
class TicketRendererTest : public QObject {
    Q_OBJECT

private slots:
    void filledRectangleCoversExactlyItsPixels();
    void borderIsDrawnInsideTheRectangle();
    void textFittedIntoItsBoxStaysInside();
    void aLongStopNameDrawsAsQtDrawsItWhole_data();
    void aLongStopNameDrawsAsQtDrawsItWhole();
    void barcodeDecodesToItsData_data();
    void barcodeDecodesToItsData();
    void barcodeThatCannotBeDrawnIsLeftOut_data();
    void barcodeThatCannotBeDrawnIsLeftOut();
    void withoutBarcodesTheRestIsDrawn();
    void itemOfOneCompanyIsDrawnForItOnly_data();
    void itemOfOneCompanyIsDrawnForItOnly();
    void placeholdersAreFilled_data();
    void placeholdersAreFilled();
};

void TicketRendererTest::filledRectangleCoversExactlyItsPixels()
{
    QImage image = blank();
    drawTicket(image, pluginWith(R"([{"type": "rect", "rect": [10, 20, 30, 15], "fill": "#FF0000"}])"), ticket());
    QCOMPARE(inked(image), QRect(10, 20, 30, 15));
    QCOMPARE(image.pixelColor(10, 20), QColor(Qt::red));
    // The last pixel inside the rectangle: 10 + 30 - 1 = 39 across and 20 + 15 - 1 = 34 down.
    // Together with the first corner it shows that the fill reaches both ends.
    QCOMPARE(image.pixelColor(39, 34), QColor(Qt::red));
}

void TicketRendererTest::borderIsDrawnInsideTheRectangle()
{
    QImage image = blank();
    drawTicket(image, pluginWith(R"([{"type": "rect", "rect": [10, 20, 30, 15], "border": "#000000"}])"), ticket());
    QCOMPARE(inked(image), QRect(10, 20, 30, 15));
    // A pixel in the middle, away from the border: an item with a border and no fill must leave
    // its inside as it was. The comparison above catches a pen centred on the edge, which would
    // put ink outside the rectangle.
    QCOMPARE(image.pixelColor(25, 27), QColor(Qt::white));
}

void TicketRendererTest::textFittedIntoItsBoxStaysInside()
{
    QImage image = blank();
    // The same numbers as the item's box in the JSON below; change both together. Size 60 cannot
    // fit a height of 24, so the text has to shrink, and the last check wants more than 120 * 3 /
    // 4 = 90 pixels of width used.
    const QRect box(20, 30, 120, 24);
    drawTicket(image, pluginWith(R"([{"type": "text", "text": "{chimei}", "box": [20, 30, 120, 24], "size": 60}])"),
               ticket());
    const QRect ink = inked(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(
        box.contains(ink),
        qPrintable(QStringLiteral("ink at %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // Shrunk only as far as needed: the name spans most of the box.
    QVERIFY(ink.width() > box.width() * 3 / 4);
}

// The text of a box drawn whole by Qt, at the largest size up to `largest`
// at which it fits, or 1.
QImage drawnWhole(const QString& text, const QRect& box, Qt::Alignment align, int largest)
{
    QFont font(QStringLiteral("IPAGothic"));
    // Trying a size changes `font` itself, which is captured by reference, so after the search the
    // font holds the last size tried and not necessarily the one chosen.
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
    };
    // Size by size from the top, rather than the renderer's own search.
    int size = largest;
    // Size 1 is taken without a check, so a text too long for its box even then still gets drawn.
    // In that case the last size tried was 2, which is why the size is set again after the loop.
    while (size > 1 && !fits(size))
        --size;
    font.setPixelSize(size);
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return image;
}

void TicketRendererTest::aLongStopNameDrawsAsQtDrawsItWhole_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QRect>("box");
    const QRect wide(0, 40, 300, 40);
    for (const QString& align : {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}) {
        // The name has 15 characters and the item prints it twice, so 30 full-width characters
        // share 280 pixels: about 9 pixels each, far below the 200 asked for.
        QTest::addRow("%s, fitted", qPrintable(align)) << align << 1 << QRect(10, 10, 280, 30);
        // 40 repeats printed twice make 1,200 characters for 300 pixels, too wide even at 1 pixel
        // each. Here the alignment decides which part of the name shows.
        QTest::addRow("%s, 1 pixel and wider", qPrintable(align)) << align << 40 << wide;
    }
    // Left-aligned, only what can show is laid out, however long the name.
    QTest::newRow("left, a name of 6,000 characters") << QStringLiteral("left") << 400 << wide;
}

void TicketRendererTest::aLongStopNameDrawsAsQtDrawsItWhole()
{
    QFETCH(QString, align);
    QFETCH(int, repeats);
    QFETCH(QRect, box);
    SeirikenTicket values = ticket();
    values.chimei = values.chimei.repeated(repeats);
    const QByteArray item = QStringLiteral(R"([{"type": "text", "text": "{chimei}{chimei}", "align": "%1",
        "box": [%2, %3, %4, %5], "size": 200}])")
                                .arg(align)
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .toUtf8();
    QImage image = blank();
    drawTicket(image, pluginWith(item), values);
    const Qt::Alignment alignment = align == u"left"     ? Qt::AlignLeft
                                    : align == u"center" ? Qt::AlignHCenter
                                                         : Qt::AlignRight;
    // Compares all pixels, so font, size, position and smoothing must agree. The 200 is the item's
    // "size" above, and repeated(2) stands for the placeholder written twice in its text.
    QCOMPARE(image, drawnWhole(values.chimei.repeated(2), box, alignment, 200));
}

void TicketRendererTest::barcodeDecodesToItsData_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("symbology");
    QTest::addColumn<QString>("data");
    // Route 12, seiri 7 and stop 5 padded to 3, 2 and 3 digits give 012, 07 and 005. The start and
    // stop characters A and B are part of what the reader returns, hence A01207005B.
    QTest::newRow("NW-7")
        << QByteArray(
               R"({"type": "barcode", "symbology": "nw7", "data": "A{route:3}{seiri:2}{stop:3}B", "box": [0, 20, 300, 60]})")
        << QStringLiteral("Codabar") << QStringLiteral("A01207005B");
    QTest::newRow("ITF")
        << QByteArray(
               R"({"type": "barcode", "symbology": "itf", "data": "{route:4}{stop:4}", "box": [0, 20, 300, 60]})")
        << QStringLiteral("I2/5") << QStringLiteral("00120005");
}

void TicketRendererTest::barcodeDecodesToItsData()
{
    if (!FARE_WITH_BARCODES)
        QSKIP("built without barcodes");
    QFETCH(QByteArray, item);
    QFETCH(QString, symbology);
    QFETCH(QString, data);
    QImage image = blank();
    // The call inside the comparison is also what draws the barcode. An empty list means that no
    // item was left out; the number of barcodes found is checked next, before first() is used,
    // which needs a list that is not empty.
    QCOMPARE(drawTicket(image, pluginWith('[' + item + ']'), ticket()), QStringList());
    const QList<ReadBarcode> found = readBarcodes(image);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().symbology, symbology);
    QCOMPARE(found.first().data, data);
}

void TicketRendererTest::barcodeThatCannotBeDrawnIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("reason");
    QTest::newRow("NW-7 without start character")
        << QByteArray(R"({"type": "barcode", "symbology": "nw7", "data": "{stop:3}", "box": [0, 0, 300, 60]})")
        << QStringLiteral("\"005\" cannot be coded as NW-7");
    QTest::newRow("ITF of a name")
        << QByteArray(R"({"type": "barcode", "symbology": "itf", "data": "{chimei}", "box": [0, 0, 300, 60]})")
        << QStringLiteral("cannot be coded as ITF");
    // {company} expands to nothing because ticket() has no company chosen, so the coder would get
    // an empty string.
    QTest::newRow("empty data")
        << QByteArray(R"({"type": "barcode", "symbology": "itf", "data": "{company}", "box": [0, 0, 300, 60]})")
        << QStringLiteral("no data");
    // ITF takes at least 14 modules for a pair of digits, so the four pairs of 12345678 need 56
    // modules before start and stop, more than 40 pixels can hold at one pixel a module.
    QTest::newRow("box too narrow")
        << QByteArray(R"({"type": "barcode", "symbology": "itf", "data": "12345678", "box": [0, 0, 40, 60]})")
        << QStringLiteral("too narrow");
}

void TicketRendererTest::barcodeThatCannotBeDrawnIsLeftOut()
{
    if (!FARE_WITH_BARCODES)
        QSKIP("built without barcodes");
    QFETCH(QByteArray, item);
    QFETCH(QString, reason);
    QImage image = blank();
    const QStringList skipped = drawTicket(image, pluginWith('[' + item + ']'), ticket());
    QCOMPARE(skipped.size(), 1);
    QVERIFY2(skipped.first().contains(reason), qPrintable(skipped.first()));
    QVERIFY(inked(image).isEmpty());
}

// A build without barcodes draws a ticket as when libzint is missing.
void TicketRendererTest::withoutBarcodesTheRestIsDrawn()
{
    if (FARE_WITH_BARCODES)
        QSKIP("built with barcodes");
    QImage image = blank();
    const QStringList skipped = drawTicket(
        image,
        pluginWith(R"([{"type": "barcode", "symbology": "itf", "data": "{route:4}{stop:4}", "box": [0, 20, 300, 60]},
                       {"type": "rect", "rect": [0, 100, 300, 20], "fill": "#000000"}])"),
        ticket());
    QCOMPARE(skipped, QStringList{QStringLiteral("no barcodes: built without libzint")});
    // The rectangle covers rows 100 to 119 and the barcode's box rows 20 to 79. As they do not
    // overlap, this one comparison shows both that the rectangle was drawn and that the barcode
    // left no ink.
    QCOMPARE(inked(image), QRect(0, 100, 300, 20));
}

// An item's "company" is an index into the plugin's companies counted from 0, so the item below
// belongs to 南バス. -1, no company chosen, must not match it either.
void TicketRendererTest::itemOfOneCompanyIsDrawnForItOnly_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("none chosen") << -1 << false;
    QTest::newRow("another") << 0 << false;
    QTest::newRow("its own") << 1 << true;
}

void TicketRendererTest::itemOfOneCompanyIsDrawnForItOnly()
{
    QFETCH(int, company);
    QFETCH(bool, drawn);
    QImage image = blank();
    SeirikenTicket values = ticket();
    values.company = static_cast<qint16>(company);
    drawTicket(image, pluginWith(R"([{"type": "rect", "rect": [0, 0, 5, 5], "fill": "#000000", "company": 1}])"),
               values);
    QCOMPARE(!inked(image).isEmpty(), drawn);
}

void TicketRendererTest::placeholdersAreFilled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << QStringLiteral("{date} {time} {route} {seiri} {stop}") << -1
                         << QStringLiteral("12-20-2026 08:05:09 12 7 5");
    QTest::newRow("padded") << QStringLiteral("{seiri:3}-{stop:2}") << -1 << QStringLiteral("007-05");
    // Doubled braces stand for one literal brace, so {{route}} prints the word in braces instead
    // of the number 12.
    QTest::newRow("braces") << QStringLiteral("{{route}}") << -1 << QStringLiteral("{route}");
    QTest::newRow("company chosen") << QStringLiteral("{company}") << 1 << QStringLiteral("南バス");
    QTest::newRow("no company") << QStringLiteral("[{company}]") << -1 << QStringLiteral("[]");
}

void TicketRendererTest::placeholdersAreFilled()
{
    QFETCH(QString, text);
    QFETCH(int, company);
    QFETCH(QString, expected);
    SeirikenTicket values = ticket();
    values.company = static_cast<qint16>(company);
    // Checks the text alone, without drawing. The names are given here in the order that
    // pluginWith uses, so company 1 is 南バス.
    QCOMPARE(expandPlaceholders(text, values, {QStringLiteral("北バス"), QStringLiteral("南バス")}), expected);
}

// The tests lay out text with fonts, which needs a GUI application object; QTEST_MAIN creates one,
// unlike the guiless form.
QTEST_MAIN(TicketRendererTest)
#include "tst_ticket_renderer.moc"
