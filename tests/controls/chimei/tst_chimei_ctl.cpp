// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_ctl.h"
#include "core/cp932.h"
#include "core/property_bag.h"
#include "platform/fonts.h"
#include "tests/support/scripted_clock.h"

#include <QFontInfo>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// A cell is 18 dots at a pitch of 3 pixels, and eight cells fill the 432-pixel strip.
constexpr int kCell = 54;
// Dot row 8 runs through the middle of a solid square glyph.
constexpr int kMiddleRow = 24;

QString squares(int count)
{
    return QString(count, u'■');
}

QRgb rgb(ColorRef color)
{
    return toQColor(color).rgb();
}

// Columns of one pixel row that carry the colour.
QList<int> columnsOf(const QImage& image, int row, ColorRef color)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, row) == rgb(color))
            columns.append(x);
    }
    return columns;
}

// The smallest rectangle around the pixels of this exact colour. When none match it stays a null
// QRect, which is empty and whose right and bottom are -1, so callers that need a hit must also
// test for emptiness.
QRect boundsOf(const QImage& image, ColorRef color)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Uniting with a null QRect gives the other rectangle, so the first hit starts the
            // bounds without a special case.
            if (image.pixel(x, y) == rgb(color))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The match is exact, so one antialiased or blended pixel fails it. An image without pixels
// passes.
bool onlyColors(const QImage& image, const QList<ColorRef>& colors)
{
    QList<QRgb> allowed;
    for (const ColorRef color : colors)
        allowed.append(rgb(color));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!allowed.contains(image.pixel(x, y)))
                return false;
        }
    }
    return true;
}

// Cuts from the strip's own picture, so x counts from the strip's left edge and does not depend on
// how far it has scrolled. The strip is 56 pixels high; its two lowest rows are left out.
QImage cellOf(const ChimeiCtl_DX& control, int x)
{
    return control.stripImage().copy(x, 0, kCell, kCell);
}

// The moving child, found by its object name. The result is dereferenced unchecked, so the name
// has to match the control's. Its x() is the scroll position that the tests below read.
QWidget& strip(ChimeiCtl_DX& control)
{
    return *control.findChild<QWidget*>(QStringLiteral("Picture1"));
}

// The child that shows the border and carries the back colour as its palette's Window colour. It
// is looked up by object name in the same way as the strip.
QWidget& frame(ChimeiCtl_DX& control)
{
    return *control.findChild<QWidget*>(QStringLiteral("Picture2"));
}

} // namespace

// Controls take their time from clock_, which moves when a test advances it, so a scroll can be
// checked to the pixel. The clock is shared by the test functions and is not set back between
// them; the checks therefore rest on elapsed time, not on an absolute reading.
class TestChimeiCtl : public QObject {
    Q_OBJECT

    ScriptedClock clock_;

    // The strip after one glyph drawn at 0 by a new control set up by `setUp`.
    QImage glyph(const QString& text, const std::function<void(ChimeiCtl_DX&)>& setUp = {})
    {
        // A new control for each picture keeps leftovers of an earlier drawing or setting out of
        // the reference images.
        ChimeiCtl_DX control(clock_);
        if (setUp)
            setUp(control);
        // DrawDot54 takes its text by reference and may rewrite it, as verticalFormsTurnHorizontal
        // shows, so the const argument is copied first.
        QString copy = text;
        control.DrawDot54(0, 0, copy);
        return control.stripImage();
    }

    // The prefix drawn by a new control set up by `setUp`.
    QImage prefix(const std::function<void(ChimeiCtl_DX&)>& setUp = {})
    {
        ChimeiCtl_DX control(clock_);
        if (setUp)
            setUp(control);
        // Called directly, this draws the prefix without a name. The prefix takes the first two
        // cells, 108 pixels, which is the part returned.
        control.DrawTsugiwa();
        return control.stripImage().copy(0, 0, 2 * kCell, kCell);
    }

    // The lit columns of a square drawn at 0. Adding a cell's left edge gives the columns expected
    // for a square in that cell. They are searched in the default ForeColor, as the square is
    // drawn with it.
    QList<int> squareColumns()
    {
        ChimeiCtl_DX control(clock_);
        return columnsOf(glyph(squares(1)), kMiddleRow, control.ForeColor());
    }

private slots:
    // The tests ask for Japanese face names and compare rendered glyphs, so the substitutions have
    // to be in place before the first control draws.
    void initTestCase() { installFontSubstitutions(); }

