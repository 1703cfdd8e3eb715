/*
 * Fits a value to the declared type of a PL/SQL local. convertForLocal takes nulls past the
 * conversion, sends the rest through convert, which picks a helper by the local's type, and tests
 * NOT NULL last. The helpers return the value in the local's form, or end in valueError, which
 * throws ORA-06502 with the local's name.
 */
#include "plsql_values.h"

#include <cmath>
#include <stdexcept>

#include "plsql_errors.h"

namespace veska::db::dialect::plsql {
namespace {

[[noreturn]] void valueError(const std::string& detail, const Local& local) {
    throw DatabaseError("ORA-06502: PL/SQL: numeric or value error: " + detail + " (" + local.name +
                        ")");
}

double numberOf(const Variant& value, const Local& local) {
    if (value.type() == VariantType::DateTime || value.type() == VariantType::Bytes)
        valueError("a date or binary value is not a number", local);
    try {
        return value.toDouble();
    } catch (const std::invalid_argument&) {
        valueError("character to number conversion error", local);
    }
}

// NUMBER(5,2) turns 123.456 into 123.46. The range is tested after rounding, so 999.999 becomes
// 1000, reaches 10^(5-2) and raises. A local with a precision must carry a scale too, since both
// are read here.
Variant number(const Variant& value, const Local& local) {
    if (value.type() == VariantType::Integer && !local.precision) return value;
    double v = numberOf(value, local);
    if (!local.precision) return v;
    const double unit = std::pow(10.0, *local.scale);
    v = std::round(v * unit) / unit;
    if (std::fabs(v) >= std::pow(10.0, *local.precision - *local.scale))
        valueError("number precision too large", local);
    if (*local.scale <= 0) return static_cast<std::int64_t>(v);
    return v;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte é counts once
// against the declared length.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

Variant text(const Variant& value, const Local& local) {
    std::string s = value.toString();
    if (s.empty()) return Variant();  // the empty string is null
    const std::size_t length = characters(s);
    if (local.length > 0 && length > static_cast<std::size_t>(local.length))
        valueError("character string buffer too small", local);
    if (local.type == ValueType::Char)
        s.append(static_cast<std::size_t>(local.length) - length, ' ');
    return s;
}

Variant date(const Variant& value, const Local& local) {
    if (value.type() == VariantType::DateTime) return value;
    if (value.isNumeric()) return TDateTime{value.toDouble()};
    try {
        return value.toDateTime();
    } catch (const std::invalid_argument&) {
        valueError("not a date", local);
    }
}

Variant convert(const Variant& value, const Local& local) {
    switch (local.type) {
        case ValueType::Any:
            return value;
        case ValueType::Number:
            return number(value, local);
        case ValueType::Integer:
            // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
            return static_cast<std::int64_t>(std::round(numberOf(value, local)));
        case ValueType::Text:
        case ValueType::Char:
            return text(value, local);
        case ValueType::Date:
            return date(value, local);
        case ValueType::Boolean:
            return std::int64_t{numberOf(value, local) != 0.0};
    }
    return value;
}

}  // namespace

Variant convertForLocal(const Variant& value, const Local& local) {
    Variant result = value.isNull() ? value : convert(value, local);
    // Tested on the result, not the input, because text() turns an empty string into null: ''
    // assigned to a NOT NULL text raises here.
    if (result.isNull() && local.notNull) valueError("NULL assigned to a NOT NULL variable", local);
    return result;
}

}  // namespace veska::db::dialect::plsql
