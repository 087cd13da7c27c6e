// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/barcode_reader.h"

#include <zbar.h>

#include <memory>

using namespace zbar;

namespace {

// The "Y800" format: one grey byte a pixel.
constexpr unsigned long kGrey = 'Y' | ('8' << 8) | ('0' << 16) | (static_cast<unsigned long>('0') << 24);

// Lets unique_ptr free zbar's C handles on every way out of the function.
struct ScannerDeleter {
    void operator()(zbar_image_scanner_t* scanner) const { zbar_image_scanner_destroy(scanner); }
};

struct ImageDeleter {
    void operator()(zbar_image_t* image) const { zbar_image_destroy(image); }
};

} // namespace

// Converts the picture to packed grey bytes, has zbar scan them, and copies each symbol's type
// name and text into Qt strings that outlive the scan.
QList<ReadBarcode> readBarcodes(const QImage& image)
{
    // zbar wants the rows packed, without Qt's padding to 32 bits.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // A picture 5 pixels wide takes 8 bytes a row in QImage but 5 here. zbar gets a pointer to
    // these bytes, not a copy, so they are declared before the image and destroyed after it.
    QByteArray pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    const std::unique_ptr<zbar_image_scanner_t, ScannerDeleter> scanner(zbar_image_scanner_create());
    // ZBAR_NONE applies the setting to all symbologies rather than one.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    const std::unique_ptr<zbar_image_t, ImageDeleter> picture(zbar_image_create());
    zbar_image_set_format(picture.get(), kGrey);
    zbar_image_set_size(picture.get(), static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()));
    // The null handler leaves the bytes to their QByteArray; zbar must not free them.
    zbar_image_set_data(picture.get(), pixels.constData(), static_cast<unsigned long>(pixels.size()), nullptr);
    zbar_scan_image(scanner.get(), picture.get());

    QList<ReadBarcode> found;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(picture.get()); symbol;
         symbol = zbar_symbol_next(symbol)) {
        found.append({QString::fromUtf8(zbar_get_symbol_name(zbar_symbol_get_type(symbol))),
                      QString::fromUtf8(zbar_symbol_get_data(symbol))});
    }
    return found;
}
