#pragma once

#include <string>

#include "devices/device_parameters.h"
#include "forms/filter_form.h"
#include "platform/db/query.h"

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace veska::host {
class ErrorSoundPlayer;
}

namespace veska::io {
class PacketFramer;
class SerialPort;
}  // namespace veska::io

namespace veska::forms {
class QueryModel;
}

namespace veska::station {

class TF_ImpressaoEtiquetas;

// "Etiquetas Lidas": the internal labels of the pieces of one box, read by a reader or
// typed, each checked against the order item and the labels already read. The labels
// accepted are rows of the station's qEtq; the station reads them and vConfirmado after the
// window closed.
class TF_ImpressaoEtiquetaConferencia : public forms::TFilter5 {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetaConferencia(TF_ImpressaoEtiquetas& estacao);
    ~TF_ImpressaoEtiquetaConferencia() override;

    devices::TParametrizacaoPeriferico parametroPeriferico;
    double vIdItemTabelaPCP = 0;
    bool vConfirmado = false;
    bool v_lerQRCODE = false;
    std::string v_QRCODE;

    QLineEdit* edtCodBarManual;
    QTableView* grdEtq;
    QLabel* lblLidas;
    host::ErrorSoundPlayer* PlayerOk;
    io::SerialPort* ComPortLeitor;
    io::PacketFramer* ComDataPacketLeitor;
    QTimer* TimerLeitorUSB;
    db::Query Q_EtiquetaInterna;

    void edtCodBarManualExit();  // the code check
    void ComDataPacketLeitorPacket(const QByteArray& pacote);
    void AtualizaResumoEtiquetas();
    void btnOkClick();
    void btnCancelaClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    void FormShow();
    void confere(const QString& codigo);
    bool recusa(const char* texto);
    bool edtCodBarManualKeyPress(QChar tecla);  // false: the key is swallowed
    void fechaLeitor();

    TF_ImpressaoEtiquetas& estacao_;
    forms::QueryModel* modelo_;
};

}  // namespace veska::station
