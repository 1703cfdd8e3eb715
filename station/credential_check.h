#pragma once

#include <memory>
#include <string>

namespace veska::db {
class Connection;
}

namespace veska::station {

// A login window's private connection (`Database_Login`): opened with typed credentials on
// the same database as the shared connection, never prompting. An open connection is the
// proof that the password is right; the password itself is only handed to the open.
class CredentialCheck {
  public:
    // Closes the connection, then tries to open it as `usuario`; any error is swallowed.
    bool confere(const std::string& usuario, const std::string& senha);
    void fecha() { conexao_.reset(); }
    bool conectado() const { return conexao_ != nullptr; }

  private:
    std::shared_ptr<db::Connection> conexao_;
};

// The database's numeric id of a user (`USER_ID` of `ALL_USERS`); 0 when unknown.
int CodigoUsuario(const std::string& usuario);

}  // namespace veska::station
