#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QEvent;
class QLabel;
class QTableWidget;

namespace veska::db {
class Query;
}

namespace veska::host {

// The accounting inconsistencies that the online accounting of the database recorded,
// listed for the operator. Printing the report is not offered here.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT

  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    std::unique_ptr<db::Query> Q_Inconsistencia;
    QTableWidget* Grid;
    QLabel* lblTotal;  // the grid's footer: the count of rows
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    // Closes and reopens the list, and shows it.
    void reopenList();
    bool hasRows() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void fillGrid();
    void showTotal();
    void retranslate();
};

}  // namespace veska::host
