/*
 * Checks the text protocol for controlling the program from outside: parsing a request line into a
 * RemoteRequest, encoding and decoding the one-line reply, building the status as JSON and
 * deriving the socket path. A request line is split into words; the first selects the action and
 * the rest are checked as its arguments, so a parse ends with either a request or an error text.
 * Status JSON can travel as the text of a reply, which is why it must not contain a line break.
 * The functions are called directly, without a socket.
 */
#include "core/remote_protocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(RemoteAction)

// The words `517 --send` takes and the lines that go back.
class TestRemoteProtocol : public QObject {
    Q_OBJECT

private slots:
    void takesTheActionsWithCheckedArguments_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<RemoteAction>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("backlight");
        // The defaults let an action without arguments leave route and stop empty and backlight at
        // 0, the values the parser must then return too.
        const auto row = [](const char* name, const QString& line, RemoteAction action, const QString& route = {},
                            const QString& stop = {},
                            int backlight = 0) { QTest::newRow(name) << line << action << route << stop << backlight; };
        row("next", QStringLiteral("next"), RemoteAction::Next);
        row("back", QStringLiteral("back"), RemoteAction::Back);
        row("announce-next", QStringLiteral("announce-next"), RemoteAction::AnnounceNext);
        row("announce-back", QStringLiteral("announce-back"), RemoteAction::AnnounceBack);
        row("stop", QStringLiteral("stop"), RemoteAction::Stop);
        row("clear", QStringLiteral("clear"), RemoteAction::Clear);
        row("late-night", QStringLiteral("late-night"), RemoteAction::LateNight);
        row("status", QStringLiteral("status"), RemoteAction::Status);
        row("raise", QStringLiteral("raise"), RemoteAction::Raise);
        // Route and stop stay texts; as numbers, 00012 and 001 would lose their zeros.
        row("reset keeps leading zeros", QStringLiteral("reset 00012 001"), RemoteAction::Reset,
            QStringLiteral("00012"), QStringLiteral("001"));
        row("reset at the widest", QStringLiteral("reset 99999 300"), RemoteAction::Reset, QStringLiteral("99999"),
            QStringLiteral("300"));
        // A run of blanks and tabs separates words, and the leading blanks and final line break
        // are ignored.
        row("spaces and tabs between words", QStringLiteral("  reset\t207  5 \n"), RemoteAction::Reset,
            QStringLiteral("207"), QStringLiteral("5"));
        row("backlight off", QStringLiteral("backlight 0"), RemoteAction::Backlight, {}, {}, 0);
        row("backlight ON2", QStringLiteral("backlight 2"), RemoteAction::Backlight, {}, {}, 2);
    }

    void takesTheActionsWithCheckedArguments()
    {
        QFETCH(QString, line);
        QFETCH(RemoteAction, action);
        QFETCH(QString, route);
        QFETCH(QString, stop);
        QFETCH(int, backlight);
        const ParsedRequest parsed = parseRemoteRequest(line);
        // Stops the row with the parser's own message before the next line would dereference an
        // empty request.
        QVERIFY2(parsed.request, qPrintable(parsed.error));
        // The extra parentheses keep the macro from splitting the braces at their commas.
        QCOMPARE(*parsed.request, (RemoteRequest{action, route, stop, backlight}));
    }

    void refusesAnythingElse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        // These are beginnings of messages: refusesAnythingElse compares with startsWith, so the
        // rest of the wording and the list of actions may change.
        const QString resetUsage = QStringLiteral("reset takes a route of 1 to 5 digits");
        const QString backlightUsage = QStringLiteral("backlight takes 0 (OFF), 1 (ON1) or 2 (ON2)");
        QTest::newRow("nothing") << QString() << QStringLiteral("no action; the actions are next, back,");
        QTest::newRow("unknown") << QStringLiteral("quit")
                                 << QStringLiteral("unknown action \"quit\"; the actions are");
        QTest::newRow("wrong case") << QStringLiteral("Next") << QStringLiteral("unknown action \"Next\"");
        // Words are split at blanks, so the first word keeps its semicolon and matches no action.
        QTest::newRow("a shell's command") << QStringLiteral("next; rm -rf ~") << QStringLiteral("unknown action");
        QTest::newRow("argument to next") << QStringLiteral("next 2") << QStringLiteral("next takes no arguments");
        QTest::newRow("status with more")
            << QStringLiteral("status all") << QStringLiteral("status takes no arguments");
        QTest::newRow("reset alone") << QStringLiteral("reset") << resetUsage;
        QTest::newRow("reset without a stop") << QStringLiteral("reset 12") << resetUsage;
        QTest::newRow("route of six digits") << QStringLiteral("reset 123456 1") << resetUsage;
        // The value would be 1, but the length counts: a stop of three digits is the longest
        // taken.
        QTest::newRow("stop of four digits") << QStringLiteral("reset 12 0001") << resetUsage;
        QTest::newRow("negative stop") << QStringLiteral("reset 12 -1") << resetUsage;
        // Unicode counts these as decimal digits too, as does QChar::isDigit, so the parser has to
        // accept 0 to 9 of ASCII alone.
        QTest::newRow("full-width digits") << QStringLiteral("reset １２ 1") << resetUsage;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("reset ١٢ 1") << resetUsage;
        QTest::newRow("a path as route") << QStringLiteral("reset ../12 1") << resetUsage;
        QTest::newRow("reset with a third word") << QStringLiteral("reset 12 1 2") << resetUsage;
        QTest::newRow("backlight 3") << QStringLiteral("backlight 3") << backlightUsage;
        QTest::newRow("backlight on") << QStringLiteral("backlight on") << backlightUsage;
        // The argument counts as text: 01 is refused although its value would be 1.
        QTest::newRow("backlight 01") << QStringLiteral("backlight 01") << backlightUsage;
        QTest::newRow("backlight alone") << QStringLiteral("backlight") << backlightUsage;
    }

    void refusesAnythingElse()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        const ParsedRequest parsed = parseRemoteRequest(line);
        QVERIFY(!parsed.request);
        QVERIFY2(parsed.error.startsWith(message), qPrintable(parsed.error));
    }

    void readsTheRepliesItWrites_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::newRow("done") << true << QString();
        // Quotes and text beyond ASCII have to survive the way through encoding and decoding
        // unchanged.
        QTest::newRow("status") << true << QStringLiteral("{\"name\":\"市役所前 (ｼﾔｸｼｮ)\"}");
        QTest::newRow("refused") << false << QStringLiteral("the console's button \"データ送り\" is disabled now");
    }

    void readsTheRepliesItWrites()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        const QByteArray line = encodeRemoteReply({accepted, text});
        QVERIFY(line.endsWith('\n'));
        // The line break marks the end of the reply, so a second one would cut the text in two.
        QCOMPARE(line.count('\n'), 1);
        QCOMPARE(decodeRemoteReply(line), (RemoteReply{accepted, text}));
    }

    // A text of several lines still goes as one line.
    void aReplyIsOneLine()
    {
        const QByteArray line = encodeRemoteReply({false, QStringLiteral("one\ntwo")});
        // The break inside the text becomes a blank, so such a text does not decode to exactly
        // what was sent.
        QCOMPARE(line, QByteArray("refused one two\n"));
    }

    void refusesALineThatIsNoReply_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray();
        // The word is right, but without its line break the reply counts as incomplete.
        QTest::newRow("cut short") << QByteArray("ok");
        QTest::newRow("another word") << QByteArray("yes\n");
    }

    void refusesALineThatIsNoReply()
    {
        QFETCH(QByteArray, line);
        QCOMPARE(decodeRemoteReply(line), std::nullopt);
    }

    void statusIsOneLineOfJson()
    {
        // In the struct's order: route, stop, name, fares, tape position, cleared, late night and
        // backlight.
        const RemoteStatus status{QStringLiteral("00012"),
                                  3,
                                  QStringLiteral("ＪＲ駅前(北口)"),
                                  {QVariant(qint16(210)), QVariant(qint16(-1)), QVariant(QStringLiteral("00012"))},
                                  4,
                                  true,
                                  false,
                                  2};
        const QString json = remoteStatusJson(status);
        QVERIFY(!json.contains(u'\n'));
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(object.value(u"route").toString(), QStringLiteral("00012"));
        QCOMPARE(object.value(u"stop").toInt(), 3);
        QCOMPARE(object.value(u"name").toString(), QStringLiteral("ＪＲ駅前(北口)"));
        // Numbers must stay numbers and the text 00012 a text, with its zeros.
        QCOMPARE(object.value(u"fares").toVariant(), QVariant(QVariantList{210, -1, QStringLiteral("00012")}));
        QCOMPARE(object.value(u"tapePosition").toInt(), 4);
        QCOMPARE(object.value(u"cleared").toBool(), true);
        QCOMPARE(object.value(u"lateNight").toBool(), false);
        QCOMPARE(object.value(u"backlight").toInt(), 2);
    }

    // One socket per settings file, wherever the path is written from.
    void theSocketFollowsTheSettingsFile()
    {
        const QString file = QStringLiteral("/opt/bus/517.in4");
        // Once . and .. are resolved, both spellings name /opt/bus/517.in4 and so must give one
        // socket.
        QCOMPARE(remoteSocketPath(QStringLiteral("/opt/bus/./sub/../517.in4")), remoteSocketPath(file));
        QVERIFY(remoteSocketPath(QStringLiteral("/opt/bus/518.in4")) != remoteSocketPath(file));
        // The file name is the same, so the folder has to count as well.
        QVERIFY(remoteSocketPath(QStringLiteral("/opt/tram/517.in4")) != remoteSocketPath(file));
        QVERIFY(remoteSocketPath(file).startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/517-")));
    }
};

QTEST_GUILESS_MAIN(TestRemoteProtocol)
#include "tst_remote_protocol.moc"
