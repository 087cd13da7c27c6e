#include "tests/support/licence_notice.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program as started from a shell or a Stream Deck button: one running
// program per settings file, and `--send` talking to it.
class TestOneInstance : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    QTemporaryDir folder_;
    std::vector<std::unique_ptr<QProcess>> running_;

    // A portable copy named `model` in a folder of its own, so its settings
    // file `<model>.in4` lies beside it.
    QString copy(const QString& model)
    {
        const QString path = folder_.filePath(QStringLiteral("copy/") + model);
        if (!QFile::exists(path))
            QFile::copy(QStringLiteral(FARE_APP_PATH), path);
        return path;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
        return environment;
    }

    Run run(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, args);
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    Run send(const QString& program, const QStringList& words)
    {
        return run(program, QStringList{QStringLiteral("--send")} + words);
    }

    // Started, and answering at its socket.
    QProcess& start(const QString& program)
    {
        auto& process = *running_.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment());
        process.start(program, {});
        process.waitForStarted();
        for (int tries = 0; tries < 300 && process.state() == QProcess::Running; ++tries) {
            if (send(program, {QStringLiteral("status")}).exitCode == 0)
                break;
            QTest::qWait(100);
        }
        return process;
    }

    static QJsonObject json(const Run& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

private slots:
    void init() { QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("copy"))); }

    void cleanup()
    {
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
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.err.contains(u"already running"), qPrintable(second.err));
        QCOMPARE(first.state(), QProcess::Running);
    }

    void sendsToTheProgramOfItsOwnSettingsFile()
    {
        const QString program = copy(QStringLiteral("517"));
        const QString renamed = copy(QStringLiteral("518"));
        start(program);
        const Run none = send(renamed, {QStringLiteral("status")});
        QCOMPARE(none.exitCode, 1);
        QVERIFY2(none.err.contains(u"no program is running with the settings file"), qPrintable(none.err));
        QVERIFY2(none.err.contains(u"518.in4"), qPrintable(none.err));

        QProcess& other = start(renamed);
        QCOMPARE(other.state(), QProcess::Running);
        QCOMPARE(send(renamed, {QStringLiteral("backlight"), QStringLiteral("2")}).exitCode, 0);
        QCOMPARE(json(send(renamed, {QStringLiteral("status")})).value(u"backlight").toInt(), 2);
        QCOMPARE(json(send(program, {QStringLiteral("status")})).value(u"backlight").toInt(), 0);
    }

    void exitsWithOneAndAMessageWhenRefused_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        QTest::newRow("a disabled button") << QStringList{QStringLiteral("next")}
                                           << QStringLiteral("the console's button \"データ送り\" is disabled now");
        QTest::newRow("a bad route") << QStringList{QStringLiteral("reset"), QStringLiteral("12;"), QStringLiteral("1")}
                                     << QStringLiteral(
                                            "reset takes a route of 1 to 5 digits and a stop position of 1 to 3 "
                                            "digits, as the keypad does: reset 12 1");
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
        QCOMPARE(refused.err, QStringLiteral("517: ") + message + u'\n');
        QVERIFY(refused.out.isEmpty());
    }

    void versionNamesTheLicence()
    {
        const Run version = run(copy(QStringLiteral("517")), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        const QStringList lines = version.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(QRegularExpression(QStringLiteral("^517 \\d+\\.\\d+\\.\\d+$")).match(lines.value(0)).hasMatch());
        QCOMPARE(lines.mid(1), kLicenceLines);
    }

    void aZoomThatIsNoneIsRefused_data()
    {
        QTest::addColumn<QString>("zoom");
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

QTEST_GUILESS_MAIN(TestOneInstance)
#include "tst_one_instance.moc"
