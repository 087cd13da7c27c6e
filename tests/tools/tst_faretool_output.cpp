// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A file that can't be opened reads as empty, the same as a file of no bytes, so a comparison with
// this result shows changed bytes but can't tell a missing file from an empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every command writes its output to a regular file or a new path only, and
// never over what it reads.
class TestFaretoolOutput : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The folder is shared by all rows and tests of the class, so what one row leaves there is
    // still present in the next. Tests that need a path to be free clear it themselves.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // The command that writes `out`, with its input made first.
    QStringList command(const QString& kind, const QString& out)
    {
        if (kind == u"hy3") {
            writeFile(path(QStringLiteral("in.csv")), "name,seiri,fare1\n駅前,1,100\n");
            return {QStringLiteral("hy3"), QStringLiteral("build"), path(QStringLiteral("in.csv")), out};
        }
        if (kind == u"settings") {
            writeFile(path(QStringLiteral("in.json")), "{}");
            return {QStringLiteral("settings"), QStringLiteral("build"), path(QStringLiteral("in.json")), out};
        }
        // This command reads no file, so nothing is made for it. As in the two lists above, the
        // output comes last, which lets a caller swap it without knowing the command.
        return {QStringLiteral("render"), QStringLiteral("digit"), QStringLiteral("210"), QStringLiteral("-o"), out};
    }

    // For "render" this gives in.json, which that command does not read. The comparison before and
    // after the run still holds, whether an earlier row left the file or it is missing.
    QString input(const QString& kind) const
    {
        return kind == u"hy3" ? path(QStringLiteral("in.csv")) : path(QStringLiteral("in.json"));
    }

