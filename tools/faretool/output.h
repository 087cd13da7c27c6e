// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QImage;

// What the commands print and write: one "error: " line on failure, JSON on
// success, "warning: " lines for what succeeded with a flaw, and output
// files written whole or not at all.

// Prints `reason` as an error and gives the exit code of a failure.
int fail(const QString& reason);

// Prints `text` as a warning: a "warning: " line that leaves the command's outcome as it is.
void warn(const QString& text);

// Reads each tab of the file at `path`'s `text` as a space, with a warning naming its line.
void warnOfTabs(const QString& path, QString& text);

// `text` as a JSON string, quotes and escapes included.
QString jsonString(const QString& text);

// Why `path` may not be written as a command's output, empty when it may:
// only a regular file or a new path is, never one of the command's `inputs`.
QString outputRefusal(const QString& path, const QStringList& inputs = {});

// As outputRefusal(), and for a new path whether its folder takes it: a
// render checks it before it works for long.
QString renderOutputRefusal(const QString& path, const QStringList& inputs);

// Writes `bytes` to `path` through a temporary file renamed over it. Only a
// regular file or a new path is written, never one of the command's
// `inputs`: a device or a pipe standing at `path` stays what it is. The
// reason it was not written, empty when it was.
QString writeOutput(const QString& path, const QByteArray& bytes, const QStringList& inputs = {});

// Why writing `path` failed with errno `error`, in words: a full disk as
// such, since the system's own text for it reads like a fault of the tool.
QString writeFailure(const QString& path, int error);

// `image` as PNG bytes.
QByteArray pngOf(const QImage& image);
