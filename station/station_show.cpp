// Opening the station and changing its line or process.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "forms/query_list.h"
#include "host/session_helpers.h"
#include "host/workstation.h"
#include "platform/io/packet_framer.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_queries.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Ties a line's process type to the origin code stored in the state, the caption shown and the
// parameter column that says whether its weighing is automatic.
struct OrigemDaLinha {
    const char* tipo;
    const char* origem;
    const char* legenda;
    const char* pesagemAutomatica;
};

// Type and origin are equal except for "D", which is stored as "P". Two columns serve two types
// each, so changing one of those parameters affects both.
constexpr OrigemDaLinha kOrigens[] = {
    {"D", "P", QT_TRANSLATE_NOOP("veska", "Desossa"), "impressao_automatica_producao"},
    {"E", "E", QT_TRANSLATE_NOOP("veska", "Embutidos"), "impressao_automatica_producao"},
    {"M", "M", QT_TRANSLATE_NOOP("veska", "Miúdos"), "impressao_automatica_miudos"},
    {"I", "I", QT_TRANSLATE_NOOP("veska", "Industrializados"), "impressao_automatica_miudos"},
    {"T", "T", QT_TRANSLATE_NOOP("veska", "Tendal"), "impressao_automatica_tendal"},
};

// The result points into the constant table and stays valid; an unknown or empty type gives null,
// which the callers test.
const OrigemDaLinha* origemDe(const std::string& tipo) {
    for (const auto& o : kOrigens)
        if (tipo == o.tipo) return &o;
    return nullptr;
}

void cinza(QWidget* w, bool cinza) {
    w->setStyleSheet(cinza ? "background: #c0c0c0;" : "background: white;");
}

}  // namespace

void TF_ImpressaoEtiquetas::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    // An exception must not escape into Qt's event dispatch, so it is reported here and ends the
    // opening.
    try {
        FormShow();
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
        close();  // a station that could not be set up does not stay open
    }
}

// Returns the entry to its starting state, both on opening and on a change of line or process. The
// product, its button and the pieces stay disabled until Habilita_Desabilita_Botoes(true).
void TF_ImpressaoEtiquetas::reiniciaEntrada() {
    estado.vUtilizaPrePesagem = false;
    estado.qtdePecaLoteOld = 0;
    estado.generica = 1;
    estado.multiplas_etiquetas = false;
    estado.utilizaControlePC = false;
    estado.DataProducaoDataAbate = false;
    estado.verifica_tara = false;
    estado.pesagem.pesagemAtiva = false;
    estado.leituraEtiquetaPorcionado = false;
    gbRastreabilidadePc->hide();
    estado.idioma = 0;
    estado.replicar = 0;
    Label22->clear();
    Edit2->clear();
    // The server's date is a day count from the base date given here. The cast drops the time of
    // day: 45000.75 adds 45000 days, and the .75, which is 18:00, is lost.
    AdrockDateTimeEdit1->setDate(
        QDate(1899, 12, 30).addDays(static_cast<qint64>(host::DataHoraServidor().value)));
    Label5->clear();
    Label14->setText(QString::fromStdString(host::UsuarioBanco()));
    estado.Operacao = "PR";
    estado.numero_caixa.clear();
    estado.reclassifica = false;
    estado.producao = false;
    estado.Estorno = false;
    estado.layout_padrao = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, SpeedButton1, AdrockSpinEdit1})
        w->setEnabled(false);
    cinza(Edit2, true);
    cinza(AdrockSpinEdit1, true);
}

