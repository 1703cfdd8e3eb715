/*
 * Lets the user pick one row of a given SELECT and returns one of its columns. Open wraps the
 * statement, runs it, shows the window modally and reads the chosen row before closing the query.
 * Meanwhile Localizar and clicks on column titles rewrite the query's current lines and reopen it
 * through the shared list functions. Each reopening must be followed by listChanged, because the
 * model reset drops the current row that Open later reads.
 */
#include "search_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "forms/list_statement.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"

namespace veska::forms {
namespace {

// Both the texts shown and the values predicate() tests. The order also fixes the numbers of
// DefaultOperator, which count from 1: 3 is "Contendo".
const QStringList kOperators{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

bool isRowId(const QString& name) {
    return name.compare("ROWID", Qt::CaseInsensitive) == 0;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_Pesquisa5(parent),
      B_OK(addButton("B_OK", QT_TRANSLATE_NOOP("veska", "&OK"))),
      B_Cancela(addButton("B_Cancela", QT_TRANSLATE_NOOP("veska", "&Cancela"))),
      B_Localizar(addButton("B_Localizar", QT_TRANSLATE_NOOP("veska", "&Localizar"),
                            QT_TRANSLATE_NOOP("veska", "Localiza um registro"))),
      B_Tabela(addButton("B_Tabela", QT_TRANSLATE_NOOP("veska", "&Tabela"))),
      Panel_Pesquisa(new QWidget(Panel_Client)),
      Word_Search(new QLineEdit(Panel_Pesquisa)),
      ComboBox1(new QComboBox(Panel_Pesquisa)),
      ComboBox2(new QComboBox(Panel_Pesquisa)),
      rbMaiusculas(new QRadioButton(Panel_Pesquisa)),
      rbMinusculas(new QRadioButton(Panel_Pesquisa)),
      rbIdentico(new QRadioButton(Panel_Pesquisa)),
      Localizar3(addPopupItem("Localizar3", QT_TRANSLATE_NOOP("veska", "&Localizar"), Qt::Key_F3,
                              B_Localizar)),
      OK1(addPopupItem("OK1", QT_TRANSLATE_NOOP("veska", "OK"), Qt::Key_Return, B_OK)),
      Cancela1(addPopupItem("Cancela1", QT_TRANSLATE_NOOP("veska", "Cancela"), Qt::Key_Escape,
                            B_Cancela)),
      DS_Pesquisa(Q_Pesquisa),
      Grid(new QTableView(Panel_Client)) {
    setObjectName("TF_PesquisaGlobal5");
    setCaption(QT_TRANSLATE_NOOP("veska", "Pesquisa "));
    removeAction(Sair1);  // this window's own items replace the template's
    removeAction(Localizar1);
    B_Tabela->hide();
    // Enter means OK on the grid only; in the search text it searches.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    Grid->addAction(OK1);
    Grid->setObjectName("Grid");
    Grid->setModel(&DS_Pesquisa);
    // A double click accepts the row, so it must not start an editor.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont bold = Grid->horizontalHeader()->font();
    bold.setBold(true);
    Grid->horizontalHeader()->setFont(bold);
    buildSearchPanel();
    clientLayout()->addWidget(Panel_Pesquisa);
    clientLayout()->addWidget(Grid);
    resize(640, 420);
    connect(B_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Localizar, &QPushButton::clicked, this, ui::guarded([this] { Localizar(); }));
    // Enter in the text searches directly, whatever the state of the button.
    connect(Word_Search, &QLineEdit::returnPressed, this, ui::guarded([this] { Localizar(); }));
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localizar->setEnabled(!text.isEmpty()); });
    connect(Grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guarded([this](int column) {
                // The clicked section is a position in the result, hidden columns included, so it
                // can index the columns directly.
                resortBy(DS_Pesquisa, Q_Pesquisa.result().columns.at(column).name,
                         SortDirection::None);
                listChanged();
            }));
}

void TF_PesquisaGlobal5::buildSearchPanel() {
    Panel_Pesquisa->setObjectName("Panel_Pesquisa");
    Word_Search->setObjectName("Word_Search");
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems(kOperators);
    rbMaiusculas->setObjectName("rbMaiusculas");
    rbMinusculas->setObjectName("rbMinusculas");
    rbIdentico->setObjectName("rbIdentico");
    setSourceText(*rbMaiusculas, QT_TRANSLATE_NOOP("veska", "&Maiúsculas"));
    setSourceText(*rbMinusculas, QT_TRANSLATE_NOOP("veska", "Mi&núsculas"));
    setSourceText(*rbIdentico, QT_TRANSLATE_NOOP("veska", "&Idêntico"));
    rbMaiusculas->setChecked(true);
    // The text starts empty and textChanged has not fired yet, so the first state is set by hand.
    B_Localizar->setEnabled(false);
    auto* row = new QHBoxLayout(Panel_Pesquisa);
    row->addWidget(Word_Search, 1);
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    row->addWidget(rbMaiusculas);
    row->addWidget(rbMinusculas);
    row->addWidget(rbIdentico);
}

void TF_PesquisaGlobal5::Open(const std::string& sql, int ResultField, db::Variant& result,
                              const std::string& OrderField, pgStyle Style, int DefaultOperator,
                              int DefaultField) {
    // As a subquery, any statement can be filtered and sorted by its result columns without being
    // parsed. The two marker lines keep places for clauses added later.
    SqlLines lines{"SELECT * FROM (", sql, ")", kWhereMarker, kOrderByMarker};
    // A blank OrderField counts as none, which leaves the statement's own order.
    const std::string order = QString::fromStdString(OrderField).trimmed().toStdString();
    if (!order.empty()) lines.push_back("ORDER BY " + quotedColumn(order));
    // An earlier search may have left PESQUISA set, a parameter this statement does not name.
    Q_Pesquisa.clearParams();
    reopenWith(DS_Pesquisa, lines);
    listChanged();
    // Needs the open query, whose field names fill the column list.
    setStyle(Style, DefaultOperator, DefaultField);
    const bool picked = ui::dialogs().execModal(*this) == QDialog::Accepted;
    // Without a current cell the first row is meant; the row count check below then turns an empty
    // list into an empty result.
    const int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    // ResultField counts from 1, so 2 reads at(1). The value is taken before the query is closed.
    result = picked && row < DS_Pesquisa.rowCount()
                 ? Q_Pesquisa.result().rows.at(row).at(ResultField - 1)
                 : db::Variant();
    Q_Pesquisa.close();
    DS_Pesquisa.reload();
}

void TF_PesquisaGlobal5::setStyle(pgStyle style, int DefaultOperator, int DefaultField) {
    style_ = style;
    const bool words = style == pgStyle::pgWordSearch;
    Panel_Pesquisa->setVisible(words);
    B_Localizar->setVisible(words);
    Localizar3->setEnabled(words);
    if (!words) return;
    ComboBox1->clear();
    for (const auto& name : Q_Pesquisa.fieldNames())
        ComboBox1->addItem(QString::fromStdString(name));
    // DefaultField counts ROWID too, so it is applied before that item is removed. With ROWID,
    // NOME, CIDADE and 2, NOME is chosen at index 1 and stays current when it moves to index 0.
    ComboBox1->setCurrentIndex(DefaultField - 1);
    // Runs backwards so that a removal does not shift items still to be tested.
    for (int at = ComboBox1->count() - 1; at >= 0; --at) {
        if (isRowId(ComboBox1->itemText(at))) ComboBox1->removeItem(at);
    }
    // Counts from 1 as well; 0 selects nothing, and predicate() then throws on the empty operator.
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    TF_Pesquisa5::showEvent(event);
    if (style_ == pgStyle::pgWordSearch) {
        Word_Search->setFocus();
        // Typing replaces the text left from an earlier search.
        Word_Search->selectAll();
    } else {
        Grid->setFocus();
    }
}

// Hides ROWID and makes the first row current.
void TF_PesquisaGlobal5::listChanged() {
    // Each column is set to shown or hidden, since a flag from a former statement could remain at
    // the same position.
    for (int column = 0; column < DS_Pesquisa.columnCount(); ++column) {
        Grid->setColumnHidden(column,
                              isRowId(DS_Pesquisa.headerData(column, Qt::Horizontal).toString()));
    }
    if (DS_Pesquisa.rowCount() > 0) {
        for (int column = 0; column < DS_Pesquisa.columnCount(); ++column) {
            // The current cell goes to the first visible column.
            if (Grid->isColumnHidden(column)) continue;
            Grid->setCurrentIndex(DS_Pesquisa.index(0, column));
            break;
        }
    }
}

// The search's WHERE line; the value, cased as the choice says, is bound as :PESQUISA.
std::string TF_PesquisaGlobal5::predicate(const std::string& column, QString value,
                                          db::Binds& binds) const {
    const QString op = ComboBox2->currentText();
    // The operator's text becomes part of the statement, not a bound value, so only listed ones
    // may pass.
    if (!kOperators.contains(op)) throw std::invalid_argument("Operador inválido");
    const std::string quoted = quotedColumn(column);
    std::string expression = quoted;
    value = value.trimmed();
    // Column and value are cased alike, or a match would depend on how the rows are stored. With
    // "Idêntico" both stay as they are.
    if (rbMaiusculas->isChecked()) {
        expression = "Upper(" + quoted + ")";
        value = value.toUpper();
    } else if (rbMinusculas->isChecked()) {
        expression = "Lower(" + quoted + ")";
        value = value.toLower();
    }
    // The three word operators use LIKE and differ in where the % goes; the others compare
    // directly. With "Maiúsculas", " sul " under "Contendo" gives Upper(column) LIKE :PESQUISA
    // with %SUL% bound, while under "=" it binds plain SUL.
    std::string comparison = "LIKE";
    if (op == "Contendo")
        value = "%" + value + "%";
    else if (op == "Iniciado")
        value += "%";
    else if (op == "Finalizado")
        value = "%" + value;
    else
        comparison = op.toStdString();
    binds.set("PESQUISA", value.toStdString());
    return "WHERE " + expression + " " + comparison + " :PESQUISA";
}

void TF_PesquisaGlobal5::Localizar() {
    db::Binds binds;
    // This call also fills `binds`, so it must be finished before the list is reopened with them.
    const std::string where =
        predicate(ComboBox1->currentText().toStdString(), Word_Search->text(), binds);
    reopenWith(DS_Pesquisa, withWhere(Q_Pesquisa.sqlLines(), where), binds);
    listChanged();
    // A single hit is accepted at once. listChanged has already made it current, so Open reads
    // that row after the click closes the window.
    if (DS_Pesquisa.rowCount() == 1) B_OK->click();
}

}  // namespace veska::forms
