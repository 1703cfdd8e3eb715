/*
 * Converts between Variant and SQLite's storage classes in both directions. bindVariant and
 * resultVariant write values out, to statement parameters and to SQL function results.
 * columnVariant and valueVariant read them back through the shared readValue, which gets the data
 * from a small reader object for either a result column or a function argument. SQLite has no date
 * or boolean class, so those types leave as numbers, and only a date-typed column read restores a
 * date.
 */
#include "sqlite_values.h"

#include <sqlite3.h>

namespace veska::db {

// The index is 1-based, as SQLite counts parameters. The returned code is not checked here, so the
// caller has to pass it on to an error check.
int bindVariant(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.type()) {
        case VariantType::Null:
            return sqlite3_bind_null(stmt, index);
        case VariantType::Boolean:
            return sqlite3_bind_int(stmt, index, *value.get<bool>() ? 1 : 0);
        case VariantType::Integer:
            return sqlite3_bind_int64(stmt, index, *value.get<std::int64_t>());
        case VariantType::Float:
            return sqlite3_bind_double(stmt, index, *value.get<double>());
        case VariantType::DateTime:
            return sqlite3_bind_double(stmt, index, value.get<TDateTime>()->value);
        case VariantType::String: {
            const auto& s = *value.get<std::string>();
            if (s.empty()) return sqlite3_bind_null(stmt, index);
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the Variant may change or die
            // before the statement is stepped.
            return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()),
                                     SQLITE_TRANSIENT);
        }
        case VariantType::Bytes: {
            const auto& b = *value.get<Bytes>();
            if (b.empty()) return sqlite3_bind_null(stmt, index);
            return sqlite3_bind_blob(stmt, index, b.data(), static_cast<int>(b.size()),
                                     SQLITE_TRANSIENT);
        }
    }
    // Reached only if the type is none of the enumerators above.
    return SQLITE_MISUSE;
}

namespace {
// The reader is asked only for the representation matching the stored type, so SQLite does not
// convert between numbers and text. With dateTyped, an integer 45000 becomes the date-time
// 45000.0, since a whole day may be stored without a fraction; text and blobs ignore the flag.
// NULL falls to the default and gives a null Variant.
template <typename Reader>
Variant readValue(int type, bool dateTyped, Reader&& read) {
    switch (type) {
        case SQLITE_INTEGER: {
            const auto i = read.integer();
            return dateTyped ? Variant(TDateTime{static_cast<double>(i)}) : Variant(i);
        }
        case SQLITE_FLOAT: {
            const double d = read.real();
            return dateTyped ? Variant(TDateTime{d}) : Variant(d);
        }
        case SQLITE_TEXT:
            return Variant(read.text());
        case SQLITE_BLOB:
            return Variant(read.blob());
        default:
            return {};
    }
}

// Borrows the statement, which must be positioned on a row while the reader is used.
struct ColumnReader {
    sqlite3_stmt* stmt;
    int column;
    std::int64_t integer() const { return sqlite3_column_int64(stmt, column); }
    double real() const { return sqlite3_column_double(stmt, column); }
    std::string text() const {
        // The text pointer is fetched before the byte count, because fetching it may convert the
        // value to UTF-8 and change its size. Using the count keeps embedded zero bytes.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    Bytes blob() const {
        // A zero-length blob yields a null pointer and a count of 0, which makes an empty range
        // and so empty Bytes.
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        return Bytes(p, p + sqlite3_column_bytes(stmt, column));
    }
};

// Same contract as ColumnReader, for an argument that SQLite lends to a function during its call.
struct ValueReader {
    sqlite3_value* value;
    std::int64_t integer() const { return sqlite3_value_int64(value); }
    double real() const { return sqlite3_value_double(value); }
    std::string text() const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    Bytes blob() const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
        return Bytes(p, p + sqlite3_value_bytes(value));
    }
};
}  // namespace

Variant columnVariant(sqlite3_stmt* stmt, int column, bool dateTyped) {
    // The type is read before the reader touches the value, since a conversion would leave the
    // reported type undefined.
    return readValue(sqlite3_column_type(stmt, column), dateTyped, ColumnReader{stmt, column});
}

// An argument carries no column type, so a date passed to an SQL function arrives as a plain
// number.
Variant valueVariant(sqlite3_value* value) {
    return readValue(sqlite3_value_type(value), false, ValueReader{value});
}

// Mirrors bindVariant for strings, dates and booleans, so a value looks the same to SQL whether it
// was bound or returned by a function.
void resultVariant(sqlite3_context* context, const Variant& value) {
    switch (value.type()) {
        case VariantType::Null:
            sqlite3_result_null(context);
            return;
        case VariantType::Boolean:
            sqlite3_result_int(context, *value.get<bool>() ? 1 : 0);
            return;
        case VariantType::Integer:
            sqlite3_result_int64(context, *value.get<std::int64_t>());
            return;
        case VariantType::Float:
            sqlite3_result_double(context, *value.get<double>());
            return;
        case VariantType::DateTime:
            sqlite3_result_double(context, value.get<TDateTime>()->value);
            return;
        case VariantType::String: {
            // Text is copied here too, as the Variant may be a temporary of the calling function.
            const auto& s = *value.get<std::string>();
            if (s.empty())
                sqlite3_result_null(context);
            else
                sqlite3_result_text(context, s.data(), static_cast<int>(s.size()),
                                    SQLITE_TRANSIENT);
            return;
        }
        case VariantType::Bytes: {
            const auto& b = *value.get<Bytes>();
            sqlite3_result_blob(context, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            return;
        }
    }
}

}  // namespace veska::db
