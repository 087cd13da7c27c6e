// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start-up: the least a Qt Widgets program does to
// show one window of the panel's size.

#include "app/first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(508, 254);
    const FirstPaint painted{{&window}, [] { QCoreApplication::exit(0); }};
    window.show();
    return QApplication::exec();
}
