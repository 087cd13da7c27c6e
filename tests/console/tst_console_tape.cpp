// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "operation/mdl_m_tape.h"
#include "tests/console/console_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>

namespace {

using Played = ScriptedConsoleSound::Played;

// The same names go into the options in init and into the expected sounds, so chime(3) is
// tape3.wav in both places.
QString chime(int index)
{
    return QStringLiteral("tape%1.wav").arg(index);
}

} // namespace

// The tape group driven as a user does, on route 12 of five stops, with
// broadcast data in a folder of its own and the chimes named tape3.wav
// (fixed) and tape4.wav to tape6.wav (by flag 1 to 3).
class TestConsoleTape : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;
    // Kept apart from the fixture, so a test that builds a second fixture still has its folder and
    // only needs to enter the path in the new options. The next init replaces the folder.
    std::unique_ptr<QTemporaryDir> tapeFolder_;

    // These accessors go through f_ at each call, so they follow a test that replaces the fixture.
    // A reference kept from before the replacement would dangle.
    SpeechLog& speech() { return f_->program().speech.log; }
    frmCtl& console() { return f_->console(); }
    mdlM_Tape& tape() { return f_->program().windows.controller.tape(); }

    void writeTape(const QString& name, const QString& text)
    {
        // The announcements are Japanese text and are stored as CP932 bytes, not as UTF-8.
        writeFile(tapeFolder_->filePath(name), cp932::encode(text));
    }

    // Route 12 set up with these announcements.
    void setUpWithTape(const QString& text)
    {
        // The file has to exist before the route is set up, because the reset is what loads it.
        // Its name comes from route 12.
        writeTape(QStringLiteral("12tp.csv"), text);
        f_->setUpRoute(5);
    }

    // Each pair of flags gets one chosen member and one zero. fixed picks between the fixed chime
    // and the one by flag; wait picks between playing it to its end first and letting it overlap
    // the speech.
    void chimesBy(bool fixed, bool wait)
    {
        f_->editOptions([fixed, wait](OptionRecord& options) {
            SoundInfo& sounds = options.soundInfo;
            sounds.bTapeSoundFixed = fixed ? kChosen : 0;
            sounds.bTapeSoundByFlag = fixed ? 0 : kChosen;
            sounds.bTapeSoundSync = wait ? kChosen : 0;
            sounds.bTapeSoundAsync = wait ? 0 : kChosen;
        });
    }

    void next() { f_->click(console().cmdTapeNext()); }
    void back() { f_->click(console().cmdTapeBack()); }

    // A record holds the text to speak, the link flag that steps the fares, and the chime flag.
    // "二番目,0,2" is spoken without a step and takes the chime of flag 2, tape5.wav.
    const QString threeRecords = QStringLiteral("一番目,0,1\r\n二番目,0,2\r\n三番目,0,3\r\n");

