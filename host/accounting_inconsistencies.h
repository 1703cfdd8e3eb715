#pragma once

#include <string>

#include "forms/single_form.h"
#include "platform/db/query.h"

class QEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace veska::host {

// The accounting inconsistencies that the online accounting of the database recorded,
// listed for the operator, who can print them.
class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
    Q_OBJECT

  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    db::Query Q_Inconsistencia;
    QTableWidget* Grid;
    QLabel* lblTotal;  // the grid's footer: the count of rows
    QPushButton* B_Imprime;
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // Closes and reopens the list, and shows it.
    void reopenList();
    bool hasRows() const { return !Q_Inconsistencia.isEmpty(); }
    // Shows the listed rows as a report in the preview, which prints them.
    void printReport();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void fillGrid();
    void showTotal();
    void retranslate();
    QString totalText() const;
};

}  // namespace veska::host
