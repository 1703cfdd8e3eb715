// The pieces box and the production-date editor of the station's entry.
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "platform/io/serial_port.h"
#include "platform/ui/guard.h"
#include "station/product_entry.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Entering and leaving one control of the station (focus moving between windows is
// neither), and its Enter key, seen before the window's Enter-moves-on.
class FocoDoControle : public QObject {
  public:
    FocoDoControle(TF_ImpressaoEtiquetas& e, QWidget* controle, std::function<void()> entra,
                   std::function<void()> sai, std::function<void()> enter)
        : QObject(&e),
          controle_(controle),
          entra_(std::move(entra)),
          sai_(std::move(sai)),
          enter_(std::move(enter)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* alvo, QEvent* event) override {
        if (alvo != controle_ || !qobject_cast<TF_ImpressaoEtiquetas*>(controle_->window()))
            return false;
        const auto tipo = event->type();
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if ((tecla != Qt::Key_Return && tecla != Qt::Key_Enter) || !enter_) return false;
            ui::guarded(enter_)();
            return true;
        }
        if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return false;
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        const auto& passo = tipo == QEvent::FocusIn ? entra_ : sai_;
        if (passo) ui::guarded(passo)();
        return false;
    }

  private:
    QWidget* controle_;
    std::function<void()> entra_, sai_, enter_;
};

}  // namespace

void instalaPecasEDatas(TF_ImpressaoEtiquetas& e) {
    new FocoDoControle(
        e, e.AdrockSpinEdit1, [&e] { e.AdrockSpinEdit1Enter(); }, {},
        [&e] { e.Edit2->setFocus(); });
    new FocoDoControle(e, e.AdrockDateTimeEdit1, {}, [&e] { e.AdrockDateTimeEdit1Exit(); }, {});
    QObject::connect(e.AdrockSpinEdit1, &QSpinBox::valueChanged, &e,
                     ui::guarded([&e] { e.alteraEntrada(); }));
    QObject::connect(e.AdrockDateTimeEdit1, &QDateTimeEdit::dateTimeChanged, &e,
                     ui::guarded([&e] { e.alteraEntrada(); }));
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Enter() {
    if (!Edit2->text().isEmpty()) return;
    host::ExibeMensagemPadrao("Operação não permitida!\rInforme o produto que será produzido.", 15,
                              false);
    Edit2->setFocus();
}

// A changed count or date waits for a new weight.
void TF_ImpressaoEtiquetas::alteraEntrada() {
    estado.pesagem.pesagemAtiva = false;
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
}

void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1Exit() {
    if (estado.pesagem.arquivo_balanca.empty()) estado.pesagem.pesagemAtiva = true;
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    const db::TDateTime agora = host::DataHoraServidor();
    const QDate hoje = QDate(1899, 12, 30).addDays(static_cast<qint64>(agora.value));
    if (AdrockDateTimeEdit1->date() <= hoje) return;
    const qint64 ms = std::llround((agora.value - std::floor(agora.value)) * 86400000.0);
    AdrockDateTimeEdit1->setDateTime(
        QDateTime(hoje, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))));
    AdrockDateTimeEdit1->setFocus();
    throw std::runtime_error(" Data Não Pode Ser Maior Que A Atual !");
}

}  // namespace veska::station