// The order matters. Parameters are opened before the steps that read them, and scales are listed,
// then selected, then connected. An exception in a step skips the rest and closes the window
// through showEvent.
void TF_ImpressaoEtiquetas::FormShow() {
    reiniciaEntrada();
    estado.p_pesoCarretilha = 0;
    estado.p_pesoGancheira = 0;
    estado.codigoEAN13Lido.clear();
    estado.codigoEAN13LidoOld.clear();
    estado.pesagem.p_tara = 0;
    const db::Variant rendimento = host::BuscaConfiguracao("utiliza_rendimento");
    // A setting that is not configured counts as 0, so later code never sees a null here.
    estado.utiliza_rendimento = rendimento.isNull() ? db::Variant(0) : rendimento;
    estado.v_permite_data_abate_impres_etq =
        host::BuscaConfiguracao("permite_data_abate_impres_etq").toInt() == 1;
    forms::preencheLista(*DBLookupComboBox2, login_->Q_Linha, "ID_LINHA_PRODUCAO", "DESCRICAO");
    login_->AjustaProcessos();  // the panels and width of the line, now that the station exists
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    abreQ_Parametros();
    estado.vHabilitado_UE = Q_Parametros.fieldByName("habilitado_ue").asInteger() == 1;
    abreBalancas();
    selecionaBalanca();
    configuraTerminal();
    travaConfirmacao();
    aplicaOrigem();
    // Cannot be null at this point, because Q_ParametrosAfterOpen has already refused a null
    // PRODUCAO.
    estado.tipo_movimento = Q_Parametros.fieldByName("PRODUCAO").asFloat();
    ajustaUsuario();
    abreNumeroEtiqueta();
    habilitaEstorno();
    passo(&PassosEstacao::abreOrdemProducao);
    estado.nomeTerminal = host::NomeTerminal();
    passo(&PassosEstacao::loteAbate);
    edtEtiqueta->setEnabled(false);
    cinza(edtEtiqueta, true);
    pnlParar->setVisible(Q_Parametros.fieldByName("utiliza_controle_paradas").asInteger() == 1);
    if (pnlParar->isVisible()) passo(&PassosEstacao::controleParadas);
    if (pnlProdutosProcessos->isVisible()) passo(&PassosEstacao::progressoProdutos);
    lblEtiquetaExpedida->setAlignment(Qt::AlignCenter);
    lblEtiquetaExpedida->setWordWrap(true);
    lblEtiquetaExpedida->setText("Pesagem\r\nRealizada");
    passo(&PassosEstacao::recipiente);
    estado.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    passo(&PassosEstacao::resumoProducao);
    // The starting point for DBLookupComboBox2CloseUp, which resets the order only when the line's
    // text differs from this.
    textoLinhaAnterior_ = DBLookupComboBox2->currentText();
}

void TF_ImpressaoEtiquetas::abreQ_Parametros() {
    Q_Parametros.close();
    Q_Parametros.setSql(sql::kParametros);
    Q_Parametros.setFloat("codigo_empresa", empresa());
    Q_Parametros.open();
    // Called by hand after each opening, so the species in the state always belong to the company
    // just loaded.
    Q_ParametrosAfterOpen();
}

void TF_ImpressaoEtiquetas::Q_ParametrosAfterOpen() {
    // Turns a movement type from the parameters into its species code; a null type gives an empty
    // string without a lookup.
    const auto especie = [this](const char* coluna) {
        const db::Variant tipo =
            Q_Parametros.isEmpty() ? db::Variant() : Q_Parametros.fieldByName(coluna).value();
        if (tipo.isNull()) return std::string();
        return host::BuscaValor("VESKA_MAT.TIPO_MOVIMENTACAO", "CODIGO_ESPECIE",
                                "CODIGO_TIPO_MOVIMENTACAO", tipo, "")
            .toString();
    };
    // Only the production type is mandatory. It is checked before a species is assigned, so a
    // failure leaves the earlier ones unchanged; reprocessing and reclassification may be empty.
    if (Q_Parametros.isEmpty() || Q_Parametros.fieldByName("PRODUCAO").isNull())
        throw std::runtime_error(
            "É necessário configurar a especie de movimentação da produção nos Parâmetros de "
            "Produção!");
    estado.v_especieMovimento = especie("PRODUCAO");
    estado.v_especieReprocessamento = especie("REPROCESSAMENTO");
    estado.v_especieReclassificacao = especie("RECLASSIFICACAO");
}

// Only locks and never unlocks. Types "D" and "E", or replicar at 1, leave the confirm button as
// it was.
void TF_ImpressaoEtiquetas::travaConfirmacao() {
    if (estado.replicar == 1 || login_->v_origem == "D" || login_->v_origem == "E") return;
    BitBtn3->setEnabled(false);
    acende(LedConfirma, false);
}

// Reads v_origem, so it must follow any change to it. An unknown type leaves the origin and its
// caption empty. For type "D" the origin becomes "P" and the caption "Desossa".
void TF_ImpressaoEtiquetas::aplicaOrigem() {
    const OrigemDaLinha* o = origemDe(login_->v_origem);
    estado.Origem = o ? o->origem : "";
    Label15->setText(o ? QCoreApplication::translate("veska", o->legenda) : QString());
    forms::setSourceText(*B_Producao, login_->v_origem == "E"
                                          ? QT_TRANSLATE_NOOP("veska", "F1-Embutidos")
                                          : QT_TRANSLATE_NOOP("veska", "<F1> Pr&odução"));
    btnSegundaVia->setEnabled(true);
    btnUltimaEtiqueta->setEnabled(true);
    habilitaEstorno();
}

// Needs Q_Parametros open on a row when the type is known; an unknown type answers false without
// touching the query. ConfiguraPesoPadrao uses it to reset CheckBox2 for a new product.
bool TF_ImpressaoEtiquetas::pesagemAutomaticaDaOrigem() const {
    const OrigemDaLinha* o = origemDe(login_->v_origem);
    return o && Q_Parametros.fieldByName(o->pesagemAutomatica).asInteger() == 1;
}

