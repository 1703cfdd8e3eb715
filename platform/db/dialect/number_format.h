#pragma once

#include <string>

namespace veska::db::dialect {

// Oracle number format models (TO_CHAR and TO_NUMBER with a format).
// Elements: 9 0 . , D G FM S (leading or trailing) MI PR $ V. EEEE and the currency and
// hexadecimal elements are not supported and raise ORA-01481 like any bad model.
// `nls` is empty or "NLS_NUMERIC_CHARACTERS='dg'": D prints d and G prints g; the defaults
// are "." and ",". A value too wide for the model gives as many '#' as the model's width.
// Errors are raised as DatabaseError carrying an ORA- message.
std::string formatOracleNumber(double value, const std::string& model, const std::string& nls = {});

// Reads text written with a number format model, as TO_NUMBER(text, model, nls) does.
double parseOracleNumber(const std::string& text, const std::string& model,
                         const std::string& nls = {});

// True when the model is a number model (it has a 9 or 0 outside quoted text); every other
// model is taken as a date model.
bool isNumberModel(const std::string& model);

}  // namespace veska::db::dialect
