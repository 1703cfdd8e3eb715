#include <algorithm>

#include "../utf8_text.h"
#include "oracle_function_lists.h"
#include "platform/db/database_error.h"

namespace veska::db::dialect {
namespace {

// Oracle's longest text in SQL; LPAD and RPAD stop there instead of growing without bound.
constexpr std::int64_t kMaxTextLength = 4000;

std::u32string chars(const Call& call, int i) {
    return decodeUtf8(*call.text(i));
}

void returnChars(Call& call, std::u32string_view text) {
    call.returnText(encodeUtf8(text));
}

// `a || b`: NULL counts as empty.
void oraConcat(Call& call) {
    call.returnText(call.text(0).value_or("") + call.text(1).value_or(""));
}

// LPAD and RPAD: cut to n characters when longer, else fill with the pad text repeated.
void pad(Call& call, bool left) {
    const std::int64_t n = *call.integer(1);
    if (n <= 0) return call.returnNull();
    const auto width = static_cast<std::size_t>(std::min(n, kMaxTextLength));
    std::u32string text = chars(call, 0);
    if (text.size() >= width) return returnChars(call, std::u32string_view(text).substr(0, width));
    const std::u32string padding = call.count() > 2 ? chars(call, 2) : U" ";
    std::u32string fill;
    while (fill.size() < width - text.size()) fill += padding;
    fill.resize(width - text.size());
    returnChars(call, left ? fill + text : text + fill);
}

void lpad(Call& call) {
    pad(call, true);
}
void rpad(Call& call) {
    pad(call, false);
}

// Position 0 counts as 1, a negative position counts from the end; a length below 1 or a
// start outside the text gives NULL.
void substr(Call& call) {
    const std::u32string text = chars(call, 0);
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t start = *call.integer(1);
    if (start == 0) start = 1;
    if (start < 0) start += length + 1;
    if (start < 1 || start > length) return call.returnNull();
    std::int64_t count = length - start + 1;
    if (call.count() > 2) count = std::min(count, *call.integer(2));
    if (count < 1) return call.returnNull();
    returnChars(call, std::u32string_view(text).substr(static_cast<std::size_t>(start - 1),
                                                       static_cast<std::size_t>(count)));
}

// The occurrence-th match at or after `start` (before it, searching backwards, when the
// position is negative); 0 when there is none.
void instr(Call& call) {
    const std::u32string text = chars(call, 0), sought = chars(call, 1);
    const std::int64_t position = call.count() > 2 ? *call.integer(2) : 1;
    const std::int64_t occurrence = call.count() > 3 ? *call.integer(3) : 1;
    if (occurrence < 1)
        throw DatabaseError("ORA-01428: argument '" + std::to_string(occurrence) +
                            "' is out of range");
    const auto length = static_cast<std::int64_t>(text.size());
    const bool backwards = position < 0;
    std::int64_t i = backwards ? length + position : position - 1;
    for (std::int64_t found = 0; position != 0 && i >= 0 && i < length; i += backwards ? -1 : 1) {
        if (text.compare(static_cast<std::size_t>(i), sought.size(), sought) == 0 &&
            ++found == occurrence)
            return call.returnInteger(i + 1);
    }
    call.returnInteger(0);
}

enum class Sides { Both, Left, Right };

// TRIM, LTRIM and RTRIM remove the characters of a set (blank by default).
void trimSides(Call& call, Sides sides) {
    const std::u32string text = chars(call, 0);
    const std::u32string set = call.count() > 1 ? chars(call, 1) : U" ";
    std::size_t begin = 0, end = text.size();
    if (sides != Sides::Right)
        while (begin < end && set.find(text[begin]) != std::u32string::npos) ++begin;
    if (sides != Sides::Left)
        while (end > begin && set.find(text[end - 1]) != std::u32string::npos) --end;
    returnChars(call, std::u32string_view(text).substr(begin, end - begin));
}

void trim(Call& call) {
    trimSides(call, Sides::Both);
}
void ltrim(Call& call) {
    trimSides(call, Sides::Left);
}
void rtrim(Call& call) {
    trimSides(call, Sides::Right);
}

// A NULL replacement removes the sought text; a NULL sought text leaves the text as it is.
void replace(Call& call) {
    const auto text = call.text(0);
    if (!text) return call.returnNull();
    const auto from = call.text(1);
    if (!from) return call.returnText(*text);
    const std::string to = call.text(2).value_or("");
    std::string out;
    std::size_t pos = 0;
    for (auto hit = text->find(*from); hit != std::string::npos; hit = text->find(*from, pos)) {
        out.append(*text, pos, hit - pos).append(to);
        pos = hit + from->size();
    }
    call.returnText(out.append(*text, pos));
}

void mapChars(Call& call, char32_t (*map)(char32_t)) {
    std::u32string text = chars(call, 0);
    std::transform(text.begin(), text.end(), text.begin(), map);
    returnChars(call, text);
}

void upper(Call& call) {
    mapChars(call, toUpper);
}
void lower(Call& call) {
    mapChars(call, toLower);
}

// First letter of each word in upper case, the rest in lower case; words are separated by
// anything that is not a letter or digit.
void initcap(Call& call) {
    std::u32string text = chars(call, 0);
    bool wordStart = true;
    for (char32_t& c : text) {
        c = wordStart ? toUpper(c) : toLower(c);
        wordStart = !isLetterOrDigit(c);
    }
    returnChars(call, text);
}

void length(Call& call) {
    call.returnInteger(static_cast<std::int64_t>(chars(call, 0).size()));
}

constexpr SqlFunction kFunctions[] = {
    {"ora_concat", 2, 2, oraConcat, false},
    {"lpad", 2, 3, lpad},
    {"rpad", 2, 3, rpad},
    {"substr", 2, 3, substr},
    {"instr", 2, 4, instr},
    {"trim", 1, 2, trim},
    {"ltrim", 1, 2, ltrim},
    {"rtrim", 1, 2, rtrim},
    {"replace", 2, 3, replace, false},
    {"upper", 1, 1, upper},
    {"lower", 1, 1, lower},
    {"initcap", 1, 1, initcap},
    {"length", 1, 1, length},
};

}  // namespace

std::span<const SqlFunction> oracleTextFunctions() {
    return kFunctions;
}

}  // namespace veska::db::dialect
