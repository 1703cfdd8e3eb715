#pragma once

#include <string>

#include "forms/query_model.h"
#include "forms/search_form.h"
#include "platform/db/query.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace veska::forms {

enum class pgStyle { pgSingle, pgWordSearch };

// The search dialog: the operator picks a row of any statement, optionally after searching
// a column for a text. One match of a search picks that row at once.
class TF_PesquisaGlobal5 : public TF_Pesquisa5 {
    Q_OBJECT

  public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // Shows the dialog over `sql`; `result` gets the value of column `ResultField` of the
    // picked row, or null. Positions are 1-based.
    void Open(const std::string& sql, int ResultField, db::Variant& result,
              const std::string& OrderField, pgStyle Style, int DefaultOperator, int DefaultField);
    // Searches the chosen column with the chosen operator and case for the search text.
    void Localizar();

    QPushButton* B_OK;
    QPushButton* B_Cancela;
    QPushButton* B_Localizar;
    QPushButton* B_Tabela;
    QWidget* Panel_Pesquisa;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;  // columns
    QComboBox* ComboBox2;  // operators
    QRadioButton* rbMaiusculas;
    QRadioButton* rbMinusculas;
    QRadioButton* rbIdentico;
    QAction* Localizar3;
    QAction* OK1;
    QAction* Cancela1;
    db::Query Q_Pesquisa;
    QueryModel DS_Pesquisa;
    QTableView* Grid;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildSearchPanel();
    void setStyle(pgStyle style, int DefaultOperator, int DefaultField);
    void listChanged();
    std::string predicate(const std::string& column, QString value, db::Binds& binds) const;

    pgStyle style_ = pgStyle::pgSingle;
};

// The library's other shared search windows; no window of this build opens them.
class TF_PesquisaGlobal : public TF_PesquisaGlobal5 {
    Q_OBJECT
  public:
    using TF_PesquisaGlobal5::TF_PesquisaGlobal5;
};

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
  public:
    using TF_PesquisaGlobal5::TF_PesquisaGlobal5;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
  public:
    using TF_PesquisaGlobal5::TF_PesquisaGlobal5;
};

}  // namespace veska::forms