    void facesMapToTheInstalledFonts_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Gothic") << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("IPAGothic");
        QTest::newRow("Mincho") << QStringLiteral("ＭＳ 明朝") << QStringLiteral("IPAMincho");
        QTest::newRow("proportional Gothic") << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("IPAPGothic");
    }

    void facesMapToTheInstalledFonts()
    {
        QFETCH(QString, face);
        QFETCH(QString, installed);
        QCOMPARE(QFontInfo(QFont(face)).family(), installed);
        // The program's own fonts name the installed face themselves.
        QCOMPARE(installedFace(face), installed);
        QCOMPARE(QFontInfo(QFont(installedFace(face))).family(), installed);
    }

    void glyphIsDotsOfTheRaster()
    {
        ChimeiCtl_DX control(clock_);
        // glyph() draws in a control of its own; the local one is there to supply the default
        // colours.
        const QImage image = glyph(squares(1));
        const QList<int> columns = columnsOf(image, kMiddleRow, control.ForeColor());
        // Without a lit column the loop below would check nothing and still pass.
        QVERIFY(!columns.isEmpty());
        // 2 x 2 dots at a 3-pixel pitch, within the 54-pixel cell; column 18 never lights.
        for (const int x : columns) {
            // Within each three pixels the first two belong to a dot and the third is the gap: dot
            // 5 covers columns 15 and 16, and 17 stays dark.
            QVERIFY2(x % 3 != 2, qPrintable(QString::number(x)));
            QVERIFY(x < 3 * 18);
        }
        QVERIFY(boundsOf(image, control.ForeColor()).bottom() < 3 * 18);
        QVERIFY(onlyColors(image, {control.BackColor(), control.ForeColor()}));
    }

    void layout_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("withPrefix");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<int>("stripWidth");
        QTest::addColumn<int>("restLeft");
        QTest::addColumn<bool>("scrolls");
        // Left edges of evenly spaced cells: steps(135, 108, 2) gives 135 and 243.
        const auto steps = [](int first, int pitch, int count) {
            QList<int> cells;
            for (int k = 0; k < count; ++k)
                cells.append(first + pitch * k);
            return cells;
        };
        // A lone cell starts at 188, one pixel left of the exact centre, (432 - 54) / 2 = 189.
        // These positions are fixed expectations, not the result of a centring formula.
        QTest::newRow("1") << 1 << false << QList<int>{188} << 432 << 0 << false;
        QTest::newRow("2") << 2 << false << steps(135, 108, 2) << 432 << 0 << false;
        QTest::newRow("3") << 3 << false << steps(81, 108, 3) << 432 << 0 << false;
        QTest::newRow("4") << 4 << false << steps(67, 81, 4) << 432 << 0 << false;
        QTest::newRow("5") << 5 << false << steps(27, 81, 5) << 432 << 0 << false;
        QTest::newRow("6") << 6 << false << steps(21, 66, 6) << 432 << 0 << false;
        QTest::newRow("7") << 7 << false << steps(18, 57, 7) << 432 << 0 << false;
        QTest::newRow("8 fill the frame") << 8 << false << steps(0, 54, 8) << 432 << 0 << false;
        // Nine cells need 9 * 54 = 486 pixels, more than the 432 that show. The strip grows to
        // that width and waits at 432, just past the right edge, before it scrolls in.
        QTest::newRow("9 scroll") << 9 << false << steps(0, 54, 9) << 486 << 432 << true;
        // The name is laid out in the room right of the 108-pixel prefix: 242 is the 188 of a lone
        // cell moved by half the prefix, 54.
        QTest::newRow("1 after the prefix") << 1 << true << QList<int>{242} << 432 << 0 << false;
        QTest::newRow("2 after the prefix") << 2 << true << steps(188, 108, 2) << 432 << 0 << false;
        QTest::newRow("3 after the prefix") << 3 << true << steps(162, 81, 3) << 432 << 0 << false;
        QTest::newRow("4 after the prefix") << 4 << true << steps(135, 72, 4) << 432 << 0 << false;
        QTest::newRow("5 after the prefix") << 5 << true << steps(135, 54, 5) << 432 << 0 << false;
        QTest::newRow("6 after the prefix") << 6 << true << steps(108, 54, 6) << 432 << 0 << false;
        // The prefix counts toward the width: 108 + 7 * 54 = 486, so seven characters already
        // scroll. Names of seven or eight characters first rest at 0 where they can be read; nine
        // start from 432 like a long name without a prefix.
        QTest::newRow("7 after the prefix scroll") << 7 << true << steps(108, 54, 7) << 486 << 0 << true;
        QTest::newRow("8 after the prefix") << 8 << true << steps(108, 54, 8) << 540 << 0 << true;
        QTest::newRow("9 after the prefix") << 9 << true << steps(108, 54, 9) << 594 << 432 << true;
    }

    void layout()
    {
        QFETCH(int, characters);
        QFETCH(bool, withPrefix);
        QFETCH(QList<int>, cells);
        QFETCH(int, stripWidth);
        QFETCH(int, restLeft);
        QFETCH(bool, scrolls);
        ChimeiCtl_DX control(clock_);
        // Set before the name, because SetChimei lays out and draws with the mode it finds.
        control.setTsugiwaMode(withPrefix ? 2 : 0);
        control.SetChimei(squares(characters));

        QCOMPARE(control.stripImage().width(), stripWidth);
        QCOMPARE(strip(control).x(), restLeft);
        QCOMPARE(control.isScrolling(), scrolls);
        QList<int> expected;
        // Cells do not overlap, so walking them from left to right yields the columns in ascending
        // order, the order in which columnsOf reports them.
        for (const int cell : cells) {
            for (const int column : squareColumns())
                expected.append(cell + column);
        }
        // The prefix does not disturb this list, since its default colour 0x79B9FF differs from
        // the name's 0x80C0FF.
        QCOMPARE(columnsOf(control.stripImage(), kMiddleRow, control.ForeColor()), expected);
        const QRect prefixDots = boundsOf(control.stripImage(), control.TsugiwaColor());
        QCOMPARE(prefixDots.isEmpty(), !withPrefix);
        // Without a prefix the bounds are null and right() is -1, so this holds for those rows
        // too. With one it proves that the prefix stays inside its two cells.
        QVERIFY(prefixDots.right() < 2 * kCell);
    }

    void aVeryLongNameShowsItsFirstCellsOnly()
    {
        ChimeiCtl_DX control(clock_);
        // Without a limit this name would ask for a strip of 32767 * 54 = 1769418 pixels. The
        // width stops at kChimeiMaxStripCells cells instead.
        control.SetChimei(squares(32767));
        QCOMPARE(control.stripImage().width(), kChimeiMaxStripCells * kCell);
        const QList<int> columns = columnsOf(control.stripImage(), kMiddleRow, control.ForeColor());
        // The last lit column falls in the last allowed cell, so the strip is filled to its end
        // and not merely made that wide.
        QCOMPARE(columns.last(), (kChimeiMaxStripCells - 1) * kCell + squareColumns().last());
        QVERIFY(control.isScrolling());
    }

    void singleByteCharacterIsDrawnAtZeroEvenOverThePrefix()
    {
        ChimeiCtl_DX control(clock_);
        control.setTsugiwaMode(1);
        // One character of one byte is a case of its own: it is drawn at 0, not at the 242 that a
        // lone full-width character takes after the prefix.
        control.SetChimei(QStringLiteral("A"));
        const QImage image = control.stripImage();
        const QImage alone = glyph(QStringLiteral("A"));
        QCOMPARE(boundsOf(image, control.ForeColor()), boundsOf(alone, control.ForeColor()));
        QVERIFY(boundsOf(image, control.ForeColor()).right() < kCell);
        // Some of the prefix must remain visible, which shows that it was drawn as well and not
        // skipped for such a name.
        QVERIFY(!boundsOf(image, control.TsugiwaColor()).isEmpty());
    }

    void twoBytesToACell_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QStringList>("pieces");
        // In CP932 a half-width kana is one byte and a kanji two. Four half-width characters
        // therefore make two cells, placed like a name of two characters at 135 and 243.
        QTest::newRow("half-width pairs") << QStringLiteral("ｴｷﾏｴ") << QList<int>{135, 243}
                                          << QStringList{QStringLiteral("ｴｷ"), QStringLiteral("ﾏｴ")};
        QTest::newRow("a lone half-width character takes a cell")
            << QStringLiteral("A駅") << QList<int>{135, 243} << QStringList{QStringLiteral("A"), QStringLiteral("駅")};
    }

    void twoBytesToACell()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, pieces);
        ChimeiCtl_DX control(clock_);
        control.SetChimei(name);
        ChimeiCtl_DX expected(clock_);
        // The expected picture is built by drawing the pieces at fixed places, past SetChimei's
        // own splitting and layout, so a mistake in either one shows.
        for (qsizetype k = 0; k < cells.size(); ++k)
            expected.DrawDot54(cells[k], 0, pieces[k]);
        QCOMPARE(control.stripImage(), expected.stripImage());
    }

    // Every odd run of single-byte characters draws as if a blank followed it.
    void oddRunsDrawAsPadded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("padded");
        QTest::addColumn<bool>("prefix");
        // Only an odd run needs the blank. In the JR name, "JR" and " (" are pairs already and the
        // closing bracket is the run left alone, so the blank goes at the very end. The half-width
        // kana of ﾗｲﾌﾊﾟｰｸ count seven, as the mark ﾟ is a character by itself.
        const QList<std::pair<QString, QString>> names = {
            {QStringLiteral("2丁目"), QStringLiteral("2 丁目")},
            {QStringLiteral("絵鞆2丁目"), QStringLiteral("絵鞆2 丁目")},
            {QStringLiteral("市役所南(2)"), QStringLiteral("市役所南(2) ")},
            {QStringLiteral("NHK前"), QStringLiteral("NHK 前")},
            {QStringLiteral("ﾗｲﾌﾊﾟｰｸ倉敷"), QStringLiteral("ﾗｲﾌﾊﾟｰｸ 倉敷")},
            {QStringLiteral("JR奈良駅東口 (４番のりば)"), QStringLiteral("JR奈良駅東口 (４番のりば) ")},
            {QStringLiteral("ABC"), QStringLiteral("ABC ")},
        };
        // Each name runs with and without the prefix, as the two use different cell positions and
        // start to scroll at different lengths.
        for (const auto& [name, padded] : names) {
            QTest::addRow("%s", qPrintable(name)) << name << padded << false;
            QTest::addRow("%s after the prefix", qPrintable(name)) << name << padded << true;
        }
    }

    void oddRunsDrawAsPadded()
    {
        QFETCH(QString, name);
        QFETCH(QString, padded);
        QFETCH(bool, prefix);
        ChimeiCtl_DX control(clock_);
        ChimeiCtl_DX expected(clock_);
        for (ChimeiCtl_DX* each : {&control, &expected})
            each->setTsugiwaMode(prefix ? 2 : 0);
        control.SetChimei(name);
        expected.SetChimei(padded);
        QCOMPARE(control.stripImage(), expected.stripImage());
        // A padded name must also agree on whether it is too long, not just on its picture.
        QCOMPARE(control.isScrolling(), expected.isScrolling());
    }

    void aNameWithAnOddRunShowsEveryCharacter()
    {
        ChimeiCtl_DX control(clock_);
        control.SetChimei(QStringLiteral("絵鞆2丁目"));
        const QStringList characters = {QStringLiteral("絵"), QStringLiteral("鞆"), QStringLiteral("2"),
                                        QStringLiteral("丁"), QStringLiteral("目")};
        // Five pieces: 27 + 81 k, each cell its own character.
        for (qsizetype k = 0; k < characters.size(); ++k)
            QCOMPARE(cellOf(control, 27 + 81 * static_cast<int>(k)), glyph(characters[k]).copy(0, 0, kCell, kCell));
    }

    void verticalFormsTurnHorizontal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("丨") << QStringLiteral("丨") << QStringLiteral("ー");
        QTest::newRow("｜") << QStringLiteral("｜") << QStringLiteral("－");
        QTest::newRow("↓") << QStringLiteral("↓") << QStringLiteral("→");
        QTest::newRow("↑") << QStringLiteral("↑") << QStringLiteral("←");
        // The replacement is for a text that is one such character; two of them in one text stay
        // as they are.
        QTest::newRow("two arrows stay") << QStringLiteral("↓↓") << QStringLiteral("↓↓");
    }

    void verticalFormsTurnHorizontal()
    {
        QFETCH(QString, text);
        QFETCH(QString, drawn);
        ChimeiCtl_DX control(clock_);
        // text is passed by reference and holds the replaced character afterwards. The next two
        // checks cover that rewritten string and the drawing separately.
        control.DrawDot54(0, 0, text);
        QCOMPARE(text, drawn);
        QCOMPARE(control.stripImage(), glyph(drawn));
    }

    void faceRules_data()
    {
        QTest::addColumn<int>("fontMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mincho");
        QTest::newRow("0 Gothic") << 0 << QStringLiteral("駅") << false;
        QTest::newRow("1 Mincho") << 1 << QStringLiteral("駅") << true;
        QTest::newRow("2 kanji in Gothic") << 2 << QStringLiteral("駅") << false;
        // Modes 2 and 3 mirror each other: mode 2 draws the long vowel mark in Mincho and the
        // kanji in Gothic, mode 3 the other way round. The mode thus chooses a face per character,
        // not for the whole name.
        QTest::newRow("2 long vowel mark in Mincho") << 2 << QStringLiteral("ー") << true;
        QTest::newRow("3 kanji in Mincho") << 3 << QStringLiteral("駅") << true;
        QTest::newRow("3 long vowel mark in Gothic") << 3 << QStringLiteral("ー") << false;
        QTest::newRow("4 full-width A in Gothic") << 4 << QStringLiteral("Ａ") << false;
        QTest::newRow("4 full-width 1 in Gothic") << 4 << QStringLiteral("１") << false;
        QTest::newRow("4 kanji in Mincho") << 4 << QStringLiteral("駅") << true;
        // Mode 4 tells the widths apart: the full-width Ａ is drawn in Gothic, but its single-byte
        // form in Mincho like a kanji.
        QTest::newRow("4 single-byte A in Mincho") << 4 << QStringLiteral("A") << true;
        // A mode past either end of the table, 7 or -1, falls back to Gothic.
        QTest::newRow("7 Gothic") << 7 << QStringLiteral("駅") << false;
        QTest::newRow("-1 Gothic") << -1 << QStringLiteral("駅") << false;
    }

    void faceRules()
    {
        QFETCH(int, fontMode);
        QFETCH(QString, text);
        QFETCH(bool, mincho);
        const QImage gothic = glyph(text, [](ChimeiCtl_DX& c) { c.setFontMode(0); });
        const QImage minchoImage = glyph(text, [](ChimeiCtl_DX& c) { c.setFontMode(1); });
        // If both faces drew this text alike, the comparison below could not tell which one was
        // used, so they have to differ first.
        QVERIFY(gothic != minchoImage);
        const QImage drawn = glyph(text, [&](ChimeiCtl_DX& c) { c.setFontMode(static_cast<qint16>(fontMode)); });
        QCOMPARE(drawn, mincho ? minchoImage : gothic);
    }

    void boldThickensTheGlyph()
    {
        ChimeiCtl_DX control(clock_);
        // Reads the top pixel row of each of the 18 dot rows, at y = 3 * j. A lit dot adds its two
        // columns, so the sum grows with the number of lit dots.
        const auto litCount = [&](const QImage& image) {
            int count = 0;
            for (int j = 0; j < 18; ++j)
                count += static_cast<int>(columnsOf(image, 3 * j, control.ForeColor()).size());
            return count;
        };
        const QImage bold = glyph(QStringLiteral("駅"), [](ChimeiCtl_DX& c) { c.setFontBold(true); });
        QVERIFY(litCount(bold) > litCount(glyph(QStringLiteral("駅"))));
    }

    void emptyTextDrawsNothing()
    {
        ChimeiCtl_DX control(clock_);
        // A full strip makes the check strict: clearing the cell at 0 would remove a square, so
        // the picture stays equal only if nothing is touched.
        control.SetChimei(squares(8));
        const QImage before = control.stripImage();
        QString empty;
        control.DrawDot54(0, 0, empty);
        QCOMPARE(control.stripImage(), before);
    }

    void prefixInItsOwnColourWithSmallerHa()
    {
        const auto shown = [&](qint16 mode) {
            auto control = std::make_unique<ChimeiCtl_DX>(clock_);
            control->setTsugiwaMode(mode);
            // After the prefix, six squares fill the strip exactly: 108 + 6 * 54 = 432. Both
            // halves checked below therefore hold dots up to their common border at 108.
            control->SetChimei(squares(6));
            return control;
        };
        const auto small = shown(1);
        const auto same = shown(2);
        const QImage image = small->stripImage();
        // The two halves are cut at 108 and each may hold just its own dot colour beside the
        // background, so neither the prefix nor the name can spill into the other. The height of
        // 56 takes in the whole strip.
        QVERIFY(onlyColors(image.copy(0, 0, 2 * kCell, 56), {small->BackColor(), small->TsugiwaColor()}));
        QVERIFY(onlyColors(image.copy(2 * kCell, 0, 432 - 2 * kCell, 56), {small->BackColor(), small->ForeColor()}));

        // Modes 1 and 2 differ in the second cell alone; the first character keeps its full size
        // in both.
        QCOMPARE(cellOf(*small, 0), cellOf(*same, 0));
        const QRect smallHa = boundsOf(cellOf(*small, kCell), small->TsugiwaColor());
        const QRect sameHa = boundsOf(cellOf(*same, kCell), same->TsugiwaColor());
        QVERIFY2(smallHa.height() < sameHa.height(), "the 12-point は is shorter");
        QVERIFY2(smallHa.top() > sameHa.top(), "and lowered");
    }

    void directPrefixWithoutModeIsFullSize()
    {
        // A direct call draws even in mode 0, which means no prefix when SetChimei decides. It
        // then uses the full size of mode 2.
        QCOMPARE(prefix([](ChimeiCtl_DX& c) { c.setTsugiwaMode(0); }),
                 prefix([](ChimeiCtl_DX& c) { c.setTsugiwaMode(2); }));
    }

    void prefixFaces_data()
    {
        QTest::addColumn<int>("tsugiwaFontMode");
        QTest::addColumn<bool>("tsugiMincho");
        QTest::addColumn<bool>("haMincho");
        QTest::newRow("all Gothic") << 0 << false << false;
        QTest::newRow("は in Mincho") << 1 << false << true;
        QTest::newRow("all Mincho") << 2 << true << true;
        QTest::newRow("は in Gothic") << 3 << true << false;
    }

    void prefixFaces()
    {
        QFETCH(int, tsugiwaFontMode);
        QFETCH(bool, tsugiMincho);
        QFETCH(bool, haMincho);
        // Modes 0 and 2 use one face for both characters, so their pictures serve as the Gothic
        // and Mincho references for either cell.
        const QImage gothic = prefix([](ChimeiCtl_DX& c) { c.setTsugiwaFontMode(0); });
        const QImage mincho = prefix([](ChimeiCtl_DX& c) { c.setTsugiwaFontMode(2); });
        // Each cell must look different in the two faces, or a wrong face in that cell would go
        // unnoticed.
        QVERIFY(gothic.copy(0, 0, kCell, kCell) != mincho.copy(0, 0, kCell, kCell));
        QVERIFY(gothic.copy(kCell, 0, kCell, kCell) != mincho.copy(kCell, 0, kCell, kCell));
        const QImage drawn =
            prefix([&](ChimeiCtl_DX& c) { c.setTsugiwaFontMode(static_cast<qint16>(tsugiwaFontMode)); });
        // The cells are compared one by one because modes 1 and 3 mix the faces, and no single
        // reference picture shows both.
        QCOMPARE(drawn.copy(0, 0, kCell, kCell), (tsugiMincho ? mincho : gothic).copy(0, 0, kCell, kCell));
        QCOMPARE(drawn.copy(kCell, 0, kCell, kCell), (haMincho ? mincho : gothic).copy(kCell, 0, kCell, kCell));
    }

    void prefixOutsideTheTableKeepsTheLastNameFace()
    {
        const QImage mincho = prefix([](ChimeiCtl_DX& c) { c.setTsugiwaFontMode(2); });
        ChimeiCtl_DX control(clock_);
        control.setTsugiwaMode(2);
        // 6 is not among the prefix's font modes 0 to 3, so it selects no face and the prefix is
        // drawn with the one the last name left behind.
        control.setTsugiwaFontMode(6);
        control.setFontMode(1);
        control.SetChimei(QStringLiteral("駅"));
        // The name is set twice on purpose. The first call leaves its face behind; the second
        // draws its prefix in that face. After one call the prefix would still show the earlier
        // state.
        control.SetChimei(QStringLiteral("駅"));
        QCOMPARE(control.stripImage().copy(0, 0, 2 * kCell, kCell), mincho);
        control.setFontMode(0);
        control.SetChimei(QStringLiteral("駅"));
        control.SetChimei(QStringLiteral("駅"));
        // Back in Gothic, the prefix has to follow again, so the face is taken from the latest
        // name and not fixed once.
        QCOMPARE(control.stripImage().copy(0, 0, 2 * kCell, kCell), prefix());
    }

    void prefixIsBoldWithTheName()
    {
        const QImage plain = prefix();
        const QImage bold = prefix([](ChimeiCtl_DX& c) { c.setTsugiwaBold(true); });
        QVERIFY(plain != bold);
        ChimeiCtl_DX control(clock_);
        control.setTsugiwaMode(2);
        // Just the name's bold is set here, not the prefix's. The prefix must still come out as it
        // does with its own TsugiwaBold.
        control.setFontBold(true);
        control.SetChimei(QStringLiteral("駅"));
        QCOMPARE(control.stripImage().copy(0, 0, 2 * kCell, kCell), bold);
    }

    void prefixLeavesTheRasterPlain()
    {
        ChimeiCtl_DX control(clock_);
        // The first drawing uses a small, lowered は in bold. If any of that stayed in the scratch
        // raster, the plain full-size prefix drawn next would differ from one made by a new
        // control.
        control.setTsugiwaMode(1);
        control.setTsugiwaBold(true);
        control.DrawTsugiwa();
        control.setTsugiwaBold(false);
        control.setTsugiwaMode(2);
        // Setting the same colour again still clears the strip, which removes the first prefix
        // before the second is drawn.
        control.setBackColor(control.BackColor());
        control.DrawTsugiwa();
        QCOMPARE(control.stripImage().copy(0, 0, 2 * kCell, kCell), prefix());
    }

    void newInstanceDefaults()
    {
        ChimeiCtl_DX control(clock_);
        QCOMPARE(control.size(), QSize(432, 56));
        QCOMPARE(control.BackColor(), ColorRef{0x404040});
        QCOMPARE(control.ForeColor(), ColorRef{0x80C0FF});
        QCOMPARE(control.TsugiwaColor(), ColorRef{0x79B9FF});
        QCOMPARE(control.Speed(), qint16{5});
        QCOMPARE(control.ScrollStartWait(), 1500);
        QCOMPARE(control.Appearance(), qint16{1});
        // The frame is two pixels higher than the 56-pixel control, so its bottom edge lies
        // outside and does not show. The strip sits one pixel above the frame's inner origin.
        QCOMPARE(frame(control).geometry(), QRect(0, 0, 432, 58));
        QCOMPARE(frame(control).palette().color(QPalette::Window), toQColor(0x404040));
        QCOMPARE(strip(control).geometry(), QRect(0, -1, 432, 56));
        QVERIFY(onlyColors(control.stripImage(), {0x404040}));
    }

    void propertyBagDefaultsAndOrder()
    {
        ChimeiCtl_DX control(clock_);
        // Reading an empty bag puts the stored defaults in place, and they are not those of a new
        // control. BackColor becomes 8421504, which is 0x808080, instead of 0x404040; TsugiwaColor
        // 7977471 is 0x79B9FF, the same in both.
        control.ReadProperties(PropertyBag());
        PropertyBag bag;
        control.WriteProperties(bag);
        const QStringList order = {QStringLiteral("BackColor"),
                                   QStringLiteral("ForeColor"),
                                   QStringLiteral("Speed"),
                                   QStringLiteral("ScrollStartWait"),
                                   QStringLiteral("Mode"),
                                   QStringLiteral("Appearance"),
                                   QStringLiteral("FontMode"),
                                   QStringLiteral("FontBold"),
                                   QStringLiteral("TsugiwaMode"),
                                   QStringLiteral("TsugiwaColor"),
                                   QStringLiteral("TsugiwaFontMode"),
                                   QStringLiteral("TsugiwaBold")};
        // The order in which properties are written is part of what is kept, so moving a line in
        // WriteProperties fails here even when the values are right.
        QCOMPARE(bag.names(), order);
        const QList<qint64> values = {8421504, 48895, 5, 1500, 0, 1, 0, 0, 0, 7977471, 0, 0};
        for (qsizetype k = 0; k < order.size(); ++k)
            QCOMPARE(bag.ReadProperty(order[k], {}).toLongLong(), values[k]);
        QCOMPARE(frame(control).palette().color(QPalette::Window), toQColor(8421504));
    }

    void propertyBagRoundTrip()
    {
        PropertyBag stored;
        // Several values lie outside what the control otherwise uses, such as Speed 0, a wait of
        // -7 or FontMode 9. A stored property has to come back exactly as it was, without being
        // corrected on the way.
        const QList<std::pair<QString, QVariant>> values = {{QStringLiteral("BackColor"), 0x102030u},
                                                            {QStringLiteral("ForeColor"), 0x405060u},
                                                            {QStringLiteral("Speed"), 0},
                                                            {QStringLiteral("ScrollStartWait"), -7},
                                                            {QStringLiteral("Mode"), 3},
                                                            {QStringLiteral("Appearance"), 0},
                                                            {QStringLiteral("FontMode"), 9},
                                                            {QStringLiteral("FontBold"), true},
                                                            {QStringLiteral("TsugiwaMode"), 7},
                                                            {QStringLiteral("TsugiwaColor"), 0x708090u},
                                                            {QStringLiteral("TsugiwaFontMode"), -1},
                                                            {QStringLiteral("TsugiwaBold"), true}};
        for (const auto& [name, value] : values)
            stored.WriteProperty(name, value);
        ChimeiCtl_DX control(clock_);
        QSignalSpy reports(&control, &ChimeiCtl_DX::propertyChanged);
        control.ReadProperties(stored);
        // Reading stored values is not a change by the user of the control, so no property reports
        // itself.
        QCOMPARE(reports.count(), 0);
        QCOMPARE(control.TsugiwaMode(), qint16{7}); // stored as read, unlike the setter
        QCOMPARE(frame(control).palette().color(QPalette::Window), toQColor(0x102030));
        // Appearance 0 was read, yet the frame keeps its full width. The setter would have resized
        // it to 35 x 185.
        QCOMPARE(frame(control).width(), 432);
        PropertyBag written;
        control.WriteProperties(written);
        for (const auto& [name, value] : values)
            QCOMPARE(written.ReadProperty(name, {}).toLongLong(), value.toLongLong());
    }

    void everySetterReportsItsProperty()
    {
        const QList<std::pair<QString, std::function<void(ChimeiCtl_DX&)>>> setters = {
            {QStringLiteral("BackColor"), [](ChimeiCtl_DX& c) { c.setBackColor(1); }},
            {QStringLiteral("ForeColor"), [](ChimeiCtl_DX& c) { c.setForeColor(1); }},
            {QStringLiteral("Speed"), [](ChimeiCtl_DX& c) { c.setSpeed(5); }},
            {QStringLiteral("ScrollStartWait"), [](ChimeiCtl_DX& c) { c.setScrollStartWait(1); }},
            {QStringLiteral("Mode"), [](ChimeiCtl_DX& c) { c.setMode(1); }},
            {QStringLiteral("Appearance"), [](ChimeiCtl_DX& c) { c.setAppearance(1); }},
            {QStringLiteral("FontMode"), [](ChimeiCtl_DX& c) { c.setFontMode(1); }},
            {QStringLiteral("FontBold"), [](ChimeiCtl_DX& c) { c.setFontBold(true); }},
            {QStringLiteral("TsugiwaMode"), [](ChimeiCtl_DX& c) { c.setTsugiwaMode(1); }},
            {QStringLiteral("TsugiwaColor"), [](ChimeiCtl_DX& c) { c.setTsugiwaColor(1); }},
            {QStringLiteral("TsugiwaFontMode"), [](ChimeiCtl_DX& c) { c.setTsugiwaFontMode(1); }},
            {QStringLiteral("TsugiwaBold"), [](ChimeiCtl_DX& c) { c.setTsugiwaBold(true); }}};
        for (const auto& [name, set] : setters) {
            // Each setter gets a control of its own, so the count of one cannot include a report
            // from the setter before it.
            ChimeiCtl_DX control(clock_);
            QSignalSpy reports(&control, &ChimeiCtl_DX::propertyChanged);
            set(control);
            QCOMPARE(reports.count(), 1);
            QCOMPARE(reports.first().first().toString(), name);
        }
    }

    void tsugiwaModeOutsideItsRangeIsNone_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stored");
        // A value on either side of 0 to 2 is stored as 0: -1 and 3 both turn the prefix off
        // rather than being clamped to the nearest mode.
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 0;
    }

    void tsugiwaModeOutsideItsRangeIsNone()
    {
        QFETCH(int, mode);
        QFETCH(int, stored);
        ChimeiCtl_DX control(clock_);
        control.setTsugiwaMode(static_cast<qint16>(mode));
        QCOMPARE(control.TsugiwaMode(), stored);
    }

    void backColorClearsTheName()
    {
        ChimeiCtl_DX control(clock_);
        control.SetChimei(squares(3));
        control.setBackColor(0x112233);
        QCOMPARE(control.BackColor(), ColorRef{0x112233});
        // The old name is not redrawn on the new colour. Whoever changes the back colour must set
        // the name again to see it.
        QVERIFY(onlyColors(control.stripImage(), {0x112233}));
        QCOMPARE(frame(control).palette().color(QPalette::Window), toQColor(0x112233));
    }

    void foreColorTakesEffectWithTheNextName()
    {
        ChimeiCtl_DX control(clock_);
        control.SetChimei(squares(1));
        control.setForeColor(0x0000FF);
        // Dots already drawn keep the colour they were drawn with; the setter does not repaint the
        // strip.
        QVERIFY(boundsOf(control.stripImage(), 0x0000FF).isEmpty());
        control.SetChimei(squares(1));
        QVERIFY(!boundsOf(control.stripImage(), 0x0000FF).isEmpty());
    }

    void appearanceResizesTheFrameAndClearsTheStrip_data()
    {
        QTest::addColumn<int>("appearance");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("frameShape");
        // These sizes are set whatever the frame measured before, so a new control's 432 x 58
        // frame shrinks when Appearance is assigned, even to the value it had.
        QTest::newRow("flat") << 0 << QSize(35, 185) << int{QFrame::NoFrame};
        QTest::newRow("3-D") << 1 << QSize(37, 195) << int{QFrame::Panel};
    }

    void appearanceResizesTheFrameAndClearsTheStrip()
    {
        QFETCH(int, appearance);
        QFETCH(QSize, frameSize);
        QFETCH(int, frameShape);
        ChimeiCtl_DX control(clock_);
        control.SetChimei(squares(3));
        control.setAppearance(static_cast<qint16>(appearance));
        QCOMPARE(control.Appearance(), appearance);
        QCOMPARE(frame(control).size(), frameSize);
        // frame() returns a QWidget, which has no frameShape, so the child is looked up again as a
        // QFrame.
        QCOMPARE(int{control.findChild<QFrame*>(QStringLiteral("Picture2"))->frameShape()}, frameShape);
        QVERIFY(onlyColors(control.stripImage(), {control.BackColor()}));
    }

    void emptyNameClearsTheStrip()
    {
        ChimeiCtl_DX control(clock_);
        control.SetChimei(squares(3));
        control.SetChimei(QString());
        QVERIFY(onlyColors(control.stripImage(), {control.BackColor()}));
        // This name was short and at rest. Emptying the name during a scroll is another case,
        // covered by emptyNameLeavesTheScrollRunning.
        QVERIFY(!control.isScrolling());
    }

    void scrollDistancePerMillisecond_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("left");
        // Pass k puts the strip at 432 - k * (speed \ 200) - (k - 1) * speed / 200.
        QTest::newRow("5: first pass") << 5 << 1 << 432;
        // At speed 5 the whole part is 0 and the first pass adds no fraction: 432 - 999 * 0.025 =
        // 407.025, shown at 407. Speed 199 works alike: 432 - 99 * 0.995 = 333.495 gives 333.
        QTest::newRow("5: 0.025 a pass") << 5 << 1000 << 407;
        QTest::newRow("199: first pass") << 199 << 1 << 432;
        QTest::newRow("199: 0.995 a pass") << 199 << 100 << 333;
        QTest::newRow("200: first pass") << 200 << 1 << 431;
        // From 200 on, the whole part counts as well: 432 - 10 * 1 - 9 * 1 = 413. At 2000 it is
        // 432 - 10 * 10 - 9 * 10 = 242.
        QTest::newRow("200: 2 a pass") << 200 << 10 << 413;
        QTest::newRow("2000: first pass") << 2000 << 1 << 422;
        QTest::newRow("2000: 20 a pass") << 2000 << 10 << 242;
        QTest::newRow("no time, no pass") << 2000 << 0 << 432;
    }

    void scrollDistancePerMillisecond()
    {
        QFETCH(int, speed);
        QFETCH(int, elapsed);
        QFETCH(int, left);
        ChimeiCtl_DX control(clock_);
        control.setSpeed(static_cast<qint16>(speed));
        control.SetChimei(squares(9));
        QVERIFY(control.isScrolling());
        clock_.advance(elapsed);
        // One tick makes up for the whole time since the last one, with one pass for each
        // millisecond elapsed; no time elapsed means no pass.
        control.scrollTick();
        QCOMPARE(strip(control).x(), left);
        QCOMPARE(strip(control).y(), -1);
    }

    void ticksCatchUpInAnyStepping()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(199);
        control.SetChimei(squares(9));
        // Ten ticks of 10 ms must end where one tick of 100 ms does. At 0.995 a pass, rounding the
        // position at each tick would let the error build up, so the fraction has to carry over.
        for (int k = 0; k < 10; ++k) {
            clock_.advance(10);
            control.scrollTick();
        }
        QCOMPARE(strip(control).x(), 333);
    }

    void timerDrivesTheScroll()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(200);
        control.SetChimei(squares(9));
        // The scripted time moves once and then stands still. However often the timer fires while
        // the check waits, the strip stops at 413 and cannot run past it.
        clock_.advance(10);
        // The timer fires within milliseconds; the long timeout only keeps a busy machine from failing the test.
        QTRY_COMPARE_WITH_TIMEOUT(strip(control).x(), 413, 60000);
    }

    void speedZeroBecomesOneWhenAScrollStarts()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(0);
        control.SetChimei(squares(8));
        // Eight characters fit without scrolling, so the 0 is left alone here. It is replaced when
        // the ninth makes a scroll start, as a speed of 0 would never move the strip.
        QCOMPARE(control.Speed(), qint16{0});
        // The spy is made after setSpeed, which reports too, so the one report counted is the
        // control's own change to 1.
        QSignalSpy reports(&control, &ChimeiCtl_DX::propertyChanged);
        control.SetChimei(squares(9));
        QCOMPARE(control.Speed(), qint16{1});
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().toString(), QStringLiteral("Speed"));
    }

    // The sunken frame shows whole around the strip: its dark left and top
    // edges and its light right edge, at rest and while a name scrolls.
    void theStripNeverCoversTheFrame_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("advance");
        // At the default speed 5, 300 passes bring the strip to 432 - 299 * 0.025, about 424.5. It
        // then lies across the frame's right edge at 431, where it would cover the border if it
        // were not kept inside.
        QTest::newRow("a full strip at rest") << 8 << 0;
        QTest::newRow("a long name scrolling") << 12 << 300;
    }

    void theStripNeverCoversTheFrame()
    {
        QFETCH(int, cells);
        QFETCH(int, advance);
        ChimeiCtl_DX control(clock_);
        control.setBackColor(0x000000);
        control.setForeColor(0xFFFFFF);
        control.SetChimei(squares(cells));
        clock_.advance(advance);
        control.scrollTick();
        const QImage shown = control.grab().toImage();
        // The expected edge colours come from the frame's palette after the back colour was set,
        // so the test does not fix how the edges are shaded.
        const QPalette& palette = frame(control).palette();
        // Three points along each edge catch a border that is covered in part.
        for (const int y : {5, 28, 50})
            QCOMPARE(shown.pixel(0, y), palette.dark().color().rgb());
        for (const int x : {5, 216, 426})
            QCOMPARE(shown.pixel(x, 0), palette.dark().color().rgb());
        for (const int y : {5, 28, 50})
            QCOMPARE(shown.pixel(431, y), palette.light().color().rgb());
    }

    void pauseBeforeTheNameEntersAgain()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(2000);
        control.setScrollStartWait(1500);
        control.SetChimei(squares(9));
        // 20 pixels a pass: pass 47 finds the 486-pixel strip gone and waits.
        clock_.advance(46);
        control.scrollTick();
        // 46 passes give 432 - 46 * 10 - 45 * 10 = -478. The strip is 486 wide, so its last 8
        // pixels still show and the wait has not begun.
        QCOMPARE(strip(control).x(), 442 - 20 * 46);
        clock_.advance(1);
        control.scrollTick();
        // The next pass would reach -498, past the strip's width. The strip goes back to 432 and
        // the 1500 ms of ScrollStartWait start.
        QCOMPARE(strip(control).x(), 432);
        clock_.advance(1499);
        control.scrollTick();
        QCOMPARE(strip(control).x(), 432);
        const QImage shown = control.grab().toImage();
        // At 432 the strip is outside the frame, so the frame stays empty for the whole wait, up
        // to its last millisecond here.
        QVERIFY(boundsOf(shown, control.ForeColor()).isEmpty());
        // The pass that waited has already taken its exact share off.
        clock_.advance(1);
        control.scrollTick();
        // After the wait the strip moves a full 20 pixels, to 412. The very first pass of a scroll
        // moves it by 10, to 422, as its share of the fraction is still missing.
        QCOMPARE(strip(control).x(), 412);
    }

    void nameRestsBeforeItScrollsInFromTheRight()
    {
        ChimeiCtl_DX control(clock_);
        control.setTsugiwaMode(1);
        control.SetChimei(squares(7));
        QCOMPARE(strip(control).x(), 0);
        clock_.advance(1);
        control.scrollTick();
        // Seven characters after the prefix rest at 0 so that the start can be read. The first
        // pass then takes the strip to 432, and from there the name enters from the right.
        QCOMPARE(strip(control).x(), 432);
    }

    void newNameStopsTheScroll()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(200);
        control.SetChimei(squares(9));
        clock_.advance(100);
        control.scrollTick();
        // Makes sure that the scroll was under way; otherwise the checks on stopping it would
        // prove nothing. At speed 200, 100 passes reach 432 - 100 - 99 = 233.
        QVERIFY(strip(control).x() < 432);
        control.SetChimei(squares(2));
        QVERIFY(!control.isScrolling());
        clock_.advance(100);
        // Time goes on and a tick is still delivered, but it must not move the strip away from 0
        // once the short name has stopped the scroll.
        control.scrollTick();
        QCOMPARE(strip(control).x(), 0);
        QCOMPARE(control.stripImage().width(), 432);
    }

    void longNameRestartsTheScroll()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(200);
        control.SetChimei(squares(9));
        clock_.advance(100);
        control.scrollTick();
        control.SetChimei(squares(10));
        QCOMPARE(strip(control).x(), 432);
        clock_.advance(1);
        control.scrollTick();
        // 431 is the position after the first pass of a new scroll at speed 200. Had the fraction
        // or the time of the old scroll carried over, the strip would be further left.
        QCOMPARE(strip(control).x(), 431);
        QCOMPARE(control.stripImage().width(), 540);
    }

    void emptyNameLeavesTheScrollRunning()
    {
        ChimeiCtl_DX control(clock_);
        control.setSpeed(200);
        control.SetChimei(squares(9));
        clock_.advance(10);
        control.scrollTick();
        // An empty name wipes the picture but, unlike a short one, does not stop the scroll or
        // bring the strip back to 0.
        control.SetChimei(QString());
        QVERIFY(control.isScrolling());
        QVERIFY(onlyColors(control.stripImage(), {control.BackColor()}));
        clock_.advance(10);
        control.scrollTick();
        // The blank strip goes on from where it was: ten more passes of 2 pixels take it from 413
        // to 393.
        QCOMPARE(strip(control).x(), 413 - 20);
    }
};

QTEST_MAIN(TestChimeiCtl)
#include "tst_chimei_ctl.moc"
