/*
 * Edits filter criteria as grid rows of combo boxes and text boxes and applies them to a caller's
 * query. Filtro() takes the query's columns, parameter values and text, fills the rows and runs
 * the dialog. Accepting builds a new statement from that saved text, tries it on a separate query
 * and only then changes the list, so a criterion that fails shows an error, keeps the dialog open
 * and leaves the list as it was. The widgets in the grid cells hold the edited criteria, and
 * criteria() reads them back from there.
 */
#include "filter_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"

namespace veska::forms {
namespace {

// A `current` that is not among the items leaves the first one chosen, as these combo boxes are
// not editable.
QComboBox* comboOf(const QStringList& items, const QString& current) {
    auto* combo = new QComboBox;
    combo->addItems(items);
    combo->setCurrentText(current);
    return combo;
}

QStringList operatorNames() {
    QStringList names;
    for (const auto& name : filterOperators()) names << QString::fromStdString(name);
    return names;
}

void showError(const char* text) {
    ui::dialogs().messageBox(ui::MessageKind::Error, QCoreApplication::translate("veska", "Erro"),
                             QCoreApplication::translate("veska", text), ui::Ok);
}

// Binds the values whose names the query's text still uses.
void bindAll(db::Query& query, const db::Binds& binds) {
    // The values saved from the list may include FILTRO_ parameters of an earlier filter whose
    // lines have since been cut.
    const auto used = query.paramNames();
    for (const auto& [name, value] : binds.all()) {
        if (std::find(used.begin(), used.end(), name) != used.end()) query.setVariant(name, value);
    }
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent)
    : TFilter5(parent),
      Grid(new QTableWidget(0, 5, Panel_Client)),
      btnInsere(new QPushButton("+", Panel_Client)),
      btnExclui(new QPushButton("-", Panel_Client)) {
    setObjectName("TF_FiltroGlobal2");
    setCaption(QT_TRANSLATE_NOOP("veska", "Filtro"));
    auto* title = new QLabel(Panel_Client);
    title->setObjectName("lblCriterio");
    setSourceText(*title, QT_TRANSLATE_NOOP("veska", "Critério de Seleção"));
    Grid->setObjectName("Grid");
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setMinimumHeight(8 * 26);
    btnInsere->setObjectName("btnInsere");
    btnExclui->setObjectName("btnExclui");
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it.
    btnInsere->setAutoDefault(false);
    btnExclui->setAutoDefault(false);
    auto* navigator = new QHBoxLayout;
    navigator->addWidget(btnInsere);
    navigator->addWidget(btnExclui);
    navigator->addStretch();
    clientLayout()->addWidget(title);
    clientLayout()->addWidget(Grid);
    clientLayout()->addLayout(navigator);
    resize(640, 330);
    retranslateHeadings();
    connect(btnInsere, &QPushButton::clicked, this, ui::guarded([this] { insereCriterio(); }));
    connect(btnExclui, &QPushButton::clicked, this, ui::guarded([this] { excluiCriterio(); }));
}

void TF_FiltroGlobal2::retranslateHeadings() {
    const auto t = [](const char* text) { return QCoreApplication::translate("veska", text); };
    Grid->setHorizontalHeaderLabels({t(QT_TRANSLATE_NOOP("veska", "Campo")),
                                     t(QT_TRANSLATE_NOOP("veska", "Operador")),
                                     t(QT_TRANSLATE_NOOP("veska", "Valor")), QString(), QString()});
}

void TF_FiltroGlobal2::changeEvent(QEvent* event) {
    // The headings are not kept by setSourceText(), so they are translated again here.
    if (event->type() == QEvent::LanguageChange) retranslateHeadings();
    TFilter5::changeEvent(event);
}

QComboBox* TF_FiltroGlobal2::comboAt(int row, CriterioColumn column) const {
    return qobject_cast<QComboBox*>(Grid->cellWidget(row, column));
}

QLineEdit* TF_FiltroGlobal2::editAt(int row, CriterioColumn column) const {
    return qobject_cast<QLineEdit*>(Grid->cellWidget(row, column));
}

void TF_FiltroGlobal2::addRow(int row, const Criterio& criterio) {
    Grid->insertRow(row);
    auto* operador = comboOf(operatorNames(), QString::fromStdString(criterio.operador));
    Grid->setCellWidget(row, Campo, comboOf(fields_, QString::fromStdString(criterio.campo)));
    Grid->setCellWidget(row, Operador, operador);
    Grid->setCellWidget(row, Valor1, new QLineEdit(QString::fromStdString(criterio.valor1)));
    Grid->setCellWidget(row, Valor2, new QLineEdit(QString::fromStdString(criterio.valor2)));
    Grid->setCellWidget(row, Conector,
                        comboOf({"E", "OU"}, QString::fromStdString(criterio.conector)));
    // The row is looked up by position when the signal comes, because inserting or removing rows
    // above shifts the number it had when it was added.
    connect(operador, &QComboBox::currentTextChanged, this, ui::guarded([this, operador] {
                operatorChosen(Grid->indexAt(operador->pos()).row());
            }));
    // Needs the row's cells in place, as it reads the operator and changes both value boxes.
    operatorChosen(row);
}

void TF_FiltroGlobal2::operatorChosen(int row) {
    if (row < 0) return;
    const QString op = comboAt(row, Operador)->currentText();
    QLineEdit* valor1 = editAt(row, Valor1);
    QLineEdit* valor2 = editAt(row, Valor2);
    valor1->setReadOnly(op == "NULO");
    valor2->setReadOnly(op != "ENTRE");
    // A value the operator does not take is cleared, not only locked: ENTRE uses both boxes, NULO
    // neither, the others just the first.
    if (op == "NULO") valor1->clear();
    if (op != "ENTRE") valor2->clear();
}

void TF_FiltroGlobal2::setCriteria(const std::vector<Criterio>& criteria) {
    // Kept apart from the rows, so that Filtro() can rebuild them once the columns are known.
    offered_ = criteria;
    Grid->setRowCount(0);
    for (const auto& criterio : offered_) addRow(Grid->rowCount(), criterio);
}

std::vector<Criterio> TF_FiltroGlobal2::criteria() const {
    std::vector<Criterio> rows;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        rows.push_back({comboAt(row, Conector)->currentText().toStdString(),
                        comboAt(row, Campo)->currentText().toStdString(),
                        comboAt(row, Operador)->currentText().toStdString(),
                        editAt(row, Valor1)->text().toStdString(),
                        editAt(row, Valor2)->text().toStdString()});
    }
    return rows;
}

void TF_FiltroGlobal2::insereCriterio() {
    Criterio criterio;
    criterio.campo = CampoDefault;
    // Goes below the current row (current row 1 gives 2), or at the end when no row is current.
    const int row = Grid->currentRow() < 0 ? Grid->rowCount() : Grid->currentRow() + 1;
    addRow(row, criterio);
    Grid->setCurrentCell(row, Campo);
}

void TF_FiltroGlobal2::excluiCriterio() {
    if (Grid->currentRow() >= 0) Grid->removeRow(Grid->currentRow());
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    // The query is kept by pointer, so it must still exist when the dialog is accepted.
    table_ = &MTable;
    fields_.clear();
    for (const auto& name : MTable.fieldNames()) fields_ << QString::fromStdString(name);
    CampoDefault = fields_.isEmpty() ? std::string() : fields_.front().toStdString();
    ParametersValues = db::Binds();
    // These values are bound again to the test query and to the reopened list.
    for (const auto& name : MTable.paramNames()) ParametersValues.set(name, MTable.param(name));
    text_ = MTable.sqlLines();
    setCriteria(std::vector<Criterio>(offered_));  // the column lists now hold the list's columns
    if (Grid->rowCount() > 0) Grid->setCurrentCell(0, Campo);
    OK = false;
    ui::dialogs().execModal(*this);
}

// The dialog closes only once the criteria have been applied, or at once when no query was given
// through Filtro().
void TF_FiltroGlobal2::accept() {
    if (!table_ || applyCriteria()) TFilter5::accept();
}

bool TF_FiltroGlobal2::applyCriteria() {
    // Works on a copy, so another attempt after an error starts from the same text.
    SqlLines lines = text_;
    // The order part is taken off first and put back at the end, since ORDER BY has to follow
    // WHERE.
    const SqlLines orderBy = cutFromMarker(lines, kOrderByMarker);
    cutFromMarker(lines, kWhereMarker);
    FilterWhere where;
    try {
        where = buildFilterWhere(criteria(), listColumns(table_->result()));
        lines.insert(lines.end(), where.lines.begin(), where.lines.end());
        tryStatement(lines, where);
    } catch (const InvalidDate&) {
        // InvalidDate is caught ahead of std::exception, its base, which would otherwise take it
        // and show the general message.
        showError("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
        return false;
    } catch (const std::exception&) {
        showError("Erro no Critério de Seleção!");
        return false;
    }
    lines.insert(lines.end(), orderBy.begin(), orderBy.end());
    reopenList(lines, where.binds);
    OK = true;
    return true;
}

// Uses a query of its own on the same database, so a failure here leaves table_ untouched; the
// exception goes to applyCriteria().
void TF_FiltroGlobal2::tryStatement(const SqlLines& lines, const FilterWhere& where) const {
    db::Query test(table_->databaseName());
    test.setSql(joinLines(lines));
    test.addSql(where.lines.empty() ? "WHERE 1 = 0" : "AND 1 = 0");
    bindAll(test, ParametersValues);
    bindAll(test, where.binds);
    test.open();
}

void TF_FiltroGlobal2::reopenList(const SqlLines& lines, const db::Binds& binds) {
    table_->setSql(joinLines(lines));
    bindAll(*table_, ParametersValues);
    // Bound after the saved values, so a new FILTRO_1_1 replaces the one saved from the previous
    // filter.
    bindAll(*table_, binds);
    table_->open();
}

}  // namespace veska::forms
