#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text chores of the scale decoders. Positions are 1-based and out-of-range arguments are
// clamped, never raised, because frame positions come from workstation settings and from
// whatever a scale sends.
namespace veska::devices::text {

// The characters from `index` on, at most `count` of them; an index before the text
// counts from its first character, and a count of zero or less gives nothing.
std::string copia(std::string_view s, int index, int count);
// Position of the first occurrence of `part`, 0 when absent or when `part` is empty.
int posicao(std::string_view part, std::string_view s);
// Removes `count` characters starting at `index`, clamped to the text.
void remove(std::string& s, int index, int count);
// Removes the first occurrence of `part` (nothing happens when it is absent).
void removePrimeiro(std::string& s, std::string_view part);
// Removes every occurrence of each character of `characters`.
void removeTodos(std::string& s, std::string_view characters);
// Without the leading and trailing characters up to the blank (control characters too).
std::string apara(std::string_view s);

// A decimal number with the given decimal separator: blanks around it, a sign, digits with at
// most one separator and an exponent; no thousands separators. Nothing when it does not convert.
std::optional<double> converteNumero(std::string_view s, char decimalSeparator);

}  // namespace veska::devices::text
