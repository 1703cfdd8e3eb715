// The station's keyboard: every key reaches the window's handler before its controls; and
// what entering a control does.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/ui/guard.h"
#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::keyPressEvent(QKeyEvent* event) {
    if (!teclaTratada(event->key(), event->modifiers())) TF_Single_Form5::keyPressEvent(event);
}

bool TF_ImpressaoEtiquetas::eventFilter(QObject* alvo, QEvent* event) {
    // Entering the line box or the process box empties the product box.
    if (event->type() == QEvent::FocusIn &&
        (alvo == DBLookupComboBox2 || alvo == cmbProcessoDetalhe))
        Edit2->clear();
    if (event->type() != QEvent::KeyPress) return TF_Single_Form5::eventFilter(alvo, event);
    auto* controle = qobject_cast<QWidget*>(alvo);
    if (!controle || controle == this || controle->window() != this) return false;
    auto* tecla = static_cast<QKeyEvent*>(event);
    try {
        return teclaTratada(tecla->key(), tecla->modifiers());
    } catch (...) {
        ui::reportUnhandled(std::current_exception());
        return true;
    }
}

bool TF_ImpressaoEtiquetas::teclaTratada(int tecla, Qt::KeyboardModifiers mods) {
    estado.teclaPressionada = static_cast<std::int16_t>(tecla);
    // Alt alone; with other shift keys the plain action applies.
    const bool alt =
        (mods & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier)) == Qt::AltModifier;
    switch (tecla) {
        case Qt::Key_F1:
            B_Producao->click();
            return true;
        case Qt::Key_F2:
            btnProduto->click();
            return true;
        case Qt::Key_F3:
            teclaF3();
            return true;
        case Qt::Key_F4:
            if (PnlPallet->isVisible()) btnEncerrarPallet->click();
            return true;
        case Qt::Key_F5:
            (loteAbatePendente() ? b_confirmaLote : BitBtn3)->click();
            return true;
        case Qt::Key_F6:
            if (alt && B_Tara->isEnabled()) B_Tara->click();
            if (!alt && PnlPallet->isVisible()) btnReabrirPallet->click();
            return true;
        case Qt::Key_F7:
            if (edtEtiqueta->isVisible()) edtEtiqueta->setFocus();
            return true;
        case Qt::Key_F8:
            btnUltimaEtiqueta->click();
            return true;
        case Qt::Key_F9:
            // The pre-label reading answers F9 even while its button is disabled.
            if (alt)
                B_Lote->click();
            else
                passo(&PassosEstacao::lerPreEtiqueta);
            return true;
        case Qt::Key_F10:
            btnSegundaVia->click();
            return true;
        case Qt::Key_F11:
            (alt ? btnEstornoUltima : btnEstorno)->click();
            return true;
        case Qt::Key_F12:
            if (pnlParar->isVisible()) btnParar->click();
            return true;
        default:
            return false;
    }
}

// The slaughter-lot grid while its panel is shown; otherwise the internal-label check, and
// the pieces box when that check does not take over.
void TF_ImpressaoEtiquetas::teclaF3() {
    if (pnlLoteAbate->isVisible()) {
        passo(&PassosEstacao::loteAbateF3);
        return;
    }
    passo(&PassosEstacao::etiquetaInterna);
    if (!estado.vProdutoExigeLeituraEtiqueta && AdrockSpinEdit1->isEnabled())
        AdrockSpinEdit1->setFocus();
}

}  // namespace veska::station
