// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_session.h"
#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/runtime_error.h"
#include "core/settings_codec.h"
#include "tests/support/fixtures.h"
#include "tests/support/option_records.h"
#include "tests/support/program_fixture.h"
#include "tests/support/unprivileged_scope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

// Stands for "against the far edge" in the rows below. At 1073741824 it cannot be mistaken for a
// real coordinate.
constexpr int kFar = 1 << 30;

// A file that does not open reads as empty, so a comparison with saved bytes fails instead of the
// test stopping here.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records a program would save right after its first run.
SettingsRecords firstRunRecords()
{
    // Fields not set here keep the defaults of the record types.
    SettingsRecords records;
    records.options.seirikenInfo.strFixedDate = QStringLiteral("2008/03/05");
    records.ctrlDataInfo.lngScrollSpeed = 1;
    records.ctrlDataInfo.nEntryFrame = 1;
    return records;
}

// While alive, no file of this process grows past `bytes`: a write beyond
// fails part-way, as on a full disk.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails with
    // an error that the program can report.
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Lowers the soft limit and keeps the hard one, so the destructor may raise it again
        // without special rights. The limit holds for the whole process, so the object should live
        // no longer than the save under test.
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal does, so there is no moment when a large write
        // could end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

} // namespace

class TestSettingsSession : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // The same name for each test, which is why cleanup() has to empty the folder.
    QString file() const { return folder_.filePath(QStringLiteral("517.in4")); }

    std::unique_ptr<Program> start(const QString& settingsFile)
    {
        // The settings are loaded during windows.start(), so a test writes its file before calling
        // this.
        auto program = std::make_unique<Program>(settingsFile);
        program->windows.start();
        // The window system reports where it put the console's frame.
        QCoreApplication::processEvents();
        return program;
    }
    std::unique_ptr<Program> start() { return start(file()); }

    // The message of a file at `path` that failed with `number` and was kept aside.
    static QString failureText(int number, const QString& path)
    {
        // The description and the path are put in by a single arg() call, so a "%3" inside the
        // description would not be taken for the path's place.
        return QStringLiteral("エラー Code:%1\r\n内容:%2\r\n\r\n読めなかった設定ファイルは %3.bad として残しました。"
                              "終了時に保存すると新しいファイルになります。")
            .arg(number)
            .arg(RuntimeError::describe(number), path);
    }

    void checkFailureShown(const Program& program, int number) const
    {
        // Exactly one message: the load stops at its first failure and does not go on to report
        // more.
        QCOMPARE(program.boxes.shown.size(), 1u);
        const MessageBoxes::Message& message = program.boxes.shown.front();
        QCOMPARE(message.text, failureText(number, file()));
        QCOMPARE(message.title, QString());
        QCOMPARE(message.icon, MessageBoxes::Icon::None);
        QCOMPARE(message.buttons, MessageBoxes::Buttons::Ok);
    }

