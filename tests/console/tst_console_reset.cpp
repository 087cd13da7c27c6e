// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_load.h"
#include "core/runtime_error.h"
#include "tests/console/console_fixture.h"

#include <QTimer>

namespace {

// Stop 1 of a route whose fares 1 to 3 are the given ones, then plain stops.
Hy3Data routeWithFares(std::initializer_list<qint16> fares)
{
    // The fares after the given ones keep the values from makeRoute, and at() throws if more are
    // given than a stop can hold.
    Hy3Data data = makeRoute(3);
    size_t k = 0;
    for (const qint16 fare : fares)
        data.stops[0].Fares.at(k++) = fare;
    return data;
}

} // namespace

// Lets the table of informationDigits carry whole option records as column values.
Q_DECLARE_METATYPE(DegitInfo)

class TestConsoleReset : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

    void edit(const std::function<void(OptionRecord&)>& change) { f_->editOptions(change); }
    void usePreview(bool used = true)
    {
        edit([used](OptionRecord& options) { options.seirikenInfo.nUseSeiriPrev = used ? 1 : 0; });
    }
    // The option is passed as a member pointer, so one helper serves the three date flags.
    void chooseDate(qint16 SeirikenInfo::*option, const QString& fixedDate)
    {
        edit([option, &fixedDate](OptionRecord& options) {
            SeirikenInfo& ticket = options.seirikenInfo;
            // The flags exclude each other: all three are cleared before the chosen one is set, so
            // no earlier choice remains. The fixed date is stored whichever is chosen, which lets
            // a test show that the other options ignore it.
            ticket.bDatePerPrint = ticket.bDatePerRoute = ticket.bDateFixed = 0;
            ticket.*option = kChosen;
            ticket.strFixedDate = fixedDate;
        });
    }

