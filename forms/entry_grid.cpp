/*
 * Runs a list window: a query feeds a model, the model feeds the grid, and the buttons follow the
 * rows and the session's rights. Showing the window from hidden reads the rights and opens the
 * list. Filtering and re-sorting change the query behind the model, and both end in
 * mainTableChanged(), which reloads the model and then sets the buttons. Pop-up items copy the
 * state of their buttons, so a new rule for enabling a button belongs in Ativa_Desativa_Botoes(),
 * ahead of that copying.
 */
#include "entry_grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "forms/enter_key.h"
#include "forms/filter_dialog.h"
#include "forms/list_statement.h"
#include "platform/ui/guard.h"

namespace veska::forms {

// Initialisers run in the order the header declares the members: the buttons exist before the
// pop-up items that press them, and MainTable before the model built on it.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : BaseWindow(parent,
                 Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                     Qt::WindowCloseButtonHint,
                 QSize(70, 26)),
      B_Novo(addButton("B_Novo", QT_TRANSLATE_NOOP("veska", "&Novo"),
                       QT_TRANSLATE_NOOP("veska", "Cria um novo registro"))),
      B_Altera(addButton("B_Altera", QT_TRANSLATE_NOOP("veska", "&Altera"),
                         QT_TRANSLATE_NOOP("veska", "Altera o registro corrente"))),
      B_Exclui(addButton("B_Exclui", QT_TRANSLATE_NOOP("veska", "&Exclui"),
                         QT_TRANSLATE_NOOP("veska", "Exclui o registro corrente"))),
      B_Localiza(addButton("B_Localiza", QT_TRANSLATE_NOOP("veska", "&Localiza"),
                           QT_TRANSLATE_NOOP("veska", "Localiza um registro"))),
      B_Pesquisa_Principal(addButton("B_Pesquisa_Principal",
                                     QT_TRANSLATE_NOOP("veska", "&Pesquisa"),
                                     QT_TRANSLATE_NOOP("veska", "Localiza um registro"))),
      B_Filtro(addButton("B_Filtro", QT_TRANSLATE_NOOP("veska", "&Filtro"),
                         QT_TRANSLATE_NOOP("veska", "Filtra os dados"))),
      B_Print(addButton("B_Print", QT_TRANSLATE_NOOP("veska", "&Imprime"),
                        QT_TRANSLATE_NOOP("veska", "Imprime relatório de conferência"))),
      B_Sair(addButton("B_Sair", QT_TRANSLATE_NOOP("veska", "&Sair"),
                       QT_TRANSLATE_NOOP("veska", "Fechar a janela"))),
      Novo1(addPopupItem("Novo1", QT_TRANSLATE_NOOP("veska", "&Novo"), Qt::Key_Insert, B_Novo)),
      Altera1(addPopupItem("Altera1", QT_TRANSLATE_NOOP("veska", "&Altera"),
                           QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera)),
      Exclui1(addPopupItem("Exclui1", QT_TRANSLATE_NOOP("veska", "&Exclui"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui)),
      Filtro1(addPopupItem("Filtro1", QT_TRANSLATE_NOOP("veska", "&Filtro"),
                           QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro)),
      Imprime1(addPopupItem("Imprime1", QT_TRANSLATE_NOOP("veska", "&Imprime"),
                            QKeySequence(Qt::CTRL | Qt::Key_P), B_Print)),
      Sair1(addPopupItem("Sair1", QT_TRANSLATE_NOOP("veska", "&Sair"),
                         QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair)),
      DS_MainTable(MainTable),
      Grid(new QTableView(Panel_Client)) {
    setObjectName("TF_EntryGrid5");
    setCaption(QT_TRANSLATE_NOOP("veska", "<Inserir um Título>"));
    B_Pesquisa_Principal->hide();
    Grid->setObjectName("Grid");
    Grid->setModel(&DS_MainTable);
    clientLayout()->addWidget(Grid);
    // Only Localiza, Filtro, Sair and the column titles get an action here; the other buttons are
    // just created.
    connect(B_Localiza, &QPushButton::clicked, this, ui::guarded([this] { B_LocalizaClick(); }));
    connect(B_Filtro, &QPushButton::clicked, this, ui::guarded([this] { B_FiltroClick(); }));
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::close);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guarded([this](int column) { CliqueTituloCxGrid(column); }));
}

