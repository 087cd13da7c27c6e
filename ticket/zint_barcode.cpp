// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/barcode.h"

#include "core/lazy_library.h"
#include "core/log_categories.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace {

// The part of libzint that barcodes use, opened at the first barcode.
struct Zint {
    // Declared with the types from zint.h; decltype does not evaluate its operand, so these lines
    // alone do not make the program link against libzint.
    decltype(&ZBarcode_Create) create = nullptr;
    decltype(&ZBarcode_Delete) destroy = nullptr;
    decltype(&ZBarcode_Encode_and_Buffer_Vector) encode = nullptr;
};

// Null when libzint cannot be used: logged once, not at every ticket.
const Zint* zint()
{
    return LazyLibrary::openOnce<Zint>(FARE_ZINT_LIBRARY, lcTicket, "no barcodes", [](LazyLibrary& library, Zint& api) {
        library.resolve(api.create, "ZBarcode_Create");
        library.resolve(api.destroy, "ZBarcode_Delete");
        library.resolve(api.encode, "ZBarcode_Encode_and_Buffer_Vector");
    });
}

struct SymbolDeleter {
    // A symbol is made only after zint() has returned a table, so the pointer is not checked again
    // here. unique_ptr does not call this for a null symbol.
    void operator()(zint_symbol* symbol) const { zint()->destroy(symbol); }
};

int zintSymbology(Symbology symbology)
{
    return symbology == Symbology::Nw7 ? BARCODE_CODABAR : BARCODE_C25INTER;
}

QString symbologyName(Symbology symbology)
{
    return symbology == Symbology::Nw7 ? QStringLiteral("NW-7") : QStringLiteral("ITF");
}

} // namespace

std::variant<BarcodeModules, BarcodeError> encodeBarcode(Symbology symbology, const QString& data)
{
    const Zint* api = zint();
    if (!api)
        return BarcodeError{QStringLiteral("no barcodes: %1 cannot be opened").arg(QStringLiteral(FARE_ZINT_LIBRARY))};
    // Owned from here on, so the error return below frees the symbol as well; errtxt and the
    // vector belong to it and must be read before then.
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(api->create());
    symbol->symbology = zintSymbology(symbology);
    symbol->show_hrt = 0;
    const QByteArray bytes = data.toUtf8();
    const int result = api->encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()), 0);
    // Codes below ZINT_ERROR are warnings, which still leave a usable symbol.
    if (result >= ZINT_ERROR || bytes.isEmpty()) {
        const QString why = bytes.isEmpty() ? QStringLiteral("no data") : QString::fromUtf8(symbol->errtxt);
        return BarcodeError{
            QStringLiteral("\"%1\" cannot be coded as %2: %3").arg(data, symbologyName(symbology), why)};
    }
    // The vector's rectangles are the bars, in units of the vector's width.
    const double unitsPerModule = symbol->vector->width / symbol->width;
    // One entry for each module across, all light until a bar covers them. With a vector 200 units
    // wide for 100 modules, a module is 2 units: a bar at x 6, 4 wide, darkens modules 3 and 4.
    BarcodeModules modules(static_cast<size_t>(symbol->width), false);
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next) {
        // Rounded, not truncated: a quotient of 2.9999 from float division has to give module 3.
        const auto first = static_cast<size_t>(std::lround(bar->x / unitsPerModule));
        const auto count = static_cast<size_t>(std::lround(bar->width / unitsPerModule));
        // The second bound keeps a last bar that rounds up from writing past the end.
        for (size_t m = first; m < first + count && m < modules.size(); ++m)
            modules[m] = true;
    }
    return modules;
}
