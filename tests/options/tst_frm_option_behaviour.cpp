// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/backlight_frame.h"
#include "controls/buttons/check_value.h"
#include "controls/chimei/chimei_ctl.h"
#include "core/runtime_error.h"
#include "options/option_values.h"
#include "panel/set_prop.h"
#include "tests/support/named_child.h"
#include "tests/support/option_records.h"
#include "tests/support/program_fixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Where the desktop was asked to open something.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // In the order of the requests; a folder that was never asked for leaves no entry.
    QList<QUrl> opened;

public slots:
    // Has to stay a slot with this name, because QDesktopServices finds it through the string
    // "open" at run time.
    void open(const QUrl& url) { opened << url; }
};

// Whether `page` is the one in front of its stack at its centre.
bool inFront(QWidget& page)
{
    QWidget* stack = page.parentWidget();
    // Both the centre and childAt() use the stack's coordinates. childAt() gives the innermost
    // widget at the point, which may be a control on the page, so a descendant counts as well.
    // With nothing there it gives null and the answer is false.
    QWidget* shown = stack->childAt(page.geometry().center());
    return shown == &page || page.isAncestorOf(shown);
}

// Whether some of `widget`'s drawing stands out from the dialog's grey, as
// readable text does.
bool hasReadableInk(QWidget& widget)
{
    // grab() paints the widget with its children into a pixmap, so the drawing is examined as the
    // user would see it.
    const QImage image = widget.grab().toImage();
    // The grey has lightness 192 and the distance asked for is 0x38, or 56. A pixel counts when
    // its lightness is at most 136 or at least 248, so a faint grey on grey does not pass.
    const int grey = QColor(0xC0, 0xC0, 0xC0).lightness();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(image.pixelColor(x, y).lightness() - grey) >= 0x38)
                return true;
        }
    }
    return false;
}

// Reads the palette role the label draws its text with, so it works for hidden labels too.
QColor seiriColour(Form1& panel, int k)
{
    return panel.lblSeiriNum(k).palette().color(QPalette::WindowText);
}

} // namespace

class TestFrmOptionBehaviour : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program_;

    // The dialog with its controls, which a look at them makes.
    frmOption& dialog()
    {
        program_->options().controls();
        return program_->options();
    }
    const OptionControls& controls() { return program_->options().controls(); }
    Form1& panel() { return program_->panel(); }
    // The scripted pickers give back the answers a test puts in them and record what they were
    // asked.
    ScriptedResourceDialogs& pickers() { return program_->dialogs; }

    // The dialog on screen, as the console's settings button shows it.
    void open()
    {
        dialog().show();
        // Clicks and visibility checks need the window to be up, so the helper waits until it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog()));
    }

    void click(QAbstractButton& button)
    {
        // Names the control in the failure, since a click on a page that is behind would otherwise
        // just have no effect.
        QVERIFY2(button.isVisibleTo(&dialog()) || button.isVisible(), qPrintable(button.objectName()));
        // Aims near the left edge, where a check box or radio button has its indicator. Such a
        // button takes clicks on its indicator and caption only, so the centre of a wide one with
        // a short caption could miss.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
    }

    // Option1 and Frame1 share their indexes: button 3 brings page 3 to the front.
    void showPage(int page) { click(*controls().Option1[page]); }

    // A real mouse click, so the dialog has to be open first.
    void pressOk() { click(*controls().Command4); }

    const OptionRecord& store() const { return program_->state.settings.options; }
    // The store as the controls now have it.
    const OptionRecord& taken()
    {
        // Writes the controls into the same record that store() returns.
        dialog().GetOptionInfo();
        return store();
    }

