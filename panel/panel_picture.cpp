// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_picture.h"

#include "core/data_path.h"
#include "core/runtime_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <future>

namespace {

// Qt refuses to decode a picture whose 32-bit image would pass its allocation limit.
bool tooLargeToDecode(QSize size)
{
    // The limit is in megabytes, and 0 means none. At 256 it is 268435456 bytes: 8192×8192 at 4
    // bytes a pixel just fits, 8193×8192 does not. The 64-bit product keeps large sizes from
    // overflowing.
    const qint64 limitBytes = qint64{QImageReader::allocationLimit()} * 1024 * 1024;
    return size.isValid() && limitBytes > 0 && qint64{size.width()} * size.height() * 4 > limitBytes;
}

const std::shared_future<std::array<QImage, 2>>& decodingPanelFaces()
{
    // The static is initialised once, even with several threads calling, so the faces are decoded
    // a single time. A shared future can be read repeatedly.
    static const std::shared_future<std::array<QImage, 2>> faces = std::async(std::launch::async, [] {
        return std::array{QImage(QStringLiteral(":/panel/panel_off.png")),
                          QImage(QStringLiteral(":/panel/panel_on1.png"))};
    });
    return faces;
}

} // namespace

bool FileExists(const QString& path)
{
    // A directory gives false, as isFile() accepts files alone.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QImage LoadPicture(const QString& path)
{
    QFile file(path);
    try {
        openForReading(file);
    } catch (const RuntimeError& error) {
        // A picture that may not be read is reported like one that is not there.
        if (error.number() != RuntimeError::PermissionDenied)
            throw;
        throw RuntimeError(RuntimeError::PathFileAccessError);
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    static const QList<QByteArray> accepted{"bmp", "gif", "jpeg", "png"};
    if (!accepted.contains(reader.format()))
        throw RuntimeError(RuntimeError::InvalidPicture);
    // Taken before read(), so that a failed decoding can be told apart by size. Without a valid
    // size the plain error is raised.
    const QSize size = reader.size();
    QImage picture = reader.read();
    if (picture.isNull())
        throw tooLargeToDecode(size) ? RuntimeError(RuntimeError::InvalidPicture, kPictureTooLarge)
                                     : RuntimeError(RuntimeError::InvalidPicture);
    return picture;
}

void startDecodingPanelFaces()
{
    decodingPanelFaces();
}

const std::array<QImage, 2>& panelFaces()
{
    // Blocks until both pictures are decoded; later calls return the same array.
    return decodingPanelFaces().get();
}
