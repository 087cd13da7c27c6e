// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/remote_protocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// Feeds request lines to parseRemoteRequest, passes replies through encodeRemoteReply and
// decodeRemoteReply, reads the status JSON back, and asks remoteEndpoint for socket paths. Tests
// with a table come in pairs: Qt Test calls the _data method first, then runs the test once for
// each row, and QFETCH reads the columns by name. The endpoint tests change XDG_RUNTIME_DIR for
// the whole process and leave it changed, so a test that calls remoteEndpoint must set or clear it
// first.
Q_DECLARE_METATYPE(RemoteAction)

// The words `517 --send` takes and the lines that go back.
class TestRemoteProtocol : public QObject {
    Q_OBJECT

private slots:
    void takesTheActionsWithCheckedArguments_data()
    {
        QTest::addColumn<QString>("line");
        // A column's type must be known to Qt's meta-type system, which Q_DECLARE_METATYPE above
        // sees to for RemoteAction.
        QTest::addColumn<RemoteAction>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("backlight");
        // The typed parameters make each value exactly its column's type, which the table insists
        // on, and the defaults say what a line without arguments must leave behind: empty route
        // and stop, backlight 0.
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
        // Route and stop are expected back as text, character for character; a parser that went
        // through int would give 12 and 1 and fail here.
        row("reset keeps leading zeros", QStringLiteral("reset 00012 001"), RemoteAction::Reset,
            QStringLiteral("00012"), QStringLiteral("001"));
        row("reset at the widest", QStringLiteral("reset 99999 300"), RemoteAction::Reset, QStringLiteral("99999"),
            QStringLiteral("300"));
        // Leading, doubled and trailing white space must not count as empty words, or this line
        // would have too many arguments.
        row("spaces and tabs between words", QStringLiteral("  reset\t207  5 \n"), RemoteAction::Reset,
            QStringLiteral("207"), QStringLiteral("5"));
        // 0 is also the value a line without a backlight leaves, so only the action tells this row
        // from the others.
        row("backlight off", QStringLiteral("backlight 0"), RemoteAction::Backlight, {}, {}, 0);
        row("backlight ON2", QStringLiteral("backlight 2"), RemoteAction::Backlight, {}, {}, 2);
        row("wait", QStringLiteral("wait"), RemoteAction::Wait);
    }

