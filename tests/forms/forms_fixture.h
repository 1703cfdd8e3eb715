/*
 * Builds a database with four products for form tests, answers dialogs from a script, and collects
 * in `unhandled` the text of errors that reach the UI's handler. Tests assert on that list, since
 * such an error does not fail them by itself.
 */
#pragma once

// A suite database with a small product list, and scripted dialogs, for the form tests.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "tests/support/suite_fixture.h"

// googletest finds this by argument-dependent lookup, so it must stay in the global namespace,
// where QString lives; failures then print readable text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace veska::forms::testing {

class FormsFixture : public ::testing::Test {
  protected:
    FormsFixture() {
        ui::setUnhandledErrorHandler(
            [this](const std::exception& error) { unhandled.emplace_back(error.what()); });
        suite.db().execute(
            "CREATE TABLE PRODUTO_TESTE (CODIGO NUMBER(10), DESCRICAO VARCHAR2(40), "
            "VALIDADE DATE)");
        addProduto(1, "Costela bovina", "10/01/2027");
        addProduto(2, "Picanha", "15/02/2027");
        addProduto(3, "Costela suina", "20/03/2027");
        addProduto(4, "Alcatra", "25/04/2027");
    }
    // The handler captures this, so it is removed before the members it writes to are destroyed.
    ~FormsFixture() override { ui::setUnhandledErrorHandler(nullptr); }

    // The INSERT names no columns, so its values must keep the order of the CREATE TABLE.
    void addProduto(int codigo, const std::string& descricao, const std::string& validade) {
        db::Binds b;
        b.set("codigo", codigo);
        b.set("descricao", descricao);
        b.set("validade", validade);
        suite.db().execute(
            "INSERT INTO PRODUTO_TESTE VALUES (:codigo, :descricao, "
            "TO_DATE(:validade, 'DD/MM/YYYY'))",
            b);
    }
    void setRights(int noInsert, int noUpdate, int noDelete) {
        db::Binds b;
        b.set("i", noInsert);
        b.set("u", noUpdate);
        b.set("d", noDelete);
        suite.db().execute(
            "INSERT INTO VESKA.RESTRICAO_USUARIO (USERNAME, NO_INSERT, NO_UPDATE, NO_DELETE) "
            "VALUES (USER, :i, :u, :d)",
            b);
    }

    test::SuiteFixture suite;
    // Must stand before scripted, which is initialised from it.
    veska::ui::ScopedScriptedDialogs dialogScope;
    ui::ScriptedDialogs* scripted = dialogScope.get();
    std::vector<std::string> unhandled;
};

}  // namespace veska::forms::testing
