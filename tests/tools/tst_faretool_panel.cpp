// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel_scene.h"
#include "core/cp932.h"
#include "core/hy3.h"
#include "core/settings_codec.h"
#include "platform/colorref.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Runs faretool's panel rendering on routes and settings written to a temporary folder, and checks
// the pictures, frames and sound it leaves there. One scene value drives both sides of a
// comparison: argumentsOf() turns it into a command line, and showScene() puts it on the program's
// real windows, whose panel is then grabbed as the expected image. The route file 12.hy3 is
// written once before the tests, while other routes, settings and sounds are written by the test
// that needs them. The declaration here lets a scene be a column of test data.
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
        // The announcement test passes an empty output because it wants sound and no picture.
        if (!output.isEmpty())
            args << QStringLiteral("-o") << output;
        // These two are bare switches: they are present or absent and take no value, unlike the
        // options above.
        if (scene.lateNight)
            args << QStringLiteral("--late-night");
        if (scene.cleared)
            args << QStringLiteral("--cleared");
        return args;
    }

    // Settings whose console values are in the range of its controls, with the
    // scroll at Speed 100 and Wait 100.
    static SettingsRecords consoleSettings()
    {
        SettingsRecords settings;
        settings.ctrlDataInfo.lngScrollSpeed = 100;
        settings.ctrlDataInfo.lngScrollWait = 100;
        settings.ctrlDataInfo.nEntryFrame = 1;
        return settings;
    }

