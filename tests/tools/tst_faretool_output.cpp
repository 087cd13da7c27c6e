#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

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
        return {QStringLiteral("render"), QStringLiteral("digit"), QStringLiteral("210"), QStringLiteral("-o"), out};
    }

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
        QFile::remove(out);
        QDir(out).removeRecursively();
        if (target == u"device")
            out = QStringLiteral("/dev/null");
        else if (target == u"pipe")
            QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        else if (target == u"folder")
            QVERIFY(QDir().mkdir(out));
        const QStringList args = command(kind, out);
        if (target == u"input")
            out = input(kind);
        else if (target == u"link")
            QVERIFY(QFile::link(input(kind), out));
        const QStringList run = args.mid(0, args.size() - 1) << out;
        const QByteArray before = contentOf(input(kind));

        const FaretoolRun result = runFaretool(run);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith("error: ") || result.err.contains("\nerror: "), result.err.constData());
        QCOMPARE(contentOf(input(kind)), before);
        const QFileInfo after(out);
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

    void aNewPathIsWritten()
    {
        const QString out = path(QStringLiteral("new.hy3"));
        QFile::remove(out);
        QCOMPARE(runFaretool(command(QStringLiteral("hy3"), out)).exitCode, 0);
        QVERIFY(QFileInfo(out).isFile());
    }
};

QTEST_GUILESS_MAIN(TestFaretoolOutput)
#include "tst_faretool_output.moc"
