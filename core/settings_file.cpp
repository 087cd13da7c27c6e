#include "core/settings_file.h"

#include "core/data_path.h"
#include "core/runtime_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>

namespace {

// Tried for real: access() answers for the real user, and yes to root
// whatever the permission bits or a read-only mount say.
bool canCreateIn(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".in4-probe-XXXXXX")));
    return probe.open();
}

bool isDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int creationFailure(int error)
{
    if (error == EACCES || error == EPERM || error == EROFS)
        return RuntimeError::PermissionDenied;
    return isDiskFull(error) ? RuntimeError::DiskFull : RuntimeError::PathFileAccessError;
}

} // namespace

SettingsLocation settingsLocation(const QString& executablePath, const QString& configFolder)
{
    const QFileInfo executable(executablePath);
    const QString base = executable.completeBaseName();
    const QString fileName = base + u".in4";
    const QString folder = executable.absolutePath();
    if (canCreateIn(folder))
        return {QDir(folder).filePath(fileName), QString()};
    return {QDir(configFolder).filePath(fileName), QDir::cleanPath(folder + u"/../share/" + base + u'/' + fileName)};
}

DecodedSettings readSettingsFile(const QString& path)
{
    QFile file(path);
    openForReading(file);
    const QByteArray bytes = file.read(kLargestSettingsSize);
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(RuntimeError::DeviceIoError);
    return decodeSettings(bytes);
}

std::optional<SettingsRecords> readSettings(const SettingsLocation& location)
{
    for (const QString& path : {location.file, location.defaults}) {
        if (!path.isEmpty() && QFileInfo::exists(path))
            return readSettingsFile(path).records;
    }
    return std::nullopt;
}

void writeSettings(const QString& path, const SettingsRecords& records)
{
    // Qt's error codes do not tell a denied permission or a full disk from
    // other causes, so errno is read at once after each failed call.
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw RuntimeError(creationFailure(errno));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeError(creationFailure(errno));
    const QByteArray image = encodeSettings(records);
    errno = 0;
    // commit() flushes too but misses a failed flush, and would rename the
    // cut file over the old one.
    if (file.write(image) != image.size() || !file.flush() || !file.commit()) {
        const bool full = isDiskFull(errno) || file.error() == QFileDevice::ResourceError;
        throw RuntimeError(full ? RuntimeError::DiskFull : RuntimeError::DeviceIoError);
    }
}
