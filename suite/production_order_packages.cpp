#include "routines.h"

namespace veska::suite {

void registerProductionOrderPackages(db::Connection&) {}

}  // namespace veska::suite