private slots:
    void init()
    {
        f_ = std::make_unique<ConsoleFixture>();
        tapeFolder_ = std::make_unique<QTemporaryDir>();
        f_->editOptions([this](OptionRecord& options) {
            options.folderInfo.strTapeDataDir = tapeFolder_->path();
            SoundInfo& sounds = options.soundInfo;
            sounds.strTapeSound = chime(3);
            sounds.strTapeSound1 = chime(4);
            sounds.strTapeSound2 = chime(5);
            sounds.strTapeSound3 = chime(6);
        });
        // The default for every test here is the chime by flag, waited for. Tests that need
        // another choice call chimesBy again before the set-up.
        chimesBy(false, true);
    }
    void cleanup() { f_.reset(); }

    void aLoadEnablesTheButtonsAndForwardSpeaksRecord1()
    {
        setUpWithTape(threeRecords);
        for (QPushButton* button :
             {&console().cmdTapeBack(), &console().cmdTapeNext(), &console().cmdTapeStop(), &console().cmdTapeSet()})
            QVERIFY2(button->isEnabled(), qPrintable(button->text()));
        QCOMPARE(tape().GetTapeCount(), 3);
        // Position 0 stands before the first record, so the first forward press moves to 1 and
        // speaks record 1.
        QCOMPARE(tape().GetTapePos(), 0);
        next();
        QCOMPARE(speech().spoken, QStringList{QStringLiteral("一番目")});
        QCOMPARE(tape().GetTapePos(), 1);
    }

    void backAtRecord1StaysSilent()
    {
        setUpWithTape(threeRecords);
        next();
        // Counted after the forward press, whose own chime must not be taken for one of the back
        // press.
        const size_t sounds = f_->sound().played.size();
        back();
        QCOMPARE(tape().GetTapePos(), 1);
        QCOMPARE(speech().spoken.size(), 1);
        QCOMPARE(f_->sound().played.size(), sounds);
    }

    void backFirstThenForwardSpeaksRecord2()
    {
        setUpWithTape(threeRecords);
        // Back from position 0 is silent but leaves the tape as if standing on record 1, so the
        // forward press below speaks record 2 and record 1 is skipped.
        back();
        QVERIFY(speech().spoken.isEmpty());
        next();
        QCOMPARE(speech().spoken, QStringList{QStringLiteral("二番目")});
    }

    void forwardPastTheLastSaysNothing()
    {
        setUpWithTape(threeRecords);
        // One press more than there are records: the fourth must leave the position at 3 and speak
        // nothing.
        for (int i = 0; i < 4; ++i)
            next();
        QCOMPARE(tape().GetTapePos(), 3);
        QCOMPARE(speech().spoken.size(), 3);
    }

    void theFixedChimeGoesBeforeEveryForwardAnnouncementOnly()
    {
        chimesBy(true, true);
        // Both chime flags are 0, so tape3.wav can come only from the fixed choice.
        setUpWithTape(QStringLiteral("一番目,0,0\r\n二番目,0,0\r\n"));
        const size_t before = f_->sound().played.size();
        next();
        next();
        back();
        const std::vector<Played> played(f_->sound().played.begin() + static_cast<std::ptrdiff_t>(before),
                                         f_->sound().played.end());
        // Two entries for three announcements: the back press speaks but sounds no fixed chime.
        QCOMPARE(played,
                 (std::vector<Played>{{chime(3), QStringLiteral("S3"), true}, {chime(3), QStringLiteral("S3"), true}}));
        QCOMPARE(speech().spoken.size(), 3);
    }

    void chimesPlayWaitedOrOverlapping_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("to its end before the speech") << true;
        QTest::newRow("with the speech") << false;
    }

    void chimesPlayWaitedOrOverlapping()
    {
        QFETCH(bool, wait);
        chimesBy(false, wait);
        setUpWithTape(threeRecords);
        std::vector<Played> heardBeforeSpeech;
        // Runs at the moment of speaking and notes the latest sound. This proves in both rows that
        // the chime starts before its announcement, which a count taken afterwards could not show.
        speech().onSpeak = [&](const QString&) { heardBeforeSpeech.push_back(f_->sound().played.back()); };
        next();
        next();
        back();
        // The back press returns from record 2 to record 1, so it plays the chime of flag 1 again,
        // but on channel S2 where the forward presses use S3.
        QCOMPARE(heardBeforeSpeech, (std::vector<Played>{{chime(4), QStringLiteral("S3"), wait},
                                                         {chime(5), QStringLiteral("S3"), wait},
                                                         {chime(4), QStringLiteral("S2"), wait}}));
    }

    void eachStepStopsTheSpeechBeforeSpeaking()
    {
        setUpWithTape(threeRecords);
        int stopsBeforeSpeech = 0;
        // The stop count is read while speaking: 1 at that moment means the stop came first. The
        // stop button then brings it to 2.
        speech().onSpeak = [&](const QString&) { stopsBeforeSpeech = speech().stops; };
        next();
        QCOMPARE(stopsBeforeSpeech, 1);
        f_->click(console().cmdTapeStop());
        QCOMPARE(speech().stops, 2);
    }

    void aFailedSpeakRequestIsStoppedOnceMore()
    {
        setUpWithTape(threeRecords);
        speech().stateAfterSpeak = Speech::Failed;
        next();
        // One stop comes before the request, as at any step, and the second follows the failure.
        QCOMPARE(speech().stops, 2);
    }

    void theLinkFlagStepsTheFareData()
    {
        // Records 1 and 3 carry the link flag, record 2 does not. The quoted text contains a
        // comma, which must stay part of the announcement and not start the next field.
        setUpWithTape(QStringLiteral("一番目,1,0\r\n二番目,0,0\r\n\"三番目, 終点\",1,0\r\n"));
        next();
        QCOMPARE(f_->store().CurIndex, qint16(1));
        next();
        QCOMPARE(f_->store().CurIndex, qint16(1));
        next();
        QCOMPARE(f_->store().CurIndex, qint16(2));
        QCOMPARE(speech().spoken.back(), QStringLiteral("三番目, 終点"));
        // At the last record the link steps again on every press.
        next();
        next();
        // From index 2 the two extra presses step to 3 and 4, the last of five stops, while the
        // count of announcements stays at 3.
        QCOMPARE(f_->store().CurIndex, qint16(4));
        QCOMPARE(speech().spoken.size(), 3);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(5, 1));
        back();
        // The link flag that counts is that of the record arrived at. Back to record 2 leaves the
        // index at 4, and back to record 1 steps it to 3.
        QCOMPARE(f_->store().CurIndex, qint16(4));
        back();
        QCOMPARE(f_->store().CurIndex, qint16(3));
    }

    void aMissingOrEmptyFileDisablesTheGroupWhileTheFaresWork_data()
    {
        QTest::addColumn<QString>("text");
        // Tells a missing file from an empty one, as both rows carry the same text. When it is
        // false the text is not used.
        QTest::addColumn<bool>("written");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("a bad flag") << QStringLiteral("一番目,x,0\r\n") << true;
    }

    void aMissingOrEmptyFileDisablesTheGroupWhileTheFaresWork()
    {
        QFETCH(QString, text);
        QFETCH(bool, written);
        if (written)
            writeTape(QStringLiteral("12tp.csv"), text);
        f_->setUpRoute(5);
        QVERIFY(!console().grpM_Tape().isEnabled());
        // A broadcast file that cannot be used is no error to the user: no message appears and the
        // fares keep stepping.
        QVERIFY(f_->shownTexts().isEmpty());
        f_->step(1);
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 1));
    }

    void aFileNamedInAnyCaseIsFound()
    {
        // Differs in case alone from the name the other tests write.
        writeTape(QStringLiteral("12TP.CSV"), threeRecords);
        f_->setUpRoute(5);
        QCOMPARE(tape().GetTapeCount(), 3);
        QVERIFY(console().grpM_Tape().isEnabled());
    }

    void theReadingTableComesFromTheBroadcastFolder()
    {
        setUpWithTape(threeRecords);
        // The table is asked for exactly once, by its full path in the folder from the options,
        // although the test never writes such a file.
        QCOMPARE(speech().readingFiles, QStringList{tapeFolder_->filePath(QStringLiteral("readings.csv"))});
    }

    void displayClearDisablesTheGroupAndItsReleaseRestoresSpeech()
    {
        setUpWithTape(threeRecords);
        f_->click(console().Check1());
        QVERIFY(!console().grpM_Tape().isEnabled());
        // A later failed load leaves the group to the speech's availability.
        f_->click(console().Check1());
        // Without its file the load in the next reset fails, and that failure switches the group
        // off.
        QFile::remove(tapeFolder_->filePath(QStringLiteral("12tp.csv")));
        f_->resetFromLists(QStringLiteral("00012"), QStringLiteral("001"));
        QVERIFY(!console().grpM_Tape().isEnabled());
        f_->click(console().Check1());
        f_->click(console().Check1());
        QVERIFY(console().grpM_Tape().isEnabled());
    }

    void theAdjustButtonOpensTheDialogOverTheConsole()
    {
        setUpWithTape(threeRecords);
        QString title;
        QWidget* owner = nullptr;
        // Has to be queued before the click, since the modal dialog keeps the click from
        // returning. The timer fires inside the dialog's own event loop, reads its title and
        // owner, and closes it so that the test can go on.
        QTimer::singleShot(0, &console(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            title = dialog->windowTitle();
            owner = dialog->parentWidget();
            dialog->close();
        });
        f_->click(console().cmdTapeSet());
        QCOMPARE(title, QStringLiteral("音声の調節"));
        QCOMPARE(owner, &console());
    }

    // Speech starts on a thread of its own; the route waits for it, as the
    // reset reads whether speech works.
    void aResetBeforeSpeechHasStartedWaitsForIt()
    {
        // Replaces the fixture from init by one whose speech start is held back. The options
        // edited in init went with the old program, so the folder is entered again.
        f_ = std::make_unique<ConsoleFixture>(Program::SpeechStart::Held);
        f_->editOptions([this](OptionRecord& options) { options.folderInfo.strTapeDataDir = tapeFolder_->path(); });
        QCOMPARE(console().grpM_Tape().title(), QStringLiteral("音合使用不可"));
        setUpWithTape(threeRecords);
        // No stops and no lamp-test pause: the reset has been asked for but has not begun.
        QCOMPARE(f_->store().StopCount, qint16(0));
        QVERIFY(f_->pause().waits.empty());

        // Lets the waiting reset run to its end within this call, so the five stops are there
        // right after it.
        f_->program().speech.finishStart();
        QCOMPARE(console().grpM_Tape().title(), QStringLiteral("音合使用可"));
        QCOMPARE(f_->store().StopCount, qint16(5));
        QVERIFY(console().cmdTapeNext().isEnabled());
        next();
        QCOMPARE(speech().spoken, QStringList{QStringLiteral("一番目")});
    }

    void speechThatCannotStartLeavesTheGroupOff()
    {
        f_ = std::make_unique<ConsoleFixture>(Program::SpeechStart::Fails);
        f_->editOptions([this](OptionRecord& options) { options.folderInfo.strTapeDataDir = tapeFolder_->path(); });
        QCOMPARE(console().grpM_Tape().title(), QStringLiteral("音合使用不可"));
        QVERIFY(!console().grpM_Tape().isEnabled());
        setUpWithTape(threeRecords);
        QCOMPARE(f_->program().state.tape.SpeechOK, qint16(0));
        QVERIFY(!console().cmdTapeNext().isEnabled());
        // Clearing and releasing enables the group again when speech works. Here it must not, as
        // SpeechOK stayed 0.
        f_->click(console().Check1());
        f_->click(console().Check1());
        QVERIFY(!console().grpM_Tape().isEnabled());
        QVERIFY(f_->shownTexts().isEmpty());
    }
};

QTEST_MAIN(TestConsoleTape)
#include "tst_console_tape.moc"
