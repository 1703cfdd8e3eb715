/*
 * Runs a print of several equal labels from a modal dialog. Showing it marks the station as being
 * in a multiple-label run and reads the company's maximum; printing checks the quantity, passes it
 * to the station's ImprimeEtiqueta and starts a timer. The timer polls the engine held in the
 * station's `estado.v_gera_etiqueta`, so the window stays responsive until the run ends. Closing
 * stops the engine, drops it and clears the mark. The last two functions tie the dialog and its
 * progress bars to the station.
 */
#include "station/quantity_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "host/error_sound.h"
#include "host/standard_message.h"
#include "host/success_sound.h"
#include "labels/label_engine.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/messages.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

constexpr int kVigiaMs = 100;

constexpr const char* kMaximo =
    "SELECT /* 6447 */ QUANTIDADE_MAX_ETIQ_MULTIPLA FROM VESKA_PCP.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

}  // namespace

TF_ImpressaoEtiquetaQuantidade::TF_ImpressaoEtiquetaQuantidade(TF_ImpressaoEtiquetas& estacao)
    : forms::TF_Global_Form5(&estacao, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      estacao_(estacao) {
    setObjectName("TF_ImpressaoEtiquetaQuantidade");
    SpeedButton2 = addButton("SpeedButton2", QT_TRANSLATE_NOOP("veska", "&Imprimir"));
    SpeedButton1 = addButton("SpeedButton1", QT_TRANSLATE_NOOP("veska", "&Cancela"));
    B_Sair = addButton("B_Sair", QT_TRANSLATE_NOOP("veska", "&Sair"),
                       QT_TRANSLATE_NOOP("veska", "Sair do programa"));
    auto* corpo = new QWidget(Panel_Client);
    auto* grade = new QGridLayout(corpo);
    auto* rotulo = new QLabel(traduz("Quantidade"), corpo);
    nedQtdEtq = new QLineEdit(corpo);
    nedQtdEtq->setObjectName("nedQtdEtq");
    // The validator only keeps the text numeric; SpeedButton2Click refuses an empty or zero
    // quantity, and nedQtdEtqExit applies the company's maximum.
    nedQtdEtq->setValidator(new QIntValidator(0, 999999, nedQtdEtq));
    Gauge1 = new QProgressBar(corpo);
    Gauge1->setObjectName("Gauge1");
    Label2 = new QLabel(corpo);
    Label2->setObjectName("Label2");
    BarEtiquetas = new QStatusBar(corpo);
    BarEtiquetas->setObjectName("BarEtiquetas");
    grade->addWidget(rotulo, 0, 0);
    grade->addWidget(nedQtdEtq, 0, 1);
    grade->addWidget(Gauge1, 1, 0, 1, 2);
    grade->addWidget(Label2, 2, 0, 1, 2);
    grade->addWidget(BarEtiquetas, 3, 0, 1, 2);
    clientLayout()->addWidget(corpo);
    Q_Parametros.setSql(kMaximo);
    PlayerOk = new host::ErrorSoundPlayer(this);
    PlayerOk->setObjectName("PlayerOk");
    PlayerOk->setFileName(host::successSoundFile());
    vigia_ = new QTimer(this);
    vigia_->setInterval(kVigiaMs);
    connect(vigia_, &QTimer::timeout, this, ui::guarded([this] { vigiaEtiquetas(); }));
    connect(SpeedButton2, &QPushButton::clicked, this,
            ui::guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &QPushButton::clicked, this,
            ui::guarded([this] { SpeedButton1Click(); }));
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::close);
    nedQtdEtq->installEventFilter(this);  // leaving the quantity checks it
    // Speed buttons: pressing one leaves the quantity where it is.
    for (QPushButton* b : {SpeedButton2, SpeedButton1, B_Sair}) b->setFocusPolicy(Qt::NoFocus);
}

// Zero stands for no limit: a closed query and a company without a parameter row both give it.
int TF_ImpressaoEtiquetaQuantidade::maximo() const {
    return Q_Parametros.active() && !Q_Parametros.isEmpty()
               ? static_cast<int>(Q_Parametros.field(0).asInteger())
               : 0;
}

void TF_ImpressaoEtiquetaQuantidade::showEvent(QShowEvent* event) {
    forms::TF_Global_Form5::showEvent(event);
    ui::guarded([this] {
        Gauge1->setValue(0);
        B_Sair->setEnabled(true);
        SpeedButton1->setEnabled(false);
        estacao_.estado.multiplas_etiquetas = true;
        // Reopened at each show, so a changed maximum counts from the next run without restarting
        // the station.
        Q_Parametros.close();
        Q_Parametros.setVariant("CODIGO_EMPRESA", estacao_.Q_Parametros.param("codigo_empresa"));
        Q_Parametros.open();
        nedQtdEtq->setText(maximo() != 0 ? QString::number(maximo()) : QString());
        nedQtdEtq->setFocus();
    })();
}

