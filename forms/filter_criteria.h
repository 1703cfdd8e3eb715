#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/sql_markers.h"
#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace veska::forms {

// One criterion of the filter dialog: how it joins the previous one ("E" or "OU"), the
// column, the operator name and its values.
struct Criterio {
    std::string conector = "E";
    std::string campo;
    std::string operador = "IGUAL";
    std::string valor1;
    std::string valor2;
    bool operator==(const Criterio&) const = default;
};

// The operator names offered, sorted.
const std::vector<std::string>& filterOperators();

// A value that does not read as a date for a date-time column.
class InvalidDate : public std::runtime_error {
  public:
    InvalidDate() : std::runtime_error("Data Inválida!\n\rFormato válido : DD/MM/AAAA") {}
};

// A column of the list statement, as the statement names it.
struct ListColumn {
    std::string name;
    db::FieldType type = db::FieldType::Unknown;
};
// The list's columns by upper-case name.
using ListColumns = std::map<std::string, ListColumn>;
ListColumns listColumns(const db::ResultSet& result);

// The WHERE part of a list's criteria: its lines and the values bound to its parameters.
struct FilterWhere {
    SqlLines lines;  // empty when there are no criteria
    db::Binds binds;
};

// Builds the WHERE part. The operator's text never reaches the statement: column names must be
// among `columns` and operators among filterOperators(),
// else std::invalid_argument; every value is a bound parameter typed by its column.
// A value of a date-time column that does not read as DD/MM/YYYY raises InvalidDate.
FilterWhere buildFilterWhere(const std::vector<Criterio>& criteria, const ListColumns& columns);

}  // namespace veska::forms
