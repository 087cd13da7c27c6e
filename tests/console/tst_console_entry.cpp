// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_fixture.h"

namespace {

using Played = ScriptedConsoleSound::Played;

// A point of the frame's own background, clear of every control in it.
constexpr QPoint kBackground(4, 160);

} // namespace

// Drives the console's two entry frames, digit lists and keypad, with real mouse events and checks
// what reaches the displays, the sound log, the route store and the fare digits. Each test gets a
// new program in `f_`, which starts with the lists in front. Keypad tests first call
// `bringKeypadToFront()`, and tests that reset with success write the route's data beforehand,
// because the reset reads it.
class TestConsoleEntry : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

    KeypadFrame& keypad() { return f_->console().keypadFrame(); }
    QString routeDisplay() { return keypad().Label2(0).text(); }
    QString stopDisplay() { return keypad().Label2(2).text(); }

    // Digits and the special keys share one index range, so a list such as {kRouteKey, 7} reads as
    // the order of touches.
    void press(std::initializer_list<int> keys)
    {
        for (const int key : keys)
            f_->click(keypad().CommandButton1(key));
    }

    // The entry frame that a user sees at the middle of the entry area.
    QWidget* frontFrame()
    {
        // `childAt` gives the deepest visible widget at the point, so the loop climbs to the
        // console's direct child. The result is null if nothing lies there.
        QWidget* shown = f_->console().childAt(68, 120);
        while (shown && shown->parentWidget() != &f_->console())
            shown = shown->parentWidget();
        return shown;
    }

    void bringKeypadToFront()
    {
        // The double click must land on bare background, as one on a control inside leaves the
        // order of the frames alone.
        QTest::mouseDClick(&f_->console().Frame1(0), Qt::LeftButton, {}, kBackground);
        QCOMPARE(frontFrame(), &keypad());
    }

