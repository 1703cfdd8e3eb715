// The order label ("Etiqueta O.P(F7)"): a label that names a production order selects that
// order, or the one its item's output was weighed for, and its product.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "forms/enter_key.h"
#include "forms/query_list.h"
#include "host/standard_message.h"
#include "platform/ui/guard.h"
#include "station/label_check_statements.h"
#include "station/label_codes.h"
#include "station/label_readings.h"
#include "station/messages.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Watches the application so that the edit's Enter is its own before the window moves on.
class EventosEtiquetaOrdem : public QObject {
  public:
    // As a child of the station the filter is freed with it, and Qt then drops it from the
    // application. A filter on the application sees an event before filters on the edit itself.
    explicit EventosEtiquetaOrdem(TF_ImpressaoEtiquetas& e)
        : QObject(&e), e_(e), edit_(e.edtEtiqueta) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* alvo, QEvent* event) override {
        // Events of the whole application pass through here, so those for other objects leave at
        // once.
        if (alvo != edit_) return false;
        // Events of a station being destroyed are no operator's.
        if (!qobject_cast<TF_ImpressaoEtiquetas*>(edit_->window())) return false;
        try {
            if (event->type() == QEvent::KeyPress && forms::isPlainEnter(*event)) {
                // Moving the focus causes the FocusOut handled below, which reads the label. Enter
                // is consumed even when Edit2 cannot take the focus.
                if (e_.Edit2->isEnabled() && e_.Edit2->isVisible()) e_.Edit2->setFocus();
                return true;
            }
            if (event->type() == QEvent::FocusOut) {
                const auto razao = static_cast<QFocusEvent*>(event)->reason();
                // Switching windows or opening a popup is not leaving the edit, so a partly typed
                // label is not looked up then.
                if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                    e_.edtEtiquetaExit();
            }
        } catch (...) {
            // Exceptions must not travel through Qt's event dispatch. After one, a key press
            // counts as handled, while a focus event still reaches the edit.
            ui::reportUnhandled(std::current_exception());
            return event->type() == QEvent::KeyPress;
        }
        return false;
    }

  private:
    TF_ImpressaoEtiquetas& e_;
    QLineEdit* edit_;
};

// The first product whose technical sheet takes the material of `produto` as raw material.
std::string produtoDaMateriaPrima(const std::string& produto) {
    db::Query q;
    q.setSql(leituras::kProdutoMateriaPrima);
    q.setString("codigo_produto", produto);
    q.open();
    return q.isEmpty() ? std::string() : q.fieldByName("codigo_produto").asString();
}

}  // namespace

void instalaEtiquetaOrdem(TF_ImpressaoEtiquetas& e) {
    // The object's parent owns it, so no pointer is kept.
    new EventosEtiquetaOrdem(e);
}

// Works in two stages: the label is resolved to an order and product through Q_BuscaOP, then that
// order must be found in the station's list, Q_OrdemProducao. A blank edit ends it at once, which
// also makes leaving the edit after a finished reading harmless.
void TF_ImpressaoEtiquetas::edtEtiquetaExit() {
    const QString lido = edtEtiqueta->text().trimmed();
    if (lido.isEmpty()) return;
    const EtiquetaOrdem etiqueta = leEtiquetaOrdem(lido);
    // Shared by both stages; clearing the edit keeps the rejected label from being looked up again
    // on the next exit.
    const auto naoLocalizada = [this] {
        host::ExibeMensagemPadrao(traduz("Ordem de Produção não Localizada para a Etiqueta Lida!"),
                                  15, false);
        Habilita_Desabilita_Botoes(false);
        edtEtiqueta->clear();
    };
    double ordem = inteiroDoCodigo(etiqueta.ordem);
    Q_BuscaOP.close();
    Q_BuscaOP.setSql(leituras::kBuscaOP);
    Q_BuscaOP.setFloat("id_tabela_pcp", ordem);
    Q_BuscaOP.setFloat("id_processo", processoSelecionado());
    Q_BuscaOP.setString("tipo_etiqueta", etiqueta.tipo);
    Q_BuscaOP.setString("codigo_produto", etiqueta.produto);
    Q_BuscaOP.open();
    if (Q_BuscaOP.isEmpty()) return naoLocalizada();
    // The row's order replaces the number read from the label, as the two can differ: a label
    // carrying 500 whose row names order 812 goes on with 812.
    if (Edit2->isEnabled()) {
        ordem = Q_BuscaOP.fieldByName("ID_TABELA_PCP").asFloat();
        const std::string daLinha = Q_BuscaOP.fieldByName("CODIGO_PRODUTO").asString();
        // An "OP" label of an order with a grouped process stands for the raw material, so the
        // product made from it is selected instead.
        const bool agrupado = etiqueta.tipo == "OP" &&
                              Q_BuscaOP.fieldByName("POSSUI_PROCESSO_AGRUPADO").asInteger() != 0;
        const std::string produto = agrupado ? produtoDaMateriaPrima(daLinha) : daLinha;
        // Setting the text does not run the exit logic, so Edit2Exit is called by hand, and only
        // for a product that differs from the one shown.
        if (Edit2->text().toStdString() != produto) {
            Edit2->setText(QString::fromStdString(produto));
            Edit2Exit();
        }
    }
    // This comes after Edit2Exit so that the search sees the list as the product change left it. A
    // closed query is treated like a missing order.
    if (!Q_OrdemProducao.active() ||
        !forms::localiza(Q_OrdemProducao, "ID_TABELA_PCP", db::Variant(ordem)))
        return naoLocalizada();
    // The record number is read after the search, so the box follows the order just found.
    cmbPrioridadeOP->setCurrentIndex(Q_OrdemProducao.recNo());
    edtEtiqueta->clear();
}

}  // namespace veska::station
