/*
 * Turns events of single widgets into station steps through two event filters. One watches the
 * whole application and hands a control's focus changes and Enter key to callbacks; the other
 * watches a caption and toggles the button beside it. Each filter is a child of the window or the
 * caption, which deletes it.
 */
#include "station/control_events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

#include "platform/ui/guard.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

class CliqueNaLegenda : public QObject {
  public:
    CliqueNaLegenda(QLabel* legenda, QAbstractButton* marca) : QObject(legenda), marca_(marca) {
        legenda->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // Other events pass on to the caption; the release is consumed even when the button is
        // disabled or hidden.
        if (event->type() != QEvent::MouseButtonRelease) return false;
        if (marca_->isEnabled() && marca_->isVisible()) marca_->setChecked(!marca_->isChecked());
        return true;
    }

  private:
    QAbstractButton* marca_;
};

}  // namespace

FocoDoControle::FocoDoControle(TF_ImpressaoEtiquetas& e, QWidget* controle,
                               std::function<void()> entra, std::function<void()> sai,
                               std::function<void()> enter)
    : QObject(&e),
      controle_(controle),
      entra_(std::move(entra)),
      sai_(std::move(sai)),
      enter_(std::move(enter)) {
    qApp->installEventFilter(this);
}

bool FocoDoControle::eventFilter(QObject* alvo, QEvent* event) {
    // While the station window is being destroyed its class part is already gone and the cast
    // yields null, so a late focus event runs no callback on it.
    if (alvo != controle_ || !qobject_cast<TF_ImpressaoEtiquetas*>(controle_->window()))
        return false;
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if ((tecla != Qt::Key_Return && tecla != Qt::Key_Enter) || !enter_) return false;
        ui::guarded(enter_)();
        // Consuming Enter keeps it from the control and its window; focus events return false so
        // that the control still handles them.
        return true;
    }
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return false;
    const auto razao = static_cast<QFocusEvent*>(event)->reason();
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
    const auto& passo = tipo == QEvent::FocusIn ? entra_ : sai_;
    if (passo) ui::guarded(passo)();
    return false;
}

void ligaLegenda(QLabel* legenda, QAbstractButton* marca) {
    legenda->setBuddy(marca);
    new CliqueNaLegenda(legenda, marca);
}

}  // namespace veska::station
