// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/runtime_error.h"
#include "options/option_layout.h"
#include "tests/support/named_child.h"
#include "tests/support/program_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// Drives the options dialog through its own controls and checks what arrives in the option store
// and on the panel. Most tests run inside a fresh Program, where pressing OK copies the controls
// into the store and applies it to the panel; one builds the dialog alone to show that OK works
// without other windows. Tests that look at the panel start the windows first, change controls,
// press OK and then read the panel's widgets. The remaining tests check the layout and the
// contents of the lists.
class TestFrmOption : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program_;

    // The dialog with its controls, which a look at them makes.
    frmOption& options()
    {
        // Called for its effect: the controls must exist before namedChild() can look for them.
        program_->options().controls();
        return program_->options();
    }
    const OptionControls& controls() { return program_->options().controls(); }
    Form1& panel() { return program_->panel(); }
    // OK takes the store from the controls and applies it to the panel.
    void pressOk() { controls().Command4->click(); }

private slots:
    void init() { program_ = std::make_unique<Program>(); }
    void cleanup() { program_.reset(); }

    // Every control of the layout is made under its parent and lies within
    // it, so that no caption or edge is cut off.
    void everyControlLiesInsideItsParent()
    {
        for (const ControlLayout& layout : optionDialogLayout()) {
            const QString name = layout.control.objectName();
            const QWidget& control = namedChild<QWidget>(options(), name);
            // The dialog is not a child of itself, so a control placed directly on it cannot find
            // its parent by name.
            const QWidget& parent = layout.parent == ControlRef(OptionControl::Window)
                                        ? options()
                                        : namedChild<QWidget>(options(), layout.parent.objectName());
            // Checked before the geometry, which is given in the parent's coordinates and would
            // mean nothing against another widget.
            QCOMPARE(control.parentWidget(), &parent);
            QVERIFY2(parent.rect().contains(control.geometry()), qPrintable(name));
        }
    }

    void stopNameListsStartWithoutSelection()
    {
        // These lists are already filled here, before Load() is called.
        QCOMPARE(controls().Combo3->currentIndex(), -1);
        QCOMPARE(controls().Combo3->count(), 5);
        QCOMPARE(controls().Combo5->currentIndex(), -1);
        QCOMPARE(controls().Combo5->count(), 4);
        QCOMPARE(controls().Combo6->currentIndex(), -1);
        QCOMPARE(controls().Combo6->itemText(1), QStringLiteral("「次は」を表示（「は」が小さい）"));
    }

    void loadStepFillsTheLists()
    {
        // Called twice on purpose: the counts below must still be 8 and 150, so loading replaces
        // the items and does not append to them.
        options().Load();
        options().Load();
        for (int i = 0; i <= 3; ++i) {
            const QComboBox& digits = *controls().Combo4[i];
            QCOMPARE(digits.count(), 8);
            // The items count from 1, so index 7 reads "8" and index 149 reads "150".
            QCOMPARE(digits.itemText(7), QStringLiteral("8"));
            QCOMPARE(digits.currentIndex(), 0);
        }
        // Combo4(4) shares its array with the short lists but is a list of columns, as long as
        // Combo1.
        for (const QComboBox* columns : {controls().Combo1, controls().Combo4[4]}) {
            QCOMPARE(columns->count(), 150);
            QCOMPARE(columns->itemText(149), QStringLiteral("150"));
            QCOMPARE(columns->currentIndex(), 0);
        }
        QCOMPARE(controls().M_Degit1->DegitSize(), 0);
        // The label takes its date from the program's wall clock, which this test leaves as the
        // fixture sets it.
        QCOMPARE(controls().Label10->text(), QStringLiteral("2008/03/05"));
    }

    void numberingStyleItems()
    {
        options().Load();
        // The index, not the text, selects the numbering. Index 1 makes the first label read zero,
        // as hiddenLabelsStillTakeTextAndColour shows.
        const QComboBox& styles = *controls().Combo2;
        QCOMPARE(styles.count(), 12);
        QCOMPARE(styles.currentIndex(), 0);
        QCOMPARE(styles.itemText(0), QStringLiteral("1,2,3... 8 （既定の表示）"));
        QCOMPARE(styles.itemText(1), QStringLiteral("0,1,2... 7"));
        QCOMPARE(styles.itemText(5), QStringLiteral("「無券」、2,3... 8"));
        QCOMPARE(styles.itemText(10), QStringLiteral("(無地)、1,2... 7"));
    }

    void controlTheDesignLeavesOutRaises340()
    {
        try {
            controls().widget({OptionControl::txtSelectSound, 2});
            // Reached only if the lookup of index 2 returned normally.
            QFAIL("no error");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), 340);
        }
    }

    // Alone, as the command-line tool draws it, the dialog touches no other
    // window: OK takes the store from the controls, then says so.
    void okAloneTakesTheStoreThenSaysApplied()
    {
        ScriptedResourceDialogs dialogs;
        ScriptedWallClock clock;
        // Declared before the dialog, which works on this record and must not outlive it.
        OptionRecord store;
        CustomColors custColors{};
        frmOption dialog(store, custColors, dialogs, clock);
        dialog.Load();
        // Neither of the values a plain check box gives, so a signal that never came would show as
        // -1.
        qint16 seen = -1;
        // The store is read inside the handler, so a dialog that sent the signal before filling
        // the store would leave 0 in `seen`, not 1.
        connect(&dialog, &frmOption::applied, this, [&seen, &store] { seen = store.panelInfo.nSeiriZeroFill; });
        dialog.controls().Check2->setChecked(true);
        dialog.controls().Command4->click();
        QCOMPARE(seen, 1);
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
    }

    void setPropCarriesTheDisplayOptions()
    {
        // The labels report isVisible() only while their window is shown, so the windows start
        // before anything is checked.
        program_->windows.start();
        controls().Check1->setChecked(true);
        // Colours have red in the lowest byte, so 0x0000FF is compared with Qt::red below.
        controls().Command5[1]->setBackColor(0x0000FF);
        controls().Command8[0]->setBackColor(0x102030);
        controls().Command8[1]->setBackColor(0x405060);
        controls().Command8[2]->setBackColor(0x708090);
        controls().Command9[0]->setBackColor(0x111111);
        controls().Command9[1]->setBackColor(0x222222);
        controls().Command9[2]->setBackColor(0x333333);
        controls().Combo3->setCurrentIndex(2);
        controls().Combo5->setCurrentIndex(3);
        controls().Combo6->setCurrentIndex(1);
        controls().Check4->setChecked(true);
        // Selects the backlight state of index 1. That is why the labels take the colour of
        // Command5(1) and the panel the picture imgRes(1).
        program_->console().Frame2().Option4(1).setChecked(true);
        pressOk();

        for (int k = 1; k <= 8; ++k) {
            QVERIFY(panel().lblSeiriNum(k).isVisible());
            QCOMPARE(panel().lblSeiriNum(k).palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        // Both ends of the fare digits 1 to 8 and both clock digits. Each of the three Command8
        // buttons feeds one colour, in the order background, unlit, lit.
        for (M_Degit* digit : {&panel().Degit(1), &panel().Degit(8), &panel().TimeDegit(0), &panel().TimeDegit(1)}) {
            QCOMPARE(digit->BackColor(), 0x102030u);
            QCOMPARE(digit->BaseForeColor(), 0x405060u);
            QCOMPARE(digit->DegitForeColor(), 0x708090u);
        }
        // Digit 0 keeps its default colour, so the options must be applied from digit 1 on.
        QCOMPARE(panel().Degit(0).BackColor(), M_Degit::kDefaultBackColor);
        const ChimeiCtl_DX& chimei = panel().ChimeiCtl();
        QCOMPARE(chimei.BackColor(), 0x111111u);
        QCOMPARE(chimei.ForeColor(), 0x222222u);
        QCOMPARE(chimei.TsugiwaColor(), 0x333333u);
        QCOMPARE(chimei.FontMode(), 2);
        QCOMPARE(chimei.TsugiwaFontMode(), 3);
        QCOMPARE(chimei.TsugiwaMode(), 1);
        QVERIFY(chimei.FontBold());
        // The box for this one was never ticked, which shows that the two bold settings are
        // separate.
        QVERIFY(!chimei.TsugiwaBold());
        // Compared as images, since that compares the pixels and not the pixmap handles.
        QCOMPARE(panel().Picture().toImage(), panel().imgRes(1).toImage());
    }

    void setPropPassesListsWithoutSelection()
    {
        program_->windows.start();
        const ChimeiCtl_DX& chimei = panel().ChimeiCtl();
        // -1 is a list without a selection, and it reaches the control unchanged.
        QCOMPARE(chimei.FontMode(), -1);
        QCOMPARE(chimei.TsugiwaFontMode(), -1);
        // The control itself turns a prefix mode outside 0 to 2 into 0.
        QCOMPARE(chimei.TsugiwaMode(), 0);
    }

    void greyCheckValueIsNotBold()
    {
        program_->windows.start();
        controls().Check4->setTristate(true);
        // A ticked box gives bold, a grey one does not, so bold has to be tested for the ticked
        // value and not for anything but zero.
        controls().Check4->setCheckState(Qt::PartiallyChecked);
        pressOk();
        QVERIFY(!panel().ChimeiCtl().FontBold());
    }

    void hiddenLabelsStillTakeTextAndColour()
    {
        program_->windows.start();
        // This numbering starts at zero, so label 1 reads a full-width 0. Check1 stays unticked,
        // which keeps the labels hidden.
        controls().Combo2->setCurrentIndex(1);
        controls().Command5[0]->setBackColor(0x00FF00);
        pressOk();
        QVERIFY(!panel().lblSeiriNum(1).isVisible());
        QCOMPARE(panel().lblSeiriNum(1).text(), QStringLiteral("０"));
        QCOMPARE(panel().lblSeiriNum(1).palette().color(QPalette::WindowText), QColor(Qt::green));
    }
};

QTEST_MAIN(TestFrmOption)
#include "tst_frm_option.moc"
