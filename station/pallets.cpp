// The open pallet of a palletised order item: the pallet panel, the open-pallet look-up and
// what follows its opening, the pallet before it, and the opening of a new pallet.
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

#include "host/session_helpers.h"
#include "labels/number_picture.h"
#include "station/login_window.h"
#include "station/pallet_statements.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Any unit other than "C" is treated as kilograms, matching the DECODE in kBuscaPallet, so the
// caption and the figure stay in the same unit.
bool emCaixas(const db::Variant& unidade) {
    return unidade.toString() == "C";
}

QString quantidade(double valor, bool caixas) {
    return QString::fromStdString(labels::formataNumero(valor, caixas ? "0" : ",0.000"));
}

// Pallet ids are held as doubles, so they are formatted as whole numbers for display.
QString textoId(double id) {
    return QString::fromStdString(labels::formataNumero(id, "0"));
}

}  // namespace

// Has to run before the other pallet methods, because it creates the labels they write to and
// gives the pallet datasets their SQL. The AfterOpen handler set here runs on each opening of
// Q_BuscaPallet, and habilitarPallet counts on that.
void TF_ImpressaoEtiquetas::criaPallet() {
    auto* valores = new QWidget(PnlPallet);
    auto* grade = new QGridLayout(valores);
    // The labels are children of valores, so Qt deletes them with the panel.
    const auto rotulo = [valores](const char* nome, const char* texto = "") {
        auto* l = new QLabel(QCoreApplication::translate("veska", texto), valores);
        l->setObjectName(nome);
        return l;
    };
    grade->addWidget(rotulo("lblPallet", QT_TRANSLATE_NOOP("veska", "Pallet")), 0, 0);
    grade->addWidget(lb_Pallet = rotulo("lb_Pallet"), 0, 1, 1, 2);
    const char* titulos[] = {QT_TRANSLATE_NOOP("veska", "Programado"),
                             QT_TRANSLATE_NOOP("veska", "Produzido"),
                             QT_TRANSLATE_NOOP("veska", "Saldo")};
    // These arrays point at the member pointers, so the loop can store each new label in its
    // member. All four arrays must keep the same order: i = 1 puts "Produzido", lb_Produzido and
    // lb_UndProduzido on grid row 2.
    QLabel** valoresPallet[] = {&lb_Programado, &lb_Produzido, &lb_Saldo};
    QLabel** unidades[] = {&lb_UndProgramado, &lb_UndProduzido, &lb_UndSaldo};
    const char* nomes[][2] = {{"lb_Programado", "lb_UndProgramado"},
                              {"lb_Produzido", "lb_UndProduzido"},
                              {"lb_Saldo", "lb_UndSaldo"}};
    for (int i = 0; i < 3; ++i) {
        grade->addWidget(rotulo("", titulos[i]), i + 1, 0);
        grade->addWidget(*valoresPallet[i] = rotulo(nomes[i][0]), i + 1, 1);
        grade->addWidget(*unidades[i] = rotulo(nomes[i][1]), i + 1, 2);
    }
    // Index 0 places the figures before the widgets already in the panel; the cast requires the
    // panel's layout to be a QHBoxLayout.
    static_cast<QHBoxLayout*>(PnlPallet->layout())->insertWidget(0, valores);
    btnReabrirPallet->hide();  // offered only while an empty pallet follows an earlier one
    Q_BuscaPallet.setSql(pallets::kBuscaPallet);
    Q_BuscaPallet.on(db::DatasetEvent::AfterOpen, [this](db::Query&) { Q_BuscaPalletAfterOpen(); });
    Q_BuscaPalletAnterior.setSql(pallets::kBuscaPalletAnterior);
    Q_LayoutPallet.setSql(pallets::kLayoutPallet);
    Q_Arquivos.setSql(pallets::kArquivos);
}

