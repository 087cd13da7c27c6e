#include "tests/support/faretool_run.h"

#include <QProcess>

FaretoolRun runFaretool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(FARETOOL_PATH), args);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
