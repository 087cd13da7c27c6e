// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "panel/mdl517_000.h"
#include "panel/panel_menu.h"
#include "panel/set_prop.h"
#include "platform/fonts.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests compare these with single pixels by exact equality, so the blended pixels at the edge of a
// smoothed glyph do not count as a match.
const QColor kCream(0xFF, 0xEF, 0xDE);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kLightGreen(0xC0, 0xFF, 0xC0);

// Both edges of `area` are included, and its coordinates are pixels of `image`. A widget's
// geometry can be passed only while the image has one pixel for each widget pixel. An empty area
// gives false, so a negated check on one would pass without looking at anything.
bool anyPixel(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// `image` with every device pixel made a square of `zoom` x `zoom`.
QImage squares(const QImage& image, int zoom)
{
    // The new image starts with undefined contents; the loops below write each of its pixels.
    // Integer division finds the source: at zoom 3, columns 0 to 2 read column 0 and columns 3 to
    // 5 read column 1.
    QImage scaled(image.size() * zoom, image.format());
    // QCOMPARE on two images also compares their device pixel ratios, so the enlarged copy has to
    // carry the ratio of its source.
    scaled.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x)
            scaled.setPixel(x, y, image.pixel(x / zoom, y / zoom));
    }
    return scaled;
}

// Label 0 is left out because it is the spare one. The result is compared with a text split at
// "|", and that split keeps empty parts, so a blank caption still takes its place in the list.
QStringList captions(Form1& panel)
{
    QStringList texts;
    for (int k = 1; k <= 8; ++k)
        texts << panel.lblSeiriNum(k).text();
    return texts;
}

} // namespace

// Each test function, and each data row of one, runs against a freshly started Program that init()
// builds and cleanup() destroys, so no settings, dialog replies or window positions pass from one
// test to the next. The tests drive the panel with simulated mouse events, menu actions and direct
// setters, then read back its widgets, pictures and mask. Tests of kept preferences replace
// program_ half-way to stand for a restart.
class TestForm1 : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program_;

    // Looks the panel up through program_ on each call, so it follows a replaced program. A
    // reference taken from it earlier does not survive that replacement.
    Form1& panel() { return program_->panel(); }

    // The fixed format lets pictures be compared whole, since images of different formats do not
    // compare equal. grab() ignores the window's mask, so the corners that the shape cuts off are
    // still painted here.
    QImage shown() { return panel().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Lit digits, a stop name and the ticket numbers, for the pictures to differ somewhere.
    void showSomething()
    {
        // One digit from each of the two rows, so a fault in either row shows up in a comparison
        // of pictures.
        panel().Degit(2).setValue(180);
        panel().Degit(7).setValue(90);
        panel().ChimeiCtl().SetChimei(QStringLiteral("市役所前"));
        panel().setSeiriNumVisible(true);
    }

    // The rows grow with Form1::kMaxZoom, so a larger limit is tested without a change here.
    static void zoomRows()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom = 1; zoom <= Form1::kMaxZoom; ++zoom)
            QTest::addRow("x%d", zoom) << zoom;
    }

