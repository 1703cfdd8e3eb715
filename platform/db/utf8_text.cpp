#include "utf8_text.h"

#include <cctype>

namespace veska::db {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Latin-1 letters sit in U+00C0..U+00DE (upper) and U+00E0..U+00FE (lower), 0x20 apart;
// U+00D7 and U+00F7 are signs, not letters. In UTF-8 they are C3 80..9E / C3 A0..BE.
std::string mapCase(const std::string& text, bool upper) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            out[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
        } else if (c == 0xC3 && i + 1 < out.size()) {
            auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
            if (upper && next >= 0xA0 && next <= 0xBE && next != 0xB7) next -= 0x20;
            if (!upper && next >= 0x80 && next <= 0x9E && next != 0x97) next += 0x20;
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string utf8Upper(const std::string& text) { return mapCase(text, true); }
std::string utf8Lower(const std::string& text) { return mapCase(text, false); }

std::size_t utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string utf8Substr(const std::string& text, std::size_t start, std::size_t count) {
    std::size_t index = 0, begin = text.size(), end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (index == start) begin = i;
        if (index == start + count) {
            end = i;
            break;
        }
        ++index;
    }
    return begin >= text.size() ? std::string() : text.substr(begin, end - begin);
}

}  // namespace veska::db
