#pragma once

#include <mutex>

namespace veska::labels {

// The library-wide job lock: label jobs that print straight to a port run one at a time,
// across all windows. It lives as long as the library.
std::mutex& travaTrabalhosPorta();

// The job lock for one send of a label job to a port. A spooler job does not hold it, yet
// its label may still go to a port (a template layout, a Unicode text): it takes it for
// the send. A port job holds it for its whole run already and gets an empty guard.
std::unique_lock<std::mutex> travaEnvioPorta(bool usaSpoolImpressora);

}  // namespace veska::labels
