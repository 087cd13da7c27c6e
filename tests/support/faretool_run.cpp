// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/faretool_run.h"

#include <QProcess>

// Runs the command-line program as a child process and collects its exit code and both output
// streams.
FaretoolRun runFaretool(const QStringList& args)
{
    return runFaretool(args, {});
}

FaretoolRun runFaretool(const QStringList& args, const QProcessEnvironment& environment)
{
    QProcess process;
    QProcessEnvironment whole = QProcessEnvironment::systemEnvironment();
    // Added on top of the inherited variables, since setProcessEnvironment() replaces the whole
    // set; a name in both takes the caller's value.
    whole.insert(environment);
    process.setProcessEnvironment(whole);
    process.start(QStringLiteral(FARETOOL_PATH), args);
    process.waitForFinished(30000);
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {exitCode, process.readAllStandardOutput(), process.readAllStandardError()};
}
