/*
 * Converts and edits text, and applies the same edits to the SQL held by a query. Replacement in
 * plain text is the base: it is run over each SQL line, and inside the marked spans that are
 * switched on or off. Hexadecimal text goes through bytes and UTF-16 units to code points before
 * it is encoded as UTF-8.
 */
#include "text_helpers.h"

#include <stdexcept>

#include "platform/db/utf8_text.h"

namespace veska::host {

std::string aparado(const std::string& text) {
    return db::trimmed(text);
}

std::string textoMaiusculo(const std::string& text) {
    return db::utf8Upper(text);
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(std::string("'") + c + "' is not a hexadecimal digit");
}

std::string utf16ToUtf8(const std::u16string& units) {
    std::u32string chars;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // A high surrogate followed by a low one makes a single code point: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired surrogate goes on to the encoder as it
        // is.
        const bool pair = cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (pair) cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        chars += cp;
    }
    return db::encodeUtf8(chars);
}

}  // namespace

std::string HexParaTexto(const std::string& hex) {
    std::string bytes;
    // Takes whole pairs only, so an odd last digit is dropped without being checked. "4100" gives
    // the bytes 41 and 00, and these the unit 0x0041, "A".
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1]));
    std::u16string units;
    // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended over the
    // other half of the unit.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return utf16ToUtf8(units);
}

std::string SubstituiTexto(const std::string& text, const std::string& pattern,
                           const std::string& replacement) {
    // An empty pattern is found at every position without moving forward, so the loop below would
    // not end.
    if (pattern.empty()) return text;
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern, from)) {
        out.append(text, from, at - from);
        out += replacement;
        // The search resumes after the match in the source text: "aa" replaced by "b" in "aaa"
        // gives "ba".
        from = at + pattern.size();
    }
    return out + text.substr(from);
}

void SubstituiSQL(db::Query& query, const std::string& pattern, const std::string& replacement) {
    // The lines are copied before the query is cleared. Each is edited alone, so a pattern that
    // spans two lines is not found.
    std::vector<std::string> lines = query.sqlLines();
    query.clearSql();
    for (const auto& line : lines) query.addSql(SubstituiTexto(line, pattern, replacement));
}

namespace {

// Turns the first span from `begin` to `end` into the span from `newBegin` to `newEnd`,
// with `from` replaced by `to` inside it; false when either marker is missing.
bool toggleSpan(std::string& sql, const std::string& begin, const std::string& end,
                const std::string& newBegin, const std::string& newEnd, const std::string& from,
                const std::string& to) {
    const auto start = sql.find(begin);
    const auto stop = sql.find(end);
    if (start == std::string::npos || stop == std::string::npos || stop < start) return false;
    std::string span = sql.substr(start, stop + end.size() - start);
    span = newBegin + span.substr(begin.size(), span.size() - begin.size() - end.size()) + newEnd;
    sql.replace(start, stop + end.size() - start, SubstituiTexto(span, from, to));
    return true;
}

}  // namespace

void AlternaTrechosSQL(db::Query& query, const std::vector<std::string>& sections, bool ligar) {
    std::string sql = query.sqlText();
    for (const auto& n : sections) {
        const std::string on[] = {"/*" + n + "(I)*/", "/*" + n + "(F)*/"};
        const std::string off[] = {"/*" + n + "(R)", n + "(R)*/"};
        // Each pass turns one pair of markers into the other form, so the loop ends once no pair
        // of the searched form is left.
        if (ligar)
            while (toggleSpan(sql, off[0], off[1], on[0], on[1], "::", ":")) {
            }
        else
            while (toggleSpan(sql, on[0], on[1], off[0], off[1], ":", "::")) {
            }
    }
    query.setSql(sql);
}

std::string ValorAposIgual(const std::string& text) {
    const auto at = text.find('=');
    // Only the first "=" counts, so "A=B=C" gives "B=C"; text without one is used whole.
    return db::utf8Substr(at == std::string::npos ? text : text.substr(at + 1), 0, 22);
}

db::Variant SeVariant(const db::Variant& condicao, const db::Variant& seVerdadeiro,
                      const db::Variant& seFalso) {
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

}  // namespace veska::host
