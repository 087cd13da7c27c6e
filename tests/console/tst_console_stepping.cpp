// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runtime_error.h"
#include "panel/set_prop.h"
#include "tests/console/console_fixture.h"

#include <QGroupBox>

namespace {

using Played = ScriptedConsoleSound::Played;

} // namespace

// Presses the console's two stepping buttons on a small route and checks three results together:
// the current index in the store, the fares on the digits and the sounds played. A test edits the
// options first, then sets the route up, then steps, with 1 for forward and 0 for back. The index
// counts from 0 while faresOf counts stops from 1, so index 4 goes with faresOf(5, n), where n is
// the stop the route was started at. The fixture is built anew for each test, so options, route
// and recorded sounds do not carry over.
class TestConsoleStepping : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

private slots:
    void init() { f_ = std::make_unique<ConsoleFixture>(); }
    void cleanup() { f_.reset(); }

    void backAtTheFirstStopDoesNothing()
    {
        f_->setUpRoute(5);
        // Counted after the set-up, so sounds of the reset itself do not matter and only one added
        // by the step would fail the test.
        const size_t sounds = f_->sound().played.size();
        f_->step(0);
        QCOMPARE(f_->store().CurIndex, qint16(0));
        QCOMPARE(f_->sound().played.size(), sounds);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(1, 1));
    }

    void forwardStopsAtTheLastRecord()
    {
        // Starting at stop 4 of 5 leaves the index at 3, so a single step reaches the last index,
        // 4.
        f_->setUpRoute(5, QStringLiteral("004"));
        f_->step(1);
        QCOMPARE(f_->store().CurIndex, qint16(4));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(5, 4));
        const size_t sounds = f_->sound().played.size();
        // A press at the last record must neither move the index nor sound.
        f_->step(1);
        QCOMPARE(f_->store().CurIndex, qint16(4));
        QCOMPARE(f_->sound().played.size(), sounds);
        // The refused press is not remembered: one step back goes straight from stop 5 to stop 4.
        f_->step(0);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(4, 4));
    }

    // Steps pressed while a stepping sound plays to its end follow it in turn.
    void stepsDuringAWaitedSoundFollowInTurn()
    {
        // The two flags form a pair, and exactly one of them is chosen here. With the waited one,
        // the fares change only after the sound has ended.
        f_->editOptions([](OptionRecord& options) {
            options.soundInfo.bStepSoundSync = kChosen;
            options.soundInfo.bStepSoundAsync = 0;
        });
        f_->setUpRoute(5);
        // Set after the route is up, so that only stepping sounds are held. A held sound leaves a
        // callback in waiting, and calling it stands for the sound reaching its end.
        f_->sound().holdWaited = true;
        f_->step(1);
        f_->step(1);
        f_->step(0);
        // Three presses are in, yet the first stop still shows and just one sound has begun. The
        // other two presses wait without having started theirs.
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(1, 1));
        QCOMPARE(f_->sound().waiting.size(), size_t(1));

        const QVariantList expected[] = {ConsoleFixture::faresOf(2, 1), ConsoleFixture::faresOf(3, 1),
                                         ConsoleFixture::faresOf(2, 1)};
        // Called entries stay in waiting, so its size before release i is i + 1. Release 0 shows
        // stop 2 and starts the second press's sound, release 1 shows stop 3, and release 2
        // carries out the back press and shows stop 2 again, which is index 1.
        for (size_t i = 0; i < std::size(expected); ++i) {
            QCOMPARE(f_->sound().waiting.size(), i + 1);
            f_->sound().waiting.at(i)();
            QCOMPARE(f_->fareDigits(), expected[i]);
        }
        QCOMPARE(f_->store().CurIndex, qint16(1));
    }

    void theFixedSoundPlaysWaitedOrNot_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("to the end first") << true;
        QTest::newRow("while the fares change") << false;
    }

    void theFixedSoundPlaysWaitedOrNot()
    {
        QFETCH(bool, wait);
        f_->editOptions([wait](OptionRecord& options) {
            options.soundInfo.bStepSoundSync = wait ? kChosen : 0;
            options.soundInfo.bStepSoundAsync = wait ? 0 : kChosen;
        });
        f_->setUpRoute(5);
        f_->step(1);
        // The step comes last, so its sound is the last one recorded, whatever the set-up played.
        // The third member of Played tells whether the sound was waited for and so must equal the
        // row's flag.
        QCOMPARE(f_->sound().played.back(), (Played{ConsoleFixture::soundFile(7), QStringLiteral("S2"), wait}));
    }

    void aFareColumnChoosesTheSound_data()
    {
        QTest::addColumn<qint16>("value");
        QTest::addColumn<QString>("sound"); // empty: none
        // Values 1 to 3 choose sound files 8 to 10, the value plus 7. The rows 0 and 4 lie just
        // outside that range and must stay silent.
        QTest::newRow("0") << qint16(0) << QString();
        QTest::newRow("1") << qint16(1) << ConsoleFixture::soundFile(8);
        QTest::newRow("2") << qint16(2) << ConsoleFixture::soundFile(9);
        QTest::newRow("3") << qint16(3) << ConsoleFixture::soundFile(10);
        QTest::newRow("4") << qint16(4) << QString();
    }

    void aFareColumnChoosesTheSound()
    {
        QFETCH(qint16, value);
        QFETCH(QString, sound);
        Hy3Data data = makeRoute(3);
        // Second stop, second column: the stop that the single step below arrives at, and the
        // column that the options name by index 1.
        data.stops[1].Fares[1] = value;
        f_->writeRoute(12, data);
        f_->editOptions([](OptionRecord& options) {
            // The fixed sound has to be off here, as the test wants the column's value alone to
            // choose.
            options.soundInfo.bStepSoundFixed = 0;
            options.soundInfo.bStepSoundByColumn = kChosen;
            options.soundInfo.nStepSoundColumn = 1; // column 2
        });
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        const size_t sounds = f_->sound().played.size();
        f_->step(1);

        // Only what was played after the reset is copied. Comparing whole vectors also catches a
        // second sound, which a look at the last entry would miss.
        const std::vector<Played> played(f_->sound().played.begin() + static_cast<qsizetype>(sounds),
                                         f_->sound().played.end());
        const std::vector<Played> expected =
            sound.isEmpty() ? std::vector<Played>{} : std::vector<Played>{{sound, QStringLiteral("S2"), false}};
        QCOMPARE(played, expected);
        // Digits count from 1, so Fares[1] appears on digit(2). The fare is drawn even where its
        // value chooses no sound.
        QCOMPARE(f_->digit(2), QVariant(value));
    }

    void aFailureWhileSteppingIsReportedAndTheProgramGoesOn()
    {
        Hy3Data data = makeRoute(3);
        // 20000 fits in 16 bits, but the late-night fare is double: 40000 exceeds 32767 and raises
        // Overflow.
        data.stops[1].Fares[0] = 20000;
        f_->writeRoute(12, data);
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        f_->console().Frame6().Check2().setChecked(true);
        f_->step(1);
        QCOMPARE(f_->shownTexts(), QStringList{RuntimeError::describe(RuntimeError::Overflow)});
        // The failed step had already moved on to the second stop, so this next one shows stop 3.
        f_->console().Frame6().Check2().setChecked(false);
        f_->step(1);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(3, 1));
    }

    void listsWithoutSelectionFromStoredOptionsAreReported()
    {
        // These are values that a list without a selection would store. A column index of 1 means
        // column 2, so -1 means column 0.
        f_->editOptions([](OptionRecord& record) {
            record.soundInfo.bStepSoundFixed = 0;
            record.soundInfo.bStepSoundByColumn = -1;
            record.soundInfo.nStepSoundColumn = -1;
            record.degitInfo.nColumnDisp = 1;
            record.degitInfo.nColumnNo = -1;
            record.panelInfo.nSeiriNumStyle = -1;
            record.chimeiInfo.nFontBold = 2;
        });
        // Applying the options to the panel must itself raise nothing: the two messages counted
        // below belong to the reset and the step.
        SetProp(f_->program().state.settings.options, f_->panel(), f_->program().windows.presenter);
        f_->setUpRoute(3);
        f_->step(1);
        // Column 0 is no fare column: the reset and the step each say so, and the program goes on.
        const QString outOfRange = RuntimeError::describe(RuntimeError::SubscriptOutOfRange);
        QCOMPARE(f_->shownTexts(), (QStringList{outOfRange, outOfRange}));
        QCOMPARE(f_->store().CurIndex, qint16(1));
        QVERIFY(f_->console().Command2(1).isEnabled());
    }

    void aFailureOnReleasingDisplayClearIsReported()
    {
        Hy3Data data = makeRoute(3);
        // Doubled, this is -40000, below the 16-bit minimum of -32768. It sits on the first stop,
        // so the reset without late-night fares still succeeds.
        data.stops[0].Fares[0] = -20000;
        f_->writeRoute(12, data);
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        // The late-night box shows at the next redraw only.
        f_->click(f_->console().Frame6().Check2());
        QCOMPARE(f_->digit(1), QVariant(-20000));
        // The first click clears the display and the second releases it. The release redraws the
        // stop with the late-night box ticked, and only there does the doubling overflow.
        f_->click(f_->console().Check1());
        f_->click(f_->console().Check1());
        QCOMPARE(f_->shownTexts(), QStringList{RuntimeError::describe(RuntimeError::Overflow)});
        // Entry and stepping are usable again all the same.
        QVERIFY(f_->console().Command2(1).isEnabled());
        QVERIFY(f_->console().listFrame().isEnabled());
    }

    void displayClearBlanksAndLocksThenRedrawsTheSameStop()
    {
        ConsoleFixture& f = *f_;
        // Puts the stop number on the first digit, which is why digit(1) reads 3 after a start at
        // stop 2 and one step.
        f.editOptions([](OptionRecord& options) {
            options.degitInfo.nStopNoDisp = 1;
            options.degitInfo.nStopNoPos = 0;
        });
        f.setUpRoute(5, QStringLiteral("002"));
        f.step(1);
        const QVariantList shown = f.fareDigits();
        const QImage strip = f.panel().ChimeiCtl().stripImage();

        f.click(f.console().Check1());
        QCOMPARE(f.fareDigits(), QVariantList(8, QString()));
        QCOMPARE(f.panel().ChimeiCtl().stripImage(), f.stripWith(QString(), 0));
        frmCtl& console = f.console();
        // Check1 is not among the locked widgets, as it is the button that ends the clear state.
        const std::initializer_list<QWidget*> locks{&console.Frame1(0),   &console.Frame1(1),   &console.Command2(0),
                                                    &console.Command2(1), &console.grpM_Tape(), &console.Frame6()};
        for (QWidget* locked : locks)
            QVERIFY(!locked->isEnabled());

        // The reset buttons are out of use while the display is clear.
        f.click(console.listFrame().Command1());
        f.click(console.keypadFrame().Command1());
        // The one pause is that of the set-up. A reset let through by either click would have
        // added another.
        QCOMPARE(f.pause().waits.size(), size_t(1));

        f.click(console.Check1());
        QCOMPARE(f.fareDigits(), shown);
        QCOMPARE(f.digit(1), QVariant(3));
        QCOMPARE(f.panel().ChimeiCtl().stripImage(), strip);
        QVERIFY(console.Command2(1).isEnabled());
        QVERIFY(console.listFrame().Command1().isEnabled());
        QVERIFY(f.boxes().shown.empty());
    }
};

QTEST_MAIN(TestConsoleStepping)
#include "tst_console_stepping.moc"
