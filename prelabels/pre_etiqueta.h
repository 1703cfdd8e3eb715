#pragma once

#include "forms/entry_grid.h"
#include "platform/db/query.h"

class QComboBox;

namespace veska::prelabels {

class ColunasGrade;
class TF_PreEtiquetaProduto;
class TF_PreEtiquetaQuantidade;

// The pre-label starting window: an automated line and a printer port, the per-product
// balance of the line's pre-labels, and the product and quantity windows it opens.
class TF_PreEtiqueta : public forms::TF_EntryGrid5 {
    Q_OBJECT

  public:
    explicit TF_PreEtiqueta(QWidget* parent = nullptr);
    ~TF_PreEtiqueta() override;

    db::Query Q_Empresa;
    QComboBox* DBLookupComboBox1;  // "Linha Produção"
    QComboBox* cbPorta;            // "Porta"
    TF_PreEtiquetaProduto* F_PreEtiquetaProduto;
    TF_PreEtiquetaQuantidade* F_PreEtiquetaQuantidade;

    void DBLookupComboBox1CloseUp();
    void B_LocalizaClick();
    void B_Pesquisa_PrincipalClick();
    void B_FiltroClick();
    // The trimmed port text.
    QString porta() const;

  protected:
    void FormShow() override;

  private:
    void abreLinhas();
    // Moves Q_Empresa to the line chosen in the box.
    void posicionaLinha();
    bool portaEscolhida();

    ColunasGrade* colunas_;
};

}  // namespace veska::prelabels
