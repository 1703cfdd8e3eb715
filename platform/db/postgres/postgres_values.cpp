/*
 * Converts values between Variant and the forms libpq exchanges with the server. parametersOf
 * builds the parallel arrays of one execution, sending all but bytes as text. In the other
 * direction readValue picks a parser by the column's type number, and readLike picks one by the
 * kind of a sample value; both share the number and timestamp parsers.
 */
#include "postgres_values.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace veska::db::postgres {
namespace {

// Type numbers of the server's built-in types (pg_type.oid), fixed across versions.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kChar = 18;
constexpr Oid kName = 19;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kText = 25;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kBpchar = 1042;
constexpr Oid kVarchar = 1043;
constexpr Oid kDate = 1082;
constexpr Oid kTimestamp = 1114;
constexpr Oid kTimestampTz = 1184;
constexpr Oid kNumeric = 1700;
constexpr Oid kVoid = 2278;

std::string timestampText(TDateTime value) {
    const auto p = value.decode();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.millisecond);
    return text;
}

Bytes byteaFromHex(std::string_view text) {
    Bytes bytes;
    // Hex output starts with \x and has two digits per byte, so \x4a6F gives the bytes 4a and 6f.
    // Text without the prefix is taken byte for byte.
    if (!text.starts_with("\\x")) return Bytes(text.begin(), text.end());
    auto nibble = [](char c) {
        // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give
        // 15.
        return static_cast<std::uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    };
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibble(text[i]) << 4 | nibble(text[i + 1])));
    return bytes;
}

int number(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    // A field that would run past the end of the text reads as 0; this is how a date alone gets
    // hour, minute and second 0.
    if (at + count <= text.size())
        std::from_chars(text.data() + at, text.data() + at + count, value);
    return value;
}

Variant floatValue(std::string_view text) {
    double value = 0;
    // from_chars ignores the locale, so the point is the decimal sign everywhere; text it cannot
    // read leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Integral numeric values read as integers, the others as floats.
Variant numericValue(std::string_view text) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // An exponent or NaN rules out an integer, and so does a nonzero digit after the point: 12.00
    // gives the integer 12, 12.50 the float 12.5.
    const bool integral = text.find_first_of("eEN") == std::string_view::npos &&
                          (point == std::string_view::npos ||
                           text.find_first_not_of('0', point + 1) == std::string_view::npos);
    std::int64_t value = 0;
    if (integral) {
        const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
        // The whole part must be used up and fit in 64 bits; 99999999999999999999 does not fit and
        // falls through to a float.
        if (error == std::errc() && end == whole.data() + whole.size()) return value;
    }
    return floatValue(text);
}

// Appends to four of the arrays at once so that they stay the same length; values and lengths are
// filled later by parametersOf.
void add(Parameters& p, Oid type, char letter, std::string text, int format = 0) {
    p.types.push_back(type);
    p.texts.push_back(std::move(text));
    p.formats.push_back(format);
    p.signature.push_back(letter);
}

}  // namespace

std::string numberText(double value) {
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room and its error code is not checked.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

TDateTime parseTimestamp(std::string_view t) {
    int millisecond = 0;
    if (t.size() > 20 && t[19] == '.') {
        const auto digits = std::min<std::size_t>(t.find_first_not_of("0123456789", 20), 23) - 20;
        millisecond = number(t, 20, digits);
        for (std::size_t k = digits; k < 3; ++k) millisecond *= 10;
    }
    // The offsets follow YYYY-MM-DD HH:MM:SS. A zone offset after the time is not applied, so the
    // clock time stays as the server wrote it.
    return TDateTime::fromDateTime(number(t, 0, 4), number(t, 5, 2), number(t, 8, 2),
                                   number(t, 11, 2), number(t, 14, 2), number(t, 17, 2),
                                   millisecond);
}

Parameters parametersOf(const std::vector<Variant>& values, Typing typing) {
    Parameters p;
    // Type 0 tells the server to infer the parameter's type.
    const auto typed = [typing](Oid type) { return typing == Typing::AllInferred ? 0 : type; };
    const Oid text = typing == Typing::TextsAsText ? kText : 0;
    for (const auto& value : values) {
        switch (value.type()) {
            case VariantType::Null:
                add(p, text, 'u', {});
                break;
            case VariantType::Boolean:
                // Booleans travel as the numbers 1 and 0, not as the server's bool.
                add(p, typed(kNumeric), 'n', *value.get<bool>() ? "1" : "0");
                break;
            case VariantType::Integer:
                add(p, typed(kNumeric), 'n', std::to_string(*value.get<std::int64_t>()));
                break;
            case VariantType::Float:
                add(p, typed(kNumeric), 'n', numberText(*value.get<double>()));
                break;
            case VariantType::DateTime:
                add(p, typed(kTimestamp), 'd', timestampText(*value.get<TDateTime>()));
                break;
            case VariantType::String:
                add(p, text, 'u', *value.get<std::string>());
                break;
            case VariantType::Bytes: {
                const auto& b = *value.get<Bytes>();
                // Format 1 is binary: the length counts, so zero bytes inside the value survive.
                // The type is bytea under each typing.
                add(p, kBytea, 'b', std::string(b.begin(), b.end()), 1);
                break;
            }
        }
    }
    // Pointers are taken only once all texts are stored, because a growing vector moves its
    // strings and would leave earlier pointers dangling. For the same reason a copy of Parameters
    // would still point into the texts of its source.
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A null pointer is how libpq takes NULL; empty bytes become NULL here as well as empty
        // strings.
        const bool null = values[i].isNull() || p.texts[i].empty();
        p.values.push_back(null ? nullptr : p.texts[i].data());
        p.lengths.push_back(static_cast<int>(p.texts[i].size()));
    }
    return p;
}

// The caller has to sort out null columns first: an empty text of a number type reads as 0, not as
// null.
Variant readValue(const char* text, int length, Oid type) {
    const std::string_view t(text, static_cast<std::size_t>(length));
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return numericValue(t);
        case kNumeric:
            return numericValue(t);
        case kFloat4:
        case kFloat8:
            return floatValue(t);
        case kBool:
            return t == "t";
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return parseTimestamp(t);
        case kBytea:
            return byteaFromHex(t);
        case kVoid:
            return {};
        default:  // Oracle has no empty string: a server function's '' reads as null
            return t.empty() ? Variant() : Variant(std::string(t));
    }
}

// A Boolean sample yields a number, because booleans are written as 1 and 0; a null or bytes
// sample yields the text itself.
Variant readLike(std::string_view text, const Variant& like) {
    if (text.empty()) return {};
    switch (like.type()) {
        case VariantType::Boolean:
        case VariantType::Integer:
        case VariantType::Float:
            return numericValue(text);
        case VariantType::DateTime:
            return parseTimestamp(text);
        default:
            return std::string(text);
    }
}

FieldType fieldTypeOf(Oid type) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return FieldType::Integer;
        // The column is declared Float even though numericValue may return an integer for single
        // values, since the scale can differ from row to row.
        case kNumeric:
        case kFloat4:
        case kFloat8:
            return FieldType::Float;
        case kBool:
            return FieldType::Boolean;
        case kDate:
        case kTimestamp:
        case kTimestampTz:
            return FieldType::DateTime;
        case kBytea:
            return FieldType::Blob;
        case kText:
        case kVarchar:
        case kBpchar:
        case kChar:
        case kName:
            return FieldType::String;
        // readValue still returns values of such types as text.
        default:
            return FieldType::Unknown;
    }
}

}  // namespace veska::db::postgres
