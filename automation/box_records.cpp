// What a box leaves in the database: its production entry, the item closing and its
// automation record, or the error record of a refused box; and the conveyor's answer.
#include "automation/error_catalogue.h"
#include "automation/error_label.h"
#include "automation/reading_thread.h"
#include "automation/thread_queries.h"
#include "automation/thread_statements.h"
#include "host/session_helpers.h"
#include "labels/box_number.h"
#include "labels/entry_undo.h"
#include "labels/order_statements.h"
#include "platform/db/session.h"

namespace veska::automation {
namespace {

// The pre-label was used by another box between the checks and the entry.
struct CaixaUtilizada {};

void defineData(db::Query& q, const char* nome, const std::optional<db::TDateTime>& data) {
    if (data)
        q.setDateTime(nome, *data);
    else
        q.setNull(nome, db::FieldType::DateTime);
}

// The record's texts fit their columns (STRING_PLC VARCHAR2(200), MENSAGEM_ERRO
// VARCHAR2(4000)): an overlong conveyor message must not cost the box its record.
constexpr qsizetype kTamanhoStringPlc = 200;
constexpr qsizetype kTamanhoMensagemErro = 4000;

std::string cabe(const QString& texto, qsizetype tamanho) {
    return texto.left(tamanho).toStdString();
}

double proximoValor(db::Query& q, const char* sequencia) {
    q.close();
    q.setSql(std::string("SELECT ") + sequencia + ".NEXTVAL id FROM DUAL");
    q.open();
    return q.fieldByName("id").asFloat();
}

}  // namespace

bool TThreadLeitura::caixaJaUtilizada() {
    db::Query& q = q_->Q_Aux;
    q.close();
    q.setSql(sql::kCaixaUtilizada);
    q.setFloat("id_pre_etiqueta", idPreEtiqueta());
    q.open();
    return !q.isEmpty();
}

// The entry, the item closing and the success record go in as one unit, after the pre-label
// was checked once more inside it; then the label, and the answer only once it printed.
void TThreadLeitura::gravaCaixa(const RetornoLeitura& caixa) {
    const double producao = janela_.Q_Parametros["PRODUCAO"].toDouble();
    e.v_especieMovimento = host::BuscaValor("VESKA_MAT.TIPO_MOVIMENTACAO", "CODIGO_ESPECIE",
                                            "CODIGO_TIPO_MOVIMENTACAO", db::Variant(producao), "")
                               .toString();
    const labels::NumeroCaixaGerado numero = labels::geraNumeroCaixa("Data_Base", e.vLinhaProducao);
    if (numero.numero.empty()) {
        e.vERRO = std::string(erros::kErro9992) + ": " + numero.falha;
        return;
    }
    e.numeroCaixa = numero.numero;
    double idRegistro = 0;
    bool itemFechado = false;
    try {
        db::Session::defaultSession().connection("Data_Base")->atomically([&] {
            if (caixaJaUtilizada()) throw CaixaUtilizada{};
            e.vIdLoteEntrada = proximoValor(q_->Q_Aux, "VESKA_PCP.SQ_LOTE_ENTRADA");
            InsereLoteEntrada();
            if (e.vEsteira != "Asuan") itemFechado = VerificaQuantidadeProduzida();
            idRegistro = insereProducaoAutomatica(true);
        });
    } catch (const CaixaUtilizada&) {
        e.vIdLoteEntrada = 0;
        e.vERRO = erros::kErro0005;
        return;
    } catch (...) {
        e.vIdLoteEntrada = 0;
        throw;
    }
    std::string falha;
    bool impressa = false;
    try {
        impressa = ImprimirEtiqueta(1, e.numeroCaixa, falha);
    } catch (const std::exception& erro) {
        falha = erro.what();
    }
    if (!impressa) {
        e.vERRO = erros::kErro9992;
        if (!falha.empty()) e.vERRO += ": " + falha;
        desfazCaixa(idRegistro, itemFechado, e.vERRO);
        return;
    }
    fonte_.responder(caixa, QString::fromUtf8(erros::kRespostaOk));
}

// A box whose label failed leaves nothing behind: its entry is undone with the reason, its
// success record goes and the item it closed opens again.
void TThreadLeitura::desfazCaixa(double idRegistro, bool itemFechado, const std::string& motivo) {
    labels::desfazLancamento({"Data_Base", db::Variant(e.vIdLoteEntrada), false, true, {}}, motivo);
    e.vIdLoteEntrada = 0;
    db::Session::defaultSession().connection("Data_Base")->atomically([&] {
        db::Query& q = q_->Q_Aux;
        q.close();
        q.setSql(sql::kApagaProducaoAutomatica);
        q.setFloat("id_producao_automatica", idRegistro);
        q.exec();
        if (!itemFechado) return;
        q.setSql(sql::kReabreItem);
        q.setVariant("id_item_tabela_pcp", detalhe("id_item_tabela_pcp"));
        q.exec();
    });
}

void TThreadLeitura::InsereLoteEntrada() {
    db::Query& q = q_->Q_InsereLoteEntrada;
    q.setFloat("id_lote_entrada", e.vIdLoteEntrada);
    q.setString("numero_caixa", e.numeroCaixa);
    defineData(q, "data_producao", e.data_producao);
    q.setFloat("sequencial_produto", e.FSequencialProduto);
    q.setFloat("peso", e.Peso_Gravar);
    q.setFloat("tipo_movimento", janela_.Q_Parametros["PRODUCAO"].toDouble());
    q.setString("especie_movimento", e.v_especieMovimento);
    defineData(q, "data_validade", e.data_Validade);
    q.setInteger("quantidade", e.pecas);
    q.setFloat("tara_total", e.p_tara);
    q.setInteger("reprocessamento", e.reprocessa ? 1 : 0);
    q.setInteger("reimpressao", e.reimpressao ? 1 : 0);
    q.setVariant("codigo_almoxarifado", e.codigo_almoxarifado);
    q.setFloat("tara_embalagem", e.tara_embalagem);
    q.setFloat("tara_caixa", e.peso_embalagem_externa);
    q.setDateTime("data_etiqueta", host::DataHoraServidor());
    q.setVariant("id_idioma", nuloSeZero(e.idioma != 0 ? e.idioma : e.idioma_padrao));
    defineData(q, "data_impressa", e.data_impressa);
    q.setVariant("sexo", e.sexo);
    q.setString("origem", e.Origem);
    q.setString("nome_terminal", janela_.nomeTerminal);
    q.setVariant("id_tabela_pcp", detalhe("id_tabela_pcp"));
    q.setVariant("id_item_tabela_pcp", detalhe("id_item_tabela_pcp"));
    q.setVariant("id_parametro_lote", nuloSeZero(e.parametro_lote));
    q.setFloat("id_linha_producao", e.vLinhaProducao);
    q.setVariant("codigo_sif", janela_.Q_Parametros["sif"]);
    q.setVariant("id_ordem_venda", detalhe("id_ordem_venda"));
    if (e.data_abate)
        q.setDate("data_abate", *e.data_abate);
    else
        q.setNull("data_abate", db::FieldType::DateTime);
    q.setVariant("peso_padrao_real", nuloSeZero(e.vPesoPadraoReal));
    q.setVariant("id_processo", nuloSeZero(e.vIdProcesso));
    q.exec();
}

bool TThreadLeitura::VerificaQuantidadeProduzida() {
    return ordens::encerraItemProduzido(q_->Q_Aux, detalhe("id_item_tabela_pcp").toDouble(),
                                        e.FCodigoProduto);
}

// The automation record of the box: its success, or the error in vERRO with what was known
// of the box when it was refused.
double TThreadLeitura::insereProducaoAutomatica(bool sucesso) {
    const double id = proximoValor(q_->Q_Aux, "VESKA_PCP.SQ_PRODUCAO_AUTOMATICA");
    db::Query& q = q_->Q_InsereProducao_Automatica;
    q.setFloat("id_producao_automatica", id);
    q.setVariant("id_linha_producao", nuloSeZero(e.vLinhaProducao));
    const bool semPreEtiqueta =
        e.FNumeroCaixa.empty() || idPreEtiqueta() <= 0 || e.vERRO == erros::kErro0004;
    q.setVariant("id_pre_etiqueta", semPreEtiqueta ? db::Variant() : db::Variant(idPreEtiqueta()));
    q.setVariant("id_lote_entrada", nuloSeZero(e.vIdLoteEntrada));
    defineData(q, "data_producao", e.data_producao);
    q.setString("string_plc", cabe(e.FRetorno, kTamanhoStringPlc));
    q.setString("mensagem_erro", sucesso
                                     ? std::string(erros::kGeradoLoteEntrada)
                                     : cabe(QString::fromStdString(e.vERRO), kTamanhoMensagemErro));
    q.setVariant("id_tabela_pcp", e.numero_op.empty() ? db::Variant() : db::Variant(e.numero_op));
    q.exec();
    return id;
}

// A refused box: its error record, its error label when the line prints them, and the
// conveyor's error answer. Nothing here stops the thread.
void TThreadLeitura::caminhoErro(const RetornoLeitura& caixa) {
    double idRegistro = 0;
    try {
        idRegistro = insereProducaoAutomatica(false);
    } catch (const std::exception&) {
        idRegistro = 0;  // the database refuses even the record; the answer still goes
    }
    if (idRegistro > 0 && e.vImprimiEtiquetaErro == 1) {
        try {
            ImpressaoErro(dadosEtiquetaErro(), 1, db::floatToText(idRegistro), e.idioma_padrao);
        } catch (const std::exception&) {
            // A failed error label is ignored: the record stays.
        }
    }
    fonte_.responder(
        caixa, QString::fromUtf8(erros::kPrefixoRespostaErro) + QString::fromStdString(e.vERRO));
}

}  // namespace veska::automation
