/*
 * Turns command-line text into bind values, runs one statement and prints what comes back.
 * runStatement asks the connection for the statement's kind, then goes either to select, whose
 * rows pass through formatResult, or to execute, whose count is printed for DML. formatResult
 * needs two passes, since a column's width is known only once its name and its cells have been
 * turned into text and measured.
 */
#include "sql_tool.h"

#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace veska::suite {
namespace {

using db::dialect::StatementKind;

db::Variant bindValue(const std::string& text) {
    // regex_match needs the whole text to fit, so "+5", ".5" and "1." stay text. An integer too
    // large for 64 bits makes stoll throw std::out_of_range, and no bind is made.
    static const std::regex integer("-?(0|[1-9][0-9]*)");
    static const std::regex decimal("-?(0|[1-9][0-9]*)\\.[0-9]+");
    if (std::regex_match(text, integer)) return static_cast<std::int64_t>(std::stoll(text));
    if (std::regex_match(text, decimal)) return std::stod(text);
    return text.empty() ? db::Variant() : db::Variant(text);
}

std::string dateTimeText(db::TDateTime value) {
    const auto p = value.decode();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year,
                  p.hour, p.minute, p.second);
    return text;
}

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t displayWidth(const std::string& text) {
    std::size_t width = 0;
    // For example, "Pré" has 4 bytes but width 3, as the second byte of "é" is skipped.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++width;
    return width;
}

bool rightAligned(db::FieldType type) {
    return type == db::FieldType::Integer || type == db::FieldType::Float;
}

std::string padded(const std::string& text, std::size_t width, bool right) {
    // The subtraction is unsigned, so width must not be below the text's own width; formatResult
    // ensures this by taking the maximum over the column.
    const std::string fill(width - displayWidth(text), ' ');
    return right ? fill + text : text + fill;
}

std::string trimmedRight(std::string line) {
    // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string formatLine(const std::vector<std::string>& cells,
                       const std::vector<std::size_t>& widths, const db::ResultSet& result) {
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) line += "  ";
        line += padded(cells[c], widths[c], rightAligned(result.columns[c].type));
    }
    return trimmedRight(line) + "\n";
}

}  // namespace

db::Binds parseBinds(const std::vector<std::string>& arguments) {
    db::Binds binds;
    for (const auto& argument : arguments) {
        // The first "=" splits, so "a=b=c" binds a to "b=c"; a missing or leading "=" is refused.
        const auto equals = argument.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("a bind is written name=value: " + argument);
        binds.set(argument.substr(0, equals), bindValue(argument.substr(equals + 1)));
    }
    return binds;
}

std::string cellText(const db::Variant& value, db::FieldType type) {
    // The null test comes first, so a null in a date column prints as nothing instead of being
    // converted to a date.
    if (value.isNull()) return {};
    if (value.type() == db::VariantType::DateTime || type == db::FieldType::DateTime)
        return dateTimeText(value.toDateTime());
    if (const auto* bytes = value.get<db::Bytes>())
        return "(BLOB, " + std::to_string(bytes->size()) + " bytes)";
    return value.toString();
}

std::string formatResult(const db::ResultSet& result) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> names;
    std::vector<std::size_t> widths;
    for (const auto& column : result.columns) {
        names.push_back(column.name);
        widths.push_back(displayWidth(column.name));
    }
    for (const auto& row : result.rows) {
        auto& cells = rows.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            cells.push_back(cellText(row[c], result.columns[c].type));
            widths[c] = std::max(widths[c], displayWidth(cells.back()));
        }
    }
    std::vector<std::string> rules;
    for (auto width : widths) rules.emplace_back(width, '-');
    std::string text = formatLine(names, widths, result) + formatLine(rules, widths, result);
    for (const auto& cells : rows) text += formatLine(cells, widths, result);
    const auto count = result.rows.size();
    return text + "(" + std::to_string(count) + (count == 1 ? " row)\n" : " rows)\n");
}

void runStatement(db::Connection& connection, const std::string& sql, const db::Binds& binds,
                  std::ostream& out) {
    const auto kind = connection.rewrite(sql)->kind;
    if (kind == StatementKind::Select) {
        out << formatResult(connection.select(sql, binds));
        return;
    }
    const auto changed = connection.execute(sql, binds);
    if (kind == StatementKind::Insert || kind == StatementKind::Update ||
        kind == StatementKind::Delete)
        out << changed << (changed == 1 ? " row affected.\n" : " rows affected.\n");
    else
        out << "Statement executed.\n";
}

}  // namespace veska::suite