private slots:
    void init()
    {
        // The windows have to be started and exposed before a test grabs the screen or sends mouse
        // events. If the wait runs out, the QVERIFY fails and Qt Test skips the body of the test.
        program_ = std::make_unique<Program>();
        program_->windows.start();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
    }

    // Runs after a failed test too, so a test that stops half-way leaves no windows behind for the
    // next one.
    void cleanup() { program_.reset(); }

    void startUpShowsTheOffFaceWithUnlitDigits()
    {
        const QImage shown = panel().grab().toImage();
        QCOMPARE(shown.size(), QSize(508, 254));
        // The cream margin around the black face.
        for (const QPoint place : {QPoint(3, 3), QPoint(250, 6), QPoint(500, 120), QPoint(12, 240), QPoint(490, 248)})
            QCOMPARE(shown.pixelColor(place), kCream);
        // Points on the face between the printed parts, which also shows that the cream margin
        // ends before them.
        for (const QPoint place : {QPoint(26, 14), QPoint(200, 90), QPoint(470, 100), QPoint(482, 226)})
            QCOMPARE(shown.pixelColor(place), QColor(Qt::black));
        // The grey area behind the stop-name strip with the white "次は" left of it.
        const QColor stripGrey = shown.pixelColor(29, 18);
        // The exact shade is left open: any mid grey with equal red and blue passes. The next
        // check then needs the same shade at the far end of the strip, so the area has to be
        // uniform there.
        QVERIFY(stripGrey.red() > 0x20 && stripGrey.red() < 0xA0 && stripGrey.red() == stripGrey.blue());
        QCOMPARE(shown.pixelColor(478, 70), stripGrey);
        QVERIFY(anyPixel(shown, QRect(27, 20, 16, 50), kWhite));
        // The printed ticket numbers are white; the labels over them are hidden.
        for (int k = 1; k <= 8; ++k) {
            QVERIFY(!panel().lblSeiriNum(k).isVisible());
            // A hidden label still has its geometry, which marks where its number is printed in
            // the picture underneath.
            QVERIFY(anyPixel(shown, panel().lblSeiriNum(k).geometry(), kWhite));
            QVERIFY(!anyPixel(shown, panel().lblSeiriNum(k).geometry(), kLightGreen));
        }
        // Every fare digit shows its dim eights and no lit segment.
        const DegitInfo& colours = program_->state.settings.options.degitInfo;
        // The colours come from the program's own settings, so the test follows a change of the
        // defaults. They have to differ: with equal colours the two checks in the loop could not
        // both hold.
        const QColor lit = toQColor(colours.lngDegitForeColor);
        const QColor unlit = toQColor(colours.lngBaseForeColor);
        for (int k = 1; k <= 8; ++k) {
            const QRect cells = panel().Degit(k).geometry();
            QVERIFY(anyPixel(shown, cells, unlit));
            QVERIFY2(!anyPixel(shown, cells, lit), qPrintable(QString::number(k)));
        }
    }

    void onePictureShowsLightGreenNumbers()
    {
        // Read straight from the picture and not grabbed from the window, so no label or digit can
        // hide the printed numbers.
        const QImage on1 = panel().imgRes(1).toImage();
        QCOMPARE(on1.size(), QSize(508, 254));
        QCOMPARE(on1.pixelColor(3, 3), kCream);
        for (int k = 1; k <= 8; ++k) {
            QVERIFY(anyPixel(on1, panel().lblSeiriNum(k).geometry(), kLightGreen));
            QVERIFY(!anyPixel(on1, panel().lblSeiriNum(k).geometry(), kWhite));
        }
    }

    void startUpAppliesTheModelDefaults()
    {
        frmOption& options = program_->options();
        QVERIFY(!options.controls().Check1->isChecked());
        QVERIFY(!options.controls().Frame3->isEnabled());
        // These values read the same with red and blue swapped, so the checks do not depend on the
        // byte order of BackColor().
        QCOMPARE(options.controls().Command5[0]->BackColor(), 0xFFFFFFu);
        QCOMPARE(options.controls().Command5[1]->BackColor(), 0xC0FFC0u);
        QCOMPARE(options.controls().Command5[2]->BackColor(), 0xC0FFC0u);
        // At the start the face is picture 0, the one with white numbers. Pictures 1 and 2 have to
        // be equal, just as buttons 1 and 2 share one colour above.
        QCOMPARE(panel().Picture().toImage(), panel().imgRes(0).toImage());
        QCOMPARE(panel().imgRes(2).toImage(), panel().imgRes(1).toImage());
        QCOMPARE(captions(panel()), QStringLiteral("１|２|３|４|５|６|７|８").split(u'|'));
        QCOMPARE(panel().lblSeiriNum(1).palette().color(QPalette::WindowText), kWhite);
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(panel().Degit(k).Value(), QVariant(0));
        // The clock is set to one tick a second but is not running, so the time digits stay as
        // they are until something starts it.
        QVERIFY(!panel().Timer1().isActive());
        QCOMPARE(panel().Timer1().interval(), 1000);
        QCOMPARE(panel().windowTitle(), QStringLiteral("ルミカ - 型番:tst_form1"));
    }

    void startUpPlacesPanelTopLeftAndConsoleBottomRight()
    {
        // The available geometry leaves out task bars and docks. The console is measured with its
        // window frame, because it is the frame that has to touch the corner.
        const QRect screen = panel().screen()->availableGeometry();
        QCOMPARE(panel().pos(), screen.topLeft());
        QCOMPARE(program_->console().frameGeometry().bottomRight(), screen.bottomRight());
    }

    void windowShapeCutsTheCorners()
    {
        const QRegion shape = panel().mask();
        for (const QPoint corner : {QPoint(0, 0), QPoint(507, 0), QPoint(0, 253), QPoint(507, 253)})
            QVERIFY(!shape.contains(corner));
        // (1, 0) and (0, 1) lie inside while (0, 0) does not, so the cut at the top left is a
        // single pixel. The last pixel of the 508 by 254 window is (507, 253).
        for (const QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(506, 253), QPoint(254, 127)})
            QVERIFY(shape.contains(inside));
    }

    void numberingStyles_data()
    {
        // `expected` holds the eight captions joined by "|". Styles 2 to 9 put a word on the first
        // label, which takes a 12 point font and is never padded. From style 2 on, even styles
        // number the other labels from 1 and odd ones from 2: style 3 with padding gives "な し",
        // then "０２" up to "０８".
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("pad");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("firstPoints");
        QTest::newRow("0") << 0 << 0 << u"１|２|３|４|５|６|７|８"_qs << 14;
        QTest::newRow("0 zero") << 0 << 1 << u"０１|０２|０３|０４|０５|０６|０７|０８"_qs << 14;
        QTest::newRow("1") << 1 << 0 << u"０|１|２|３|４|５|６|７"_qs << 14;
        QTest::newRow("1 zero") << 1 << 1 << u"００|０１|０２|０３|０４|０５|０６|０７"_qs << 14;
        QTest::newRow("2") << 2 << 0 << u"な し|１|２|３|４|５|６|７"_qs << 12;
        QTest::newRow("2 zero") << 2 << 1 << u"な し|０１|０２|０３|０４|０５|０６|０７"_qs << 12;
        QTest::newRow("3") << 3 << 0 << u"な し|２|３|４|５|６|７|８"_qs << 12;
        QTest::newRow("3 zero") << 3 << 1 << u"な し|０２|０３|０４|０５|０６|０７|０８"_qs << 12;
        QTest::newRow("4") << 4 << 0 << u"無 券|１|２|３|４|５|６|７"_qs << 12;
        QTest::newRow("4 zero") << 4 << 1 << u"無 券|０１|０２|０３|０４|０５|０６|０７"_qs << 12;
        QTest::newRow("5") << 5 << 0 << u"無 券|２|３|４|５|６|７|８"_qs << 12;
        QTest::newRow("5 zero") << 5 << 1 << u"無 券|０２|０３|０４|０５|０６|０７|０８"_qs << 12;
        QTest::newRow("6") << 6 << 0 << u"券なし|１|２|３|４|５|６|７"_qs << 12;
        QTest::newRow("6 zero") << 6 << 1 << u"券なし|０１|０２|０３|０４|０５|０６|０７"_qs << 12;
        QTest::newRow("7") << 7 << 0 << u"券なし|２|３|４|５|６|７|８"_qs << 12;
        QTest::newRow("7 zero") << 7 << 1 << u"券なし|０２|０３|０４|０５|０６|０７|０８"_qs << 12;
        QTest::newRow("8") << 8 << 0 << u"券無し|１|２|３|４|５|６|７"_qs << 12;
        QTest::newRow("8 zero") << 8 << 1 << u"券無し|０１|０２|０３|０４|０５|０６|０７"_qs << 12;
        QTest::newRow("9") << 9 << 0 << u"券無し|２|３|４|５|６|７|８"_qs << 12;
        QTest::newRow("9 zero") << 9 << 1 << u"券無し|０２|０３|０４|０５|０６|０７|０８"_qs << 12;
        // Styles 10 and 11 leave the first label blank, hence the leading "|", and it keeps the
        // larger font.
        QTest::newRow("10") << 10 << 0 << u"|１|２|３|４|５|６|７"_qs << 14;
        QTest::newRow("10 zero") << 10 << 1 << u"|０１|０２|０３|０４|０５|０６|０７"_qs << 14;
        QTest::newRow("11") << 11 << 0 << u"|２|３|４|５|６|７|８"_qs << 14;
        QTest::newRow("11 zero") << 11 << 1 << u"|０２|０３|０４|０５|０６|０７|０８"_qs << 14;
        // Any padding value other than 0 has to act like 1, so this row expects the same as "1
        // zero".
        QTest::newRow("pad other than 1") << 1 << -3 << u"００|０１|０２|０３|０４|０５|０６|０７"_qs << 14;
        // Outside the twelve styles no number changes ("x" is what stood before).
        QTest::newRow("no selection") << -1 << 0 << u"x|x|x|x|x|x|x|x"_qs << 14;
        // Unlike -1, a style past the end still blanks the first label; only the other seven keep
        // their old text.
        QTest::newRow("beyond the list") << 12 << 1 << u"|x|x|x|x|x|x|x"_qs << 14;
    }

    void numberingStyles()
    {
        QFETCH(int, style);
        QFETCH(int, pad);
        QFETCH(QString, expected);
        QFETCH(int, firstPoints);
        // A marker that no style produces, so a label that the call leaves alone can be told from
        // one that it writes.
        for (int k = 1; k <= 8; ++k)
            panel().lblSeiriNum(k).setText(QStringLiteral("x"));
        auto styleValue = static_cast<qint16>(style);
        auto padValue = static_cast<qint16>(pad);
        mdl517_000::SeirikenNumSet(panel(), styleValue, padValue);
        QCOMPARE(captions(panel()), expected.split(u'|'));
        const QFont first = panel().lblSeiriNum(1).font();
        // pointSize() gives a whole number, so a first label at 14.25 points reads as 14. The
        // other labels are compared with the exact size below.
        QCOMPARE(first.pointSize(), firstPoints);
        QCOMPARE(first.family(), installedFace(QStringLiteral("ＭＳ Ｐゴシック")));
        QVERIFY(first.bold());
        for (int k = 2; k <= 8; ++k)
            QCOMPARE(panel().lblSeiriNum(k).font().pointSizeF(), 14.25);
        // A style outside the list has to be passed over silently, with no message box.
        QVERIFY(program_->boxes.shown.empty());
    }

    void optionsReachTheLabels()
    {
        PanelInfo& options = program_->state.settings.options.panelInfo;
        options.nSeiriAutoDisp = 1;
        options.nSeiriNumStyle = 3;
        options.nSeiriZeroFill = 1;
        // Takes the same numbering through the settings instead of a direct call: style 3 with
        // zero fill has to give the captions of the "3 zero" row, and the automatic display has to
        // show the labels.
        SetProp(program_->state.settings.options, panel(), program_->windows.presenter);
        QCOMPARE(captions(panel()), QStringLiteral("な し|０２|０３|０４|０５|０６|０７|０８").split(u'|'));
        for (int k = 1; k <= 8; ++k)
            QVERIFY(panel().lblSeiriNum(k).isVisible());
        // The spare label takes no part: it stays hidden and keeps its first caption.
        QVERIFY(!panel().lblSeiriNum(0).isVisible());
        QCOMPARE(panel().lblSeiriNum(0).text(), QStringLiteral("１"));
    }

    void thePanelCannotBeClosedOnItsOwn()
    {
        // close() returns false when the window refuses the close event. The refusal has to be
        // silent, which the check for message boxes proves.
        QVERIFY(!panel().close());
        QVERIFY(panel().isVisible());
        QVERIFY(program_->boxes.shown.empty());
    }

    void leftPressOnTheBackgroundDrags_data() { zoomRows(); }

    // The window follows the mouse pixel for pixel, whatever its zoom.
    void leftPressOnTheBackgroundDrags()
    {
        QFETCH(int, zoom);
        panel().setZoom(zoom);
        const QPoint start = panel().pos();
        // The grip is scaled so that the press lands on the same spot of background at each zoom,
        // but the movement is not. At zoom 3 the press is at (300, 300), and a move of (30, 20)
        // still shifts the window by (30, 20).
        const QPoint grip = QPoint(100, 100) * zoom;
        QTest::mousePress(&panel(), Qt::LeftButton, {}, grip);
        QTest::mouseMove(&panel(), grip + QPoint(30, 20));
        // Positions count from the window, which may have moved with the mouse by now, so the
        // release must not add a second shift.
        QTest::mouseRelease(&panel(), Qt::LeftButton, {}, grip + QPoint(30, 20));
        QCOMPARE(panel().pos(), start + QPoint(30, 20));
    }

    void zoomMakesEveryPixelASquare_data() { zoomRows(); }

    void zoomMakesEveryPixelASquare()
    {
        QFETCH(int, zoom);
        showSomething();
        // The picture and the shape at zoom 1 have to be taken before setZoom(), as they are what
        // the zoomed ones are measured against.
        const QImage one = shown();
        const QRegion oneShape = panel().mask();
        panel().setZoom(zoom);
        QCOMPARE(panel().size(), QSize(508, 254) * zoom);
        QCOMPARE(shown(), squares(one, zoom));
        // The shape's corners, as the picture's.
        const QRegion shape = panel().mask();
        // Blocks of 8 by 8 unzoomed pixels that reach the window's outermost pixels. Each zoomed
        // point is divided back: at zoom 2, (1014, 506) belongs to (507, 253), which is cut away,
        // so all four points of that square have to be cut away too.
        for (const QPoint corner : {QPoint(0, 0), QPoint(500, 0), QPoint(0, 246), QPoint(500, 246)}) {
            for (int y = corner.y() * zoom; y < (corner.y() + 8) * zoom; ++y) {
                for (int x = corner.x() * zoom; x < (corner.x() + 8) * zoom; ++x)
                    QCOMPARE(shape.contains({x, y}), oneShape.contains({x / zoom, y / zoom}));
            }
        }
    }

    // What changes on the panel reaches the screen at the zoom, not only its
    // pictures; outside the window's shape the screen shows what is behind.
    void theScreenFollowsTheZoomedPanel()
    {
        panel().setZoom(3);
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
        // Paints white over what lies outside the mask. The screen has other windows or the
        // desktop there, while a grab has the panel's own corners, so both sides need this before
        // they can be compared.
        const auto inShape = [this](QImage image) {
            QPainter painter(&image);
            painter.setClipRegion(QRegion(image.rect()) - panel().mask());
            painter.fillRect(image.rect(), Qt::white);
            return image;
        };
        // Reads the real screen, whereas shown() has the panel paint itself anew. A part that was
        // changed but not repainted shows only in this picture.
        const auto onScreen = [&] {
            return inShape(
                panel().screen()->grabWindow(panel().winId()).toImage().convertToFormat(QImage::Format_RGB32));
        };
        // Painting reaches the screen some time after the change, so the comparison is repeated
        // until it holds or times out.
        QTRY_COMPARE(onScreen(), inShape(shown()));
        QCOMPARE(onScreen().size(), QSize(508, 254) * 3);
        // A digit and a name painted anew, labels shown, then the strip moved
        // as a scroll moves it, which the face may copy rather than paint.
        panel().Degit(6).setValue(320);
        panel().ChimeiCtl().SetChimei(QStringLiteral("市役所前"));
        panel().setSeiriNumVisible(true);
        QTRY_COMPARE(onScreen(), inShape(shown()));
        // Found by its object name, so renaming that widget breaks this test. The move is in
        // unzoomed pixels: 40 here are 120 on the screen.
        auto* strip = panel().ChimeiCtl().findChild<QWidget*>(QStringLiteral("Picture1"));
        strip->move(strip->pos() + QPoint(40, 0));
        QTRY_COMPARE(onScreen(), inShape(shown()));
    }

    void aDoubleClickReachesTheDigitUnderItWhileZoomed()
    {
        panel().setZoom(3);
        M_Degit& digit = panel().Degit(3);
        // The event goes to the panel, not to the digit. Child geometry stays unzoomed, so the
        // centre is multiplied by 3, and the panel has to divide it back to find the digit.
        QTest::mouseDClick(&panel(), Qt::LeftButton, {}, digit.geometry().center() * 3);
        QCOMPARE(program_->dialogs.dlg100Calls.size(), 1u);
        QCOMPARE(program_->dialogs.dlg100Calls.front().owner, &digit);
    }

    void theKeyColourFillsAllButTheDisplay_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QColor>("key");
        QTest::newRow("green at 1") << 1 << QColor(0x00, 0xFF, 0x00);
        QTest::newRow("magenta at 2") << 2 << QColor(0xFF, 0x00, 0xFF);
        QTest::newRow("blue at 3") << 3 << QColor(0x00, 0x00, 0xFF);
    }

    void theKeyColourFillsAllButTheDisplay()
    {
        QFETCH(int, zoom);
        QFETCH(QColor, key);
        showSomething();
        panel().setZoom(zoom);
        // Taken after the zoom and before the key colour, so it differs from the later picture
        // only by the fill.
        const QImage plain = shown();
        const QRegion shape = panel().mask();
        panel().setKeyColour(key);
        // An empty mask means that the window has none: with a key colour it is a full rectangle,
        // and the corners are filled as well.
        QVERIFY(panel().mask().isEmpty());
        const QImage keyed = shown();
        // The display is the stop-name strip, the eight digits and the eight labels, gathered
        // unzoomed and then scaled to the window's pixels. The spare digit and label are left out.
        // Pixels inside have to stay as they were, and each one outside has to be exactly the key
        // colour.
        QRegion display;
        display += panel().ChimeiCtl().geometry();
        for (int k = 1; k <= 8; ++k) {
            display += panel().Degit(k).geometry();
            display += panel().lblSeiriNum(k).geometry();
        }
        display = QTransform::fromScale(zoom, zoom).map(display);
        QCOMPARE(panel().keyedRegion(), QRegion(keyed.rect()) - display);
        for (int y = 0; y < keyed.height(); ++y) {
            for (int x = 0; x < keyed.width(); ++x) {
                const QPoint at(x, y);
                if (display.contains(at))
                    QCOMPARE(keyed.pixel(at), plain.pixel(at));
                else
                    QCOMPARE(keyed.pixelColor(at), key);
            }
        }
        // Clearing the colour has to bring back both the picture and the shape that setKeyColour()
        // took away.
        panel().setKeyColour(std::nullopt);
        QCOMPARE(shown(), plain);
        QCOMPARE(panel().mask(), shape);
    }

    // Kept in the program's preferences file and read back at the next
    // start; a zoom asked for one run only is not.
    void zoomAndKeyColourAreKept()
    {
        QTemporaryDir folder;
        const QString preferences = folder.filePath(QStringLiteral("preferences.ini"));
        // Has to come before the choices, so that they are written to this file.
        panel().menu().setPreferencesFile(preferences);
        panel().menu().zoom(3).trigger();
        QCOMPARE(panel().zoom(), 3);
        // The chooser's reply holds red in its lowest byte, so 0xFF0000 is blue, as the next
        // comparison shows.
        program_->dialogs.colour = 0xFF0000;
        panel().menu().chooseKeyColour().trigger();
        // With no key colour set, value_or() gives an invalid colour, so the check fails cleanly
        // instead of reading an empty optional.
        QCOMPARE(panel().keyColour().value_or(QColor()), QColor(0x00, 0x00, 0xFF));
        QVERIFY(panel().menu().keyColour().isChecked());
        // Stands for a restart. The new program is built before the old one is destroyed, and it
        // knows nothing of the choices until it is given the preferences file.
        program_ = std::make_unique<Program>();
        QVERIFY(!panel().keyColour());
        panel().menu().setPreferencesFile(preferences);
        QCOMPARE(panel().zoom(), 3);
        QVERIFY(panel().menu().zoom(3).isChecked());
        QCOMPARE(panel().keyColour().value_or(QColor()), QColor(0x00, 0x00, 0xFF));
        panel().menu().keyColour().trigger();
        QVERIFY(!panel().keyColour());
        // Zooms for this run only: the window and the menu's check mark follow, but after the next
        // restart the zoom is 3 again, from the earlier choice.
        panel().menu().useZoom(2);
        QCOMPARE(panel().size(), QSize(1016, 508));
        QVERIFY(panel().menu().zoom(2).isChecked());
        program_ = std::make_unique<Program>();
        panel().menu().setPreferencesFile(preferences);
        QCOMPARE(panel().zoom(), 3);
        QVERIFY(!panel().keyColour());
        // Turned on again, the fill takes the colour last chosen.
        panel().menu().keyColour().trigger();
        QCOMPARE(panel().keyColour().value_or(QColor()), QColor(0x00, 0x00, 0xFF));
    }

    // A choice goes into a file of the folder's own, never through a link
    // into the file it links to.
    void aChoiceLeavesTheFileALinkLeadsTo()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("config")));
        const QString elsewhere = folder.filePath(QStringLiteral("shared.ini"));
        const QString preferences = folder.filePath(QStringLiteral("config/preferences.ini"));
        writeFile(elsewhere, "[panel]\nzoom=2\n");
        QVERIFY(QFile::link(elsewhere, preferences));
        panel().menu().setPreferencesFile(preferences);
        // Reading does follow the link; only writing must not.
        QCOMPARE(panel().zoom(), 2);
        // Changes something other than the zoom, to make the program write the file. The link then
        // has to be a plain file that holds the new choice and also the zoom read through the
        // link.
        panel().menu().keyColour().trigger();
        QVERIFY(!QFileInfo(preferences).isSymLink());
        QFile linked(elsewhere);
        QVERIFY(linked.open(QIODevice::ReadOnly));
        QCOMPARE(linked.readAll(), QByteArray("[panel]\nzoom=2\n"));
        program_ = std::make_unique<Program>();
        panel().menu().setPreferencesFile(preferences);
        QCOMPARE(panel().zoom(), 2);
        QVERIFY(panel().keyColour());
    }

    // The right button opens the panel's own menu instead of a drag.
    void rightPressOpensTheMenuAndDoesNotDrag()
    {
        const QPoint start = panel().pos();
        QTest::mousePress(&panel(), Qt::RightButton, {}, QPoint(100, 100));
        QTest::mouseMove(&panel(), QPoint(130, 120));
        QTest::mouseRelease(&panel(), Qt::RightButton, {}, QPoint(130, 120));
        QCOMPARE(panel().pos(), start);
        // The menu is open while the test goes on, so it must not be run by a call that waits for
        // it to close.
        QMenu& menu = panel().menu().menu();
        QVERIFY(menu.isVisible());
        QStringList items;
        // A separator would add an empty text here, so the comparison also fixes that there are
        // none.
        for (const QAction* action : menu.actions())
            items << action->text();
        QCOMPARE(items,
                 (QStringList{u"常に手前に表示"_qs, u"表示倍率"_qs, u"背景色で塗りつぶす"_qs, u"背景色を選ぶ..."_qs,
                              u"画像をコピー"_qs, u"画像を保存..."_qs, u"パネルの種類"_qs, u"大型パネルの設定..."_qs}));
        menu.hide();
    }

    // Kept in the program's preferences file and read back at the next start.
    void alwaysOnTopStaysAboveAndIsKept()
    {
        QTemporaryDir folder;
        const QString preferences = folder.filePath(QStringLiteral("preferences.ini"));
        panel().menu().setPreferencesFile(preferences);
        panel().menu().alwaysOnTop().trigger();
        QVERIFY(panel().windowFlags() & Qt::WindowStaysOnTopHint);
        // Qt hides a window when its flags change, so the panel has to be shown again after the
        // switch.
        QVERIFY(panel().isVisible());
        program_ = std::make_unique<Program>();
        panel().menu().setPreferencesFile(preferences);
        QVERIFY(panel().menu().alwaysOnTop().isChecked());
        QVERIFY(panel().windowFlags() & Qt::WindowStaysOnTopHint);
        panel().menu().alwaysOnTop().trigger();
        QVERIFY(!(panel().windowFlags() & Qt::WindowStaysOnTopHint));
    }

    // Run at scale 1 and again at scale 2: the picture is the panel's 508 × 254 either way.
    void copyAndSaveThePicture()
    {
        panel().menu().copyPicture().trigger();
        const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copied.size(), QSize(508, 254));
        // The copy is the plain 508 by 254 picture, whatever the scale of the screen it was taken
        // on.
        QCOMPARE(copied.devicePixelRatio(), 1.0);
        // The cream margin of the panel picture, on both sides.
        const QImage face = panel().Picture().toImage();
        for (const QPoint at : {QPoint(5, 5), QPoint(502, 248)})
            QCOMPARE(copied.pixelColor(at), face.pixelColor(at));
        // At another scale the grab has more pixels than the copy, so the two can be compared
        // whole only at 1.
        if (panel().devicePixelRatioF() == 1.0) {
            // As shown, but for the corners that the window's region cuts off.
            QImage shown = panel().grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The copy has white where the window's shape is cut, while grab() paints those
            // corners.
            for (const QPoint corner : {QPoint(0, 0), QPoint(507, 0), QPoint(0, 253), QPoint(507, 253)})
                shown.setPixelColor(corner, Qt::white);
            QCOMPARE(copied, shown);
        }
        QTemporaryDir folder;
        program_->dialogs.savePath = folder.filePath(QStringLiteral("panel.png"));
        panel().menu().savePicture().trigger();
        QCOMPARE(QImage(program_->dialogs.savePath).convertToFormat(QImage::Format_RGB32), copied);
        QCOMPARE(program_->dialogs.titles.back(), QStringLiteral("画像を保存"));
        // A cancelled chooser writes nothing.
        QFile::remove(program_->dialogs.savePath);
        // An empty path is the chooser's answer when it is cancelled. The first file was removed
        // above, so an empty folder proves that nothing was written.
        program_->dialogs.savePath.clear();
        panel().menu().savePicture().trigger();
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void pressOnAFareDigitDoesNotDrag()
    {
        const QPoint start = panel().pos();
        M_Degit& digit = panel().Degit(1);
        // The events go to the digit itself, with the same (30, 20) movement that drags the window
        // when it starts on the background.
        QTest::mousePress(&digit, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&digit, QPoint(35, 25));
        QTest::mouseRelease(&digit, Qt::LeftButton, {}, QPoint(35, 25));
        QCOMPARE(panel().pos(), start);
    }

    void doubleClickCopiesConfirmedSettingsToAllDigits()
    {
        // Different values, so that copying the value along with the settings would be noticed.
        for (int k = 1; k <= 8; ++k)
            panel().Degit(k).setValue(k * 10);
        WatchedResourceDialogs& dialogs = program_->dialogs;
        dialogs.dlg100Reply = {.result = 1, .zeroMode = 1, .shift = 1, .fillZero = 2};
        bool consoleDisabledMeanwhile = false;
        // Runs while the dialog is open, the only time at which the console's disabled state can
        // be seen; afterwards it has to be enabled again.
        dialogs.whileOpen = [&] { consoleDisabledMeanwhile = !program_->console().isEnabled(); };
        QTest::mouseDClick(&panel().Degit(3), Qt::LeftButton);
        QCOMPARE(dialogs.dlg100Calls.size(), 1u);
        QVERIFY(consoleDisabledMeanwhile);
        QVERIFY(program_->console().isEnabled());
        for (int k = 1; k <= 8; ++k) {
            const M_Degit& digit = panel().Degit(k);
            QCOMPARE(digit.Shift(), 1);
            QCOMPARE(digit.ZeroMode(), 1);
            QCOMPARE(digit.FillZero(), 2);
            // Only the settings are copied from the dialog. Digit 3 keeps its 30 and now shows "30
            // ", shifted by one cell.
            QCOMPARE(digit.Value(), QVariant(k * 10));
            // Redrawn with the new settings: the value moved one cell left.
            QCOMPARE(digit.shownText(), QString::number(k * 10) + u' ');
        }
        QCOMPARE(panel().Degit(0).Shift(), 0);
    }

    void cancelledDoubleClickChangesNothing()
    {
        // Gives shifts 1, 2, 0, 1, 2, 0, 1, 2. The cancelled reply holds zeros, so copying it by
        // mistake would change six of the digits.
        for (int k = 1; k <= 8; ++k)
            panel().Degit(k).setShift(static_cast<qint16>(k % 3));
        // A cancelled dialog hands the values back as they came.
        WatchedResourceDialogs& dialogs = program_->dialogs;
        dialogs.dlg100Reply = {.result = 2, .zeroMode = 0, .shift = 0, .fillZero = 0};
        QTest::mouseDClick(&panel().Degit(3), Qt::LeftButton);
        QCOMPARE(dialogs.dlg100Calls.size(), 1u);
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(panel().Degit(k).Shift(), k % 3);
        QVERIFY(program_->console().isEnabled());
    }

    void doubleClickWithoutUserSetOpensNothing()
    {
        // Only this digit is locked. The reply is one that would be accepted, so the empty list of
        // calls shows that the dialog was never asked for.
        panel().Degit(5).setUserSet(false);
        program_->dialogs.dlg100Reply = {.result = 1, .zeroMode = 1, .shift = 1, .fillZero = 1};
        QTest::mouseDClick(&panel().Degit(5), Qt::LeftButton);
        QVERIFY(program_->dialogs.dlg100Calls.empty());
    }

    // The stop-name strip and two rows of four fare digits, each with its
    // ticket-number label above it, all within the panel's shape; the spare
    // digit and label and the clock stay out of sight.
    void thePartsLieInsideTheShapeInTwoRowsOfFour()
    {
        const QRegion shape = panel().mask();
        // A part lies inside when nothing of its rectangle is left after the shape is taken away.
        const auto inside = [&shape](const QWidget& part) { return (QRegion(part.geometry()) - shape).isEmpty(); };
        const QRect strip = panel().ChimeiCtl().geometry();
        QVERIFY(inside(panel().ChimeiCtl()));
        for (int k = 1; k <= 8; ++k) {
            const QRect digit = panel().Degit(k).geometry();
            const QRect label = panel().lblSeiriNum(k).geometry();
            QVERIFY2(inside(panel().Degit(k)) && inside(panel().lblSeiriNum(k)), qPrintable(QString::number(k)));
            QVERIFY(strip.bottom() < label.top() && label.bottom() < digit.top());
            QVERIFY(digit.left() < label.center().x() && label.center().x() < digit.right());
            // Digits 1 and 5 begin a row and have no left neighbour to compare with.
            if (k % 4 != 1)
                QVERIFY(panel().Degit(k - 1).geometry().right() < digit.left());
            // Digits 5 to 8 form the lower row, each below the digit four places before it: 5
            // under 1, 8 under 4.
            if (k > 4) {
                const QRect adult = panel().Degit(k - 4).geometry();
                QVERIFY(adult.bottom() < label.top());
                QVERIFY(adult.left() < digit.center().x() && digit.center().x() < adult.right());
            }
        }
        // isHidden() asks about the widget's own state, so it would not be true merely because a
        // parent is out of sight.
        for (const QWidget* spare : std::initializer_list<const QWidget*>{&panel().Degit(0), &panel().lblSeiriNum(0),
                                                                          &panel().TimeDegit(0), &panel().TimeDegit(1)})
            QVERIFY(spare->isHidden());
    }

    void clockTickShowsHoursAndMinutes()
    {
        // A fixed time makes the result predictable, and the 1 ms interval spares the test a wait
        // of a whole second.
        program_->wallClock.time = QDateTime(QDate(2008, 3, 5), QTime(21, 7, 9));
        panel().Timer1().setInterval(1);
        panel().Timer1().start();
        QTRY_COMPARE_WITH_TIMEOUT(panel().TimeDegit(0).Value(), QVariant(21), 60000); // long only for a busy machine
        // Checked once, without waiting, so the minutes have to be set together with the hours.
        QCOMPARE(panel().TimeDegit(1).Value(), QVariant(7));
        QVERIFY(panel().TimeDegit(0).isHidden());
    }

    void positionGoesToAndFromTwips()
    {
        panel().move(10, 20);
        panel().capture(program_->state.settings);
        // A pixel is 15 twips here: 10 pixels become 150 and 20 become 300. On the way back 1000 /
        // 15 is 66.67, which has to round to 67; cutting it off would give 66.
        QCOMPARE(program_->state.settings.formInfo.lngLeft, 150);
        QCOMPARE(program_->state.settings.formInfo.lngTop, 300);
        // A position written at another resolution lands on the nearest pixel.
        panel().SetFormInfo({1500, 1000});
        QCOMPARE(panel().pos(), QPoint(100, 67));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file below it is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
