#include "app/simulator.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Simulator simulator(app);
    simulator.start();
    return QApplication::exec();
}
