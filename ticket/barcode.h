// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ticket/ticket_plugin.h"

#include <QPainter>
#include <QString>

#include <variant>
#include <vector>

// The bars of a barcode as runs of modules: true for a bar, one entry per module.
using BarcodeModules = std::vector<bool>;

// Why `data` cannot be drawn as `symbology`.
struct BarcodeError {
    QString reason;
};

// `data` coded by libzint; NW-7 data carries its own start and stop
// characters (A to D), ITF data is digits only. A build without barcodes
// has no libzint and codes nothing (ticket/without_barcodes.cpp).
std::variant<BarcodeModules, BarcodeError> encodeBarcode(Symbology symbology, const QString& data);

// The modules drawn in black on white, as wide as whole pixels allow inside
// `box` with quiet zones of ten modules on both sides, centred; the reason
// when `box` is too narrow for one pixel a module.
QString drawBarcode(QPainter& painter, const BarcodeModules& modules, const QRect& box);
