#include "ansi_text.h"

#include <algorithm>
#include <array>

namespace veska::io {
namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is ISO 8859-1. The
// unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own number.
constexpr std::array<char16_t, 32> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kUnknown = '?';

char byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    const auto found = std::find(kHighHalf.begin(), kHighHalf.end(), c);
    if (found == kHighHalf.end()) return kUnknown;
    return static_cast<char>(0x80 + (found - kHighHalf.begin()));
}

}  // namespace

QByteArray toAnsi(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the first plane is two units but one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes.append(c.isSurrogate() ? kUnknown : byteOf(c.unicode()));
    }
    return bytes;
}

QString fromAnsi(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(u >= 0x80 && u < 0xA0 ? QChar(kHighHalf[u - 0x80]) : QChar(u));
    }
    return text;
}

}  // namespace veska::io
