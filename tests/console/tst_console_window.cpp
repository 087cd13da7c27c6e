// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runtime_error.h"
#include "core/version_text.h"
#include "tests/console/console_fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>

namespace {

// Whether any pixel inside the button's edge is near black, as a caption in black is drawn.
bool hasBlackInk(const QImage& image)
{
    // Leaves out the button's border, whose dark lines would count as ink. An image of 6 pixels or
    // less in either direction has no inside and gives false.
    constexpr int kEdge = 3;
    for (int y = kEdge; y < image.height() - kEdge; ++y) {
        for (int x = kEdge; x < image.width() - kEdge; ++x) {
            // Lightness runs from 0 to 255, so the limit is 48: black strokes fall below it, while
            // a disabled button's grey caption has to stay above it.
            if (image.pixelColor(x, y).lightness() < 0x30)
                return true;
        }
    }
    return false;
}

} // namespace

// Looks at the program's windows as a user meets them: captions, button colours, the two sliders,
// the version box, the settings window and the ways of quitting. Pictures are compared by grabbing
// a widget or asking the strip for its image, with the reference taken before the action or drawn
// by stripWith. Questions and dialogs are answered by values or hooks that must be in place before
// the click or close that raises them.
class TestConsoleWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;

    // The caption and the version box name the model after the executable, so the expected text is
    // derived the same way and holds for any name of the test binary.
    static QString model() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

