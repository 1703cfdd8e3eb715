#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/variant.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace veska::db::dialect {

// One call of an SQL function, read and answered in Oracle's terms: an empty text is NULL,
// numbers become text as TO_CHAR(number) writes them, and text becomes a number as
// TO_NUMBER reads it.
class Call {
  public:
    Call(sqlite3_context* context, int argc, sqlite3_value** argv)
        : context_(context), argc_(argc), argv_(argv) {}

    int count() const { return argc_; }
    bool isNull(int i) const;  // NULL, empty text or not passed
    bool isText(int i) const;  // text that does not read as a number
    bool isInteger(int i) const;
    bool isReal(int i) const;

    std::optional<std::string> text(int i) const;
    std::optional<double> number(int i) const;
    std::optional<std::int64_t> integer(int i) const;  // truncated toward zero
    std::optional<TDateTime> date(int i) const;        // a day number, or text in the default model
    std::int64_t exactInteger(int i) const;            // for an argument where isInteger(i)

    void returnNull();
    void returnText(const std::string& text);  // "" gives NULL
    void returnInteger(std::int64_t value);
    void returnNumber(double value);  // integral values as INTEGER
    void returnReal(double value);
    void returnDate(TDateTime value);

  private:
    int type(int i) const;

    sqlite3_context* context_;
    int argc_;
    sqlite3_value** argv_;
};

struct SqlFunction {
    const char* name;
    int minArgs;
    int maxArgs;
    void (*body)(Call&);
    bool nullWhenAnyArgumentNull = true;
    bool deterministic = true;
};

// Registers every arity of `function`, which must outlive the connection. Exceptions raised
// by the body become the function's error text.
int registerFunction(sqlite3* db, const SqlFunction& function);

}  // namespace veska::db::dialect
