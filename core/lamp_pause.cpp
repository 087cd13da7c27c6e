// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lamp_pause.h"

#include <QTimer>

// Schedules `over` on a one-shot precise timer and returns without waiting.
void TimerPause::start(int ms, const QObject* receiver, std::function<void()> over)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, receiver, std::move(over));
}
