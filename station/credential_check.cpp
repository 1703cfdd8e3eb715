/*
 * Checks a typed user and password by opening a separate connection to the shared connection's
 * database, and looks up a user's numeric id with an ordinary query.
 */
#include "credential_check.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace veska::station {

bool CredentialCheck::confere(const std::string& usuario, const std::string& senha) {
    // Closing first means that a failed attempt cannot leave an earlier user's connection behind
    // to be taken as proof for this one.
    fecha();
    try {
        const auto compartilhada = db::Session::defaultSession().connection("Data_Base");
        db::OpenOptions opcoes;
        opcoes.user = usuario;
        opcoes.password = senha;
        conexao_ = db::Connection::open(compartilhada->path(), opcoes);
    } catch (const std::exception&) {
        conexao_.reset();  // a refused logon only means the password did not match
    }
    return conectado();
}

int CodigoUsuario(const std::string& usuario) {
    db::Query q;
    q.setSql("SELECT /*PRG# 4901*/ USER_ID FROM ALL_USERS WHERE USERNAME = UPPER(:usuario)");
    q.setString("usuario", usuario);
    q.open();
    return q.isEmpty() ? 0 : static_cast<int>(q.field(0).asInteger());
}

}  // namespace veska::station
