#include "console/panel_scene.h"
#include "core/hy3.h"
#include "core/settings_codec.h"
#include "platform/colorref.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PanelScene)

// The panel drawn by faretool is the panel of the live windows in the same
// state, pixel for pixel.
class TestFaretoolPanel : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The command for `scene`, writing `output` unless that is empty.
    QStringList argumentsOf(const PanelScene& scene, const QString& output) const
    {
        QStringList args{QStringLiteral("render"),      QStringLiteral("panel"),
                         QStringLiteral("--fare-dir"),  scene.fareFolder,
                         QStringLiteral("--route"),     scene.route,
                         QStringLiteral("--start"),     scene.start,
                         QStringLiteral("--stop"),      QString::number(scene.stop),
                         QStringLiteral("--backlight"), QString::number(scene.backlight)};
        if (!output.isEmpty())
            args << QStringLiteral("-o") << output;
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

    // A name too long for the strip scrolls in from the right at real speed:
    // at Speed 100 half a pixel a millisecond, 50 pixels a frame at 10 frames a second.
    void framesPlayTheScrollAtRealSpeed()
    {
        Hy3Data route = makeRoute(3);
        route.stops[0].Chimei = QStringLiteral("県立総合医療センター前行き");
        writeFile(dir_.filePath(QStringLiteral("13.hy3")), encodeHy3(route));
        SettingsRecords settings;
        settings.ctrlDataInfo.lngScrollSpeed = 100;
        settings.ctrlDataInfo.lngScrollWait = 100;
        settings.ctrlDataInfo.nEntryFrame = 1;
        writeFile(dir_.filePath(QStringLiteral("scroll.in4")), encodeSettings(settings));
        const QString frames = dir_.filePath(QStringLiteral("frames"));
        QStringList args =
            argumentsOf(PanelScene{dir_.path(), QStringLiteral("13"), QStringLiteral("1"), 1}, QString());
        args << QStringLiteral("--settings") << dir_.filePath(QStringLiteral("scroll.in4"))
             << QStringLiteral("--frames") << frames << QStringLiteral("--fps") << QStringLiteral("10")
             << QStringLiteral("--seconds") << QStringLiteral("0.5");
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(frames).entryList(QDir::Files).size(), 5);
        const QRgb lit = toQColor(settings.options.chimeiInfo.lngForeColor).rgb();
        const auto nameLeft = [&](int frame) {
            const QImage image(QDir(frames).filePath(QStringLiteral("frame_%1.png").arg(frame, 5, 10, QChar(u'0'))));
            for (int x = 43; x < 43 + 432; ++x) {
                for (int y = 18; y < 18 + 56; ++y) {
                    if (image.pixel(x, y) == lit)
                        return x;
                }
            }
            return -1;
        };
        QCOMPARE(nameLeft(0), -1);
        QCOMPARE(nameLeft(2) - nameLeft(3), 50);
        QCOMPARE(nameLeft(3) - nameLeft(4), 50);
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