bool TF_ImpressaoEtiquetaQuantidade::nedQtdEtqExit() {
    // With a maximum of 50, 50 passes and 51 brings the message. Empty text converts to 0 and
    // passes here, because only printing requires a quantity.
    if (maximo() == 0 || nedQtdEtq->text().toInt() <= maximo()) return true;
    host::ExibeMensagemPadrao(
        traduz("A quantidade máxima de etiquetas múltiplas não pode exceder o valor de ") +
            QString::number(maximo()) + "!" + "\r" +
            traduz("Este parâmetro está definido na guia Etiquetas."),
        15, true);
    return false;
}

bool TF_ImpressaoEtiquetaQuantidade::emAndamento() const {
    const auto& motor = estacao_.estado.v_gera_etiqueta;
    return motor && !motor->processoTerminado();
}

void TF_ImpressaoEtiquetaQuantidade::SpeedButton2Click() {
    // The station holds one engine at a time, so a second run must wait until the current one has
    // finished.
    if (emAndamento()) {
        host::ExibeMensagemPadrao(traduz("Processo em andamento !!!\r\rAguarde o encerramento"), 25,
                                  true);
        return;
    }
    // The buttons take no focus, so a click does not trigger the check made on leaving the field;
    // it has to be called here.
    if (!nedQtdEtqExit()) return;
    if (nedQtdEtq->text().toInt() <= 0) {
        host::ExibeMensagemPadrao(traduz("Informe a quantidade de Etiquetas!"), 25, true);
        return;
    }
    Label2->setText(traduz("Processando Impressão de Etiquetas..."));
    // Kept apart from the edit field, which can still be changed during the run; vigiaEtiquetas
    // compares the gauge with this number.
    qtde_etiquetas = nedQtdEtq->text().toInt();
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(true);
    estacao_.ImprimeEtiqueta(qtde_etiquetas, "", false);
    vigia_->start();
}

void TF_ImpressaoEtiquetaQuantidade::SpeedButton1Click() {
    B_Sair->setEnabled(true);
    SpeedButton1->setEnabled(false);
    if (!estacao_.estado.v_gera_etiqueta) return;
    // The engine object is kept here, and the timer goes on polling until processoTerminado
    // reports the end.
    estacao_.estado.v_gera_etiqueta->Terminate();
    Label2->setText(traduz("Processo Cancelado"));
}

// The end of a run: Cancel has nothing left to stop; a run that printed every label it was
// asked for sounds the success sound.
void TF_ImpressaoEtiquetaQuantidade::vigiaEtiquetas() {
    const auto& motor = estacao_.estado.v_gera_etiqueta;
    if (emAndamento()) return;
    vigia_->stop();
    SpeedButton1->setEnabled(false);
    // For 10 labels asked, a gauge at 10 sounds the success and one stopped at 7 stays silent. A
    // cancelled run is silent whatever its gauge shows.
    if (motor && !motor->Terminated() && Gauge1->value() >= qtde_etiquetas) PlayerOk->play();
}

// The timer stops first, so no tick arrives during the teardown. The engine is told to terminate
// before its pointer is reset, and clearing `multiplas_etiquetas` keeps later requests off this
// window's bars.
void TF_ImpressaoEtiquetaQuantidade::closeEvent(QCloseEvent* event) {
    vigia_->stop();
    auto& motor = estacao_.estado.v_gera_etiqueta;
    if (motor) motor->Terminate();
    motor.reset();
    estacao_.estado.multiplas_etiquetas = false;
    forms::TF_Global_Form5::closeEvent(event);
}

bool TF_ImpressaoEtiquetaQuantidade::eventFilter(QObject* alvo, QEvent* event) {
    // The check only warns: the event still goes on to the base class, so focus leaves the field
    // even when the quantity is too high.
    if (alvo == nedQtdEtq && event->type() == QEvent::FocusOut)
        ui::guarded([this] { nedQtdEtqExit(); })();
    return forms::TF_Global_Form5::eventFilter(alvo, event);
}

// Enter and Escape act as Print and Cancel and go no further, even when the button is disabled.
// Passed on, Escape would reach the usual dialog handling and could dismiss the window in the
// middle of a run.
void TF_ImpressaoEtiquetaQuantidade::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (SpeedButton2->isEnabled()) SpeedButton2->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (SpeedButton1->isEnabled()) SpeedButton1->click();
        return;
    }
    forms::TF_Global_Form5::keyPressEvent(event);
}

void TF_ImpressaoEtiquetas::ligaEtiquetasMultiplas() {
    F_ImpressaoEtiquetaQuantidade = new TF_ImpressaoEtiquetaQuantidade(*this);
    passos.multiplasEtiquetas = [](TF_ImpressaoEtiquetas& s) {
        ui::dialogs().execModal(*s.F_ImpressaoEtiquetaQuantidade);
    };
}

void TF_ImpressaoEtiquetas::barrasDaQuantidade(labels::TEtiqueta& etq) const {
    // Outside a multiple-label run the request keeps the bars it came with. The mark is set by
    // showEvent and cleared by closeEvent.
    if (!estado.multiplas_etiquetas) return;
    etq.BarraProgressao = F_ImpressaoEtiquetaQuantidade->Gauge1;
    etq.BarraStatus = F_ImpressaoEtiquetaQuantidade->BarEtiquetas;
}

}  // namespace veska::station
