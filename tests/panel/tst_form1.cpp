#include "controls/degit/m_degit.h"
#include "tests/panel/program_fixture.h"

#include <QLabel>
#include <QTest>

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void screenshot()
    {
        Program program;
        program.windows.start();
        QVERIFY(QTest::qWaitForWindowExposed(&program.panel()));
        program.panel().grab().save(QStringLiteral("/tmp/panel.png"));
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
