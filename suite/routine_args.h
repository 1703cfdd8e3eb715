#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/db/variant.h"

namespace veska::suite {

// Refuses a call with fewer than `least` or more than `most` arguments, as the server
// refuses a call that matches no declaration.
void requireArgs(const std::string& routine, const std::vector<db::Variant>& args,
                 std::size_t least, std::size_t most);

}  // namespace veska::suite