    // The choice a line does not make stays at its default: an empty keyColour or zoom 0. Zoom 0
    // cannot be confused with a request, since "zoom 0" is refused below.
    void takesThePanelMenusChoices_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keyColour");
        QTest::addColumn<int>("zoom");
        QTest::newRow("key colour on") << QStringLiteral("key-colour on") << QStringLiteral("on") << 0;
        QTest::newRow("key colour off") << QStringLiteral("key-colour off") << QStringLiteral("off") << 0;
        // The mixed case comes back as typed; the parser checks the colour but does not rewrite
        // it.
        QTest::newRow("a key colour") << QStringLiteral("key-colour #00fF00") << QStringLiteral("#00fF00") << 0;
        QTest::newRow("zoom 1") << QStringLiteral("zoom 1") << QString() << 1;
        QTest::newRow("zoom 4") << QStringLiteral("zoom 4") << QString() << 4;
    }

    void takesThePanelMenusChoices()
    {
        QFETCH(QString, line);
        QFETCH(QString, keyColour);
        QFETCH(int, zoom);
        const ParsedRequest parsed = parseRemoteRequest(line);
        // The request is empty when the line was refused. QVERIFY2 leaves the test at that point,
        // so the lines below never read an empty request, and the parser's own error becomes the
        // failure message.
        QVERIFY2(parsed.request, qPrintable(parsed.error));
        QCOMPARE(parsed.request->keyColour, keyColour);
        QCOMPARE(parsed.request->zoom, zoom);
    }

    void takesTheActionsWithCheckedArguments()
    {
        QFETCH(QString, line);
        QFETCH(RemoteAction, action);
        QFETCH(QString, route);
        QFETCH(QString, stop);
        QFETCH(int, backlight);
        const ParsedRequest parsed = parseRemoteRequest(line);
        QVERIFY2(parsed.request, qPrintable(parsed.error));
        // Compares the whole request, so an action must also leave the fields it has no use for
        // alone: "backlight 2" has to equal Backlight, two empty strings, 2, no key colour, zoom 0
        // and no expiry. The outer parentheses keep the macro from splitting the braces at their
        // commas.
        QCOMPARE(*parsed.request, (RemoteRequest{action, route, stop, backlight, {}, 0, std::nullopt}));
    }

    // The messages are only the beginnings of the errors, because the test compares with
    // startsWith. A row can thus stop before the list of actions goes on.
    void refusesAnythingElse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        // One text serves every malformed reset, whichever argument is wrong or missing.
        const QString resetUsage = QStringLiteral("reset takes a route of 1 to 5 digits");
        const QString backlightUsage = QStringLiteral("backlight takes 0 (OFF), 1 (ON1) or 2 (ON2)");
        QTest::newRow("nothing") << QString() << QStringLiteral("no action; the actions are next, back,");
        QTest::newRow("unknown") << QStringLiteral("quit")
                                 << QStringLiteral("unknown action \"quit\"; the actions are");
        // Action words are matched with their letter case.
        QTest::newRow("wrong case") << QStringLiteral("Next") << QStringLiteral("unknown action \"Next\"");
        // The line is split at white space only, so its first word is "next;" with the semicolon,
        // which is no action. The rest is never looked at as arguments to next.
        QTest::newRow("a shell's command") << QStringLiteral("next; rm -rf ~") << QStringLiteral("unknown action");
        QTest::newRow("argument to next") << QStringLiteral("next 2") << QStringLiteral("next takes no arguments");
        QTest::newRow("status with more")
            << QStringLiteral("status all") << QStringLiteral("status takes no arguments");
        QTest::newRow("reset alone") << QStringLiteral("reset") << resetUsage;
        QTest::newRow("reset without a stop") << QStringLiteral("reset 12") << resetUsage;
        QTest::newRow("route of six digits") << QStringLiteral("reset 123456 1") << resetUsage;
        QTest::newRow("stop of four digits") << QStringLiteral("reset 12 0001") << resetUsage;
        QTest::newRow("negative stop") << QStringLiteral("reset 12 -1") << resetUsage;
        // QChar::isDigit holds for these and for the Arabic-Indic digits below, so a check built
        // on it would let them through; only the characters 0 to 9 count.
        QTest::newRow("full-width digits") << QStringLiteral("reset １２ 1") << resetUsage;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("reset ١٢ 1") << resetUsage;
        // The whole word has to be digits; finding 12 somewhere inside it is not enough.
        QTest::newRow("a path as route") << QStringLiteral("reset ../12 1") << resetUsage;
        QTest::newRow("reset with a third word") << QStringLiteral("reset 12 1 2") << resetUsage;
        QTest::newRow("backlight 3") << QStringLiteral("backlight 3") << backlightUsage;
        QTest::newRow("backlight on") << QStringLiteral("backlight on") << backlightUsage;
        // The word is matched as written: read as a number, 01 would be 1 and pass.
        QTest::newRow("backlight 01") << QStringLiteral("backlight 01") << backlightUsage;
        QTest::newRow("backlight alone") << QStringLiteral("backlight") << backlightUsage;
        const QString keyUsage = QStringLiteral("key-colour takes on, off or a colour #RRGGBB");
        // QColor would read green, #0F0 and #FF00FF00 alike, so the rule here is narrower than
        // Qt's own: a # and exactly six hex digits.
        QTest::newRow("a colour's name") << QStringLiteral("key-colour green") << keyUsage;
        QTest::newRow("a short colour") << QStringLiteral("key-colour #0F0") << keyUsage;
        QTest::newRow("a colour with alpha") << QStringLiteral("key-colour #FF00FF00") << keyUsage;
        const QString zoomUsage = QStringLiteral("zoom takes a whole number from 1 to 4");
        QTest::newRow("zoom 0") << QStringLiteral("zoom 0") << zoomUsage;
        QTest::newRow("zoom 5") << QStringLiteral("zoom 5") << zoomUsage;
        QTest::newRow("zoom alone") << QStringLiteral("zoom") << zoomUsage;
        const QString expiryUsage = QStringLiteral("an expiry is @ and the milliseconds");
        // The expiry itself is well formed and is taken off the line; nothing is left after it,
        // which gives the same error as an empty line.
        QTest::newRow("an expiry alone") << QStringLiteral("@12") << QStringLiteral("no action");
        QTest::newRow("an expiry of words") << QStringLiteral("@soon next") << expiryUsage;
        QTest::newRow("a negative expiry") << QStringLiteral("@-5 next") << expiryUsage;
        // About 1e20, while a signed 64-bit number ends near 9.2e18; it has to be refused, not
        // wrapped or cut to fit.
        QTest::newRow("an expiry past 64 bits") << QStringLiteral("@99999999999999999999 next") << expiryUsage;
        // Only the first word can be an expiry, so @2 stands where the action belongs.
        QTest::newRow("two expiries") << QStringLiteral("@1 @2 next") << QStringLiteral("unknown action \"@2\"");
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
        // An empty text is allowed and must still make a line that decodes.
        QTest::newRow("done") << true << QString();
        // Quotes, kanji, full-width and half-width kana must all survive the way through bytes and
        // back.
        QTest::newRow("status") << true << QStringLiteral("{\"name\":\"市役所前 (ｼﾔｸｼｮ)\"}");
        QTest::newRow("refused") << false << QStringLiteral("the console's button \"データ送り\" is disabled now");
    }

    void readsTheRepliesItWrites()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        const QByteArray line = encodeRemoteReply({accepted, text});
        QVERIFY(line.endsWith('\n'));
        // Together with endsWith this makes the closing newline the only one, so a reader may stop
        // at the first newline it meets.
        QCOMPARE(line.count('\n'), 1);
        QCOMPARE(decodeRemoteReply(line), (RemoteReply{accepted, text}));
    }

    // A text of several lines still goes as one line.
    void aReplyIsOneLine()
    {
        const QByteArray line = encodeRemoteReply({false, QStringLiteral("one\ntwo")});
        // The inner newline becomes a space, and that cannot be undone: the reader sees "one two"
        // and cannot tell this space from one that was in the text.
        QCOMPARE(line, QByteArray("refused one two\n"));
    }

    void refusesALineThatIsNoReply_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray();
        // The right word without its newline: the newline is what shows that the whole line has
        // arrived.
        QTest::newRow("cut short") << QByteArray("ok");
        QTest::newRow("another word") << QByteArray("yes\n");
    }

    void refusesALineThatIsNoReply()
    {
        QFETCH(QByteArray, line);
        // A line that cannot be read gives nullopt, not a reply with accepted false, so it stays
        // distinct from a real refusal.
        QCOMPARE(decodeRemoteReply(line), std::nullopt);
    }

    void statusIsOneLineOfJson()
    {
        // The fields are filled by position, so a changed order in RemoteStatus must be followed
        // here. Neighbours of like type differ (true and false, backlight 2 and zoom 3), so a
        // swapped pair shows in the checks below.
        const RemoteStatus status{QStringLiteral("00012"),
                                  3,
                                  QStringLiteral("ＪＲ駅前(北口)"),
                                  {210, -1, std::nullopt},
                                  QStringLiteral("shown"),
                                  4,
                                  true,
                                  false,
                                  2,
                                  3,
                                  QStringLiteral("#00ff00"),
                                  QStringLiteral("large")};
        const QString json = remoteStatusJson(status);
        // The status travels as the text of a one-line reply, so indented JSON would not do.
        QVERIFY(!json.contains(u'\n'));
        // Text that is not JSON gives an empty object here, and the first comparison below then
        // fails.
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(object.value(u"route").toString(), QStringLiteral("00012"));
        QCOMPARE(object.value(u"stop").toInt(), 3);
        QCOMPARE(object.value(u"name").toString(), QStringLiteral("ＪＲ駅前(北口)"));
        // A missing fare becomes null and keeps its place in the array, while -1 goes through as a
        // plain number. The JSON numbers may come back as a wider integer type than int; QVariant
        // compares them by value.
        QCOMPARE(object.value(u"fares").toVariant(), QVariant(QVariantList{210, -1, QVariant::fromValue(nullptr)}));
        QCOMPARE(object.value(u"state").toString(), QStringLiteral("shown"));
        QCOMPARE(object.value(u"tapePosition").toInt(), 4);
        QCOMPARE(object.value(u"cleared").toBool(), true);
        QCOMPARE(object.value(u"lateNight").toBool(), false);
        QCOMPARE(object.value(u"backlight").toInt(), 2);
        QCOMPARE(object.value(u"zoom").toInt(), 3);
        QCOMPARE(object.value(u"panel").toString(), QStringLiteral("large"));
        QCOMPARE(object.value(u"keyColour").toString(), QStringLiteral("#00ff00"));
    }

    // Before any reset there is no route nor stop.
    void aStatusWithoutARouteHasNulls()
    {
        // The keys must be there with the value null. A key left out would read as undefined, for
        // which isNull() is false.
        const QJsonObject object = QJsonDocument::fromJson(remoteStatusJson({}).toUtf8()).object();
        QVERIFY(object.value(u"route").isNull());
        QVERIFY(object.value(u"stop").isNull());
        QVERIFY(object.value(u"keyColour").isNull());
    }

    // A sender's expiry comes before the words.
    void takesAnExpiry()
    {
        // The line comes from remoteRequestLine and is not typed in here, so the writer and the
        // parser have to agree on the form of an expiry.
        const ParsedRequest parsed =
            parseRemoteRequest(QString::fromUtf8(remoteRequestLine(QStringLiteral("next"), 1234)));
        QVERIFY2(parsed.request, qPrintable(parsed.error));
        QCOMPARE(parsed.request->action, RemoteAction::Next);
        QCOMPARE(parsed.request->expiresAtMs, std::optional<qint64>(1234));
        // No expiry is nullopt, not 0, which would be a time long past.
        QCOMPARE(parseRemoteRequest(QStringLiteral("next")).request->expiresAtMs, std::nullopt);
    }

    // One socket per settings file, wherever the path is written from.
    void theSocketFollowsTheSettingsFile()
    {
        const QTemporaryDir runtime;
        // Mode 0700 is what remoteEndpoint asks of a runtime folder; with any wider mode the last
        // check below would find the path elsewhere.
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const auto socket = [](const char* file) { return remoteEndpoint(QString::fromUtf8(file)).path; };
        const QString file = socket("/opt/bus/517.in4");
        // Both spellings reduce to /opt/bus/517.in4. The test creates no such file, so the path
        // has to be cleaned as text and not looked up on disk.
        QCOMPARE(socket("/opt/bus/./sub/../517.in4"), file);
        QVERIFY(socket("/opt/bus/518.in4") != file);
        // The same file name in another folder gets another socket: the whole path counts.
        QVERIFY(socket("/opt/tram/517.in4") != file);
        QVERIFY2(file.startsWith(runtime.path() + QStringLiteral("/517-")), qPrintable(file));
    }

    // The runtime folder is used only when it is the user's alone; else a
    // folder of the user's own under the temporary folder.
    void aRuntimeFolderNotTheUsersAloneIsPassedOver_data()
    {
        // Mostly a marker, not a path: the test makes run and file in a new temporary folder with
        // the given mode, only names missing there, and turns =run into the relative path run.
        // Other values are used as they stand, and their mode is ignored.
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("used");
        QTest::newRow("the user's, 0700") << QStringLiteral("run") << 0700 << true;
        // Here the variable is set but empty, which must count the same as not set.
        QTest::newRow("unset") << QString() << 0 << false;
        QTest::newRow("relative") << QStringLiteral("=run") << 0700 << false;
        QTest::newRow("missing") << QStringLiteral("missing") << 0 << false;
        QTest::newRow("readable by others") << QStringLiteral("run") << 0755 << false;
        // Nobody else has access here, yet the folder is passed over, since a socket could not be
        // made in it.
        QTest::newRow("not writable") << QStringLiteral("run") << 0500 << false;
        QTest::newRow("a file") << QStringLiteral("file") << 0600 << false;
        QTest::newRow("the root folder") << QStringLiteral("/") << 0 << false;
    }

    void aRuntimeFolderNotTheUsersAloneIsPassedOver()
    {
        QFETCH(QString, runtime);
        QFETCH(int, mode);
        QFETCH(bool, used);
        const QTemporaryDir folder;
        QString path = runtime;
        if (runtime == u"run" || runtime == u"file") {
            path = folder.filePath(runtime);
            QVERIFY(runtime == u"run" ? QDir().mkdir(path) : QFile(path).open(QIODevice::WriteOnly));
            // Set separately because mkdir and open apply the process's umask, which could change
            // the mode the row asks for.
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
        } else if (runtime == u"missing") {
            path = folder.filePath(runtime);
        } else if (runtime == u"=run") {
            path = QStringLiteral("run");
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
        const RemoteEndpoint endpoint = remoteEndpoint(QStringLiteral("/opt/bus/517.in4"));
        // Passing over the runtime folder is no error as long as the user's own folder can take
        // its place.
        QVERIFY2(endpoint.error.isEmpty(), qPrintable(endpoint.error));
        // The user id is part of the name, so users who share a temporary folder do not meet: id
        // 1000 gets 517-1000.
        const QString own = QDir::tempPath() + QStringLiteral("/517-%1/").arg(::geteuid());
        QCOMPARE(endpoint.path.startsWith(used ? path + u'/' : own), true);
        // absolutePath() ends in a slash just for the root folder, so this fails if the socket
        // lands directly under it.
        QCOMPARE(QFileInfo(endpoint.path).absolutePath().endsWith(u'/'), false);
        // So that the temporary folder can remove what it made.
        if (path.startsWith(folder.path()))
            ::chmod(QFile::encodeName(path).constData(), 0700);
    }

    // Only the user may open the folder it falls back to; one someone else
    // made is not used.
    void aPrivateFolderOpenToOthersIsRefusedByName()
    {
        const QTemporaryDir temporary;
        // QDir::tempPath() reads TMPDIR on Unix, so the fallback folder is looked for in here and
        // the user's real one is left alone.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString own = temporary.path() + QStringLiteral("/517-%1").arg(::geteuid());
        // Made beforehand under the very name the fallback uses, by the same user, so that the
        // mode is the only thing wrong with it.
        QVERIFY(QDir().mkdir(own));
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0777), 0);
        const RemoteEndpoint endpoint = remoteEndpoint(QStringLiteral("/opt/bus/517.in4"));
        // Removed before the comparison, which leaves the test when it fails; later tests would
        // otherwise look for a temporary folder that is gone.
        qunsetenv("TMPDIR");
        QCOMPARE(endpoint.error,
                 QStringLiteral("the folder %1 for the remote control's socket is not mode 0700").arg(own));
    }

    // A socket's path holds little more than a hundred bytes.
    void aLongFolderGetsTheShortName()
    {
        const QTemporaryDir temporary;
        // A path may have 107 bytes and a closing zero. The long name has 27, so this comes to 107
        // - 1 - 27 + 2 = 81 for the folder; with the slash and the long name that makes 109, two
        // too many.
        const qsizetype room = 107 - 1 - qsizetype(std::strlen("517-0123456789abcdef.socket")) + 2;
        // Fills the folder's path up to exactly that length: a temporary path of 31 characters
        // gets a slash and 49 letters. The temporary path itself must be shorter than 80.
        const QString runtime = temporary.path() + u'/' + QString(room - temporary.path().size() - 1, u'r');
        QVERIFY(QDir().mkdir(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const QString path = remoteEndpoint(QStringLiteral("/opt/bus/517.in4")).path;
        // Still in the runtime folder: a name that is too long must not send the socket to the
        // fallback.
        QVERIFY2(path.startsWith(runtime + u'/'), qPrintable(path));
        // Counted in encoded bytes, since the limit is on bytes and not on characters.
        QVERIFY(QFile::encodeName(path).size() < 108);
        QVERIFY(!QFileInfo(path).fileName().startsWith(QStringLiteral("517-")));
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestRemoteProtocol)
#include "tst_remote_protocol.moc"
