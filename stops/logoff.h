#pragma once

namespace veska::stops {

// Ends this process at once with exit code 0, as the operator's logoff does; other running
// instances of the same program are left alone. Stored rows are already committed.
[[noreturn]] void encerraAplicacao();

}  // namespace veska::stops
