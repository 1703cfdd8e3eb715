#pragma once

#include <optional>
#include <string>

#include "platform/db/variant.h"

namespace veska::labels {

// A label layout as the engine reads it before choosing how to fill it.
struct LayoutExp {
    db::Variant id;  // ID_LAYOUT_EXP as read
    std::string descricao;
    std::string sql;
    db::Variant ativo;
    bool novoLayout = false;  // a ZPL template rather than records of fields
};

// The layout of that id on the named connection; nothing when there is no such row.
std::optional<LayoutExp> LeLayoutExp(const std::string& databaseName, double idLayout);

}  // namespace veska::labels
