#pragma once

#include <QDialog>
#include <string>

#include "platform/db/query.h"

class QEvent;
class QLabel;
class QTableWidget;

namespace veska::host {

// The accounting inconsistencies that the online accounting of the database recorded,
// listed for the operator. Printing the report is not offered here.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT

  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    db::Query Q_Inconsistencia;
    QTableWidget* Grid;
    QLabel* lblTotal;  // the grid's footer: the count of rows
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // Closes and reopens the list, and shows it.
    void reopenList();
    bool hasRows() const { return !Q_Inconsistencia.isEmpty(); }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void fillGrid();
    void showTotal();
    void retranslate();
};

}  // namespace veska::host
