/*
 * Runs the filter dialog against a real query, with scripted answers in place of an operator. An
 * answer must be queued before the dialog opens, because the call that opens it returns only after
 * the answer has run. The answer fills in rows through the dialog's own controls and presses OK;
 * the dialog then rewrites the query and reopens it, or reports an error and leaves the query as
 * it was. The last test goes through the list window, which remembers the criteria between two
 * openings.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "forms/entry_grid.h"
#include "forms/filter_dialog.h"
#include "tests/forms/forms_fixture.h"

using veska::forms::Criterio;
using veska::forms::SqlLines;
using veska::forms::TF_EntryGrid5;
using veska::forms::TF_FiltroGlobal2;
using veska::ui::MessageKind;

namespace {

using Dialog = TF_FiltroGlobal2;

class FilterDialog : public veska::forms::testing::FormsFixture {
  protected:
    void openList(const std::string& text) {
        list.setSql(text);
        list.open();
    }
    // Adds criteria through the navigator and the row's controls, then presses "&OK".
    void answerWith(std::vector<Criterio> rows) {
        // The rows are captured by value because the answer runs later, when the parameter no
        // longer exists. The cast below relies on the next dialog shown being the filter dialog.
        scripted->answer([rows](QDialog* shown) {
            auto& d = *static_cast<Dialog*>(shown);
            for (const auto& c : rows) {
                d.btnInsere->click();
                const int row = d.Grid->currentRow();
                d.comboAt(row, Dialog::Campo)->setCurrentText(QString::fromStdString(c.campo));
                // The operator is set before the values, since changing it can clear them: leaving
                // ENTRE empties the second value.
                d.comboAt(row, Dialog::Operador)
                    ->setCurrentText(QString::fromStdString(c.operador));
                d.editAt(row, Dialog::Valor1)->setText(QString::fromStdString(c.valor1));
                d.editAt(row, Dialog::Valor2)->setText(QString::fromStdString(c.valor2));
                d.comboAt(row, Dialog::Conector)
                    ->setCurrentText(QString::fromStdString(c.conector));
            }
            d.SpeedButton2->click();
            // Passes on the result the click left in the dialog instead of assuming it was
            // accepted.
            return d.result();
        });
    }
    // Walks the query's own cursor. It rewinds first, so it can be called again, and leaves the
    // cursor at the end.
    std::vector<std::int64_t> codigos() {
        std::vector<std::int64_t> rows;
        for (list.first(); !list.eof(); list.next()) rows.push_back(list.field(0).asInteger());
        return rows;
    }

    veska::db::Query list;
    Dialog dialog;
};

// There is no WHERE marker here, and the descending order makes a lost ORDER BY visible: the codes
// must come as 4, 3, 2, 1.
const char* kListWithoutWhere =
    "SELECT CODIGO, DESCRICAO, VALIDADE FROM PRODUTO_TESTE\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY CODIGO DESC";

}  // namespace

TEST_F(FilterDialog, NoCriteriaGiveTheStatementBackWithoutWhereAndWithItsOrderBy) {
    openList(kListWithoutWhere);
    answerWith({});
    dialog.Filtro(list);
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(list.sqlLines(), (SqlLines{"SELECT CODIGO, DESCRICAO, VALIDADE FROM PRODUTO_TESTE",
                                         "/* Clausula ORDER BY */", "ORDER BY CODIGO DESC"}));
    EXPECT_EQ(codigos(), (std::vector<std::int64_t>{4, 3, 2, 1}));
}

