// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/gtfs/feed_files.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Opens a GTFS feed kept in a folder or a zip file and hands out its files piece by piece.
// FeedFiles::open notes which of the wanted names exist, then adds up the sizes stated for them;
// read() gives a stream for one of them. A null archive_ stands for a folder, and the later
// methods branch on it. The streams of a feed share one running byte count, so the cap holds for
// its files together, not for each alone.
constexpr qint64 kPieceBytes = 64 * 1024;

QString tooLarge(const QString& where)
{
    return QStringLiteral("%1: the feed's files hold more than %2 MiB, the most a feed may hold")
        .arg(where)
        .arg(kMaxFeedBytes / (1024 * 1024));
}

// Counts what the feed's files give against kMaxFeedBytes.
class CountedStream : public FeedFileStream {
public:
    CountedStream(QString where, std::shared_ptr<qint64> bytesRead)
        : where_(std::move(where)), bytesRead_(std::move(bytesRead))
    {}

    // Final, so that a subclass supplies only readPiece() and cannot skip the count. The piece
    // that crosses the cap is refused, not handed out; a total of exactly kMaxFeedBytes still
    // passes.
    GtfsResult<QByteArray> next() final
    {
        GtfsResult<QByteArray> piece = readPiece();
        if (const auto* bytes = std::get_if<QByteArray>(&piece)) {
            *bytesRead_ += bytes->size();
            if (*bytesRead_ > kMaxFeedBytes)
                return GtfsError{tooLarge(where_)};
        }
        return piece;
    }

protected:
    virtual GtfsResult<QByteArray> readPiece() = 0;
    const QString where_;

private:
    // Shared with the FeedFiles that made the stream. It only grows, so a file read twice counts
    // twice.
    std::shared_ptr<qint64> bytesRead_;
};

class FolderFileStream final : public CountedStream {
public:
    FolderFileStream(const QString& path, std::shared_ptr<qint64> bytesRead)
        : CountedStream(path, std::move(bytesRead)), file_(path)
    {}

    // Must succeed before the first next().
    bool open() { return file_.open(QIODevice::ReadOnly); }
    QString errorString() const { return file_.errorString(); }

private:
    GtfsResult<QByteArray> readPiece() override
    {
        QByteArray piece = file_.read(kPieceBytes);
        // QFile::read() gives an empty array both at the end and on failure; only error() tells
        // them apart.
        if (piece.isEmpty() && file_.error() != QFileDevice::NoError)
            return GtfsError{QStringLiteral("%1: %2").arg(where_, file_.errorString())};
        return piece;
    }

    QFile file_;
};

using ArchiveFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// Takes over an already open zip_file_t and closes it with zip_fclose.
class ZipFileStream final : public CountedStream {
public:
    ZipFileStream(const QString& where, zip_file_t* file, std::shared_ptr<qint64> bytesRead)
        : CountedStream(where, std::move(bytesRead)), file_(file, &zip_fclose)
    {}

private:
    GtfsResult<QByteArray> readPiece() override
    {
        QByteArray piece(kPieceBytes, Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file_.get(), piece.data(), static_cast<zip_uint64_t>(piece.size()));
        if (read < 0)
            return GtfsError{QStringLiteral("%1: %2").arg(where_, QString::fromUtf8(zip_file_strerror(file_.get())))};
        // zip_fread may give fewer bytes than asked, and the rest of the buffer is uninitialized.
        // At the end it gives 0, which leaves the empty piece that next() promises.
        piece.truncate(static_cast<qsizetype>(read));
        return piece;
    }

    ArchiveFile file_;
};

// A failed zip_open leaves no archive to ask, only a code. The text belongs to the zip_error_t, so
// it is copied before zip_error_fini.
QString openFailure(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The folders ("" for the top, else "A/") that hold a stops.txt at the top or one folder down.
QStringList feedFolders(zip_t* archive)
{
    QStringList folders;
    // zip_get_num_entries gives -1 for a null archive; the floor of 0 keeps the cast below from
    // making that a huge count.
    const zip_int64_t count = std::max<zip_int64_t>(zip_get_num_entries(archive, 0), 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* raw = zip_get_name(archive, i, 0);
        const QString entry = raw ? QString::fromUtf8(raw) : QString();
        // "stops.txt" gives "" and "A/stops.txt" gives "A/", while "A/B/stops.txt" has two slashes
        // and is passed over. An entry without a name becomes an empty string and does not match.
        if (entry.section(u'/', -1) == u"stops.txt" && entry.count(u'/') <= 1)
            folders << entry.chopped(QStringLiteral("stops.txt").size());
    }
    folders.sort();
    // A zip can hold the same entry name twice; without this, one folder would be taken for two
    // feeds. It also drops no folder that differs.
    folders.removeDuplicates();
    return folders;
}

QString folderLabel(const QString& folder)
{
    return folder.isEmpty() ? QStringLiteral("the top") : folder;
}

} // namespace

