// The station's label request: every field of TEtiqueta from the station's state, the box
// number, and the hand-over to the label engine.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

#include "forms/query_list.h"
#include "host/session_helpers.h"
#include "labels/label_engine.h"
#include "labels/number_picture.h"
#include "platform/db/query.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station/weighing_queries.h"

namespace veska::station {
namespace {

// The station's box number picture when the company has none of its own.
constexpr const char* kFormatoCaixaPadrao = "000000000";

// Rounds to three decimals: 12.3456 becomes 12345.6, then 12346, then 12.346.
double arredonda(double valor) {
    return std::round(valor * 1000.0) / 1000.0;  // halves away from zero
}

// A TDateTime counts in days, so adding a whole number to its value moves the date and leaves the
// time of day as it was.
db::Variant somaDias(db::TDateTime dia, double dias) {
    return db::Variant(db::TDateTime{dia.value + dias});
}

}  // namespace

// A lookup that throws a std::exception ends as 0, which a caller cannot tell from a stored weight
// of 0.
double TF_ImpressaoEtiquetas::BuscaPesoLiquidoProduto(const std::string& codigoProduto) {
    try {
        return host::BuscaValor("VESKA_VEN.PRODUTO", "PESO_LIQUIDO", "CODIGO_PRODUTO",
                                db::Variant(codigoProduto), "")
            .toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

// Builds the request for one box, hands it to CriarEtq and then resets the state that belonged to
// this box. An empty product box returns an empty string before a box number is drawn; otherwise
// the box number is returned. The outcome of CriarEtq is not part of the return value: it stays in
// estado.v_gera_etiqueta.
std::string TF_ImpressaoEtiquetas::ImprimeEtiqueta(int qtdEtq, const std::string& numeroCaixa,
                                                   bool somenteImpressao) {
    if (Edit2->text().isEmpty()) return {};
    labels::TEtiqueta etq;
    abreNumeroEtiqueta();
    // A number passed in is used as it stands and no sequence value is spent. Only an empty one
    // calls novoNumeroCaixa, which may also write the default picture into etq.
    etq.numeroCaixa = numeroCaixa.empty() ? novoNumeroCaixa(etq) : numeroCaixa;
    CalculaDataProducao();
    pedidoDaEstacao(etq, somenteImpressao);
    etq.qtdEtiquetas = qtdEtq;
    reabreParametroLote();
    listaLotesAbate(etq);
    if (possuiEtapas()) {
        abreProcessoEstacao();
        edtEtiqueta->clear();
    }
    if (estado.vPreEtiquetasID > 0) Edit2->setReadOnly(false);
    estado.v_gera_etiqueta = labels::TGeraEtiquetaTesteira::CriarEtq(etq, false);
    estado.vProdutoExigeLeituraEtiqueta = detalhe("EXIGE_ETIQUETA_INTERNA").toInt() == 1;
    if (estado.vProdutoExigeLeituraEtiqueta) {
        // The engine took the labels' ids already; a buffer left full would hand them to the
        // next box again when this one is refused.
        estado.etiquetaInterna.clear();
        estado.codigoProtudoEtiquetaInterna.clear();
        abreEtiquetasLidas();
    }
    // CriarEtq has already run here, so an error in the summary must not leave the method: the
    // resets below still have to happen, or the next box would start with the state of this one.
    try {
        passo(&PassosEstacao::resumoProducao);
        mostraCaixaNoResumo(etq.numeroCaixa, static_cast<double>(etq.pesoLiquido));
    } catch (const std::exception&) {
        estado.validou = false;  // the summary is display only
    }
    estado.segunda_via = false;
    estado.numero_caixa.clear();
    estado.pesagem.habilita_botao = 0;
    acende(LedConfirma, false);
    // While replicating, the box numbers are gathered as a quoted list. The first gives
    // '000000001', the second makes it '000000001' , '000000002'; the comma is written only when
    // the list already holds something.
    if (estado.replicar == 1)
        estado.clausula_in += (estado.clausula_in.empty() ? "'" : " , '") + etq.numeroCaixa + "'";
    if (isVisible() && Edit2->isEnabled()) Edit2->setFocus();
    passo(&PassosEstacao::resumoProducao);
    ConfiguraDataImpressao();
    // Reset near the end because pedidoDaEstacao and the unlocking of Edit2 above still test it.
    // Left set, it would send the next box out with the same PreEtiquetaID and with
    // geraProducaoAutomatica on.
    estado.vPreEtiquetasID = 0;
    return etq.numeroCaixa;
}

// The lot parameters of the lot shown, read again for the company.
void TF_ImpressaoEtiquetas::reabreParametroLote() {
    // Closed before the statement and its parameters are set, then opened with the lot as the text
    // of Label22, not as a number.
    Q_ParametroLote.close();
    Q_ParametroLote.setSql(sql::kParametroLote);
    Q_ParametroLote.setFloat("codigo_empresa", empresa());
    Q_ParametroLote.setString("numero_lote", Label22->text().toStdString());
    Q_ParametroLote.open();
}

// The next box number in the company's picture (the station's own when it has none),
// followed by the line's plant code when the company prints it.
std::string TF_ImpressaoEtiquetas::novoNumeroCaixa(labels::TEtiqueta& etq) {
    // An empty formato stands for two cases, a company without a parameter row and a row without a
    // picture; both fall back to kFormatoCaixaPadrao.
    const auto& q = Q_ParametroNumeroEtiqueta;
    const std::string formato = q.isEmpty() ? "" : q.fieldByName("formato_numero_caixa").asString();
    // Further labels of the run are numbered by the engine in the same picture.
    if (formato.empty()) etq.formatoNumeroCaixaPadrao = kFormatoCaixaPadrao;
    // With the nine-zero picture, sequence value 1234 reads 000001234; a plant code of 7, when the
    // company prints it, then makes 000001234007. Each call takes a new value from the sequence.
    std::string numero = labels::formataNumero(host::ProximoSequencial("VESKA_PCP.SQ_NUMERO_CAIXA"),
                                               formato.empty() ? kFormatoCaixaPadrao : formato);
    if (!q.isEmpty() && q.fieldByName("imprime_empresa").asInteger() == 1)
        numero += labels::formataNumero(login_->linha("CODIGO_FABRICA").toDouble(), "000");
    return numero;
}

// Copies the station's state, the product details and the login's line into the request, leaving
// weights, dates and movement to pesosDoPedido, datasDoPedido and movimento. With somenteImpressao
// the belt check and the shelf update are off and no shelf type is passed.
void TF_ImpressaoEtiquetas::pedidoDaEstacao(labels::TEtiqueta& etq, bool somenteImpressao) {
    const auto& e = estado;
    etq.donoConsultas = this;
    etq.saidaMensagens = std::make_shared<labels::MensagensEmJanela>();
    etq.geraLoteEntrada = true;
    etq.geraProducaoAutomatica = e.vPreEtiquetasID > 0;
    etq.validaTesteira = !somenteImpressao;
    etq.validaPcPrdRastreabilidade = e.utilizaControlePC;
    // All three conditions must hold. estocaNaLinha comes last, so Q_Parametros is not read for a
    // mere print or with shelf control off.
    etq.atualizaPrateleira = !somenteImpressao && e.controla_prateleira && estocaNaLinha();
    // A portioned code in the product box names its product only in the details.
    const db::Variant codigo = detalhe("codigo_produto");
    const std::string produto =
        codigo.isNull() ? Edit2->text().trimmed().toStdString() : codigo.toString();
    etq.imprimeTesteira = ImprimirEtiqueta(produto);
    // The setting is fetched when estado has no value yet and is then kept there, a null one as 0,
    // so later boxes need not ask again. e is a reference to estado, so the line after this block
    // already sees the new value.
    if (e.utiliza_rendimento.isNull() || e.utiliza_rendimento.toString().empty()) {
        const db::Variant rendimento = host::BuscaConfiguracao("utiliza_rendimento");
        estado.utiliza_rendimento = rendimento.isNull() ? db::Variant(0) : rendimento;
    }
    etq.utilizaRendimento = e.utiliza_rendimento.toInt() == 1;
    etq.OrdemProducaoGenerica = e.generica == 0;
    // One flag switches both piece limits on; the limits themselves are filled in either way.
    etq.validaQtdMinima = etq.validaQtdMaxima = e.valida_qtde_peca == 1;
    etq.qtdPcMinima = detalhe("qtd_minima_pecas").toInt();
    etq.qtdPcMaxima = detalhe("qtd_maxima_pecas").toInt();
    etq.validaPesoMinimoMaximo = e.pesagem.validaPesoMinimoMaximo;
    etq.pesoMinimo = e.peso_minimo;
    etq.pesoMaximo = e.peso_maximo;
    // Without a pre-label these three fields keep the defaults of TEtiqueta.
    if (e.vPreEtiquetasID > 0) {
        etq.PreEtiquetaID = e.vPreEtiquetasID;
        etq.PreEtiquetaQtdePecas = e.vPreEtiquetasQtdePecas;
        etq.PreEtiquetasLeitura = e.vPreEtiquetasEtiqueta;
    }
    etq.origemProcessoLinha = login_->v_origem;
    etq.operacaoProcessoTela = e.Operacao;
    etq.sequencialProduto = detalhe("SEQUENCIAL_PRODUTO").toDouble();
    etq.codigoProduto = produto;
    etq.unidadeMedidaProduto = detalhe("tipo_unidade_medida").toString();
    if (!somenteImpressao) etq.tipoPrateleira = e.tipo_prateleira;
    etq.portaImpressora = login_->ComboBox1->currentText().trimmed().toStdString();
    pesosDoPedido(etq);
    datasDoPedido(etq, produto);
    etq.producao = 1;
    etq.reclassificacao = e.reclassifica ? 1 : 0;
    movimento(etq);
    etq.codigoSif = Q_ParametroNumeroEtiqueta.isEmpty()
                        ? std::string()
                        : Q_ParametroNumeroEtiqueta.fieldByName("SIF").asString();
    bool numero = false;
    const double lote = Label22->text().toDouble(&numero);
    etq.numeroLote = numero ? lote : 0;
    etq.idParametroLote = e.parametro_lote;
    if (login_->UsandoLocalProducao) etq.idLocalProducao = login_->ID_Local_Producao;
    etq.tipoEmbalagem = 1;
    etq.idOrdemVenda = detalhe("ID_ORDEM_VENDA");
    etq.idTabelaPcp = detalhe("ID_TABELA_PCP");
    etq.idItemTabelaPcp = detalhe("ID_ITEM_TABELA_PCP");
    etq.idLinhaProducao = login_->linha("ID_LINHA_PRODUCAO").toDouble();
    // A language of 0 means that none was chosen, and the default language is used.
    etq.idIdioma = e.idioma != 0 ? e.idioma : e.idioma_padrao;
    // This can bring up the message about an inactive layout while the request is still being
    // filled.
    etq.idLayoutImpressao = BuscaLayoutImpressao();
    etq.imprimeCodigoFabricaCodBar =
        !Q_ParametroNumeroEtiqueta.isEmpty() &&
        Q_ParametroNumeroEtiqueta.fieldByName("imprime_empresa").asInteger() == 1;
    etq.codigoFabricaCodBar = login_->linha("CODIGO_FABRICA").toString();
    etq.nomeTerminal = e.nomeTerminal;
    etq.pesoPadraoReal = e.vPesoPadraoReal;
    etq.pnlConfirmaPesagem = pnlEtiquetaExpedida;
    etq.TimerConfirmaPesagem = TimerEtiquetaLida;
    etq.qtdeVara = edtVaras->value();
    // The combo's index is used to position the query, so the list and the query must keep the
    // same row order. A hidden panel, or index -1 for no choice, leaves the container's id and
    // weight at their defaults.
    if (pnlRecipiente->isVisible() && cmbRecipienteIndustrial->currentIndex() >= 0) {
        forms::posiciona(Q_RecipienteIndustrial, cmbRecipienteIndustrial->currentIndex());
        etq.idRecipienteIndustrial =
            Q_RecipienteIndustrial.fieldByName("ID_RECIPIENTE_INDUSTRIAL").asFloat();
        etq.pesoRecipiente = Q_RecipienteIndustrial.fieldByName("PESO").asFloat();
    }
    etq.taraTotalVara = e.vTaraTotalVara;
    ligaPedido(etq);
    barrasDaQuantidade(etq);
}

// Pieces, tares and weights of the box.
void TF_ImpressaoEtiquetas::pesosDoPedido(labels::TEtiqueta& etq) const {
    const auto& e = estado;
    etq.qtdPC = static_cast<std::int32_t>(e.p_quantidade);
    etq.validaTara = true;
    // Each part is rounded before it is subtracted, and so is each difference, to keep small
    // binary remainders from adding up. With p_tara 2.5, p_pesoCarretilha 0.4, p_pesoGancheira
    // 0.3, peso_embalagem_agregado 0.2 and taraAgregada 0.1 the steps are 2.1, 1.8, 1.6 and
    // finally 1.7.
    etq.tara =
        arredonda(arredonda(arredonda(arredonda(e.pesagem.p_tara) - arredonda(e.p_pesoCarretilha)) -
                            arredonda(e.p_pesoGancheira)) -
                  arredonda(e.peso_embalagem_agregado)) +
        arredonda(e.taraAgregada);
    etq.taraEmbalagem = e.tara_embalagem;
    etq.taraCaixa = e.peso_embalagem_externa;
    etq.validaPeso = true;
    etq.pesoLiquido = e.Peso_Gravar;
    etq.pesoBruto = e.Peso_Gravar + e.taraAgregada;
}

// The box's dates; carcass lines ("T") have no freezing date or sex.
void TF_ImpressaoEtiquetas::datasDoPedido(labels::TEtiqueta& etq, const std::string& produto) {
    const auto& e = estado;
    const bool tendal = login_->v_origem == "T";
    // A production date set in estado wins over p_data, but the printed date and the counts of
    // validity and freezing days start from p_data.
    etq.dataProducao = e.data_producao.isNull() ? e.p_data : e.data_producao.toDateTime();
    etq.dataImpressa = e.p_data;
    etq.dataValidade = dataValidade(produto, tendal);
    etq.dataAbate = detalhe("data_abate");
    const double congelamento = detalhe("dias_congelamento").toDouble();
    if (!tendal && congelamento > 0) etq.dataCongelamento = somaDias(e.p_data, congelamento);
    if (!tendal && !detalhe("sexo").isNull()) etq.sexo = detalhe("sexo").toString();
}

// The first source that applies gives the expiry date: on carcass lines p_data plus the detail's
// days, even when they are 0; then the detail's own date; then its days when above 0; last the
// days in the product's record. With p_data on 10 March and 30 days the result is 9 April.
db::TDateTime TF_ImpressaoEtiquetas::dataValidade(const std::string& produto, bool tendal) {
    const double dias = detalhe("dias_validade").toDouble();
    if (tendal) return db::TDateTime{estado.p_data.value + dias};
    if (!detalhe("data_validade").isNull()) return detalhe("data_validade").toDateTime();
    if (dias > 0) return db::TDateTime{estado.p_data.value + dias};
    return db::TDateTime{estado.p_data.value + host::BuscaValor("VESKA_VEN.PRODUTO",
                                                                "DIAS_VALIDADE", "CODIGO_PRODUTO",
                                                                db::Variant(produto), "")
                                                   .toDouble()};
}

// The company stores the production of this line's origin on shelves.
bool TF_ImpressaoEtiquetas::estocaNaLinha() const {
    // Origins D and E share one company switch and M has its own; other origins, such as T or I,
    // give false without reading a parameter.
    const std::string& origem = login_->v_origem;
    if (origem == "D" || origem == "E")
        return Q_Parametros.fieldByName("utiliza_estocagem_producao").asInteger() == 1;
    return origem == "M" && Q_Parametros.fieldByName("utiliza_estocagem_miudos").asInteger() == 1;
}

// Movement type and kind: production, or those of reprocessing and reclassification lots.
void TF_ImpressaoEtiquetas::movimento(labels::TEtiqueta& etq) {
    const auto& e = estado;
    etq.tipoMovimento = e.tipo_movimento;
    etq.especieMovimento = e.v_especieMovimento;
    // Replaces the kind in any case, with padrao when the station has none, but the type only when
    // the company's column is not null; otherwise the type set above stays.
    const auto troca = [&](const char* coluna, const std::string& especie, const char* padrao) {
        etq.especieMovimento = especie.empty() ? padrao : especie;
        const auto tipo = Q_Parametros.fieldByName(coluna);
        if (!tipo.isNull()) etq.tipoMovimento = tipo.asFloat();
    };
    // Reclassification is tested second and so wins: a lot of operation RP with reclassifica set
    // first gets the reprocessing kind and then has it replaced, REP by RCL when the station names
    // no kinds.
    if (e.operacao_lote == "RP") troca("REPROCESSAMENTO", e.v_especieReprocessamento, "REP");
    if (e.reclassifica || e.operacao_lote == "RC")
        troca("RECLASSIFICACAO", e.v_especieReclassificacao, "RCL");
}

}  // namespace veska::station
