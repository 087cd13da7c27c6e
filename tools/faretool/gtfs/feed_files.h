// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/faretool/gtfs/gtfs_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

struct zip;

// The most that the files of a feed may hold together, inflated: a zip of
// a few kilobytes can inflate to gigabytes.
inline constexpr qint64 kMaxFeedBytes = 1024LL * 1024 * 1024;

// One file of a feed, read a piece at a time.
class FeedFileStream {
public:
    virtual ~FeedFileStream() = default;
    // The next piece of the file, empty at its end; refused when it cannot be
    // read or the feed grows past kMaxFeedBytes with it.
    virtual GtfsResult<QByteArray> next() = 0;
};

// The files of a feed at a path: a folder holding them, or a zip file
// holding them at its top or in the one folder inside it that holds stops.txt.
class FeedFiles {
public:
    // Those of `names` that the feed at `path` has.
    static GtfsResult<FeedFiles> open(const QString& path, const QStringList& names);

    bool has(const QString& name) const { return entries_.contains(name); }
    // "feed.zip: stops.txt" or the file's path, for messages about the file.
    QString where(const QString& name) const;
    GtfsResult<std::unique_ptr<FeedFileStream>> read(const QString& name);
    // The files that reading the feed reads: the zip file, or the folder's files.
    QStringList inputs() const;

private:
    // Finds the files of `names` in the folder or the zip file.
    std::optional<GtfsError> find(const QStringList& names);
    std::optional<GtfsError> capRefusal() const;

    struct ZipDiscard {
        void operator()(zip* archive) const;
    };

    QString path_;
    std::unique_ptr<zip, ZipDiscard> archive_;
    std::map<QString, quint64> entries_; // by name: the zip entry's index, unused for a folder
    std::shared_ptr<qint64> bytesRead_ = std::make_shared<qint64>(0);
};
