#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/result_set.h"
#include "platform/db/variant.h"

namespace veska::db::postgres {

using Oid = unsigned int;

// The parameters of one execution as libpq takes them. Bytes go as bytea (binary); an
// empty string, like null, is NULL.
struct Parameters {
    std::vector<Oid> types;
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    // One letter per parameter's type: statements are prepared once per text and types.
    std::string signature;
};
// Who types the values. Inferred: numbers go as numeric, dates as timestamp, texts and nulls
// untyped, so that the server infers their type from where they stand. AllInferred: every
// value untyped (a function call: the function's parameter types decide). TextsAsText: texts
// and nulls as text, for a statement where the server cannot tell (`:a IS NULL`).
enum class Typing { Inferred, AllInferred, TextsAsText };
Parameters parametersOf(const std::vector<Variant>& values, Typing typing = Typing::Inferred);

// A value of a result in the text format, typed by its column's type.
Variant readValue(const char* text, int length, Oid type);
FieldType fieldTypeOf(Oid type);

// A value kept as text (a setting) read back as the kind of `like`; empty text is null.
Variant readLike(std::string_view text, const Variant& like);

// The parts of a timestamp's text ("2026-12-16 03:11:48.25"); a date alone is midnight.
TDateTime parseTimestamp(std::string_view text);
// Shortest text that reads back as the same number, whatever the locale.
std::string numberText(double value);

}  // namespace veska::db::postgres
