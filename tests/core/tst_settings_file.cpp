// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runtime_error.h"
#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "tests/support/fault_injection/fault_injection.h"
#include "tests/support/fixtures.h"
#include "tests/support/unprivileged_scope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Checks how the settings file is found, read, saved and set aside, with real files in a temporary
// folder that init() makes for each test. Failures are brought about by file permissions met as an
// unprivileged user, by a limit on file size, and by a fault armed at a chosen call. failedSave()
// and failedRead() turn the raised error into its number; the tests compare that and then look at
// what is left in the folder. sample() gives records that differ by seed, so the contents of a
// file tell which save wrote it.
constexpr QFileDevice::Permissions kOpen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther;
// Takes the write right from the owner too, so nobody but root can create or rename files in such
// a folder; reading and entering it still work.
constexpr QFileDevice::Permissions kReadOnly = kOpen & ~QFileDevice::WriteOwner;

// Files grow no further than `bytes` while alive, so a longer write stops
// part-way with an error instead of the signal that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit is lowered. The default action of SIGXFSZ ends the process;
        // when it is ignored, write() returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        lowered.rlim_cur = bytes;
        lowered_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so at no moment is the low limit in force
        // together with the default action.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another limit is
    // in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // To be checked by the test: without the limit, the save it expects to fail would succeed.
    bool lowered() const { return lowered_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool lowered_ = false;
};

