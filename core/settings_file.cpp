// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_file.h"

#include "core/data_path.h"
#include "core/log_categories.h"
#include "core/runtime_error.h"
#include "core/whole_file_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace {

// Taken as the program loads. A save's temporary file older than this was
// left by a process that ended during its save, never one still saving.
const QDateTime kProgramStart = QDateTime::currentDateTimeUtc();

// Tried for real: access() answers for the real user, and yes to root
// whatever the permission bits or a read-only mount say.
bool canCreateIn(const QString& folder)
{
    // The probe deletes its file when it goes out of scope, so the test leaves the folder as it
    // was.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".in4-probe-XXXXXX")));
    return probe.open();
}

// EDQUOT, the user's used-up quota, counts as a full disk even where the disk itself still has
// room.
bool isDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Turns the errno of a failed creation into the program's error number. An errno of 0 or one not
// listed here, such as ENOTDIR, ends as PathFileAccessError.
int creationFailure(int error)
{
    if (error == EACCES || error == EPERM || error == EROFS)
        return RuntimeError::PermissionDenied;
    return isDiskFull(error) ? RuntimeError::DiskFull : RuntimeError::PathFileAccessError;
}

// Removes what a save killed between writing and renaming left beside `path`:
// "517.in4.XXXXXX", the name the whole-file write gives its temporary file.
void removeLeftTemporaries(const QString& path)
{
    const QFileInfo target(path);
    // The name is escaped so that its dots match only dots.
    const QRegularExpression temporary(u'^' + QRegularExpression::escape(target.fileName()) +
                                       QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    // The wildcard only narrows the listing: "517.in4.a-b_c1" passes it, but the pattern above
    // turns it down because of "-" and "_". Hidden is needed for a settings name that begins with
    // a dot.
    const QFileInfoList candidates = target.dir().entryInfoList({target.fileName() + QStringLiteral(".??????")},
                                                                QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : candidates) {
        // lastModified() gives the time of a link's target, which says nothing about the link's
        // own age, so links are left alone.
        if (temporary.match(file.fileName()).hasMatch() && !file.isSymLink() && file.lastModified() < kProgramStart)
            QFile::remove(file.filePath());
    }
}

void logFailure(const char* what, const QString& path, const RuntimeError& error)
{
    qCWarning(lcSettings, "cannot %s %s: error %d, %s", what, qUtf8Printable(path), error.number(),
              qUtf8Printable(error.description()));
}

// Each failing step is turned into a RuntimeError here; writeSettings logs it and passes it on.
void writeImage(const QString& path, const SettingsRecords& records)
{
    // Cleared first, so that a value left by some earlier call is not taken for the reason mkpath
    // failed.
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw RuntimeError(creationFailure(errno));
    // Runs before the new temporary file exists, and gives back the space of old ones before the
    // write needs it.
    removeLeftTemporaries(path);
    const WholeFileWrite written = writeWholeFile(path, encodeSettings(records));
    // Step::Open also covers a failed rename over a link, which therefore gets the creation errors
    // and not DeviceIoError.
    if (written.failedAt == WholeFileWrite::Step::Open)
        throw RuntimeError(creationFailure(written.error));
    if (written.failedAt == WholeFileWrite::Step::Write) {
        // Either sign is enough: errno, or Qt's own ResourceError when errno tells nothing of a
        // full disk.
        const bool full = isDiskFull(written.error) || written.fileError == QFileDevice::ResourceError;
        throw RuntimeError(full ? RuntimeError::DiskFull : RuntimeError::DeviceIoError);
    }
}

} // namespace

