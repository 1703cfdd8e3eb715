#include <cmath>
#include <string>

#include "platform/db/database_error.h"
#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

// A sequence value written in base 36 (digits, then capital letters), left-padded with
// zeros to `tamanho` characters; a value that does not fit is refused.
db::Variant sequenceAlphanumerico(db::Connection&, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_PCP.SEQUENCE_ALPHANUMERICO", args, 2, 2);
    constexpr const char* kDigitos = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto valor = static_cast<long long>(std::llround(args[0].toDouble()));
    const auto tamanho = static_cast<std::size_t>(args[1].toInt());
    if (valor < 0) throw db::DatabaseError("ORA-06502: negative sequence value");
    std::string texto;
    do {
        texto.insert(texto.begin(), kDigitos[valor % 36]);
        valor /= 36;
    } while (valor > 0);
    if (texto.size() > tamanho)
        throw db::DatabaseError("ORA-06502: sequence value does not fit in " +
                                std::to_string(tamanho) + " characters");
    return db::Variant(std::string(tamanho - texto.size(), '0') + texto);
}

}  // namespace

void registerPrelabelPackages(db::Connection& connection) {
    connection.registerRoutine("VESKA_PCP.SEQUENCE_ALPHANUMERICO", sequenceAlphanumerico);
}

}  // namespace veska::suite
