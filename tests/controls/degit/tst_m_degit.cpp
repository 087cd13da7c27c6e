// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/degit/m_degit.h"
#include "core/property_bag.h"
#include "tests/support/scripted_resource_dialogs.h"

#include <QBitmap>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>
#include <set>

namespace {

using Setter = std::function<void(M_Degit&, qint16)>;
using Getter = std::function<qint16(const M_Degit&)>;

// The 16-bit settings by property name.
const std::map<QString, std::pair<Setter, Getter>>& int16Properties()
{
    // Built on the first call and shared by later ones. The member function pointers convert to
    // std::function that take the control as first argument. Callers look names up with at(),
    // which throws for a name that has no entry here, so a new 16-bit setting needs a row before a
    // test can name it.
    static const std::map<QString, std::pair<Setter, Getter>> table = {
        {QStringLiteral("FillZero"), {&M_Degit::setFillZero, &M_Degit::FillZero}},
        {QStringLiteral("ZeroMode"), {&M_Degit::setZeroMode, &M_Degit::ZeroMode}},
        {QStringLiteral("Shift"), {&M_Degit::setShift, &M_Degit::Shift}},
        {QStringLiteral("Keta"), {&M_Degit::setKeta, &M_Degit::Keta}},
        {QStringLiteral("DegitSize"), {&M_Degit::setDegitSize, &M_Degit::DegitSize}},
        {QStringLiteral("DegitStyle"), {&M_Degit::setDegitStyle, &M_Degit::DegitStyle}},
    };
    return table;
}

// QColor::rgb() returns a fully opaque value, and so does pixel() on an RGB32 image. That lets
// these constants be compared with == against pixels from picture(). They hold for controls whose
// colours were left alone; tests that set colours compare against their own.
const QRgb kBack = toQColor(M_Degit::kDefaultBackColor).rgb();
const QRgb kUnlit = toQColor(M_Degit::kDefaultBaseForeColor).rgb();
const QRgb kLit = toQColor(M_Degit::kDefaultDegitForeColor).rgb();

// grab() renders the widget without showing it. The conversion to one fixed format matters because
// QImage's == treats images of different formats as unequal. grab() follows the widget's device
// pixel ratio, so the pixel sizes in the tests match widget sizes at a ratio of 1.
QImage picture(M_Degit& digit)
{
    return digit.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// White where `image` has `color`, black elsewhere.
QImage maskOf(const QImage& image, QRgb color)
{
    // Two pictures in different colours can be compared by shape once both are reduced to masks,
    // as when the lit pixels of one must cover the unlit pixels of another.
    QImage mask(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, image.pixel(x, y) == color ? 0xFFFFFFFF : 0xFF000000);
    }
    return mask;
}

// The smallest rectangle holding every pixel of `color`; empty when there is none.
QRect boundsOf(const QImage& image, QRgb color)
{
    // A default QRect is null, and uniting it with a rectangle yields that rectangle, so the first
    // match needs no special case. Matches at (2, 3) and (5, 4) give QRect(2, 3, 4, 2). Without a
    // match the result equals QRect(), which several tests compare against.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The pixels in the lit colour as a region, so that segments can be added, subtracted and
// intersected.
QRegion litRegion(const QImage& image)
{
    // MaskOutColor gives matching pixels the value 0, which is black in the mask.
    // QBitmap::fromImage() turns black into set bits, and QRegion takes the set bits. The other
    // mask mode would yield everything except the lit pixels. With nothing lit the region is
    // empty.
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(kLit, Qt::MaskOutColor)));
}

// The settings that decide how cells look, as opposed to which characters they show. An empty
// initialiser means three cells of size 0 in style 0; a fresh control has four cells, so tests
// that compare with plain({}, ...) set Keta to 3 first.
struct Look {
    qint16 keta = 3;
    qint16 size = 0;
    qint16 style = 0;
};

} // namespace

// Lets the reply struct travel through a QVariant, which is how Qt Test stores column values. The
// macro has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(ScriptedResourceDialogs::Dlg100Reply)

class TestDegit : public QObject {
    Q_OBJECT

    ScriptedResourceDialogs dialogs_;

    // Goes through the public setters, so their bounds apply: a cell count the control refuses
    // leaves its former count in place.
    void shape(M_Degit& digit, const Look& look)
    {
        digit.setKeta(look.keta);
        digit.setDegitSize(look.size);
        digit.setDegitStyle(look.style);
    }

    // What `value` looks like with every rule off.
    QImage plain(const Look& look, const QString& value)
    {
        // A new control per picture keeps shift and zero filling at their starting values, so the
        // text reaches the cells as given. This is the reference that the tests compare against.
        M_Degit digit(dialogs_);
        shape(digit, look);
        // In its starting mode a control leaves zero dark, while -1 lets "0" appear as "0" and
        // keeps blank text blank. It has to come before setValue(), because a changed mode takes
        // effect with the next value.
        digit.setZeroMode(-1);
        digit.setValue(value);
        return picture(digit);
    }

