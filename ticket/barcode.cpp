// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/barcode.h"

// Fits the modules and both quiet zones into the box at one whole pixel width for all modules,
// paints that strip white and fills the bars in black.
constexpr int kQuietModules = 10;

QString drawBarcode(QPainter& painter, const BarcodeModules& modules, const QRect& box)
{
    const int span = static_cast<int>(modules.size()) + 2 * kQuietModules;
    // Rounds down: 100 modules span 120, so a box 500 wide gives 4 pixels each.
    const int modulePixels = box.width() / span;
    if (modulePixels < 1)
        return QStringLiteral("a box %1 pixels wide is too narrow for %2 modules").arg(box.width()).arg(span);
    const int left = box.x() + (box.width() - span * modulePixels) / 2;
    painter.fillRect(QRect(left, box.y(), span * modulePixels, box.height()), Qt::white);
    for (size_t m = 0; m < modules.size(); ++m) {
        if (modules[m]) {
            const int x = left + (kQuietModules + static_cast<int>(m)) * modulePixels;
            painter.fillRect(QRect(x, box.y(), modulePixels, box.height()), Qt::black);
        }
    }
    return {};
}
