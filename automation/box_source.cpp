/*
 * Defines the link interface's destructor out of line, once for all links.
 */
#include "box_source.h"

namespace veska::automation {

FonteCaixas::~FonteCaixas() = default;

}  // namespace veska::automation
