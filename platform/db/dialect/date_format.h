#pragma once

#include <string>

#include "platform/db/variant.h"

namespace veska::db::dialect {

// Oracle date format models, both ways. Elements: YYYY YYY YY Y RRRR RR Q MM MON MONTH DD D
// DY DAY DDD HH HH12 HH24 MI SS AM PM A.M. P.M. FM, "quoted text" and punctuation. Names are
// English; D counts Sunday as 1. Errors are raised as DatabaseError carrying an ORA- message.
//
// Reading is lenient as Oracle's is without FX: any run of punctuation matches punctuation,
// numbers may have fewer digits than the element, a year element followed by punctuation
// takes four digits, MM also accepts a month name, and text that ends early leaves the
// remaining elements at their defaults (current year and month, day 1, midnight). That makes
// the default model accept a date without time.
inline constexpr const char* kDefaultDateModel = "DD/MM/YYYY HH24:MI:SS";

std::string formatOracleDate(TDateTime date, const std::string& model);
TDateTime parseOracleDate(const std::string& text, const std::string& model = kDefaultDateModel);

}  // namespace veska::db::dialect
