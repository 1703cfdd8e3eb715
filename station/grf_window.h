#pragma once

#include <functional>
#include <string>

#include "forms/single_form.h"
#include "platform/db/query.h"

class QTabWidget;
class QTableWidget;

namespace veska::station {

// "Impressão Etiquetas GRF": lists the GRF packages, ticks those of the layouts the station's
// order uses (IN-list key 99) and sends the files of the ticked packages, unchanged, to the
// port of the print-port file ".\PORT.INI", logging each file sent.
class TF_ImpressaoEtiquetaInternaGRF : public forms::TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);

    QPushButton* btnConfirmar;  // "&Enviar"
    QPushButton* btnPorta;
    QTabWidget* PageControl1;
    QWidget* tsPacotes;
    QWidget* tsLayouts;
    QTableWidget* gridPacotes;  // over Q_Grf: the SELECIONADO check box, code and description
    QTableWidget* gridLayouts;  // over Q_Layout
    QPushButton* btnInverter;
    QPushButton* btnDesmarcar;
    QPushButton* btnSelecionar;

    // Q_Grf's ticks live in its cached rows only; they are never written to the database.
    db::Query Q_Grf;
    db::Query Q_Layout;
    db::Query Q_ExpGRF;
    db::Query Q_GrfItem;

    void FormShow();
    void btnConfirmarClick();
    void btnPortaClick();
    void B_SairClick();
    // Sets every package's SELECIONADO to what `novo` gives for its current value.
    void marcaTodos(const std::function<int(int)>& novo);
    bool enviando() const { return enviando_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void changeEvent(QEvent* event) override;

  private:
    void textos();
    void marca(int linha, int valor);
    void mostraPacotes();
    void mostraLayouts();
    void fimDoEnvio(const std::string& erro);

    bool enviando_ = false;
};

}  // namespace veska::station
