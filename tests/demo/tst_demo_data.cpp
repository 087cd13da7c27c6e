// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/route_load.h"
#include "core/settings_file.h"
#include "core/tape_store.h"
#include "sound/capture_audio_output.h"
#include "sound/midi_voice.h"
#include "sound/sound_player.h"
#include "sound/wav_voice.h"
#include "tests/support/faretool_run.h"
#include "ticket/plugin_reader.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace {

// Runs the demo folder through the program's own loaders and measures what comes out. Routes and
// tapes are read straight from kDemoDir, while settings.json first goes through the faretool
// command into a temporary 517.in4 that is read back. The sound paths in those records are then
// decoded, or played into a capture and timed. The helpers in the unnamed namespace build and
// measure; the test slots hold the limits.
const QString kDemoDir = QStringLiteral(FARE_DEMO_DIR);

// Whether the sound at `path` decodes into something audible.
bool soundsAtAll(const QString& path, MidiEngine& midi)
{
    // The suffix test is case-sensitive, so a name ending in ".MID" would go to openWav.
    const auto voice = path.endsWith(u".mid") ? midi.open(path) : openWav(path);
    if (!voice)
        return false;
    // One second of interleaved samples, so a sound that starts later than that counts as silent.
    std::vector<float> block(std::size_t(kSampleRate) * kOutputChannels);
    const std::size_t frames = voice->render(block);
    // render() answers in frames while the vector counts samples, hence the factor. A voice that
    // gives no frames leaves an empty range and the answer is false.
    return std::any_of(block.begin(), block.begin() + std::ptrdiff_t(frames * kOutputChannels),
                       [](float sample) { return std::abs(sample) > 0.01f; });
}

SettingsRecords builtSettings(const QString& json, const QTemporaryDir& dir)
{
    const QString out = dir.filePath(QStringLiteral("517.in4"));
    const FaretoolRun run = runFaretool({QStringLiteral("settings"), QStringLiteral("build"), json, out});
    // The tool's error text becomes the exception's message, so a refused settings.json is
    // reported here and not as an unreadable output file.
    if (run.exitCode != 0)
        throw std::runtime_error(run.err.toStdString());
    return readSettingsFile(out).records;
}

QStringList soundPaths(const SoundInfo& sounds)
{
    QStringList paths;
    visitFields(sounds, [&paths](QStringView, const auto& field) {
        // `field` is a const reference, so its type must be decayed before it can equal QString.
        // Fields of other types are passed over.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, QString>)
            paths.append(field);
    });
    return paths;
}

// How long the sound at `path` is heard when the console plays it: until its
// last sample above a whisper.
std::chrono::milliseconds heardFor(const QString& path)
{
    CaptureAudioOutput output;
    SoundPlayer player(output, QStringLiteral("517"));
    player.PlaySnd(path, QStringLiteral("S1"), false, 0);
    // The capture bounds the result at 3000 ms, well above the limits the tests compare with.
    const std::vector<float> heard = output.capture(std::chrono::seconds(3));
    // Searching backwards finds the last loud sample. If that is at index 9, the distance to
    // rend() is 10, the samples up to and including it. In silence the search ends at rend() and
    // the result is 0 ms.
    const auto last = std::find_if(heard.rbegin(), heard.rend(), [](float sample) { return std::abs(sample) > 0.01f; });
    const auto frames = static_cast<qint64>(std::distance(last, heard.rend())) / kOutputChannels;
    return std::chrono::milliseconds(frames * 1000 / kSampleRate);
}

} // namespace

class TestDemoData : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void routeLoadsWithItsBroadcastData_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("minimumStops");
        QTest::newRow("12") << QStringLiteral("12") << 12;
        QTest::newRow("207") << QStringLiteral("207") << 25;
    }

    void routeLoadsWithItsBroadcastData()
    {
        QFETCH(QString, route);
        QFETCH(int, minimumStops);
        RouteStore store;
        store.RouteNoText = route;
        store.StartStop = 1;
        QCOMPARE(loadRoute(store, kDemoDir), RouteLoad::Loaded);
        QCOMPARE_GE(store.heldCount(), minimumStops);
        // The demo settings pick the stepping sound by the ninth column.
        for (int index = 1; index <= store.heldCount(); ++index) {
            // The column is used as a sound number, so a stop outside 1 to 3 would have no
            // stepping sound to pick.
            const qint16 sound = store.entry(index).Fare(9);
            QVERIFY2(sound >= 1 && sound <= 3, qPrintable(store.entry(index).Chimei));
        }

        TapeStore tape;
        loadTapeFile(tape, tapeFilePath(kDemoDir, route));
        QCOMPARE_GE(tape.TapeCount, minimumStops);
    }

    // The long route shows what the panel can: fares that grow, a name that
    // scrolls and half-width characters.
    void longRouteShowsEveryKindOfStop()
    {
        RouteStore store;
        store.RouteNoText = QStringLiteral("207");
        store.StartStop = 1;
        QCOMPARE(loadRoute(store, kDemoDir), RouteLoad::Loaded);
        bool halfWidth = false;
        qsizetype longestName = 0;
        for (int index = 1; index <= store.heldCount(); ++index) {
            const StopRecord& stop = store.entry(index);
            QCOMPARE(stop.SeiriNum, index);
            // The first stop has no stop before it to compare fares with.
            if (index > 1) {
                QCOMPARE_GT(stop.Fare(1), store.entry(index - 1).Fare(1));
                QCOMPARE_GT(stop.Fare(5), store.entry(index - 1).Fare(5));
            }
            QCOMPARE_LT(stop.Fare(5), stop.Fare(1));
            halfWidth = halfWidth || stop.Chimei.contains(u'ｼ');
            longestName = std::max(longestName, stop.Chimei.size());
        }
        QVERIFY(halfWidth);
        QCOMPARE_GE(longestName, 12);
    }

    // The keypad and the route lists play the reset sound at every key or
    // click; the reset and the stop lists play the route-set sound.
    void soundsAreShortEnoughForWhatPlaysThem()
    {
        const SoundInfo sounds = builtSettings(kDemoDir + u"/settings.json", dir_).options.soundInfo;
        const auto key = heardFor(sounds.strResetSound);
        const auto routeSet = heardFor(sounds.strRouteSetSound);
        // heardFor() gives 0 for silence, so this proves that the key sound is heard.
        QCOMPARE_GT(key.count(), 0);
        QCOMPARE_LT(key.count(), 300);
        QCOMPARE_GT(routeSet.count(), key.count());
        QCOMPARE_LT(routeSet.count(), 1000);
    }

    void settingsNameOnlyWhatTheDemoHas()
    {
        const SettingsRecords records = builtSettings(kDemoDir + u"/settings.json", dir_);
        const OptionRecord& options = records.options;
        QCOMPARE(options.folderInfo.strFareDataDir, kDemoDir);
        QCOMPARE(options.folderInfo.strTapeDataDir, kDemoDir);
        QVERIFY(std::holds_alternative<TicketPlugin>(readPlugin(options.seirikenInfo.strPlginFile)));
        QVERIFY(isChosen(options.panelInfo.bPanelEach) && isChosen(options.panelInfo.bOn2PanelUser));
        QVERIFY(!QImage(options.panelInfo.strOn2PanelFile).isNull());

        MidiEngine midi;
        for (const QString& path : soundPaths(options.soundInfo)) {
            // Tested before decoding, so that a missing file is told apart from a silent one. A
            // sound field left blank fails here too.
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QVERIFY2(soundsAtAll(path, midi), qPrintable(path));
        }
    }
};

// Reading a QImage needs no GUI application, so the core one is enough.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demo_data.moc"
