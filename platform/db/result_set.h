#pragma once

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
};

}  // namespace veska::db
