#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "forms/filter_criteria.h"
#include "forms/filter_form.h"
#include "platform/db/query.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace veska::forms {

// The filter dialog: criteria rows (column, operator, values, connector) turned into the WHERE
// part of a list statement, which is tried once before the list is reopened with it.
class TF_FiltroGlobal2 : public TFilter5 {
    Q_OBJECT

  public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);

    QTableWidget* Grid;  // one criterion a row
    QPushButton* btnInsere;
    QPushButton* btnExclui;
    std::string CampoDefault;
    db::Binds ParametersValues;
    bool OK = false;

    // Shows the dialog for the list `MTable` and, on OK, rewrites and reopens it.
    void Filtro(db::Query& MTable);
    void setCriteria(const std::vector<Criterio>& criteria);
    std::vector<Criterio> criteria() const;
    // The navigator: a new criterion after the current one, or the current one removed.
    void insereCriterio();
    void excluiCriterio();

    enum CriterioColumn { Campo, Operador, Valor1, Valor2, Conector };
    QComboBox* comboAt(int row, CriterioColumn column) const;
    QLineEdit* editAt(int row, CriterioColumn column) const;

  public Q_SLOTS:
    void accept() override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void addRow(int row, const Criterio& criterio);
    void operatorChosen(int row);
    // Tries the criteria on a separate statement; true when the list was reopened with them.
    bool applyCriteria();
    void tryStatement(const SqlLines& lines, const FilterWhere& where) const;
    void reopenList(const SqlLines& lines, const db::Binds& binds);
    void retranslateHeadings();

    db::Query* table_ = nullptr;
    SqlLines text_;
    QStringList fields_;
    std::vector<Criterio> offered_;  // the criteria given before the column lists were filled
};

}  // namespace veska::forms
