#pragma once

#include <string>

#include "platform/db/variant.h"

namespace veska::db::dialect {

// TRUNC(date, model) and ROUND(date, model). Models: Y YY YYY YYYY YEAR SYYYY SYEAR (year),
// Q, MM MON MONTH RM, IW (ISO week, from Monday), D DY DAY (week, from Sunday), DD DDD J,
// HH HH12 HH24, MI. Raises DatabaseError (ORA-01821) for any other model.
TDateTime truncateDate(TDateTime date, const std::string& model);
TDateTime roundDate(TDateTime date, const std::string& model);

}  // namespace veska::db::dialect