private slots:
    void cleanup()
    {
        // Takes files only. A test that makes a folder here has to remove it itself.
        for (const QString& name : QDir(folder_.path()).entryList(QDir::Files))
            QFile::remove(folder_.filePath(name));
    }

    void everythingComesBackAfterARestart()
    {
        auto first = start();
        frmOption& options = first->options();
        options.SetOptionInfo(everyFieldSet());
        // A custom colour picked for a ticket-number button, not yet confirmed by OK.
        first->dialogs.colour = 0x123456;
        first->dialogs.custColorsChange = [](CustomColors& colours) {
            // Gives each slot a colour of its own, 0x010203 for the first and 0x020406 for the
            // second, so that slots which changed places would show.
            for (size_t i = 0; i < colours.size(); ++i)
                colours[i] = static_cast<ColorRef>(0x010203 * (i + 1));
        };
        // Stands for a click on the colour button: the prepared dialog answers with 0x123456 and
        // changes the custom colours on the way.
        options.GetBtnColor(*options.controls().Command5[2]);
        frmCtl& console = first->console();
        console.move(150, 90);
        console.Frame6().setValue(0, 1234);
        console.Frame6().setValue(1, 567);
        console.Frame6().Check2().setChecked(true);
        // Brings the entry mode to 0. A first run has 1, so the value found after the restart must
        // come from the file.
        console.Frame1_DblClick(0);
        first->panel().move(30, 45);
        for (int i = 1; i <= 8; ++i) {
            M_Degit& digit = first->panel().Degit(i);
            // The three settings differ for most digits, so that mixed-up fields are noticed.
            // Digit 5 gets zero mode 1, shift 2 and fill 2.
            digit.setZeroMode(static_cast<qint16>(i % 4));
            digit.setShift(static_cast<qint16>(i % 3));
            digit.setFillZero(static_cast<qint16>((i + 1) % 4));
        }
        console.Check4().click();
        first->windows.settings.SaveSettingInfo();
        const QByteArray saved = readAll(file());
        // A copy, because the state goes away with `first`.
        const SettingsRecords before = first->state.settings;
        QCOMPARE(before.options.panelInfo.lngSeiriColorOn2, 0x123456u);
        // Ends the first program, so that the second has nothing but the file to learn from.
        first.reset();

        auto second = start();
        QVERIFY(second->boxes.shown.empty());
        QVERIFY(second->state.settings.options == before.options);
        second->options().GetOptionInfo();
        // Reading the options back out of the dialog must change nothing, so the controls show
        // what was loaded.
        QVERIFY(second->state.settings.options == before.options);
        QCOMPARE(second->options().controls().Command5[2]->BackColor(), 0x123456u);
        QCOMPARE(second->options().CustColors(), before.custColors);
        frmCtl& restored = second->console();
        QCOMPARE(restored.pos(), QPoint(150, 90));
        QCOMPARE(restored.Frame6().Value(0), 1234);
        QCOMPARE(restored.Frame6().Value(1), 567);
        QCOMPARE(restored.Frame6().Label1(0).text(), QStringLiteral("1234"));
        // The restored slider values must also have reached the panel, not just the console that
        // shows them.
        QCOMPARE(second->panel().ChimeiCtl().Speed(), qint16(1234));
        QCOMPARE(second->panel().ChimeiCtl().ScrollStartWait(), 567);
        QVERIFY(restored.Frame6().Check2().isChecked());
        QCOMPARE(restored.EntryMode(), qint16(0));
        QVERIFY(restored.Check4().isChecked());
        QCOMPARE(restored.width(), 594);
        QCOMPARE(second->panel().pos(), QPoint(30, 45));
        for (int i = 1; i <= 8; ++i) {
            const M_Degit& digit = second->panel().Degit(i);
            QCOMPARE(digit.ZeroMode(), qint16(i % 4));
            QCOMPARE(digit.Shift(), qint16(i % 3));
            QCOMPARE(digit.FillZero(), qint16((i + 1) % 4));
            QCOMPARE(digit.Value(), QVariant(QStringLiteral(" ")));
            QCOMPARE(digit.BackColor(), 0x111111u);
        }
        // Saved again unchanged, the file is the same to the byte, the fold-out flag too.
        second->windows.settings.SaveSettingInfo();
        // A load followed by a save may not alter the file, not even in fields that no control
        // shows.
        QCOMPARE(readAll(file()), saved);
        QCOMPARE(decodeSettings(saved).records.ctrlDataInfo.nPrevOpen, qint16(1));
    }

    void aFirstRunSaysNothingAndSavesWhatItShows()
    {
        auto program = start();
        // A missing file is the normal case of a first run and brings up no message.
        QVERIFY(program->boxes.shown.empty());
        QCOMPARE(program->options().controls().Label10->text(), QStringLiteral("2008/03/05"));
        program->windows.settings.SaveSettingInfo();
        const SettingsRecords saved = decodeSettings(readAll(file())).records;
        // What is saved must equal what a new program shows, without an option having been
        // touched.
        QVERIFY(saved.options == firstRunRecords().options);
        QCOMPARE(saved.custColors, CustomColors{});
        QCOMPARE(saved.ctrlDataInfo.lngScrollSpeed, 1);
        QCOMPARE(saved.ctrlDataInfo.lngScrollWait, 0);
        program.reset();

        // The next start shows what the first one did.
        auto next = start();
        QVERIFY(next->boxes.shown.empty());
        QCOMPARE(next->console().EntryMode(), qint16(1));
        // childAt() returns the innermost widget at that point. The loop climbs to the console's
        // direct child, which tells which of its frames lies on top, and ends with null when
        // nothing is there.
        QWidget* shown = next->console().childAt(68, 120);
        while (shown && shown->parentWidget() != &next->console())
            shown = shown->parentWidget();
        QCOMPARE(shown, &next->console().listFrame());
    }

    void aPlaceOffEveryScreenComesBackOntoOne_data()
    {
        QTest::addColumn<QPoint>("console"); // pixels, as saved
        QTest::addColumn<QPoint>("panel");
        QTest::addColumn<QPoint>("consoleAt"); // kFar: against the screen's right or bottom edge
        QTest::addColumn<QPoint>("panelAt");
        QTest::newRow("on the screen") << QPoint(100, 50) << QPoint(40, 20) << QPoint(100, 50) << QPoint(40, 20);
        // Beyond the right edge, the console comes to stand against it. Left of the screen, the
        // panel moves to 0. The coordinate that was on the screen stays as it was.
        QTest::newRow("on a monitor now gone")
            << QPoint(3000, 50) << QPoint(-2000, 20) << QPoint(kFar, 50) << QPoint(0, 20);
        QTest::newRow("above and below") << QPoint(100, -30) << QPoint(40, 5000) << QPoint(100, 0) << QPoint(40, kFar);
    }

    void aPlaceOffEveryScreenComesBackOntoOne()
    {
        QFETCH(QPoint, console);
        QFETCH(QPoint, panel);
        QFETCH(QPoint, consoleAt);
        QFETCH(QPoint, panelAt);
        SettingsRecords records = firstRunRecords();
        // The records hold 15 units for a pixel, so 100 pixels are saved as 1500.
        records.ctrlDataInfo.lngLeft = console.x() * 15;
        records.ctrlDataInfo.lngTop = console.y() * 15;
        records.formInfo = {panel.x() * 15, panel.y() * 15};
        writeFile(file(), encodeSettings(records));
        auto program = start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const auto placed = [&screen](QPoint at, const QRect& frame) {
            // QRect::right() is the last column inside the screen, hence the 1 added. On a screen
            // with columns 0 to 1919, a frame 600 wide starts at 1320.
            return QPoint(at.x() == kFar ? screen.right() + 1 - frame.width() : at.x(),
                          at.y() == kFar ? screen.bottom() + 1 - frame.height() : at.y());
        };
        const QRect consoleFrame = program->console().frameGeometry();
        const QRect panelFrame = program->panel().frameGeometry();
        // Measured by the frame with its title bar, since that is what has to fit on the screen.
        QCOMPARE(consoleFrame.topLeft(), placed(consoleAt, consoleFrame));
        QCOMPARE(panelFrame.topLeft(), placed(panelAt, panelFrame));
        // Saved again unmoved, the places are those it stands at.
        program->console().capture(program->state.settings);
        // The corrected place is what gets saved, in the file's units, and not the unreachable one
        // that was loaded.
        QCOMPARE(program->state.settings.ctrlDataInfo.lngLeft, consoleFrame.x() * 15);
    }

    void aListWithoutSelectionLoadsAsOne()
    {
        SettingsRecords records = firstRunRecords();
        // -1 stands for a list in which nothing is selected. It has to load without a message and
        // come through unchanged.
        records.options.degitInfo.nSeiriNoPos = -1;
        records.options.chimeiInfo.nTsugiwaMode = -1;
        writeFile(file(), encodeSettings(records));
        auto program = start();
        QVERIFY(program->boxes.shown.empty());
        QCOMPARE(program->options().controls().Combo4[1]->currentIndex(), -1);
        QCOMPARE(program->state.settings.options.degitInfo.nSeiriNoPos, qint16(-1));
    }

    // Each failure stops the load where it happens: the steps before it
    // stay applied, those after it are skipped.
    void aValueThatCannotBeAppliedStopsTheLoad_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("optionsApplied");
        QTest::addColumn<bool>("consoleMoved");
        // The list index is applied among the options, so the options behind it and the console's
        // place are skipped as well.
        QTest::newRow("list index beyond its list") << 0 << 380 << false << false;
        // 40000 does not fit a signed 16-bit number, whose largest value is 32767. The next row's
        // 3001 does fit, but its slider refuses it, which gives another error number.
        QTest::newRow("scroll value beyond 16 bits") << 1 << 6 << true << true;
        QTest::newRow("scroll value beyond its slider") << 2 << 380 << true << true;
        QTest::newRow("no such entry frame") << 3 << 340 << true << true;
    }

    void aValueThatCannotBeAppliedStopsTheLoad()
    {
        QFETCH(int, failure);
        QFETCH(int, number);
        QFETCH(bool, optionsApplied);
        QFETCH(bool, consoleMoved);
        SettingsRecords records = firstRunRecords();
        // These values mark how far the load got. The folder is applied before the list index that
        // can fail, the step sound after it, then the console's place, and last the panel's.
        records.options.folderInfo.strFareDataDir = QStringLiteral("/data/fare");
        records.options.degitInfo.lngBackColor = 0x222222;
        records.options.soundInfo.strStepSound = QStringLiteral("step.wav");
        // In pixels the console is to stand at 100, 50 and the panel at 40, 20, the points
        // compared at the end.
        records.ctrlDataInfo.lngLeft = 1500;
        records.ctrlDataInfo.lngTop = 750;
        records.formInfo = {600, 300};
        if (failure == 0)
            records.options.degitInfo.nSeiriNoPos = 8;
        else if (failure == 1)
            records.ctrlDataInfo.lngScrollSpeed = 40000;
        else if (failure == 2)
            records.ctrlDataInfo.lngScrollWait = 3001;
        else
            records.ctrlDataInfo.nEntryFrame = 2;
        writeFile(file(), encodeSettings(records));

        auto program = start();
        checkFailureShown(*program, number);
        // The digits took their colours before the options dialog.
        QCOMPARE(program->panel().Degit(1).BackColor(), 0x222222u);
        // Applied before the earliest failure, so it must be there in each of the four rows.
        QCOMPARE(program->options().controls().Text2[0]->text(), QStringLiteral("/data/fare"));
        QCOMPARE(program->state.settings.options.folderInfo.strFareDataDir, QStringLiteral("/data/fare"));
        // In the first row the load stops before the sounds, and the name stays empty.
        QCOMPARE(program->state.settings.options.soundInfo.strStepSound,
                 optionsApplied ? QStringLiteral("step.wav") : QString());
        // Compares two truths: the console stands at the saved place exactly when the row says
        // that the load got that far.
        QCOMPARE(program->console().pos() == QPoint(100, 50), consoleMoved);
        // The panel's place comes after each of the failing steps, so no row may reach it.
        QVERIFY(program->panel().pos() != QPoint(40, 20));
    }

    // The options dialog's controls wait for its first showing; a stored
    // value is refused at start as they would refuse it, in the same place
    // of the load, and what is kept is what they would keep.
    void aStoredOptionIsTakenAsTheControlsTakeIt_data()
    {
        // Each row carries a function that spoils one field of otherwise good options. The number
        // is the error expected, with 0 for a value that loads without a message.
        QTest::addColumn<std::function<void(OptionRecord&)>>("change");
        QTest::addColumn<int>("number");
        const auto row = [](const char* name, std::function<void(OptionRecord&)> change, int number) {
            QTest::newRow(name) << change << number;
        };
        row(
            "list index beyond its list", [](OptionRecord& o) { o.degitInfo.nSeiriNoPos = 8; }, 380);
        row(
            "numbering style beyond its list", [](OptionRecord& o) { o.panelInfo.nSeiriNumStyle = 12; }, 380);
        row(
            "list index below none", [](OptionRecord& o) { o.chimeiInfo.nTsugiwaMode = -2; }, 380);
        // The highest index that the list still has. It guards against a check that refuses one
        // entry too many.
        row(
            "the last data column", [](OptionRecord& o) { o.degitInfo.nColumnNo = 149; }, 0);
        row(
            "check value 3", [](OptionRecord& o) { o.panelInfo.nSeiriAutoDisp = 3; }, 380);
        row(
            "negative check value", [](OptionRecord& o) { o.seirikenInfo.nUseSeiriPrev = -1; }, 380);
        // 2 is the third state of a check box and is accepted, while 3 and -1 in the rows above
        // are refused.
        row(
            "grey check value", [](OptionRecord& o) { o.chimeiInfo.nFontBold = 2; }, 0);
        // Contradictory radio buttons are no error. The load settles on one state, and the test
        // asks that both ways of loading settle on the same.
        row(
            "two buttons of a group chosen", [](OptionRecord& o) { o.soundInfo.bStepSoundByColumn = -1; }, 0);
        row(
            "no button of a group chosen", [](OptionRecord& o) { o.panelInfo.bPanelAuto = 0; }, 0);
        row(
            "choice value 5", [](OptionRecord& o) { o.seirikenInfo.bDatePerRoute = 5; }, 0);
        row(
            "a folder longer than a text box holds",
            [](OptionRecord& o) { o.folderInfo.strFareDataDir = QString(40000, u'フ'); }, 0);
        row(
            "a line break in a sound's name",
            [](OptionRecord& o) { o.soundInfo.strResetSound = QStringLiteral("鐘\r\nｶﾈ.wav"); }, 0);
    }

    void aStoredOptionIsTakenAsTheControlsTakeIt()
    {
        QFETCH(std::function<void(OptionRecord&)>, change);
        QFETCH(int, number);
        SettingsRecords records = firstRunRecords();
        records.options.soundInfo.strStepSound = QStringLiteral("step.wav");
        records.ctrlDataInfo.lngLeft = 1500;
        records.ctrlDataInfo.lngTop = 750;
        change(records.options);
        writeFile(file(), encodeSettings(records));

        // Copied before either program starts, so both read the same bytes, and each has a file of
        // its own to keep aside.
        const QString madeFile = folder_.filePath(QStringLiteral("made.in4"));
        QVERIFY(QFile::copy(file(), madeFile));
        auto waiting = start();
        // Proves the premise: in this program the dialog has made no controls yet, so the stored
        // values are judged without them.
        QVERIFY(waiting->options().findChildren<QWidget*>().isEmpty());
        auto made = std::make_unique<Program>(madeFile);
        // Calling controls() before the start makes them, so this program's load goes through the
        // real controls. It is the measure for the other one.
        made->options().controls();
        made->windows.start();
        QCoreApplication::processEvents();

        const auto texts = [](const Program& program) {
            QStringList shown;
            for (const MessageBoxes::Message& message : program.boxes.shown)
                shown << message.text;
            return shown;
        };
        // The paths differ between the two programs, and so do their messages. With 0, no message
        // at all is expected.
        const auto expected = [number](const QString& path) {
            return number == 0 ? QStringList() : QStringList{failureText(number, path)};
        };
        QCOMPARE(texts(*waiting), expected(file()));
        QCOMPARE(texts(*made), expected(madeFile));
        // Both ways must keep the same records, also when the load stopped part-way.
        QVERIFY(waiting->state.settings == made->state.settings);
        QCOMPARE(waiting->console().pos(), made->console().pos());
        SettingsRecords shown;
        SettingsRecords shownWhenMade;
        // Reads the options back from both dialogs, to show that they would save the same thing
        // and that it agrees with the kept state.
        waiting->options().capture(shown);
        made->options().capture(shownWhenMade);
        QVERIFY(shown.options == shownWhenMade.options);
        QVERIFY(shown.options == waiting->state.settings.options);
    }

    void aSettingsFileThatCannotBeReadIsReported()
    {
        // A folder under the file's name exists but cannot be opened as a file, which is different
        // from a first run without one.
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("517.in4")));
        auto program = start();
        QCOMPARE(program->boxes.shown.size(), 1u);
        QVERIFY(program->boxes.shown.front().text.startsWith(QStringLiteral("エラー Code:")));
        // Removed here because cleanup() deletes files only. That it succeeds also shows the
        // folder still in place and empty.
        QVERIFY(QDir(folder_.path()).rmdir(QStringLiteral("517.in4")));
    }

    // A file that did not read is kept under another name, as the start
    // says; a save writes through a link only to a file of the same folder.
    void aSaveWritesOverNothingItMayNot_data()
    {
        QTest::addColumn<QString>("linkedFrom");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a good file") << QString() << true;
        QTest::newRow("a file that fails to read") << QString() << false;
        QTest::newRow("a link inside the folder") << QStringLiteral("settings") << true;
        QTest::newRow("a link inside to a file that fails") << QStringLiteral("settings") << false;
        QTest::newRow("a link outside the folder") << QStringLiteral("elsewhere") << true;
        QTest::newRow("a link outside to a copy of passwd") << QStringLiteral("elsewhere") << false;
    }

    void aSaveWritesOverNothingItMayNot()
    {
        QFETCH(QString, linkedFrom);
        QFETCH(bool, readable);
        QTemporaryDir outer;
        QVERIFY(QDir(outer.path()).mkpath(QStringLiteral("settings")) &&
                QDir(outer.path()).mkpath(QStringLiteral("elsewhere")));
        // For a link, `path` is what the program is given and `target` is the real file behind it.
        // Without one they are the same.
        const QString path = outer.filePath(QStringLiteral("settings/517.in4"));
        const QString target = linkedFrom.isEmpty() ? path : outer.filePath(linkedFrom + u"/real.in4");
        // The unreadable case is ordinary text that does not decode as settings.
        const QByteArray old = readable ? encodeSettings(firstRunRecords())
                                        : QByteArray("root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/bin/sh\n");
        writeFile(target, old);
        if (target != path)
            QVERIFY(QFile::link(target, path));

        auto program = start(path);
        QCOMPARE(program->boxes.shown.size(), readable ? 0u : 1u);
        if (!readable) {
            QVERIFY(program->boxes.shown.front().text.contains(path + QStringLiteral(".bad")));
            // The copy kept aside must hold the old bytes before the save below writes a new file
            // at `path`.
            QCOMPARE(readAll(path + QStringLiteral(".bad")), old);
        }
        program->options().SetOptionInfo(everyFieldSet());
        program->windows.settings.SaveSettingInfo();
        // Whatever the row, the new settings must be readable at `path` itself.
        QVERIFY(decodeSettings(readAll(path)).records.options == asRead(everyFieldSet()));
        // The link survives only if it leads into the settings folder and its file could be read.
        // In the other rows a plain file takes its place.
        const bool throughLink = linkedFrom == QStringLiteral("settings") && readable;
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        // Where the save did not go through the link, the file behind it must still hold its old
        // bytes. With a readable file in "elsewhere", `path` gets the new settings and real.in4 is
        // untouched.
        if (target != path && !throughLink)
            QCOMPARE(readAll(target), old);
    }

    void aFailedSaveKeepsTheOldFileAndSaysSo_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("fails half-way") << false;
    }

    void aFailedSaveKeepsTheOldFileAndSaysSo()
    {
        QFETCH(bool, readOnlyFolder);
        QTemporaryDir outer;
        // A folder inside the temporary one, so that its rights can be taken away while the outer
        // one stays writable for its owner.
        const QString folder = outer.filePath(QStringLiteral("settings"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/517.in4");
        SettingsRecords old = firstRunRecords();
        old.options.folderInfo.strFareDataDir = QStringLiteral("/the/old/folder");
        writeFile(path, encodeSettings(old));
        const QByteArray oldBytes = readAll(path);

        auto program = start(path);
        program->options().SetOptionInfo(everyFieldSet());
        if (readOnlyFolder) {
            // A temporary folder is closed to other users. It is opened for reading so that the
            // unprivileged scope below can still reach the settings folder.
            QFile::setPermissions(outer.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            const UnprivilegedScope unprivileged;
            // Permissions do not hold root back, so without this check the save could succeed and
            // the test would prove nothing.
            QVERIFY(unprivileged.permissionsApply());
            program->windows.settings.SaveSettingInfo();
        } else {
            // 100 bytes are fewer than the settings need, so the write starts and then fails. The
            // limit ends with this block, before the checks run.
            const FileSizeLimit limit(100);
            program->windows.settings.SaveSettingInfo();
        }
        QCOMPARE(program->boxes.shown.size(), 1u);
        QVERIFY(program->boxes.shown.front().text.startsWith(QStringLiteral("エラー Code:")));
        QVERIFY(program->boxes.shown.front().text.contains(path));
        // A save that fails, at the start or half-way, must leave the old file as it was to the
        // byte.
        QCOMPARE(readAll(path), oldBytes);
        // Made writable again, or QTemporaryDir could not delete what is inside.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The user learns where the settings did not go.
    void aSaveWhereNoFolderCanBeMadeNamesTheFile()
    {
        QTemporaryDir outer;
        // A plain file stands where the path needs a folder, so the folder can be neither found
        // nor made.
        writeFile(outer.filePath(QStringLiteral("settings")), "a file where the folder would be");
        const QString path = outer.filePath(QStringLiteral("settings/517.in4"));
        // The start itself brings up no message: the single one counted below comes from the save.
        auto program = start(path);
        program->windows.settings.SaveSettingInfo();
        QCOMPARE(program->boxes.shown.size(), 1u);
        QCOMPARE(program->boxes.shown.front().text,
                 QStringLiteral("エラー Code:75\r\n内容:%1\r\n保存先:%2").arg(RuntimeError::describe(75), path));
    }

    // Last: the confirmed quit ends every event loop that runs after it.
    void theConfirmedQuitWritesTheFile()
    {
        auto program = start();
        program->options().SetOptionInfo(everyFieldSet());
        // Queued beforehand, because close() asks for confirmation and takes its answer from here.
        program->boxes.answers.push_back(MessageBoxes::Answer::Yes);
        // close() returns true only when the window agreed to close, so the quit was not called
        // off.
        QVERIFY(program->console().close());
        // The test does not call SaveSettingInfo() here, so the file must have been written by the
        // quit.
        QVERIFY(decodeSettings(readAll(file())).records.options == asRead(everyFieldSet()));
    }
};

QTEST_MAIN(TestSettingsSession)
#include "tst_settings_session.moc"
