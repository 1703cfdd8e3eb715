#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "package_variables.h"
#include "routine_args.h"
#include "routines.h"

namespace veska::suite {
namespace {

constexpr const char* kIncluir = "VESKA_PCP.PKG_CONTA_CORRENTE_LOTE.INCLUIR";

// Records one stock movement of a production entry, stamped with the server's clock.
// Arguments by position: 1 the entry, 2-6 other documents (not kept), 7 product, 8 store,
// 9 box number, 10 production date, 11 weight, 12 originating document, 13 movement type,
// 14 movement kind, 15 not kept, 16 'E' in or 'S' out, 17 not kept.
db::Variant incluirMovimento(db::Connection& c, const std::vector<db::Variant>& args) {
    requireArgs(kIncluir, args, 17, 17);
    db::Binds binds;
    const std::pair<const char*, std::size_t> columns[] = {
        {"ID_LOTE_ENTRADA", 0}, {"SEQUENCIAL_PRODUTO", 6}, {"CODIGO_ALMOXARIFADO", 7},
        {"NUMERO_CAIXA", 8},    {"DATA_PRODUCAO", 9},      {"PESO", 10},
        {"ID_DOCUMENTO", 11},   {"TIPO_MOVIMENTO", 12},    {"ESPECIE_MOVIMENTO", 13},
        {"ENTRADA_SAIDA", 15}};
    for (const auto& [name, position] : columns) binds.set(name, args[position]);
    c.execute(
        "INSERT INTO VESKA_PCP.CONTA_CORRENTE_LOTE (ID_CONTA_CORRENTE_LOTE, ID_LOTE_ENTRADA, "
        "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, NUMERO_CAIXA, DATA_PRODUCAO, PESO, ID_DOCUMENTO, "
        "TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ENTRADA_SAIDA, DATA_CRIACAO) VALUES "
        "(VESKA_PCP.SQ_CONTA_CORRENTE_LOTE.NEXTVAL, :ID_LOTE_ENTRADA, :SEQUENCIAL_PRODUTO, "
        ":CODIGO_ALMOXARIFADO, :NUMERO_CAIXA, :DATA_PRODUCAO, :PESO, :ID_DOCUMENTO, "
        ":TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, :ENTRADA_SAIDA, SYSDATE)",
        binds);
    return {};
}

// What the rules of production entries read of the session: the two package variables, the
// user and the server's clock.
db::Variant sessao(db::Connection& c, const std::string& what) {
    if (what == "CANCELANDO") return c.packageVariable(kCancelandoImpressao);
    if (what == "MOTIVO") return c.packageVariable(kMotivoNaoImpressao);
    if (what == "USUARIO") return c.userName();
    return c.serverNow().value;
}

// The delete rule of production entries: while a label's production is being cancelled,
// the entry's cancellation is recorded with its reason and the records that point at the
// entry let go of it, so that nothing refers to a box that no longer exists; the automated
// line's record of the box stays, without its entry.
constexpr const char* kRegraCancelamento = R"(
CREATE TEMP TRIGGER IF NOT EXISTS veska_lote_entrada_cancelamento
AFTER DELETE ON main."VESKA_PCP.LOTE_ENTRADA"
WHEN veska_sessao('CANCELANDO') = 1
BEGIN
  INSERT INTO "VESKA_PCP.LOTE_ENTRADA_CANCELADO" (ID_LOTE_ENTRADA, NUMERO_CAIXA,
      SEQUENCIAL_PRODUTO, PESO, MOTIVO, USUARIO, DATA_CANCELAMENTO)
    VALUES (OLD.ID_LOTE_ENTRADA, OLD.NUMERO_CAIXA, OLD.SEQUENCIAL_PRODUTO, OLD.PESO,
      veska_sessao('MOTIVO'), veska_sessao('USUARIO'),
      veska_sessao('AGORA'));
  UPDATE "VESKA_PCP.ETIQUETA_INTERNA" SET ID_LOTE_ENTRADA = NULL
   WHERE ID_LOTE_ENTRADA = OLD.ID_LOTE_ENTRADA;
  UPDATE "VESKA_PCP.ITEM_PRATELEIRA" SET ID_LOTE_ENTRADA = NULL
   WHERE ID_LOTE_ENTRADA = OLD.ID_LOTE_ENTRADA;
  DELETE FROM "VESKA_PCP.LOTE_ENTRADA_LOTE_ABATE" WHERE ID_LOTE_ENTRADA = OLD.ID_LOTE_ENTRADA;
  UPDATE "VESKA_PCP.PRODUCAO_AUTOMATICA" SET ID_LOTE_ENTRADA = NULL
   WHERE ID_LOTE_ENTRADA = OLD.ID_LOTE_ENTRADA;
END)";

// The insert rule of production entries: an entry that leaves out its label date or its
// creating user gets the server's clock and the session's user, as the server's column
// defaults give them.
constexpr const char* kRegraInclusao = R"(
CREATE TEMP TRIGGER IF NOT EXISTS veska_lote_entrada_padroes
AFTER INSERT ON main."VESKA_PCP.LOTE_ENTRADA"
WHEN NEW.DATA_ETIQUETA IS NULL OR NEW.USUARIO_CRIACAO IS NULL
BEGIN
  UPDATE "VESKA_PCP.LOTE_ENTRADA"
     SET DATA_ETIQUETA = COALESCE(NEW.DATA_ETIQUETA, veska_sessao('AGORA')),
         USUARIO_CRIACAO = COALESCE(NEW.USUARIO_CRIACAO, veska_sessao('USUARIO'))
   WHERE rowid = NEW.rowid;
END)";

void registerDeleteRule(db::Connection& connection) {
    connection.defineFunction("veska_sessao", 1,
                              [&connection](const std::vector<db::Variant>& args) {
                                  return sessao(connection, args.at(0).toString());
                              });
    connection.runNative(kRegraCancelamento);
    connection.runNative(kRegraInclusao);
}

}  // namespace

void registerProductionEntryPackages(db::Connection& connection) {
    connection.registerRoutine(kIncluir, incluirMovimento);
    std::lock_guard lock(connection.mutex());
    registerDeleteRule(connection);
}

}  // namespace veska::suite
