// The slaughter lots of a box as the confirmation and the label request see them: the lot
// grid's "Confirma (F5)" button, the check of the lots and the list the engine links.
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::criaLoteAbate() {
    b_confirmaLote =
        new QPushButton(QCoreApplication::translate("veska", "Confirma (F5)"), pnlLoteAbate);
    b_confirmaLote->setObjectName("b_confirmaLote");
    (new QHBoxLayout(pnlLoteAbate))->addWidget(b_confirmaLote);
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
