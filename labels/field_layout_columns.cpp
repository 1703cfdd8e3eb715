/*
 * Builds the SQL text that makes the database format label fields. ExpressaoCampo classifies a
 * field, wraps its column or constant and appends the record alias; ComandoFinal joins such
 * expressions into one SELECT over the data statement, kept as a subquery.
 */
#include "labels/field_layout_columns.h"

namespace veska::labels {
namespace {

// Doubles each quote so the text stays a single SQL literal: D'OESTE becomes 'D''OESTE'.
std::string literal(const std::string& texto) {
    std::string out = "'";
    for (char c : texto) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

enum class Tipo { Nenhum, Constante, Numero, Data, Texto };

Tipo tipoDoCampo(const CampoLayout& campo, db::FieldType tipoColuna) {
    if (campo.tipo != "V" && campo.tipo != "U") return Tipo::Constante;
    switch (tipoColuna) {
        case db::FieldType::Integer:
        case db::FieldType::Float:
            return Tipo::Numero;
        case db::FieldType::DateTime:
            return Tipo::Data;
        case db::FieldType::String:
            return Tipo::Texto;
        default:
            return Tipo::Nenhum;
    }
}

// The formatted value before padding or trimming; the layouts of the suite format numbers
// with a decimal comma whatever the session's settings.
std::string valor(Tipo tipo, const CampoLayout& campo) {
    const std::string coluna = "\"" + campo.conteudo + "\"";
    const std::string f = literal(campo.formato);
    switch (tipo) {
        case Tipo::Numero:
            // The database reads the doubled quotes as NLS_NUMERIC_CHARACTERS=',.', comma for
            // decimals and point for groups.
            return "TO_CHAR(" + coluna + ", " + f + ", 'NLS_NUMERIC_CHARACTERS='',.''')";
        case Tipo::Data:
            return "TO_CHAR(" + coluna + " , " + f + ")";
        case Tipo::Texto:
            return coluna;
        default:
            return literal(campo.conteudo);
    }
}

}  // namespace

std::string ExpressaoCampo(const CampoLayout& campo, db::FieldType tipoColuna) {
    const Tipo tipo = tipoDoCampo(campo, tipoColuna);
    if (tipo == Tipo::Nenhum) return {};
    const std::string alias = " AS X" + campo.ordemRegistro + (campo.tipo == "U" ? "UNICODE" : "");
    const std::string v = valor(tipo, campo);
    // eliminaEspaco wins over fixo. RPAD also cuts: with tamanho 5, ABCDEFG becomes ABCDE.
    if (campo.fixo && !campo.eliminaEspaco) {
        // TO_CHAR can leave a leading blank for a number's sign, which would shift the padded
        // text.
        const std::string preenchido = tipo == Tipo::Numero ? "TRIM(" + v + ")" : v;
        return " RPAD(" + preenchido + ", " + campo.tamanho + ")" + alias;
    }
    if (campo.eliminaEspaco) {
        const bool livreFormatado = !campo.fixo && (tipo == Tipo::Numero || tipo == Tipo::Data);
        return std::string(livreFormatado ? " TRIM( " : " TRIM(") + v + ")" + alias;
    }
    return (tipo == Tipo::Constante ? "" : " ") + v + alias;
}

std::string ComandoFinal(const std::vector<std::string>& expressoes,
                         const std::string& comandoDados) {
    // Without fields the statement still yields one row, holding NULL, per data row.
    if (expressoes.empty()) return "SELECT NULL LINHA FROM (" + comandoDados + ")";
    std::string lista;
    // The first expression opens the list; an empty one would still get a separator, so callers
    // must leave it out.
    for (const auto& e : expressoes) lista += (lista.empty() ? "SELECT " : ", \r") + e;
    return lista + "   FROM (" + comandoDados + ")";
}

}  // namespace veska::labels
