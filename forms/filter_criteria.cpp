/*
 * Turns the rows of a filter into WHERE lines and the values bound to their parameters.
 * buildFilterWhere() gives each criterion to one WhereBuilder, which looks up the column, picks
 * the comparison for the operator and binds each value under a new name, collecting the binds of
 * all rows. The column's type decides how a value is read, so the columns must come from the
 * result of the list being filtered. An unknown column or operator, or a bad date, throws, and no
 * partial result is returned.
 */
#include "filter_criteria.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>

namespace veska::forms {
namespace {

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

std::string upper(std::string text) {
    // toupper() is undefined for negative values, which a plain char can hold for accented bytes,
    // hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

db::Variant dateValue(const std::string& text) {
    // An empty text or a day such as 31/02/2024 gives no valid date and raises InvalidDate.
    const QDate date = QDate::fromString(QString::fromStdString(text), "dd/MM/yyyy");
    if (!date.isValid()) throw InvalidDate();
    return db::TDateTime::fromDate(date.year(), date.month(), date.day());
}

// A value as its column compares it: text, a date, or (other columns) a number when it
// reads as one, else as written.
db::Variant typedValue(const std::string& raw, db::FieldType type) {
    const std::string text = trimmed(raw);
    if (type == db::FieldType::DateTime) return dateValue(text);
    if (type == db::FieldType::String) return text;
    bool isNumber = false;
    // Accepts a decimal comma: "12,5" becomes 12.5, "12,0" the integer 12, and "A12" stays text.
    const double number = QString::fromStdString(text).replace(',', '.').toDouble(&isNumber);
    if (!isNumber) return text;
    if (number == double(std::int64_t(number))) return std::int64_t(number);
    return number;
}

// The elements of a "DENTRO" list: "(a, 'b', c)" gives a, b and c.
std::vector<std::string> listElements(const std::string& text) {
    QString list = QString::fromStdString(text).trimmed();
    if (list.startsWith('(') && list.endsWith(')')) list = list.mid(1, list.size() - 2);
    std::vector<std::string> elements;
    // An empty list still yields one empty element, so the IN list built from this always has a
    // parameter.
    for (QString element : list.split(',')) {
        element = element.trimmed();
        if (element.size() >= 2 && element.startsWith('\'') && element.endsWith('\'')) {
            element = element.mid(1, element.size() - 2);
        }
        elements.push_back(element.toStdString());
    }
    return elements;
}

class WhereBuilder {
  public:
    explicit WhereBuilder(const ListColumns& columns) : columns_(columns) {}

    // Sets the row, parameter counter and column type that comparison() and bind() work with.
    // `row` must differ for each criterion, or the parameter names would collide.
    std::string predicate(const Criterio& c, int row) {
        row_ = row;
        next_ = 0;
        const std::string column = upper(trimmed(c.campo));
        const auto known = columns_.find(column);
        if (known == columns_.end()) throw std::invalid_argument("Campo inválido: " + c.campo);
        type_ = known->second.type;
        const std::string op = trimmed(c.operador);
        return quotedColumn(known->second.name) + " " + comparison(op, c);
    }

    db::Binds binds;

  private:
    // The second value of criterion 2, for example, is bound as FILTRO_2_2.
    std::string bind(db::Variant value) {
        const std::string name = "FILTRO_" + std::to_string(row_) + "_" + std::to_string(++next_);
        binds.set(name, std::move(value));
        return ":" + name;
    }
    std::string like(const std::string& before, const std::string& value,
                     const std::string& after) {
        // The value is trimmed before the wildcards are added, so INICIADO with " ab " binds
        // "ab%".
        return "LIKE " + bind(before + trimmed(value) + after);
    }
    std::string in(const std::string& list) {
        std::string params;
        for (const auto& element : listElements(list)) {
            params += (params.empty() ? "" : ", ") + bind(typedValue(element, type_));
        }
        return "IN (" + params + ")";
    }
    std::string comparison(const std::string& op, const Criterio& c) {
        static const std::map<std::string, std::string> plain{
            {"IGUAL", "="}, {"MAIOR", ">"},        {"MAIOR IGUAL", ">="},
            {"MENOR", "<"}, {"MENOR IGUAL", "<="}, {"DIFERENTE", "<>"}};
        if (const auto found = plain.find(op); found != plain.end()) {
            return found->second + " " + bind(typedValue(c.valor1, type_));
        }
        if (op == "ENTRE") {
            // Bound in a statement of its own because the operands of + have no fixed evaluation
            // order; this way the lower value takes the first number.
            const std::string low = bind(typedValue(c.valor1, type_));
            return "BETWEEN " + low + " AND " + bind(typedValue(c.valor2, type_));
        }
        if (op == "INICIADO") return like("", c.valor1, "%");
        if (op == "FINALIZADO") return like("%", c.valor1, "");
        if (op == "CONTENDO") return like("%", c.valor1, "%");
        if (op == "NULO") return "IS NULL";
        if (op == "DENTRO") return in(c.valor1);
        throw std::invalid_argument("Operador inválido: " + op);
    }

    const ListColumns& columns_;
    db::FieldType type_ = db::FieldType::Unknown;
    int row_ = 0;
    int next_ = 0;
};

}  // namespace

const std::vector<std::string>& filterOperators() {
    // Each name needs its case in comparison(), which throws for one it does not know.
    static const std::vector<std::string> operators{"CONTENDO",    "DENTRO", "DIFERENTE",   "ENTRE",
                                                    "FINALIZADO",  "IGUAL",  "INICIADO",    "MAIOR",
                                                    "MAIOR IGUAL", "MENOR",  "MENOR IGUAL", "NULO"};
    return operators;
}

// Keys are folded with upper(), just as predicate() folds the name it looks up. Of two columns
// whose names differ only in case, the last one stays.
ListColumns listColumns(const db::ResultSet& result) {
    ListColumns columns;
    for (const auto& column : result.columns)
        columns[upper(column.name)] = {column.name, column.type};
    return columns;
}

FilterWhere buildFilterWhere(const std::vector<Criterio>& criteria, const ListColumns& columns) {
    FilterWhere where;
    WhereBuilder builder(columns);
    for (int row = 0; row < int(criteria.size()); ++row) {
        const Criterio& c = criteria[row];
        // The marker goes in ahead of WHERE so that a later filter can find these lines and cut
        // them.
        if (row == 0) {
            where.lines.emplace_back(kWhereMarker);
            where.lines.emplace_back("WHERE ");
        }
        // The first criterion's connector is ignored, and anything but OU joins with AND.
        const std::string connector = row == 0 ? "" : trimmed(c.conector) == "OU" ? "OR " : "AND ";
        where.lines.push_back(connector + builder.predicate(c, row + 1));
    }
    where.binds = std::move(builder.binds);
    return where;
}

}  // namespace veska::forms
