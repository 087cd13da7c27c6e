// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_categories.h"

#include <QElapsedTimer>

// Fatal is the threshold that leaves every kind of message off by default.
Q_LOGGING_CATEGORY(lcSettings, "fare.settings", QtFatalMsg)
Q_LOGGING_CATEGORY(lcSound, "fare.sound", QtFatalMsg)
Q_LOGGING_CATEGORY(lcSpeech, "fare.speech", QtFatalMsg)
Q_LOGGING_CATEGORY(lcTicket, "fare.ticket", QtFatalMsg)
Q_LOGGING_CATEGORY(lcRoute, "fare.route", QtFatalMsg)
// Its warnings are on: a remote control that stopped or a failure nobody was told of.
Q_LOGGING_CATEGORY(lcRemote, "fare.remote", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStartup, "fare.startup", QtFatalMsg)

void markStartupPhase(const char* phase)
{
    // Tested first, so that with the category off no clock is started.
    if (!lcStartup().isDebugEnabled())
        return;
    static QElapsedTimer sinceFirst;
    static qint64 previous = 0;
    // The first mark starts the clock and so reads about 0 ms in both columns.
    if (!sinceFirst.isValid())
        sinceFirst.start();
    const qint64 now = sinceFirst.nsecsElapsed();
    qCDebug(lcStartup, "%7.1f ms %+6.1f ms  %s", double(now) / 1e6, double(now - previous) / 1e6, phase);
    previous = now;
}
