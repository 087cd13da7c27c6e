// The program's own start-up, run whole, ending when the panel and the
// console have both painted; bench/startup.sh times it as a process.

#include "app/simulator.h"
#include "bench/first_paint.h"
#include "core/log_categories.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    markStartupPhase("main");
    QApplication app(argc, argv);
    Simulator simulator(app);
    const FirstPaint painted{&simulator.windows().panel, &simulator.windows().console};
    simulator.start();
    const int status = QApplication::exec();
    markStartupPhase("both windows painted");
    return status;
}
