#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "station/station_state.h"

// The codes a product box may receive besides a product code.
namespace veska::station {

// A portioned-product code: "F" and at least 31 more characters, decoded by position.
// Empty when the code is too short, a numeric field holds anything but digits, or the
// production date is not a calendar date.
std::optional<TEtiquetaPorcionado> decodificaPorcionado(std::string_view codigo);

// The product code of a 22-digit internal-label code (positions 11 to 18, as a number).
std::string produtoEtiquetaInterna(std::string_view codigo);

}  // namespace veska::station
