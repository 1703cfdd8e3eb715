#pragma once

#include <string>
#include <string_view>

namespace veska::db::postgres {

// The server's message led by the Oracle error code that the system's handlers look for,
// as the embedded engine's errors are: "ORA-00001: unique constraint violated (…)". A
// message a server function raised with its own ORA- or PLS- code stays as it is.
std::string oracleMessage(std::string_view sqlState, std::string_view message);

// The message of a connection that was lost (the server stopped, the backend ended).
std::string lostConnectionMessage(std::string_view message);

}  // namespace veska::db::postgres
