#include "core/whole_file_write.h"

#include <QSaveFile>

#include <cerrno>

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
    // commit() flushes too but misses a failed flush, and would rename the
    // cut file over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return failure(WholeFileWrite::Step::Write);
    return {};
}
