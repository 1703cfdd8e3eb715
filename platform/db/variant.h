#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace veska::db {

// A date and time as days since 1899-12-30, the fraction being the time of day.
struct TDateTime {
    double value = 0.0;

    static TDateTime fromDate(int year, int month, int day);
    static TDateTime fromDateTime(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond = 0);
    static TDateTime fromUnixSeconds(double seconds);
    static TDateTime now();  // the workstation's local clock

    struct Parts {
        int year, month, day, hour, minute, second, millisecond;
    };
    Parts decode() const;
    TDateTime datePart() const;
    double toUnixSeconds() const;

    auto operator<=>(const TDateTime&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

enum class VariantType { Null, Boolean, Integer, Float, String, DateTime, Bytes };

class Variant {
  public:
    Variant() = default;
    Variant(bool v) : data_(v) {}
    Variant(int v) : data_(std::int64_t{v}) {}
    Variant(std::int64_t v) : data_(v) {}
    Variant(double v) : data_(v) {}
    Variant(std::string v) : data_(std::move(v)) {}
    Variant(const char* v) : data_(std::string(v)) {}
    Variant(TDateTime v) : data_(v) {}
    Variant(Bytes v) : data_(std::move(v)) {}

    VariantType type() const { return static_cast<VariantType>(data_.index()); }
    bool isNull() const { return type() == VariantType::Null; }
    bool isNumeric() const;

    // Conversions follow the suite's habits: null becomes "", 0 or false; text is parsed
    // with either decimal separator; a failed conversion raises std::invalid_argument.
    std::string toString() const;
    double toDouble() const;
    std::int64_t toInt() const;
    bool toBool() const;
    TDateTime toDateTime() const;
    Bytes toBytes() const;

    template <typename T>
    const T* get() const {
        return std::get_if<T>(&data_);
    }

    bool operator==(const Variant& other) const = default;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, TDateTime, Bytes> data_;
};

// Text of a float as the suite shows it: shortest exact digits, the settings' decimal separator.
std::string floatToText(double value);
// Text of a date-time: the short date format, plus " hh:nn:ss" when there is a time of day.
std::string dateTimeToText(TDateTime value);

}  // namespace veska::db
