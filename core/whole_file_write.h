// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// How a write of a whole file ended. A failure names its step and keeps
// errno as it stood right after the failed call: Qt's error codes do not
// tell a denied permission or a full disk from other causes.
struct WholeFileWrite {
    enum class Step { None, Open, Write };
    Step failedAt = Step::None;
    int error = 0; // errno of the failure
    QFileDevice::FileError fileError = QFileDevice::NoError;
    QString errorString;

    bool succeeded() const { return failedAt == Step::None; }
};

// Whether a write of `path` would land in another folder: it is a link to a
// file elsewhere (or to one that is not there yet).
bool linksOutOfFolder(const QString& path);

// Writes `bytes` to `path` through a temporary file in the same folder that
// is renamed over it only once it is whole: whatever fails, or wherever the
// process stops, the old file stays as it was. A link to a file in the same
// folder is written through; a link out of the folder is replaced by the new
// file, and what it linked to is never written.
WholeFileWrite writeWholeFile(const QString& path, const QByteArray& bytes);
