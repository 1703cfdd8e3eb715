/*
 * Runs the search dialog as an operator would: Open receives a statement, the position of the
 * column to return and the starting choices, and a scripted answer then types, clicks and checks
 * the live window. Once Open is back, the tests look at result, which holds the picked value or
 * null after a cancel. The product rows come from the base fixture, so expected counts and first
 * rows depend on those four descriptions.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "forms/search_dialog.h"
#include "tests/forms/forms_fixture.h"

using veska::db::Variant;
using veska::forms::pgStyle;
using veska::forms::TF_PesquisaGlobal5;

namespace {

class SearchDialog : public veska::forms::testing::FormsFixture {
  protected:
    // Clears the box first, so each search stands alone, then runs it with Return; a single match
    // may close the dialog before this returns.
    static void search(TF_PesquisaGlobal5& dialog, const QString& text) {
        dialog.Word_Search->clear();
        QTest::keyClicks(dialog.Word_Search, text);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    }
    // Finds the column by name, so it also works when ROWID shifts the positions.
    static QString currentDescricao(const TF_PesquisaGlobal5& dialog) {
        const int row = dialog.Grid->currentIndex().row();
        return dialog.DS_Pesquisa.index(row, dialog.DS_Pesquisa.columnOf("DESCRICAO"))
            .data()
            .toString();
    }

    TF_PesquisaGlobal5 dialog;
    // Starts as a value that is not null, so a null after a cancelled dialog shows that Open
    // itself cleared it.
    Variant result = Variant("unset");
};

}  // namespace

TEST_F(SearchDialog, NoneStaysSeveralMakeTheFirstCurrentOneClosesWithIt) {
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<TF_PesquisaGlobal5*>(shown);
        EXPECT_EQ(d.ComboBox1->currentText(), "DESCRICAO");  // position 2
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");   // position 3
        EXPECT_FALSE(d.B_Localizar->isEnabled());
        // Three outcomes follow: "bife" matches nothing and the window stays, "costela" matches
        // two rows and the first becomes current, and "  picanha " matches one once its blanks are
        // dropped, which closes the dialog.
        search(d, "bife");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DS_Pesquisa.rowCount(), 0);
        search(d, "costela");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DS_Pesquisa.rowCount(), 2);
        EXPECT_EQ(d.Grid->currentIndex().row(), 0);
        EXPECT_EQ(currentDescricao(d), "Costela bovina");
        search(d, "  picanha ");
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // Column 1 is CODIGO, so picking Picanha returns 2. The last two arguments choose the operator
    // (3, "Contendo") and the search column (2, DESCRICAO), both counted from 1.
    dialog.Open("SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE", 1, result, "", pgStyle::pgWordSearch,
                3, 2);
    EXPECT_EQ(result.toInt(), 2);
    EXPECT_FALSE(dialog.Q_Pesquisa.active());
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(SearchDialog, CaseChoicesAndOperatorsCompareAsChosen) {
    struct Case {
        // A pointer to member, because the table is built before the dialog to apply it to is at
        // hand.
        QRadioButton* TF_PesquisaGlobal5::*casing;
        QString op, text;
        int rows;
    };
    // "Identico" compares letter case, so "costela" misses "Costela bovina"; the other two choices
    // ignore it, so "SUINA" finds "Costela suina". For ">=" with "d", only Picanha sorts after D.
    const std::vector<Case> cases{
        {&TF_PesquisaGlobal5::rbIdentico, "Contendo", "costela", 0},
        {&TF_PesquisaGlobal5::rbIdentico, "Iniciado", "Costela", 2},
        {&TF_PesquisaGlobal5::rbMinusculas, "Finalizado", "SUINA", 1},
        {&TF_PesquisaGlobal5::rbMaiusculas, "=", "alcatra", 1},
        {&TF_PesquisaGlobal5::rbMaiusculas, ">=", "d", 1},
        {&TF_PesquisaGlobal5::rbMaiusculas, "<>", "picanha", 3},
    };
    scripted->answer([&](QDialog* shown) {
        auto& d = *static_cast<TF_PesquisaGlobal5*>(shown);
        for (const auto& c : cases) {
            SCOPED_TRACE((c.op + " " + c.text).toStdString());
            (d.*c.casing)->setChecked(true);
            d.ComboBox2->setCurrentText(c.op);
            d.Word_Search->setText(c.text);
            d.B_OK->setEnabled(false);  // a single match must not end the run
            d.Localizar();
            EXPECT_EQ(d.DS_Pesquisa.rowCount(), c.rows);
        }
        return int(QDialog::Rejected);
    });
    dialog.Open("SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE", 1, result, "", pgStyle::pgWordSearch,
                3, 2);
    EXPECT_TRUE(result.isNull());
}

TEST_F(SearchDialog, ASearchValueIsDataNeverStatementText) {
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<TF_PesquisaGlobal5*>(shown);
        search(d, "x' OR '1'='1");
        EXPECT_EQ(d.DS_Pesquisa.rowCount(), 0);
        return int(QDialog::Rejected);
    });
    dialog.Open("SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE", 1, result, "", pgStyle::pgWordSearch,
                3, 2);
    // A statement that failed could also leave zero rows, so the test checks as well that no error
    // reached the handler.
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(SearchDialog, SinglePickReturnsTheCurrentRowInTheGivenOrderAndHidesRowId) {
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<TF_PesquisaGlobal5*>(shown);
        EXPECT_TRUE(d.Panel_Pesquisa->isHidden());
        EXPECT_TRUE(d.B_Localizar->isHidden());
        EXPECT_FALSE(d.Localizar3->isEnabled());
        EXPECT_TRUE(d.Grid->isColumnHidden(0));
        // The order column was passed with blanks around it and still sorts the list: by
        // DESCRICAO, Alcatra comes first.
        EXPECT_EQ(currentDescricao(d), "Alcatra");
        // The Return key is handled by a menu item's shortcut, which needs the window to be
        // active.
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.Grid, Qt::Key_Return);  // the "OK" item
        return d.result();
    });
    // Position 2 counts the hidden ROWID, so it means CODIGO, which is 4 for Alcatra.
    dialog.Open("SELECT ROWID, CODIGO, DESCRICAO FROM PRODUTO_TESTE", 2, result, " DESCRICAO ",
                pgStyle::pgSingle, 1, 1);
    EXPECT_EQ(result.toInt(), 4);
}

TEST_F(SearchDialog, TheColumnListLeavesRowIdOut) {
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<TF_PesquisaGlobal5*>(shown);
        EXPECT_EQ(d.ComboBox1->count(), 2);
        // The starting position 2 counts ROWID although the list omits it, hence CODIGO and not
        // DESCRICAO.
        EXPECT_EQ(d.ComboBox1->currentText(), "CODIGO");
        return int(QDialog::Rejected);
    });
    dialog.Open("SELECT ROWID, CODIGO, DESCRICAO FROM PRODUTO_TESTE", 2, result, "",
                pgStyle::pgWordSearch, 3, 2);
    EXPECT_TRUE(result.isNull());
}

TEST_F(SearchDialog, ATitleClickReSortsTheListKeepingTheSearch) {
    scripted->answer([](QDialog* shown) {
        auto& d = *static_cast<TF_PesquisaGlobal5*>(shown);
        d.ComboBox2->setCurrentText("<>");
        search(d, "picanha");
        EXPECT_EQ(currentDescricao(d), "Costela bovina");
        QHeaderView* header = d.Grid->horizontalHeader();
        // Section positions are relative to the header's viewport, so the click goes there, just
        // inside the title of column 1, DESCRICAO.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        EXPECT_EQ(d.Q_Pesquisa.sqlLines().back(), "ORDER BY \"DESCRICAO\"");
        // Still three rows, so the "<>" search survived the new order; sorted by CODIGO the first
        // was Costela bovina, by DESCRICAO it is Alcatra.
        EXPECT_EQ(d.DS_Pesquisa.rowCount(), 3);
        EXPECT_EQ(currentDescricao(d), "Alcatra");
        return int(QDialog::Rejected);
    });
    dialog.Open("SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE", 1, result, "CODIGO",
                pgStyle::pgWordSearch, 3, 2);
    EXPECT_TRUE(unhandled.empty());
}