private slots:
    void init()
    {
        f_ = std::make_unique<ConsoleFixture>();
        // Hit tests and clicks by position need the window laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f_->console()));
    }

    // Destroys the program before the next `init()`, where the assignment would otherwise build
    // the new one while the old still lives.
    void cleanup() { f_.reset(); }

    void theListsAreInFrontAtStart()
    {
        QCOMPARE(frontFrame(), &f_->console().listFrame());
        QCOMPARE(f_->console().EntryMode(), qint16(1));
    }

    void digitKeysWriteTheStopBeforeAnyRouteKey()
    {
        bringKeypadToFront();
        press({1, 2});
        QCOMPARE(stopDisplay(), QStringLiteral("12"));
        QCOMPARE(routeDisplay(), QString());
    }

    void theRouteKeyTakesFiveDigitsAndIgnoresTheSixth()
    {
        bringKeypadToFront();
        press({KeypadFrame::kRouteKey, 0, 0, 0, 1, 2, 3});
        QCOMPARE(routeDisplay(), QStringLiteral("00012"));
        QCOMPARE(stopDisplay(), QString());
        // Every key sounds, the ignored one too.
        const Played key{ConsoleFixture::soundFile(1), QStringLiteral("S1"), false};
        // Seven sounds: the route key and six digits, of which the last, 3, leaves the display at
        // 00012.
        QCOMPARE(f_->sound().played, std::vector<Played>(7, key));
    }

    // The stop key clears only the stop: 12 goes, route 4 stays, then 7, 5, 0 fill the three
    // places and 9 is dropped.
    void theStopKeyStartsTheStopAgain()
    {
        bringKeypadToFront();
        press({1, 2, KeypadFrame::kRouteKey, 4});
        press({KeypadFrame::kStopKey});
        QCOMPARE(stopDisplay(), QString());
        press({7, 5, 0, 9});
        QCOMPARE(stopDisplay(), QStringLiteral("750"));
        QCOMPARE(routeDisplay(), QStringLiteral("4"));
    }

    void everyDigitListShowsADigitTheMouseCanPick()
    {
        ListEntryFrame& frame = f_->console().listFrame();
        QList<QListWidget*> lists;
        for (int i = 0; i < ListEntryFrame::kRouteLists; ++i)
            lists << &frame.List2(i);
        for (int i = 0; i < ListEntryFrame::kStopLists; ++i)
            lists << &frame.List3(i);
        for (QListWidget* list : lists) {
            // With digit 5 at the top, a click 10 pixels below the list's upper edge falls on it.
            list->scrollToItem(list->item(5), QAbstractItemView::PositionAtTop);
            // Where the user sees the list: its left part, clear of the next one.
            const QPoint seen = list->geometry().topLeft() + QPoint(5, 10);
            // Fails if a neighbouring list covers this spot, which a click sent straight to the
            // viewport would not notice.
            QCOMPARE(frame.childAt(seen), list->viewport());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFrom(&frame, seen));
        }
        QCOMPARE(frame.routeText(), QStringLiteral("55555"));
        QCOMPARE(frame.stopText(), QStringLiteral("555"));
    }

    void listTouchesPlayTheirSounds()
    {
        f_->pickDigits(QStringLiteral("3"), QStringLiteral("5"));
        const std::vector<Played> expected{{ConsoleFixture::soundFile(1), QStringLiteral("S1"), false},
                                           {ConsoleFixture::soundFile(0), QStringLiteral("S1"), false}};
        QCOMPARE(f_->sound().played, expected);
        QCOMPARE(f_->console().listFrame().routeText(), QStringLiteral("3"));
        QCOMPARE(f_->console().listFrame().stopText(), QStringLiteral("5"));
    }

    // The data is stored under the number 12, yet the store keeps the text 00012. Starting at stop
    // 2, fare digit 1 shows 0 and digits 2 to 8 show 22 to 28.
    void theListsSetUpTheRouteWithLeadingZerosKept()
    {
        f_->writeRoute(12, makeRoute(4));
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("002"));
        QCOMPARE(f_->store().RouteNoText, QStringLiteral("00012"));
        QCOMPARE(f_->store().StopCount, qint16(4));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 2));
        QVERIFY(f_->boxes().shown.empty());
    }

    // The lists hold route 12, for which no data is written, so only a reset that reads the keypad
    // can give route 7 from stop 3.
    void eachResetReadsItsOwnFrame()
    {
        f_->writeRoute(7, makeRoute(4));
        f_->pickDigits(QStringLiteral("00012"), QStringLiteral("001"));
        bringKeypadToFront();
        press({KeypadFrame::kRouteKey, 7, KeypadFrame::kStopKey, 3});
        f_->click(keypad().Command1());
        QCOMPARE(f_->store().RouteNoText, QStringLiteral("7"));
        QCOMPARE(f_->store().StartStop, qint16(3));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(3, 3));
    }

    void aKeypadResetWithNothingEnteredReadsRouteZeroFromTheFirstStop()
    {
        f_->writeRoute(0, makeRoute(3));
        bringKeypadToFront();
        f_->click(keypad().Command1());
        QCOMPARE(f_->store().RouteNoText, QString());
        QCOMPARE(f_->store().StartStop, qint16(1));
        // At stop 1 from stop 1 no digit is blanked to 0: they show 11 to 18.
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(1, 1));
    }

    void aDoubleClickOnTheFrontFrameSendsItBack()
    {
        frmCtl& console = f_->console();
        QTest::mouseDClick(&console.Frame1(0), Qt::LeftButton, {}, kBackground);
        QCOMPARE(console.EntryMode(), qint16(0));
        QTest::mouseDClick(&console.Frame1(1), Qt::LeftButton, {}, kBackground);
        QCOMPARE(console.EntryMode(), qint16(1));
        QCOMPARE(frontFrame(), &console.listFrame());
    }

    void aDoubleClickOnAControlInsideDoesNotSwitch()
    {
        QLabel* title = f_->console().listFrame().findChild<QLabel*>();
        QVERIFY(title);
        QTest::mouseDClick(title, Qt::LeftButton);
        QTest::mouseDClick(&f_->console().listFrame().List2(0), Qt::LeftButton);
        QCOMPARE(frontFrame(), &f_->console().listFrame());
    }

    // A key without a mask has an empty region and fails the first check. Pixel (2, 2) is cut
    // while its neighbours (3, 2) and (2, 3) stay, which holds the rounding to a single pixel at
    // that corner.
    void theLoadStepRoundsEveryKey()
    {
        for (int k = 0; k < KeypadFrame::kKeys; ++k) {
            const QRegion mask = keypad().CommandButton1(k).mask();
            for (const QPoint kept : {QPoint(15, 13), QPoint(3, 2), QPoint(2, 3), QPoint(27, 23)})
                QVERIFY(mask.contains(kept));
            // The edge, and the corner pixels of the face.
            for (const QPoint trimmed :
                 {QPoint(0, 0), QPoint(1, 13), QPoint(28, 13), QPoint(15, 25), QPoint(2, 2), QPoint(27, 24)})
                QVERIFY2(!mask.contains(trimmed), qPrintable(QStringLiteral("key %1").arg(k)));
        }
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestConsoleEntry)
#include "tst_console_entry.moc"