private slots:
    void init()
    {
        f_ = std::make_unique<ConsoleFixture>();
        // The simulated mouse clicks and the checks on visibility need a window that is really on
        // screen. If it does not appear, the test itself is not run.
        QVERIFY(QTest::qWaitForWindowExposed(&f_->console()));
    }

    void cleanup() { f_.reset(); }

    // The faces are the design's flat colours, enabled or not.
    void graphicalButtonsShowTheirDesignColours_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<uint>("face");
        // The u suffix is needed: QTest checks that a row's value has exactly the type of its
        // column.
        QTest::newRow("a digit key") << QStringLiteral("key 1") << 0xE0E0E0u;
        QTest::newRow("the route key") << QStringLiteral("key 系統") << 0x00FFFFu;
        QTest::newRow("data back") << QStringLiteral("data back") << 0x00FFFFu;
        QTest::newRow("tape forward") << QStringLiteral("tape forward") << 0x00C000u;
    }

    void graphicalButtonsShowTheirDesignColours()
    {
        QFETCH(QString, button);
        QFETCH(uint, face);
        frmCtl& console = f_->console();
        // A name that matches none of the comparisons ends at the tape's forward button, so a new
        // row needs a branch of its own here.
        QPushButton& shown = button == u"key 1"       ? console.keypadFrame().CommandButton1(1)
                             : button == u"key 系統"  ? console.keypadFrame().CommandButton1(KeypadFrame::kRouteKey)
                             : button == u"data back" ? console.Command2(0)
                                                      : console.cmdTapeNext();
        const QImage image = shown.grab().toImage();
        // Both points lie 4 pixels in from opposite corners, inside the border and away from the
        // caption in the middle.
        for (const QPoint inside : {QPoint(4, 4), QPoint(image.width() - 5, image.height() - 5)})
            QCOMPARE(image.pixelColor(inside), toQColor(face));
    }

    void theWindowAndThePanelCaption()
    {
        QCOMPARE(f_->console().windowTitle(), QStringLiteral("集中操作盤"));
        QCOMPARE(f_->console().size(), QSize(353, 173));
        QCOMPARE(f_->console().Command2(0).text(), QStringLiteral("データ戻し"));
        QCOMPARE(f_->console().Command2(1).text(), QStringLiteral("データ送り"));
        QCOMPARE(f_->panel().windowTitle(), QStringLiteral("ルミカ - 型番:") + model());
    }

    void answeringNoToTheQuitQuestionChangesNothing()
    {
        f_->setUpRoute(3);
        const QImage strip = f_->panel().ChimeiCtl().stripImage();
        // The answer is queued first because the question is asked and answered inside close(),
        // which then returns false.
        f_->boxes().answers.push_back(MessageBoxes::Answer::No);
        QVERIFY(!f_->console().close());

        QCOMPARE(f_->boxes().shown.size(), size_t(1));
        const MessageBoxes::Message& asked = f_->boxes().shown.front();
        QCOMPARE(asked.text, QStringLiteral("ルミカを終了しますか？"));
        QCOMPARE(asked.title, QStringLiteral("ルミカの終了確認"));
        QCOMPARE(asked.icon, MessageBoxes::Icon::Question);
        QCOMPARE(asked.buttons, MessageBoxes::Buttons::YesNo);
        QVERIFY(f_->console().isVisible());
        // Neither the sounds nor the strip may be touched before the question has been answered
        // with yes.
        QCOMPARE(f_->sound().closeAllCalls, 0);
        QCOMPARE(f_->panel().ChimeiCtl().stripImage(), strip);
    }

    void theToggleOfDisplayClearLooksPressedWhenTicked()
    {
        f_->setUpRoute(3);
        QPushButton& toggle = f_->console().Check1();
        const QImage released = toggle.grab().toImage();
        f_->click(toggle);
        QVERIFY(toggle.isChecked());
        QVERIFY(toggle.grab().toImage() != released);
        // Buttons without colours of their own keep the desktop's, not the window's black.
        QVERIFY(released.pixelColor(released.width() / 4, 4) != QColor(Qt::black));
    }

    void aDisabledButtonHasAGreyCaption()
    {
        // Before any route is set up, the forward button is disabled.
        QPushButton& forward = f_->console().Command2(1);
        QVERIFY(!forward.isEnabled());
        QVERIFY(!hasBlackInk(forward.grab().toImage()));
        // The same button enabled by hand is the counter-check: it shows that hasBlackInk does
        // find a black caption, so its false above means something.
        forward.setEnabled(true);
        QVERIFY(hasBlackInk(forward.grab().toImage()));
    }

    void speechAtStartEnablesTheTapeGroupButNotItsButtons()
    {
        frmCtl& console = f_->console();
        QCOMPARE(console.grpM_Tape().title(), QStringLiteral("音合使用可"));
        QVERIFY(console.grpM_Tape().isEnabled());
        // The group is enabled already, so the buttons have to be disabled one by one. They wait
        // for a tape to be loaded.
        for (QPushButton* button :
             {&console.cmdTapeBack(), &console.cmdTapeNext(), &console.cmdTapeStop(), &console.cmdTapeSet()})
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
        QCOMPARE(console.cmdTapeNext().text(), QStringLiteral("送り"));
    }

    void aSliderShowsItsValueAndSendsBothToTheStrip()
    {
        ScrollFrame& frame = f_->console().Frame6();
        frame.setValue(0, 250);
        frame.setValue(1, 1200);
        QCOMPARE(frame.Label1(0).text(), QStringLiteral("250"));
        QCOMPARE(frame.Label1(1).text(), QStringLiteral("1200"));
        // Moving the pause slider sends the speed again.
        f_->panel().ChimeiCtl().setSpeed(9);
        // The strip was just given speed 9 behind the slider's back. Reading 250 afterwards proves
        // that moving the pause slider sent the speed too.
        frame.setValue(1, 1300);
        QCOMPARE(f_->panel().ChimeiCtl().Speed(), qint16(250));
        QCOMPARE(f_->panel().ChimeiCtl().ScrollStartWait(), 1300);
    }

    void theRightArrowStepsTowardTheSmallerEnd_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // The larger value is at the left end, so the values fall toward the right: the speed from
        // 2000 to 1, the pause from 3000 to 0.
        QTest::newRow("speed") << 0 << 2000 << 1;
        QTest::newRow("pause") << 1 << 3000 << 0;
    }

    void theRightArrowStepsTowardTheSmallerEnd()
    {
        QFETCH(int, index);
        QFETCH(int, left);
        QFETCH(int, right);
        ScrollFrame& frame = f_->console().Frame6();
        QScrollBar& bar = frame.HScroll1(index);
        // A fresh console has both sliders at their right ends.
        QCOMPARE(frame.Value(index), right);
        frame.setValue(index, 500);
        // Three pixels from the end is on the arrow, which changes the value by 1: 500 becomes
        // 499. The two clicks on the left arrow then give 501, past the starting value, so both
        // directions are proved.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 3, bar.height() / 2));
        QCOMPARE(frame.Value(index), 499);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(3, bar.height() / 2));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(3, bar.height() / 2));
        QCOMPARE(frame.Value(index), 501);
        // A value past either end is refused, as the settings file would give one.
        ConsoleController& controller = f_->program().windows.controller;
        const auto slider = static_cast<ConsoleController::Slider>(index);
        // For the speed these are 2001 and 0, for the pause 3001 and -1. Each is refused by an
        // exception, and the slider keeps its 501.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, controller.setScrollValue(slider, left + 1));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, controller.setScrollValue(slider, right - 1));
        QCOMPARE(frame.Value(index), 501);
        // The end value itself is still allowed.
        frame.setValue(index, left);
        QCOMPARE(frame.Value(index), left);
    }

    void bothSlidersAtTheirRightEnds()
    {
        ScrollFrame& frame = f_->console().Frame6();
        // The sliders start at their right ends, where moving them to the maximum would change
        // nothing and send nothing. They are moved away first.
        frame.setValue(0, 700);
        frame.setValue(1, 700);
        for (const int index : {0, 1}) {
            QScrollBar& bar = frame.HScroll1(index);
            // The bar's own maximum is the right end, so it stands for the smallest value: 1 for
            // the speed and 0 for the pause.
            bar.setValue(bar.maximum());
        }
        QCOMPARE(f_->panel().ChimeiCtl().Speed(), qint16(1));
        QCOMPARE(f_->panel().ChimeiCtl().ScrollStartWait(), 0);
        QCOMPARE(frame.Label1(0).text(), QStringLiteral("1"));
    }

    void theVersionBoxNamesTheModelAndTheYear()
    {
        bool panelLocked = false;
        // Runs while the version box counts as open, the only time the lock on the panel can be
        // seen. It is released again by the end of the test.
        f_->program().dialogs.whileOpen = [this, &panelLocked] { panelLocked = !f_->panel().isEnabled(); };
        f_->click(f_->console().Command8());
        QVERIFY(panelLocked);
        const std::vector<QString>& texts = f_->program().dialogs.dlg110Texts;
        QCOMPARE(texts.size(), size_t(1));
        const QStringList lines = texts.front().split(QStringLiteral("\r\n"));
        // The text closes with a line break, so five lines of text split into six parts and the
        // last one is empty.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(0), QStringLiteral("機種：") + model());
        QVERIFY(lines.at(1).startsWith(QStringLiteral("バージョン：")));
        QVERIFY(lines.at(4).endsWith(QStringLiteral("2008")));
        QCOMPARE(lines.at(5), QString());
        QVERIFY(f_->panel().isEnabled());
    }

    void theVersionLine()
    {
        // With version and year passed in, the expected text depends neither on the build nor on
        // the day of the run.
        const QString text = versionText(QStringLiteral("517"), QVersionNumber(4, 0, 0), 2026);
        QVERIFY(text.startsWith(QStringLiteral("機種：517\r\nバージョン：4.0.0  ServiceRelease 1\r\n\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("2026\r\n")));
    }

    void theSettingsButtonRunsTheOptionsAndRedrawsTheStop()
    {
        // Mode 2 puts a prefix before the stop's name on the strip; mode 0, chosen in the settings
        // window below, leaves it out.
        f_->editOptions([](OptionRecord& options) { options.chimeiInfo.nTsugiwaMode = 2; });
        f_->setUpRoute(3);
        f_->step(1);
        const QImage withPrefix = f_->panel().ChimeiCtl().stripImage();
        bool lockedWhileOpen = false;
        QTimer::singleShot(0, &f_->options(), [this, &lockedWhileOpen] {
            // Has to be read before OK is pressed, because closing the settings unlocks both
            // windows again.
            lockedWhileOpen = !f_->panel().isEnabled() && !f_->console().isEnabled();
            // The user turns the prefix off and presses OK.
            f_->options().controls().Combo6->setCurrentIndex(0);
            f_->click(*f_->options().controls().Command4);
        });
        f_->click(f_->console().Command4());
        // Keeps events running until the timer above has fired and pressed OK. The checks that
        // follow need the settings window to be done.
        QTRY_VERIFY(lockedWhileOpen);
        QCOMPARE(f_->program().state.settings.options.chimeiInfo.nTsugiwaMode, qint16(0));
        QVERIFY(f_->panel().isEnabled());
        QVERIFY(f_->console().isEnabled());
        const QImage redrawn = f_->panel().ChimeiCtl().stripImage();
        QVERIFY(redrawn != withPrefix);
        // The redraw is of the stop reached by the step, stop 2, and not of the one the route was
        // started at.
        QCOMPARE(redrawn, f_->stripWith(QStringLiteral("停留所2"), 0));
    }

    void theSettingsButtonBeforeAnyRouteLeavesTheStripEmpty()
    {
        const QImage empty = f_->panel().ChimeiCtl().stripImage();
        f_->click(f_->console().Command4());
        QVERIFY(f_->options().isVisible());
        // OK without a change still applies the options. With no route there is no stop to redraw,
        // so the strip must stay as it was and no message may appear.
        f_->click(*f_->options().controls().Command4);
        QVERIFY(f_->console().isEnabled());
        QCOMPARE(f_->panel().ChimeiCtl().stripImage(), empty);
        QVERIFY(f_->boxes().shown.empty());
    }

    // Quitting from the window manager's close box during the lamp test: the
    // reset it interrupted draws nothing more when the pause returns.
    void aQuitDuringTheLampTestEndsTheReset()
    {
        // The hook runs inside the lamp-test pause, which means in the middle of setUpRoute. The
        // answer is queued before close() asks for it.
        f_->pause().whileWaiting = [this] {
            f_->boxes().answers.push_back(MessageBoxes::Answer::Yes);
            QVERIFY(f_->console().close());
        };
        f_->setUpRoute(5);
        // The digits still show the lamp test's 888: after the pause the reset gives up before
        // drawing the first stop, and so it never enables the forward button.
        QCOMPARE(f_->fareDigits(), QVariantList(8, QStringLiteral("888")));
        QVERIFY(!f_->console().Command2(1).isEnabled());
        const QImage strip = f_->panel().ChimeiCtl().stripImage();
        QCOMPARE(strip, f_->stripWith(QString(), 0));
    }

    void aConfirmedQuitClearsTheStripAndSilencesTheSounds()
    {
        f_->setUpRoute(3);
        QVERIFY(f_->console().close());
        // Exactly one call, so the quit does not silence the sounds twice.
        QCOMPARE(f_->sound().closeAllCalls, 1);
        QVERIFY(f_->program().speech.log.released);
        QCOMPARE(f_->panel().ChimeiCtl().stripImage(), f_->stripWith(QString(), 0));
    }
};

QTEST_MAIN(TestConsoleWindow)
#include "tst_console_window.moc"
