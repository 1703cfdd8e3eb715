// The look-ups the printing cycle makes per box on the current order item: the secondary
// label layout and the shelf mode.
#include <QLineEdit>

#include "host/session_helpers.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// The left join keeps the item's row when no layout matches its id_layout_exp_secundario; ativo is
// then null, which differs from finding no row.
const char* const kLayoutSecundario =
    "SELECT i.id_layout_exp_secundario, l.ativo\n"
    "  FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "  JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "  LEFT JOIN VESKA_VEN.LAYOUT_EXP l ON l.id_layout_exp = i.id_layout_exp_secundario\n"
    " WHERE pr.codigo_produto = :codigo_produto AND i.id_tabela_pcp = :id_tabela_pcp";

// The product's shelves with their slots (the empty ones only in Q_PrateleiraProduto).
const std::string kPrateleiras =
    "SELECT /*PRG# 4902*/ p.corredor, p.numero_prateleira, p.sequencial_produto, ip.*\n"
    "  FROM VESKA_PCP.PRATELEIRA p\n"
    "  JOIN VESKA_PCP.ITEM_PRATELEIRA ip ON ip.id_prateleira = p.id_prateleira\n"
    " WHERE p.sequencial_produto = :sequencial_produto\n";
// Kept apart because VerificaPrateleira puts one more AND condition between kPrateleiras and the
// sort, and SQL takes no condition after ORDER BY.
const std::string kOrdemPrateleiras = " ORDER BY p.corredor, p.numero_prateleira, ip.ordem";

}  // namespace

// The result is 0 when no product detail is open, when the item is not found and when the layout's
// ativo is not 1, so a caller cannot tell these cases apart.
double TF_ImpressaoEtiquetas::buscaLayoutImpressaoSecundario() {
    if (!Q_DetalhesProduto.active() || Q_DetalhesProduto.isEmpty()) return 0;
    db::Query q;
    q.setSql(kLayoutSecundario);
    q.setString("codigo_produto", Q_DetalhesProduto.fieldByName("codigo_produto").asString());
    q.setFloat("id_tabela_pcp", Q_DetalhesProduto.fieldByName("id_tabela_pcp").asFloat());
    q.open();
    return !q.isEmpty() && q.fieldByName("ativo").asInteger() == 1
               ? q.fieldByName("id_layout_exp_secundario").asFloat()
               : 0;
}

// Shelf control is switched off first, so each early return leaves it off. tipo_prateleira keeps
// its earlier value on those paths and has meaning only while controla_prateleira is true.
void TF_ImpressaoEtiquetas::VerificaPrateleira() {
    estado.controla_prateleira = false;
    abreQ_Parametros();
    Q_Parametros.open();
    const std::string tipo = login_->linha("TIPO_PROCESSO").toString();
    // Each process type follows its own parameter: with type "M", utiliza_estocagem_producao = 1
    // and utiliza_estocagem_miudos = 0, the result is false.
    const bool estoca =
        ((tipo == "D" || tipo == "E") &&
         Q_Parametros.fieldByName("utiliza_estocagem_producao").asInteger() == 1) ||
        (tipo == "M" && Q_Parametros.fieldByName("utiliza_estocagem_miudos").asInteger() == 1);
    if (!estoca) return;
    db::Query produto;
    produto.setSql(
        "SELECT SEQUENCIAL_PRODUTO FROM VESKA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo");
    produto.setString("codigo", Edit2->text().trimmed().toStdString());
    produto.open();
    const double sequencial =
        produto.isEmpty() ? 0 : produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    const auto abre = [sequencial](db::Query& q, const std::string& sql) {
        q.close();
        q.setSql(sql);
        q.setFloat("sequencial_produto", sequencial);
        q.open();
    };
    abre(Q_VerificaPrateleira, kPrateleiras + kOrdemPrateleiras);
    if (Q_VerificaPrateleira.isEmpty()) return;
    estado.controla_prateleira = true;
    abre(Q_PrateleiraProduto,
         kPrateleiras + "   AND ip.id_lote_entrada IS NULL\n" + kOrdemPrateleiras);
    // One slot without a lot is enough for 'P': of four slots, three filled gives 'P' and four
    // filled gives 'A'.
    estado.tipo_prateleira = Q_PrateleiraProduto.isEmpty() ? 'A' : 'P';
}

}  // namespace veska::station