    // Three styles times four sizes give twelve rows. It is not a slot, so Qt Test does not run it
    // as a test; the _data slots call it.
    static void addLookRows()
    {
        QTest::addColumn<qint16>("style");
        QTest::addColumn<qint16>("size");
        // The loop variables are qint16 because the type streamed into a row must match the type
        // of its column. With plain int the rows would not fit the columns.
        for (const qint16 style : {0, 1, 2}) {
            for (const qint16 size : {0, 1, 2, 3})
                QTest::addRow("style %d, size %d", style, size) << style << size;
        }
    }

private slots:
    void newInstanceShowsOnlyItsBackground()
    {
        M_Degit digit(dialogs_);
        // Four cells of 13 pixels make the width of 52.
        QCOMPARE(digit.size(), QSize(52, 20));
        // The value is already 0 before anything has been drawn.
        QCOMPARE(digit.Value(), QVariant(0));
        QCOMPARE(boundsOf(picture(digit), kBack), QRect(0, 0, 52, 20));
    }

    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once per
    // row. The rows pin a different policy for each setting when the input is out of range. The
    // keta column is the cell count in force when the input arrives.
    void setterBounds_data()
    {
        QTest::addColumn<qint16>("keta");
        QTest::addColumn<QString>("property");
        QTest::addColumn<qint16>("input");
        QTest::addColumn<qint16>("stored");
        const QString keta = QStringLiteral("Keta");
        const QString size = QStringLiteral("DegitSize");
        const QString zeroMode = QStringLiteral("ZeroMode");
        const QString shift = QStringLiteral("Shift");
        const QString fillZero = QStringLiteral("FillZero");
        // A cell count outside 1 to 15 is ignored and the former count, 4 here, remains.
        QTest::newRow("keta 0") << qint16(4) << keta << qint16(0) << qint16(4);
        QTest::newRow("keta -1") << qint16(4) << keta << qint16(-1) << qint16(4);
        QTest::newRow("keta 16") << qint16(4) << keta << qint16(16) << qint16(4);
        QTest::newRow("keta 15") << qint16(4) << keta << qint16(15) << qint16(15);
        QTest::newRow("keta 1") << qint16(4) << keta << qint16(1) << qint16(1);
        // A size outside 0 to 3 is replaced by 0 rather than ignored. Zero mode falls back to 0 in
        // the same way, but accepts -1 to 3.
        QTest::newRow("size 4") << qint16(4) << size << qint16(4) << qint16(0);
        QTest::newRow("size -1") << qint16(4) << size << qint16(-1) << qint16(0);
        QTest::newRow("size 3") << qint16(4) << size << qint16(3) << qint16(3);
        QTest::newRow("zero mode 7") << qint16(4) << zeroMode << qint16(7) << qint16(0);
        QTest::newRow("zero mode 4") << qint16(4) << zeroMode << qint16(4) << qint16(0);
        QTest::newRow("zero mode 3") << qint16(4) << zeroMode << qint16(3) << qint16(3);
        QTest::newRow("zero mode -1") << qint16(4) << zeroMode << qint16(-1) << qint16(-1);
        // Shift is clamped to the range 0 to keta - 1. With three cells, 5 becomes 2 and -2
        // becomes 0; with one cell nothing but 0 is left.
        QTest::newRow("shift above keta - 1") << qint16(3) << shift << qint16(5) << qint16(2);
        QTest::newRow("shift keta - 1") << qint16(3) << shift << qint16(2) << qint16(2);
        QTest::newRow("shift -2") << qint16(3) << shift << qint16(-2) << qint16(0);
        QTest::newRow("shift on one cell") << qint16(1) << shift << qint16(1) << qint16(0);
        // Zero filling is capped at the cell count but has no lower bound: with three cells 5
        // becomes 3, while -3 is stored as it is.
        QTest::newRow("fill above keta") << qint16(3) << fillZero << qint16(5) << qint16(3);
        QTest::newRow("fill keta") << qint16(3) << fillZero << qint16(3) << qint16(3);
        QTest::newRow("fill negative") << qint16(3) << fillZero << qint16(-3) << qint16(-3);
        // The style is stored without a check, even where it names none of the faces 0 to 2.
        QTest::newRow("style any") << qint16(3) << QStringLiteral("DegitStyle") << qint16(9) << qint16(9);
    }

    void setterBounds()
    {
        QFETCH(qint16, keta);
        QFETCH(QString, property);
        QFETCH(qint16, input);
        QFETCH(qint16, stored);
        M_Degit digit(dialogs_);
        // The count goes first, since the bounds of Shift and FillZero depend on it. It also
        // precedes the spy, so its own report is not counted.
        digit.setKeta(keta);
        const auto& [set, get] = int16Properties().at(property);
        QSignalSpy reports(&digit, &M_Degit::propertyChanged);
        set(digit, input);
        QCOMPARE(get(digit), stored);
        // One report comes even when the input was refused or replaced, as with a count of 0 that
        // leaves 4 in place.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().first().toString(), property);
    }

