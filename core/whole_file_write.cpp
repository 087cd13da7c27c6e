// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/whole_file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// The file a write of `path` lands in: QSaveFile, and QSettings through it,
// write through links.
QFileInfo landingOf(const QString& path)
{
    QFileInfo file(path);
    for (int hops = 0; file.isSymLink() && hops < 64; ++hops)
        file.setFile(file.symLinkTarget());
    return file;
}

QString canonicalFolder(const QFileInfo& file)
{
    return QFileInfo(file.absolutePath()).canonicalFilePath();
}

WholeFileWrite saveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto failure = [&file](WholeFileWrite::Step step) {
        return WholeFileWrite{step, errno, file.error(), file.errorString()};
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(WholeFileWrite::Step::Open);
    errno = 0;
    // commit() flushes and syncs too, but misses a failed flush and ignores a
    // failed sync: it would rename a cut file, or one the disk may not hold,
    // over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || fdatasync(file.handle()) != 0 || !file.commit())
        return failure(WholeFileWrite::Step::Write);
    return {};
}

// The new file is made whole under a temporary name beside the link, named
// as a save's own temporary file is, and then renamed over the link itself.
WholeFileWrite replaceLink(const QString& link, const QByteArray& bytes)
{
    QTemporaryFile fresh(link + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!fresh.open())
        return {WholeFileWrite::Step::Open, errno, fresh.error(), fresh.errorString()};
    const WholeFileWrite written = saveWhole(fresh.fileName(), bytes);
    if (!written.succeeded())
        return written;
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(link).constData()) != 0)
        return {WholeFileWrite::Step::Open, errno, QFileDevice::RenameError, qt_error_string(errno)};
    fresh.setAutoRemove(false);
    return {};
}

} // namespace

bool linksOutOfFolder(const QString& path)
{
    const QFileInfo file(path);
    return file.isSymLink() && canonicalFolder(landingOf(path)) != canonicalFolder(file);
}

WholeFileWrite writeWholeFile(const QString& path, const QByteArray& bytes)
{
    return linksOutOfFolder(path) ? replaceLink(path, bytes) : saveWhole(path, bytes);
}