private slots:
    void init()
    {
        program_ = std::make_unique<Program>();
        // The clock is set before the windows start, because the date label and the fixed date in
        // the store are filled from it at start-up.
        program_->wallClock.time = QDateTime(QDate(2026, 12, 20), QTime(4, 30));
        program_->windows.start();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
    }

    void cleanup() { program_.reset(); }

    void firstRunState()
    {
        QVERIFY(controls().Option1[0]->isChecked());
        // The checked button and the page in front are separate facts, so both are tested.
        QVERIFY(inFront(*controls().Frame1[0]));
        QVERIFY(controls().Option5[1]->isChecked());
        QVERIFY(inFront(*controls().Frame2[1]));
        // Check1 governs Frame3, which is why an unticked box goes with a disabled frame.
        QCOMPARE(checkValue(*controls().Check1), 0);
        QVERIFY(!controls().Frame3->isEnabled());
        for (int i = 0; i <= 4; ++i)
            QVERIFY(!controls().Combo4[i]->isEnabled());
        QVERIFY(!controls().Check3[4]->isEnabled());
        // The dialog is not open here, so isVisible() would be false for every control on it.
        // isHidden() tells whether the frame itself was hidden.
        for (int i = 0; i <= 2; ++i)
            QVERIFY(controls().Frame6[i]->isHidden());
        QVERIFY(controls().Frame10->isHidden());
        QVERIFY(controls().Frame7->isHidden());
        QCOMPARE(controls().Combo3->currentIndex(), -1);
        QCOMPARE(controls().Combo5->currentIndex(), -1);
        QCOMPARE(controls().Combo6->currentIndex(), -1);
        QCOMPARE(controls().Label10->text(), QStringLiteral("2026/12/20"));
        QCOMPARE(dialog().windowTitle(), QStringLiteral("オプション"));
        // The title bar offers no close button; thereIsNoCancel covers the other ways to close.
        QVERIFY(!(dialog().windowFlags() & Qt::WindowCloseButtonHint));
    }

    void firstRunRecord()
    {
        const OptionRecord& record = store();
        QCOMPARE(record.panelInfo.nSeiriAutoDisp, 0);
        QCOMPARE(record.panelInfo.lngSeiriColorOff, 0xFFFFFFu);
        QCOMPARE(record.panelInfo.lngSeiriColorOn1, 0xC0FFC0u);
        // Fields fed by option buttons hold -1 for the chosen button and 0 for the others, unlike
        // check boxes, which hold 0, 1 or 2.
        QCOMPARE(record.panelInfo.bPanelAuto, -1);
        QCOMPARE(record.panelInfo.bPanelEach, 0);
        QCOMPARE(record.degitInfo.lngDegitForeColor, 0x72D2F8u);
        QCOMPARE(record.degitInfo.nColumnNo, 0);
        // In a list field -1 has another meaning: nothing is selected.
        QCOMPARE(record.chimeiInfo.nFontMode, -1);
        QCOMPARE(record.chimeiInfo.nTsugiwaMode, -1);
        QCOMPARE(record.chimeiInfo.nTsugiwaFontMode, -1);
        QCOMPARE(record.soundInfo.bStepSoundFixed, -1);
        QCOMPARE(record.soundInfo.bStepSoundAsync, -1);
        QCOMPARE(record.soundInfo.bTapeSoundSync, -1);
        QCOMPARE(record.seirikenInfo.bDatePerPrint, -1);
        // The same text as the label shows, so the first record already holds a usable date.
        QCOMPARE(record.seirikenInfo.strFixedDate, QStringLiteral("2026/12/20"));
    }

    void captionsOfDisabledControlsStayReadable_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        // A label inside Frame3 is disabled through its parent, without being disabled itself.
        QTest::newRow("note in Frame3") << 1 << u"Label15"_qs;
        QTest::newRow("colour caption in Frame3") << 1 << u"Label4(1)"_qs;
        QTest::newRow("leading-zero box") << 1 << u"Check2"_qs;
        QTest::newRow("count from zero") << 2 << u"Check3(4)"_qs;
    }

    void captionsOfDisabledControlsStayReadable()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        open();
        showPage(page);
        QWidget& shown = namedChild<QWidget>(dialog(), name);
        // Checked first, because readable ink on an enabled control would prove nothing here.
        QVERIFY(!shown.isEnabled());
        QVERIFY(hasReadableInk(shown));
    }

    // The note over the yellow strip draws no background, so the strip shows through it.
    void theYellowStripShowsThroughTheNote()
    {
        open();
        showPage(1);
        // The part where note and strip overlap, in the coordinates of the page that is grabbed
        // below.
        const QRect under = controls().Label12->geometry() & controls().Label5[1]->geometry();
        // Without an overlap there would be no pixels to judge.
        QVERIFY(!under.isEmpty());
        const QImage shown = controls().Frame1[1]->grab(under).toImage();
        int yellow = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                yellow += shown.pixelColor(x, y) == QColor(Qt::yellow) ? 1 : 0;
        }
        // The note's text covers part of the strip, so more than half is asked for and not the
        // whole. An overlap of 100 by 10 pixels needs at least 501 yellow ones.
        QVERIFY(yellow > shown.width() * shown.height() / 2);
    }

    void pageButtonsBringTheirPageToFront()
    {
        open();
        // Page 0 is in front at the start, so the first click already changes the page. The mixed
        // order makes the change go forwards and backwards, and each of the six pages comes up
        // once.
        for (int page : {3, 5, 1, 0, 4, 2}) {
            showPage(page);
            for (int i = 0; i <= 5; ++i) {
                // True for one index and false for the other five, so a second checked button
                // fails as well.
                QCOMPARE(controls().Option1[i]->isChecked(), i == page);
                QCOMPARE(inFront(*controls().Frame1[i]), i == page);
                // The keyboard reaches no control of a page behind.
                QCOMPARE(controls().Frame1[i]->isVisibleTo(&dialog()), i == page);
            }
        }
        // The frames of Option5 lie on page 4, which has to be in front before they can be
        // clicked.
        showPage(4);
        click(*controls().Option5[0]);
        QVERIFY(inFront(*controls().Frame2[0]));
        QVERIFY(!controls().Option5[1]->isChecked());
        click(*controls().Option5[1]);
        QVERIFY(inFront(*controls().Frame2[1]));
    }

    void listsInCaptionsAreAboveTheirCaptions_data()
    {
        QTest::addColumn<QString>("list");
        for (int i = 0; i <= 4; ++i)
            QTest::addRow("Combo4(%d)", i) << QStringLiteral("Combo4(%1)").arg(i);
        QTest::newRow("Combo1") << u"Combo1"_qs;
    }

    void listsInCaptionsAreAboveTheirCaptions()
    {
        QFETCH(QString, list);
        const QWidget& shown = namedChild<QComboBox>(dialog(), list);
        // childAt() gives the topmost widget at the list's centre. A caption stacked over the list
        // would be found instead and would take its clicks.
        const QWidget* reached = shown.parentWidget()->childAt(shown.geometry().center());
        QVERIFY(reached == &shown || shown.isAncestorOf(reached));
    }

    void check1EnablesTheTicketNumberFrame()
    {
        open();
        showPage(1);
        click(*controls().Check1);
        QVERIFY(controls().Frame3->isEnabled());
        click(*controls().Check1);
        QVERIFY(!controls().Frame3->isEnabled());
        // The third change is made by code, not by a click, so the frame must follow the value of
        // the box however it is set.
        setCheckValue(*controls().Check1, 1);
        QVERIFY(controls().Frame3->isEnabled());
    }

    void check3EnablesItsLists_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("enabled");
        // The first box governs two things, its own list and the count-from-zero box. The data
        // column box governs two lists, 3 and 4.
        QTest::newRow("stop order") << 0 << QStringList{u"Combo4(0)"_qs, u"Check3(4)"_qs};
        QTest::newRow("ticket number") << 1 << QStringList{u"Combo4(1)"_qs};
        QTest::newRow("route number") << 2 << QStringList{u"Combo4(2)"_qs};
        QTest::newRow("data column") << 3 << QStringList{u"Combo4(3)"_qs, u"Combo4(4)"_qs};
    }

    void check3EnablesItsLists()
    {
        QFETCH(int, box);
        QFETCH(QStringList, enabled);
        open();
        showPage(2);
        // Collects the lists by index and then Check3(4), so the names in the data rows have to be
        // in that order.
        const auto enabledOnes = [&] {
            QStringList names;
            for (int i = 0; i <= 4; ++i) {
                if (controls().Combo4[i]->isEnabled())
                    names << QStringLiteral("Combo4(%1)").arg(i);
            }
            if (controls().Check3[4]->isEnabled())
                names << QStringLiteral("Check3(4)");
            return names;
        };
        click(*controls().Check3[box]);
        // Compares the complete set, so a box that enabled another box's list would fail too.
        QCOMPARE(enabledOnes(), enabled);
        click(*controls().Check3[box]);
        QCOMPARE(enabledOnes(), QStringList());
        // A value set by code follows the same rule.
        setCheckValue(*controls().Check3[box], 1);
        QCOMPARE(enabledOnes(), enabled);
        setCheckValue(*controls().Check3[box], 0);
        QCOMPARE(enabledOnes(), QStringList());
    }

    void countFromZeroKeepsItsValueWhileDisabled()
    {
        open();
        showPage(2);
        // Check3(4) can be clicked only while Check3(0) is ticked. Hence the three steps: tick 0
        // to enable 4, tick 4, then untick 0 to disable it again.
        click(*controls().Check3[0]);
        click(*controls().Check3[4]);
        click(*controls().Check3[0]);
        QVERIFY(!controls().Check3[4]->isEnabled());
        QCOMPARE(checkValue(*controls().Check3[4]), 1);
        // Being disabled does not turn the value into 0 on its way to the store either.
        QCOMPARE(taken().degitInfo.nStopNoFromZero, 1);
    }

    void pictureFramesShowWithIndividualPanels()
    {
        open();
        showPage(1);
        // Button 1 chooses individual panels, and the three picture frames exist on screen for
        // that choice alone.
        click(*controls().Option3[1]);
        for (int i = 0; i <= 2; ++i) {
            QVERIFY(controls().Frame6[i]->isVisible());
            QVERIFY(controls().Frame6[i]->isEnabled());
        }
        // Changes two of the frames, so that hiding them has something to lose.
        click(*controls().Option3[6]);
        click(*controls().Option3[5]);
        controls().txtSelectPanel[1]->setText(QStringLiteral("/p/on1.png"));
        // Back to the automatic panel: the frames go, but what was chosen in them must stay.
        click(*controls().Option3[0]);
        for (int i = 0; i <= 2; ++i) {
            QVERIFY(!controls().Frame6[i]->isVisible());
            QVERIFY(!controls().Frame6[i]->isEnabled());
        }
        // Buttons 3, 5 and 6 are checked at the same time, so each belongs to a group of its own.
        // Button 3 was never clicked and keeps its first state.
        QVERIFY(controls().Option3[6]->isChecked());
        QVERIFY(controls().Option3[3]->isChecked());
        QVERIFY(controls().Option3[5]->isChecked());
        QCOMPARE(controls().txtSelectPanel[1]->text(), QStringLiteral("/p/on1.png"));
        // Selected by code, as the settings file does.
        setChoiceValue(*controls().Option3[1], -1);
        // The frames follow the choice itself and not the mouse click.
        QVERIFY(controls().Frame6[2]->isVisible());
    }

    void optionGroupsStayApartFromTheFramesInside()
    {
        open();
        showPage(4);
        // Radio buttons exclude one another within their group. Were Option2 and Option6 in one
        // group, checking Option2(1) would release Option6(1).
        click(*controls().Option2[1]);
        QVERIFY(!controls().Option2[0]->isChecked());
        QVERIFY(controls().Option6[1]->isChecked());
        click(*controls().Option6[0]);
        // The same in the other direction: a choice in the inner group leaves the outer one alone.
        QVERIFY(controls().Option2[1]->isChecked());
        QVERIFY(!controls().Option6[1]->isChecked());
    }

    void previewBoxShowsPluginAndDateFrames()
    {
        open();
        showPage(5);
        click(*controls().chkUseSeiriPrev);
        // Shown and enabled are tested apart, since a frame that was merely hidden would still
        // count as enabled.
        QVERIFY(controls().Frame10->isVisible() && controls().Frame10->isEnabled());
        QVERIFY(controls().Frame7->isVisible() && controls().Frame7->isEnabled());
        setCheckValue(*controls().chkUseSeiriPrev, 0);
        QVERIFY(controls().Frame10->isHidden() && !controls().Frame10->isEnabled());
        QVERIFY(controls().Frame7->isHidden() && !controls().Frame7->isEnabled());
    }

    void digitColoursShowInThePreviewAtOnce()
    {
        open();
        showPage(2);
        // Kept before the change, to show later that the panel has not followed the preview yet.
        const ColorRef panelLit = panel().Degit(3).DegitForeColor();
        pickers().colour = 0x0000FF;
        click(*controls().Command8[2]);
        // The picker opens on the button's present colour, here the first-run colour of the lit
        // digits.
        QCOMPARE(pickers().offeredColour, std::optional<ColorRef>(0x72D2F8));
        QCOMPARE(controls().Command8[2]->BackColor(), 0x0000FFu);
        // The preview inside the dialog follows at once, while the panel waits for OK.
        QCOMPARE(controls().M_Degit1->DegitForeColor(), 0x0000FFu);
        QCOMPARE(panel().Degit(3).DegitForeColor(), panelLit);
        pickers().colour = 0x00FF00;
        click(*controls().Command8[0]);
        QCOMPARE(controls().M_Degit1->BackColor(), 0x00FF00u);
        pressOk();
        // Digits 3 and 8 stand for the row; OK brings both colours over together.
        QCOMPARE(panel().Degit(3).DegitForeColor(), 0x0000FFu);
        QCOMPARE(panel().Degit(8).BackColor(), 0x00FF00u);
    }

    void otherColoursReachThePanelAtOk()
    {
        open();
        showPage(1);
        // Without this tick Frame3 is disabled and its colour button would ignore the click.
        click(*controls().Check1);
        // The console starts with the backlight OFF.
        pickers().colour = 0x123456;
        click(*controls().Command5[0]);
        // Still the first-run white: choosing a colour has changed the button and not the panel.
        QCOMPARE(seiriColour(panel(), 1), toQColor(0xFFFFFF));
        showPage(3);
        pickers().colour = 0x654321;
        click(*controls().Command9[1]);
        QCOMPARE(panel().ChimeiCtl().ForeColor(), 0x00FFFFu);
        pressOk();
        QCOMPARE(seiriColour(panel(), 1), toQColor(0x123456));
        // Labels 1 and 8 are the two ends of the row, so a loop that stops short is noticed.
        QCOMPARE(seiriColour(panel(), 8), toQColor(0x123456));
        QCOMPARE(panel().ChimeiCtl().ForeColor(), 0x654321u);
    }

    void cancelledColourLeavesTheButton()
    {
        open();
        showPage(3);
        // An empty answer stands for a cancelled picker.
        pickers().colour.reset();
        click(*controls().Command9[0]);
        // Shows that the picker did open, so the unchanged colour comes from the cancel and not
        // from a missed click.
        QCOMPARE(pickers().colourCalls, 1);
        QCOMPARE(controls().Command9[0]->BackColor(), 0x808080u);
    }

    void customColoursAreKeptBetweenPickers()
    {
        open();
        showPage(3);
        // Adds 0x10 to entry 5 each time a picker runs. Two pickers give 0x20; a table made anew
        // for each of them would end at 0x10.
        pickers().custColorsChange = [](CustomColors& table) { table[5] = table[5] + 0x10; };
        click(*controls().Command9[0]);
        click(*controls().Command9[2]);
        QCOMPARE(dialog().CustColors()[5], 0x20u);
        QCOMPARE(dialog().CustColors()[16], 0u);
        // The picker has to belong to the dialog, so that it opens over it.
        QCOMPARE(pickers().lastOwner, &dialog());
    }

    void pickedDateBecomesTheFixedDate()
    {
        open();
        showPage(5);
        click(*controls().chkUseSeiriPrev);
        pickers().date = QDate(2008, 3, 5);
        click(*controls().Command7);
        QCOMPARE(controls().Label10->text(), QStringLiteral("2008/03/05"));
        // The picker is offered an empty date and not the one on the label.
        QCOMPARE(pickers().offeredDate.wYear, 0);
        QCOMPARE(pickers().offeredDate.wMonth, 0);
        // A cancelled picker: the label keeps the date picked before.
        pickers().date.reset();
        click(*controls().Command7);
        QCOMPARE(controls().Label10->text(), QStringLiteral("2008/03/05"));
    }

    void folderPickerFillsItsTextBox()
    {
        open();
        pickers().folder = QStringLiteral("/srv/fares");
        click(*controls().Command3[1]);
        QCOMPARE(controls().Text2[1]->text(), QStringLiteral("/srv/fares"));
        // Button and box go by the same index, so the neighbouring box must stay untouched.
        QCOMPARE(controls().Text2[0]->text(), QString());
        QCOMPARE(pickers().titles, QStringList{u"フォルダーを選択してください"_qs});
        // The second round plays a picker closed without a choice, which must not wipe the box.
        pickers().folder.clear();
        click(*controls().Command3[1]);
        QCOMPARE(controls().Text2[1]->text(), QStringLiteral("/srv/fares"));
    }

    void filePickersFillTheirTextBoxes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lastPattern");
        // Button and box share their index. The last pattern tells the two kinds of picker apart:
        // pictures end with *.png, sounds with *.mid.
        QTest::newRow("OFF picture") << 1 << u"Command6(0)"_qs << u"txtSelectPanel(0)"_qs << u"パネル画像の選択"_qs
                                     << u"*.png"_qs;
        QTest::newRow("ON2 picture") << 1 << u"Command6(2)"_qs << u"txtSelectPanel(2)"_qs << u"パネル画像の選択"_qs
                                     << u"*.png"_qs;
        QTest::newRow("route set-up sound")
            << 4 << u"cmdSelectSound(0)"_qs << u"txtSelectSound(0)"_qs << u"サウンドの選択"_qs << u"*.mid"_qs;
        QTest::newRow("column value 3") << 4 << u"cmdSelectSound(10)"_qs << u"txtSelectSound(10)"_qs
                                        << u"サウンドの選択"_qs << u"*.mid"_qs;
    }

    void filePickersFillTheirTextBoxes()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, title);
        QFETCH(QString, lastPattern);
        open();
        // The picture buttons lie in frames that are hidden unless individual panels are chosen.
        // It is set by code because the page may not be in front yet; for the sound rows it makes
        // no difference.
        controls().Option3[1]->setChecked(true);
        showPage(page);
        pickers().file = QStringLiteral("/home/user/chosen.file");
        click(namedChild<QPushButton>(dialog(), button));
        QCOMPARE(namedChild<QLineEdit>(dialog(), box).text(), pickers().file);
        // One title, so one click opened one picker.
        QCOMPARE(pickers().titles, QStringList{title});
        QCOMPARE(pickers().lastFilters.last().pattern, lastPattern);
        // With no file chosen the second time, the box must keep the first path.
        pickers().file.clear();
        click(namedChild<QPushButton>(dialog(), button));
        QCOMPARE(namedChild<QLineEdit>(dialog(), box).text(), QStringLiteral("/home/user/chosen.file"));
    }

    void pictureFilterOffersEveryFormat()
    {
        open();
        showPage(1);
        click(*controls().Option3[1]);
        click(*controls().Command6[1]);
        QStringList patterns;
        for (const FileFilter& filter : pickers().lastFilters)
            patterns << filter.pattern;
        // The order counts as well, since it is the order in which the picker lists the formats.
        QCOMPARE(patterns, (QStringList{u"*.bmp"_qs, u"*.gif"_qs, u"*.jpg"_qs, u"*.png"_qs}));
        QCOMPARE(pickers().lastFilters.first().description, QStringLiteral("ビットマップ(*.bmp)"));
    }

    void openFolderUsesAFileUrl()
    {
        UrlRecorder recorder;
        // Takes over file URLs for the whole process, so no real file manager is started and the
        // requests can be read back.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        QTemporaryDir folder;
        open();
        controls().Text2[0]->setText(folder.path());
        // A folder that does not exist: its button must ask the desktop for nothing, which leaves
        // one URL in the record.
        controls().Text2[1]->setText(folder.filePath(QStringLiteral("missing")));
        click(*controls().Command10[0]);
        click(*controls().Command10[1]);
        // Comes before the comparison, because a failing QCOMPARE returns at once. The handler
        // would then still point to a recorder that no longer exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
    }

    void aDesktopWithNoFileManagerIsToldOf()
    {
        // Offscreen, no application opens a folder.
        QTemporaryDir folder;
        open();
        controls().Text2[0]->setText(folder.path());
        click(*controls().Command10[0]);
        // One box that names the folder, so the user learns which path could not be opened.
        QCOMPARE(program_->boxes.shown.size(), size_t{1});
        QVERIFY(program_->boxes.shown.front().text.contains(folder.path()));
        QCOMPARE(program_->boxes.shown.front().title, QString());
    }

    void okHidesAndReopeningShowsWhatWasLeft()
    {
        open();
        showPage(3);
        controls().Combo3->setCurrentIndex(2);
        click(*controls().Check4);
        pressOk();
        // OK hides the dialog and keeps the object, and that is why page, list and box are found
        // again below.
        QVERIFY(dialog().isHidden());
        open();
        QVERIFY(controls().Option1[3]->isChecked());
        QVERIFY(inFront(*controls().Frame1[3]));
        QCOMPARE(controls().Combo3->currentIndex(), 2);
        QCOMPARE(checkValue(*controls().Check4), 1);
    }

    void enterInATextBoxPressesNoButton()
    {
        open();
        showPage(4);
        QLineEdit& text = *controls().txtSelectSound[0];
        text.setFocus();
        QTest::keyClicks(&text, QStringLiteral("chime.wav"));
        // In a QDialog the Return key normally presses a default button, and this dialog must have
        // none that answers.
        QTest::keyClick(&text, Qt::Key_Return);
        // OK would have hidden the dialog, so a visible one means that OK was not pressed.
        QVERIFY(dialog().isVisible());
        QVERIFY(controls().Option1[4]->isChecked());
        QVERIFY(inFront(*controls().Frame1[4]));
        QCOMPARE(text.text(), QStringLiteral("chime.wav"));
        // No picker was asked for anything, so the key pressed no select button either.
        QVERIFY(pickers().titles.isEmpty());
    }

    void thereIsNoCancel()
    {
        open();
        // QDialog normally rejects itself on Escape and also on close(), so the dialog has to
        // refuse both.
        QTest::keyClick(&dialog(), Qt::Key_Escape);
        QVERIFY(dialog().isVisible());
        dialog().close();
        QVERIFY(dialog().isVisible());
    }

    void optionInfoRoundTrips()
    {
        const OptionRecord record = everyFieldSet();
        dialog().SetOptionInfo(record);
        // A reference into the program's state, so it shows what SetOptionInfo left there without
        // a call to GetOptionInfo.
        const OptionRecord& read = store();
        // The expected record is the given one as the controls hand it back, which need not equal
        // it field for field.
        const OptionRecord expected = asRead(record);
        // The groups are compared one by one so that a failure names the group.
        QVERIFY(read.folderInfo == expected.folderInfo);
        QVERIFY(read.panelInfo == expected.panelInfo);
        QVERIFY(read.degitInfo == expected.degitInfo);
        QVERIFY(read.chimeiInfo == expected.chimeiInfo);
        QVERIFY(read.soundInfo == expected.soundInfo);
        QVERIFY(read.seirikenInfo == expected.seirikenInfo);
        // Reads the controls once more and compares the whole record, so store and controls must
        // agree.
        QVERIFY(taken() == expected);
    }

    void setOptionInfoRunsTheRulesAndSideEffects()
    {
        dialog().SetOptionInfo(everyFieldSet());
        // The record is set by code and without a click, yet the frames and lists must follow as
        // if the boxes had been clicked.
        QVERIFY(controls().Frame3->isEnabled());
        QVERIFY(controls().Combo4[0]->isEnabled() && controls().Check3[4]->isEnabled());
        // List 2 stays disabled while 0, 3 and 4 are enabled, so each list follows its own box and
        // not just the call.
        QVERIFY(!controls().Combo4[2]->isEnabled());
        QVERIFY(controls().Combo4[3]->isEnabled() && controls().Combo4[4]->isEnabled());
        QVERIFY(!controls().Frame6[0]->isHidden());
        QVERIFY(!controls().Frame10->isHidden());
        // The backlight (OFF at start-up) re-applied with the colour just set.
        QCOMPARE(seiriColour(panel(), 4), toQColor(0x010203));
        // The preview takes its three colours along with the buttons, without waiting for OK.
        QCOMPARE(controls().M_Degit1->BackColor(), 0x111111u);
        QCOMPARE(controls().M_Degit1->BaseForeColor(), 0x222222u);
        QCOMPARE(controls().M_Degit1->DegitForeColor(), 0x333333u);
    }

    void setOptionInfoKeepsAGroupWithoutASelectedButton()
    {
        OptionRecord record = store();
        // Both fields at 0 select neither button. An exclusive group keeps its checked button
        // until another is checked, so Option2(0) remains from the first run.
        record.soundInfo.bStepSoundFixed = 0;
        record.soundInfo.bStepSoundByColumn = 0;
        dialog().SetOptionInfo(record);
        QVERIFY(controls().Option2[0]->isChecked());
        QVERIFY(!controls().Option2[1]->isChecked());
    }

    void greyCheckValuesSurviveAndGiveNoBold()
    {
        OptionRecord record = store();
        // 2 is the grey state, which the store must keep as it is.
        record.chimeiInfo.nFontBold = 2;
        record.chimeiInfo.nTsugiwaBold = 2;
        dialog().SetOptionInfo(record);
        QCOMPARE(store().chimeiInfo.nFontBold, 2);
        // Applies the store to the panel directly, without OK, so the controls are not read again
        // in between.
        SetProp(store(), panel(), program_->windows.presenter);
        QCOMPARE(panel().ChimeiCtl().FontBold(), false);
        QCOMPARE(panel().ChimeiCtl().TsugiwaBold(), false);
    }

    void clicksNeverMakeABoxGrey()
    {
        open();
        showPage(3);
        // Starts from grey. The clicks then give 1, 0 and 1, so a click leads out of the grey
        // state and never back into it.
        setCheckValue(*controls().Check4, 2);
        QList<qint16> values;
        for (int i = 0; i < 3; ++i) {
            click(*controls().Check4);
            values << checkValue(*controls().Check4);
        }
        QCOMPARE(values, (QList<qint16>{1, 0, 1}));
    }

    void storedValueOutOfRangeStopsAfterTheFieldsBeforeIt_data()
    {
        QTest::addColumn<int>("field");
        // The values lie just outside their ranges. The list has the indexes 0 to 7, so 8 is the
        // first one too many; -1 means no selection, so -2 is the first one too low; a check box
        // ends at 2.
        QTest::newRow("list index past its list") << 0;
        QTest::newRow("list index below -1") << 1;
        QTest::newRow("check value 3") << 2;
    }

    void storedValueOutOfRangeStopsAfterTheFieldsBeforeIt()
    {
        QFETCH(int, field);
        OptionRecord record = everyFieldSet();
        if (field == 0)
            record.degitInfo.nSeiriNoPos = 8;
        else if (field == 1)
            record.degitInfo.nSeiriNoPos = -2;
        else
            record.degitInfo.nSeiriNoDisp = 3;
        try {
            dialog().SetOptionInfo(record);
            // Reached only if the value was accepted.
            QFAIL("no error raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), 380);
        }
        // Folder, digit colours and the count-from-zero box come before the refused field and have
        // been taken over.
        QCOMPARE(controls().Text2[0]->text(), QStringLiteral("/data/fare"));
        QCOMPARE(controls().Command8[2]->BackColor(), 0x333333u);
        QCOMPARE(checkValue(*controls().Check3[4]), 1);
        // The later controls still have their first-run values, so the call stops at the error and
        // does not skip over it.
        QCOMPARE(controls().Combo4[4]->currentIndex(), 0);
        QCOMPARE(controls().Command9[0]->BackColor(), 0x808080u);
        // The store follows the controls: the fields before the refused one, not those after it.
        QVERIFY(store() == taken());
        QCOMPARE(store().folderInfo.strFareDataDir, QStringLiteral("/data/fare"));
        // The name's background colour comes after the refused field, so the store still has the
        // first-run grey.
        QCOMPARE(store().chimeiInfo.lngBackColor, 0x808080u);
    }
};

QTEST_MAIN(TestFrmOptionBehaviour)
#include "tst_frm_option_behaviour.moc"
