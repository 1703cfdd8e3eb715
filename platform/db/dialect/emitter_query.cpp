/*
 * Builds whole statements from the tree. A query writes its WITH list and then its terms; each
 * term goes through queryTerm to block, which plans the joins and the ROWNUM limit before any text
 * is written. block reports through `limited` whether it ended in a LIMIT, and queryTerm uses that
 * to decide on wrapping. The DML methods share tableRef, identifiers and expr with the queries,
 * but do no ROWNUM or outer join planning of their own.
 */
#include "dialect_errors.h"
#include "emitter.h"

// Queries and DML statements.
namespace veska::db::dialect {

using ast::Expr;

namespace {

std::string setOperator(const std::string& op) {
    return op == "MINUS" ? "EXCEPT" : op;
}

// The name that qualifies the table's columns.
const Token& qualifier(const ast::TableRef& table) {
    return table.alias ? *table.alias : table.name.back();
}

}  // namespace

std::string Emitter::query(const ast::Query& q) {
    std::string out;
    for (std::size_t i = 0; i < q.with.size(); ++i) {
        const auto& table = q.with[i];
        out += (i == 0 ? "WITH " : ", ") + identifier(table.name);
        if (!table.columns.empty()) out += "(" + identifiers(table.columns) + ")";
        out += " AS (" + query(*table.query) + ")";
    }
    if (!out.empty()) out += " ";
    // A single term takes the ORDER BY itself, since ordering affects how its ROWNUM limit must be
    // written. In a compound the ORDER BY belongs to the combined result and follows the last
    // term.
    if (q.terms.size() == 1) return out + queryTerm(q.terms[0], true, q.orderBy);
    for (const auto& term : q.terms) {
        if (!term.setOperator.empty()) out += " " + setOperator(term.setOperator) + " ";
        out += queryTerm(term, false, {});
    }
    return q.orderBy.empty() ? out : out + " " + orderBy(q.orderBy);
}

// A term alone carries the query's ORDER BY; a term of a compound that needs a LIMIT or is
// parenthesized is wrapped, since not every target takes them inside a compound.
std::string Emitter::queryTerm(const ast::Query::Term& term, bool alone,
                               const std::vector<ast::OrderItem>& order) {
    // This is written before the block, so its parameters can take lower slot numbers than those
    // in the select list: slot numbers need not follow the order of the text.
    const std::string orderText = order.empty() ? "" : " " + orderBy(order);
    if (term.nested) {
        const std::string inner = query(*term.nested);
        // A lone parenthesized query without an outer ORDER BY is the same query without the
        // parentheses. With one, wrapping keeps the inner ordering and limit separate from the
        // outer ordering.
        return alone && order.empty()
                   ? inner
                   : "SELECT * FROM " + derivedTable("(" + inner + ")", "") + orderText;
    }
    bool limited = false;
    const std::string text = block(*term.block, !order.empty(), limited);
    // LIMIT must not come before ORDER BY, so this depends on shapesRows being true for an ordered
    // block; block then uses rowSelection and writes no LIMIT.
    if (alone) return text + orderText;
    return limited ? "SELECT * FROM " + derivedTable("(" + text + ")", "") : text;
}

std::string Emitter::block(const ast::SelectBlock& b, bool ordered, bool& limited) {
    const JoinPlan plan = planJoins(b);
    // The ROWNUM terms are taken from what planJoins left in WHERE, so the joins must be planned
    // first.
    const RownumPlan rownum = planRownum(plan.where);
    std::string out = b.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < b.items.size(); ++i)
        out += (i ? ", " : "") + selectItem(b.items[i]);
    const std::string from = fromClause(plan);
    // When no row can qualify, the remaining WHERE terms are dropped and one false condition
    // stands for them.
    std::string where = rownum.nothing ? falseCondition() : conjunction(rownum.where);
    out += " FROM " + from;
    // A plain LIMIT is right only when the level returns its rows as they come. SELECT a FROM t
    // WHERE ROWNUM <= 5 can end in LIMIT 5, but with COUNT(*) the LIMIT would cut the result row
    // and not the rows counted.
    limited = rownum.limit && !shapesRows(b, ordered);
    if (rownum.limit && !limited) {
        const std::string rows = rowSelection(plan, from, where, *rownum.limit);
        where = where.empty() ? rows : where + " AND " + rows;
    }
    if (!where.empty()) out += " WHERE " + where;
    if (!b.groupBy.empty()) out += " GROUP BY " + list(b.groupBy);
    if (b.having) out += " HAVING " + expr(*b.having);
    if (limited) out += " LIMIT " + std::to_string(*rownum.limit);
    return out;
}

// Unaliased items that are names get Oracle's column name, so that SYSDATE, a sequence
// or a variable is still read by the name the caller knows.
std::string Emitter::selectItem(const ast::SelectItem& item) {
    // ROWNUM in WHERE is handled by planRownum; only inside a select item does name accept it as a
    // row number.
    rownumAllowed_ = true;
    std::string out = expr(*item.expr);
    rownumAllowed_ = false;
    if (item.alias) return out + " AS " + identifier(*item.alias);
    if (item.expr->kind == Expr::Kind::Name) {
        const Token& last = item.expr->name.back();
        return out + " AS " + identifier(Token{TokenKind::QuotedIdentifier, ast::key(last), "", 0});
    }
    return out;
}

