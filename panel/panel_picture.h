// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <array>

// True when `path` names an existing normal file, exactly as written.
bool FileExists(const QString& path);

// The picture in the BMP, GIF, JPEG or PNG file `path`, whatever its name
// ends with. Raises 53, 75 or 76 when the file cannot be opened and 481 when
// its content is no picture of those kinds; a picture too large for the
// decoder's memory limit raises 481 with kPictureTooLarge as its description.
QImage LoadPicture(const QString& path);

inline const QString kPictureTooLarge = QStringLiteral("画像が大きすぎて読み込めません。");

// The panel's own faces, backlight OFF and ON1. Decoding them starts on a
// thread of its own at the first call of either function: a start calls
// startDecodingPanelFaces() first, so that the decoding overlaps the
// windows' construction, and panelFaces() waits for it.
void startDecodingPanelFaces();
const std::array<QImage, 2>& panelFaces();
