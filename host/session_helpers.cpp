/*
 * Answers small, recurring database questions, each function with a Query of its own, so calls
 * share nothing but what the tables hold. Table, column and sequence names are joined into the SQL
 * text because identifiers cannot be bound, while single values travel as parameters. Some queries
 * name their database, "data_base" or one given by the caller, and the others leave the choice to
 * Query. Apart from LogotipoEmpresa, which turns errors into an empty result, failures reach the
 * caller as exceptions.
 */
#include "session_helpers.h"

#include <stdexcept>

#include "host/text_helpers.h"
#include "platform/db/database_error.h"

namespace veska::host {

using db::Query;
using db::Variant;

std::string NomeEmpresa(double codigoEmpresa) {
    // A code of zero or less stands for all companies and needs no query.
    if (codigoEmpresa <= 0) return "<Todas>";
    Query q;
    q.setSql("select RAZAO_SOCIAL NOME from VESKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.setFloat("empresa", codigoEmpresa);
    q.open();
    return textoMaiusculo(q.fieldByName("NOME").asString());
}

std::optional<db::Bytes> LogotipoEmpresa() {
    try {
        Query q;
        q.addSql("SELECT LOGOTIPO FROM VESKA_FIS.EMPRESA");
        q.addSql(" WHERE CODIGO_EMPRESA = VESKA.PKG_VESKA.GET_EMPRESA");
        q.open();
        // No company row and a row with a null logo give the same empty result.
        if (q.isEmpty() || q.fieldByName("LOGOTIPO").isNull()) return std::nullopt;
        return q.fieldByName("LOGOTIPO").value().toBytes();
    } catch (const std::exception&) {
        return std::nullopt;  // a missing logo never stops a window
    }
}

std::string UsuarioBanco() {
    Query q;
    q.setSql("SELECT USER \"USER\" FROM DUAL");
    q.open();
    return q.fieldByName("USER").asString();
}

Variant BuscaValor(const std::string& tabela, const std::string& coluna,
                   const std::string& colunaChave, const Variant& valorChave,
                   const std::string& condicao) {
    Query q("data_base");
    q.addSql("SELECT " + coluna + " FROM " + tabela + " WHERE " + colunaChave + " = :1");
    // The parentheses keep an OR inside the condition from widening the search beyond the key.
    if (!condicao.empty()) q.addSql("AND (" + condicao + ")");
    // The key is bound as text whatever its type, which leaves any conversion to the server.
    q.setString("1", valorChave.toString());
    q.open();
    // A missing row gives an empty Variant. If several rows match, the first one fetched counts,
    // and the statement sets no order.
    return q.isEmpty() ? Variant() : q.field(0).value();
}

Variant BuscaConfiguracao(const std::string& coluna) {
    Query q("data_base");
    q.setSql("SELECT " + coluna + " FROM VESKA.CONFIG_VESKA");
    q.open();
    return q.isEmpty() ? Variant() : q.fieldByName(coluna).value();
}

Variant EmpresaAtual() {
    Query q;
    q.setSql("select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual");
    q.open();
    // The value passes through 32 bits before it is stored as a 64-bit integer, so a code above
    // 2147483647 would not come through unchanged.
    return Variant(
        static_cast<std::int64_t>(static_cast<std::int32_t>(q.fieldByName("EMPRESA").asInteger())));
}

double ProximoSequencial(const std::string& sequence) {
    const std::string name = aparado(sequence);
    try {
        Query q;
        // NEXTVAL uses up a number on each call, and a rollback does not give it back, so gaps are
        // normal.
        q.setSql("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.open();
        return q.fieldByName("SEQUENCIAL").asFloat();
    } catch (const std::exception& erro) {
        // A database that could not answer says so itself; the sequence may well exist.
        if (db::isUnavailable(erro)) throw;
        throw std::runtime_error("Sequence " + name + " não existe!");
    }
}

db::TDateTime DataHoraServidor() {
    Query q;
    q.setSql("SELECT SYSDATE \"Data\" FROM DUAL");
    q.open();
    return q.fieldByName("Data").asDateTime();
}

void LimpaClausulaIn(std::int32_t chave) {
    Query q;
    q.setSql("DELETE VESKA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.setInteger("Chave", chave);
    q.exec();
}

void InsereClausulaIn(std::int32_t chave, const Variant& valor) {
    const char* coluna = nullptr;
    // The value's type picks the column, and an unsupported type, an empty value included, throws
    // before any statement runs.
    switch (valor.type()) {
        case db::VariantType::Integer:
        case db::VariantType::Float:
            coluna = "NUMERO ) ";
            break;
        case db::VariantType::DateTime:
            coluna = "DATA )";
            break;
        case db::VariantType::String:
            coluna = "CARACTER ) ";
            break;
        default:
            throw std::runtime_error("Tipo de dado inválido!");
    }
    Query q;
    // The chosen column name also closes the list, so a number gives "( CHAVE , NUMERO ) VALUES (
    // :CHAVE , :DADOS )".
    q.addSql("INSERT INTO VESKA.CLAUSULA_IN ( CHAVE , ");
    q.addSql(coluna);
    q.addSql("VALUES ( :CHAVE , :DADOS )");
    q.setInteger("CHAVE", chave);
    // Text for strings; numbers and dates keep their type so that the stored value is the
    // one the server would have converted the text to.
    q.setVariant("DADOS", valor);
    q.exec();
}

void RegistraUsoLayout(const std::string& databaseName, double idLayoutExp) {
    Query q(databaseName);
    q.addSql(" begin ");
    q.addSql("   veska_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); ");
    q.addSql(" end; ");
    q.setFloat("ID_LAYOUT_EXP", idLayoutExp);
    q.exec();
}

std::string LeParametrosSessaoBDE() {
    Query q("data_base");
    // In LIKE only "%" is a wildcard here; the asterisks are plain characters of the marker.
    // n_value decides the order of the lines.
    q.setSql("select * from veska.veska_session where name like '*BDE*%' order by n_value");
    q.open();
    std::string text;
    for (; !q.eof(); q.next()) {
        // The marker is dropped from the name, so "*BDE*ABC" with the value "1" becomes the line
        // "ABC=1".
        text += SubstituiTexto(q.fieldByName("name").asString(), "*BDE*", "") + "=" +
                q.fieldByName("c_value").asString() + "\n";
    }
    // The same Query is reused, so this must wait until the loop has read every row.
    q.setSql("delete veska.veska_session where name like '*BDE*%'");
    q.exec();
    return text;
}

}  // namespace veska::host
