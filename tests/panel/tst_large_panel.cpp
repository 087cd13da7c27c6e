// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_ctl.h"
#include "panel/large_board.h"
#include "panel/large_panel_dialog.h"
#include "panel/panel_face.h"
#include "panel/panel_menu.h"
#include "tests/console/console_fixture.h"

#include <QApplication>
#include <QSpinBox>
#include <QTimer>

// The large panel, shown instead of the standard one, on a route longer
// than the standard panel's eight fares.
class TestLargePanel : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

    Form1& panel() { return f_->panel(); }
    LargeBoard& board() { return *panel().largeBoard(); }
    int places() { return board().shape().places(); }

    // Reads the numbers off the board itself, place by place. A blank place converts to 0, so it
    // can't be told from a fare of 0 here; tests that care about blanks compare the text instead.
    QList<int> shownFares()
    {
        QList<int> fares;
        for (int i = 0; i < places(); ++i)
            fares << board().fare(i).Value().toInt();
        return fares;
    }

    // makeRoute's stop s charges 10 s + k to ticket k.
    static QList<int> faresOf(int stop, int firstTicket, int count, int startStop = 1)
    {
        QList<int> fares;
        // Ticket numbers count from 1. With stop 41, first ticket 31 and 30 places the list runs
        // from 10 * 41 + 31 = 441 up to 470. Tickets below startStop are expected as 0.
        for (int ticket = firstTicket; ticket < firstTicket + count; ++ticket)
            fares << (ticket < startStop ? 0 : 10 * stop + ticket);
        return fares;
    }

    // CurIndex counts from 0, so stop 12 is reached when CurIndex is 11. It only steps forward:
    // asking for a stop already passed does nothing. The loop relies on each step raising
    // CurIndex.
    void stepTo(int stop)
    {
        while (f_->store().CurIndex + 1 < stop)
            f_->step(frmCtl::kDataForward);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so shape, zoom and key
    // colour changed by one test don't reach the next. The large kind is chosen before the route
    // is set up.
    void init()
    {
        f_ = std::make_unique<ConsoleFixture>();
        panel().menu().useKind(Form1::Kind::Large);
        f_->setUpRoute(49);
    }

    // Without this the next init() would build its new fixture while the old one still lived,
    // since make_unique runs before the assignment destroys the old object.
    void cleanup() { f_.reset(); }

    void everyPlaceShowsItsTicketsFare_data()
    {
        QTest::addColumn<int>("stop");
        // All three stops stay within one page of 30 places. Stop 30 is the edge: one ticket more
        // and the page mark would no longer be hidden.
        QTest::newRow("first stop") << 1;
        QTest::newRow("a stop inside the first page") << 17;
        QTest::newRow("the last stop of the first page") << 30;
    }

    void everyPlaceShowsItsTicketsFare()
    {
        QFETCH(int, stop);
        stepTo(stop);
        // Places for tickets above the current stop are filled too: at stop 1 the board is
        // expected to show 11, 12 and so on up to 40.
        QCOMPARE(shownFares(), faresOf(stop, 1, places()));
        // Places count from 0 and tickets from 1, so place 26 carries number 27, in full-width
        // digits.
        QCOMPARE(board().number(26).text(), QStringLiteral("２７"));
        QVERIFY(board().pageMark().isHidden());
        // The standard panel is drawn as before, behind the large one.
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(stop, 1));
    }

    // Past the board's 30 places the pages switch, the ticket just taken first.
    void pagesSwitchOnTheClock()
    {
        // Stop 41 needs more than 30 places, so there are two pages. The second starts at ticket
        // 31 and comes up first, as it holds ticket 41.
        stepTo(41);
        QCOMPARE(board().pageMark().text(), QStringLiteral("2/2"));
        QCOMPARE(shownFares(), faresOf(41, 31, places()));
        QCOMPARE(board().number(0).text(), QStringLiteral("３１"));
        // The page turns once 5000 has passed on the program's clock: at 4900 it must still stand,
        // and 100 more tips it over. The clock is moved and tick() called by hand, so the test
        // doesn't wait in real time.
        f_->program().clock.advance(4900);
        board().tick();
        QCOMPARE(board().pageMark().text(), QStringLiteral("2/2"));
        f_->program().clock.advance(100);
        board().tick();
        QCOMPARE(board().pageMark().text(), QStringLiteral("1/2"));
        QCOMPARE(shownFares(), faresOf(41, 1, places()));
    }

    void lateNightDoublesEveryFare()
    {
        f_->click(f_->console().Frame6().Check2());
        stepTo(2);
        QList<int> doubled;
        // Ticket 1 at stop 2 normally costs 21, so 42 is expected in the first place.
        for (int fare : faresOf(2, 1, places()))
            doubled << 2 * fare;
        QCOMPARE(shownFares(), doubled);
    }

    void theLampTestLightsEveryPlace()
    {
        // The lit state is there only while the reset pauses, so it has to be checked from inside
        // the pause. The hook must be set before the reset starts.
        f_->pause().whileWaiting = [this] {
            for (int i = 0; i < places(); ++i)
                QCOMPARE(board().fare(i).Value().toString(), QStringLiteral("888"));
        };
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        // Shows that the reset did pause, twice; with no pause the checks in the hook would never
        // have run and the test would prove nothing.
        QCOMPARE(f_->pause().waits.size(), size_t(2));
    }

    void theDisplayClearBlanksTheBoard()
    {
        stepTo(5);
        f_->click(f_->console().Check1());
        // Compared as text, since a blank and a 0 would both read as 0 through toInt(). The second
        // click brings the fares back without a step to another stop.
        QCOMPARE(board().fare(3).Value().toString(), QString());
        f_->click(f_->console().Check1());
        QCOMPARE(shownFares(), faresOf(5, 1, places()));
    }

    // Back to the standard panel, the window is the standard one again.
    void theKindSwitchesTheWindow()
    {
        const QSize large = panel().size();
        QVERIFY(large.width() > 508);
        panel().menu().kind(Form1::Kind::Standard).trigger();
        QCOMPARE(panel().size(), QSize(508, 254));
        panel().menu().kind(Form1::Kind::Large).trigger();
        // Twice the size noted at the start is reached only if switching to the standard panel and
        // back restored the large size exactly.
        panel().setZoom(2);
        QCOMPARE(panel().size(), large * 2);
    }

    // A board made anew in another shape shows the same stop at once.
    void theShapeComesFromItsDialog()
    {
        stepTo(12);
        // Queued before the menu action is triggered, because the action doesn't return while the
        // modal dialog is open. The timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<LargePanelDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->columns().setValue(5);
            dialog->rows().setValue(2);
            dialog->accept();
        });
        panel().menu().largeSettings().trigger();
        QCOMPARE(places(), 10);
        // Five columns by two rows give 10 places, so ticket 12 lies on the second page, which
        // starts at ticket 11. Its fares run from 131 to 140, with no step made after the change.
        QCOMPARE(board().pageMark().text(), QStringLiteral("2/2"));
        QCOMPARE(shownFares(), faresOf(12, 11, 10));
    }

    // Fare data of the standard layout show as they are, with a word once.
    void fareDataOfTheStandardLayoutAreShownWithAWarning()
    {
        Hy3Data data = makeRoute(20);
        // Slot k is kept at index k - 1. Slot 9 gets 2 and the later ones -1 at every stop, while
        // slots 1 to 8 keep the fares makeRoute gave them.
        for (StopRecord& stop : data.stops) {
            for (int k = 9; k <= kFareCount; ++k)
                stop.Fares[static_cast<size_t>(k - 1)] = k == 9 ? 2 : -1;
        }
        f_->writeRoute(12, data);
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        stepTo(3);
        const QStringList texts = f_->shownTexts();
        // One text in all, although the reset was followed by two steps: the warning isn't
        // repeated at each stop.
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.front().contains(QStringLiteral("--layout tickets")));
        // Ticket 1 at stop 3 still shows 10 * 3 + 1, so the warning doesn't keep the fares off the
        // board.
        QCOMPARE(board().fare(0).Value().toInt(), 31);
    }

    // Keyed, the colour covers all but the strip and the places.
    void theKeyColourLeavesTheDisplayParts()
    {
        panel().setKeyColour(QColor(Qt::green));
        const QRegion keyed = panel().keyedRegion();
        QVERIFY(!keyed.isEmpty());
        QVERIFY(!keyed.intersects(board().fare(0).geometry()));
        QVERIFY(!keyed.intersects(board().strip().geometry()));
        const QImage picture = panel().grab().toImage();
        // A pixel near the bottom left corner, outside the strip and the places, must really be
        // painted in the key colour; the checks above look only at the computed region.
        QCOMPARE(picture.pixelColor(2, picture.height() - 2), QColor(Qt::green));
    }
};

QTEST_MAIN(TestLargePanel)
#include "tst_large_panel.moc"
