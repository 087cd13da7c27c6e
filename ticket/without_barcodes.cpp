// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/barcode.h"

// A build without barcodes has no libzint: a ticket leaves every barcode out
// for this reason, as when libzint is missing at run time.
std::variant<BarcodeModules, BarcodeError> encodeBarcode(Symbology, const QString&)
{
    return BarcodeError{QStringLiteral("no barcodes: built without libzint")};
}