std::string Emitter::fromClause(const JoinPlan& plan) {
    std::string out;
    for (const JoinStep& step : plan.steps) {
        // A step without ON terms starts a new comma-separated element. The first step must be one
        // of these, or the text would begin with LEFT JOIN.
        if (step.on.empty()) {
            out += (out.empty() ? "" : ", ") + fromElement(*step.element);
            continue;
        }
        // The ON terms still carry their (+) marks, which name refuses unless this flag is set.
        outerJoinAllowed_ = true;
        out += " LEFT JOIN " + tableRef(step.element->table) + " ON " + conjunction(step.on);
        outerJoinAllowed_ = false;
    }
    return out;
}

std::string Emitter::fromElement(const ast::FromElement& element) {
    std::string out = tableRef(element.table);
    for (const ast::Join& join : element.joins) {
        out += " " + join.type + " " + tableRef(join.table);
        if (join.on) out += " ON " + expr(*join.on);
        if (!join.usingColumns.empty()) out += " USING (" + identifiers(join.usingColumns) + ")";
    }
    return out;
}

// A schema table without alias is named by its table name, as Oracle lets `T.col` refer
// to it.
std::string Emitter::tableRef(const ast::TableRef& table) {
    if (table.query)
        return derivedTable(nestedQuery(*table.query), table.alias ? identifier(*table.alias) : "");
    std::string out = tableName(table.name);
    if (table.alias || isSchemaName(table.name)) out += " AS " + identifier(qualifier(table));
    return out;
}

// ROWNUM counts rows before grouping, DISTINCT and ORDER BY: pick the first `limit` rows
// of the FROM and WHERE by rowid, and let the level shape only those.
std::string Emitter::rowSelection(const JoinPlan& plan, const std::string& from,
                                  const std::string& where, std::int64_t limit) {
    std::vector<const ast::TableRef*> tables;
    for (const JoinStep& step : plan.steps) {
        // An unmatched row of an outer join has NULL as its identity, and IN does not match NULL,
        // so such rows would be lost. The same holds for the join types refused below.
        if (!step.on.empty())
            unsupported("ROWNUM with ORDER BY, grouping or DISTINCT over an outer join");
        tables.push_back(&step.element->table);
        for (const ast::Join& join : step.element->joins) {
            if (join.type != "JOIN" && join.type != "CROSS JOIN")
                unsupported("ROWNUM with ORDER BY, grouping or DISTINCT over an outer join");
            tables.push_back(&join.table);
        }
    }
    std::string rowids;
    for (const ast::TableRef* table : tables) {
        if (table->query)
            unsupported("ROWNUM with ORDER BY, grouping or DISTINCT over an inline view");
        rowids += (rowids.empty() ? "" : ", ") + rowIdentity(identifier(qualifier(*table)));
    }
    // Several tables need a row value: with e and d and a limit of 3 the result is (id of e, id of
    // d) IN (SELECT both FROM ... LIMIT 3). The subquery repeats the FROM text, so inside it the
    // same aliases mean its own tables.
    const std::string key = tables.size() > 1 ? "(" + rowids + ")" : rowids;
    return key + " IN (SELECT " + rowids + " FROM " + from +
           (where.empty() ? "" : " WHERE " + where) + " LIMIT " + std::to_string(limit) + ")";
}

// Oracle sorts NULL as the largest value; SQLite as the smallest: say it on every target.
std::string Emitter::orderBy(const std::vector<ast::OrderItem>& items) {
    std::string out = "ORDER BY ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // An explicit NULLS choice wins; otherwise descending puts NULL first and ascending puts
        // it last.
        const std::string nulls =
            item.nulls.empty() ? (item.descending ? "FIRST" : "LAST") : item.nulls;
        out += (i ? ", " : "") + expr(*item.expr) + (item.descending ? " DESC" : "") + " NULLS " +
               nulls;
    }
    return out;
}

std::string Emitter::conjunction(const std::vector<const Expr*>& terms) {
    std::string out;
    // OR and AND terms are both wrapped, so a OR b and c become (a OR b) AND c, and block can
    // append another AND. No terms give an empty text, which block reads as no WHERE.
    for (const Expr* term : terms) out += (out.empty() ? "" : " AND ") + operand(*term, 2, true);
    return out;
}

std::string Emitter::identifiers(const std::vector<Token>& names) {
    std::string out;
    for (const Token& name : names) out += (out.empty() ? "" : ", ") + identifier(name);
    return out;
}

std::string Emitter::insert(const ast::Insert& statement) {
    std::string out = "INSERT INTO " + tableRef(statement.table);
    if (!statement.columns.empty()) out += " (" + identifiers(statement.columns) + ")";
    if (statement.query) return out + " " + query(*statement.query);
    return out + " VALUES (" + list(statement.values) + ")";
}

std::string Emitter::update(const ast::Update& statement) {
    std::string out = "UPDATE " + tableRef(statement.table) + " SET ";
    for (std::size_t i = 0; i < statement.set.size(); ++i) {
        const auto& assignment = statement.set[i];
        std::string columns;
        // Only the last part is kept, so SET e.name = ... becomes name = .... Several columns are
        // set from one row value and need parentheses: (a, b) = (SELECT ...).
        for (const auto& column : assignment.columns)
            columns += (columns.empty() ? "" : ", ") + identifier(column.back());
        if (assignment.columns.size() > 1) columns = "(" + columns + ")";
        out += (i ? ", " : "") + columns + " = " + expr(*assignment.value);
    }
    // This condition is not planned as in block, so a ROWNUM or (+) directly in it is refused by
    // name; the same goes for remove.
    return statement.where ? out + " WHERE " + expr(*statement.where) : out;
}

std::string Emitter::remove(const ast::Delete& statement) {
    const std::string out = "DELETE FROM " + tableRef(statement.table);
    return statement.where ? out + " WHERE " + expr(*statement.where) : out;
}

}  // namespace veska::db::dialect
