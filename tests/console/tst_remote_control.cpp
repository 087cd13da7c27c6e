// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_control.h"
#include "core/cp932.h"
#include "panel/panel_menu.h"
#include "tests/console/console_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QSignalSpy>

#include <future>

// `517 --send` against the real windows: each request comes over the socket
// from another thread, as from another process, while this one runs the
// program's events.
class TestRemoteControl : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;
    // Built on the fixture's windows and state, so it has to go before the fixture does. Being
    // declared after f_ gives the same order when the test object itself is destroyed.
    std::unique_ptr<RemoteServer> server_;
    std::unique_ptr<QTemporaryDir> tapeFolder_;
    // The threads that send requests read this, so it is set in init alone, before the first
    // request.
    QString path_;

    frmCtl& console() { return f_->console(); }

    // Sends the request from a second thread and runs this thread's events until the reply is
    // there. The server answers from this thread's event loop, so waiting here without processing
    // events would never end. It may be called from inside a hook, as the lamp-test case does.
    RemoteReply send(const QString& request)
    {
        // The launch policy matters: a deferred task would never report ready, and the loop below
        // would not end. The request is captured by value because another thread reads it.
        std::future<std::optional<RemoteReply>> answer =
            std::async(std::launch::async, [this, request] { return askRunningProgram(path_, request); });
        // A wait of zero only asks for the state. Each round then gives events up to 10
        // milliseconds.
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::optional<RemoteReply> reply = answer.get();
        // A missing reply becomes a refusal with a text of its own, so a failed check tells it
        // from a refusal by the program.
        return reply.value_or(RemoteReply{false, QStringLiteral("no program")});
    }

    // A line as written, from another thread.
    RemoteReply sendLine(const QByteArray& line)
    {
        // Goes past askRunningProgram, so a test can write the expiry in front of the request
        // itself. The caller supplies the closing newline.
        std::future<QByteArray> answer = std::async(std::launch::async, [this, line] {
            QLocalSocket socket;
            socket.connectToServer(path_);
            socket.waitForConnected(1000);
            socket.write(line);
            // This thread runs no event loop, so it uses the blocking calls. Data may arrive in
            // parts: it goes on until a whole line is there, or until nothing has come for 5
            // seconds or the connection has ended.
            while (!socket.canReadLine() && socket.waitForReadyRead(5000)) {
            }
            return socket.readLine();
        });
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // What cannot be decoded as a reply is turned into a refusal as well.
        return decodeRemoteReply(answer.get()).value_or(RemoteReply{false, QStringLiteral("no answer")});
    }

    // A failed check leaves only this helper. The test is marked as failed but goes on with its
    // next line.
    void accept(const QString& request)
    {
        const RemoteReply reply = send(request);
        QVERIFY2(reply.accepted, qPrintable(reply.text));
    }

    // Asks anew at each call, so two calls show the state at two moments. Text that is not JSON
    // gives an empty object, in which any key is undefined.
    QJsonObject status()
    {
        const RemoteReply reply = send(QStringLiteral("status"));
        return QJsonDocument::fromJson(reply.text.toUtf8()).object();
    }

    // Route 12 of five stops, whose broadcast data steps the data on its second record.
    void writeRouteWithTape()
    {
        f_->writeRoute(12, makeRoute(5));
        writeFile(tapeFolder_->filePath(QStringLiteral("12tp.csv")),
                  cp932::encode(QStringLiteral("発車します,0,1\r\n次は停留所2です,1,1\r\n")));
    }

