#pragma once

#include "forms/entry_grid.h"
#include "platform/db/query.h"

namespace veska::prelabels {

class ColunasGrade;
class TF_PreEtiqueta;

// Labels that show a number of pieces, for lines that use them. The rows are the window's
// own scratch list, never stored: the window writes no pre-label and leaves the IN-list
// table that other windows use untouched.
class TF_PreEtiquetaQuantidade : public forms::TF_EntryGrid5 {
    Q_OBJECT

  public:
    explicit TF_PreEtiquetaQuantidade(TF_PreEtiqueta& principal);

    db::Query Q_Layout;

    void limparClausula();
    // Starts a new row: status "Não enviado", pieces and labels 0.
    void novaLinha();
    // Posts the row being typed when its pieces and labels are both filled and not 0;
    // otherwise the row is silently left out.
    bool gravaLinha(const QString& numero, const QString& gerar);
    void B_PrintClick();
    void imprimeEtiquetas();

  protected:
    void FormShow() override;
    void done(int result) override;

  private:
    void situacao(int linha, const char* texto);
    void impressaoTerminada();

    TF_PreEtiqueta& principal_;
    ColunasGrade* colunas_;
};

}  // namespace veska::prelabels
