// The product's details on its order item: limits, dates, tare and piece control.
#include "automation/error_catalogue.h"
#include "automation/reading_thread.h"
#include "automation/thread_queries.h"
#include "automation/thread_statements.h"
#include "host/session_helpers.h"
#include "labels/order_statements.h"
#include "platform/db/database_error.h"

namespace veska::automation {

bool TThreadLeitura::temDetalhes() const {
    return q_->Q_DetalhesProduto.active() && !q_->Q_DetalhesProduto.isEmpty();
}

// A closed query, an empty one, an unknown column and a null value all come back as a null
// variant, so callers need one isNull test but cannot tell these cases apart.
db::Variant TThreadLeitura::detalhe(const char* coluna) const {
    if (!temDetalhes()) return {};
    const auto campo = q_->Q_DetalhesProduto.findField(coluna);
    return campo ? campo->value() : db::Variant();
}

// Closes before rebinding, so the row of the previous box cannot be read under the new parameters.
// The item may be null, as it is when no order was found.
void TThreadLeitura::abreDetalhesProduto(const db::Variant& ordem, const db::Variant& item) {
    db::Query& q = q_->Q_DetalhesProduto;
    q.close();
    q.setVariant("ordem_producao", ordem);
    q.setVariant("id_item_tabela_pcp", item);
    q.setString("codigo_produto", e.FCodigoProduto);
    q.setString("origem", e.Origem);
    q.open();
}

// Results go into e and refusals into e.vERRO. An early return leaves the later fields as they
// were, so vERRO has to be looked at before they are used. The order matters: the order lookup
// supplies the keys for the details, and the details feed the limits, dates, tare and piece
// control.
void TThreadLeitura::LocalizarProduto(const std::string& codigoProduto) {
    // No code, or "0", is not an error here: nothing is looked up and the details already open
    // stay open.
    if (codigoProduto.empty() || codigoProduto == "0") return;
    LocalizarOrdemProducao(codigoProduto);
    db::Query& lista = q_->Q_OrdemProducao;
    const double ordem =
        lista.active() && !lista.isEmpty() ? lista.fieldByName("ID_TABELA_PCP").asFloat() : 0;
    if (ordem == 0) {
        // Order 0 is opened on purpose before refusing, so that detalhe no longer answers from the
        // previous product.
        abreDetalhesProduto(db::Variant(0), {});
        e.vERRO = erros::kErro0006;
        return;
    }
    abreDetalhesProduto(db::Variant(ordem), lista.fieldByName("ID_ITEM_TABELA_PCP").value());
    e.numero_op = db::floatToText(ordem);
    // Without the product's row on its origin nothing of the box is known.
    if (!temDetalhes()) {
        e.vERRO = erros::kErro0006;
        return;
    }
    db::Query& item = q_->Q_Aux;
    item.close();
    item.setSql(sql::kSituacaoItem);
    item.setInteger("id_item_tabela_pcp", detalhe("id_item_tabela_pcp").toInt());
    item.open();
    // A finished item is refused. An item with no row is accepted and gets process 0.
    if (!item.isEmpty() && item.fieldByName("situacao").asString() == "C") {
        e.vERRO = erros::kErro0016;
        return;
    }
    e.vIdProcesso = item.isEmpty() ? 0 : item.fieldByName("id_processo").asFloat();
    e.idioma_padrao = detalhe("id_idioma").toDouble();
    e.FSequencialProduto = detalhe("sequencial_produto").toDouble();

    // When this condition fails the lot fields keep the values they had before the call.
    if (e.Operacao != "RE" && e.v_origem != "T" && !detalhe("id_parametro_lote").isNull()) {
        e.parametro_lote = detalhe("id_parametro_lote").toDouble();
        e.operacao_lote = detalhe("operacao_lote").toString();
        e.numero_lote = detalhe("numero_lote").toString();
    }
    const double bruto = detalhe("peso_bruto").toDouble();
    const double maximo = detalhe("limite_maximo_peso").toDouble();
    const double minimo = detalhe("limite_minimo_peso").toDouble();
    // Each limit falls back on its own to a share of the gross weight. With a gross weight of 10
    // and no limits set, the range is 7 to 17; with a maximum of 12 set it is 7 to 12.
    e.peso_maximo = maximo > 0 ? maximo : bruto * 1.7;
    e.peso_minimo = minimo > 0 ? minimo : bruto * 0.7;
    e.peca_minima = detalhe("qtd_minima_pecas").toDouble();
    e.peca_maxima = detalhe("qtd_maxima_pecas").toDouble();
    // Has to run before the expiry date is worked out, because p_data is set there.
    CarregarDatas();
    const double dias = detalhe("dias_validade").toDouble();
    // Expiry is chosen in order: "RE" or "T" counts the days from p_data and ignores a stored
    // date; otherwise a stored date wins; without positive days the product table supplies them;
    // else the days from the details count. With p_data on 10 March and 30 days the expiry is 9
    // April.
    if (e.Operacao == "RE" || e.Origem == "T")
        e.data_Validade = db::TDateTime{e.p_data.value + dias};
    else if (!detalhe("data_validade").isNull())
        e.data_Validade = detalhe("data_validade").toDateTime();
    else if (dias <= 0)
        e.data_Validade = db::TDateTime{
            e.p_data.value + host::BuscaValor("VESKA_VEN.PRODUTO", "DIAS_VALIDADE",
                                              "CODIGO_PRODUTO", db::Variant(e.FCodigoProduto), "")
                                 .toDouble()};
    else
        e.data_Validade = db::TDateTime{e.p_data.value + dias};
    e.sexo = detalhe("sexo");
    CalcularTara();
    verificaControlePecas();
}

void TThreadLeitura::CarregarDatas() {
    e.tipo_movimento = janela_.Q_Parametros["PRODUCAO"].toDouble();
    // The company's production day is the default, replaced by the order's own date when it has
    // one. The label date below falls back on this result, so it must be settled first.
    e.data_producao = diaProducao();
    if (!detalhe("data_producao").isNull()) e.data_producao = detalhe("data_producao").toDateTime();
    // Without a slaughter date the server's current date and time stand in.
    e.data_abate = detalhe("DATA_ABATE").isNull() ? host::DataHoraServidor()
                                                  : detalhe("DATA_ABATE").toDateTime();
    if (!detalhe("data_etiqueta").isNull())
        e.data_impressa = detalhe("data_etiqueta").toDateTime();
    else
        e.data_impressa = e.data_producao;
    // The optional holds a value here, since it was assigned at the top of this method.
    e.p_data = *e.data_producao;
}

// The tare of the box's packaging for its pieces and order item.
void TThreadLeitura::CalcularTara() {
    // Everything is zeroed before the early returns, so a box without packaging data does not
    // inherit the last box's tare.
    e.p_tara = e.p_pesoCarretilha = e.p_pesoGancheira = 0;
    e.peso_embalagem_externa = e.tara_embalagem = e.peso_embalagem_agregado = 0;
    e.taraAgregada = e.vUtilizaEmbalagemPlastica = 0;
    if (!q_->Q_DetalhesProduto.active()) return;
    db::Query& q = q_->Q_Tara;
    q.close();
    // The piece count is a parameter of the query, so e.pecas has to be set before this method
    // runs.
    q.setFloat("p_qtd_pc", e.pecas);
    q.setVariant("id_item_tabela_pcp",
                 q_->Q_OrdemProducao.fieldByName("ID_ITEM_TABELA_PCP").value());
    q.setString("codigo_produto", e.FCodigoProduto);
    q.open();
    if (q.isEmpty()) return;
    const veska::ordens::TaraEmbalagem t = veska::ordens::leTara(
        q, [this](const char* c) { return janela_.Q_Parametros[c].toDouble(); });
    e.vUtilizaEmbalagemPlastica = t.vUtilizaEmbalagemPlastica;
    e.peso_embalagem_externa = t.peso_embalagem_externa;
    e.tara_embalagem = t.tara_embalagem;
    e.peso_embalagem_agregado = t.peso_embalagem_agregado;
    e.taraAgregada = t.taraAgregada;
    e.p_tara = t.p_tara;
    e.p_pesoCarretilha = t.p_pesoCarretilha;
    e.p_pesoGancheira = t.p_pesoGancheira;
    // p_tara becomes the total once its parts are copied: 1.0 with 0.3, 0.2 and a container tare
    // of 0.5 gives 2.0. ImprimirEtiqueta takes the middle two off again, so a change here must be
    // matched there. vTaraTotalRecipiente is not reset by this method.
    e.p_tara += e.p_pesoCarretilha + e.p_pesoGancheira + e.vTaraTotalRecipiente;
}

// Raw-material piece control of the order's destination (the domestic one without a sales
// order), unless the line switches it off; an unreadable setting leaves it off.
void TThreadLeitura::verificaControlePecas() {
    // Off until proven on: operations other than "P" return with control off, and so does a query
    // without a row.
    e.utilizaControlePC = false;
    if (detalhe("OPERACAO").toString() != "P") return;
    try {
        db::Query q;
        const db::Variant ordemVenda = detalhe("ID_ORDEM_VENDA");
        if (ordemVenda.isNull()) {
            q.setSql(sql::kUtilizaControlePecaInterno);
        } else {
            q.setSql(sql::kUtilizaControlePecaOrdem);
            q.setVariant("id_ordem_venda", ordemVenda);
        }
        q.open();
        // Needs a row, a setting of exactly 1 and a line flag of 0; the row test comes first so
        // that no field is read from an empty result.
        e.utilizaControlePC = !q.isEmpty() &&
                              q.fieldByName("utiliza_controle_peca").asInteger() == 1 &&
                              e.linhaProducao["desativar_controle_pc_produz"].toInt() == 0;
    } catch (const db::DatabaseError&) {
        e.utilizaControlePC = false;
    }
}

}  // namespace veska::automation
