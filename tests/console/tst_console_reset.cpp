#include "core/route_load.h"
#include "core/runtime_error.h"
#include "tests/console/console_fixture.h"

namespace {

// Stop 1 of a route whose fares 1 to 3 are the given ones, then plain stops.
Hy3Data routeWithFares(std::initializer_list<qint16> fares)
{
    Hy3Data data = makeRoute(3);
    size_t k = 0;
    for (const qint16 fare : fares)
        data.stops[0].Fares.at(k++) = fare;
    return data;
}

} // namespace

class TestConsoleReset : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

    void tick(QStringView name, bool ticked = true) { f_->options().control<QCheckBox>(name).setChecked(ticked); }
    void choose(QStringView name, int index) { f_->options().control<QComboBox>(name).setCurrentIndex(index); }

private slots:
    void init() { f_ = std::make_unique<ConsoleFixture>(); }
    void cleanup() { f_.reset(); }

    void thePauseShowsTheBannerAndEveryLampThenTheStartStop()
    {
        QVariantList duringPause;
        QImage stripDuringPause;
        f_->pause().whileWaiting = [&] {
            duringPause = f_->fareDigits();
            stripDuringPause = f_->panel().ChimeiCtl().stripImage();
        };
        choose(u"Combo6", 2);
        f_->panel().ChimeiCtl().setTsugiwaMode(2);
        f_->setUpRoute(5, QStringLiteral("002"));

        QCOMPARE(f_->pause().waits, std::vector<int>{3000});
        QCOMPARE(duringPause, QVariantList(8, QStringLiteral("888")));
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
        QTest::newRow("000") << QStringLiteral("000") << 1 << ConsoleFixture::faresOf(1, 1);
        // A start above 8 writes no fare digit.
        QTest::newRow("999") << QStringLiteral("999") << 300 << QVariantList(8, 0);
    }

    void theStartStopIsClamped()
    {
        QFETCH(QString, stopText);
        QFETCH(int, startStop);
        QFETCH(QVariantList, fares);
        f_->setUpRoute(301, stopText);
        QCOMPARE(f_->store().StartStop, qint16(startStop));
        QCOMPARE(f_->store().CurIndex, qint16(startStop - 1));
        QCOMPARE(f_->fareDigits(), fares);
        QVERIFY(f_->boxes().shown.empty());
    }

    void theRouteLoadMessagesEndTheReset_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stopText");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no records") << 0 << QStringLiteral("001") << int(RouteLoad::NoRecords);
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
        QVERIFY(f_->pause().waits.empty());
        QVERIFY(!f_->console().Command2(1).isEnabled());
    }

    void aMissingFileChangesNeitherStoreNorPanel()
    {
        f_->setUpRoute(5, QStringLiteral("003"));
        f_->step(1);
        const QVariantList shown = f_->fareDigits();
        f_->resetFromLists(QStringLiteral("00099"), QStringLiteral("001"));

        QCOMPARE(f_->shownTexts(), QStringList{QStringLiteral("指定した系統のデータがありません...")});
        QCOMPARE(f_->boxes().shown.front().icon, MessageBoxes::Icon::None);
        QCOMPARE(f_->store().StopCount, qint16(5));
        QCOMPARE(f_->store().CurIndex, qint16(3));
        QCOMPARE(f_->store().entry(4).Chimei, QStringLiteral("停留所4"));
        QCOMPARE(f_->fareDigits(), shown);
        QVERIFY(f_->console().Command2(1).isEnabled());
        QCOMPARE(f_->pause().waits.size(), size_t(1));
    }

    void aSecondResetDuringTheFirstIsIgnored()
    {
        f_->writeRoute(12, makeRoute(5));
        f_->pickDigits(QStringLiteral("00012"), QStringLiteral("001"));
        f_->pause().whileWaiting = [this] { f_->click(f_->console().listFrame().Command1()); };
        f_->click(f_->console().listFrame().Command1());
        QCOMPARE(f_->pause().waits.size(), size_t(1));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(1, 1));
        // Once it is over, a reset runs again.
        f_->pause().whileWaiting = nullptr;
        f_->click(f_->console().listFrame().Command1());
        QCOMPARE(f_->pause().waits.size(), size_t(2));
    }

    void faresFromTheStartStopLeaveTheDigitsBeforeItAtZero()
    {
        f_->setUpRoute(8, QStringLiteral("003"));
        f_->step(1);
        f_->step(1);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(5, 3));
    }

    void lateNightDoublesButKeepsMinusOneAndZero()
    {
        f_->writeRoute(12, routeWithFares({210, -1, 0}));
        f_->console().Frame6().Check2().setChecked(true);
        tick(u"Check3(3)");
        choose(u"Combo4(3)", 7); // digit 8
        choose(u"Combo4(4)", 0); // fare column 1
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        const QVariantList shown = f_->fareDigits();
        QCOMPARE(shown.mid(0, 3), (QVariantList{420, -1, 0}));
        QCOMPARE(shown.at(7), QVariant(210));
    }

    void aDoubledFareThatOverflowsIsReported()
    {
        f_->writeRoute(12, routeWithFares({100, 20000, 300}));
        f_->console().Frame6().Check2().setChecked(true);
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        QCOMPARE(f_->shownTexts(), QStringList{RuntimeError::describe(RuntimeError::Overflow)});
        // The digits before the overflow have their doubled fares.
        QCOMPARE(f_->digit(1), QVariant(200));
        QCOMPARE(f_->digit(2), QVariant(0));
    }

    void informationDigits_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QList<int>>("lists"); // Combo4(0) to Combo4(4)
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QVariant>("value");
        const QList<int> none{-1, -1, -1, -1, -1};
        QTest::newRow("stop order") << QStringList{u"Check3(0)"_qs} << QList<int>{7, -1, -1, -1, -1} << 2 << 8
                                    << QVariant(2);
        QTest::newRow("stop order from 0 at stop 1")
            << QStringList{u"Check3(0)"_qs, u"Check3(4)"_qs} << QList<int>{7, -1, -1, -1, -1} << 1 << 8 << QVariant(0);
        QTest::newRow("stop order from 0 at stop 2")
            << QStringList{u"Check3(0)"_qs, u"Check3(4)"_qs} << QList<int>{7, -1, -1, -1, -1} << 2 << 8 << QVariant(1);
        QTest::newRow("ticket number") << QStringList{u"Check3(1)"_qs} << QList<int>{-1, 2, -1, -1, -1} << 3 << 3
                                       << QVariant(3);
        QTest::newRow("route number as text")
            << QStringList{u"Check3(2)"_qs} << QList<int>{-1, -1, 0, -1, -1} << 1 << 1 << QVariant(u"00012"_qs);
        QTest::newRow("data column over ticket number")
            << QStringList{u"Check3(1)"_qs, u"Check3(3)"_qs} << QList<int>{-1, 3, -1, 3, 149} << 2 << 4
            << QVariant(20 + 150);
        QTest::newRow("no position is the hidden digit")
            << QStringList{u"Check3(1)"_qs} << none << 2 << 0 << QVariant(2);
    }

    void informationDigits()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QList<int>, lists);
        QFETCH(int, stop);
        QFETCH(int, digit);
        QFETCH(QVariant, value);
        for (const QString& name : ticked)
            tick(name);
        for (int k = 0; k < 5; ++k)
            choose(QStringLiteral("Combo4(%1)").arg(k), lists.at(k));
        f_->setUpRoute(5);
        for (int s = 1; s < stop; ++s)
            f_->step(1);
        QCOMPARE(f_->digit(digit), value);
    }

    void theFirstStopGoesWithoutThePrefixAndTheNextWithIt()
    {
        choose(u"Combo6", 2);
        f_->setUpRoute(5);
        const QImage first = f_->panel().ChimeiCtl().stripImage();
        QCOMPARE(f_->panel().ChimeiCtl().TsugiwaMode(), qint16(2));
        f_->step(1);
        const QImage second = f_->panel().ChimeiCtl().stripImage();

        QCOMPARE(first, f_->stripWith(QStringLiteral("停留所1"), 0));
        QVERIFY(first != f_->stripWith(QStringLiteral("停留所1"), 2));
        QCOMPARE(second, f_->stripWith(QStringLiteral("停留所2"), 2));
    }

    void thePreviewGetsTheTicketOfTheStop()
    {
        tick(u"chkUseSeiriPrev");
        f_->options().control<QLineEdit>(u"txtSeiriPlgDir").setText(QStringLiteral("/plugins/ticket.4SP"));
        f_->setUpRoute(5, QStringLiteral("002"));
        f_->step(1);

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
        QCOMPARE(f_->console().picSeirikenPrev().image().pixelColor(2, 2), QColor(Qt::black));
    }

    void thePluginMayRenameTheStop()
    {
        tick(u"chkUseSeiriPrev");
        f_->program().seiriken.renamed = QStringLiteral("改名");
        f_->setUpRoute(5);
        QCOMPARE(f_->store().entry(1).Chimei, QStringLiteral("改名"));
        QCOMPARE(f_->panel().ChimeiCtl().stripImage(), f_->stripWith(QStringLiteral("改名"), 0));
    }

    void withThePreviewOffThePictureIsClearedAndStaysBlank()
    {
        tick(u"chkUseSeiriPrev");
        f_->setUpRoute(5);
        tick(u"chkUseSeiriPrev", false);
        f_->step(1);
        QCOMPARE(f_->program().seiriken.tickets.size(), size_t(1));
        const QImage& picture = f_->console().picSeirikenPrev().image();
        QCOMPARE(picture.size(), QSize(220, 93));
        QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::white));
    }

    void theKeptDateIsTheOneTheLastResetCaptured()
    {
        tick(u"chkUseSeiriPrev");
        f_->options().Label10().setText(QStringLiteral("2008/01/14"));
        f_->options().control<QRadioButton>(u"Option4(2)").setChecked(true);
        f_->setUpRoute(5);
        f_->options().Label10().setText(QStringLiteral("2009/09/09"));
        f_->options().control<QRadioButton>(u"Option4(1)").setChecked(true);
        f_->step(1);
        QCOMPARE(f_->program().seiriken.tickets.back().date, QStringLiteral("2008/01/14"));
    }

    void theSetUpDateFollowsTheDateOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("date");
        QTest::newRow("system date") << QStringLiteral("Option4(0)") << QStringLiteral("03-05-2008");
        QTest::newRow("kept date") << QStringLiteral("Option4(1)") << QStringLiteral("03-05-2008");
        QTest::newRow("fixed date") << QStringLiteral("Option4(2)") << QStringLiteral("2008/01/14");
    }

    void theSetUpDateFollowsTheDateOption()
    {
        QFETCH(QString, option);
        QFETCH(QString, date);
        f_->options().Label10().setText(QStringLiteral("2008/01/14"));
        f_->options().control<QRadioButton>(option).setChecked(true);
        f_->setUpRoute(3);
        QCOMPARE(f_->console().SetupDate(), date);
    }
};

QTEST_MAIN(TestConsoleReset)
#include "tst_console_reset.moc"
