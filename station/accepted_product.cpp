// What an accepted product sets on the station: its description, proposed pieces, lot and
// weight range; then piece control, the printed date and the weighing armed for its box.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "platform/db/query.h"
#include "station/entry_rules.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// The destination whose piece control rules the order: the sales order's, else the first
// domestic one.
const char* const kDestinoAbate =
    "SELECT /*PRG# 4902*/ d.UTILIZA_CONTROLE_PECA, d.DATA_PRODUCAO_DATA_ABATE\n"
    "  FROM VESKA_PEC.DESTINO_ABATE d\n"
    " WHERE (:id_ordem_venda IS NOT NULL AND d.ID_DESTINO_ABATE =\n"
    "          (SELECT ov.ID_DESTINO_ABATE FROM VESKA_VEN.ORDEM_VENDA ov\n"
    "            WHERE ov.ID_ORDEM_VENDA = :id_ordem_venda))\n"
    "    OR (:id_ordem_venda IS NULL AND d.MERCADO_INTERNO = 1 AND d.TIPO_DESTINO = 'D')\n"
    " ORDER BY d.ID_DESTINO_ABATE";

void pintaPecas(QSpinBox* caixa, const PropostaPecas& p) {
    caixa->setValue(p.pecas);
    caixa->setReadOnly(!p.editavel);
    if (p.editavel || p.cinza)
        caixa->setStyleSheet(p.cinza ? "background: #c0c0c0;" : "background: white;");
}

}  // namespace

// Details found: packaging, description, pieces, lot, weight range and date; false when the
// entry stops.
bool TF_ImpressaoEtiquetas::aceitaDetalhes() {
    const std::string& origem = login_->v_origem;
    if ((origem == "D" || origem == "E" || origem == "M" || origem == "I") &&
        detalhe("id_embalagem").isNull()) {
        if (arquivoNaEstacao()) b_Liga->setChecked(false);
        mensagemEstacao("Este produto não possui embalagem! Favor rever o cadastro!", 13);
        limpaLote();
    }
    const bool tendal = origem == "T";
    if (tendal && detalhe("origem").toString() != "T") {
        mensagemEstacao("Este Produto não pertence à Linha de Produto Carne com Osso!", 11);
        Edit2->setFocus();
        return false;
    }
    mostraDescricao();
    if (tendal || estado.codigo_produto_new_pecas != estado.codigo_produto_old_pecas)
        propoePecas(tendal);
    if (!tendal && !loteDosDetalhes()) return false;
    const auto faixa =
        faixaPeso(detalhe("peso_bruto").toDouble(), detalhe("limite_minimo_peso").toDouble(),
                  detalhe("limite_maximo_peso").toDouble(), tendal);
    estado.peso_minimo = faixa.minimo;
    estado.peso_maximo = faixa.maximo;
    if (!tendal) CalculaDataProducao();
    // The internal-label check of the box; it keeps its result in the same flag.
    estado.vProdutoExigeLeituraEtiqueta = detalhe("EXIGE_ETIQUETA_INTERNA").toInt() == 1;
    passo(&PassosEstacao::etiquetaInterna);
    return true;
}

void TF_ImpressaoEtiquetas::propoePecas(bool tendal) {
    SituacaoPecas s;
    s.exigeEtiquetaInterna = detalhe("EXIGE_ETIQUETA_INTERNA").toInt() == 1;
    s.informaPecas = login_->linha("INFORMAR_QTDE_PECAS").toInt() == 1;
    s.embalagem = detalhe("quantidade_embalagem").toInt();
    if (!tendal) {
        s.porcionado = estado.leituraEtiquetaPorcionado;
        s.pecasPorcionado = estado.etiquetaPorcionado.quantidadePeca;
        s.loteAbateVisivel =
            detalhe("LOTE_ABATE_ETIQUETA").toInt() == 1 && pnlLoteAbate->isVisibleTo(this);
        s.minimo = detalhe("qtd_minima_pecas").toInt();
        s.maximo = detalhe("qtd_maxima_pecas").toInt();
    }
    pintaPecas(AdrockSpinEdit1, propostaPecas(s));
}

// The item's own lot, unless the operator fixed one; a lot without description stops.
bool TF_ImpressaoEtiquetas::loteDosDetalhes() {
    if (detalhe("id_parametro_lote").isNull() || estado.gerandoCaixaEmLoteEspecificadoPeloUsuario)
        return true;
    estado.parametro_lote = detalhe("id_parametro_lote").toDouble();
    estado.operacao_lote = detalhe("operacao_lote").toString();
    const QString numero = QString::fromStdString(detalhe("numero_lote").toString());
    Label22->setText(numero);
    const db::Variant descricao = host::BuscaValor(
        "VESKA_PCP.PARAMETRO_LOTE", "DESCRICAO", "NUMERO_LOTE", detalhe("numero_lote"),
        " codigo_empresa = " + std::to_string(static_cast<long long>(empresa())));
    if (descricao.isNull() || descricao.toString().empty()) {
        host::ExibeMensagemPadrao(
            "Parametro Lote Inválido!\rVerifique se a Descrição esta informada no Lote: " + numero,
            18, true);
        return false;
    }
    Label16->setText(QString::fromStdString(descricao.toString()));
    return true;
}

// Every accepted product: tare, standard weight, piece control and printed date; a portioned
// code weighs itself.
void TF_ImpressaoEtiquetas::concluiEntrada() {
    Atualiza_Tara();
    AtualizaPesoPadrao();
    controlePecas();
    ConfiguraDataImpressao();
    if (estado.leituraEtiquetaPorcionado) {
        AplicaPesoPadrao();
        if (CheckBox2->isChecked()) BitBtn3Click();
    }
    if (login_->arquivo_balanca.empty()) estado.pesagem.pesagemAtiva = true;
    AbreGRF();
}

void TF_ImpressaoEtiquetas::controlePecas() {
    estado.utilizaControlePC = false;
    estado.DataProducaoDataAbate = false;
    if (detalhe("operacao").toString() != "P") return;
    try {
        db::Query q;
        q.setSql(kDestinoAbate);
        q.setVariant("id_ordem_venda", detalhe("id_ordem_venda"));
        q.open();
        if (q.isEmpty()) return;
        estado.utilizaControlePC = q.fieldByName("UTILIZA_CONTROLE_PECA").asInteger() == 1 &&
                                   login_->linha("DESATIVAR_CONTROLE_PC_PRODUZ").toInt() != 1;
        estado.DataProducaoDataAbate = q.fieldByName("DATA_PRODUCAO_DATA_ABATE").asInteger() == 1;
    } catch (const std::exception&) {
        // A destination that cannot be read leaves piece control off.
    }
}

// After any entry, accepted or empty: Prix, the order box and the pre-label key.
void TF_ImpressaoEtiquetas::finalizaEntrada() {
    armaPrix();
    estado.codigoProtudoEtiquetaInterna.clear();
    if (Q_OrdemProducao.active() && !Q_OrdemProducao.isEmpty() &&
        cmbPrioridadeOP->currentIndex() < 0) {
        cmbPrioridadeOP->setCurrentIndex(Q_OrdemProducao.recNo());
        Atualiza_Tara();
        AtualizaPesoPadrao();
    }
    AjustaLeituraPreEtiqueta();
}

}  // namespace veska::station
