#pragma once

#include <memory>
#include <string>
#include <vector>

#include "variant.h"

namespace veska::db {

enum class FieldType { Unknown, Boolean, Integer, Float, String, DateTime, Blob };

struct ResultColumn {
    std::string name;
    FieldType type = FieldType::Unknown;  // declared or hinted type; Unknown when neither
};

// A whole result, read under the connection's lock so that readers on other threads
// never see another statement's effects half way.
struct ResultSet {
    std::vector<ResultColumn> columns;
    std::vector<std::vector<Variant>> rows;
    // The statement description the columns were copied from: a result read again by the
    // same statement keeps them.
    std::shared_ptr<const void> describedBy;
};

// A dataset's field names are unique: a repeated name gets "_1", "_2" … appended, as the
// suite's datasets always did (label layouts rely on it).
void makeNamesUnique(std::vector<ResultColumn>& columns);

}  // namespace veska::db
