/*
 * Keeps one function-local mutex for port output; travaEnvioPorta skips it for port jobs, since
 * relocking a non-recursive mutex would block them.
 */
#include "job_lock.h"

namespace veska::labels {

std::mutex& travaTrabalhosPorta() {
    static std::mutex lock;
    return lock;
}

std::unique_lock<std::mutex> travaEnvioPorta(bool usaSpoolImpressora) {
    if (!usaSpoolImpressora) return {};
    return std::unique_lock(travaTrabalhosPorta());
}

}  // namespace veska::labels
