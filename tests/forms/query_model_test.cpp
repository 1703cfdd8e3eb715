// A grid's model follows its query: whoever opens or closes the query, the grid shows it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <thread>

#include "forms/query_model.h"
#include "forms_fixture.h"

namespace veska::forms::testing {
namespace {

using QueryModelTest = FormsFixture;

TEST_F(QueryModelTest, TheModelRefreshesWhenItsQueryIsReopened) {
    db::Query query;
    query.setSql("SELECT CODIGO, DESCRICAO FROM PRODUTO_TESTE WHERE CODIGO <= :ate ORDER BY 1");
    QueryModel model(query);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    query.setInteger("ate", 2);
    query.open();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    query.setInteger("ate", 4);
    query.close();
    query.open();  // as the engine refreshes a window's query
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), "Alcatra");
    EXPECT_EQ(resets.count(), 3);  // open, close, open
    query.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(QueryModelTest, AQueryOpenedOnAnotherThreadRefreshesTheModelOnItsOwn) {
    db::Query query;
    query.setSql("SELECT CODIGO FROM PRODUTO_TESTE");
    QueryModel model(query);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    std::thread([&] { query.open(); }).join();
    EXPECT_EQ(resets.count(), 0);  // nothing touched the model off its thread
    ASSERT_TRUE(QTest::qWaitFor([&] { return resets.count() == 1; }, 5000));
    EXPECT_EQ(model.rowCount(), 4);
}

}  // namespace
}  // namespace veska::forms::testing