// zip_discard closes the archive without writing anything back. Defined here, so the header needs
// only a forward declaration of zip.
void FeedFiles::ZipDiscard::operator()(zip* archive) const
{
    zip_discard(archive);
}

GtfsResult<FeedFiles> FeedFiles::open(const QString& path, const QStringList& names)
{
    FeedFiles feed;
    feed.path_ = path;
    std::optional<GtfsError> refusal = feed.find(names);
    // Needs the entries_ that find() fills, so it comes second.
    if (!refusal)
        refusal = feed.capRefusal();
    if (refusal)
        return *refusal;
    return feed;
}

std::optional<GtfsError> FeedFiles::find(const QStringList& names)
{
    const QFileInfo info(path_);
    if (info.isDir()) {
        for (const QString& name : names) {
            if (QFileInfo(QDir(path_).filePath(name)).isFile())
                entries_[name] = 0;
        }
        // A folder with none of the names still opens; has() then tells the caller what is absent.
        return std::nullopt;
    }
    if (!info.isFile())
        return GtfsError{QStringLiteral("%1: no such feed (a .zip file or a folder)").arg(path_)};
    int code = 0;
    archive_.reset(zip_open(QFile::encodeName(path_).constData(), ZIP_RDONLY, &code));
    if (!archive_)
        return GtfsError{QStringLiteral("%1: %2").arg(path_, openFailure(code))};
    const QStringList folders = feedFolders(archive_.get());
    if (folders.size() > 1) {
        QStringList labels;
        std::ranges::transform(folders, std::back_inserter(labels), folderLabel);
        return GtfsError{QStringLiteral("%1: more than one feed, a stops.txt in %2; give each its own zip file")
                             .arg(path_, labels.join(QStringLiteral(" and ")))};
    }
    // Without any stops.txt this is "", so the names are looked up at the top of the zip.
    const QString folder = folders.value(0);
    for (const QString& name : names) {
        const zip_int64_t index = zip_name_locate(archive_.get(), (folder + name).toUtf8().constData(), 0);
        if (index >= 0)
            entries_[name] = static_cast<quint64>(index);
    }
    return std::nullopt;
}

// What the files say they hold, before a byte of them is read: the reading counts again, for a zip may lie.
std::optional<GtfsError> FeedFiles::capRefusal() const
{
    qint64 total = 0;
    for (const auto& [name, index] : entries_) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // QFileInfo gives the size for a folder. A zip entry that states no size adds nothing here
        // and is counted only as it is read.
        if (!archive_)
            total += QFileInfo(QDir(path_).filePath(name)).size();
        else if (zip_stat_index(archive_.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            total += static_cast<qint64>(std::min<zip_uint64_t>(stat.size, kMaxFeedBytes + 1));
        if (total > kMaxFeedBytes)
            return GtfsError{tooLarge(where(name))};
    }
    return std::nullopt;
}

QString FeedFiles::where(const QString& name) const
{
    return archive_ ? QStringLiteral("%1: %2").arg(path_, name) : QDir(path_).filePath(name);
}

// For a zip, `name` must be one that has() confirms, as entries_.at throws otherwise. A zip stream
// reads through archive_, so it is to be used while this FeedFiles lives.
GtfsResult<std::unique_ptr<FeedFileStream>> FeedFiles::read(const QString& name)
{
    if (!archive_) {
        // In a folder where() is the file's path, so it serves both to open the file and to name
        // it in errors.
        auto stream = std::make_unique<FolderFileStream>(where(name), bytesRead_);
        if (!stream->open())
            return GtfsError{QStringLiteral("%1: %2").arg(where(name), stream->errorString())};
        return std::unique_ptr<FeedFileStream>(std::move(stream));
    }
    zip_file_t* file = zip_fopen_index(archive_.get(), entries_.at(name), 0);
    if (!file)
        return GtfsError{QStringLiteral("%1: %2").arg(where(name), QString::fromUtf8(zip_strerror(archive_.get())))};
    return std::unique_ptr<FeedFileStream>(std::make_unique<ZipFileStream>(where(name), file, bytesRead_));
}

QStringList FeedFiles::inputs() const
{
    if (archive_)
        return {path_};
    QStringList files;
    for (const auto& entry : entries_)
        files << QDir(path_).filePath(entry.first);
    return files;
}
