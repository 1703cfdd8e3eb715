// The slaughter-lot panel of the station: when an order wants the slaughter lots of each
// box, the grid where the operator lists them, its checks against the order's raw material,
// the pieces they add up to, and the summary of the newest box's lots.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "host/enable_controls.h"
#include "host/standard_message.h"
#include "station/login_window.h"
#include "station/lot_statements.h"
#include "station/messages.h"
#include "station/slaughter_lot_grid.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

constexpr int kAlturaComLoteAbate = 757;
constexpr int kLinhasResumoLote = 5;

void somenteLeitura(QSpinBox* caixa, bool sim) {
    caixa->setReadOnly(sim);
    caixa->setStyleSheet(sim ? "background: #f0f0f0; color: #a0a0a0;"
                             : "background: white; color: black;");
}

}  // namespace

void TF_ImpressaoEtiquetas::AjustaPainelLoteAbate() {
    if (!DBCtrlGrid2) criaResumoLote();
    bool quer = detalhe("LOTE_ABATE_ETIQUETA").toInt() == 1;
    if (quer && login().linha("LOTE_ABATE_ETIQUETA_OP_DESTINO").toInt() == 1)
        quer = DestinoExigeLoteAbate(detalhe("id_ordem_venda").toDouble());
    pnlLoteAbate->setVisible(quer);
    pnlResumoLote->setVisible(quer);
    if (quer) {
        resize(width(), kAlturaComLoteAbate);
        // The grid counts the pieces.
        somenteLeitura(AdrockSpinEdit1, true);
        abreResumoLote();
        move(x(), 0);
        return;
    }
    resize(width(), kAlturaComLoteAbate - pnlLoteAbate->height());
    somenteLeitura(AdrockSpinEdit1, login().linha("INFORMAR_QTDE_PECAS").toInt() != 1 ||
                                        estado.vProdutoExigeLeituraEtiqueta);
}

// The sales order's destination, or the domestic one when the order names none, says
// whether its labels carry slaughter lots.
bool TF_ImpressaoEtiquetas::DestinoExigeLoteAbate(double idOrdemVenda) {
    db::Query q;
    q.setSql(lotes::kDestinoLoteAbate);
    q.setFloat("id_ordem_venda", idOrdemVenda);
    q.open();
    return !q.isEmpty() && q.fieldByName("lote_abate_testeira").asInteger() == 1;
}

void TF_ImpressaoEtiquetas::PreparaLoteAbate(double ordem) {
    if (!pnlLoteAbate->isVisibleTo(this)) return;
    gradeLoteAbate->editavel(true);
    if (ordem != 0) {
        Q_LoteAbateOrdemProducao.close();
        Q_LoteAbateOrdemProducao.setSql(lotes::kLoteAbateOrdemProducao);
        Q_LoteAbateOrdemProducao.setFloat("id_tabela_pcp", ordem);
        Q_LoteAbateOrdemProducao.setFloat("sequencia", 0);
        Q_LoteAbateOrdemProducao.open();
    }
    gradeLoteAbate->fecha();
    AdrockSpinEdit1->setValue(0);
    estado.qtdePecaLoteOld = 0;
    gradeLoteAbate->abre();
}

// The lots of the newest box of the product in the order, as a proposal for the next box;
// a suggested row that fails its check ends the proposal.
void TF_ImpressaoEtiquetas::SugereUltimoLoteAbate() {
    GradeLoteAbate& grade = *gradeLoteAbate;
    try {
        if (grade.aberta() && grade.atual() >= 0 && grade.linhaAtual().sequencia.isNull())
            grade.apaga();
        if (!grade.aberta() || !grade.vazia()) return;
        Q_UltimoLoteInformado.close();
        Q_UltimoLoteInformado.setSql(lotes::kUltimoLoteInformado);
        Q_UltimoLoteInformado.setVariant("codigo_produto", detalhe("codigo_produto"));
        Q_UltimoLoteInformado.setFloat("id_tabela_pcp", ordemAtual());
        Q_UltimoLoteInformado.open();
        for (; !Q_UltimoLoteInformado.eof(); Q_UltimoLoteInformado.next()) {
            grade.insere(false);
            grade.dbeNumeroLote->setText(
                QString::fromStdString(Q_UltimoLoteInformado.fieldByName("sequencia").asString()));
            grade.dbeQuantidadePecas->setText(QString::fromStdString(
                Q_UltimoLoteInformado.fieldByName("quantidade_peca").asString()));
            if (!grade.posta()) {
                grade.cancela();
                return;
            }
        }
    } catch (const std::exception&) {
        // A proposal that cannot be read leaves the rows posted so far.
    }
}

void TF_ImpressaoEtiquetas::SomaPecasLoteAbate() {
    int soma = 0;
    for (const auto& lote : lotesAbate.grade) soma += lote.quantidadePeca;
    AdrockSpinEdit1->setValue(soma);
}