QString configHome(const QProcessEnvironment& environment)
{
    const QString configured = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // An unset variable reads as an empty string, which is not absolute, so it takes the same way
    // as a relative path.
    if (QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty()) {
        // getpwuid gives null when the user has no entry; the root folder then stands in and the
        // result is "/.config".
        const passwd* user = getpwuid(getuid());
        home = user ? QFile::decodeName(user->pw_dir) : QDir::rootPath();
    }
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

SettingsLocation settingsLocation(const QString& executablePath, const QString& configFolder)
{
    const QFileInfo executable(executablePath);
    // Only the last suffix is dropped: "517" stays "517", and "517.v2.bin" becomes "517.v2".
    const QString base = executable.completeBaseName();
    const QString fileName = base + u".in4";
    const QString folder = executable.absolutePath();
    // For "/usr/bin/517" this is "/usr/share/517".
    const QString shared = QDir::cleanPath(folder + u"/../share/" + base);
    // The shared folder is looked for first, so an installed program never creates a probe file
    // beside its executable.
    if (!QFileInfo(shared).isDir() && canCreateIn(folder))
        return {QDir(folder).filePath(fileName), QString()};
    return {QDir(configFolder).filePath(fileName), QDir(shared).filePath(fileName)};
}

DecodedSettings readSettingsFile(const QString& path)
{
    QFile file(path);
    openForReading(file);
    // The limit is 296 + 17 * 65535 = 1114391 bytes, which bounds the memory used however large
    // the file is.
    const QByteArray bytes = file.read(kLargestSettingsSize);
    // A failed read also returns an empty array, which would decode as a file of zeros and empty
    // strings, so the error is checked before decoding.
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(RuntimeError::DeviceIoError);
    return decodeSettings(bytes);
}

std::optional<SettingsRecords> readSettings(const SettingsLocation& location)
{
    // The user's file comes before the defaults. One that exists but fails to read ends the loop
    // by the throw, so the defaults never silently take its place.
    for (const QString& path : {location.file, location.defaults}) {
        // exists() follows links, so a link to a missing file is passed over like a missing file.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        try {
            SettingsRecords records = readSettingsFile(path).records;
            qCInfo(lcSettings, "read %s", qUtf8Printable(path));
            return records;
        } catch (const RuntimeError& error) {
            logFailure("read", path, error);
            throw;
        }
    }
    qCInfo(lcSettings, "no settings file at %s, a first run", qUtf8Printable(location.file));
    return std::nullopt;
}

QString keepUnreadable(const QString& path)
{
    for (int copy = 1;; ++copy) {
        const QString kept = path + QStringLiteral(".bad") + (copy > 1 ? QString::number(copy) : QString());
        // exists() is false for a link whose target is missing, yet the name is taken, hence the
        // second test.
        if (QFileInfo(kept).exists() || QFileInfo(kept).isSymLink())
            continue;
        // A failed rename ends the search; trying further numbers could go on without end when the
        // folder cannot be written.
        if (!QFile::rename(path, kept)) {
            qCWarning(lcSettings, "cannot keep %s as %s", qUtf8Printable(path), qUtf8Printable(kept));
            return QString();
        }
        qCInfo(lcSettings, "kept %s as %s", qUtf8Printable(path), qUtf8Printable(kept));
        return kept;
    }
}

std::optional<QString> keepUnreadablePreferences(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QSettings stored(path, QSettings::IniFormat);
    // The status is known only once something is read.
    stored.allKeys();
    // Every status but NoError counts as not reading, AccessError as well as FormatError.
    if (stored.status() == QSettings::NoError)
        return std::nullopt;
    qCWarning(lcSettings, "%s does not read as preferences", qUtf8Printable(path));
    return keepUnreadable(path);
}

void ownPreferences(const QString& path)
{
    // A link that stays within the folder is kept, as is a plain file.
    if (!linksOutOfFolder(path))
        return;
    QFile linked(path);
    const QByteArray bytes = linked.open(QIODevice::ReadOnly) ? linked.readAll() : QByteArray();
    // The test above is the one writeWholeFile makes, so it takes the branch that renames over the
    // link itself and leaves the target untouched.
    const WholeFileWrite written = writeWholeFile(path, bytes);
    if (written.succeeded())
        qCInfo(lcSettings, "%s linked out of its folder: now a copy", qUtf8Printable(path));
    else
        qCWarning(lcSettings, "cannot replace the link %s: %s", qUtf8Printable(path),
                  qUtf8Printable(written.errorString));
}

void writeSettings(const QString& path, const SettingsRecords& records)
{
    try {
        writeImage(path, records);
        qCInfo(lcSettings, "written %s", qUtf8Printable(path));
    } catch (const RuntimeError& error) {
        logFailure("write", path, error);
        throw;
    }
}
