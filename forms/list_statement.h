#pragma once

#include "forms/query_model.h"
#include "forms/sql_markers.h"

namespace veska::forms {

// Gives the grid's query new lines (and parameter values) and reopens it with the hourglass
// cursor; the grid is refreshed also when the open fails, and the failure reaches the caller.
void reopenWith(QueryModel& grid, const SqlLines& lines, const db::Binds& binds = {});

// Re-sorts a grid's list by a column (the step of a click on a column title).
void resortBy(QueryModel& grid, const std::string& field, SortDirection direction);

}  // namespace veska::forms
