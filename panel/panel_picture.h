#pragma once

#include <QImage>
#include <QString>

// True when `path` names an existing normal file, exactly as written.
bool FileExists(const QString& path);

// The picture in the BMP, GIF, JPEG or PNG file `path`, whatever its name
// ends with. Raises 53, 75 or 76 when the file cannot be opened and 481 when
// its content is no picture of those kinds.
QImage LoadPicture(const QString& path);
