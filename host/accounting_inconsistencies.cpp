#include "accounting_inconsistencies.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "host/session_helpers.h"
#include "platform/db/format_settings.h"

namespace veska::host {
namespace {

struct Column {
    const char* field;
    const char* title;
};

constexpr std::array<Column, 6> kColumns{{
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("veska", "Empresa")},
    {"DATA", QT_TRANSLATE_NOOP("veska", "Data")},
    {"CHAVE", QT_TRANSLATE_NOOP("veska", "Chave")},
    {"ESPECIE", QT_TRANSLATE_NOOP("veska", "Espécie")},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("veska", "Documento")},
    {"DESCRICAO", QT_TRANSLATE_NOOP("veska", "Descrição")},
}};

// A count with the thousands separator of the number format.
QString withThousands(int count) {
    QString digits = QString::number(count);
    const QChar separator = QChar::fromLatin1(db::formatSettings().thousandSeparator);
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    return digits;
}

std::string serverDateText() {
    return db::dateTimeToText(DataHoraServidor().datePart());
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      Grid(new QTableWidget(0, int(kColumns.size()), this)),
      lblTotal(new QLabel(this)),
      sEmpresaContabil(NomeEmpresa(EmpresaAtual().toDouble())),
      sPeriodoContabil(serverDateText() + " a " + serverDateText()) {
    setObjectName("TF_ProcessarContabilizacaoInconsistencia");
    resize(800, 500);
    Q_Inconsistencia.addSql("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO");
    Q_Inconsistencia.addSql("  FROM VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO I");
    Q_Inconsistencia.addSql(" ORDER BY I.DATA, I.ESPECIE");
    Grid->setObjectName("Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    lblTotal->setObjectName("lblTotal");
    auto* column = new QVBoxLayout(this);
    column->addWidget(Grid);
    column->addWidget(lblTotal);
    retranslate();
}

void TF_ProcessarContabilizacaoInconsistencia::reopenList() {
    Q_Inconsistencia.close();
    Q_Inconsistencia.open();
    fillGrid();
}

void TF_ProcessarContabilizacaoInconsistencia::fillGrid() {
    Grid->setRowCount(Q_Inconsistencia.recordCount());
    int row = 0;
    for (Q_Inconsistencia.first(); !Q_Inconsistencia.eof(); Q_Inconsistencia.next(), ++row) {
        for (int col = 0; col < int(kColumns.size()); ++col) {
            const std::string text = Q_Inconsistencia.fieldByName(kColumns[col].field).asString();
            Grid->setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
        }
    }
    Q_Inconsistencia.first();
    showTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslate() {
    setWindowTitle(QCoreApplication::translate("veska", "Inconsistências Contábeis"));
    QStringList titles;
    for (const Column& column : kColumns)
        titles << QCoreApplication::translate("veska", column.title);
    Grid->setHorizontalHeaderLabels(titles);
    showTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::showTotal() {
    lblTotal->setText(QCoreApplication::translate("veska", "Total:") +
                      withThousands(Grid->rowCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

}  // namespace veska::host
