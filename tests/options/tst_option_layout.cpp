#include "options/option_layout.h"

#include <QSet>
#include <QTest>

class TestOptionLayout : public QObject {
    Q_OBJECT

private slots:
    void namesAreUniqueAndParentsComeFirst()
    {
        QSet<QStringView> seen{u"frmOption"};
        for (const ControlLayout& control : optionDialogLayout()) {
            QVERIFY2(seen.contains(control.parent), qPrintable(control.name.toString()));
            QVERIFY2(!seen.contains(control.name), qPrintable(control.name.toString()));
            seen.insert(control.name);
        }
    }

    void onlyFramesHoldControls()
    {
        QSet<QStringView> frames{u"frmOption"};
        for (const ControlLayout& control : optionDialogLayout()) {
            if (control.kind == ControlKind::Frame)
                frames.insert(control.name);
        }
        for (const ControlLayout& control : optionDialogLayout())
            QVERIFY2(frames.contains(control.parent), qPrintable(control.name.toString()));
    }
};

QTEST_GUILESS_MAIN(TestOptionLayout)
#include "tst_option_layout.moc"
