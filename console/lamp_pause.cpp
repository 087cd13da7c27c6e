/*
 * Waits in a nested event loop that holds back user input, though timers and other slots still run
 * before wait() returns.
 */
#include "console/lamp_pause.h"

#include <QEventLoop>
#include <QTimer>

void EventLoopPause::wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
