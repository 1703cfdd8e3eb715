#pragma once

#include <string>

namespace veska::suite {

// The SCRAM-SHA-256 verifier of a password (RFC 5802, in the PostgreSQL server's text form
// "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>") with a fresh random salt.
// A role created with it logs in with the password, which never travels to the server.
std::string scramVerifier(const std::string& password, int iterations = 4096);

}  // namespace veska::suite