// "T" allows reversing a chosen label and the last one, "U" only the last. Another value, no row
// or a closed query disables both buttons.
void TF_ImpressaoEtiquetas::habilitaEstorno() {
    const auto& q = login_->Q_DireitosUsuarioEstorno;
    const std::string tipo = q.active() && !q.isEmpty()
                                 ? q.fieldByName("TIPO_PERMISSAO_ESTORNO").asString()
                                 : std::string();
    btnEstorno->setEnabled(tipo == "T");
    btnEstornoUltima->setEnabled(tipo == "T" || tipo == "U");
}

void TF_ImpressaoEtiquetas::ajustaUsuario() {
    // Starts disabled whatever the user's right; ConfiguraPesoPadrao enables it once a product
    // allows it.
    CheckBox5->setEnabled(false);
    ndtPesoPadrao->hide();
    Q_Usuario.close();
    Q_Usuario.setSql(sql::kUsuario);
    Q_Usuario.open();
    if (Q_Usuario.isEmpty()) return;
    CheckBox5->setVisible(Q_Usuario.fieldByName("UTILIZA_PESO_PADRAO").asInteger() == 1);
    estado.permite_alterar_data_impressa =
        Q_Usuario.fieldByName("PERMITE_ALTERAR_DATA_IMPRESSA").asInteger() == 1;
}

void TF_ImpressaoEtiquetas::abreNumeroEtiqueta() {
    estado.vEmpresaEtiqueta = login_->linha("CODIGO_FABRICA").toString();
    Q_ParametroNumeroEtiqueta.close();
    Q_ParametroNumeroEtiqueta.setSql(sql::kParametroNumeroEtiqueta);
    Q_ParametroNumeroEtiqueta.setFloat("codigo_empresa", empresa());
    Q_ParametroNumeroEtiqueta.open();
    // Stops only when all three hold: the line has no factory code, the company has a label-number
    // row, and that row says to print the company.
    if (estado.vEmpresaEtiqueta.empty() && !Q_ParametroNumeroEtiqueta.isEmpty() &&
        Q_ParametroNumeroEtiqueta.fieldByName("imprime_empresa").asInteger() == 1)
        throw std::runtime_error(
            "É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!");
}

void TF_ImpressaoEtiquetas::preencheProcessos() {
    forms::preencheLista(*cmbProcessoDetalhe, login_->Q_Processo, "ID_PROCESSO",
                         "DESCRICAO_PROCESSO");
}

void TF_ImpressaoEtiquetas::reiniciaOrdem() {
    cmbPrioridadeOP->setCurrentIndex(-1);
    cmbPrioridadeOP->setEnabled(false);
    // The list under key 9 is cleared before the order step runs again, so that step does not
    // start from the earlier choice.
    host::LimpaClausulaIn(9);
    passo(&PassosEstacao::abreOrdemProducao);
}

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp() {
    // Both windows share the login's line query. The row is moved first, the login's box is set to
    // match, and then the scroll handler runs by hand; the steps below read the new line from that
    // query.
    forms::posiciona(login_->Q_Linha, DBLookupComboBox2->currentIndex());
    login_->DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->currentIndex());
    login_->Q_LinhaAfterScroll();
    if (pnlParar->isVisible()) passo(&PassosEstacao::controleParadas);
    abreQ_Parametros();
    // Picking the same line again keeps the order, since the text has not changed.
    if (DBLookupComboBox2->currentText() != textoLinhaAnterior_) {
        reiniciaOrdem();
        textoLinhaAnterior_ = DBLookupComboBox2->currentText();
    }
    reiniciaPelaOrigem();
    estado.pesagem.pesagemAtiva = false;
    estado.verifica_tara = false;
    travaConfirmacao();
    // Leaves standard weight before the new line starts: link button off, confirmation locked, the
    // three weights zeroed and then the box unticked.
    if (CheckBox5->isChecked()) {
        b_Liga->setChecked(false);
        acende(LedConfirma, false);
        BitBtn3->setEnabled(false);
        ndtPesoPadrao->clear();
        passo(&PassosEstacao::pesoPadrao);
        for (QLabel* l : {lblPesoBruto, lblTara, lblPesoLiq}) l->setText("0.000");
        CheckBox5->setChecked(false);
    }
    aplicaOrigem();
    estado.tipo_movimento = Q_Parametros.fieldByName("PRODUCAO").asFloat();
    // Connections are rebuilt only for another company. The packet reader is detached before
    // fechaBalancas deletes the ports. Otherwise the scales stay and the production button is
    // enabled directly, which abreBalancas does only if it finds scales.
    if (empresaBalancas_ != empresa()) {
        ComDataPacketBalanca->setPort(nullptr);
        fechaBalancas();
        abreBalancas();
        selecionaBalanca();
        configuraTerminal();
    } else {
        B_Producao->setEnabled(true);
    }
    ajustaUsuario();
    abreNumeroEtiqueta();
    habilitaEstorno();
    passo(&PassosEstacao::loteAbate);
    edtEtiqueta->setEnabled(false);
    if (pnlProdutosProcessos->isVisible()) passo(&PassosEstacao::progressoProdutos);
    // Hides the button for the old line's packages; AbreGRF shows it again when an order has some.
    btnCarregarGRF->hide();
    passo(&PassosEstacao::recipiente);
}