// The body runs before the members are destroyed, so the list closes while its model still exists.
TF_EntryGrid5::~TF_EntryGrid5() {
    MainTable.close();
}

// Only a show from hidden starts the list afresh: restoring a minimised window comes as a
// spontaneous show and must keep unsaved edits and the filter.
void TF_EntryGrid5::showEvent(QShowEvent* event) {
    BaseWindow::showEvent(event);
    if (!event->spontaneous()) ui::guarded([this] { FormShow(); })();
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event) {
    Q_Criterio_Filtro2.clear();
    BaseWindow::closeEvent(event);
}

// Enter moves on; Esc is not bound here (a dialog would close on it), Alt+F4 closes.
void TF_EntryGrid5::keyPressEvent(QKeyEvent* event) {
    // In this mode moveOnEnter() returns false only when no control inside the window has the
    // focus; the key then goes on to the base class.
    if (isPlainEnter(*event) && moveOnEnter(*this, EnterMode::EntryGrid)) return;
    if (event->key() == Qt::Key_Escape) return;
    BaseWindow::keyPressEvent(event);
}

void TF_EntryGrid5::FormShow() {
    Q_Criterio_Filtro2.clear();
    // Handles pending events, painting among them, before the queries below are run.
    QCoreApplication::processEvents();
    // The rights must be known before mainTableChanged() sets the buttons.
    readRights();
    MainTable.close();
    MainTable.open();
    mainTableChanged();
}

// Each flag is a prohibition: 1 forbids the action, and NVL turns a null into 0, which permits it.
void TF_EntryGrid5::readRights() {
    db::Query rights;
    rights.setSql(
        "SELECT NVL(veska.pkg_veska.get_NO_INSERT,0) NO_INSERT, "
        "NVL(veska.pkg_veska.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(veska.pkg_veska.get_NO_DELETE,0) NO_DELETE from DUAL");
    rights.open();
    NO_Insert = rights.fieldByName("NO_INSERT").asInteger() == 1;
    NO_Update = rights.fieldByName("NO_UPDATE").asInteger() == 1;
    NO_Delete = rights.fieldByName("NO_DELETE").asInteger() == 1;
}

void TF_EntryGrid5::mainTableChanged() {
    DS_MainTable.reload();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRows = MainTable.active() && !MainTable.isEmpty();
    const auto enableIfShown = [](QPushButton* button, bool enabled) {
        // isHidden() is true for a button hidden itself, not for one whose window is merely not
        // shown yet, so the states can be set before the window appears.
        if (!button->isHidden()) button->setEnabled(enabled);
    };
    enableIfShown(B_Altera, hasRows && !NO_Update);
    enableIfShown(B_Exclui, hasRows && !NO_Delete);
    enableIfShown(B_Print, hasRows);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() {
    dropFocus();
}

void TF_EntryGrid5::B_FiltroClick() {
    TF_FiltroGlobal2 filter(this);
    // Offers the last applied criteria again. Filtro() then runs the dialog and reopens MainTable
    // itself; OK stays false on a cancel, which keeps the old criteria.
    filter.setCriteria(Q_Criterio_Filtro2);
    filter.Filtro(MainTable);
    if (filter.OK) Q_Criterio_Filtro2 = filter.criteria();
    mainTableChanged();
}

std::string TF_EntryGrid5::fieldOf(int column) const {
    // at() throws for a column the current result does not have.
    return MainTable.result().columns.at(column).name;
}

void TF_EntryGrid5::CliqueTitulo(int column) {
    resortBy(DS_MainTable, fieldOf(column), SortDirection::None);
    mainTableChanged();
}

// The first click on column 2 sorts ascending, the second descending, the third ascending again; a
// click on another column starts ascending. The sort state changes after resortBy(), so a re-sort
// that throws leaves it as it was.
void TF_EntryGrid5::CliqueTituloCxGrid(int column) {
    const bool wasAscending = column == sortColumn_ && sortAscending_;
    resortBy(DS_MainTable, fieldOf(column),
             wasAscending ? SortDirection::Descending : SortDirection::Ascending);
    sortColumn_ = column;
    sortAscending_ = !wasAscending;
    Grid->horizontalHeader()->setSortIndicatorShown(true);
    Grid->horizontalHeader()->setSortIndicator(
        column, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    mainTableChanged();
}

}  // namespace veska::forms
