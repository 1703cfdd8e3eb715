/*
 * Handles UTF-8 text by code point. Text is decoded to UTF-32, measured, cut or case-mapped there,
 * and encoded again. Invalid bytes travel through as reserved surrogate values, so decoding
 * followed by encoding gives back the same bytes. Case mapping works on single code points with
 * range arithmetic, independent of the process locale.
 */
#include "utf8_text.h"

namespace veska::db {
namespace {

// Well-formed UTF-8 cannot contain surrogates, so this range never collides with a decoded
// character.
constexpr char32_t kRawByteBase = 0xDC80;  // invalid bytes kept as U+DC80..U+DCFF

// Length of the sequence a lead byte starts, 0 when it cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would exceed
    // U+10FFFF, so both are refused.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of a well-formed sequence at `text`, or 0 when it is not well formed.
char32_t decodeSequence(std::string_view text, int length) {
    // Smallest code point that needs each length, indexed by length; anything lower is an overlong
    // form.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (static_cast<int>(text.size()) < length) return 0;
    // The shift leaves the lead's payload bits. For ç (C3 A7), 0xC3 & 0x1F is 3, and (3 << 6) |
    // 0x27 gives 0xE7.
    char32_t c = static_cast<unsigned char>(text[0]) & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < kMinimum[length] || c > 0x10FFFF || surrogate ? 0 : c;
}

// Latin Extended-A pairs upper and lower case as neighbours; which one is upper changes
// between ranges.
bool isExtendedAUpper(char32_t c) {
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c % 2 == 0;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1;
    return false;
}

// The excluded code points have no neighbour as case partner; 0x178 pairs with 0xFF and is handled
// in toUpper and toLower.
bool isExtendedALower(char32_t c) {
    return c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
           c != 0x178 && !isExtendedAUpper(c);
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const int length = sequenceLength(static_cast<unsigned char>(text[i]));
        const char32_t c = length > 1 ? decodeSequence(text.substr(i), length)
                                      : static_cast<unsigned char>(text[i]);
        // Only one byte is consumed on failure, so decoding resumes at the next one: C3 41 gives
        // U+DCC3 and then "A". The length test lets a genuine zero byte through as a character.
        if (length == 0 || (length > 1 && c == 0)) {
            out += kRawByteBase + (static_cast<unsigned char>(text[i]) - 0x80);
            ++i;
        } else {
            out += c;
            i += static_cast<std::size_t>(length);
        }
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        // Must precede the three-byte branch, which would otherwise encode the preserved byte as a
        // surrogate.
        if (c >= kRawByteBase && c < kRawByteBase + 0x80) {
            out += static_cast<char>(c - kRawByteBase + 0x80);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

char32_t toUpper(char32_t c) {
    // Latin-1 cases lie 0x20 apart, except that 0xF7 is the division sign. 0xFF has its capital
    // outside Latin-1.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    return isExtendedALower(c) ? c - 1 : c;
}

char32_t toLower(char32_t c) {
    // 0xD7 is the multiplication sign, not a capital.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    if (c == 0x178) return 0xFF;
    return isExtendedAUpper(c) ? c + 1 : c;
}

bool isLetterOrDigit(char32_t c) {
    // Having a case partner marks a letter; the next line adds letters that have none here, such
    // as ß and ª.
    if ((c >= '0' && c <= '9') || toUpper(c) != c || toLower(c) != c) return true;
    return c == 0xAA || c == 0xBA || c == 0xDF || c == 0x138 || c == 0x149;
}

namespace {
std::string mapCase(const std::string& text, char32_t (*map)(char32_t)) {
    std::u32string chars = decodeUtf8(text);
    for (char32_t& ch : chars) ch = map(ch);
    return encodeUtf8(chars);
}
}  // namespace

std::string utf8Upper(const std::string& text) {
    return mapCase(text, toUpper);
}
std::string utf8Lower(const std::string& text) {
    return mapCase(text, toLower);
}
std::size_t utf8Length(const std::string& text) {
    return decodeUtf8(text).size();
}

std::string utf8Substr(const std::string& text, std::size_t start, std::size_t count) {
    const std::u32string chars = decodeUtf8(text);
    // A start past the end gives empty text, where substr could throw; an oversized count is
    // clamped.
    if (start >= chars.size()) return {};
    return encodeUtf8(std::u32string_view(chars).substr(start, count));
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Once a non-blank is found, the search from the end must succeed too, so the length below is
    // at least 1.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace veska::db
