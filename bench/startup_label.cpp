// SPDX-License-Identifier: GPL-3.0-or-later
// The fair yardstick for the start-up: the minimal window with one Japanese
// label in the program's face, so the first use of fonts (fontconfig, the
// font list, the first IPA face) counts on both sides.

#include "app/first_paint.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QLabel window(QStringLiteral("集中操作盤"));
    window.setFont(formFont());
    window.resize(508, 254);
    const FirstPaint painted{{&window}, [] { QCoreApplication::exit(0); }};
    window.show();
    return QApplication::exec();
}
