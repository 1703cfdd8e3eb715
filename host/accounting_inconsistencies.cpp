/*
 * Lists recorded accounting inconsistencies in a grid with a row count below it, and turns that
 * grid into a printable report. The constructor prepares the statement but leaves it unopened, so
 * the grid stays empty until reopenList runs the query and fills it. Printing reads the grid and
 * not the query, so the report carries the texts on display. One column table drives the grid, its
 * titles and the report widths.
 */
#include "accounting_inconsistencies.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "forms/preview_window.h"
#include "host/session_helpers.h"
#include "host/table_report.h"
#include "platform/db/format_settings.h"

namespace veska::host {
namespace {

struct Column {
    const char* field;
    const char* title;
    int width;  // its share of the report's page width
};

// The position in this table is also the grid's column number, so fillGrid, retranslate and
// printReport all follow a change of order. Each field must exist in the statement's result. The
// titles are only marked for translation here; retranslate looks them up. The widths add up to 14,
// of which the description takes 6.
constexpr std::array<Column, 6> kColumns{{
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("veska", "Empresa"), 1},
    {"DATA", QT_TRANSLATE_NOOP("veska", "Data"), 2},
    {"CHAVE", QT_TRANSLATE_NOOP("veska", "Chave"), 2},
    {"ESPECIE", QT_TRANSLATE_NOOP("veska", "Espécie"), 1},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("veska", "Documento"), 2},
    {"DESCRICAO", QT_TRANSLATE_NOOP("veska", "Descrição"), 6},
}};

// A count with the thousands separator of the number format.
QString withThousands(int count) {
    QString digits = QString::number(count);
    const QChar separator = QChar::fromLatin1(db::formatSettings().thousandSeparator);
    // Works from the right, so an insertion does not shift the positions still to come: 1234567
    // becomes 1234.567 and then 1.234.567 with a dot as separator. Up to three digits the loop
    // does not run.
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    return digits;
}

std::string serverDateText() {
    return db::dateTimeToText(DataHoraServidor().datePart());
}

}  // namespace

// The company name and the period are read once, at construction; the period uses the server's
// date for both of its ends.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent),
      Grid(new QTableWidget(0, int(kColumns.size()), Panel_Client)),
      lblTotal(new QLabel(Panel_Client)),
      B_Imprime(addButton("B_Imprime", QT_TRANSLATE_NOOP("veska", "&Imprime"),
                          QT_TRANSLATE_NOOP("veska", "Imprimir o relatório"))),
      sEmpresaContabil(NomeEmpresa(EmpresaAtual().toDouble())),
      sPeriodoContabil(serverDateText() + " a " + serverDateText()) {
    setObjectName("TF_ProcessarContabilizacaoInconsistencia");
    // Adds the maximise button that the base window's flags leave out. Qt hides a visible window
    // when its flags change, so this belongs before the first show.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setCaption(QT_TRANSLATE_NOOP("veska", "Inconsistências Contábeis"));
    resize(800, 500);
    // DESCRICAO is an alias for the first 250 characters of DESCRICAO_ERRO; the column table
    // refers to it by that name.
    Q_Inconsistencia.addSql("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO");
    Q_Inconsistencia.addSql("  FROM VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO I");
    Q_Inconsistencia.addSql(" ORDER BY I.DATA, I.ESPECIE");
    Grid->setObjectName("Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    lblTotal->setObjectName("lblTotal");
    clientLayout()->addWidget(Grid);
    clientLayout()->addWidget(lblTotal);
    connect(B_Imprime, &QPushButton::clicked, this,
            &TF_ProcessarContabilizacaoInconsistencia::printReport);
    // Creates the header items that printReport later dereferences, and needs both the grid and
    // the total label to exist.
    retranslate();
}

void TF_ProcessarContabilizacaoInconsistencia::reopenList() {
    Q_Inconsistencia.close();
    Q_Inconsistencia.open();
    fillGrid();
}

void TF_ProcessarContabilizacaoInconsistencia::fillGrid() {
    // The rows must exist before setItem can place cells in them; a shorter list also drops the
    // surplus rows of the previous one.
    Grid->setRowCount(Q_Inconsistencia.recordCount());
    int row = 0;
    for (Q_Inconsistencia.first(); !Q_Inconsistencia.eof(); Q_Inconsistencia.next(), ++row) {
        for (int col = 0; col < int(kColumns.size()); ++col) {
            const std::string text = Q_Inconsistencia.fieldByName(kColumns[col].field).asString();
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // needs no clean-up.
            Grid->setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
        }
    }
    // The loop leaves the query at its end; this puts it back on the first record.
    Q_Inconsistencia.first();
    showTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::printReport() {
    TableReportContent content;
    content.title = windowTitle();
    content.heading << QCoreApplication::translate("veska", "Empresa: %1")
                           .arg(QString::fromStdString(sEmpresaContabil))
                    << QCoreApplication::translate("veska", "Período: %1")
                           .arg(QString::fromStdString(sPeriodoContabil));
    content.footer = totalText();
    for (int col = 0; col < Grid->columnCount(); ++col) {
        content.columns << Grid->horizontalHeaderItem(col)->text();
        content.widths.push_back(kColumns[std::size_t(col)].width);
    }
    for (int row = 0; row < Grid->rowCount(); ++row) {
        QStringList cells;
        // item() returns null for a cell that was never set, so this depends on fillGrid having
        // given every cell an item, even for an empty text.
        for (int col = 0; col < Grid->columnCount(); ++col) cells << Grid->item(row, col)->text();
        content.rows.push_back(cells);
    }
    // The content is moved away here and must not be read afterwards. The report is declared
    // before the preview that shows it, so it is destroyed after it.
    TableReport report(std::move(content));
    forms::TF_Preview preview(this);
    preview.Execute(report);
}

// Also rewrites the total, because its text holds a translated word.
void TF_ProcessarContabilizacaoInconsistencia::retranslate() {
    QStringList titles;
    for (const Column& column : kColumns)
        titles << QCoreApplication::translate("veska", column.title);
    Grid->setHorizontalHeaderLabels(titles);
    showTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::showTotal() {
    lblTotal->setText(totalText());
}

// Counts grid rows, so the label and the report's footer agree with the rows listed.
QString TF_ProcessarContabilizacaoInconsistencia::totalText() const {
    return QCoreApplication::translate("veska", "Total:") + withThousands(Grid->rowCount());
}

// Qt sends LanguageChange when a translator is installed or removed; the titles and the total are
// then looked up again.
void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event) {
    TF_Single_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace veska::host
