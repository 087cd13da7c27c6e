// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

// One run of the command-line companion, as a user would start it.
struct FaretoolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QStringList outLines() const { return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts); }
};

FaretoolRun runFaretool(const QStringList& args);
// With these variables added to the environment.
FaretoolRun runFaretool(const QStringList& args, const QProcessEnvironment& environment);
