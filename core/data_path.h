// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

// A data folder setting as a prefix: "/" appended unless empty or present.
QString withTrailingSlash(const QString& folder);

// The numeric value of a route number as it names files: "00012" gives "12",
// an empty text gives "0".
QString routeFileStem(const QString& routeNoText);

// `prefix` + `fileName`, where the name is matched exactly first and then
// without regard to letter case, since files come over from Windows.
QString resolveDataFile(const QString& prefix, const QString& fileName);

// Opens a regular file for reading or raises the run-time error that says
// why not: 70 with the path for a folder on the way that the user may not
// enter, 76 for a missing folder, 53 for a missing file, 75 for a folder,
// a pipe or a device, 75 or 70 when it cannot be opened.
void openForReading(QFile& file);
