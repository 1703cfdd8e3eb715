#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/db/variant.h"

namespace veska::labels {

// A float parameter from a key the request may leave empty: null stays null.
void setFloatOuNulo(db::Query& q, const std::string& name, const db::Variant& value);

}  // namespace veska::labels
