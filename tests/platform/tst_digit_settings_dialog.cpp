// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/digit_settings_dialog.h"
#include "platform/qt_resource_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Finds a widget by type and object name at any depth. A missing one ends the run through qFatal,
// so callers use the result without a null check. The object names in the dialog are therefore
// fixed by these tests.
template <typename Widget> Widget* child(QWidget* dialog, const QString& name)
{
    auto* widget = dialog->findChild<Widget*>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

} // namespace

// Drives the digit settings dialog through its named child widgets, first on its own and then
// through the blocking Call_dlg100. In place of real drawing the dialog gets a recorder that
// stores each preview request in previews_, so a test can read back which value and rules the
// dialog last asked for.
class TestDigitSettingsDialog : public QObject {
    Q_OBJECT

    struct Preview {
        QVariant value;
        DegitRules rules;
    };
    // Preview requests in the order they came, so back() is the latest. It is emptied before each
    // test and data row.
    std::vector<Preview> previews_;

    // The returned function holds a pointer to this test object and appends to previews_. It hands
    // back a small image whose content no test looks at.
    DigitPreview recorder()
    {
        return [this](const QVariant& value, const DegitRules& rules) {
            previews_.push_back({value, rules});
            return QImage(4, 4, QImage::Format_RGB32);
        };
    }

private slots:
    void init() { previews_.clear(); }

    void spinBoxesAreBoundedByKeta_data()
    {
        QTest::addColumn<qint16>("keta");
        QTest::addColumn<int>("shiftMaximum");
        QTest::addColumn<int>("fillMaximum");
        // With n cells the shift goes up to n - 1 and the zero fill up to n. For 0 cells the shift
        // limit stays at 0 instead of becoming -1.
        QTest::newRow("three cells") << qint16(3) << 2 << 3;
        QTest::newRow("one cell") << qint16(1) << 0 << 1;
        QTest::newRow("fifteen cells") << qint16(15) << 14 << 15;
        QTest::newRow("no cells") << qint16(0) << 0 << 0;
    }

    void spinBoxesAreBoundedByKeta()
    {
        QFETCH(qint16, keta);
        QFETCH(int, shiftMaximum);
        QFETCH(int, fillMaximum);
        DigitSettingsDialog dialog(keta, {0, 0, 0}, recorder());
        const auto* shift = child<QSpinBox>(&dialog, QStringLiteral("shift"));
        const auto* fillZero = child<QSpinBox>(&dialog, QStringLiteral("fillZero"));
        QCOMPARE(shift->minimum(), 0);
        QCOMPARE(shift->maximum(), shiftMaximum);
        QCOMPARE(fillZero->minimum(), 0);
        QCOMPARE(fillZero->maximum(), fillMaximum);
    }

    void showsTheGivenValues()
    {
        // The three values are zero mode, shift and zero fill, in that order. With 4 cells the
        // limits are 3 and 4, so 1 and 3 are kept unchanged.
        DigitSettingsDialog dialog(4, {2, 1, 3}, recorder());
        QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("zeroMode2"))->isChecked());
        QCOMPARE(dialog.settings().zeroMode, qint16(2));
        QCOMPARE(dialog.settings().shift, qint16(1));
        QCOMPARE(dialog.settings().fillZero, qint16(3));
    }

    void zeroModeOutsideTheChoicesStaysUntilChosen()
    {
        // No radio button stands for -1, so none is checked, and settings() must give -1 back
        // rather than fall to the first choice. Only a click replaces it.
        DigitSettingsDialog dialog(3, {-1, 0, 0}, recorder());
        for (int mode = 0; mode < 4; ++mode)
            QVERIFY(!child<QRadioButton>(&dialog, QStringLiteral("zeroMode%1").arg(mode))->isChecked());
        QCOMPARE(dialog.settings().zeroMode, qint16(-1));
        child<QRadioButton>(&dialog, QStringLiteral("zeroMode3"))->click();
        QCOMPARE(dialog.settings().zeroMode, qint16(3));
    }

    void previewFollowsEveryChange()
    {
        DigitSettingsDialog dialog(3, {0, 0, 0}, recorder());
        // The first preview is asked for while the dialog is being built, before any change.
        QVERIFY(!previews_.empty());
        child<QRadioButton>(&dialog, QStringLiteral("zeroMode1"))->click();
        QCOMPARE(previews_.back().rules.ZeroMode, qint16(1));
        child<QSpinBox>(&dialog, QStringLiteral("shift"))->setValue(2);
        QCOMPARE(previews_.back().rules.Shift, qint16(2));
        child<QSpinBox>(&dialog, QStringLiteral("fillZero"))->setValue(3);
        QCOMPARE(previews_.back().rules.FillZero, qint16(3));
        QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("sample")), QStringLiteral("7"));
        // The typed 7 lands behind the 0 already in the field. The preview gets the sample as
        // text, so the leading zero survives.
        QCOMPARE(previews_.back().value, QVariant(QStringLiteral("07")));
        QCOMPARE(previews_.back().rules.Keta, qint16(3));
    }

    void callDlg100_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QList<qint16>>("values");
        // The values are zero mode, shift and zero fill after the call. OK returns 1 and stores
        // the new ones; Cancel returns 0 and leaves what the caller had.
        QTest::newRow("OK takes the choice") << QDialogButtonBox::Ok << 1 << QList<qint16>{2, 1, 2};
        QTest::newRow("Cancel keeps the values") << QDialogButtonBox::Cancel << 0 << QList<qint16>{0, 9, 7};
    }

    void callDlg100()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(qint32, result);
        QFETCH(QList<qint16>, values);
        QWidget owner;
        QtResourceDialogs dialogs(recorder());
        // Must be queued before Call_dlg100, which blocks until the dialog closes. It makes the
        // same changes for both buttons, so the Cancel row shows that they are dropped.
        QTimer::singleShot(0, this, [button] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                qFatal("the dialog is not modal");
            child<QRadioButton>(dialog, QStringLiteral("zeroMode2"))->click();
            child<QSpinBox>(dialog, QStringLiteral("shift"))->setValue(1);
            child<QSpinBox>(dialog, QStringLiteral("fillZero"))->setValue(2);
            dialog->findChild<QDialogButtonBox*>()->button(button)->click();
        });
        qint16 zeroMode = 0;
        // For 3 cells the limits are 2 and 3, so 9 and 7 lie outside what the spin boxes can hold.
        // After Cancel they must come back as they were, not cut down to the limits.
        qint16 shift = 9;
        qint16 fillZero = 7;
        QCOMPARE(dialogs.Call_dlg100(&owner, 3, zeroMode, shift, fillZero), result);
        QCOMPARE(QList<qint16>({zeroMode, shift, fillZero}), values);
    }
};

QTEST_MAIN(TestDigitSettingsDialog)
#include "tst_digit_settings_dialog.moc"
