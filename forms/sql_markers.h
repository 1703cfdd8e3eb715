#pragma once

#include <string>
#include <vector>

// Editing of list statements that carry the marker lines "/* Clausula WHERE */" and
// "/* Clausula ORDER BY */": the WHERE text of a search or filter stands right after the
// first marker, the ORDER BY text after the second.
namespace veska::forms {

inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";

using SqlLines = std::vector<std::string>;

// Position of the last line holding `marker`; -1 when there is none.
int lastMarkerLine(const SqlLines& lines, const char* marker);

// Cuts the lines from the last `marker` line to the end and returns them (none when absent).
SqlLines cutFromMarker(SqlLines& lines, const char* marker);

enum class SortDirection { None, Ascending, Descending };

// The re-sort of a list by a column title: drops the old ORDER BY part, adds a WHERE marker
// when missing, then the ORDER BY marker and `ORDER BY "field"` with the direction, if any.
SqlLines withOrderBy(SqlLines lines, const std::string& field, SortDirection direction);

// Replaces what stands between the WHERE and ORDER BY markers by `whereLine`.
SqlLines withWhere(const SqlLines& lines, const std::string& whereLine);

// A column name as a quoted identifier; a name holding a double quote is refused.
std::string quotedColumn(const std::string& name);

// The lines as one text, joined with line breaks.
std::string joinLines(const SqlLines& lines);

}  // namespace veska::forms