private slots:
    void onlyARegularFileOrANewPathIsWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        for (const QString& kind : {QStringLiteral("hy3"), QStringLiteral("settings"), QStringLiteral("render")}) {
            QTest::addRow("%s over a device", qPrintable(kind)) << kind << QStringLiteral("device");
            QTest::addRow("%s over a pipe", qPrintable(kind)) << kind << QStringLiteral("pipe");
            QTest::addRow("%s over a folder", qPrintable(kind)) << kind << QStringLiteral("folder");
        }
        // Only these two commands read a file, so only they can be pointed at their own input.
        // With the nine rows above that makes thirteen.
        for (const QString& kind : {QStringLiteral("hy3"), QStringLiteral("settings")}) {
            QTest::addRow("%s over its input", qPrintable(kind)) << kind << QStringLiteral("input");
            QTest::addRow("%s over a link to its input", qPrintable(kind)) << kind << QStringLiteral("link");
        }
    }

    void onlyARegularFileOrANewPathIsWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QString out = path(QStringLiteral("out"));
        // An earlier row may have left a file, pipe, link or folder here. The first call removes a
        // link itself and not its target, and the second takes the folder that the first can't.
        // Both run while `out` still names the temporary path, before it can become /dev/null.
        QFile::remove(out);
        QDir(out).removeRecursively();
        if (target == u"device")
            out = QStringLiteral("/dev/null");
        else if (target == u"pipe")
            QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        else if (target == u"folder")
            QVERIFY(QDir().mkdir(out));
        // This also writes the input, so it has to come before the link is made and before the
        // input's bytes are noted.
        const QStringList args = command(kind, out);
        if (target == u"input")
            out = input(kind);
        else if (target == u"link")
            QVERIFY(QFile::link(input(kind), out));
        // The last argument is replaced because `out` may have changed since the list was built.
        // For "input", {hy3, build, in.csv, out} becomes {hy3, build, in.csv, in.csv}; for the
        // device, pipe and folder the list stays as it was.
        const QStringList run = args.mid(0, args.size() - 1) << out;
        const QByteArray before = contentOf(input(kind));

        const FaretoolRun result = runFaretool(run);
        QCOMPARE(result.exitCode, 1);
        // The error may follow other lines on the error stream, but it has to begin a line.
        QVERIFY2(result.err.startsWith("error: ") || result.err.contains("\nerror: "), result.err.constData());
        QCOMPARE(contentOf(input(kind)), before);
        const QFileInfo after(out);
        // An exit code of 1 is not enough: a command that removed the target or renamed a new file
        // over it would leave another kind of file here, so the kind is checked again.
        if (target == u"device" || target == u"pipe") {
            struct stat status {};
            QCOMPARE(stat(QFile::encodeName(out).constData(), &status), 0);
            QVERIFY(target == u"device" ? S_ISCHR(status.st_mode) : S_ISFIFO(status.st_mode));
        } else if (target == u"folder") {
            QVERIFY(after.isDir());
        } else if (target == u"link") {
            QVERIFY(after.isSymLink());
        }
    }

    // Each call of a command that writes in its output's folder fails in
    // turn, or the process is killed there: the output is then the old file
    // or the new one, whole, and the command says which.
    void aFailureOrAKillAtAnyWriteStepKeepsOneWholeFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("inputBytes");
        // The last two arguments stay empty for commands that read no file, and the test then
        // skips making an input. The output is left off every list, since the test appends it.
        const auto row = [](const char* name, const QStringList& args, const QString& input = {},
                            const QByteArray& bytes = {}) { QTest::newRow(name) << args << input << bytes; };
        row("hy3 build", {QStringLiteral("hy3"), QStringLiteral("build"), QStringLiteral("in.csv")},
            QStringLiteral("in.csv"), "name,seiri,fare1\n駅前,1,100\n");
        row("tape build", {QStringLiteral("tape"), QStringLiteral("build"), QStringLiteral("in.csv")},
            QStringLiteral("in.csv"), QStringLiteral("次は駅前です,1,2\n").toUtf8());
        row("settings build", {QStringLiteral("settings"), QStringLiteral("build"), QStringLiteral("in.json")},
            QStringLiteral("in.json"), "{}");
        row("render digit",
            {QStringLiteral("render"), QStringLiteral("digit"), QStringLiteral("210"), QStringLiteral("-o")});
        // Saying needs speech, which a build may be without.
        if (FARE_WITH_SPEECH)
            row("tape say",
                {QStringLiteral("tape"), QStringLiteral("say"), QStringLiteral("駅前"), QStringLiteral("-o")});
    }

    void aFailureOrAKillAtAnyWriteStepKeepsOneWholeFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QByteArray, inputBytes);
        // Only the output's folder is handed to the fault library as FARE_FAULT_DIR. The input and
        // the count file live in dir_, outside it.
        const QTemporaryDir folder;
        const QString out = folder.filePath(QStringLiteral("out"));
        if (!input.isEmpty()) {
            writeFile(path(input), inputBytes);
            // The row holds a bare name because the temporary folder's path is put in only here:
            // "in.csv" becomes the full path of the file just written.
            args.replace(args.indexOf(input), path(input));
        }
        args.append(out);
        // A run without the fault library gives the reference bytes. Later comparisons rely on the
        // command writing the same bytes for the same arguments.
        QCOMPARE(runFaretool(args).exitCode, 0);
        const QByteArray fresh = contentOf(out);
        const QByteArray old = "the old output";

        QProcessEnvironment fault;
        fault.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FARE_FAULT_INJECTION_PATH));
        // A sanitized faretool would refuse a library loaded before its runtime.
        fault.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
        fault.insert(QStringLiteral("FARE_FAULT_DIR"), folder.path());
        fault.insert(QStringLiteral("FARE_FAULT_COUNT"), path(QStringLiteral("count")));
        // With no FARE_FAULT_AT set yet, this run has to succeed and leave the number of steps in
        // the count file.
        writeFile(out, old);
        QCOMPARE(runFaretool(args, fault).exitCode, 0);
        // A missing or unreadable count turns into 0, which the next check refuses. Otherwise the
        // loops below would run zero times and the test would pass without trying a fault.
        const int steps = contentOf(path(QStringLiteral("count"))).trimmed().toInt();
        QCOMPARE_GE(steps, 4);
        QCOMPARE(contentOf(out), fresh);

        for (const bool kill : {false, true}) {
            fault.insert(QStringLiteral("FARE_FAULT_KILL"), kill ? QStringLiteral("1") : QStringLiteral("0"));
            for (int step = 1; step <= steps; ++step) {
                // The old bytes are put back before each run, because an earlier step may have
                // ended with the new file in place.
                writeFile(out, old);
                fault.insert(QStringLiteral("FARE_FAULT_AT"), QString::number(step));
                const FaretoolRun run = runFaretool(args, fault);
                const QString where = QStringLiteral("%1 at step %2").arg(kill ? u"killed" : u"failed").arg(step);
                // A killed run has to report -1, so a kill that did not happen is noticed. A run
                // with a failed step may still exit with 0, but then the new file must be there;
                // any other exit code needs an error line.
                if (kill)
                    QVERIFY2(run.exitCode == -1, qPrintable(where));
                else if (run.exitCode == 0)
                    QVERIFY2(contentOf(out) == fresh, qPrintable(where));
                else
                    QVERIFY2(run.err.contains("error: "), qPrintable(where));
                const QByteArray now = contentOf(out);
                // A partly written file equals neither side and fails. The new bytes count only
                // after a kill or an exit code of 0: a command that exits with 1 must have left
                // the old ones.
                QVERIFY2(now == old || (now == fresh && (kill || run.exitCode == 0)), qPrintable(where));
            }
        }
    }

    // A name from a file or the command line may hold characters that act on
    // the terminal or break the line: the error line shows them by their code.
    void errorLinesShowControlsAndSeparatorsByTheirCode_data()
    {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("escape") << QChar(0x1B) << QByteArray("\\x1b");
        QTest::newRow("next line") << QChar(0x85) << QByteArray("\\x85");
        QTest::newRow("line separator") << QChar(0x2028) << QByteArray("\\u2028");
        QTest::newRow("paragraph separator") << QChar(0x2029) << QByteArray("\\u2029");
    }

    void errorLinesShowControlsAndSeparatorsByTheirCode()
    {
        QFETCH(QChar, character);
        QFETCH(QByteArray, shown);
        // Kanji and half-width kana stand around the character to show that ordinary text in the
        // same name is printed as it is.
        const QString name = QStringLiteral("駅%1前ﾊﾞｽ.json").arg(character);
        // No file of this name is made, so the build fails and has to name the path in its error.
        const FaretoolRun run = runFaretool(
            {QStringLiteral("settings"), QStringLiteral("build"), path(name), path(QStringLiteral("out.in4"))});
        QCOMPARE(run.exitCode, 1);
        const QByteArray line = "error: " + QFile::encodeName(dir_.path()) + "/駅" + shown + "前ﾊﾞｽ.json";
        QVERIFY2(run.err.contains(QByteArray(line + ':')), run.err.constData());
        // The whole UTF-8 sequence is searched for, not a single byte. U+0085 is C2 85, while 駅 is
        // E9 A7 85, so a search for 85 alone would match the name itself.
        QVERIFY(!run.err.contains(QString(character).toUtf8()));
    }

    void aNewPathIsWritten()
    {
        const QString out = path(QStringLiteral("new.hy3"));
        // Removing the file first makes the path new. This is the case that must succeed, beside
        // the refusals above.
        QFile::remove(out);
        QCOMPARE(runFaretool(command(QStringLiteral("hy3"), out)).exitCode, 0);
        QVERIFY(QFileInfo(out).isFile());
    }
};

// No window or picture is made in this process, so the application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestFaretoolOutput)
#include "tst_faretool_output.moc"