    // The rows fix the cell sizes: 13 x 20, 17 x 26, 19 x 29 and 11 x 15 for sizes 0 to 3. The
    // width is the cell width times the count, so three cells of size 2 give 3 * 19 = 57.
    void sizeFollowsCells_data()
    {
        QTest::addColumn<qint16>("keta");
        QTest::addColumn<qint16>("degitSize");
        QTest::addColumn<QSize>("size");
        QTest::newRow("fare digits") << qint16(3) << qint16(2) << QSize(57, 29);
        QTest::newRow("clock digits") << qint16(2) << qint16(0) << QSize(26, 20);
        QTest::newRow("size 1") << qint16(1) << qint16(1) << QSize(17, 26);
        QTest::newRow("size 3, fifteen cells") << qint16(15) << qint16(3) << QSize(165, 15);
        // Count 0 is refused and leaves 4, and size 4 becomes 0, so the result is 4 * 13 = 52 by
        // 20.
        QTest::newRow("bad keta and size") << qint16(0) << qint16(4) << QSize(52, 20);
    }

    void sizeFollowsCells()
    {
        QFETCH(qint16, keta);
        QFETCH(qint16, degitSize);
        QFETCH(QSize, size);
        M_Degit digit(dialogs_);
        digit.setKeta(keta);
        digit.setDegitSize(degitSize);
        QCOMPARE(digit.size(), size);
        QCOMPARE(picture(digit).size(), size);
    }

    // The bounds are applied when Shift and FillZero are set, not again when the number of cells
    // drops. A maintainer who re-clamps them in setKeta() changes this behaviour.
    void loweringKetaKeepsShiftAndFillZero()
    {
        M_Degit digit(dialogs_);
        digit.setKeta(6);
        digit.setShift(5);
        digit.setFillZero(6);
        digit.setKeta(2);
        QCOMPARE(digit.Shift(), qint16(5));
        QCOMPARE(digit.FillZero(), qint16(6));
        digit.setValue(7);
        // A shift of 5 puts five blanks behind the 7, and two cells show the last two characters,
        // so nothing is lit.
        QCOMPARE(boundsOf(picture(digit), kLit), QRect());
    }

    // The setters outside the 16-bit table. The list comparison checks names, count and order
    // together, so a setter that reported twice or under another name would fail it.
    void otherSettersReportTheirName()
    {
        M_Degit digit(dialogs_);
        QSignalSpy reports(&digit, &M_Degit::propertyChanged);
        digit.setBaseForeColor(1);
        digit.setDegitForeColor(2);
        digit.setValue(QStringLiteral("x"));
        digit.setUserSet(false);
        digit.setBackColor(3);
        QStringList names;
        for (const QList<QVariant>& report : reports)
            names.append(report.first().toString());
        QCOMPARE(names, QStringList({QStringLiteral("BaseForeColor"), QStringLiteral("DegitForeColor"),
                                     QStringLiteral("Value"), QStringLiteral("UserSet"), QStringLiteral("BackColor")}));
    }

    // Count, size and style take effect on the value already shown, without another setValue().
    // The steps build on each other, so the expected look carries over the earlier changes,
    // starting from the four cells of a fresh control.
    void shapeSettersRedrawAtOnce()
    {
        M_Degit digit(dialogs_);
        digit.setValue(QStringLiteral("8"));
        digit.setDegitStyle(1);
        QCOMPARE(picture(digit), plain({4, 0, 1}, QStringLiteral("8")));
        digit.setDegitSize(2);
        QCOMPARE(picture(digit), plain({4, 2, 1}, QStringLiteral("8")));
        digit.setKeta(3);
        QCOMPARE(picture(digit), plain({3, 2, 1}, QStringLiteral("8")));
    }