// A lot typed must be raw material of the order, and carry pieces.
bool TF_ImpressaoEtiquetas::ValidaLoteOP(LoteAbateCaixa& linha) {
    const QString pecas = gradeLoteAbate->dbeQuantidadePecas->text().trimmed();
    if (pecas.isEmpty() || pecas == "0") return true;
    Q_LoteAbateOrdemProducao.close();
    Q_LoteAbateOrdemProducao.setSql(lotes::kLoteAbateOrdemProducao);
    Q_LoteAbateOrdemProducao.setFloat("id_tabela_pcp", ordemAtual());
    Q_LoteAbateOrdemProducao.setVariant("sequencia", linha.sequencia);
    Q_LoteAbateOrdemProducao.open();
    if (Q_LoteAbateOrdemProducao.isEmpty()) {
        host::ExibeMensagemPadrao(traduz("Lote de Abate %1 não informado na Matéria-Prima da OP!")
                                      .arg(gradeLoteAbate->dbeNumeroLote->text().trimmed()),
                                  15, false);
        gradeLoteAbate->dbeNumeroLote->setFocus();
        return false;
    }
    if (pecas.toInt() <= 0) {
        host::ExibeMensagemPadrao(traduz("É necessário Informar a Quantidade de Peças!"), 15,
                                  false);
        gradeLoteAbate->dbeQuantidadePecas->setFocus();
        return false;
    }
    linha.idLoteAbate = Q_LoteAbateOrdemProducao.fieldByName("id_lote_abate").value();
    linha.numeroLote = Q_LoteAbateOrdemProducao.fieldByName("numero_lote").asString();
    return true;
}

// The pieces box follows the row: a new row adds its pieces, an edited row replaces its
// old count.
bool TF_ImpressaoEtiquetas::antesDePostarLoteAbate(LoteAbateCaixa& linha, bool nova) {
    const GradeLoteAbate& grade = *gradeLoteAbate;
    if (!grade.dbeNumeroLote->text().trimmed().isEmpty() &&
        !grade.dbeQuantidadePecas->text().trimmed().isEmpty() && !ValidaLoteOP(linha))
        return false;
    const int pecas = linha.quantidadePeca;
    if (nova || pecas != estado.qtdePecaLoteOld) {
        const int base = nova ? AdrockSpinEdit1->value()
                              : std::max(AdrockSpinEdit1->value() - estado.qtdePecaLoteOld, 0);
        AdrockSpinEdit1->setValue(base + pecas);
        estado.qtdePecaLoteOld = pecas;
        Atualiza_Tara();
    }
    return true;
}

// While the operator lists the lots, the weights wait.
void TF_ImpressaoEtiquetas::entraGrupoLoteAbate() {
    SugereUltimoLoteAbate();
    host::HabilitaControles(*PnlPesos, false);
    estado.pesagem.pesagemAtiva = false;
    b_confirmaLote->setEnabled(true);
    BitBtn3->setEnabled(false);
}

void TF_ImpressaoEtiquetas::b_confirmaLoteClick() {
    GradeLoteAbate& grade = *gradeLoteAbate;
    if (grade.vazia()) {
        host::ExibeMensagemPadrao(
            traduz("É necessário Informar Lote Abate e a Quantidade de Peças!"), 15, false);
        return;
    }
    // A new row left untouched is dropped, as leaving it would.
    const bool intocada = grade.modo() == GradeLoteAbate::Modo::insere &&
                          grade.dbeNumeroLote->text().isEmpty() &&
                          grade.dbeQuantidadePecas->text().isEmpty();
    if (intocada)
        grade.cancela();
    else if (!grade.posta())
        return;
    // The empty row closes the list; the next visit to the grid starts on it.
    grade.insere(false);
    grade.posta();
    SomaPecasLoteAbate();
    host::HabilitaControles(*PnlPesos, true);
    estado.pesagem.pesagemAtiva = true;
    BitBtn3->setFocus();
    b_confirmaLote->setEnabled(false);
}

void TF_ImpressaoEtiquetas::teclaF3LoteAbate() {
    SugereUltimoLoteAbate();
    QWidget* foco = QApplication::focusWidget();
    const bool fora = !gradeLoteAbate->GroupBox3->isAncestorOf(foco);
    (foco == gradeLoteAbate->dbeNumeroLote ? gradeLoteAbate->dbeQuantidadePecas
                                           : gradeLoteAbate->dbeNumeroLote)
        ->setFocus();
    // Without a focus change seen (an inactive window), the entry is made here.
    if (fora && !b_confirmaLote->isEnabled()) entraGrupoLoteAbate();
}

void TF_ImpressaoEtiquetas::abreResumoLote() {
    DBCtrlGrid2->setRowCount(0);
    if (!Q_Resumo.active() || Q_Resumo.isEmpty()) return;
    Q_ResumoLote.close();
    Q_ResumoLote.setSql(lotes::kResumoLote);
    Q_ResumoLote.setVariant("id_lote_entrada", Q_Resumo.fieldByName("id_lote_entrada").value());
    Q_ResumoLote.open();
    for (int linha = 0; !Q_ResumoLote.eof() && linha < kLinhasResumoLote;
         ++linha, Q_ResumoLote.next()) {
        DBCtrlGrid2->insertRow(linha);
        DBCtrlGrid2->setItem(linha, 0,
                             new QTableWidgetItem(QString::fromStdString(
                                 Q_ResumoLote.fieldByName("numero_lote").asString())));
        DBCtrlGrid2->setItem(linha, 1,
                             new QTableWidgetItem(QString::fromStdString(
                                 Q_ResumoLote.fieldByName("quantidade_peca").asString())));
    }
}

}  // namespace veska::station