// Only 1 shows the panel; any other value hides it and leaves nId_Pallet as it was. Showing it is
// more than display: it looks for the item's open pallet, may close a full one through
// Q_BuscaPalletAfterOpen, and opens a new one when none is found and a product code is set.
void TF_ImpressaoEtiquetas::habilitarPallet(int ativa) {
    if (ativa != 1) {
        PnlPallet->hide();
        return;
    }
    PnlPallet->show();
    const auto& ordem = Q_OrdemProducao;
    const bool caixas = emCaixas(ordem.fieldByName("unidade_produzida_pallet").value());
    for (QLabel* l : {lb_UndProgramado, lb_UndProduzido, lb_UndSaldo})
        l->setText(caixas ? "Cx" : "Kg");
    lb_Programado->setText(
        quantidade(ordem.fieldByName("quantidade_produzida_pallet").asFloat(), caixas));
    const double almoxarifado = almoxarifadoDoPallet();
    const double item = ordem.fieldByName("id_item_tabela_pcp").asFloat();
    estado.nId_PalletAnterior = 0;
    Q_BuscaPallet.close();
    Q_BuscaPallet.setFloat("id_item_tabela_pcp", item);
    Q_BuscaPallet.setString("nome_terminal", estado.nomeTerminal);
    // The opening below can call encerraPallet through the AfterOpen handler, and that calls
    // habilitarPallet(1) again before open() returns. If the counter goes from 4 to 5 meanwhile,
    // the inner call has already set the pallet and its labels, and this outer call must stop.
    const int encerrados = palletsEncerrados;
    Q_BuscaPallet.open();
    // The look-up found the pallet full: its closing has opened the next one already.
    if (palletsEncerrados != encerrados) return;
    if (!Q_BuscaPallet.isEmpty()) {
        estado.nId_Pallet = Q_BuscaPallet.fieldByName("id_pallet").asFloat();
        if (Q_BuscaPallet.fieldByName("quantidade_produzida").asFloat() != 0)
            btnReabrirPallet->hide();
        else
            retomaAnterior();
    } else if (!estado.codigo_produto_new.empty()) {
        // Q_BuscaPallet was opened before this insert and has no row for the new pallet, so the
        // figures are set by hand: nothing produced, and a balance equal to the programmed
        // quantity.
        estado.nId_Pallet = AbrePallet(estado.codigo_produto_new, almoxarifado, item);
        lb_Produzido->setText("0");
        lb_Saldo->setText(lb_Programado->text());
        if (abreAnterior(estado.nId_Pallet)) ofereceAnterior();
    }
    // Written last because retomaAnterior may have replaced nId_Pallet with the previous pallet.
    lb_Pallet->setText(textoId(estado.nId_Pallet));
}

// The process's warehouse, else the line's production warehouse, else the material's.
double TF_ImpressaoEtiquetas::almoxarifadoDoPallet() const {
    // The process counts only while its panel is visible and its warehouse is above 0. The line's
    // warehouse is tested for null alone, so a 0 there is used as it stands.
    const auto& processo = login_->Q_Processo;
    if (pnlProcesso->isVisible() && processo.active() && !processo.isEmpty() &&
        processo.fieldByName("CODIGO_ALMOXARIFADO").asFloat() > 0)
        return processo.fieldByName("CODIGO_ALMOXARIFADO").asFloat();
    const db::Variant linha = login_->linha("CODIGO_ALMOXARIFADO_PRODUCAO");
    if (!linha.isNull()) return linha.toDouble();
    return Q_OrdemProducao.fieldByName("codigo_almoxarifado").asFloat();
}

// The pallet before `idPallet` of the order item; true when there is one.
bool TF_ImpressaoEtiquetas::abreAnterior(double idPallet) {
    const auto& ordem = Q_OrdemProducao;
    Q_BuscaPalletAnterior.close();
    Q_BuscaPalletAnterior.setFloat("id_item_tabela_pcp",
                                   ordem.fieldByName("id_item_tabela_pcp").asFloat());
    Q_BuscaPalletAnterior.setFloat("id_pallet", idPallet);
    Q_BuscaPalletAnterior.setInteger("pallet_distinto",
                                     ordem.fieldByName("pallet_distinto").asInteger());
    Q_BuscaPalletAnterior.setString("nome_terminal", estado.nomeTerminal);
    Q_BuscaPalletAnterior.setVariant("unidade_produzida",
                                     ordem.fieldByName("unidade_produzida_pallet").value());
    Q_BuscaPalletAnterior.open();
    // The statement takes a MAX and so returns a row even without a match; the test is therefore
    // on null and not on an empty dataset.
    return !Q_BuscaPalletAnterior.fieldByName("id_pallet").isNull();
}

// Needs a successful abreAnterior just before it, as the id comes from that row.
// nId_PalletAnterior is the pallet that b_reabrirpalletClick will reopen.
void TF_ImpressaoEtiquetas::ofereceAnterior() {
    estado.nId_PalletAnterior = Q_BuscaPalletAnterior.fieldByName("id_pallet").asFloat();
    btnReabrirPallet->setText(QCoreApplication::translate("veska", "<F6> Reabrir ") +
                              textoId(estado.nId_PalletAnterior));
    btnReabrirPallet->show();
}

