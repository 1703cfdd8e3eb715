#include "job_lock.h"

namespace veska::labels {

std::mutex& travaTrabalhosPorta() {
    static std::mutex lock;
    return lock;
}

}  // namespace veska::labels