private slots:
    void init() { f_ = std::make_unique<ConsoleFixture>(); }
    void cleanup() { f_.reset(); }

    void thePauseShowsTheBannerAndEveryLampThenTheStartStop()
    {
        QVariantList duringPause;
        QImage stripDuringPause;
        // The panel is recorded from inside the pause, because by the time the reset returns the
        // start stop has replaced the banner and the lamps.
        f_->pause().whileWaiting = [&] {
            duringPause = f_->fareDigits();
            stripDuringPause = f_->panel().ChimeiCtl().stripImage();
        };
        edit([](OptionRecord& options) { options.chimeiInfo.nTsugiwaMode = 2; });
        // The strip gets the mode directly as well, so a banner drawn with the prefix would show
        // up in the comparison below.
        f_->panel().ChimeiCtl().setTsugiwaMode(2);
        f_->setUpRoute(5, QStringLiteral("002"));

        QCOMPARE(f_->pause().waits, std::vector<int>{3000});
        QCOMPARE(duringPause, QVariantList(8, QStringLiteral("888")));
        // Stop 2 with the start at stop 2, so digit 1 has no fare to show.
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 2));
        QVERIFY(f_->console().Command2(0).isEnabled());
        QVERIFY(f_->console().Command2(1).isEnabled());
        QVERIFY(f_->console().Check1().isEnabled());
        // The banner goes without the prefix, whatever the mode is.
        QCOMPARE(stripDuringPause, f_->stripWith(QStringLiteral("系統選別中"), 0));
        QCOMPARE(f_->sound().played.back(),
                 (ScriptedConsoleSound::Played{ConsoleFixture::soundFile(0), QStringLiteral("S1"), false}));
    }

    void theStartStopIsClamped_data()
    {
        QTest::addColumn<QString>("stopText");
        QTest::addColumn<int>("startStop");
        QTest::addColumn<QVariantList>("fares");
        // Stop texts outside the range are pulled to its ends, 000 to 1 and 999 to 300, and no
        // message is shown.
        QTest::newRow("000") << QStringLiteral("000") << 1 << ConsoleFixture::faresOf(1, 1);
        // A start above 8 writes no fare digit.
        QTest::newRow("999") << QStringLiteral("999") << 300 << QVariantList(8, 0);
    }

    void theStartStopIsClamped()
    {
        QFETCH(QString, stopText);
        QFETCH(int, startStop);
        QFETCH(QVariantList, fares);
        // 301 stops are needed so that the highest start, 300, is not the last record, which would
        // end the reset with a message.
        f_->setUpRoute(301, stopText);
        QCOMPARE(f_->store().StartStop, qint16(startStop));
        // StartStop counts from 1 and CurIndex from 0, so a start at 300 gives index 299.
        QCOMPARE(f_->store().CurIndex, qint16(startStop - 1));
        QCOMPARE(f_->fareDigits(), fares);
        QVERIFY(f_->boxes().shown.empty());
    }

    void theRouteLoadMessagesEndTheReset_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stopText");
        QTest::addColumn<int>("outcome");
        // The outcome goes through the table as an int and is cast back to RouteLoad where the
        // message is looked up.
        QTest::newRow("no records") << 0 << QStringLiteral("001") << int(RouteLoad::NoRecords);
        // Record 5 of 5 exists, yet it cannot be the start. The check is against the last record,
        // not just the end of the data.
        QTest::newRow("start on the last record") << 5 << QStringLiteral("005") << int(RouteLoad::StartBeyondData);
    }

    void theRouteLoadMessagesEndTheReset()
    {
        QFETCH(int, count);
        QFETCH(QString, stopText);
        QFETCH(int, outcome);
        f_->setUpRoute(count, stopText);
        QCOMPARE(f_->shownTexts(), QStringList{routeLoadMessage(RouteLoad(outcome))});
        QCOMPARE(f_->boxes().shown.front().title, QString());
        // The message comes before the lamp test, so there was no wait and the data buttons stay
        // disabled.
        QVERIFY(f_->pause().waits.empty());
        QVERIFY(!f_->console().Command2(1).isEnabled());
    }

    void aMissingFileChangesNeitherStoreNorPanel()
    {
        // Builds a state that differs from a fresh console: start at stop 3, then one step, so
        // CurIndex is 3 and stop 4 is shown.
        f_->setUpRoute(5, QStringLiteral("003"));
        f_->step(1);
        const QVariantList shown = f_->fareDigits();
        // No file was written for route 99, so the load fails.
        f_->resetFromLists(QStringLiteral("00099"), QStringLiteral("001"));

        QCOMPARE(f_->shownTexts(), QStringList{QStringLiteral("指定した系統のデータがありません...")});
        QCOMPARE(f_->boxes().shown.front().icon, MessageBoxes::Icon::None);
        QCOMPARE(f_->store().StopCount, qint16(5));
        QCOMPARE(f_->store().CurIndex, qint16(3));
        QCOMPARE(f_->store().entry(4).Chimei, QStringLiteral("停留所4"));
        QCOMPARE(f_->fareDigits(), shown);
        QVERIFY(f_->console().Command2(1).isEnabled());
        // The one wait belongs to the first reset; the failed one ended before its lamp test.
        QCOMPARE(f_->pause().waits.size(), size_t(1));
    }

    void aSecondResetDuringTheFirstIsIgnored()
    {
        f_->writeRoute(12, makeRoute(5));
        f_->pickDigits(QStringLiteral("00012"), QStringLiteral("001"));
        // Clicks reset again while the first is still inside its pause, as an impatient user
        // could.
        f_->pause().whileWaiting = [this] { f_->click(f_->console().listFrame().Command1()); };
        f_->click(f_->console().listFrame().Command1());
        // Had the nested click been taken, it would have started a pause of its own and the count
        // would be above 1.
        QCOMPARE(f_->pause().waits.size(), size_t(1));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(1, 1));
        // Once it is over, a reset runs again.
        f_->pause().whileWaiting = nullptr;
        // The callback is cleared beforehand, so this reset runs once without a nested click. It
        // also shows that the guard is released when a reset ends.
        f_->click(f_->console().listFrame().Command1());
        QCOMPARE(f_->pause().waits.size(), size_t(2));
    }

    void aStepPressedDuringTheResetShowsOneWholeStop_data()
    {
        QTest::addColumn<bool>("duringThePause");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString longFirst = QStringLiteral("県立総合医療ｾﾝﾀｰ正面玄関前");
        const QString longSecond = QStringLiteral("市役所前・中央図書館入口");
        // The rows combine the two moments of the press with names that fit the strip and names
        // that scroll, because a scrolling name keeps the reset busy after the pause.
        QTest::newRow("during the lamp test") << true << QStringLiteral("駅前") << QStringLiteral("本町二丁目");
        QTest::newRow("during the lamp test, names that scroll") << true << longFirst << longSecond;
        QTest::newRow("during the first scroll") << false << longFirst << QStringLiteral("本町二丁目");
        QTest::newRow("during the first scroll, the next name scrolling") << false << longFirst << longSecond;
    }

    // The press waits until the reset has shown its stop whole, then runs.
    void aStepPressedDuringTheResetShowsOneWholeStop()
    {
        QFETCH(bool, duringThePause);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // With the preview on, each stop shown leaves a ticket, which gives the test a record of
        // the stops in their order.
        usePreview();
        edit([](OptionRecord& options) { options.chimeiInfo.nTsugiwaMode = 2; });
        Hy3Data data = makeRoute(5);
        data.stops[0].Chimei = first;
        data.stops[1].Chimei = second;
        f_->writeRoute(12, data);
        // Queues the press on the event loop instead of stepping in place, as a real click would
        // arrive. It runs when events are next processed.
        const auto pressForward = [this] { QTimer::singleShot(0, this, [this] { f_->step(1); }); };
        if (duringThePause)
            f_->pause().whileWaiting = pressForward;

        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        ChimeiCtl_DX& strip = f_->panel().ChimeiCtl();
        if (!duringThePause) {
            // The reset has returned but the first name is still moving. Advancing the clock and
            // ticking once puts the press into the middle of the scroll, not at its start.
            QVERIFY(strip.isScrolling());
            f_->program().clock.advance(2000);
            strip.scrollTick();
            pressForward();
        }
        // Gives the queued press its turn, so the checks below see the state after the step.
        QCoreApplication::processEvents();

        QCOMPARE(f_->store().CurIndex, qint16(1));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 1));
        const std::vector<SeirikenTicket>& tickets = f_->program().seiriken.tickets;
        // Two tickets, the first stop's and then the second's: neither stop was skipped or drawn
        // twice.
        QCOMPARE(tickets.size(), size_t(2));
        QCOMPARE(tickets.front().chimei, first);
        QCOMPARE(tickets.back().chimei, second);
        QCOMPARE(tickets.back().stop, qint16(2));
        // Names of up to 6 characters fit. The short second name has 5 and rests, the long one has
        // 12 and scrolls.
        const bool scrolls = second.size() > 6;
        QCOMPARE(strip.isScrolling(), scrolls);
        // At rest at the left edge, or starting from the right one.
        QCOMPARE(strip.findChild<QWidget*>(QStringLiteral("Picture1"))->x(), scrolls ? ChimeiCtl_DX::kWidth : 0);
        const QImage shown = strip.stripImage();
        // The strip's image is compared whole, wherever it has scrolled to, so leftovers of the
        // first name or a missing prefix would show.
        QCOMPARE(shown, f_->stripWith(second, 2));
    }

    void faresFromTheStartStopLeaveTheDigitsBeforeItAtZero()
    {
        // Starts at stop 3 and steps twice to stop 5. Digits 1 and 2 belong to stops before the
        // start and stay at 0.
        f_->setUpRoute(8, QStringLiteral("003"));
        f_->step(1);
        f_->step(1);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(5, 3));
    }

    void lateNightDoublesButKeepsMinusOneAndZero()
    {
        // One fare of each kind: 210 doubles to 420, -1 stands for no fare and must not become -2,
        // and 0 stays 0.
        f_->writeRoute(12, routeWithFares({210, -1, 0}));
        // Ticked before the reset, since the fares are doubled as they are written to the digits.
        f_->console().Frame6().Check2().setChecked(true);
        edit([](OptionRecord& options) {
            options.degitInfo.nColumnDisp = 1;
            options.degitInfo.nColumnPos = 7; // digit 8
            options.degitInfo.nColumnNo = 0;  // fare column 1
        });
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        const QVariantList shown = f_->fareDigits();
        QCOMPARE(shown.mid(0, 3), (QVariantList{420, -1, 0}));
        // Digit 8 shows the same fare column as digit 1 but as plain data, so it has 210 and not
        // 420.
        QCOMPARE(shown.at(7), QVariant(210));
    }

    void aDoubledFareThatOverflowsIsReported()
    {
        // Fares are 16-bit: 20000 doubled is 40000, above the limit of 32767. The fare of 100
        // before it still fits.
        f_->writeRoute(12, routeWithFares({100, 20000, 300}));
        f_->console().Frame6().Check2().setChecked(true);
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        QCOMPARE(f_->shownTexts(), QStringList{RuntimeError::describe(RuntimeError::Overflow)});
        // The digits before the overflow have their doubled fares.
        QCOMPARE(f_->digit(1), QVariant(200));
        // The overflow stops the writing at this digit, so it keeps the 0 it had.
        QCOMPARE(f_->digit(2), QVariant(0));
    }

    void informationDigits_data()
    {
        QTest::addColumn<DegitInfo>("options");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QVariant>("value");
        // Each record starts from the defaults and switches on just what its row is about, so the
        // digit read can have no other source.
        DegitInfo order;
        order.nStopNoDisp = 1;
        // Positions count from 0 and digits from 1, so position 7 is digit 8 and position -1 comes
        // out as digit 0.
        order.nStopNoPos = 7;
        DegitInfo orderFromZero = order;
        orderFromZero.nStopNoFromZero = 1;
        DegitInfo ticket;
        ticket.nSeiriNoDisp = 1;
        ticket.nSeiriNoPos = 2;
        DegitInfo route;
        route.nRouteNoDisp = 1;
        DegitInfo columnOverTicket;
        // Both items are sent to position 3. The data column must win, so it has to be written
        // after the ticket number.
        columnOverTicket.nSeiriNoDisp = 1;
        columnOverTicket.nSeiriNoPos = 3;
        columnOverTicket.nColumnDisp = 1;
        columnOverTicket.nColumnPos = 3;
        columnOverTicket.nColumnNo = 149;
        DegitInfo noPosition;
        noPosition.nSeiriNoDisp = 1;
        noPosition.nSeiriNoPos = -1;
        QTest::newRow("stop order") << order << 2 << 8 << QVariant(2);
        QTest::newRow("stop order from 0 at stop 1") << orderFromZero << 1 << 8 << QVariant(0);
        QTest::newRow("stop order from 0 at stop 2") << orderFromZero << 2 << 8 << QVariant(1);
        QTest::newRow("ticket number") << ticket << 3 << 3 << QVariant(3);
        QTest::newRow("route number as text") << route << 1 << 1 << QVariant(u"00012"_qs);
        // Column number 149 counts from 0 and means fare 150. At stop 2 the test route has 2 * 10
        // + 150 = 170 there.
        QTest::newRow("data column over ticket number") << columnOverTicket << 2 << 4 << QVariant(20 + 150);
        QTest::newRow("no position is the hidden digit") << noPosition << 2 << 0 << QVariant(2);
    }

    void informationDigits()
    {
        QFETCH(DegitInfo, options);
        QFETCH(int, stop);
        QFETCH(int, digit);
        QFETCH(QVariant, value);
        // Replaces the whole record, so no digit option from the fixture mixes with those of the
        // row.
        edit([&options](OptionRecord& record) { record.degitInfo = options; });
        f_->setUpRoute(5);
        // The reset shows stop 1, so reaching a stop takes one step less than its number: two for
        // stop 3, none for stop 1.
        for (int s = 1; s < stop; ++s)
            f_->step(1);
        QCOMPARE(f_->digit(digit), value);
    }

    void theFirstStopGoesWithoutThePrefixAndTheNextWithIt()
    {
        edit([](OptionRecord& options) { options.chimeiInfo.nTsugiwaMode = 2; });
        f_->setUpRoute(5);
        const QImage first = f_->panel().ChimeiCtl().stripImage();
        // The mode is back at 2 after the first stop was drawn without the prefix, so leaving it
        // out changes no setting.
        QCOMPARE(f_->panel().ChimeiCtl().TsugiwaMode(), qint16(2));
        f_->step(1);
        const QImage second = f_->panel().ChimeiCtl().stripImage();

        QCOMPARE(first, f_->stripWith(QStringLiteral("停留所1"), 0));
        // Proves that the prefix alters the picture at all. Without this the comparison above
        // could pass in either mode.
        QVERIFY(first != f_->stripWith(QStringLiteral("停留所1"), 2));
        QCOMPARE(second, f_->stripWith(QStringLiteral("停留所2"), 2));
    }

    void thePreviewGetsTheTicketOfTheStop()
    {
        edit([](OptionRecord& options) {
            options.seirikenInfo.nUseSeiriPrev = 1;
            options.seirikenInfo.strPlginFile = QStringLiteral("/plugins/ticket.4SP");
        });
        f_->setUpRoute(5, QStringLiteral("002"));
        f_->step(1);

        // The reset at stop 2 made the first ticket and the step made this one, for stop 3. Date
        // and time come from the fixture's clock.
        const SeirikenTicket expected{QStringLiteral("/plugins/ticket.4SP"),
                                      QStringLiteral("停留所3"),
                                      QStringLiteral("03-05-2008"),
                                      QStringLiteral("09:05:33"),
                                      12,
                                      3,
                                      3,
                                      -1};
        QCOMPARE(f_->program().seiriken.tickets.size(), size_t(2));
        QVERIFY(f_->program().seiriken.tickets.back() == expected);
        // The drawing also reached the picture box, not just the record of tickets.
        QCOMPARE(f_->console().picSeirikenPrev().image().pixelColor(2, 2), QColor(Qt::black));
    }

    void thePluginMayRenameTheStop()
    {
        usePreview();
        // Set before the reset, because the name comes back while the ticket for the stop is being
        // drawn.
        f_->program().seiriken.renamed = QStringLiteral("改名");
        f_->setUpRoute(5);
        // The new name replaces the one in the store, and the strip shows it too, so the ticket
        // has to be drawn before the strip.
        QCOMPARE(f_->store().entry(1).Chimei, QStringLiteral("改名"));
        QCOMPARE(f_->panel().ChimeiCtl().stripImage(), f_->stripWith(QStringLiteral("改名"), 0));
    }

    void withThePreviewOffThePictureIsClearedAndStaysBlank()
    {
        usePreview();
        f_->setUpRoute(5);
        // Switched off after a ticket has been drawn, so there is a black corner to clear.
        usePreview(false);
        f_->step(1);
        // The count is still that of the reset: the step asked for no drawing.
        QCOMPARE(f_->program().seiriken.tickets.size(), size_t(1));
        const QImage& picture = f_->console().picSeirikenPrev().image();
        QCOMPARE(picture.size(), QSize(220, 93));
        QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::white));
    }

    void theKeptDateIsTheOneTheLastResetCaptured()
    {
        usePreview();
        // The reset runs with the fixed date chosen and captures 2008/01/14 as the date to keep.
        chooseDate(&SeirikenInfo::bDateFixed, QStringLiteral("2008/01/14"));
        f_->setUpRoute(5);
        // Switches to the kept date and changes the fixed one. The step must use the date from the
        // reset, neither the new fixed date nor the clock's.
        chooseDate(&SeirikenInfo::bDatePerRoute, QStringLiteral("2009/09/09"));
        f_->step(1);
        QCOMPARE(f_->program().seiriken.tickets.back().date, QStringLiteral("2008/01/14"));
    }

    void theSetUpDateFollowsTheDateOption_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("date");
        QTest::newRow("system date") << 0 << QStringLiteral("03-05-2008");
        // Gives the same date as the row above, because the reset itself has just captured it from
        // the clock.
        QTest::newRow("kept date") << 1 << QStringLiteral("03-05-2008");
        QTest::newRow("fixed date") << 2 << QStringLiteral("2008/01/14");
    }

    void theSetUpDateFollowsTheDateOption()
    {
        QFETCH(int, option);
        QFETCH(QString, date);
        // The order must match the option numbers in the table, which are used as indexes here.
        constexpr std::array dateOptions{&SeirikenInfo::bDatePerPrint, &SeirikenInfo::bDatePerRoute,
                                         &SeirikenInfo::bDateFixed};
        // The fixed date is filled in for each row, so the first two show that it is ignored
        // unless its own option is chosen.
        chooseDate(dateOptions.at(static_cast<size_t>(option)), QStringLiteral("2008/01/14"));
        f_->setUpRoute(3);
        QCOMPARE(f_->program().windows.session.SetupDate(), date);
    }
};

QTEST_MAIN(TestConsoleReset)
#include "tst_console_reset.moc"
