// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_fixture.h"

#include <QSignalSpy>

// The console from the keyboard alone.
class TestConsoleKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

    // Sends the key with Alt held. Without a target it goes to the console window itself, so the
    // command has to be found through its shortcut and not through a focused child.
    void press(Qt::Key key, QWidget* target = nullptr)
    {
        QTest::keyClick(target ? target : &f_->console(), key, Qt::AltModifier);
    }

private slots:
    void init()
    {
        // A new fixture for each test keeps a route set up by one test from enabling the buttons
        // for the next.
        f_ = std::make_unique<ConsoleFixture>();
        f_->console().activateWindow();
        // Qt matches a window's shortcuts while that window is active, so a key sent before
        // activation would be lost and the tests would fail for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(&f_->console()));
    }

    void cleanup() { f_.reset(); }

    // The key and the button trigger one command, and the button names the key.
    void eachKeyPressesItsButton_data()
    {
        using Command = ConsoleController::Command;
        QTest::addColumn<int>("key");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("button");
        QTest::newRow("data forward") << int(Qt::Key_Right) << Command::DataForward << QStringLiteral("forward");
        QTest::newRow("data back") << int(Qt::Key_Left) << Command::DataBack << QStringLiteral("back");
        QTest::newRow("display clear") << int(Qt::Key_C) << Command::Clear << QStringLiteral("clear");
        QTest::newRow("late-night") << int(Qt::Key_N) << Command::LateNight << QStringLiteral("late-night");
        QTest::newRow("reset") << int(Qt::Key_R) << Command::Reset << QStringLiteral("reset");
    }

    void eachKeyPressesItsButton()
    {
        QFETCH(int, key);
        QFETCH(ConsoleController::Command, command);
        QFETCH(QString, button);
        // The data buttons are disabled until a reset has run, and a disabled button's key does
        // nothing, so the route has to be set up before the press.
        f_->setUpRoute(5);
        frmCtl& console = f_->console();
        // The cast to the base class gives the branches a common type, so one reference can stand
        // for buttons of different classes.
        QAbstractButton& target = button == u"forward"      ? console.Command2(frmCtl::kDataForward)
                                  : button == u"back"       ? console.Command2(frmCtl::kDataBack)
                                  : button == u"clear"      ? console.Check1()
                                  : button == u"late-night" ? static_cast<QAbstractButton&>(console.Frame6().Check2())
                                                            : console.listFrame().Command1();
        // Created after the route is set up, so the count holds what the key press caused and
        // nothing from the setup.
        QSignalSpy triggered(&f_->program().windows.controller.action(command), &QAction::triggered);
        press(Qt::Key(key));
        QCOMPARE(triggered.size(), 1);
        // The shortcut is compared in the platform's native spelling, because that is the form the
        // tooltip shows to the user.
        QVERIFY(target.toolTip().contains(QKeySequence(Qt::ALT | Qt::Key(key)).toString(QKeySequence::NativeText)));
    }

    void stepsThroughARouteFromTheKeyboard()
    {
        // Writing the file and picking the digits loads nothing yet; Alt+R does the reset. It
        // starts at stop 1, two steps forward reach stop 3, and one back returns to stop 2.
        f_->writeRoute(12, makeRoute(5));
        f_->pickDigits(QStringLiteral("00012"), QStringLiteral("001"));
        press(Qt::Key_R);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(3, 1));
        press(Qt::Key_Left);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 1));
    }

    // Before any reset the data buttons are disabled, and so are their keys.
    void aKeyDoesNothingWhileItsButtonIsDisabled()
    {
        QVERIFY(!f_->console().Command2(frmCtl::kDataForward).isEnabled());
        QSignalSpy clicked(&f_->console().Command2(frmCtl::kDataForward), &QAbstractButton::clicked);
        press(Qt::Key_Right);
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(f_->store().CurIndex, qint16(0));
    }

    // The arrows still pick a digit in a focused list: the keys take none of its own.
    void aFocusedListKeepsItsKeys()
    {
        f_->setUpRoute(5);
        QListWidget& list = f_->console().listFrame().List3(2);
        list.setFocus();
        const int before = list.currentRow();
        // Sent to the list without Alt. The row must move by one while CurIndex stays 0, which
        // shows that the route did not step along with the list.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentRow(), before + 1);
        QCOMPARE(f_->store().CurIndex, qint16(0));
    }
};

// QTEST_MAIN supplies the application object the widgets need. The moc file is included after it
// because the class has Q_OBJECT inside a .cpp file.
QTEST_MAIN(TestConsoleKeys)
#include "tst_console_keys.moc"
