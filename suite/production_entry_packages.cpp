#include "routines.h"

namespace veska::suite {

void registerProductionEntryPackages(db::Connection&) {}

}  // namespace veska::suite