// Sets a string near the start, a number further on and the very last entry, so a file cut short
// or mixed from two saves equals no sample.
SettingsRecords sample(int seed)
{
    SettingsRecords records;
    records.options.folderInfo.strFareDataDir = QStringLiteral("/運賃/%1").arg(seed);
    records.ctrlDataInfo.lngLeft = 1440 * seed;
    records.degitSet.back().nShift = static_cast<qint16>(seed);
    return records;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty result as an empty file; comparing with
    // known contents tells them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    // Hidden and system entries are included so that a leftover temporary file or a dangling link
    // shows up too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The error number of a save that fails, 0 when it does not fail.
int failedSave(const QString& path)
{
    // Saves sample(2), so a test that keeps an old file writes another seed first.
    try {
        writeSettings(path, sample(2));
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

int failedRead(const SettingsLocation& location)
{
    try {
        readSettings(location);
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString& name) const { return dir_->filePath(name); }

    // A folder that others may enter but nobody but root may write.
    QString readOnlyFolder(const QString& name)
    {
        QDir(dir_->path()).mkdir(name);
        QFile::setPermissions(path(name), kReadOnly);
        return path(name);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // QTemporaryDir gives rights to the owner alone. Other users must be able to enter it, or
        // the tests that drop privileges would fail on the way in.
        QFile::setPermissions(dir_->path(), kOpen);
    }

    void cleanup()
    {
        // Without the write right on a folder its files can't be removed, and the temporary folder
        // would stay behind. Only the top level is reset.
        for (const QString& name : entries(dir_->path()))
            QFile::setPermissions(path(name), kOpen);
        dir_.reset();
    }

    void locationByKindOfCopy_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<bool>("beside");
        // The file lies beside the program only when the copy isn't installed and its folder can
        // be written; root gets the same answers as a user.
        QTest::newRow("portable") << false << false << false << true;
        QTest::newRow("portable, as root") << false << false << true << true;
        QTest::newRow("portable in a folder it cannot write") << false << true << false << false;
        QTest::newRow("installed where it can write") << true << false << false << false;
        QTest::newRow("installed, as root") << true << true << true << false;
        QTest::newRow("installed, as a user") << true << true << false << false;
    }

    void locationByKindOfCopy()
    {
        QFETCH(bool, installed);
        QFETCH(bool, readOnly);
        QFETCH(bool, asRoot);
        QFETCH(bool, beside);
        // Skips this row only; the others run without root.
        if (asRoot && geteuid() != 0)
            QSKIP("needs root");
        QDir(dir_->path()).mkdir(QStringLiteral("bin"));
        // The share folder named after the program, next to bin, is what marks a copy as
        // installed.
        if (installed)
            QDir(dir_->path()).mkpath(QStringLiteral("share/517"));
        // Left there by a copy that saved beside itself: an installation never reads it.
        writeSettings(path(QStringLiteral("bin/517.in4")), sample(1));
        // Open to anyone but when read-only, so that the user "nobody" meets the same rights.
        const auto writableByAll = kOpen | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QFile::setPermissions(path(QStringLiteral("bin")), readOnly ? kReadOnly : writableByAll);
        // Optional, so that the rows for root never enter the scope, while for the others it lasts
        // until the test ends.
        std::optional<UnprivilegedScope> unprivileged;
        if (!asRoot) {
            unprivileged.emplace();
            QVERIFY(unprivileged->permissionsApply());
        }
        const SettingsLocation location =
            settingsLocation(path(QStringLiteral("bin/517")), path(QStringLiteral("config")));
        // Beside the program there is no defaults path. In the other cases the file is in the
        // config folder and the defaults are in share, even for a portable copy in a read-only
        // folder.
        const SettingsLocation expected = beside ? SettingsLocation{path(QStringLiteral("bin/517.in4")), QString()}
                                                 : SettingsLocation{path(QStringLiteral("config/517.in4")),
                                                                    path(QStringLiteral("share/517/517.in4"))};
        QCOMPARE(location, expected);
        // Finding out whether the folder can be written must leave no trial file in it.
        QCOMPARE(entries(path(QStringLiteral("bin"))), QStringList{QStringLiteral("517.in4")});
    }

    void aRenamedCopyLooksForItsOwnShare()
    {
        QDir(dir_->path()).mkpath(QStringLiteral("share/517"));
        QDir(dir_->path()).mkdir(QStringLiteral("bin"));
        const SettingsLocation location =
            settingsLocation(path(QStringLiteral("bin/518")), path(QStringLiteral("config")));
        // Only share/517 exists, so a program called 518 counts as portable, and its settings file
        // takes its name.
        QCOMPARE(location.file, path(QStringLiteral("bin/518.in4")));
    }

    void readTakesTheFirstFileThere_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("defaultsThere");
        QTest::addColumn<int>("seed");
        // The seed is also the expected answer: 1 is the file, 2 the defaults, and 0 means that no
        // records are returned.
        QTest::newRow("file only") << true << false << 1;
        QTest::newRow("defaults only") << false << true << 2;
        QTest::newRow("both: the file") << true << true << 1;
        QTest::newRow("neither: a first run") << false << false << 0;
    }

    void readTakesTheFirstFileThere()
    {
        QFETCH(bool, fileThere);
        QFETCH(bool, defaultsThere);
        QFETCH(int, seed);
        const SettingsLocation location{path(QStringLiteral("config/517.in4")),
                                        path(QStringLiteral("share/517/517.in4"))};
        if (fileThere)
            writeSettings(location.file, sample(1));
        if (defaultsThere)
            writeSettings(location.defaults, sample(2));
        const std::optional<SettingsRecords> read = readSettings(location);
        QCOMPARE(read.has_value(), seed != 0);
        if (read)
            QVERIFY(*read == sample(seed));
    }

    // An empty defaults path means there is nothing to fall back on, so the result is empty and
    // nothing is raised.
    void noDefaultsToLookFor() { QVERIFY(!readSettings({path(QStringLiteral("517.in4")), QString()})); }

    // Raises rather than taking the defaults.
    void fileThatCannotBeReadRaises_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in its place") << true;
        QTest::newRow("no read permission") << false;
    }

    void fileThatCannotBeReadRaises()
    {
        QFETCH(bool, folder);
        const SettingsLocation location{path(QStringLiteral("517.in4")), path(QStringLiteral("defaults.in4"))};
        // The defaults can be read, so a wrong fallback to them would succeed and show as number
        // 0.
        writeSettings(location.defaults, sample(2));
        if (folder) {
            QDir(dir_->path()).mkdir(QStringLiteral("517.in4"));
        } else {
            writeSettings(location.file, sample(1));
            // Root isn't bound by the missing read right, which is why the read below runs in an
            // UnprivilegedScope.
            QFile::setPermissions(location.file, QFileDevice::WriteOwner);
        }
        int number = 0;
        {
            // The block ends the scope before the result is checked.
            UnprivilegedScope unprivileged;
            QVERIFY(unprivileged.permissionsApply());
            number = failedRead(location);
        }
        // Which of the two is openForReading's choice.
        QVERIFY2(number == RuntimeError::PathFileAccessError || number == RuntimeError::PermissionDenied,
                 qPrintable(QString::number(number)));
    }

    void writtenFileReadsBack()
    {
        const QString file = path(QStringLiteral("new/folders/517.in4"));
        SettingsRecords longer = sample(3);
        // 1000 characters of two bytes each make the first file some 2000 bytes longer than the
        // second.
        longer.options.soundInfo.strTapeSound3 = QStringLiteral("音").repeated(1000);
        writeSettings(file, longer);
        writeSettings(file, sample(4));
        // Compares every byte, so a tail left over from the longer file would be seen.
        // decodeSettings ignores bytes after the last record, and reading back alone would miss
        // it.
        QCOMPARE(fileBytes(file), encodeSettings(sample(4)));
        const std::optional<SettingsRecords> read = readSettings({file, QString()});
        QVERIFY(read && *read == sample(4));
    }

    void saveIntoAReadOnlyFolderKeepsTheOldFile()
    {
        const QString folder = path(QStringLiteral("settings"));
        const QString file = folder + u"/517.in4";
        writeSettings(file, sample(1));
        const QByteArray old = fileBytes(file);
        // The old file itself stays writable. The save must still fail and not write into it
        // directly, where an interruption could leave half a file.
        QFile::setPermissions(folder, kReadOnly);
        int number = 0;
        {
            UnprivilegedScope unprivileged;
            QVERIFY(unprivileged.permissionsApply());
            number = failedSave(file);
        }
        QCOMPARE(number, int{RuntimeError::PermissionDenied});
        QCOMPARE(fileBytes(file), old);
        QCOMPARE(entries(folder), QStringList{QStringLiteral("517.in4")});
    }

    void saveThatFailsHalfWayKeepsTheOldFile()
    {
        const QString file = path(QStringLiteral("517.in4"));
        writeSettings(file, sample(1));
        const QByteArray old = fileBytes(file);
        int number = 0;
        {
            // Half the size of the smallest image, so any save is stopped after part of its bytes.
            FileSizeLimit limit(kEmptySettingsSize / 2);
            QVERIFY(limit.lowered());
            number = failedSave(file);
        }
        QCOMPARE(number, int{RuntimeError::DeviceIoError});
        QCOMPARE(fileBytes(file), old);
        // The half-written temporary file must be gone as well.
        QCOMPARE(entries(dir_->path()), QStringList{QStringLiteral("517.in4")});
    }

    // Each call of a save that writes in the folder fails in turn: a save
    // that says it failed leaves the old file as it was, one that says it
    // succeeded leaves the new one, and nothing else stays behind. A failed
    // first sync is a failure: the disk may not hold what the rename would
    // put in place of the old file.
    void aFailureAtAnyWriteStepKeepsOneWholeFile()
    {
        const QString file = path(QStringLiteral("517.in4"));
        writeSettings(file, sample(1));
        const QByteArray old = fileBytes(file);
        // Held in a variable because constData() is valid only as long as the array lives, and the
        // pointer is passed again for each step.
        const QByteArray folder = QFile::encodeName(dir_->path());
        // Step 0 matches no call, so this save succeeds and only records the calls it makes in the
        // folder.
        fare_fault_arm(folder.constData(), 0, 0);
        writeSettings(file, sample(2));
        QStringList calls;
        // Calls are numbered from 1, and an empty name ends the list.
        for (long n = 1; *fare_fault_call(n); ++n)
            calls.append(QString::fromLatin1(fare_fault_call(n)));
        fare_fault_disarm();
        // If the calls weren't being caught, the list would lack these and the loop below would
        // prove little or nothing.
        for (const char* needed : {"open", "write", "fdatasync", "rename"})
            QVERIFY2(calls.contains(QLatin1String(needed)), needed);
        for (qsizetype step = 1; step <= calls.size(); ++step) {
            // An earlier step may have succeeded and left sample(2), so the old contents are put
            // back before the fault is armed.
            writeSettings(file, sample(1));
            fare_fault_arm(folder.constData(), long(step), 0);
            const int number = failedSave(file);
            // Disarmed before the checks, whose own file access would otherwise be counted or made
            // to fail.
            fare_fault_disarm();
            const QString call = calls[step - 1];
            // Qt gets past a failed mode change, link or close, and a sync
            // after the first has nothing left to write.
            const bool mayPass = call == u"fchmod" || call == u"link" || call == u"close" ||
                                 (call == u"fdatasync" && calls.indexOf(call) < step - 1);
            QVERIFY2(number != 0 || mayPass, qPrintable(call));
            QVERIFY2(number == 0 || number == RuntimeError::DeviceIoError || number == RuntimeError::DiskFull ||
                         number == RuntimeError::PathFileAccessError,
                     qPrintable(QStringLiteral("%1: error %2").arg(call).arg(number)));
            // The number decides which contents are right: 0 requires the new file in full,
            // anything else the old one unchanged.
            QCOMPARE(fileBytes(file), number == 0 ? encodeSettings(sample(2)) : old);
            QCOMPARE(entries(dir_->path()), QStringList{QStringLiteral("517.in4")});
        }
    }

    // A kill between the write and the rename leaves the temporary file; the
    // next save removes such files from before the program started, but not
    // one another instance is writing now, nor files named otherwise.
    void aSaveRemovesTemporariesLeftBeforeTheStart()
    {
        const QString file = path(QStringLiteral("517.in4"));
        // Both have the form of a temporary name: the file's own name, a dot and six letters or
        // digits.
        const QStringList left{QStringLiteral("517.in4.aB3xYz"), QStringLiteral("517.in4.QQQQQQ")};
        // Each name is kept for a different reason: the first is recent, the second has a hyphen,
        // the third has seven characters, and the fourth belongs to another settings file.
        const QStringList kept{QStringLiteral("517.in4.NoWxyz"), QStringLiteral("517.in4.ab-xyz"),
                               QStringLiteral("517.in4.abcdefg"), QStringLiteral("518.in4.abcdef")};
        for (const QString& name : left + kept)
            writeFile(path(name), "part of a save");
        const QDateTime beforeStart = QDateTime::currentDateTime().addSecs(-3600);
        // mid(1) leaves out the first kept name, so its time stays that of this run, like a file
        // another instance is writing now.
        for (const QString& name : left + kept.mid(1)) {
            QFile stale(path(name));
            QVERIFY(stale.open(QIODevice::ReadWrite));
            QVERIFY(stale.setFileTime(beforeStart, QFileDevice::FileModificationTime));
        }

        writeSettings(file, sample(1));

        QStringList expected = kept;
        expected << QStringLiteral("517.in4");
        expected.sort();
        QStringList found = entries(dir_->path());
        // Both lists are sorted in the same way, because entryList has its own order for upper and
        // lower case.
        found.sort();
        QCOMPARE(found, expected);
        QCOMPARE(fileBytes(file), encodeSettings(sample(1)));
    }

    // What the environment names, never the machine's own home.
    void configHomeFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("variables"); // "NAME=value", one after another
        QTest::addColumn<QString>("expected");
        // The home folder in the user database is the last resort, when HOME is missing or empty.
        const QString fromPasswd = QFile::decodeName(getpwuid(getuid())->pw_dir) + QStringLiteral("/.config");
        QTest::newRow("an absolute XDG_CONFIG_HOME")
            << QStringLiteral("HOME=/home/driver XDG_CONFIG_HOME=/srv/cfg/") << QStringLiteral("/srv/cfg");
        QTest::newRow("a relative XDG_CONFIG_HOME is ignored")
            << QStringLiteral("HOME=/home/driver XDG_CONFIG_HOME=rel/cfg") << QStringLiteral("/home/driver/.config");
        QTest::newRow("HOME alone") << QStringLiteral("HOME=/home/driver") << QStringLiteral("/home/driver/.config");
        QTest::newRow("HOME unset") << QStringLiteral("XDG_CONFIG_HOME=rel/cfg") << fromPasswd;
        QTest::newRow("HOME empty") << QStringLiteral("HOME=") << fromPasswd;
    }

    void configHomeFromTheEnvironment()
    {
        QFETCH(QString, variables);
        QFETCH(QString, expected);
        // Starts out empty, so variables of the machine running the test have no influence.
        QProcessEnvironment environment;
        // Entries are split at spaces, so the values in the table can't contain any. Everything
        // after the first equals sign belongs to the value.
        for (const QString& variable : variables.split(u' '))
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(configHome(environment), expected);
    }

    // Each file that failed keeps its own name; none is written over.
    void unreadableFilesAreKeptOneBesideAnother()
    {
        const QString file = path(QStringLiteral("517.in4"));
        writeFile(file, "first");
        QCOMPARE(keepUnreadable(file), file + QStringLiteral(".bad"));
        writeFile(file, "second");
        // The name .bad is taken by now, so the next free one is used and the first file stays as
        // it was.
        QCOMPARE(keepUnreadable(file), file + QStringLiteral(".bad2"));
        QCOMPARE(fileBytes(file + QStringLiteral(".bad")), QByteArray("first"));
        QCOMPARE(fileBytes(file + QStringLiteral(".bad2")), QByteArray("second"));
        // The file is moved, not copied, which leaves its place free for the next save.
        QVERIFY(!QFileInfo::exists(file));
    }

    // QSettings writes through links and over what it could not read.
    void preferencesAreReadiedForQSettings_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("readable");
        QTest::newRow("INI") << false << true;
        QTest::newRow("not INI") << false << false;
        QTest::newRow("a link outside to INI") << true << true;
        QTest::newRow("a link outside to a copy of passwd") << true << false;
    }

    void preferencesAreReadiedForQSettings()
    {
        QFETCH(bool, linked);
        QFETCH(bool, readable);
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("config")));
        const QString preferences = path(QStringLiteral("config/preferences.ini"));
        // With a link, the contents lie outside the config folder and the preferences path only
        // points to them.
        const QString target = linked ? path(QStringLiteral("elsewhere.ini")) : preferences;
        const QByteArray old =
            readable ? QByteArray("[panel]\nzoom=2\n") : QByteArray("root:x:0:0:root:/root:/bin/sh\n");
        writeFile(target, old);
        if (linked)
            QVERIFY(QFile::link(target, preferences));

        const std::optional<QString> kept = keepUnreadablePreferences(preferences);
        // Only contents that aren't INI are set aside; a readable file gives no name.
        QCOMPARE(kept.has_value(), !readable);
        if (kept) {
            QCOMPARE(*kept, preferences + QStringLiteral(".bad"));
            QCOMPARE(fileBytes(*kept), old);
        }
        ownPreferences(preferences);
        // The temporary object writes its change to disk when it is destroyed at the end of the
        // statement.
        QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("panel/keyed"), true);
        const QSettings written(preferences, QSettings::IniFormat);
        QVERIFY(written.value(QStringLiteral("panel/keyed")).toBool());
        // An existing INI value must survive, also when it was reached through a link. After a
        // file was set aside, the new one has no zoom and reads as 0.
        QCOMPARE(written.value(QStringLiteral("panel/zoom")).toInt(), readable ? 2 : 0);
        // The link has been replaced by a file of its own, so the write above didn't reach the
        // target.
        QVERIFY(!QFileInfo(preferences).isSymLink());
        if (linked)
            QCOMPARE(fileBytes(target), old);
    }

    void saveWhereNoFolderCanBeMade()
    {
        // A plain file where a folder is needed stops root too, so this test needs no change of
        // user.
        writeFile(path(QStringLiteral("plain")), "not a folder");
        QCOMPARE(failedSave(path(QStringLiteral("plain/517.in4"))), int{RuntimeError::PathFileAccessError});
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
