#pragma once

#include <vector>

#include "forms/base_window.h"
#include "forms/filter_criteria.h"
#include "forms/query_model.h"
#include "forms/sql_markers.h"
#include "platform/db/query.h"

class QPushButton;
class QTableView;

namespace veska::forms {

// The list-window template: a grid over the window's main list (editable through cached
// updates), buttons enabled by the session's rights, the filter dialog, re-sort by title.
class TF_EntryGrid5 : public BaseWindow {
    Q_OBJECT

  public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QPushButton* B_Novo;
    QPushButton* B_Altera;
    QPushButton* B_Exclui;
    QPushButton* B_Localiza;
    QPushButton* B_Pesquisa_Principal;
    QPushButton* B_Filtro;
    QPushButton* B_Print;
    QPushButton* B_Sair;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

    db::Query MainTable;
    QueryModel DS_MainTable;
    QTableView* Grid;
    std::vector<Criterio> Q_Criterio_Filtro2;  // the criteria last applied by the filter
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void Ativa_Desativa_Botoes();
    void B_LocalizaClick();
    void B_FiltroClick();
    // Re-sorts the list by a column title: as it comes, or each click reversing the order.
    void CliqueTitulo(int column);
    void CliqueTituloCxGrid(int column);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The show step, run when the window is shown from hidden (not when it is restored from
    // minimised); a derived window that adds its own calls it first.
    virtual void FormShow();

  private:
    void readRights();
    void mainTableChanged();
    std::string fieldOf(int column) const;

    int sortColumn_ = -1;
    bool sortAscending_ = false;
};

}  // namespace veska::forms
