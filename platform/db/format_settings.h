#pragma once

#include <string>

namespace veska::db {

// Process-wide number and date text formats used when values are turned into text
// without an explicit format. The window kit changes them (the station uses "." as
// decimal separator while it is open); the C/C++ locale is never touched.
struct FormatSettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    std::string shortDateFormat = "dd/mm/yyyy";
};

FormatSettings formatSettings();
void setFormatSettings(const FormatSettings& settings);

}  // namespace veska::db
