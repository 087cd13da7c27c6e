#include "tools/faretool/gtfs/feed_files.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

QString tooLarge(const QString& where)
{
    return QStringLiteral("%1: larger than %2 MiB").arg(where).arg(kMaxFeedFileBytes / (1024 * 1024));
}

GtfsResult<FeedFiles> readFolder(const QDir& folder, const QStringList& names)
{
    FeedFiles files;
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return GtfsError{QStringLiteral("%1: %2").arg(path, file.errorString())};
        if (file.size() > kMaxFeedFileBytes)
            return GtfsError{tooLarge(path)};
        files[name] = file.readAll();
    }
    return files;
}

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ArchiveFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

QString openFailure(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The entry of each wanted name; where a name is there more than once, the one nearest the top.
std::map<QString, zip_uint64_t> entriesOf(zip_t* archive, const QStringList& names)
{
    std::map<QString, std::pair<qsizetype, zip_uint64_t>> found; // by name: depth and entry
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(std::max<zip_int64_t>(count, 0)); ++i) {
        const char* raw = zip_get_name(archive, i, 0);
        if (raw == nullptr)
            continue;
        const QString entry = QString::fromUtf8(raw);
        const QString name = entry.section(u'/', -1);
        const qsizetype depth = entry.count(u'/');
        if (names.contains(name) && depth <= 1 && (!found.contains(name) || found[name].first > depth))
            found[name] = {depth, i};
    }
    std::map<QString, zip_uint64_t> entries;
    for (const auto& [name, place] : found)
        entries[name] = place.second;
    return entries;
}

// Read in pieces, so that memory follows the bytes really there, not the size the archive claims.
GtfsResult<QByteArray> readEntry(zip_t* archive, zip_uint64_t index, const QString& where)
{
    const ArchiveFile file(zip_fopen_index(archive, index, 0), &zip_fclose);
    if (!file)
        return GtfsError{QStringLiteral("%1: %2").arg(where, QString::fromUtf8(zip_strerror(archive)))};
    QByteArray bytes;
    char piece[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), piece, sizeof piece);
        if (read < 0)
            return GtfsError{QStringLiteral("%1: %2").arg(where, QString::fromUtf8(zip_file_strerror(file.get())))};
        if (read == 0)
            return bytes;
        if (bytes.size() + read > kMaxFeedFileBytes)
            return GtfsError{tooLarge(where)};
        bytes.append(piece, static_cast<qsizetype>(read));
    }
}

GtfsResult<FeedFiles> readZip(const QString& path, const QStringList& names)
{
    int code = 0;
    const Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code), &zip_discard);
    if (!archive)
        return GtfsError{QStringLiteral("%1: %2").arg(path, openFailure(code))};
    FeedFiles files;
    for (const auto& [name, index] : entriesOf(archive.get(), names)) {
        GtfsResult<QByteArray> bytes = readEntry(archive.get(), index, QStringLiteral("%1: %2").arg(path, name));
        if (auto* error = std::get_if<GtfsError>(&bytes))
            return *error;
        files[name] = std::move(std::get<QByteArray>(bytes));
    }
    return files;
}

} // namespace

GtfsResult<FeedFiles> readFeedFiles(const QString& path, const QStringList& names)
{
    const QFileInfo info(path);
    if (info.isDir())
        return readFolder(QDir(path), names);
    if (info.isFile())
        return readZip(path, names);
    return GtfsError{QStringLiteral("%1: no such feed (a .zip file or a folder)").arg(path)};
}
