#include "app/remote_control.h"
#include "core/cp932.h"
#include "tests/console/console_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <future>

// `517 --send` against the real windows: each request comes over the socket
// from another thread, as from another process, while this one runs the
// program's events.
class TestRemoteControl : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleFixture> f_;
    std::unique_ptr<RemoteServer> server_;
    std::unique_ptr<QTemporaryDir> tapeFolder_;
    QString path_;

    frmCtl& console() { return f_->console(); }

    RemoteReply send(const QString& request)
    {
        std::future<std::optional<RemoteReply>> answer =
            std::async(std::launch::async, [this, request] { return askRunningProgram(path_, request); });
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::optional<RemoteReply> reply = answer.get();
        return reply.value_or(RemoteReply{false, QStringLiteral("no program")});
    }

    void accept(const QString& request)
    {
        const RemoteReply reply = send(request);
        QVERIFY2(reply.accepted, qPrintable(reply.text));
    }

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
        path_ = remoteEndpoint(f_->program().settingsFolder.filePath(QStringLiteral("517.in4"))).path;
        QVERIFY2(server_->listen(path_), qPrintable(server_->errorString()));
    }

    void cleanup()
    {
        server_.reset();
        f_.reset();
    }

    void resetsAndStepsThroughTheConsolesButtons()
    {
        writeRouteWithTape();
        accept(QStringLiteral("reset 00012 2"));
        QCOMPARE(f_->store().RouteNoText, QStringLiteral("00012"));
        QCOMPARE(console().keypadFrame().Label2(KeypadFrame::kRouteDisplay).text(), QStringLiteral("00012"));
        QCOMPARE(f_->fareDigits(), ConsoleFixture::faresOf(2, 2));

        QSignalSpy forward(&f_->program().windows.controller.action(ConsoleController::Command::DataForward),
                           &QAction::triggered);
        accept(QStringLiteral("next"));
        accept(QStringLiteral("next"));
        QCOMPARE(forward.size(), 2);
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
        QCOMPARE(status().value(u"stop").toInt(), 1);
        accept(QStringLiteral("announce-next"));
        QCOMPARE(status().value(u"tapePosition").toInt(), 2);
        QCOMPARE(status().value(u"stop").toInt(), 2);
        accept(QStringLiteral("stop"));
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
        QVariantList doubled;
        for (const QVariant& fare : ConsoleFixture::faresOf(2, 1))
            doubled << 2 * fare.toInt();
        QCOMPARE(shown.value(u"fares").toVariant().toList(), doubled);
        QCOMPARE(shown.value(u"lateNight").toBool(), true);
        QCOMPARE(shown.value(u"backlight").toInt(), 2);
        QCOMPARE(shown.value(u"cleared").toBool(), false);
    }

    void refusesWhatTheConsoleWouldNotDo_data()
    {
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
            accept(QStringLiteral("next"));
        }
        if (cleared)
            accept(QStringLiteral("clear"));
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
        QDialog box(&console());
        box.setWindowTitle(QStringLiteral("ルミカRid4"));
        box.setModal(true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const RemoteReply reply = send(QStringLiteral("next"));
        QVERIFY(!reply.accepted);
        QCOMPARE(reply.text, QStringLiteral("the dialog \"ルミカRid4\" is open; answer it first"));
        QCOMPARE(f_->store().CurIndex, qint16(0));
        accept(QStringLiteral("status"));
        accept(QStringLiteral("raise"));
        QVERIFY(QTest::qWaitForWindowActive(&box));
    }

    // Bad words are refused before anything is looked at or pressed.
    void refusesBadRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringLiteral("quit") << QStringLiteral("unknown action");
        QTest::newRow("bad route") << QStringLiteral("reset 12a 1") << QStringLiteral("reset takes");
        QTest::newRow("too long") << QStringLiteral("next ").repeated(100) << QStringLiteral("the request is too long");
    }

    void refusesBadRequests()
    {
        QFETCH(QString, request);
        QFETCH(QString, message);
        f_->writeRoute(12, makeRoute(5));
        accept(QStringLiteral("reset 12 1"));
        const RemoteReply reply = send(request);
        QVERIFY(!reply.accepted);
        QVERIFY2(reply.text.startsWith(message), qPrintable(reply.text));
        QCOMPARE(f_->store().CurIndex, qint16(0));
    }

    void raiseBringsTheConsoleForward()
    {
        f_->panel().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f_->panel()));
        accept(QStringLiteral("raise"));
        QVERIFY(QTest::qWaitForWindowActive(&console()));
    }

    // A program that ended without closing its socket leaves it to the next.
    void takesOverAStaleSocket()
    {
        server_.reset();
        // What a kill leaves: a file at the socket's path that nobody listens at.
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        server_ = std::make_unique<RemoteServer>(f_->program().windows, f_->program().state);
        QVERIFY2(server_->listen(path_), qPrintable(server_->errorString()));
        accept(QStringLiteral("status"));
    }
};

QTEST_MAIN(TestRemoteControl)
#include "tst_remote_control.moc"
