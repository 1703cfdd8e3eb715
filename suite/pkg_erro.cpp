#include <regex>
#include <sstream>
#include <string>

#include "platform/db/utf8_text.h"
#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

// The raw text without its error codes and without the lines of the call stack
// ("ORA-06512: at ..."): what RAISE_APPLICATION_ERROR said, for instance.
std::string withoutCodes(const std::string& raw) {
    static const std::regex code("(ORA|PLS)-[0-9]{5}: ?");
    std::istringstream lines(raw);
    std::string line, text;
    while (std::getline(lines, line)) {
        if (line.starts_with("ORA-06512")) continue;
        const std::string kept = db::trimmed(std::regex_replace(line, code, ""));
        if (!kept.empty()) text += (text.empty() ? "" : "\n") + kept;
    }
    return text.empty() ? db::trimmed(raw) : text;
}

// Returned for an empty raw text, so that the caller always gets a text (an empty text
// would reach it as null).
constexpr const char* kSemTexto = "Erro não identificado.";

// The first row of VESKA.ERRO_MENSAGEM whose TRECHO occurs in the raw text gives the
// message; otherwise the raw text without its codes.
db::Variant mensagemErro(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs("VESKA.PKG_ERRO.MENSAGEM_ERRO", args, 1, 1);
    const std::string raw = args.front().toString();
    const auto known =
        c.select("SELECT TRECHO, MENSAGEM FROM VESKA.ERRO_MENSAGEM ORDER BY ID_ERRO_MENSAGEM");
    for (const auto& row : known.rows)
        if (raw.find(row[0].toString()) != std::string::npos) return row[1];
    const std::string text = withoutCodes(raw);
    return text.empty() ? kSemTexto : text;
}

}  // namespace

void registerErrorPackage(db::Connection& connection) {
    connection.registerRoutine("VESKA.PKG_ERRO.MENSAGEM_ERRO", mensagemErro);
}

}  // namespace veska::suite
