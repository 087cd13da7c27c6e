#pragma once

#include "tools/faretool/gtfs/gtfs_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// The files of a feed by name ("stops.txt"); a file the feed lacks is not there.
using FeedFiles = std::map<QString, QByteArray>;

// A feed file larger than this is refused rather than read into memory.
inline constexpr qint64 kMaxFeedFileBytes = 512LL * 1024 * 1024;

// Those of `names` that the feed at `path` has: a folder holding them, or a
// zip file holding them at its top or in one folder inside it.
GtfsResult<FeedFiles> readFeedFiles(const QString& path, const QStringList& names);
