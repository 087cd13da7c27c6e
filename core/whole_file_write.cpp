#include "core/whole_file_write.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

WholeFileWrite writeWholeFile(const QString& path, const QByteArray& bytes)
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