TEST_F(FilterDialog, CriteriaBecomeTheWhereOfTheListAndKeepItsParameters) {
    // The list's own WHERE sits inside a subselect, so the filter's WHERE can follow at the marker
    // outside it.
    list.setSql(
        "SELECT * FROM (SELECT CODIGO, DESCRICAO, VALIDADE FROM PRODUTO_TESTE "
        "WHERE CODIGO >= :MINIMO)\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CODIGO");
    list.setInteger("MINIMO", 2);
    list.open();
    // AND binds tighter than OR, so the last row limits only the date range. MINIMO leaves codes
    // 2, 3 and 4, and of these only 3 passes.
    answerWith({{"E", "DESCRICAO", "CONTENDO", "Costela", ""},
                {"OU", "VALIDADE", "ENTRE", "01/04/2027", "30/04/2027"},
                {"E", "CODIGO", "DIFERENTE", "4", ""}});
    dialog.Filtro(list);
    ASSERT_TRUE(dialog.OK);
    EXPECT_EQ(codigos(), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(list.param("MINIMO").toInt(), 2);
    EXPECT_EQ(list.sqlLines().back(), "ORDER BY CODIGO");
}

TEST_F(FilterDialog, ABadDateStopsTheFilterAndLeavesTheListAsItWas) {
    openList(kListWithoutWhere);
    answerWith({{"E", "VALIDADE", "IGUAL", "31/02/2027", ""}});
    dialog.Filtro(list);
    EXPECT_FALSE(dialog.OK);
    // Entry 0 is the filter dialog itself and entry 1 the message, so a count of two means exactly
    // one error was shown.
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[1].kind, MessageKind::Error);
    EXPECT_EQ(scripted->shown()[1].text, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    EXPECT_EQ(list.sqlText(), kListWithoutWhere);
    EXPECT_EQ(codigos().size(), 4u);
}

TEST_F(FilterDialog, CriteriaTheDatabaseRejectsLeaveTheListAsItWas) {
    // A list with a WHERE of its own and no marker: the filter's WHERE cannot follow it.
    const std::string text = "SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE WHERE CODIGO > 1";
    openList(text);
    answerWith({{"E", "CODIGO", "MAIOR", "2", ""}});
    dialog.Filtro(list);
    EXPECT_FALSE(dialog.OK);
    ASSERT_EQ(scripted->shown().size(), 2u);
    EXPECT_EQ(scripted->shown()[1].text, "Erro no Critério de Seleção!");
    // The old statement must be back and open, giving the three rows with codes 2, 3 and 4.
    EXPECT_EQ(list.sqlText(), text);
    EXPECT_TRUE(list.active());
    EXPECT_EQ(codigos().size(), 3u);
}

TEST_F(FilterDialog, AnInjectionAttemptInAValueIsOnlyAValue) {
    for (const auto& c : std::vector<Criterio>{{"E", "DESCRICAO", "IGUAL", "x' OR '1'='1", ""},
                                               {"E", "CODIGO", "IGUAL", "1 OR 1=1", ""},
                                               {"E", "CODIGO", "DENTRO", "(1) OR (1=1)", ""}}) {
        SCOPED_TRACE(c.valor1);
        // The previous round changed the statement, so each value starts from the unfiltered list.
        openList(kListWithoutWhere);
        answerWith({c});
        dialog.Filtro(list);
        // Unlike a bad date, text that is no number is not refused for the numeric column: the
        // filter runs and matches nothing.
        ASSERT_TRUE(dialog.OK);
        EXPECT_TRUE(codigos().empty());
        // The typed text must not appear in the statement, which shows that it was bound.
        EXPECT_EQ(list.sqlText().find(c.valor1), std::string::npos);
    }
}

TEST_F(FilterDialog, OperatorsDecideWhichValuesCanBeTyped) {
    openList(kListWithoutWhere);
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<Dialog*>(shown);
        // A new row starts with the list's first column, the equality operator and the "E"
        // connector, so the second value is locked at first.
        d.btnInsere->click();
        EXPECT_EQ(d.comboAt(0, Dialog::Campo)->currentText(), "CODIGO");
        EXPECT_EQ(d.comboAt(0, Dialog::Operador)->currentText(), "IGUAL");
        EXPECT_EQ(d.comboAt(0, Dialog::Conector)->currentText(), "E");
        QLineEdit* valor1 = d.editAt(0, Dialog::Valor1);
        QLineEdit* valor2 = d.editAt(0, Dialog::Valor2);
        EXPECT_TRUE(valor2->isReadOnly());
        // ENTRE needs two values and unlocks the second. Going on to MAIOR clears the "2" but
        // keeps the "1"; NULO takes no value, so it clears and locks the first as well.
        d.comboAt(0, Dialog::Operador)->setCurrentText("ENTRE");
        EXPECT_FALSE(valor2->isReadOnly());
        valor1->setText("1");
        valor2->setText("2");
        d.comboAt(0, Dialog::Operador)->setCurrentText("MAIOR");
        EXPECT_TRUE(valor2->text().isEmpty());
        EXPECT_EQ(valor1->text(), "1");
        d.comboAt(0, Dialog::Operador)->setCurrentText("NULO");
        EXPECT_TRUE(valor1->isReadOnly());
        EXPECT_TRUE(valor1->text().isEmpty());
        // Cancelling after all these changes must leave both the statement and the OK flag
        // untouched by the row that was entered.
        return int(QDialog::Rejected);
    });
    dialog.Filtro(list);
    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(list.sqlText(), kListWithoutWhere);
}

TEST_F(FilterDialog, TheListWindowOffersTheLastCriteriaAgain) {
    TF_EntryGrid5 window;
    window.MainTable.setSql(
        "SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE\n/* Clausula WHERE */\n/* Clausula ORDER BY "
        "*/");
    window.show();
    answerWith({{"E", "DESCRICAO", "INICIADO", "Pi", ""}});
    // The click opens the dialog and returns after the queued answer. "Pi" becomes the pattern
    // "Pi%", which matches one product, so the edit button stays enabled.
    window.B_Filtro->click();
    EXPECT_EQ(window.DS_MainTable.rowCount(), 1);
    EXPECT_TRUE(window.B_Altera->isEnabled());
    ASSERT_EQ(window.Q_Criterio_Filtro2.size(), 1u);

    // The second opening must already hold the row from the first. Changing its value to "Zebu"
    // matches nothing, which disables edit and delete.
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<Dialog*>(shown);
        EXPECT_EQ(d.Grid->rowCount(), 1);
        EXPECT_EQ(d.comboAt(0, Dialog::Campo)->currentText(), "DESCRICAO");
        EXPECT_EQ(d.editAt(0, Dialog::Valor1)->text(), "Pi");
        d.editAt(0, Dialog::Valor1)->setText("Zebu");
        d.SpeedButton2->click();
        return d.result();
    });
    window.B_Filtro->click();
    EXPECT_EQ(window.DS_MainTable.rowCount(), 0);
    EXPECT_FALSE(window.B_Altera->isEnabled());
    EXPECT_FALSE(window.Exclui1->isEnabled());
    // The new criteria replace the remembered ones even though they found no rows.
    EXPECT_EQ(window.Q_Criterio_Filtro2.front().valor1, "Zebu");
    EXPECT_TRUE(unhandled.empty());
}