private slots:
    void init()
    {
        f_ = std::make_unique<ConsoleFixture>();
        tapeFolder_ = std::make_unique<QTemporaryDir>();
        f_->editOptions([this](OptionRecord& options) { options.folderInfo.strTapeDataDir = tapeFolder_->path(); });
        server_ = std::make_unique<RemoteServer>(f_->program().windows, f_->program().state);
        // The socket's path is derived from the settings file of this fixture's program, the same
        // for the server and for the senders.
        path_ = remoteEndpoint(f_->program().settingsFolder.filePath(QStringLiteral("517.in4"))).path;
        QVERIFY2(server_->listen(path_), qPrintable(server_->errorString()));
    }

    void cleanup()
    {
        // The server goes first, as it works on windows and state that the fixture owns.
        server_.reset();
        f_.reset();
    }

    void resetsAndStepsThroughTheConsolesButtons()
    {
        writeRouteWithTape();
        accept(QStringLiteral("reset 00012 2"));
        // The route is kept as it was sent, leading zeros included, and the keypad's display shows
        // the same text.
        QCOMPARE(f_->store().RouteNoText, QStringLiteral("00012"));
        QCOMPARE(console().keypadFrame().Label2(KeypadFrame::kRouteDisplay).text(), QStringLiteral("00012"));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 2));

        // Watches the action of the console's forward command, so the test proves that the request
        // takes the button's way and does not merely reach the same stop.
        QSignalSpy forward(&f_->program().windows.controller.action(ConsoleController::Command::DataForward),
                           &QAction::triggered);
        accept(QStringLiteral("next"));
        accept(QStringLiteral("next"));
        QCOMPARE(forward.size(), 2);
        // Started at stop 2, two steps forward give stop 4, and the back request then gives stop
        // 3.
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(4, 2));
        accept(QStringLiteral("back"));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(3, 2));
        // The stepping sound of the button, on its channel.
        QCOMPARE(f_->sound().played.back().channel, QStringLiteral("S2"));
    }

    // The second record's link flag steps the data, as the tape's 送り does.
    void announcesAsTheTapeButtonsDo()
    {
        writeRouteWithTape();
        accept(QStringLiteral("reset 12 1"));
        accept(QStringLiteral("announce-next"));
        // The first record has link flag 0, so the announcement leaves the data at stop 1. The
        // status counts stops from 1, unlike the store's index.
        QCOMPARE(status().value(u"stop").toInt(), 1);
        accept(QStringLiteral("announce-next"));
        QCOMPARE(status().value(u"tapePosition").toInt(), 2);
        QCOMPARE(status().value(u"stop").toInt(), 2);
        accept(QStringLiteral("stop"));
        // Stopping the speech does not move the tape, so back goes from position 2 to 1.
        accept(QStringLiteral("announce-back"));
        QCOMPARE(status().value(u"tapePosition").toInt(), 1);
    }

    void statusTellsWhatThePanelShows()
    {
        writeRouteWithTape();
        accept(QStringLiteral("reset 12 1"));
        // Late-night fares show from the next stop drawn on.
        accept(QStringLiteral("late-night"));
        accept(QStringLiteral("next"));
        accept(QStringLiteral("backlight 2"));
        const QJsonObject shown = status();
        QCOMPARE(shown.value(u"route").toString(), QStringLiteral("12"));
        QCOMPARE(shown.value(u"stop").toInt(), 2);
        QCOMPARE(shown.value(u"name").toString(), QStringLiteral("停留所2"));
        // The late-night fare is twice the normal one, so the expected list is built from the
        // normal fares of stop 2.
        QVariantList doubled;
        for (const QVariant& fare : ConsoleFixture::faresOf(2, 1))
            doubled << 2 * fare.toInt();
        QCOMPARE(shown.value(u"fares").toVariant().toList(), doubled);
        QCOMPARE(shown.value(u"lateNight").toBool(), true);
        QCOMPARE(shown.value(u"backlight").toInt(), 2);
        QCOMPARE(shown.value(u"cleared").toBool(), false);
    }

    // The large panel's status gives the fare of every ticket of the route.
    void statusOfTheLargePanelHasEveryTicket()
    {
        // The kind of panel is chosen before the reset, so that the route is set up for the large
        // one.
        f_->panel().menu().useKind(Form1::Kind::Large);
        f_->writeRoute(12, makeRoute(40));
        accept(QStringLiteral("reset 12 1"));
        accept(QStringLiteral("next"));
        const QJsonObject shown = status();
        QCOMPARE(shown.value(u"panel").toString(), QStringLiteral("large"));
        const QVariantList fares = shown.value(u"fares").toVariant().toList();
        QCOMPARE(fares.size(), 40);
        // At stop 2 these two fares are 20 plus the ticket's number: ticket 1 costs 21 and ticket
        // 40 costs 60.
        QCOMPARE(fares.at(0).toInt(), 21);
        QCOMPARE(fares.at(39).toInt(), 60);
    }

    void refusesWhatTheConsoleWouldNotDo_data()
    {
        // The rows with cleared also set up a route, because clearing before any reset is itself
        // refused, as one of the rows shows. The last column is the caption of the button that the
        // refusal names.
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("button");
        QTest::newRow("next before any reset")
            << false << false << QStringLiteral("next") << QStringLiteral("データ送り");
        QTest::newRow("back before any reset")
            << false << false << QStringLiteral("back") << QStringLiteral("データ戻し");
        QTest::newRow("display clear before any reset")
            << false << false << QStringLiteral("clear") << QStringLiteral("表示消去");
        QTest::newRow("an announcement without a tape")
            << false << false << QStringLiteral("announce-next") << QStringLiteral("送り");
        QTest::newRow("next while cleared") << true << true << QStringLiteral("next") << QStringLiteral("データ送り");
        QTest::newRow("reset while cleared")
            << true << true << QStringLiteral("reset 12 1") << QStringLiteral("リセット");
        QTest::newRow("late-night while cleared")
            << true << true << QStringLiteral("late-night") << QStringLiteral("深夜料金");
    }

    void refusesWhatTheConsoleWouldNotDo()
    {
        QFETCH(bool, setUp);
        QFETCH(bool, cleared);
        QFETCH(QString, request);
        QFETCH(QString, button);
        if (setUp) {
            writeRouteWithTape();
            accept(QStringLiteral("reset 12 1"));
            // One step away from the start, so a reset to stop 1 that slipped through would show
            // in the status.
            accept(QStringLiteral("next"));
        }
        if (cleared)
            accept(QStringLiteral("clear"));
        // Taken after the preparation. Comparing the whole object at the end shows that a refused
        // request left every reported value as it was.
        const QJsonObject before = status();
        const RemoteReply reply = send(request);
        QVERIFY(!reply.accepted);
        QCOMPARE(reply.text, QStringLiteral("the console's button \"%1\" is disabled now").arg(button));
        QCOMPARE(status(), before);
    }

    // A message box waiting for its answer keeps the console's buttons from
    // being clicked though they are enabled; raise still brings it forward.
    void refusesActionsWhileADialogIsOpen()
    {
        f_->writeRoute(12, makeRoute(5));
        accept(QStringLiteral("reset 12 1"));
        // Modal and owned by the console, so it blocks the console's buttons without disabling
        // them. Its title returns in the refusal.
        QDialog box(&console());
        box.setWindowTitle(QStringLiteral("ルミカRid4"));
        box.setModal(true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const RemoteReply reply = send(QStringLiteral("next"));
        QVERIFY(!reply.accepted);
        QCOMPARE(reply.text, QStringLiteral("the dialog \"ルミカRid4\" is open; answer it first"));
        QCOMPARE(f_->store().CurIndex, qint16(0));
        // Asking for the status presses no button, so an open dialog does not stand in its way.
        accept(QStringLiteral("status"));
        accept(QStringLiteral("raise"));
        QVERIFY(QTest::qWaitForWindowActive(&box));
    }

    // Bad words are refused before anything is looked at or pressed.
    void refusesBadRequests_data()
    {
        QTest::addColumn<QString>("request");
        // Only the beginning of the answer is compared, so a row gives the start of the message
        // and not all of it.
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringLiteral("quit") << QStringLiteral("unknown action");
        QTest::newRow("bad route") << QStringLiteral("reset 12a 1") << QStringLiteral("reset takes");
        // 500 characters made of a known word, so it is the length that is refused and not the
        // action.
        QTest::newRow("too long") << QStringLiteral("next ").repeated(100) << QStringLiteral("the request is too long");
    }

    void refusesBadRequests()
    {
        QFETCH(QString, request);
        QFETCH(QString, message);
        f_->writeRoute(12, makeRoute(5));
        // With a route set up and the forward button enabled, a request wrongly carried out would
        // move the index away from 0.
        accept(QStringLiteral("reset 12 1"));
        const RemoteReply reply = send(request);
        QVERIFY(!reply.accepted);
        QVERIFY2(reply.text.startsWith(message), qPrintable(reply.text));
        QCOMPARE(f_->store().CurIndex, qint16(0));
    }

    void raiseBringsTheConsoleForward()
    {
        // The panel is made active first, otherwise the console might be in front already and
        // raise would prove nothing.
        f_->panel().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f_->panel()));
        accept(QStringLiteral("raise"));
        QVERIFY(QTest::qWaitForWindowActive(&console()));
    }

    // The session drops a reset asked during the lamp test; the answer says so.
    void aResetDuringTheLampTestIsDropped()
    {
        f_->writeRoute(12, makeRoute(5));
        RemoteReply during;
        QJsonObject shown;
        // Called in the middle of the first reset, during its lamp-test pause. Both requests are
        // sent from there, so their events are processed while that reset is still running.
        f_->pause().whileWaiting = [&] {
            // Once a status has been stored, a further call of the hook does nothing, so the first
            // answers are kept.
            if (!shown.isEmpty())
                return;
            shown = status();
            during = send(QStringLiteral("reset 12 3"));
        };
        accept(QStringLiteral("reset 12 1"));
        // The hook refers to local variables of this test, so it is removed as soon as the reset
        // is over.
        f_->pause().whileWaiting = nullptr;
        QCOMPARE(during, (RemoteReply{false, QStringLiteral("dropped: a reset is running")}));
        // The running reset finishes with its own start, stop 1. The dropped one asked for stop 3.
        QCOMPARE(f_->store().StartStop, qint16(1));
        QCOMPARE(shown.value(u"state").toString(), QStringLiteral("lamp-test"));
        QCOMPARE(shown.value(u"name").toString(), QStringLiteral("系統選別中"));
        QCOMPARE(shown.value(u"fares").toArray().size(), 8);
        // During the lamp test no fare is known, so each of the eight is null and not the figure
        // the lamps show.
        for (const QJsonValue fare : shown.value(u"fares").toArray())
            QVERIFY(fare.isNull());
    }

    // A failure goes back to the sender and no box waits for an answer that
    // nobody at the remote could give.
    void aFailedResetAnswersWithItsMessageAndOpensNoBox()
    {
        // No data was written for route 99999, so the reset fails while reading it. The console's
        // own message comes back as the reply.
        const RemoteReply reply = send(QStringLiteral("reset 99999 1"));
        QCOMPARE(reply, (RemoteReply{false, QStringLiteral("指定した系統のデータがありません...")}));
        QVERIFY(f_->boxes().shown.empty());
        f_->writeRoute(12, makeRoute(5));
        // The failure must not leave the program busy: the next reset is accepted and carried out.
        accept(QStringLiteral("reset 12 1"));
        QCOMPARE(status().value(u"route").toString(), QStringLiteral("12"));
    }

    void statusIsNullBeforeAnyResetAndNamesTheState()
    {
        const QJsonObject idle = status();
        // Null tells that there is no route yet, which an empty text or a 0 would leave open.
        QVERIFY(idle.value(u"route").isNull());
        QVERIFY(idle.value(u"stop").isNull());
        QCOMPARE(idle.value(u"state").toString(), QStringLiteral("idle"));
        writeRouteWithTape();
        accept(QStringLiteral("reset 12 1"));
        QCOMPARE(status().value(u"state").toString(), QStringLiteral("shown"));
        accept(QStringLiteral("clear"));
        const QJsonObject cleared = status();
        QCOMPARE(cleared.value(u"state").toString(), QStringLiteral("cleared"));
        QCOMPARE(cleared.value(u"name").toString(), QString());
        // A cleared digit is blank, and that has to arrive as null. A text in the list would break
        // a reader that expects numbers.
        for (const QJsonValue fare : cleared.value(u"fares").toArray())
            QVERIFY2(fare.isNull() || fare.isDouble(), QJsonDocument(cleared).toJson().constData());
    }

    // The answer is read whole, however long the name in it.
    void aLongStatusIsReadWhole()
    {
        // 3000 characters of three bytes each make about 9000 bytes in UTF-8, so the answer may
        // well take more than one read.
        const QString name = QStringLiteral("停").repeated(3000);
        Hy3Data route = makeRoute(3);
        route.stops[0].Chimei = name;
        f_->writeRoute(12, route);
        accept(QStringLiteral("reset 12 1"));
        QCOMPARE(status().value(u"name").toString(), name);
    }

    // A request read after its sender stopped waiting is not carried out.
    void aRequestPastItsExpiryIsNotDone()
    {
        f_->writeRoute(12, makeRoute(5));
        accept(QStringLiteral("reset 12 1"));
        qint64 now = 10'000;
        // The clock is passed in and stands at 10000. The assignment destroys the server from init
        // before the new one listens at the same path.
        server_ = std::make_unique<RemoteServer>(f_->program().windows, f_->program().state, RemoteLimits{},
                                                 [&now] { return now; });
        QVERIFY(server_->listen(path_));
        // The number after @ is the expiry on the server's clock: 9999 has passed at 10000, so the
        // step is refused, while 10001 below has not and the step is done.
        const RemoteReply late = sendLine("@9999 next\n");
        QVERIFY(!late.accepted);
        QVERIFY2(late.text.contains(u"nothing was done"), qPrintable(late.text));
        QCOMPARE(f_->store().CurIndex, qint16(0));
        QVERIFY(sendLine("@10001 next\n").accepted);
        QCOMPARE(f_->store().CurIndex, qint16(1));
    }

    // wait ends once what was queued ran and the announcement was spoken,
    // so that a button can chain announce-next and next.
    void waitEndsWhenTheQueueAndTheAnnouncementAreDone()
    {
        writeRouteWithTape();
        // A fixed chime that is waited for makes the announcement pause before its speech, which
        // gives the test a point at which to hold it.
        f_->editOptions([](OptionRecord& options) {
            options.soundInfo.bTapeSoundFixed = kChosen;
            options.soundInfo.strTapeSound = QStringLiteral("chime.wav");
            options.soundInfo.bTapeSoundSync = kChosen;
        });
        accept(QStringLiteral("reset 12 1"));
        // Set after the reset, so the only sound held is the chime of the announcement.
        f_->sound().holdWaited = true;
        SpeechLog& speech = f_->program().speech.log;
        accept(QStringLiteral("announce-next"));
        // The held chime keeps the program busy, so the step is accepted but only queued. The
        // reply says so at once and does not wait for it to run.
        QCOMPARE(send(QStringLiteral("next")),
                 (RemoteReply{true, QStringLiteral("queued: it runs once what runs now is over")}));
        // Not sent through send(), which would not return before the reply, and the reply cannot
        // come until this test has let the chime end.
        std::future<std::optional<RemoteReply>> waited =
            std::async(std::launch::async, [this] { return askRunningProgram(path_, QStringLiteral("wait")); });
        // Gives the request time to arrive and be read. After that the future must still be open.
        QTest::qWait(100);
        QCOMPARE(waited.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
        QCOMPARE(f_->sound().waiting.size(), size_t(1));
        // Ends the chime: the speech begins and the queued step runs. The first record has no link
        // flag, so stop 2 comes from that step alone.
        f_->sound().waiting.front()();
        QCOMPARE(status().value(u"state").toString(), QStringLiteral("announcing"));
        QCOMPARE(status().value(u"stop").toInt(), 2);
        // The queue is empty by now, but the announcement is still being spoken, and that alone
        // keeps wait from being answered.
        QCOMPARE(waited.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
        // From here on the speech reports that it has finished. Nothing else is called, so the
        // server has to notice this by itself while events run.
        speech.stateAfterSpeak = Speech::Silent;
        while (waited.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(waited.get(), std::optional(RemoteReply{true, {}}));
        QCOMPARE(status().value(u"state").toString(), QStringLiteral("shown"));
    }

    void setsThePanelMenusKeyColourAndZoom()
    {
        accept(QStringLiteral("key-colour #123456"));
        QCOMPARE(f_->panel().keyColour(), std::optional(QColor(0x12, 0x34, 0x56)));
        // Switching the key colour off does not forget it: on brings back #123456 without the
        // colour being given again.
        accept(QStringLiteral("key-colour off"));
        QCOMPARE(f_->panel().keyColour(), std::nullopt);
        accept(QStringLiteral("key-colour on"));
        QCOMPARE(f_->panel().keyColour(), std::optional(QColor(0x12, 0x34, 0x56)));
        accept(QStringLiteral("zoom 3"));
        QCOMPARE(f_->panel().zoom(), 3);
        QCOMPARE(status().value(u"zoom").toInt(), 3);
    }

    // A program that ended without closing its socket leaves it to the next.
    void takesOverAStaleSocket()
    {
        // The running server has to let go of the path before a plain file can take its place.
        server_.reset();
        // What a kill leaves: a file at the socket's path that nobody listens at.
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        server_ = std::make_unique<RemoteServer>(f_->program().windows, f_->program().state);
        // The leftover file must not keep the server from listening, and the status request proves
        // that requests reach the new one.
        QVERIFY2(server_->listen(path_), qPrintable(server_->errorString()));
        accept(QStringLiteral("status"));
    }
};

QTEST_MAIN(TestRemoteControl)
#include "tst_remote_control.moc"