private slots:
    // Runs once before all tests. The file name is the route number that the scenes ask for, and
    // six stops cover the highest stop used here, 5.
    void initTestCase() { writeFile(dir_.filePath(QStringLiteral("12.hy3")), encodeHy3(makeRoute(6))); }

    void thePictureIsTheLivePanel_data()
    {
        QTest::addColumn<PanelScene>("scene");
        const QString folder = dir_.path();
        QTest::newRow("stop 3 from stop 1") << PanelScene{folder, QStringLiteral("12"), QStringLiteral("1"), 3};
        // The only route file for this number is 12.hy3, so "00012" finds it only if the leading
        // zeros are dropped.
        QTest::newRow("late-night at ON1")
            << PanelScene{folder, QStringLiteral("00012"), QStringLiteral("2"), 5, true, 1};
        QTest::newRow("back to the start stop at ON2")
            << PanelScene{folder, QStringLiteral("12"), QStringLiteral("4"), 4, false, 2};
        // The values after the stop are late night, backlight and cleared, in that order, so the
        // earlier two have to be spelled out to reach the last.
        QTest::newRow("cleared") << PanelScene{folder, QStringLiteral("12"), QStringLiteral("1"), 2, false, 0, true};
    }

    void thePictureIsTheLivePanel()
    {
        QFETCH(PanelScene, scene);
        const QString output = dir_.filePath(QStringLiteral("panel.png"));
        const FaretoolRun run = runFaretool(argumentsOf(scene, output));
        QCOMPARE(run.exitCode, 0);

        // The expected picture comes from the real windows: they are started first, then brought
        // to the scene, then grabbed.
        Program program;
        program.windows.start();
        showScene(program.windows, program.state, scene);
        const QImage live = program.panel().grab().toImage();
        // Images of different pixel formats compare unequal even with the same colours, so the
        // file's image is converted first. A file that can't be loaded gives a null image, which
        // fails here too.
        QCOMPARE(QImage(output).convertToFormat(live.format()), live);
    }

    void zoomAndKeyColour_data()
    {
        QTest::addColumn<QStringList>("look");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QColor>("key");
        QTest::addColumn<bool>("transparent");
        const QString zoom = QStringLiteral("--zoom");
        const QString background = QStringLiteral("--background");
        const QString transparent = QStringLiteral("--transparent");
        // An invalid colour in the key column means that no key colour is expected, and the live
        // panel is then left without one.
        QTest::newRow("at 2") << QStringList{zoom, QStringLiteral("2")} << 2 << QColor() << false;
        QTest::newRow("blue at 4") << QStringList{zoom, QStringLiteral("4"), background, QStringLiteral("#0000FF")} << 4
                                   << QColor(Qt::blue) << false;
        // No --background is given, so this row also fixes the key colour that --transparent uses
        // by itself: pure green, 00FF00.
        QTest::newRow("transparent at 3")
            << QStringList{zoom, QStringLiteral("3"), transparent} << 3 << QColor(0x00, 0xFF, 0x00) << true;
        // No --zoom is given, so the expected zoom is 1.
        QTest::newRow("transparent magenta")
            << QStringList{background, QStringLiteral("magenta"), transparent} << 1 << QColor(Qt::magenta) << true;
    }

    // The live panel at that zoom and key colour; transparent, the key colour's
    // pixels have alpha 0 and the display's are opaque.
    void zoomAndKeyColour()
    {
        QFETCH(QStringList, look);
        QFETCH(int, zoom);
        QFETCH(QColor, key);
        QFETCH(bool, transparent);
        const PanelScene scene{dir_.path(), QStringLiteral("12"), QStringLiteral("1"), 3};
        const QString output = dir_.filePath(QStringLiteral("looks.png"));
        const FaretoolRun run = runFaretool(argumentsOf(scene, output) + look);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QImage written(output);

        Program program;
        program.windows.start();
        showScene(program.windows, program.state, scene);
        // Zoom and key colour are set on the live panel after the scene is shown, and the key
        // colour only if the row has one.
        program.panel().setZoom(zoom);
        if (key.isValid())
            program.panel().setKeyColour(key);
        const QImage live = program.panel().grab().toImage();
        // The panel is 508 by 254 pixels at zoom 1, so at zoom 3 the file has to be 1524 by 762.
        QCOMPARE(written.size(), QSize(508, 254) * zoom);
        const QRegion keyed = program.panel().keyedRegion();
        QCOMPARE(keyed.isEmpty(), !key.isValid());
        for (int y = 0; y < live.height(); ++y) {
            for (int x = 0; x < live.width(); ++x) {
                // Both conditions are needed: a key colour without --transparent, as in "blue at
                // 4", has to leave every pixel opaque.
                const bool clear = transparent && keyed.contains({x, y});
                QCOMPARE(qAlpha(written.pixel(x, y)), clear ? 0 : 255);
                // The colour of a transparent pixel is not compared. For the others the alpha is
                // forced to 255 on both sides, so 0x000000FF and 0xFF0000FF count as equal and
                // only the colour decides; alpha has its own check above.
                if (!clear)
                    QCOMPARE(written.pixel(x, y) | 0xFF000000u, live.pixel(x, y) | 0xFF000000u);
            }
        }
        // The corner lies outside the display, so it shows whether the key colour really reached
        // the live panel.
        if (key.isValid())
            QCOMPARE(live.pixelColor(0, 0), key);
    }

    void aLookThatIsNoneIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("look");
        // The refused numbers lie just outside the zooms 1 to 4 used above, one on each side.
        QTest::newRow("zoom 5") << QStringList{QStringLiteral("--zoom"), QStringLiteral("5")};
        QTest::newRow("zoom 0") << QStringList{QStringLiteral("--zoom"), QStringLiteral("0")};
        QTest::newRow("zoom in words") << QStringList{QStringLiteral("--zoom"), QStringLiteral("two")};
        QTest::newRow("no colour") << QStringList{QStringLiteral("--background"), QStringLiteral("#GG0000")};
    }

    void aLookThatIsNoneIsAUsageError()
    {
        QFETCH(QStringList, look);
        const QString output = dir_.filePath(QStringLiteral("none.png"));
        // The scene itself is valid, so the look is the only thing that can be refused.
        const FaretoolRun run = runFaretool(
            argumentsOf(PanelScene{dir_.path(), QStringLiteral("12"), QStringLiteral("1"), 1}, output) + look);
        // A command line that makes no sense exits with 2, while a missing route further down
        // exits with 1. Neither may leave a picture.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("usage: faretool render panel"), run.err.constData());
        QVERIFY(!QFile::exists(output));
    }

    // A name too long for the strip scrolls in from the right at real speed:
    // at Speed 100 half a pixel a millisecond, 50 pixels a frame at 10 frames a
    // second. The still shows it from its left edge, where the strip rests
    // when a scroll ends.
    void aStillRestsWhileFramesPlayTheScrollAtRealSpeed()
    {
        // The long name goes into a route of its own, so that the pictures of route 12 stay as
        // they are.
        Hy3Data route = makeRoute(3);
        route.stops[0].Chimei = QStringLiteral("県立総合医療センター前行き");
        writeFile(dir_.filePath(QStringLiteral("13.hy3")), encodeHy3(route));
        const SettingsRecords settings = consoleSettings();
        writeFile(dir_.filePath(QStringLiteral("scroll.in4")), encodeSettings(settings));
        const QString frames = dir_.filePath(QStringLiteral("frames"));
        const QString still = dir_.filePath(QStringLiteral("still.png"));
        QStringList args = argumentsOf(PanelScene{dir_.path(), QStringLiteral("13"), QStringLiteral("1"), 1}, still);
        // Ten frames a second for half a second make five files, numbered 0 to 4.
        args << QStringLiteral("--settings") << dir_.filePath(QStringLiteral("scroll.in4"))
             << QStringLiteral("--frames") << frames << QStringLiteral("--fps") << QStringLiteral("10")
             << QStringLiteral("--seconds") << QStringLiteral("0.5");
        const FaretoolRun run = runFaretool(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(frames).entryList(QDir::Files).size(), 5);
        const QRgb lit = toQColor(settings.options.chimeiInfo.lngForeColor).rgb();
        // Searches the name strip, 432 by 56 pixels at (43, 18), column by column from the left
        // and returns the first column with a pixel of exactly the name's colour. Blended edge
        // pixels don't count, and -1 means that no such pixel is in the strip.
        const auto leftOf = [&](const QImage& image) {
            for (int x = 43; x < 43 + 432; ++x) {
                for (int y = 18; y < 18 + 56; ++y) {
                    if (image.pixel(x, y) == lit)
                        return x;
                }
            }
            return -1;
        };
        const auto nameLeft = [&](int frame) {
            // The number is padded to five digits, so frame 2 is frame_00002.png.
            return leftOf(QImage(QDir(frames).filePath(QStringLiteral("frame_%1.png").arg(frame, 5, 10, QChar(u'0')))));
        };
        // At rest the name has to begin within the first 54 columns of the strip, x from 43 to 96.
        const int stillLeft = leftOf(QImage(still));
        QVERIFY(stillLeft >= 43 && stillLeft < 43 + 54);
        QCOMPARE(nameLeft(0), -1);
        // The name moves left, so the earlier frame has the larger x. Comparing neighbours leaves
        // the moment the scroll began out of it, and two frames without a name would differ by 0
        // and fail.
        QCOMPARE(nameLeft(2) - nameLeft(3), 50);
        QCOMPARE(nameLeft(3) - nameLeft(4), 50);
    }

    // The chime the record's flag picks, waited for, then its announcement spoken.
    void theAnnouncementIsTheChimeThenTheSpeech()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        const QString chime = dir_.filePath(QStringLiteral("chime2.wav"));
        // A constant level on both channels can be told from speech sample by sample.
        writeWav(chime, std::chrono::milliseconds(500), {0.25F, 0.25F});
        // The scene is at stop 2, so the second record is wanted. Its last field, 2, goes with
        // strTapeSound2, the only chime that this test sets.
        writeFile(dir_.filePath(QStringLiteral("12tp.csv")),
                  cp932::encode(QStringLiteral("次は一丁目です,0,1\r\n次は二丁目です,0,2\r\n")));
        SettingsRecords settings = consoleSettings();
        SoundInfo& sounds = settings.options.soundInfo;
        sounds.bTapeSoundFixed = 0;
        sounds.bTapeSoundByFlag = kChosen;
        // Waiting for the chime keeps the first half second free of speech, which the level check
        // below depends on.
        sounds.bTapeSoundSync = kChosen;
        sounds.strTapeSound2 = chime;
        writeFile(dir_.filePath(QStringLiteral("announce.in4")), encodeSettings(settings));
        const QString wav = dir_.filePath(QStringLiteral("announce.wav"));
        QStringList args =
            argumentsOf(PanelScene{dir_.path(), QStringLiteral("12"), QStringLiteral("1"), 2}, QString());
        args << QStringLiteral("--settings") << dir_.filePath(QStringLiteral("announce.in4"))
             << QStringLiteral("--announce") << wav;
        const FaretoolRun run = runFaretool(args);
        QVERIFY2(run.exitCode == 0, run.err.constData());

        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(wav).constData(), SFM_READ, &info);
        QVERIFY(file);
        // Samples of the channels are interleaved, so the buffer needs frames times channels
        // values.
        std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_float(file, frames.data(), info.frames);
        sf_close(file);
        QCOMPARE(info.channels, 2);
        // Cuts out the samples between two times. The factor 2 is the channel count checked just
        // above: at 44100 frames a second, 450 ms is frame 19845, which begins at index 39690. The
        // end is not included.
        const auto at = [&](int fromMs, int toMs) {
            const auto frame = [&](int ms) { return frames.begin() + 2 * (ms * info.samplerate / 1000); };
            return std::vector<float>(frame(fromMs), frame(toMs));
        };
        // The span ends 50 ms before the chime does, and the speech is read from 100 ms after it,
        // so neither check depends on the exact boundary.
        const std::vector<float> chimeOnly = at(0, 450);
        QVERIFY(std::ranges::all_of(chimeOnly, [](float level) { return std::abs(level - 0.25F) < 0.01F; }));
        const std::vector<float> speech = at(600, static_cast<int>(info.frames * 1000 / info.samplerate));
        QVERIFY(speech.size() > static_cast<std::size_t>(info.samplerate)); // a sentence lasts over a second
        // Silence of the right length would pass the size check but not this one.
        QVERIFY(rms(speech) > 0.01F);
    }

    void aMissingRouteIsAnError()
    {
        // No file is written for route 99, though the command line itself is well formed.
        const FaretoolRun run =
            runFaretool(argumentsOf(PanelScene{dir_.path(), QStringLiteral("99"), QStringLiteral("1"), 1},
                                    dir_.filePath(QStringLiteral("no.png"))));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("error: 指定した系統のデータがありません..."), run.err.constData());
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("no.png"))));
    }
};

// The tests grab live windows, so they need the full GUI application.
QTEST_MAIN(TestFaretoolPanel)
#include "tst_faretool_panel.moc"
