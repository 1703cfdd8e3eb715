#pragma once

#include <map>
#include <vector>

#include "forms/entry_grid.h"
#include "forms/query_model.h"
#include "platform/db/query.h"
#include "prelabels/print_run.h"

class QDateEdit;
class QLineEdit;

namespace veska::prelabels {

class ColunasGrade;
class TF_PreEtiqueta;

// Pre-labels of the products programmed for a day on the line: a suggested number per
// product (programmed quantity plus a margin), or a plan of pieces per box, and one
// PRE_ETIQUETA row and one label per box.
class TF_PreEtiquetaProduto : public forms::TF_EntryGrid5 {
    Q_OBJECT

  public:
    explicit TF_PreEtiquetaProduto(TF_PreEtiqueta& principal);

    QDateEdit* cxDateEdit1;  // "Programação"
    QLineEdit* edtMargem;    // "Margem"
    QPushButton* btnatualizar;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnDesmarcarTodos;
    QPushButton* btnInverterSelecao;
    QWidget* pnlPecas;  // "Quantidades Peças"
    QTableView* GridPecas;
    QPushButton* btnAdicionar;
    QPushButton* btnExcluir;
    db::Query Q_QtdePecas;
    forms::QueryModel DS_QtdePecas;
    db::Query Q_Layout;
    bool vAtualiza = true;

    void setLinhaProducao(double idLinhaProducao);
    void btnatualizarClick();
    void AtualizarProdutos();
    void DataAlterada();
    void CarregarPecas();
    void SomarEtiquetas();
    void btnAdicionarClick();
    void btnExcluirClick();
    void B_PrintClick();
    void imprimeEtiquetas();
    // Adds the current product's labels to the print run; false when its layout stops the run.
    bool enviarImpressao(std::vector<LoteImpressao>& lotes);
    // True while a print run of this window is under way.
    bool imprimindo() const { return imprimindo_; }

  protected:
    void FormShow() override;
    void done(int result) override;

  private:
    bool modoPecas() const;
    db::TDateTime dataProgramacao() const;
    void abrePlano();
    void gravaPlano();
    void marcaSelecao(int modo);
    void etiquetaImpressa(int linha);
    void impressaoTerminada();
    void atualizaBotoesPecas();

    TF_PreEtiqueta& principal_;
    double idLinhaProducao_ = 0;
    ColunasGrade* colunas_;
    ColunasGrade* colunasPecas_;
    bool imprimindo_ = false;
    std::map<int, int> impressasPorLinha_;
};

}  // namespace veska::prelabels
