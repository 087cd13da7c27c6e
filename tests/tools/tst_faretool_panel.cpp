#include "console/panel_scene.h"
#include "core/hy3.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_fixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PanelScene)

// The panel drawn by faretool is the panel of the live windows in the same
// state, pixel for pixel.
class TestFaretoolPanel : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QStringList argumentsOf(const PanelScene& scene, const QString& output) const
    {
        QStringList args{QStringLiteral("render"),      QStringLiteral("panel"),
                         QStringLiteral("--fare-dir"),  scene.fareFolder,
                         QStringLiteral("--route"),     scene.route,
                         QStringLiteral("--start"),     scene.start,
                         QStringLiteral("--stop"),      QString::number(scene.stop),
                         QStringLiteral("--backlight"), QString::number(scene.backlight),
                         QStringLiteral("-o"),          output};
        if (scene.lateNight)
            args << QStringLiteral("--late-night");
        if (scene.cleared)
            args << QStringLiteral("--cleared");
        return args;
    }

private slots:
    void initTestCase() { writeFile(dir_.filePath(QStringLiteral("12.hy3")), encodeHy3(makeRoute(6))); }

    void thePictureIsTheLivePanel_data()
    {
        QTest::addColumn<PanelScene>("scene");
        const QString folder = dir_.path();
        QTest::newRow("stop 3 from stop 1") << PanelScene{folder, QStringLiteral("12"), QStringLiteral("1"), 3};
        QTest::newRow("late-night at ON1")
            << PanelScene{folder, QStringLiteral("00012"), QStringLiteral("2"), 5, true, 1};
        QTest::newRow("back to the start stop at ON2")
            << PanelScene{folder, QStringLiteral("12"), QStringLiteral("4"), 4, false, 2};
        QTest::newRow("cleared") << PanelScene{folder, QStringLiteral("12"), QStringLiteral("1"), 2, false, 0, true};
    }

    void thePictureIsTheLivePanel()
    {
        QFETCH(PanelScene, scene);
        const QString output = dir_.filePath(QStringLiteral("panel.png"));
        const FaretoolRun run = runFaretool(argumentsOf(scene, output));
        QCOMPARE(run.exitCode, 0);

        Program program;
        program.windows.start();
        showScene(program.windows, program.state, scene);
        const QImage live = program.panel().grab().toImage();
        QCOMPARE(QImage(output).convertToFormat(live.format()), live);
    }

    void aMissingRouteIsAnError()
    {
        const FaretoolRun run =
            runFaretool(argumentsOf(PanelScene{dir_.path(), QStringLiteral("99"), QStringLiteral("1"), 1},
                                    dir_.filePath(QStringLiteral("no.png"))));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("error: 指定した系統のデータがありません..."), run.err.constData());
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("no.png"))));
    }
};

QTEST_MAIN(TestFaretoolPanel)
#include "tst_faretool_panel.moc"