    // Unlike the shape settings, the rules that turn a value into text do not touch the picture
    // when they change. The before column is what stays visible after the setter, the after column
    // what the next value brings.
    void rulesWaitForTheNextValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("property");
        QTest::addColumn<qint16>("input");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("zero mode") << 0 << QStringLiteral("ZeroMode") << qint16(1) << QString() << QStringLiteral("0");
        QTest::newRow("fill zero") << 5 << QStringLiteral("FillZero") << qint16(3) << QStringLiteral("5")
                                   << QStringLiteral("005");
        // A shift of 2 puts two blanks behind the 5, which moves it into the leftmost of three
        // cells.
        QTest::newRow("shift") << 5 << QStringLiteral("Shift") << qint16(2) << QStringLiteral("5")
                               << QStringLiteral("5  ");
    }

    void rulesWaitForTheNextValue()
    {
        QFETCH(int, value);
        QFETCH(QString, property);
        QFETCH(qint16, input);
        QFETCH(QString, before);
        QFETCH(QString, after);
        M_Degit digit(dialogs_);
        digit.setKeta(3);
        digit.setValue(value);
        // The first element of the pair is the setter.
        int16Properties().at(property).first(digit, input);
        QCOMPARE(picture(digit), plain({}, before));
        // The same value is set again on purpose. An early return for an unchanged value would
        // keep the old text on show and break this.
        digit.setValue(value);
        QCOMPARE(picture(digit), plain({}, after));
    }

    // The looksLike column is the text that, drawn with the rules off, must give the same picture.
    // Rows vary one or two rules at a time over three cells.
    void shownDigits_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint16>("zeroMode");
        QTest::addColumn<qint16>("fillZero");
        QTest::addColumn<qint16>("shift");
        QTest::addColumn<QString>("looksLike");
        const QVariant minusOne = -1;
        QTest::newRow("mode 0, zero stays dark") << QVariant(0) << qint16(0) << qint16(0) << qint16(0) << QString();
        QTest::newRow("mode 1, lit zero") << QVariant(0) << qint16(1) << qint16(0) << qint16(0) << QStringLiteral("0");
        // The zero is first allowed to light by mode 1 and then padded to three digits; in mode 0
        // with no filling the same value stays dark.
        QTest::newRow("mode 1, fill 3") << QVariant(0) << qint16(1) << qint16(3) << qint16(0) << QStringLiteral("000");
        QTest::newRow("mode 2, minus one") << minusOne << qint16(2) << qint16(0) << qint16(0) << QStringLiteral("0");
        QTest::newRow("mode 3, empty") << QVariant(QString()) << qint16(3) << qint16(0) << qint16(0)
                                       << QStringLiteral("0");
        // A single blank does not count as empty, so mode 3 does not turn it into a zero.
        QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << qint16(3) << qint16(0) << qint16(0)
                                    << QString();
        // Characters are kept from the right: 1234 in three cells loses its 1 and shows 234.
        QTest::newRow("leading digit cut")
            << QVariant(1234) << qint16(0) << qint16(0) << qint16(0) << QStringLiteral("234");
        QTest::newRow("shift 1") << QVariant(5) << qint16(0) << qint16(0) << qint16(1) << QStringLiteral("5 ");
        QTest::newRow("fill 2") << QVariant(7) << qint16(0) << qint16(2) << qint16(0) << QStringLiteral("07");
        QTest::newRow("minus") << minusOne << qint16(0) << qint16(0) << qint16(0) << QStringLiteral("-1");
        // A character without a glyph still takes up a cell, so the 5 does not move next to the 1.
        QTest::newRow("other characters are blank")
            << QVariant(QStringLiteral("1.5")) << qint16(0) << qint16(0) << qint16(0) << QStringLiteral("1 5");
    }

    void shownDigits()
    {
        QFETCH(QVariant, value);
        QFETCH(qint16, zeroMode);
        QFETCH(qint16, fillZero);
        QFETCH(qint16, shift);
        QFETCH(QString, looksLike);
        const Look look{3, 2, 1};
        M_Degit digit(dialogs_);
        // The cell count has to be set before the rules, because setFillZero() and setShift()
        // bound their input by it.
        shape(digit, look);
        digit.setZeroMode(zeroMode);
        digit.setFillZero(fillZero);
        digit.setShift(shift);
        digit.setValue(value);
        QCOMPARE(picture(digit), plain(look, looksLike));
    }

    void eightLightsWhatBlankLeavesUnlit_data() { addLookRows(); }

    // An "8" lights all seven segments and a blank leaves all seven unlit, so the two pictures
    // must have the same shape in opposite colours. This keeps the lit and unlit drawing of a
    // segment on exactly the same pixels.
    void eightLightsWhatBlankLeavesUnlit()
    {
        QFETCH(qint16, style);
        QFETCH(qint16, size);
        const QImage eights = plain({3, size, style}, QStringLiteral("888"));
        const QImage blank = plain({3, size, style}, QStringLiteral(" "));
        QVERIFY(!boundsOf(blank, kUnlit).isEmpty());
        // No unlit pixel may show through anywhere once all segments are lit.
        QCOMPARE(boundsOf(eights, kUnlit), QRect());
        QCOMPARE(maskOf(eights, kLit), maskOf(blank, kUnlit));
        // No blended pixels anywhere: only the three colours appear.
        QCOMPARE(maskOf(eights, kBack), maskOf(blank, kBack));
    }

    void everyCellLooksTheSame_data() { addLookRows(); }

    void everyCellLooksTheSame()
    {
        QFETCH(qint16, style);
        QFETCH(qint16, size);
        const QImage image = plain({3, size, style}, QStringLiteral("888"));
        // Divides without remainder, because the control is three whole cells wide.
        const int cell = image.width() / 3;
        for (int i = 1; i < 3; ++i)
            QCOMPARE(image.copy(i * cell, 0, cell, image.height()), image.copy(0, 0, cell, image.height()));
    }

    void lastCharacterInRightmostCell_data() { addLookRows(); }

    // Text is aligned to the right, and a trailing blank counts as a character: "1" lands in the
    // last cell, "8 " puts the 8 in the middle one.
    void lastCharacterInRightmostCell()
    {
        QFETCH(qint16, style);
        QFETCH(qint16, size);
        const QImage one = plain({3, size, style}, QStringLiteral("1"));
        const QImage shifted = plain({3, size, style}, QStringLiteral("8 "));
        const int cell = one.width() / 3;
        // At size 2 a cell is 19 wide, so the last cell covers x from 38 to 56 and the one to its
        // left 19 to 37.
        const QRect lastCell(2 * cell, 0, cell, one.height());
        QVERIFY(!boundsOf(one, kLit).isEmpty());
        QVERIFY(lastCell.contains(boundsOf(one, kLit)));
        QVERIFY(lastCell.translated(-cell, 0).contains(boundsOf(shifted, kLit)));
    }

    void glyphsAreSevenSegmentDigits_data() { addLookRows(); }

    // Reads the segments a to g back out of the glyphs, then checks that they
    // are separate and that every glyph lights the segments of its digit.
    void glyphsAreSevenSegmentDigits()
    {
        QFETCH(qint16, style);
        QFETCH(qint16, size);
        // One cell is enough here, and it lets the regions of different characters be compared
        // without moving them.
        const auto lit = [&](const QString& text) { return litRegion(plain({1, size, style}, text)); };
        const QRegion eight = lit(QStringLiteral("8"));
        const QRegion one = lit(QStringLiteral("1"));
        const QRegion g = lit(QStringLiteral("-"));
        // A 6 lacks just the upper right segment, so taking it from an 8 leaves b. It is worked
        // out ahead of the map because c is then what remains of the 1. The other segments follow
        // the same idea: a is the 7 without the 1, and e is the 8 without the 9.
        const QRegion b = eight - lit(QStringLiteral("6"));
        const std::map<QChar, QRegion> segments = {
            {u'a', lit(QStringLiteral("7")) - one},
            {u'b', b},
            {u'c', one - b},
            {u'd', lit(QStringLiteral("3")) - lit(QStringLiteral("7")) - g},
            {u'e', eight - lit(QStringLiteral("9"))},
            {u'f', lit(QStringLiteral("4")) - one - g},
            {u'g', g},
        };
        // Gathers the segments one by one. Testing for overlap before adding proves that no pixel
        // belongs to two segments.
        QRegion all;
        for (const auto& [name, region] : segments) {
            QVERIFY2(!region.isEmpty(), qPrintable(QString(name)));
            QVERIFY2(!all.intersects(region), qPrintable(QString(name)));
            all += region;
        }
        // Together the seven segments must make up the 8 exactly, with no pixel left over.
        QVERIFY(all.xored(eight).isEmpty());
        // The characters 0, 2, 5, blank and x played no part in working out the segments, so they
        // check the result independently. The table also fixes the shapes that vary between
        // displays: 6 has its top bar, 9 its bottom bar, and 7 no upper left bar.
        const std::map<QChar, QString> digits = {
            {u'0', QStringLiteral("abcdef")},
            {u'1', QStringLiteral("bc")},
            {u'2', QStringLiteral("abdeg")},
            {u'3', QStringLiteral("abcdg")},
            {u'4', QStringLiteral("bcfg")},
            {u'5', QStringLiteral("acdfg")},
            {u'6', QStringLiteral("acdefg")},
            {u'7', QStringLiteral("abc")},
            {u'8', QStringLiteral("abcdefg")},
            {u'9', QStringLiteral("abcdfg")},
            {u'-', QStringLiteral("g")},
            {u' ', QString()},
            {u'x', QString()},
        };
        for (const auto& [digit, names] : digits) {
            QRegion expected;
            for (const QChar name : names)
                expected += segments.at(name);
            // xored() holds the pixels found in one region but not the other, so it is empty just
            // when both match. A plain subtraction would miss extra pixels on one side.
            QVERIFY2(lit(digit).xored(expected).isEmpty(), qPrintable(QString(digit)));
        }
    }

    // In the small cells the slanted face leans without steps inside a
    // bar: the "1" is two straight bars, the upper one right of the lower.
    void smallSlantedGlyphsLeanInTwoStraightHalves_data()
    {
        QTest::addColumn<qint16>("size");
        QTest::newRow("13 x 20") << qint16(0);
        QTest::newRow("11 x 15") << qint16(3);
    }

    void smallSlantedGlyphsLeanInTwoStraightHalves()
    {
        QFETCH(qint16, size);
        const QImage one = plain({1, size, 1}, QStringLiteral("1"));
        // Collects the distinct left and right edges of the lit rows, separately for the two
        // halves of the cell. A step inside a bar would add a second pair to its set.
        std::set<std::pair<int, int>> upper;
        std::set<std::pair<int, int>> lower;
        for (int y = 0; y < one.height(); ++y) {
            // Looks at one row at a time, so the bounding rectangle gives the horizontal extent of
            // that row. Rows without lit pixels, such as gaps and margins, are skipped. In a cell
            // 20 high, rows 0 to 9 count as upper and 10 to 19 as lower.
            const QRect row = litRegion(one.copy(0, y, one.width(), 1)).boundingRect();
            if (!row.isEmpty())
                (y < one.height() / 2 ? upper : lower).insert({row.left(), row.right()});
        }
        QCOMPARE(upper.size(), 1u);
        QCOMPARE(lower.size(), 1u);
        // The upper bar starting further right is what makes the digit lean to the right.
        QCOMPARE_GT(upper.begin()->first, lower.begin()->first);
    }

    void facesDiffer_data()
    {
        QTest::addColumn<qint16>("size");
        for (const qint16 size : {0, 1, 2, 3})
            QTest::addRow("size %d", size) << size;
    }

    void facesDiffer()
    {
        QFETCH(qint16, size);
        const QImage a = plain({1, size, 0}, QStringLiteral("8"));
        const QImage b = plain({1, size, 1}, QStringLiteral("8"));
        const QImage c = plain({1, size, 2}, QStringLiteral("8"));
        // All three pairs need a check: a differing from b and b from c would still allow a and c
        // to be equal.
        QVERIFY(a != b && b != c && a != c);
    }

    void colorsAreTheSetOnes()
    {
        M_Degit digit(dialogs_);
        digit.setKeta(1);
        // A "1" lights two segments and leaves five unlit, so both foreground colours have to
        // appear. An "8" would leave no pixel in the base colour.
        digit.setValue(1);
        // Each colour setter redraws at once.
        digit.setBaseForeColor(colorRef(0, 0, 255));
        digit.setDegitForeColor(colorRef(255, 0, 0));
        digit.setBackColor(colorRef(0, 255, 0));
        const QImage image = picture(digit);
        QVERIFY(!boundsOf(image, qRgb(0, 0, 255)).isEmpty());
        QVERIFY(!boundsOf(image, qRgb(255, 0, 0)).isEmpty());
        // The corner pixel lies outside the segments and shows the background.
        QCOMPARE(image.pixel(0, 0), qRgb(0, 255, 0));
    }

    void resetDegit_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<qint16>("keta");
        QTest::addColumn<QString>("value");
        QTest::newRow("all on") << true << qint16(3) << QStringLiteral("888");
        QTest::newRow("all off") << false << qint16(3) << QString();
        QTest::newRow("all on, five cells") << true << qint16(5) << QStringLiteral("88888");
    }

    // Resetting fills the cells with eights or clears them, and makes that text the new value. The
    // three rules survive, though they must not affect what is drawn.
    void resetDegit()
    {
        QFETCH(bool, flag);
        QFETCH(qint16, keta);
        QFETCH(QString, value);
        M_Degit digit(dialogs_);
        digit.setKeta(keta);
        // These rules would all show if they were applied: a shift of 1 would push the eights one
        // cell to the left, and mode 3 would light a zero for the cleared value.
        digit.setZeroMode(3);
        digit.setFillZero(2);
        digit.setShift(1);
        digit.setValue(0);
        digit.ResetDegit(flag);
        QCOMPARE(digit.Value(), QVariant(value));
        QCOMPARE(digit.ZeroMode(), qint16(3));
        QCOMPARE(digit.FillZero(), qint16(2));
        QCOMPARE(digit.Shift(), qint16(1));
        // The expected picture is drawn with the rules off, while the checks above show that the
        // rules are still stored.
        QCOMPARE(picture(digit), plain({keta, 0, 0}, value));
    }

    void resetDegitRestoresWithinBounds()
    {
        M_Degit digit(dialogs_);
        digit.setKeta(3);
        // Values from the dialog are stored without bounds, so the 9s can exceed the three cells.
        // ResetDegit() then puts the rules back within them: at most 3 - 1 = 2 for the shift and 3
        // for the filling.
        dialogs_.dlg100Reply = {1, 2, 9, 9};
        digit.ShowSetDlg();
        // dialogs_ belongs to the test object and is shared by the other tests, so the scripted
        // reply must not stay behind.
        dialogs_.dlg100Reply.reset();
        digit.ResetDegit(true);
        QCOMPARE(digit.Shift(), qint16(2));
        QCOMPARE(digit.FillZero(), qint16(3));
    }

    // The first number of a reply is the dialog's result. The stored values must not depend on it,
    // so rows with 0 and -5 expect the same handling as a confirmed dialog, and out-of-range
    // values are expected back unchanged.
    void showSetDlgStoresWhatComesBack_data()
    {
        QTest::addColumn<ScriptedResourceDialogs::Dlg100Reply>("reply");
        QTest::newRow("confirmed") << ScriptedResourceDialogs::Dlg100Reply{1, 2, 1, 3};
        QTest::newRow("cancelled, values still taken") << ScriptedResourceDialogs::Dlg100Reply{0, 1, 1, 2};
        QTest::newRow("beyond the bounds") << ScriptedResourceDialogs::Dlg100Reply{1, 9, 7, 20};
        QTest::newRow("any result") << ScriptedResourceDialogs::Dlg100Reply{-5, -1, -3, -2};
    }

    void showSetDlgStoresWhatComesBack()
    {
        QFETCH(ScriptedResourceDialogs::Dlg100Reply, reply);
        // Its own scripted dialogs, not the shared ones, so the list of calls starts empty and
        // front() is the call made here. It is declared before the control, which uses it and is
        // destroyed first.
        ScriptedResourceDialogs dialogs;
        dialogs.dlg100Reply = reply;
        M_Degit digit(dialogs);
        digit.setKeta(3);
        digit.setZeroMode(1);
        digit.setShift(2);
        digit.setFillZero(3);
        digit.setValue(5);
        // Created after the setters so that their reports do not count. The dialog path is
        // expected to change three settings without a single propertyChanged.
        QSignalSpy reports(&digit, &M_Degit::propertyChanged);
        QCOMPARE(digit.ShowSetDlg(), reply.result);
        QCOMPARE(reports.size(), 0);
        QCOMPARE(dialogs.dlg100Calls.size(), size_t(1));
        const ScriptedResourceDialogs::Dlg100Call& call = dialogs.dlg100Calls.front();
        QCOMPARE(call.owner, &digit);
        QCOMPARE(call.keta, qint16(3));
        QCOMPARE(call.zeroMode, qint16(1));
        QCOMPARE(call.shift, qint16(2));
        QCOMPARE(call.fillZero, qint16(3));
        QCOMPARE(digit.ZeroMode(), reply.zeroMode);
        QCOMPARE(digit.Shift(), reply.shift);
        QCOMPARE(digit.FillZero(), reply.fillZero);
        // Unlike the setters, the dialog applies its rules to the current value at once, with no
        // setValue() in between. The rules go in as count, zero mode, filling, shift, which is not
        // the order in which the bag lists the names.
        QCOMPARE(digit.shownText(), degitShownText(5, {3, reply.zeroMode, reply.fillZero, reply.shift}));
        // shownText() already has the rules applied, so it is drawn through plain() without
        // applying them a second time.
        QCOMPARE(picture(digit), plain({}, digit.shownText()));
    }

    void propertiesRoundTrip()
    {
        M_Degit source(dialogs_);
        // Set first, so that the shift of 1 and the filling of 3 fall within the bounds of three
        // cells and are stored as given.
        source.setKeta(3);
        source.setDegitSize(2);
        source.setDegitStyle(1);
        source.setZeroMode(2);
        source.setShift(1);
        source.setFillZero(3);
        source.setBaseForeColor(0x010203);
        source.setDegitForeColor(0x040506);
        source.setBackColor(0x070809);
        source.setUserSet(false);
        // A text with a leading blank shows that the value keeps its type and characters; read
        // back as the number 12 it would no longer be equal.
        source.setValue(QStringLiteral(" 12"));
        PropertyBag bag;
        source.WriteProperties(bag);
        // The list comparison fixes the order of writing as well as the names.
        QCOMPARE(bag.names(),
                 QStringList({QStringLiteral("BaseForeColor"), QStringLiteral("DegitForeColor"),
                              QStringLiteral("FillZero"), QStringLiteral("ZeroMode"), QStringLiteral("Shift"),
                              QStringLiteral("Keta"), QStringLiteral("DegitSize"), QStringLiteral("DegitStyle"),
                              QStringLiteral("Value"), QStringLiteral("UserSet"), QStringLiteral("BackColor")}));

        M_Degit copy(dialogs_);
        copy.ReadProperties(bag);
        QCOMPARE(copy.BaseForeColor(), ColorRef(0x010203));
        QCOMPARE(copy.DegitForeColor(), ColorRef(0x040506));
        QCOMPARE(copy.BackColor(), ColorRef(0x070809));
        QCOMPARE(copy.FillZero(), qint16(3));
        QCOMPARE(copy.ZeroMode(), qint16(2));
        QCOMPARE(copy.Shift(), qint16(1));
        QCOMPARE(copy.Keta(), qint16(3));
        QCOMPARE(copy.DegitSize(), qint16(2));
        QCOMPARE(copy.DegitStyle(), qint16(1));
        QCOMPARE(copy.Value(), QVariant(QStringLiteral(" 12")));
        QCOMPARE(copy.UserSet(), false);
        QCOMPARE(copy.size(), QSize(57, 29));
        // Reading draws nothing: the surface is cleared to the stored background.
        QCOMPARE(boundsOf(picture(copy), toQColor(0x070809).rgb()), QRect(0, 0, 57, 29));
        // Assigning the value it already holds is what makes the copy draw its digits.
        copy.setValue(copy.Value());
        QCOMPARE(picture(copy), picture(source));
    }

    // Reading from an empty bag must overwrite earlier settings instead of leaving them, so
    // several are moved away from their defaults first.
    void missingEntriesReadAsDefaults()
    {
        M_Degit digit(dialogs_);
        digit.setKeta(7);
        digit.setZeroMode(2);
        digit.setUserSet(false);
        digit.setValue(QStringLiteral("x"));
        digit.setBackColor(0);
        digit.ReadProperties(PropertyBag());
        PropertyBag written;
        digit.WriteProperties(written);
        const M_Degit fresh(dialogs_);
        PropertyBag defaults;
        fresh.WriteProperties(defaults);
        // Comparing two bags covers every property a fresh control writes, including ones added
        // later. An entry missing from one bag reads as an invalid QVariant and would differ.
        for (const QString& name : defaults.names())
            QCOMPARE(written.ReadProperty(name, {}), defaults.ReadProperty(name, {}));
        QCOMPARE(digit.Value(), QVariant(0));
    }

    // ReadProperties() bypasses the bounds of the setters: the getters return 9, 7 and 40 as
    // stored. Drawing has to cope, and the unknown size falls back to that of size 0, so two cells
    // measure 2 * 13 = 26 by 20.
    void storedValuesAreNotValidated()
    {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("DegitSize"), 9);
        bag.WriteProperty(QStringLiteral("Keta"), 2);
        bag.WriteProperty(QStringLiteral("ZeroMode"), 7);
        bag.WriteProperty(QStringLiteral("Shift"), 40);
        M_Degit digit(dialogs_);
        digit.ReadProperties(bag);
        QCOMPARE(digit.DegitSize(), qint16(9));
        QCOMPARE(digit.ZeroMode(), qint16(7));
        QCOMPARE(digit.Shift(), qint16(40));
        QCOMPARE(digit.size(), QSize(26, 20));
        // Drawn while the shift of 40 is still in force, far beyond the two cells. The value is
        // set again after setShift(0), because the new shift waits for the next value.
        digit.setValue(QStringLiteral("88"));
        digit.setShift(0);
        digit.setValue(QStringLiteral("88"));
        QCOMPARE(picture(digit), plain({2, 0, 0}, QStringLiteral("88")));
    }

    void badStoredValuesDoNotBreakDrawing_data()
    {
        QTest::addColumn<QVariant>("keta");
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("negative") << QVariant(-32768);
        QTest::newRow("huge") << QVariant(32767);
        QTest::newRow("beyond 16 bits") << QVariant(100000);
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc"));
    }

    // Goes through the code that depends on the cell count: making the text, resetting and
    // bounding a shift. The shift's upper bound is keta - 1, which for -32768 no longer fits 16
    // bits.
    void badStoredValuesDoNotBreakDrawing()
    {
        QFETCH(QVariant, keta);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Keta"), keta);
        // The largest 16-bit filling, unbounded because it comes from the bag, asks for far more
        // zeros than there are cells.
        bag.WriteProperty(QStringLiteral("FillZero"), 32767);
        M_Degit digit(dialogs_);
        digit.ReadProperties(bag);
        digit.setValue(12);
        digit.ResetDegit(true);
        digit.setShift(3);
        // The height comes from the size setting and does not depend on the count. The width is
        // left open here.
        QCOMPARE(digit.size().height(), 20);
    }

    // The settings dialog previews in the panel's fare face and size.
    void previewIsAFareDigit_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint16>("keta");
        QTest::addColumn<qint16>("zeroMode");
        QTest::addColumn<qint16>("fillZero");
        QTest::addColumn<qint16>("shift");
        QTest::newRow("zero lit, filled")
            << QVariant(QStringLiteral("0")) << qint16(3) << qint16(1) << qint16(2) << qint16(0);
        QTest::newRow("shifted") << QVariant(QStringLiteral("5")) << qint16(4) << qint16(0) << qint16(0) << qint16(1);
        QTest::newRow("zero dark") << QVariant(QStringLiteral("0")) << qint16(2) << qint16(0) << qint16(0) << qint16(0);
    }

    void previewIsAFareDigit()
    {
        QFETCH(QVariant, value);
        QFETCH(qint16, keta);
        QFETCH(qint16, zeroMode);
        QFETCH(qint16, fillZero);
        QFETCH(qint16, shift);
        M_Degit digit(dialogs_);
        // Three settings the preview does not take from its caller in full: size 2 and style 1 are
        // fixed there, and just the cell count is passed in.
        shape(digit, {keta, 2, 1});
        digit.setZeroMode(zeroMode);
        digit.setFillZero(fillZero);
        digit.setShift(shift);
        digit.setValue(value);
        const QImage preview = degitPreviewImage(value, {keta, zeroMode, fillZero, shift});
        // Converted to the format of picture(), since images of different formats would not
        // compare equal.
        QCOMPARE(preview.convertToFormat(QImage::Format_RGB32), picture(digit));
    }

    void previewOfAnyCellCountHasOneToFifteenCells_data()
    {
        QTest::addColumn<qint16>("keta");
        QTest::addColumn<int>("cells");
        QTest::newRow("0") << qint16(0) << 1;
        QTest::newRow("-3") << qint16(-3) << 1;
        QTest::newRow("40") << qint16(40) << 15;
    }

    // The preview clamps the count to 1 to 15, whereas setKeta() ignores a bad one. A count of 40
    // gives 15 cells, so 19 * 15 = 285 wide; 0 and -3 give a single cell.
    void previewOfAnyCellCountHasOneToFifteenCells()
    {
        QFETCH(qint16, keta);
        QFETCH(int, cells);
        const QImage preview = degitPreviewImage(QStringLiteral("12"), {keta, 0, 0, 0});
        QCOMPARE(preview.size(), QSize(19 * cells, 29));
    }

    void doubleClickIsReported()
    {
        M_Degit digit(dialogs_);
        QSignalSpy clicks(&digit, &M_Degit::DblClick);
        // Without a position the click goes to the centre of the widget.
        QTest::mouseDClick(&digit, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
    }
};

// Sets up a QApplication, which widgets need. The class is defined in a .cpp file, so the
// generated moc code is included below it.
QTEST_MAIN(TestDegit)
#include "tst_m_degit.moc"
