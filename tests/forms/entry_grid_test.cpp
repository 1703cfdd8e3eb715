/*
 * Drives the list window through its real widgets against the test database. Showing the window
 * reads the user's rights and opens the list; the tests then look at buttons, popup items,
 * sorting, keyboard movement and cached edits. Errors raised inside event handling are collected
 * by the fixture in a list that the tests check, since they do not reach the test body as
 * exceptions. Statement text and edit settings must be in place before the window is shown.
 */
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "forms/entry_grid.h"
#include "tests/forms/forms_fixture.h"

using veska::forms::TF_EntryGrid5;

namespace {

class EntryGrid : public veska::forms::testing::FormsFixture {
  protected:
    // The condition goes before the two marker lines, so it belongs to the base statement and
    // stays apart from what the window adds at the markers. The list opens on show, not when the
    // text is set.
    void showList(TF_EntryGrid5& window, const std::string& condition = "") {
        window.MainTable.setSql("SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE " + condition +
                                "\n/* Clausula WHERE */\n/* Clausula ORDER BY */");
        window.resize(600, 400);
        window.show();
    }
    static QString firstDescricao(const TF_EntryGrid5& window) {
        return window.DS_MainTable.index(0, 1).data().toString();
    }
};

// The three numbers are denials, where 1 takes the right away; the booleans are the expected
// enabled states. The condition can empty the list, which disables actions that need a row.
struct RightsCase {
    int noInsert, noUpdate, noDelete;
    std::string condition;
    bool novo, altera, exclui, imprime;
};

}  // namespace

