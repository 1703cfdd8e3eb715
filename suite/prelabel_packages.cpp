#include <cmath>
#include <cstdio>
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

void substitui(std::string& texto, const std::string& marca, const std::string& valor) {
    for (auto pos = texto.find(marca); pos != std::string::npos;
         pos = texto.find(marca, pos + valor.size()))
        texto.replace(pos, marca.size(), valor);
}

// A separation lot's label text: the lot's picture (arguments: lot date, product code, lot
// sequence, picture) with {DATA} as the date "DDMMAA", {PRODUTO} and {SEQUENCIA} (three
// digits); a null picture is "{DATA}-{PRODUTO}-{SEQUENCIA}".
db::Variant etiquetaLote(db::Connection&, const std::vector<db::Variant>& args) {
    requireArgs("VESKA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE", args, 4, 4);
    if (args[0].isNull()) return {};
    const auto d = args[0].toDateTime().decode();
    char data[16];
    std::snprintf(data, sizeof data, "%02d%02d%02d", d.day % 100, d.month % 100, d.year % 100);
    char sequencia[24];
    std::snprintf(sequencia, sizeof sequencia, "%03lld",
                  static_cast<long long>(std::llround(args[2].toDouble())));
    std::string texto =
        args[3].isNull() ? std::string("{DATA}-{PRODUTO}-{SEQUENCIA}") : args[3].toString();
    substitui(texto, "{DATA}", data);
    substitui(texto, "{PRODUTO}", args[1].toString());
    substitui(texto, "{SEQUENCIA}", sequencia);
    return db::Variant(texto);
}

}  // namespace

void registerPrelabelPackages(db::Connection& connection) {
    connection.registerRoutine("VESKA_PCP.SEQUENCE_ALPHANUMERICO", sequenceAlphanumerico);
    connection.registerRoutine("VESKA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE", etiquetaLote);
}

}  // namespace veska::suite
