/*
 * Edits SQL held as a list of lines, using marker comments to find where the WHERE and ORDER BY
 * parts begin. withOrderBy puts both markers in place, and withWhere relies on finding them in
 * that order.
 */
#include "sql_markers.h"

#include <stdexcept>

namespace veska::forms {

int lastMarkerLine(const SqlLines& lines, const char* marker) {
    for (int at = int(lines.size()) - 1; at >= 0; --at) {
        if (lines[at].find(marker) != std::string::npos) return at;
    }
    return -1;
}

// The cut includes the marker line itself; without a marker, the list stays untouched.
SqlLines cutFromMarker(SqlLines& lines, const char* marker) {
    const int at = lastMarkerLine(lines, marker);
    if (at < 0) return {};
    SqlLines tail(lines.begin() + at, lines.end());
    lines.resize(at);
    return tail;
}

std::string quotedColumn(const std::string& name) {
    if (name.empty() || name.find('"') != std::string::npos) {
        throw std::invalid_argument("Nome de coluna inválido: " + name);
    }
    return "\"" + name + "\"";
}

std::string joinLines(const SqlLines& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Works on its own copy, so a refused field name leaves the caller's list unchanged. From "SELECT
// * FROM T", NOME and Ascending come four lines: the SELECT, the WHERE marker, the ORDER BY marker
// and ORDER BY "NOME" ASC.
SqlLines withOrderBy(SqlLines lines, const std::string& field, SortDirection direction) {
    cutFromMarker(lines, kOrderByMarker);
    if (lastMarkerLine(lines, kWhereMarker) < 0) lines.emplace_back(kWhereMarker);
    lines.emplace_back(kOrderByMarker);
    std::string order = "ORDER BY " + quotedColumn(field);
    if (direction == SortDirection::Ascending) order += " ASC";
    if (direction == SortDirection::Descending) order += " DESC";
    lines.push_back(order);
    return lines;
}

SqlLines withWhere(const SqlLines& lines, const std::string& whereLine) {
    const int where = lastMarkerLine(lines, kWhereMarker);
    const int order = lastMarkerLine(lines, kOrderByMarker);
    // A missing ORDER BY marker gives -1, which is below any valid WHERE position, so this test
    // catches it too.
    if (where < 0 || order < where) throw std::logic_error("List statement without its markers");
    SqlLines result(lines.begin(), lines.begin() + where + 1);
    result.push_back(whereLine);
    result.insert(result.end(), lines.begin() + order, lines.end());
    return result;
}

}  // namespace veska::forms