TEST_F(EntryGrid, RightsAndRowsDecideTheButtonsAndTheirPopupItems) {
    const std::vector<RightsCase> cases{
        {0, 0, 0, "", true, true, true, true},
        {0, 1, 1, "", true, false, false, true},
        {1, 0, 0, "", false, true, true, true},
        {0, 0, 0, "WHERE CODIGO > 99", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition + " rights " + std::to_string(c.noInsert) +
                     std::to_string(c.noUpdate) + std::to_string(c.noDelete));
        // Rights from the previous case are removed first, so only this case's flags count.
        suite.db().execute("DELETE FROM VESKA.RESTRICAO_USUARIO");
        setRights(c.noInsert, c.noUpdate, c.noDelete);
        TF_EntryGrid5 window;
        showList(window, c.condition);
        // Checked before the buttons, because their state means little if showing failed. The
        // streamed text is evaluated only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(unhandled.empty()) << unhandled.front();
        EXPECT_EQ(window.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(window.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(window.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(window.B_Print->isEnabled(), c.imprime);
        EXPECT_EQ(window.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(window.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(window.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(window.Imprime1->isEnabled(), c.imprime);
        // Filter and exit stay enabled whatever the rights and rows, even for the list with no
        // rows.
        EXPECT_TRUE(window.Filtro1->isEnabled());
        EXPECT_TRUE(window.Sair1->isEnabled());
    }
}

TEST_F(EntryGrid, AUserWithoutARestrictionRowHasEveryRight) {
    TF_EntryGrid5 window;
    showList(window);
    EXPECT_FALSE(window.NO_Insert || window.NO_Update || window.NO_Delete);
    EXPECT_TRUE(window.B_Exclui->isEnabled());
}

TEST_F(EntryGrid, ATitleClickedTwiceSortsOneWayThenTheOther) {
    TF_EntryGrid5 window;
    showList(window);
    QHeaderView* header = window.Grid->horizontalHeader();
    // The point is in viewport coordinates, five pixels inside the second column's title, and the
    // viewport is the widget that receives the header's mouse events.
    const QPoint descricao(header->sectionViewportPosition(1) + 5, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, descricao);
    EXPECT_EQ(window.MainTable.sqlLines().back(), "ORDER BY \"DESCRICAO\" ASC");
    EXPECT_EQ(firstDescricao(window), "Alcatra");

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, descricao);
    EXPECT_EQ(window.MainTable.sqlLines().back(), "ORDER BY \"DESCRICAO\" DESC");
    EXPECT_EQ(firstDescricao(window), "Picanha");
    EXPECT_EQ(window.MainTable.sqlLines().size(), 4u);  // one WHERE marker, one ORDER BY part
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(EntryGrid, EnterOnTheGridMovesToTheNextColumnAndWraps) {
    TF_EntryGrid5 window;
    showList(window);
    window.Grid->setFocus();
    // The list has two columns, so the second Enter wraps from column 1 to column 0 of the same
    // row 2, not to row 3.
    window.Grid->setCurrentIndex(window.DS_MainTable.index(2, 0));
    QTest::keyClick(window.Grid, Qt::Key_Return);
    EXPECT_EQ(window.Grid->currentIndex(), window.DS_MainTable.index(2, 1));
    QTest::keyClick(window.Grid, Qt::Key_Return);
    EXPECT_EQ(window.Grid->currentIndex(), window.DS_MainTable.index(2, 0));
}

TEST_F(EntryGrid, AFailingRightsStatementReachesTheErrorHandlerAndLeavesTheListClosed) {
    // Without the table the rights query fails during show, before the list is opened.
    suite.db().execute("DROP TABLE VESKA.RESTRICAO_USUARIO");
    TF_EntryGrid5 window;
    showList(window);
    ASSERT_EQ(unhandled.size(), 1u);
    EXPECT_FALSE(window.MainTable.active());
}

TEST_F(EntryGrid, AnEditInTheGridIsCachedUntilTheWindowAppliesIt) {
    TF_EntryGrid5 window;
    window.MainTable.setUpdateSql(
        {"", "UPDATE PRODUTO_TESTE SET DESCRICAO = :DESCRICAO WHERE CODIGO = :old_CODIGO", ""});
    window.DS_MainTable.setEditable(true);
    showList(window, "WHERE CODIGO = 2");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QModelIndex descricao = window.DS_MainTable.index(0, 1);
    window.Grid->setCurrentIndex(descricao);
    window.Grid->edit(descricao);
    // Opening the editor moves the focus to it. If the grid still had the focus, no editor would
    // be open and the keys below would go to the grid.
    QWidget* editor = window.focusWidget();
    ASSERT_NE(editor, window.Grid);
    // Selecting the old text first makes the typed word replace it instead of adding to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Maminha");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits an edit queued
    EXPECT_EQ(descricao.data().toString(), "Maminha");
    EXPECT_TRUE(window.MainTable.updatesPending());
    // Reads the database directly, past the window's cached edit, so it shows when the change is
    // really stored.
    const auto stored = [this] {
        return suite.db().select("SELECT DESCRICAO FROM PRODUTO_TESTE WHERE CODIGO = 2").rows[0][0];
    };
    EXPECT_EQ(stored().toString(), "Picanha");
    window.MainTable.applyUpdates();
    window.MainTable.commitUpdates();
    EXPECT_EQ(stored().toString(), "Maminha");
}

// Minimising and restoring is no new show: the unsaved edit and the last filter stay. Shown
// again after being hidden, the window starts afresh.
TEST_F(EntryGrid, RestoringAMinimisedWindowKeepsItsEditsAndFilterShowingAgainStartsAfresh) {
    TF_EntryGrid5 window;
    window.MainTable.setUpdateSql(
        {"", "UPDATE PRODUTO_TESTE SET DESCRICAO = :DESCRICAO WHERE CODIGO = :old_CODIGO", ""});
    window.DS_MainTable.setEditable(true);
    showList(window, "WHERE CODIGO = 2");
    ASSERT_TRUE(window.DS_MainTable.setData(window.DS_MainTable.index(0, 1), "Maminha"));
    // An empty criterion is enough here, as only the number of remembered criteria is checked.
    window.Q_Criterio_Filtro2.push_back({});
    ASSERT_TRUE(window.MainTable.updatesPending());

    window.showMinimized();
    // The window system may change the state later, so the test waits for it before going on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }));
    EXPECT_TRUE(window.MainTable.updatesPending()) << "the edit was dropped on restore";
    EXPECT_EQ(firstDescricao(window), "Maminha");
    EXPECT_EQ(window.Q_Criterio_Filtro2.size(), 1u);

    // Unlike a restore, a hide followed by a show reloads the list: the cached "Maminha" gives way
    // to the stored "Picanha".
    window.hide();
    window.show();
    EXPECT_FALSE(window.MainTable.updatesPending());
    EXPECT_EQ(firstDescricao(window), "Picanha");
    EXPECT_TRUE(window.Q_Criterio_Filtro2.empty());
    EXPECT_TRUE(unhandled.empty());
}
