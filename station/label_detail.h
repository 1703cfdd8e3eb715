#pragma once

#include <string>

#include "devices/device_parameters.h"
#include "forms/filter_form.h"
#include "platform/db/query.h"
#include "platform/db/variant.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veska::host {
class ErrorSoundPlayer;
}

namespace veska::io {
class PacketFramer;
class SerialPort;
}  // namespace veska::io

namespace veska::station {

class TF_ImpressaoEtiquetas;

// "Informe o Número da Etiqueta....": identifies one existing label by the barcode reader
// or by its typed box number or pre-label id, shows its details and takes the reason of a
// reversal or of a second copy. The station's reversals and second copy create it for one
// operation; the last-label reversal uses only its look-up.
class TF_ImpressaoEtiquetasDetalhe : public forms::TFilter5 {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetasDetalhe(TF_ImpressaoEtiquetas& estacao);
    ~TF_ImpressaoEtiquetasDetalhe() override;

    std::string origemChamada = "NORMAL";
    db::Variant empresaLinha;
    std::string v_OrigemEstorno = "ESTORNO";
    bool cancelou = false;
    std::string DadosEntrada;
    devices::TParametrizacaoPeriferico parametroPeriferico;
    // The language of the label found last. It stays here: the station's own label language
    // is the product's, for the next box it prints.
    double idiomaEtiqueta = 0;

    QRadioButton* AdrockRadioButton1;  // "Leitor"
    QRadioButton* AdrockRadioButton2;  // "Manual"
    QCheckBox* CheckBox1;              // "Etiqueta"
    QCheckBox* CheckBox2;              // "Produto"
    QCheckBox* CheckBox3;              // "Pré-Etiqueta"
    QLineEdit* Edit1;                  // box number
    QLineEdit* Edit2;                  // product code
    QLineEdit* Edit4;                  // pre-label id
    QFrame* pnlPreEtiqueta;
    QLabel *Label4, *Label6, *Label8, *Label10, *Label14, *Label15, *Label16, *Label18, *Label20;
    QFrame* pnlIDPreEtiqueta;
    QLabel* Label33;
    QFrame* pnlMotivoEstorno;
    QLineEdit* edtMotivoEstorno;
    QLabel* lblMotivoEstorno;
    QFrame* pnlMotivoSegundaVia;
    QLineEdit* Edit3;
    QLabel* Label21;
    io::SerialPort* ComPortLeitor;
    io::PacketFramer* ComDataPacketLeitor;
    host::ErrorSoundPlayer* PlayerOk;

    db::Query Q_Etiqueta;
    db::Query Q_ParametoCodigoBarras;

    // What the caller reads after OK.
    std::string numeroCaixa() const;
    db::Variant idLoteEntrada() const;

    void AdrockRadioButton1Click();  // "Leitor"
    void AdrockRadioButton2Click();  // "Manual"
    void marca(QCheckBox* escolhida);
    // A reader's packet; false when no barcode layout has its length.
    bool ComDataPacketLeitorPacket(const QString& pacote);
    void LocalizaEtiqueta();  // the typed look-up
    void edtMotivoEstornoExit();
    void Edit3Exit();
    void B_OkClick();
    void B_CancelaClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void criaEntrada();
    void criaDetalhes();
    void criaMotivos();
    void FormShow();
    void abreLeitor();
    void fechaLeitor();
    bool leitorSerial() const { return parametroPeriferico.TipoLeitor == "S"; }
    bool abreEtiqueta(const std::string& texto);
    void mostraDetalhes();
    void limpaDetalhes();
    void mensagem(const QString& texto);
    bool confereMotivo(QLineEdit* edit, const char* tabela, const char* chave, bool estorno);
    void pesquisaMotivo(QLineEdit* edit, const char* sql);

    TF_ImpressaoEtiquetas& estacao_;
};

}  // namespace veska::station
