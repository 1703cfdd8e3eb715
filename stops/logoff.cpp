/*
 * Ends the process through std::_Exit, so destructors and atexit handlers do not run.
 */
#include "logoff.h"

#include <cstdlib>

namespace veska::stops {

void encerraAplicacao() {
    std::_Exit(0);
}

}  // namespace veska::stops
