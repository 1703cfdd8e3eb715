// Feeds arbitrary bytes to the ZPL renderer as label text. It must never crash, and every
// picture it draws stays within its bounds (8 by 12 inches at the first byte's resolution).
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "labels/zpl/zpl_render.h"

// Fontconfig keeps the fonts it has looked up until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static const auto application = std::make_unique<QGuiApplication>(*argc, *argv);  // fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int resolutions[] = {203, 300, 600};
    const int dpi = resolutions[data[0] % 3];
    const auto rendered = veska::labels::zpl::renderZpl(
        QByteArrayView(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)),
        dpi);
    for (const QImage& picture : rendered.labels)
        if (picture.width() > 8 * dpi || picture.height() > 12 * dpi) std::abort();
    return 0;
}
