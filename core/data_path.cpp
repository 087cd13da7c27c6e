// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data_path.h"

#include "core/runtime_error.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

// Turns folder settings and route numbers into file paths and opens the files with an error that
// tells the cause. resolveDataFile() joins prefix and name as they are, so a folder has to go
// through withTrailingSlash() first; an empty one stays empty and means the current directory.
QString withTrailingSlash(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString routeFileStem(const QString& routeNoText)
{
    qint64 value = 0;
    for (const QChar c : routeNoText.trimmed()) {
        // Reading stops at the first other character, so "12A" gives 12. The limit lets at most
        // nine significant digits in, which keeps `value` far from overflow.
        if (!c.isDigit() || value > 99999999)
            break;
        value = value * 10 + c.digitValue();
    }
    return QString::number(value);
}

QString resolveDataFile(const QString& prefix, const QString& fileName)
{
    const QString exact = prefix + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir folder(prefix.isEmpty() ? QStringLiteral(".") : prefix);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return prefix + name;
    }
    // Without a match the exact path goes back, so that opening it can report the missing file.
    return exact;
}

namespace {

// A folder on the way that the user may not enter hides whether the file is
// there: QFileInfo says it is missing.
bool lookUpDenied(const QString& path)
{
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) != 0 && errno == EACCES;
}

} // namespace

void openForReading(QFile& file)
{
    const QFileInfo info(file.fileName());
    if (lookUpDenied(info.filePath()))
        throw RuntimeError(RuntimeError::PermissionDenied, QStringLiteral("%1 のあるフォルダーに入る許可がありません。")
                                                               .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    // The folder is tested before the file, because a file in a missing folder is missing too and
    // would raise the wrong error.
    if (!info.absoluteDir().exists())
        throw RuntimeError(RuntimeError::PathNotFound);
    if (!info.exists())
        throw RuntimeError(RuntimeError::FileNotFound);
    // A pipe or a device would block the program in open() or read endlessly.
    if (!info.isFile())
        throw RuntimeError(RuntimeError::PathFileAccessError);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(file.error() == QFileDevice::PermissionsError ? RuntimeError::PermissionDenied
                                                                         : RuntimeError::PathFileAccessError);
}
