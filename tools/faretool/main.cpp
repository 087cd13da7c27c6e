// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version_text.h"
#include "tools/faretool/command.h"
#include "tools/faretool/output.h"

#include <QApplication>
#include <QTextStream>

#include <new>

namespace {

const Subcommands& commands()
{
    static const Subcommands table = {
        {QStringLiteral("gtfs"), {gtfsCommand, gtfsUsage}},
        {QStringLiteral("hy3"), {hy3Command, hy3Usage}},
        {QStringLiteral("render"), {nullptr, renderUsage, &renderers()}},
        {QStringLiteral("settings"), {settingsCommand, settingsUsage}},
        {QStringLiteral("tape"), {tapeCommand, tapeUsage}},
        {QStringLiteral("ticket"), {ticketCommand, ticketUsage}},
    };
    return table;
}

QString usage()
{
    return joinedUsage(commands()) + QStringLiteral("       faretool --help\n"
                                                    "       faretool --version\n");
}

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says of every window that it cannot raise it and
// the like: nothing a user of the tool can act on, so it is kept off.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const bool platformNote = (context.category && QByteArray(context.category).startsWith("qt.qpa")) ||
                              text.startsWith(QStringLiteral("This plugin does not support"));
    if (type == QtFatalMsg || !platformNote)
        qtHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[])
{
    // Rendering needs no screen: draw offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Read before QApplication, which would take options such as --style for itself.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    qtHandler = qInstallMessageHandler(withoutPlatformNotes);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (args.isEmpty())
        return usageError(usage());
    if (args.first() == u"--help" || args.first() == u"-h")
        return usageAnswer(usage());
    if (args.first() == u"--version") {
        QTextStream(stdout) << "faretool " << versionNotice() << '\n';
        return 0;
    }
    try {
        return dispatch(commands(), args, usage());
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("out of memory"));
    }
}
