// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/licence_notice.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <sys/types.h>

// The program as started from a shell or a Stream Deck button: one running
// program per settings file, and `--send` talking to it.
class TestOneInstance : public QObject {
    Q_OBJECT

    struct Run {
        // -1 marks a program that crashed or was ended by a signal.
        int exitCode = -1;
        QString out;
        QString err;
    };

    // One folder for the whole test object: program copies, and files written beside them, stay
    // from one test to the next.
    QTemporaryDir folder_;
    // Held by pointer because start() gives out references, which must stay valid when a later
    // start makes the vector grow.
    std::vector<std::unique_ptr<QProcess>> running_;

    // A portable copy named `model` in a folder of its own, so its settings
    // file `<model>.in4` lies beside it.
    QString copy(const QString& model)
    {
        const QString path = folder_.filePath(QStringLiteral("copy/") + model);
        // A copy made by an earlier test is used again.
        if (!QFile::exists(path))
            QFile::copy(QStringLiteral(FARE_APP_PATH), path);
        return path;
    }

    // Read afresh at each launch, so a test can change it between two starts. init() sets it back
    // before the next test.
    QProcessEnvironment environment_;

    QProcessEnvironment environment() const { return environment_; }

    Run run(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, args);
        return finished(process);
    }

    static Run finished(QProcess& process)
    {
        // Waits up to a minute for the end, and the output is read after that.
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    Run send(const QString& program, const QStringList& words)
    {
        return run(program, QStringList{QStringLiteral("--send")} + words);
    }

    // Started, and answering at its socket; through the shell when
    // `shellBefore` has commands to run before it, such as a ulimit.
    QProcess& start(const QString& program, const QString& shellBefore = {})
    {
        // Kept in `running_`, so that cleanup() ends the program even when the test returns early
        // at a failed check.
        auto& process = *running_.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment());
        // The argument after the script becomes "$0", which spares quoting the path. exec puts the
        // program in the shell's place, so it keeps the limit set before it, and processId() and
        // kill() concern the program itself.
        if (shellBefore.isEmpty())
            process.start(program, {});
        else
            process.start(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), shellBefore + QStringLiteral("; exec \"$0\""), program});
        process.waitForStarted();
        // Asks for the status until it is answered, up to 300 times with 100 ms between, so for at
        // least 30 seconds. It gives up at once when the program has ended. The process is
        // returned in either case, which is why tests that depend on it check its state.
        for (int tries = 0; tries < 300 && process.state() == QProcess::Running; ++tries) {
            if (send(program, {QStringLiteral("status")}).exitCode == 0)
                break;
            QTest::qWait(100);
        }
        return process;
    }

    // Output that is not JSON gives an empty object, and a value looked up in that reads as 0.
    static QJsonObject json(const Run& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

private slots:
    // Runs before each test and each data row. The folders may be there already, which mkpath()
    // accepts.
    void init()
    {
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("copy")));
        // Starting again from the system's environment drops what the previous test inserted or
        // removed.
        environment_ = QProcessEnvironment::systemEnvironment();
        // Configuration, temporary files and sockets all lead into the test's folder, away from
        // those of the user who runs the tests.
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        environment_.insert(QStringLiteral("TMPDIR"), folder_.filePath(QStringLiteral("tmp")));
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("tmp")));
        const QString runtime = folder_.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        // A runtime folder has to belong to its user alone. The test of odd folders below shows
        // that one open to others is passed over.
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }

    // Where `--send` looked for the program's socket, as it says when none answers.
    QString socketOf(const QString& program)
    {
        // Works only while the program is not running, because the path comes from the complaint
        // that nothing answers. Tests therefore call it before start(). Qt Test does not take it
        // for a test, since it has a parameter.
        const Run none = send(program, {QStringLiteral("status")});
        // The match is greedy and runs to the last closing bracket on the line, so a path with
        // brackets in it comes out whole. Without a match the result is empty.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("no socket answers at (.*)\\)")).match(none.err);
        return match.captured(1);
    }

    void cleanup()
    {
        // Runs after each test, failed ones too. SIGKILL also ends a program that a test has
        // stopped, and waiting for the end frees the settings file and socket for the next test.
        for (const std::unique_ptr<QProcess>& process : running_) {
            process->kill();
            process->waitForFinished();
        }
        running_.clear();
    }

    void aSecondStartBringsTheFirstForwardAndEnds()
    {
        const QString program = copy(QStringLiteral("517"));
        QProcess& first = start(program);
        QCOMPARE(first.state(), QProcess::Running);
        const Run second = run(program, {});
        // Finding the program already running counts as success: the second start ends with 0 and
        // says so on its error output.
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.err.contains(u"already running"), qPrintable(second.err));
        QCOMPARE(first.state(), QProcess::Running);
    }

    void sendsToTheProgramOfItsOwnSettingsFile()
    {
        const QString program = copy(QStringLiteral("517"));
        const QString renamed = copy(QStringLiteral("518"));
        start(program);
        // 517 is running at this point, so the refusal shows that `--send` goes by the settings
        // file and does not take whichever program it finds.
        const Run none = send(renamed, {QStringLiteral("status")});
        QCOMPARE(none.exitCode, 1);
        QVERIFY2(none.err.contains(u"no program is running with the settings file"), qPrintable(none.err));
        QVERIFY2(none.err.contains(u"518.in4"), qPrintable(none.err));

        QProcess& other = start(renamed);
        QCOMPARE(other.state(), QProcess::Running);
        QCOMPARE(send(renamed, {QStringLiteral("backlight"), QStringLiteral("2")}).exitCode, 0);
        // Both programs run now. The backlight set to 2 in 518 must leave 517 at 0.
        QCOMPARE(json(send(renamed, {QStringLiteral("status")})).value(u"backlight").toInt(), 2);
        QCOMPARE(json(send(program, {QStringLiteral("status")})).value(u"backlight").toInt(), 0);
    }

    void exitsWithOneAndAMessageWhenRefused_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        // Right after the start this button cannot be pressed, and the remote control has to
        // respect that as a click would.
        QTest::newRow("a disabled button") << QStringList{QStringLiteral("next")}
                                           << QStringLiteral("the console's button \"データ送り\" is disabled now");
        // The semicolon makes "12;" something other than digits.
        QTest::newRow("a bad route") << QStringList{QStringLiteral("reset"), QStringLiteral("12;"), QStringLiteral("1")}
                                     << QStringLiteral(
                                            "reset takes a route of 1 to 5 digits and a stop position of 1 to 3 "
                                            "digits, as the keypad does: reset 12 1");
        // One argument with a space inside. The complaint about the value shows that it still has
        // to reach the backlight command.
        QTest::newRow("words in one argument") << QStringList{QStringLiteral("backlight 3")}
                                               << QStringLiteral("backlight takes 0 (OFF), 1 (ON1) or 2 (ON2)");
    }

    void exitsWithOneAndAMessageWhenRefused()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        const QString program = copy(QStringLiteral("517"));
        start(program);
        const Run refused = send(program, words);
        QCOMPARE(refused.exitCode, 1);
        // Compared whole: the name of the program's copy, the message and one line end. Standard
        // output stays empty, so a script that reads it gets nothing on a refusal.
        QCOMPARE(refused.err, QStringLiteral("517: ") + message + u'\n');
        QVERIFY(refused.out.isEmpty());
    }

    // Idle clients by the hundred neither use up the program's descriptors
    // nor keep the remote control from answering once they are let go.
    void aBurstOfIdleClientsLeavesTheRemoteControlOn()
    {
        const QString program = copy(QStringLiteral("517"));
        // Has to be asked before the start, see socketOf().
        const QString path = socketOf(program);
        // 256 descriptors for 400 clients: the program cannot hold them all at once.
        QProcess& first = start(program, QStringLiteral("ulimit -n 256"));
        QCOMPARE(first.state(), QProcess::Running);
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 400; ++i) {
            // The sockets stay open and send nothing until the test ends, so a disconnection comes
            // from the program's side.
            auto& socket = *idle.emplace_back(std::make_unique<QLocalSocket>());
            socket.connectToServer(path);
            QVERIFY(socket.waitForConnected(5000));
        }
        // The program lets go of each, sooner or later.
        for (const std::unique_ptr<QLocalSocket>& socket : idle) {
            // A socket may have been let go while an earlier one was waited for, and
            // waitForDisconnected() fails on one that is no longer connected.
            if (socket->state() != QLocalSocket::UnconnectedState)
                QVERIFY(socket->waitForDisconnected(30000));
        }
        // A new client must be served after the burst, by the same process, which is still
        // running.
        const Run status = send(program, {QStringLiteral("status")});
        QVERIFY2(status.exitCode == 0, qPrintable(status.err));
        QCOMPARE(first.state(), QProcess::Running);
    }

    // Removed by a clean-up of the folder, the socket is made again.
    void aRemovedSocketIsMadeAgain()
    {
        const QString program = copy(QStringLiteral("517"));
        const QString path = socketOf(program);
        QProcess& first = start(program);
        QVERIFY(QFile::remove(path));
        // The program has up to 20 seconds to notice the loss and listen again at the same path.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 20000);
        QVERIFY2(send(program, {QStringLiteral("status")}).exitCode == 0, "no answer at the new socket");
        QByteArray said;
        // Reading empties the process's buffer, so the pieces are gathered in `said`. Otherwise a
        // line that arrives in two parts, or between two tries, would be missed.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += first.readAllStandardError()).contains(QByteArray("listens at " + QFile::encodeName(path))), 5000);
    }

    // A runtime folder that is no place for the socket is passed over, and
    // whatever the folder, a second start on the same settings never runs.
    void anOddRuntimeFolderNeverLetsTwoRun_data()
    {
        QTest::addColumn<QString>("runtime");
        // The empty string makes the test remove the variable instead of setting it.
        QTest::newRow("unset") << QString();
        QTest::newRow("the root folder") << QStringLiteral("/");
        QTest::newRow("open to others") << QStringLiteral("open");
        // A Unix socket's path holds 108 bytes on Linux, so a folder name of 120 characters cannot
        // fit.
        QTest::newRow("too long for a socket") << QStringLiteral("r").repeated(120);
    }

    void anOddRuntimeFolderNeverLetsTwoRun()
    {
        QFETCH(QString, runtime);
        QString folder = runtime;
        // The root folder is used as it is. The other names are made inside the test's folder.
        if (!runtime.isEmpty() && runtime != u"/") {
            folder = folder_.filePath(runtime);
            QVERIFY(QDir().mkpath(folder));
            // The row "open" adds reading and entering for others. The long name keeps the owner's
            // rights alone, so that its length is the one thing wrong with it.
            QVERIFY(QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                            (runtime == u"open" ? QFile::ReadOther | QFile::ExeOther : QFileDevice::Permissions())));
        }
        if (runtime.isEmpty())
            environment_.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        const QString program = copy(QStringLiteral("517"));
        const QString own = folder_.filePath(QStringLiteral("tmp/517-"));
        // With the runtime folder passed over, the socket belongs in TMPDIR, under a name that
        // begins with the copy's name.
        QVERIFY2(socketOf(program).startsWith(own), qPrintable(socketOf(program)));
        QProcess& first = start(program);
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(send(program, {QStringLiteral("status")}).exitCode, 0);
        // The fallback place must be the same for both starts, or the second would not find the
        // first.
        const Run second = run(program, {});
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.err.contains(u"already running"), qPrintable(second.err));
    }

    // A program whose socket the second start cannot find still holds the
    // settings file, and one that holds the socket but does not answer is
    // not said to have come forward.
    void aProgramThatDoesNotAnswerKeepsASecondFromRunning()
    {
        const QString program = copy(QStringLiteral("517"));
        QProcess& first = start(program);
        const QString other = folder_.filePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Kept to put back below, because the second half needs the runtime folder in which
        // `first` listens.
        const QProcessEnvironment kept = environment_;
        // With another runtime folder the second start looks for the socket in the wrong place.
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), other);
        const Run elsewhere = run(program, {});
        QCOMPARE(elsewhere.exitCode, 1);
        // The message names the process id of `first`, which the second start has to learn without
        // reaching its socket.
        QVERIFY2(
            elsewhere.err.contains(QStringLiteral("process %1 runs with the settings file").arg(first.processId())),
            qPrintable(elsewhere.err));
        environment_ = kept;

        // A stopped process keeps its socket open, so a connection can still be made, but nothing
        // replies.
        QVERIFY(::kill(static_cast<pid_t>(first.processId()), SIGSTOP) == 0);
        // Continued right after this run, before the checks, because a failed check returns from
        // the test.
        const Run stopped = run(program, {});
        ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
        QCOMPARE(stopped.exitCode, 1);
        QVERIFY2(stopped.err.contains(u"did not do as asked (the program did not answer)"), qPrintable(stopped.err));
    }

    // A second start with --zoom hands the zoom to the program that runs.
    void aSecondStartPassesItsZoomOn()
    {
        const QString program = copy(QStringLiteral("517"));
        start(program);
        // The second start ends with 0, and the zoom of 3 is then read back from the program that
        // was running first.
        QCOMPARE(run(program, {QStringLiteral("--zoom"), QStringLiteral("3")}).exitCode, 0);
        QCOMPARE(json(send(program, {QStringLiteral("status")})).value(u"zoom").toInt(), 3);
    }

    // The help needs no display, and neither does --send.
    void helpAndSendWorkWithoutADisplay()
    {
        // The platform variable goes too: a value such as "offscreen" would let a program start
        // without a display and hide that it needs one.
        environment_.remove(QStringLiteral("DISPLAY"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment_.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment_.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const QString program = copy(QStringLiteral("517"));
        const Run help = run(program, {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains(u"--send"), qPrintable(help.err));
        const Run none = send(program, {QStringLiteral("status")});
        QCOMPARE(none.exitCode, 1);
        // The path in the message shows that `--send` got as far as looking for the socket, here
        // in TMPDIR as no runtime folder is set.
        QVERIFY2(none.err.contains(folder_.filePath(QStringLiteral("tmp/517-"))), qPrintable(none.err));
    }

    void versionNamesTheLicence()
    {
        const Run version = run(copy(QStringLiteral("517")), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        const QStringList lines = version.out.split(u'\n', Qt::SkipEmptyParts);
        // A line such as "517 1.2.3". The name is that of the program's file, here the copy's.
        QVERIFY(QRegularExpression(QStringLiteral("^517 \\d+\\.\\d+\\.\\d+$")).match(lines.value(0)).hasMatch());
        // What follows the first line must be the licence notice exactly, with blank lines left
        // out of the comparison.
        QCOMPARE(lines.mid(1), kLicenceLines);
    }

    void aZoomThatIsNoneIsRefused_data()
    {
        QTest::addColumn<QString>("zoom");
        // 5 and 0 lie just outside the accepted range of 1 to 4, and "x2" is not a number.
        QTest::newRow("5") << QStringLiteral("5");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("words") << QStringLiteral("x2");
    }

    void aZoomThatIsNoneIsRefused()
    {
        QFETCH(QString, zoom);
        const Run refused = run(copy(QStringLiteral("517")), {QStringLiteral("--zoom"), zoom});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err, QStringLiteral("517: --zoom takes a whole number from 1 to 4, not %1\n").arg(zoom));
    }
};

// The test needs no display of its own, as the programs run in processes of their own.
QTEST_GUILESS_MAIN(TestOneInstance)
#include "tst_one_instance.moc"
