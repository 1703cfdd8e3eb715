#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace veska::test {

// A barcode found in a picture by libzbar, a decoder independent of the one that drew it.
struct ReadBarcode {
    std::string type;  // zbar's name: "CODE-128", "EAN-13", "QR-Code", ...
    std::string data;
    bool operator==(const ReadBarcode&) const = default;
};

// Every barcode zbar finds in the picture, in zbar's order.
std::vector<ReadBarcode> readBarcodes(const QImage& picture);

}  // namespace veska::test
