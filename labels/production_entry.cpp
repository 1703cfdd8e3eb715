/*
 * Stores a box's production entry in veska_pcp.lote_entrada, followed by the records that depend
 * on it. InsereLoteEntrada draws an id, inserts the row, publishes the id in the label and then
 * has gravaCompanheiros write the dependent records as one atomic unit. The entry itself is
 * inserted outside that unit, so a later failure has to remove it through desfazLancamento, which
 * relies on the published id. The insert text and the three bind functions must stay in step: a
 * parameter added to one needs its value in the other.
 */
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "host/session_helpers.h"
#include "labels/entry_undo.h"
#include "labels/float_binds.h"
#include "labels/label_engine.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/guard.h"

namespace veska::labels {
namespace {

// A key for which 0 means none.
void setFloatNaoZero(db::Query& q, const std::string& name, double value) {
    // The null carries the Float type. bindProcesso also uses this for peso_padrao_real, so a 0
    // there is stored as null, while QTDE_VARA and the tare values, bound with setFloat, keep
    // their 0.
    if (value == 0)
        q.setNull(name, db::FieldType::Float);
    else
        q.setFloat(name, value);
}

// An absent date becomes a null typed DateTime, so toDateTime() is not called on a null variant.
void setDate(db::Query& q, const std::string& name, const db::Variant& value) {
    if (value.isNull())
        q.setNull(name, db::FieldType::DateTime);
    else
        q.setDate(name, value.toDateTime());
}

// Columns and values pair up by position, so a new column must go in the same place in both lists.
// trunc() drops the time from data_producao, data_validade and data_impressa: 14:35 on the 3rd is
// stored as midnight of the 3rd. The other two dates are not truncated in the statement.
void addInsertSql(db::Query& q) {
    q.addSql(" INSERT INTO /*PRG #8214*/ veska_pcp.lote_entrada ");
    q.addSql("   (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, ");
    q.addSql("    tipo_movimento, especie_movimento, id_parametro_lote, data_validade, ");
    q.addSql("    quantidade, tipo_embalagem, tara_total, reimpressao, producao, ");
    q.addSql("    reprocessamento, tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma, ");
    q.addSql("    id_item_tabela_pcp, data_impressa, data_abate, id_lote_anterior, ");
    q.addSql("    data_congelamento, sexo, codigo_sif, id_local_producao, id_linha_producao, ");
    q.addSql("    id_ordem_venda, id_pallet, nome_terminal, peso_padrao_real, ID_PROCESSO, ");
    q.addSql("    AGRUPARPROCESSO, UTILIZA_PROCESSO_PRODUCAO, QTDE_VARA, ");
    q.addSql("    ID_RECIPIENTE_INDUSTRIAL, TARA_TOTAL_VARA, PESO_RECIPIENTE, ");
    q.addSql("    ID_RECEPCAO_ORIGEM, ID_RASTREIO_ORIGEM) ");
    q.addSql(" VALUES ");
    q.addSql("   (:id_lote_entrada, :numero_caixa, trunc(:data_producao), :sequencial_produto, ");
    q.addSql("    :peso, :tipo_movimento, :especie_movimento, :id_parametro_lote, ");
    q.addSql("    trunc(:data_validade), :quantidade, :tipo_embalagem, :tara_total, ");
    q.addSql("    :reimpressao, :producao, :reprocessamento, :tara_embalagem, :tara_caixa, ");
    q.addSql("    :id_tabela_pcp, :id_idioma, :id_item_tabela_pcp, trunc(:data_impressa), ");
    q.addSql("    :data_abate, :id_lote_anterior, :data_congelamento, :sexo, :codigo_sif, ");
    q.addSql("    :id_local_producao, :id_linha_producao, :id_ordem_venda, :id_pallet, ");
    q.addSql("    :nome_terminal, :peso_padrao_real, :ID_PROCESSO, :AGRUPARPROCESSO, ");
    q.addSql("    :UTILIZA_PROCESSO_PRODUCAO, :QTDE_VARA, :ID_RECIPIENTE_INDUSTRIAL, ");
    q.addSql("    :TARA_TOTAL_VARA, :PESO_RECIPIENTE, :ID_RECEPCAO_ORIGEM, :ID_RASTREIO_ORIGEM) ");
}

// Binds what describes the box itself. peso receives the net weight, with the three tare values
// stored beside it rather than included in it.
void bindCaixa(db::Query& q, const TEtiqueta& e) {
    q.setString("numero_caixa", e.numeroCaixa);
    q.setDateTime("data_producao", e.dataProducao);
    q.setFloat("sequencial_produto", e.sequencialProduto);
    q.setFloat("peso", static_cast<double>(e.pesoLiquido));
    q.setFloat("tipo_movimento", e.tipoMovimento);
    q.setString("especie_movimento", e.especieMovimento);
    q.setFloat("id_parametro_lote", e.idParametroLote);
    q.setDateTime("data_validade", e.dataValidade);
    q.setInteger("quantidade", e.qtdPC);
    setFloatOuNulo(q, "tipo_embalagem", e.tipoEmbalagem);
    q.setFloat("tara_total", static_cast<double>(e.tara));
    q.setInteger("reimpressao", e.reimpressao);
    q.setInteger("producao", e.producao);
    q.setInteger("reprocessamento", e.reprocessamento);
    q.setFloat("tara_embalagem", static_cast<double>(e.taraEmbalagem));
    q.setFloat("tara_caixa", static_cast<double>(e.taraCaixa));
}

// Binds where the box comes from and where it belongs. The two dates that may be absent go through
// setDate, while data_impressa is bound directly and so needs a value.
void bindOrigem(db::Query& q, const TEtiqueta& e) {
    setFloatOuNulo(q, "id_tabela_pcp", e.idTabelaPcp);
    q.setVariant("id_idioma", e.idIdioma);
    setFloatOuNulo(q, "id_item_tabela_pcp", e.idItemTabelaPcp);
    q.setDateTime("data_impressa", e.dataImpressa);
    setDate(q, "data_abate", e.dataAbate);
    // This is the same id that retiraReprocessado later cancels, so the new entry points back at
    // the one it replaces.
    setFloatOuNulo(q, "id_lote_anterior", e.idLoteAnteriorRep);
    setDate(q, "data_congelamento", e.dataCongelamento);
    q.setString("sexo", e.sexo.toString());
    q.setString("codigo_sif", e.codigoSif);
    setFloatOuNulo(q, "id_local_producao", e.idLocalProducao);
    q.setFloat("id_linha_producao", static_cast<double>(e.idLinhaProducao));
    setFloatOuNulo(q, "id_ordem_venda", e.idOrdemVenda);
    setFloatOuNulo(q, "id_pallet", e.idPallet);
    q.setString("nome_terminal", e.nomeTerminal);
}

// Binds the process values. The boolean is stored as 1 or 0, and the ids use 0 for none, which
// reaches the table as null.
void bindProcesso(db::Query& q, const TEtiqueta& e) {
    setFloatNaoZero(q, "peso_padrao_real", e.pesoPadraoReal);
    setFloatNaoZero(q, "ID_PROCESSO", e.idProcesso);
    q.setString("AGRUPARPROCESSO", e.agruparProcesso);
    q.setFloat("UTILIZA_PROCESSO_PRODUCAO", e.utilizaProcessoProducao ? 1 : 0);
    q.setFloat("QTDE_VARA", e.qtdeVara);
    setFloatNaoZero(q, "ID_RECIPIENTE_INDUSTRIAL", e.idRecipienteIndustrial);
    q.setFloat("TARA_TOTAL_VARA", e.taraTotalVara);
    q.setFloat("PESO_RECIPIENTE", e.pesoRecipiente);
    // The two origin ids are variants, converted to double first, so a value that converts to 0 is
    // stored as null as well.
    setFloatNaoZero(q, "ID_RECEPCAO_ORIGEM", e.idRecepcaoOrigem.toDouble());
    setFloatNaoZero(q, "ID_RASTREIO_ORIGEM", e.idRastreioOrigem.toDouble());
}

// Parameters are bound by name, so the order of the three bind calls is free, but all of them must
// come before exec(). A database failure passes up to InsereLoteEntrada.
void insereLancamento(const std::string& base, const TEtiqueta& e, double id) {
    db::Query q(base);
    addInsertSql(q);
    q.setFloat("id_lote_entrada", id);
    bindCaixa(q, e);
    bindOrigem(q, e);
    bindProcesso(q, e);
    q.exec();
}

// Retires the entry being reprocessed: cancelled, marked, and its box taken out of stock.
void retiraReprocessado(const std::string& base, const db::Variant& idLoteAnterior) {
    // The cursor loop makes a missing entry a quiet no-op, where a SELECT INTO would raise an
    // error. It also holds the entry's values as they were before the update, for the package call
    // that follows.
    db::Query q(base);
    q.addSql(" BEGIN ");
    q.addSql("   FOR r IN (SELECT le.id_lote_entrada, le.sequencial_produto, ");
    // The entry's own warehouse code wins and the material's only fills a gap: null on the entry
    // and 7 on the material gives 7. The left join keeps entries whose product has no material
    // row.
    q.addSql("                    NVL(le.codigo_almoxarifado, m.codigo_almoxarifado) ");
    q.addSql("                      codigo_almoxarifado, ");
    q.addSql("                    le.numero_caixa, le.data_producao, le.peso, ");
    q.addSql("                    le.tipo_movimento, le.especie_movimento ");
    q.addSql("               FROM veska_pcp.lote_entrada le ");
    q.addSql("               JOIN veska_ven.produto p ");
    q.addSql("                 ON p.sequencial_produto = le.sequencial_produto ");
    q.addSql("               LEFT JOIN veska_mat.material m ");
    q.addSql("                 ON m.codigo_material = p.codigo_material ");
    q.addSql("              WHERE le.id_lote_entrada = :id_lote_entrada) LOOP ");
    q.addSql("     UPDATE /*PRG #8214*/ veska_pcp.lote_entrada ");
    q.addSql("        SET REPROCESSAMENTO = 1, ");
    q.addSql("            CANCELADO = 1 ");
    q.addSql("      WHERE id_lote_entrada = r.id_lote_entrada; ");
    q.addSql("     veska_pcp.pkg_conta_corrente_lote.incluir(r.id_lote_entrada, null, null, ");
    q.addSql("       null, null, null, r.sequencial_produto, r.codigo_almoxarifado, ");
    q.addSql("       r.numero_caixa, r.Data_Producao, r.Peso, r.id_lote_entrada, ");
    q.addSql("       r.Tipo_Movimento, r.especie_movimento, null, 'S', 0); ");
    q.addSql("   END LOOP; ");
    q.addSql(" END; ");
    setFloatOuNulo(q, "id_lote_entrada", idLoteAnterior);
    q.exec();
}

// Links the internal labels read for this box to its entry.
void vinculaEtiquetasInternas(const std::string& base, const std::vector<db::Variant>& ids,
                              double id) {
    // The statement and the entry id are set once, and the loop changes only the label id between
    // executions. An id that matches no internal label updates nothing and raises no error.
    db::Query q(base);
    q.addSql(" BEGIN ");
    q.addSql("       UPDATE VESKA_PCP.ETIQUETA_INTERNA ");
    q.addSql("          SET ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA ");
    q.addSql("        WHERE ID_ETIQUETA_INTERNA = :ID_ETIQUETA_INTERNA; ");
    q.addSql(" END; ");
    q.setFloat("ID_LOTE_ENTRADA", id);
    for (const db::Variant& etiqueta : ids) {
        q.setVariant("ID_ETIQUETA_INTERNA", etiqueta);
        q.exec();
    }
}

// The reading as the automated line's log keeps it: reading, pieces, weight in grams.
std::string stringPlc(const TEtiqueta& e) {
    // Pieces are rounded to a whole number and padded to at least two digits, so 5 gives "05" and
    // 123 stays "123". A reading "ABC" with 5 pieces and 12.5 kg gives "ABC%05%", then 12500 as
    // floatToText writes it, then "g".
    char pecas[32];
    std::snprintf(pecas, sizeof pecas, "%02lld", std::llround(e.PreEtiquetaQtdePecas));
    const double gramas = static_cast<double>(e.pesoLiquido * 1000);
    return e.PreEtiquetasLeitura + "%" + pecas + "%" + db::floatToText(gramas) + "g";
}

// Ties the pre-label, the line and the new entry together in one row. Its id comes from a sequence
// read first, while the creation date and user are filled in by the database. mensagem_erro
// receives a fixed text saying that the entry was generated, so a filled column does not by itself
// mean a failure.
void registraProducaoAutomatica(const std::string& base, const TEtiqueta& e, double id) {
    db::Query seq(base);
    seq.setSql(" select veska_pcp.sq_producao_automatica.nextval id_producao_automatica from dual");
    seq.open();
    db::Query q(base);
    q.addSql(" INSERT INTO /*PRG #8214*/ veska_pcp.producao_automatica ");
    q.addSql("   (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada, ");
    q.addSql("    data_producao, data_criacao, usuario_criacao, string_plc, mensagem_erro, ");
    q.addSql("    id_tabela_pcp, origem_automatica) ");
    q.addSql(" VALUES ");
    q.addSql("   (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, ");
    q.addSql("    :id_lote_entrada, :data_producao, SYSDATE, USER, :string_plc, ");
    q.addSql("    :mensagem_erro, :id_tabela_pcp, 0) ");
    q.setFloat("id_producao_automatica", seq.fieldByName("id_producao_automatica").asFloat());
    q.setFloat("id_linha_producao", static_cast<double>(e.idLinhaProducao));
    q.setFloat("id_pre_etiqueta", e.PreEtiquetaID);
    q.setFloat("id_lote_entrada", id);
    q.setDateTime("data_producao", e.dataProducao);
    q.setString("string_plc", stringPlc(e));
    q.setString("mensagem_erro", "Gerado Lote Entrada (Saída de Produção)");
    setFloatOuNulo(q, "id_tabela_pcp", e.idTabelaPcp);
    q.exec();
}

// Everything that goes with the entry is one unit: a failure in any of it leaves the entry
// alone in the database, and the undo that follows removes that as well.
void gravaCompanheiros(const std::string& base, const TEtiqueta& e, double id) {
    db::Session::defaultSession().connection(base)->atomically([&] {
        // The old entry is retired inside the unit, so if linking the labels or logging the
        // production fails afterwards, its cancellation does not remain either.
        if (e.reprocessamento == 1) retiraReprocessado(base, e.idLoteAnteriorRep);
        if (!e.idsEtiquetasInternas.empty())
            vinculaEtiquetasInternas(base, e.idsEtiquetasInternas, id);
        if (e.geraProducaoAutomatica) registraProducaoAutomatica(base, e, id);
    });
}

}  // namespace

// Does nothing for a label that has already failed validation. On failure it shows the message,
// undoes the entry and throws ui::Abort, so the caller's following steps do not run.
void TGeraEtiquetaTesteira::InsereLoteEntrada() {
    if (!validouEtq) return;
    // Until the insert succeeds the label has no entry, so the undo finds nothing to delete.
    etiqueta.idLoteEntradaGerado = db::Variant();
    try {
        // The id is drawn before the insert because the dependent records and the undo need it
        // too. A failed insert just leaves a gap in the sequence.
        const double id = host::ProximoSequencial("veska_pcp.sq_lote_entrada");
        insereLancamento(dataBaseNameThread, etiqueta, id);
        // Must stand between the two calls: set earlier, the undo would be given the id of a row
        // that was not written; set later, a failure in the dependent records would leave the
        // entry behind.
        etiqueta.idLoteEntradaGerado = id;
        gravaCompanheiros(dataBaseNameThread, etiqueta, id);
        // The caller's list of internal labels shows the links once the window thread
        // refreshes its screen.
        etiquetasInternasVinculadas = !etiqueta.idsEtiquetasInternas.empty();
    } catch (const std::exception& erro) {
        // Built once, because the operator and the undo get the same text, the latter with the
        // prefix "05-".
        const std::string mensagem = mensagemFalhaLancamento(erro);
        mostraMensagem(mensagem, 12, true);
        // Nothing written after the entry survived the failure, the retirement of a
        // reprocessed entry included, so there is nothing of it to give back.
        desfazLancamento({dataBaseNameThread, etiqueta.idLoteEntradaGerado,
                          etiqueta.atualizaPrateleira, etiqueta.geraLoteEntrada, db::Variant()},
                         "05-" + mensagem);
        // Replaces the original exception, whose text has already been shown, so the caller has no
        // message left to display.
        throw ui::Abort();
    }
}

}  // namespace veska::labels