// What a change of line or process resets: the origin, automatic weighing, the entry, the
// balance button and the pieces.
void TF_ImpressaoEtiquetas::reiniciaPelaOrigem() {
    // Must come first: the automatic-weighing choice below, and aplicaOrigem afterwards, depend on
    // the new type.
    login_->v_origem = login_->linha("TIPO_PROCESSO").toString();
    const OrigemDaLinha* o = origemDe(login_->v_origem);
    if (estado.parametroPeriferico.protocoloBalancaPrix != 1)
        CheckBox2->setChecked(o && Q_Parametros.fieldByName(o->pesagemAutomatica).asInteger() == 1);
    // Runs after CheckBox2 is set, because that tick's handler writes replicar and this puts it
    // back to 0.
    reiniciaEntrada();
    B_SaldoProducao->setEnabled(false);
    // When the line does not ask for the number of pieces, it is fixed at 1 and the operator need
    // not type it.
    if (login_->linha("INFORMAR_QTDE_PECAS").toInt() == 0) AdrockSpinEdit1->setValue(1);
}

// Unlike a change of line, this resets the order even when the same process is picked again, and
// it reloads neither the parameters nor the scales, as the company stays the same.
void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp() {
    forms::posiciona(login_->Q_Processo, cmbProcessoDetalhe->currentIndex());
    login_->cmbProcessos->setCurrentIndex(cmbProcessoDetalhe->currentIndex());
    reiniciaOrdem();
    textoLinhaAnterior_ = DBLookupComboBox2->currentText();
    reiniciaPelaOrigem();
    B_Producao->setEnabled(true);
    Label5->clear();
    edtEtiqueta->setEnabled(false);
    if (pnlProdutosProcessos->isVisible()) passo(&PassosEstacao::progressoProdutos);
}

// True opens product entry. False clears it, locks it and hands over to the label box instead, so
// the two are not open for typing together. AbortaProcesso is set to the opposite of the argument.
void TF_ImpressaoEtiquetas::Habilita_Desabilita_Botoes(bool situacao) {
    AdrockDateTimeEdit1->setEnabled(Checkbox_Data->isChecked());
    if (situacao) {
        Edit2->setEnabled(true);
        SpeedButton1->setEnabled(true);
        // Pieces can be typed only if the line asks for them and the product does not require its
        // label to be read.
        const bool pecas = login_->linha("INFORMAR_QTDE_PECAS").toInt() == 1 &&
                           !estado.vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setEnabled(pecas);
        cinza(AdrockSpinEdit1, !pecas);
        BitBtn3->setEnabled(true);
        B_Lote->setEnabled(true);
        // Restores the reversal buttons by the user's right instead of simply enabling them, so a
        // user limited to "U" does not gain the full reversal.
        habilitaEstorno();
        // Colour only: the box stays enabled but looks grey when the line identifies products by
        // "B" and LOCALIZA_OP_SAID_PROD_CODBARRA is 0.
        cinza(Edit2, login_->linha("IDENTIFICA_PRODUTO_PRODUZIR").toString() == "B" &&
                         login_->linha("LOCALIZA_OP_SAID_PROD_CODBARRA").toInt() == 0);
        btnUltimaEtiqueta->setEnabled(true);
        estado.AbortaProcesso = false;
        return;
    }
    Edit2->clear();
    AdrockSpinEdit1->clear();
    Label5->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, SpeedButton1, AdrockSpinEdit1})
        w->setEnabled(false);
    // May leave the confirm button enabled: for types "D" and "E", or with replicar at 1, it does
    // nothing.
    travaConfirmacao();
    for (QWidget* w :
         std::initializer_list<QWidget*>{B_Lote, btnEstorno, btnEstornoUltima, btnUltimaEtiqueta})
        w->setEnabled(false);
    cinza(Edit2, true);
    cinza(AdrockSpinEdit1, true);
    B_Producao->setEnabled(true);
    edtEtiqueta->setEnabled(true);
    cinza(edtEtiqueta, false);
    estado.AbortaProcesso = true;
}

}  // namespace veska::station
