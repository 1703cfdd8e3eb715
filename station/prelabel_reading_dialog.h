#pragma once

#include <QDialog>
#include <string>

#include "forms/enter_key.h"
#include "platform/db/query.h"

class QLineEdit;
class QPushButton;

namespace veska::station {

class TF_ImpressaoEtiquetas;

// "Leitura de Pré-Etiqueta": reads a pre-label (and, on lines with quantity labels, the
// pieces) for the station, which takes the product, the pieces and the pre-label id from
// it after OK.
class TF_LeituraPreEtiqueta : public QDialog {
    Q_OBJECT

  public:
    explicit TF_LeituraPreEtiqueta(TF_ImpressaoEtiquetas& estacao);
    ~TF_LeituraPreEtiqueta() override;

    std::string FProduto;
    std::string FNumeroCaixa;
    std::string FQtdePecas;
    double vID_PreEtiqueta = 0;

    QLineEdit* edtEtiqueta;
    QLineEdit* edtQtdePecas;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;
    db::Query Q_Aux;

    void habilitaCamposPrePesagem(bool pHabilita);
    void edtEtiquetaExit();  // the pre-label check
    void edtQtdePecasExit();
    void btnConfirmarClick();
    void btnCancelarClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    void confere(const QString& texto);
    [[noreturn]] void recusa(const QString& texto);
    void localizaIdAlfa();
    void atualizaConfirmar();
    bool confirma();  // false when refused
    int linha(const char* coluna) const;
    void traduzTextos();

    TF_ImpressaoEtiquetas& estacao_;
    forms::EnterKeyPreview preview_;
};

}  // namespace veska::station
