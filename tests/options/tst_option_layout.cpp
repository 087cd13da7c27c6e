// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/option_bindings.h"
#include "options/option_layout.h"

#include <QTest>

#include <algorithm>

// Names, uniqueness and the order of parents are checked when the layout
// table compiles; what is left is what the tables say to the rest.
class TestOptionLayout : public QObject {
    Q_OBJECT

private slots:
    void objectNamesAreTheDesignNames_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("control") << ControlRef(OptionControl::Command4).objectName() << QStringLiteral("Command4");
        // Index 0 still gets its suffix; only a reference made without an index has the bare name.
        QTest::newRow("first element") << ControlRef(OptionControl::Check3, 0).objectName()
                                       << QStringLiteral("Check3(0)");
        QTest::newRow("two-digit index") << ControlRef(OptionControl::txtSelectSound, 10).objectName()
                                         << QStringLiteral("txtSelectSound(10)");
    }

    void objectNamesAreTheDesignNames()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }

    void everyOptionHasAControl()
    {
        const std::span<const ControlLayout> layout = optionDialogLayout();
        for (const OptionBinding& binding : optionBindings()) {
            const bool made = std::ranges::any_of(
                layout, [&binding](const ControlLayout& control) { return control.control == binding.control; });
            // The message names the control that lacks a layout entry, which a plain failure
            // inside the loop would not tell.
            QVERIFY2(made, qPrintable(binding.control.objectName()));
        }
    }
};

// Runs without a GUI application, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(TestOptionLayout)
#include "tst_option_layout.moc"
