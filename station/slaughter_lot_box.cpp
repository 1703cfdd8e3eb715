// The slaughter lots of a box as the confirmation and the label request see them: the lot
// grid's "Confirma (F5)" button, the check of the lots and the list the engine links.
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/base_window.h"
#include "platform/ui/guard.h"
#include "station/slaughter_lot_grid.h"
#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::criaLoteAbate() {
    gradeLoteAbate = new GradeLoteAbate(pnlLoteAbate, lotesAbate.grade);
    gradeLoteAbate->GroupBox3->setTitle(QCoreApplication::translate("veska", "Lote Abate (F3)"));
    b_confirmaLote = new QPushButton(gradeLoteAbate->GroupBox3);
    b_confirmaLote->setObjectName("b_confirmaLote");
    forms::setSourceText(*b_confirmaLote, QT_TRANSLATE_NOOP("veska", "Confirma (F5)"));
    b_confirmaLote->setAutoDefault(false);
    gradeLoteAbate->GroupBox3->layout()->addWidget(b_confirmaLote);
    (new QHBoxLayout(pnlLoteAbate))->addWidget(gradeLoteAbate->GroupBox3);
    gradeLoteAbate->antesDePostar = [this](LoteAbateCaixa& linha, bool nova) {
        return antesDePostarLoteAbate(linha, nova);
    };
    gradeLoteAbate->depoisDeMudar = [this] { SomaPecasLoteAbate(); };
    gradeLoteAbate->depoisDeRolar = [this] {
        estado.qtdePecaLoteOld = gradeLoteAbate->linhaAtual().quantidadePeca;
    };
    connect(b_confirmaLote, &QPushButton::clicked, this,
            ui::guarded([this] { b_confirmaLoteClick(); }));
    // Focus coming back from a message window is no entry; neither is a window being
    // taken down.
    connect(qApp, &QApplication::focusChanged, this,
            ui::guarded([this, grupo = QPointer<QGroupBox>(gradeLoteAbate->GroupBox3)](
                            QWidget* de, QWidget* para) {
                if (grupo && para && grupo->isAncestorOf(para) && de && de->window() == this &&
                    !grupo->isAncestorOf(de))
                    entraGrupoLoteAbate();
            }));
    Q_Resumo.addObserver([this](db::Query&, db::DatasetEvent evento) {
        if (evento == db::DatasetEvent::AfterOpen && DBCtrlGrid2 &&
            pnlResumoLote->isVisibleTo(this))
            abreResumoLote();
    });
    passos.lote = [](TF_ImpressaoEtiquetas& e) { e.B_LoteClick(); };
    passos.loteAbate = [](TF_ImpressaoEtiquetas& e) {
        e.AjustaPainelLoteAbate();
        e.PreparaLoteAbate(e.ordemAtual());
    };
    passos.loteAbateF3 = [](TF_ImpressaoEtiquetas& e) { e.teclaF3LoteAbate(); };
}

// The summary of the slaughter lots of the newest box, beside the box summary (made with
// the first panel adjustment: the summary panel comes after the grid).
void TF_ImpressaoEtiquetas::criaResumoLote() {
    DBCtrlGrid2 = new QTableWidget(0, 2, pnlResumoLote);
    DBCtrlGrid2->setObjectName("DBCtrlGrid2");
    DBCtrlGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGrid2->setFocusPolicy(Qt::NoFocus);
    DBCtrlGrid2->verticalHeader()->hide();
    DBCtrlGrid2->setHorizontalHeaderLabels({QCoreApplication::translate("veska", "Lote Abate"),
                                            QCoreApplication::translate("veska", "Quantidade")});
    (new QVBoxLayout(pnlResumoLote))->addWidget(DBCtrlGrid2);
}

bool TF_ImpressaoEtiquetas::loteAbatePendente() const {
    return b_confirmaLote->isEnabled() && b_confirmaLote->isVisibleTo(this);
}

bool TF_ImpressaoEtiquetas::enviaLotesAbate() const {
    return pnlLoteAbate->isVisibleTo(this) && detalhe("LOTE_ABATE_ETIQUETA").toInt() == 1;
}

// A box of an order that prints slaughter lots needs at least one lot; lots without pieces
// are dropped.
bool TF_ImpressaoEtiquetas::lotesAbateConferem() {
    if (!enviaLotesAbate()) return true;
    auto& grade = lotesAbate.grade;
    if (grade.empty())
        return recusaCaixa(
            QCoreApplication::translate("veska", "É necessário confirmar os Lotes <F3> "), 18);
    std::erase_if(grade, [](const LoteAbateCaixa& lote) { return lote.quantidadePeca == 0; });
    gradeLoteAbate->mostra();
    return true;
}

// The lots with pieces go with the request and into the summary of lots sent; the pieces
// box, which the grid fills, starts again at 0.
void TF_ImpressaoEtiquetas::listaLotesAbate(labels::TEtiqueta& etq) {
    if (!enviaLotesAbate()) return;
    etq.atualizaLoteAbate = 1;
    auto& lista = etq.listaLoteAbate.emplace();
    for (const auto& lote : lotesAbate.grade) {
        if (lote.quantidadePeca == 0) continue;
        lista.push_back({lote.numeroLote, {lote.idLoteAbate, db::Variant(lote.quantidadePeca)}});
        lotesAbate.resumo.push_back(lote);
    }
    AdrockSpinEdit1->setValue(0);
}

}  // namespace veska::station
