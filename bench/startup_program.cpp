// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, run whole, ending when the panel and the
// console have both painted; bench/startup.sh times it as a process.

#include "app/first_paint.h"
#include "app/simulator.h"
#include "core/log_categories.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    markStartupPhase("main");
    QApplication app(argc, argv);
    Simulator simulator(app);
    // exit(), not quit(): quit() first asks every window to close.
    const FirstPaint painted{{&simulator.windows().panel, &simulator.windows().console},
                             [] { QCoreApplication::exit(0); }};
    simulator.start();
    const int status = QApplication::exec();
    markStartupPhase("both windows painted");
    return status;
}