// The open pallet is still empty: a reversal takes the previous pallet back when it has
// room again; otherwise "<F6> Reabrir" offers it.
void TF_ImpressaoEtiquetas::retomaAnterior() {
    if (!abreAnterior(estado.nId_Pallet)) return;
    const double programado = Q_BuscaPallet.fieldByName("quantidade_programada").asFloat();
    // The comparison is strict. With 40 programmed, a previous pallet holding 39 is reopened
    // without a question during a reversal, while one holding 40 is still full and is only
    // offered.
    if (estado.Estorno &&
        programado > Q_BuscaPalletAnterior.fieldByName("quantidade_produzida").asFloat()) {
        const double anterior = Q_BuscaPalletAnterior.fieldByName("id_pallet").asFloat();
        reabrePalletAnterior(estado.nId_Pallet, anterior);
        estado.nId_Pallet = anterior;
        estado.nId_PalletAnterior = 0;
        btnReabrirPallet->setText(QCoreApplication::translate("veska", "<F6> Reabrir ") +
                                  textoId(anterior));
        return;
    }
    ofereceAnterior();
}

// The empty pallet `atual` is discarded and `anterior` is open again, in one block.
void TF_ImpressaoEtiquetas::reabrePalletAnterior(double atual, double anterior) {
    db::Query q;
    q.setSql(pallets::kReabrePalletAnterior);
    q.setFloat("id_pallet", atual);
    q.setFloat("id_pallet_anterior", anterior);
    q.exec();
}

// Runs inside Q_BuscaPallet.open(), before the caller's next line. The row is copied to locals
// first and the closing comes last, because encerraPallet reopens this same dataset. With 40
// programmed and 40 produced the balance is 0 and the pallet closes here.
void TF_ImpressaoEtiquetas::Q_BuscaPalletAfterOpen() {
    if (Q_BuscaPallet.isEmpty()) return;
    const bool caixas = emCaixas(Q_OrdemProducao.fieldByName("unidade_produzida_pallet").value());
    const double produzido = Q_BuscaPallet.fieldByName("quantidade_produzida").asFloat();
    const double saldo = Q_BuscaPallet.fieldByName("saldo").asFloat();
    const double pallet = Q_BuscaPallet.fieldByName("id_pallet").asFloat();
    lb_Produzido->setText(quantidade(produzido, caixas));
    lb_Saldo->setText(quantidade(saldo, caixas));
    // abreAnterior stands first in the condition so that it runs even for a pallet with boxes,
    // keeping Q_BuscaPalletAnterior in step with the pallet found.
    if (!abreAnterior(pallet) || produzido != 0)
        btnReabrirPallet->hide();
    else
        ofereceAnterior();
    // An empty pallet is never full, even when the item programs nothing per pallet.
    if (saldo <= 0 && produzido > 0) encerraPallet(pallet);
}

// Returns the id of a pallet that is already committed. It reads desmontar_pallet_ler_etq_exp from
// Q_Parametros, so the parameters must be open before the call.
double TF_ImpressaoEtiquetas::AbrePallet(const std::string& codigoProduto, double almoxarifado,
                                         double item) {
    const db::Variant sequencial =
        host::BuscaValor("VESKA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO",
                         db::Variant(codigoProduto), "");
    // A pallet of no product could never be dispatched.
    if (sequencial.isNull() || sequencial.toDouble() == 0)
        throw std::runtime_error("Produto " + codigoProduto + " não encontrado!");
    // Drawn only after the product check, so a refused product uses up no number; having the id
    // beforehand also lets it be returned without reading the row back.
    const double id = host::ProximoSequencial("VESKA_PCP.SQ_PALLET");
    db::Query q;
    q.setSql(pallets::kAbrePallet);
    q.setFloat("id_pallet", id);
    q.setVariant("sequencial_produto", sequencial);
    q.setFloat("codigo_almoxarifado", almoxarifado);
    q.setVariant("desmontar_automatico",
                 Q_Parametros.fieldByName("desmontar_pallet_ler_etq_exp").value());
    q.setFloat("id_item_tabela_pcp", item);
    q.setString("nome_terminal", estado.nomeTerminal);
    q.exec();
    return id;
}

}  // namespace veska::station
