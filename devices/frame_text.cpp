/*
 * Cuts, searches and converts frame text with 1-based positions, where 0 means "not found". A
 * position from posicao can go straight into remove, which ignores 0, so removePrimeiro needs no
 * test of its own. Number conversion takes two steps: normaliza checks the whole text and rewrites
 * it with a point, then std::from_chars converts it regardless of the process locale.
 */
#include "devices/frame_text.h"

#include <algorithm>
#include <charconv>

namespace veska::devices::text {

std::string copia(std::string_view s, int index, int count) {
    // Index 0 and below count as 1: copia("ABCDE", 0, 2) gives "AB", and index 4 with count 9
    // gives "DE". The start test below keeps substr from throwing.
    const std::size_t start = index <= 1 ? 0 : static_cast<std::size_t>(index) - 1;
    if (count <= 0 || start >= s.size()) return {};
    return std::string(s.substr(start, static_cast<std::size_t>(count)));
}

int posicao(std::string_view part, std::string_view s) {
    if (part.empty()) return 0;
    const auto found = s.find(part);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

void remove(std::string& s, int index, int count) {
    // Unlike copia, an index below 1 removes nothing instead of being moved to the first
    // character.
    if (index < 1 || count <= 0 || static_cast<std::size_t>(index) > s.size()) return;
    s.erase(static_cast<std::size_t>(index) - 1, static_cast<std::size_t>(count));
}

void removePrimeiro(std::string& s, std::string_view part) {
    remove(s, posicao(part, s), static_cast<int>(part.size()));
}

void removeTodos(std::string& s, std::string_view characters) {
    std::erase_if(s, [characters](char c) { return characters.find(c) != std::string_view::npos; });
}

std::string apara(std::string_view s) {
    // Without the cast, accented bytes would be negative where char is signed and would be trimmed
    // as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(s.begin(), s.end(), blank);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

namespace {

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// Copies the digits at `i` into `out` and moves past them; returns how many there were.
int copiaDigitos(std::string_view s, std::size_t& i, std::string& out) {
    int n = 0;
    for (; i < s.size() && digito(s[i]); ++i, ++n) out += s[i];
    return n;
}

// Rewrites the number in the plain form std::from_chars reads ("-12.5e3"), or nothing.
std::optional<std::string> normaliza(std::string_view s, char decimalSeparator) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    std::string out;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // A plus sign is dropped because std::from_chars refuses one in front of the number,
        // though it accepts one in the exponent.
        if (s[i] == '-') out += '-';
        ++i;
    }
    int digits = copiaDigitos(s, i, out);
    if (i < s.size() && s[i] == decimalSeparator) {
        out += '.';
        ++i;
        digits += copiaDigitos(s, i, out);
    }
    // Digits on one side of the separator are enough: with "," as separator, ",5" becomes ".5",
    // while a lone "," is refused.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
        if (copiaDigitos(s, i, out) == 0) return std::nullopt;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    // Anything left over, such as a second separator or a blank between digits, refuses the whole
    // text.
    if (i != s.size()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<double> converteNumero(std::string_view s, char decimalSeparator) {
    const auto plain = normaliza(s, decimalSeparator);
    if (!plain) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
    if (error != std::errc() || end != plain->data() + plain->size()) return std::nullopt;
    return value;
}

}  // namespace veska::devices::text
