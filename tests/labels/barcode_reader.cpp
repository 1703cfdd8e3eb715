/*
 * Finds the barcodes in a picture with zbar: the picture becomes a tightly packed grey buffer,
 * zbar scans it, and type and text of each symbol are copied out.
 */
#include "barcode_reader.h"

#include <zbar.h>

#include <memory>

namespace veska::test {

std::vector<ReadBarcode> readBarcodes(const QImage& picture) {
    // zbar reads 8-bit grey ("Y800"), rows without padding.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // zbar works on this buffer without copying it, so it is declared before the image and
    // outlives it.
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        pixels.insert(pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());

    std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)>
        scanner(zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
    // ZBAR_NONE applies the setting to all symbologies, not to one.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> image(
        zbar::zbar_image_create(), &zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(grey.width()),
                              static_cast<unsigned>(grey.height()));
    // The null cleanup handler leaves the buffer with the vector; zbar must not free it.
    zbar::zbar_image_set_data(image.get(), pixels.data(), pixels.size(), nullptr);
    zbar::zbar_scan_image(scanner.get(), image.get());

    // The symbols belong to the image, which is destroyed on return, so their texts are copied
    // into strings.
    std::vector<ReadBarcode> found;
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(image.get()); s;
         s = zbar::zbar_symbol_next(s))
        found.push_back({zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(s)),
                         zbar::zbar_symbol_get_data(s)});
    return found;
}

}  // namespace veska::test
