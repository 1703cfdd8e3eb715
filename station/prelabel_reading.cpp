// "<F9> &Ler Pré-Etiqueta": the station takes the product, the pieces and the pre-label id
// of a pre-label read in its dialog.
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include "host/standard_message.h"
#include "platform/ui/dialog_service.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/prelabel_reading_dialog.h"
#include "station/station_window.h"

namespace veska::station {

void TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick() {
    estado.vAumomatizarLeituraPreEtiquetaSaidaProducao =
        login_->linha("PRE_ETIQUETA_SAIDA_PRODUCAO").toInt() == 1;
    if (!estado.pesagem.pesagemAtiva) {
        host::ExibeMensagemPadrao(traduz("Atenção! Pesagem não esta ativa! "), 15, false);
        return;
    }
    // Cleared before the dialog opens, so a cancelled reading leaves nothing of an earlier
    // pre-label behind.
    estado.vPreEtiquetasID = 0;
    estado.vPreEtiquetasQtdePecas = 0;
    estado.vPreEtiquetasEtiqueta.clear();
    TF_LeituraPreEtiqueta leitura(*this);
    leitura.edtEtiqueta->clear();
    leitura.edtQtdePecas->clear();
    leitura.habilitaCamposPrePesagem(estado.vUtilizaPrePesagem);
    if (ui::dialogs().execModal(leitura) != QDialog::Accepted) {
        estado.vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
        return;
    }
    estado.vPreEtiquetasID = leitura.vID_PreEtiqueta;
    estado.vPreEtiquetasEtiqueta = leitura.edtEtiqueta->text().toStdString();
    if (TimerLeitorUSB->isActive()) TimerLeitorUSB->stop();
    // Text that is not a number gives 0, and the spin box limits the value to its range; the count
    // kept on the next line is therefore read back from the box.
    AdrockSpinEdit1->setValue(QString::fromStdString(leitura.FQtdePecas).trimmed().toInt());
    estado.vPreEtiquetasQtdePecas = AdrockSpinEdit1->value();
    // A changed count has just cleared pesagemAtiva through alteraEntrada. Calling the exit
    // handler directly checks the range and can set it again without waiting for the focus to
    // move.
    AdrockSpinEdit1Exit();
    // Product and pieces now belong to the pre-label, so both fields are locked against typing.
    AdrockSpinEdit1->setReadOnly(true);
    Edit2->setReadOnly(true);
}

}  // namespace veska::station
