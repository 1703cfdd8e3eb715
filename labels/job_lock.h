#pragma once

#include <mutex>

namespace veska::labels {

// The library-wide job lock: label jobs that print straight to a port run one at a time,
// across all windows. It lives as long as the library.
std::mutex& travaTrabalhosPorta();

}  // namespace veska::labels
