/*
 * Runs PL/SQL blocks through Connection::execute on an in-memory database and checks what they
 * leave behind. Blocks report mostly by inserting into LOG, which logged() and numbers() read back
 * in insertion order; failure() turns a raised error into text. Package variables and registered
 * routines live on the connection and not in tables, so tests look at them through the connection
 * or through captured variables. The tests go from statements and variables to calls, errors and
 * loops, and end with what the parser refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database_error.h"

using veska::db::Binds;
using veska::db::Connection;
using veska::db::DatabaseError;
using veska::db::Variant;

namespace {

const char* const kCancelling = "VESKA_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO";
const char* const kReason = "VESKA_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO";

// Each test has a new connection and therefore an empty database. STOCK is the table that blocks
// work on; LOG numbers its own rows through SEQ, so the order of inserts can be checked.
class Plsql : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::open(":memory:");
        const char* ddl =
            "CREATE TABLE STOCK (ID NUMBER PRIMARY KEY, GRP NUMBER, QTY NUMBER);"
            "CREATE TABLE LOG (SEQ INTEGER PRIMARY KEY, MSG VARCHAR2(200), N NUMBER);";
        ASSERT_NO_THROW(c->runNative(ddl));
        // Both variables are declared with their full names before any block uses them, the first
        // as 0 and the second as NULL.
        c->declarePackageVariable(kCancelling, 0);
        c->declarePackageVariable(kReason, Variant());
    }

    // The text of the error a block raises; empty when it runs.
    std::string failure(const std::string& block, const Binds& binds = {}) {
        // Only DatabaseError is turned into text; another exception type leaves the helper and
        // fails the test. Callers compare the code with substr(0, 9), which is fine for a block
        // that ran, since the empty text just fails to match.
        try {
            c->execute(block, binds);
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return "";
    }

    std::vector<std::string> logged() {
        std::vector<std::string> out;
        for (const auto& row : c->select("SELECT MSG FROM LOG ORDER BY SEQ").rows)
            out.push_back(row[0].toString());
        return out;
    }

    // A NULL in N reads as 0 here, so a row written without N shows up as 0 and not as a gap.
    std::vector<std::int64_t> numbers() {
        std::vector<std::int64_t> out;
        for (const auto& row : c->select("SELECT N FROM LOG ORDER BY SEQ").rows)
            out.push_back(row[0].toInt());
        return out;
    }

    std::shared_ptr<Connection> c;
};

// Names are given without the colon and in capitals, while many blocks write them in lower case,
// as in :id; binding has to ignore case.
Binds binds(std::initializer_list<std::pair<const char*, Variant>> values) {
    Binds b;
    for (const auto& [name, value] : values) b.set(name, value);
    return b;
}

// The three conditions are ways to ask whether the UPDATE just before touched no row. The same
// block runs three times: it inserts ID 1 with 5, then updates it to 5 + 2 = 7, then inserts ID 2
// with 4. If the condition were wrong, an insert would be missing or would hit the primary key.
TEST_F(Plsql, UpdateElseInsertOnRowCountAndNotFound) {
    for (const char* noRow : {"sql%rowcount = 0", "SQL%NOTFOUND", "NOT SQL%FOUND"}) {
        SCOPED_TRACE(noRow);
        c->execute("DELETE FROM STOCK");
        const std::string block =
            std::string(" begin ") + "   update stock set qty = qty + :qty where id = :id; " +
            "   if " + noRow + " then " + "     insert into stock (id, qty) values (:id, :qty); " +
            "   end if; " + " end; ";
        c->execute(block, binds({{"ID", 1}, {"QTY", 5}}));
        c->execute(block, binds({{"ID", 1}, {"QTY", 2}}));
        c->execute(block, binds({{"ID", 2}, {"QTY", 4}}));
        const auto rows = c->select("SELECT ID, QTY FROM STOCK ORDER BY ID").rows;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][1].toInt(), 7);
        EXPECT_EQ(rows[1][1].toInt(), 4);
    }
}

TEST_F(Plsql, IfElsifElseTakesTheFirstTrueBranch) {
    const std::string block =
        "DECLARE v NUMBER := :n; r VARCHAR2(10); "
        "BEGIN "
        "  IF v < 0 THEN r := 'neg'; "
        "  ELSIF v = 0 THEN r := 'zero'; "
        "  ELSIF v < 10 THEN r := 'small'; "
        "  ELSE r := 'other'; "
        "  END IF; "
        "  INSERT INTO LOG (MSG) VALUES (r); "
        "END;";
    for (const Variant& n :
         {Variant(-1), Variant(0), Variant(3), Variant(3.5), Variant(10), Variant()})
        c->execute(block, binds({{"N", n}}));
    // A null value makes every comparison unknown: only ELSE runs.
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"neg", "zero", "small", "small", "other", "other"}));
}

TEST_F(Plsql, PackageVariablesKeepTheirValueAcrossBlocks) {
    // A doubled colon is one literal colon, so "::=" is an assignment.
    c->execute(
        "begin "
        "  veska_pcp.pkg_lote_entrada.v_cancelando_impressao ::= 1; "
        "  veska_pcp.pkg_lote_entrada.v_motivo_nao_impressao ::= :motivo; "
        "end;",
        binds({{"MOTIVO", "05-sem papel"}}));
    EXPECT_EQ(c->packageVariable(kCancelling).toInt(), 1);
    // A second block reads the values, one by the full name and one without the schema; 1 + 1
    // gives the 2 expected below.
    c->execute(
        "BEGIN INSERT INTO LOG (MSG, N) VALUES (veska_pcp.pkg_lote_entrada.v_motivo_nao_impressao, "
        "pkg_lote_entrada.v_cancelando_impressao + 1); END;");
    EXPECT_EQ(logged(), std::vector<std::string>{"05-sem papel"});
    EXPECT_EQ(numbers(), std::vector<std::int64_t>{2});
}

// The DELETE fails in the inner block, whose handler resets the variable and raises the same error
// again, so the last assignment of the outer block is not reached. The error then leaves the whole
// block and its table writes are undone, 'antes' included. The package variable is not a table
// write: it must hold the handler's 0 and not the 1 set at the start.
TEST_F(Plsql, HandlerThatReRaisesLeavesNoWritesButResetsThePackageVariable) {
    c->execute("INSERT INTO STOCK (ID, QTY) VALUES (7, 1)");
    // The trigger is written in SQLite's own syntax, so it goes through runNative. Its ORA-20010
    // text has to survive in the error that the block finally raises.
    ASSERT_NO_THROW(
        c->runNative("CREATE TRIGGER STOCK_KEEP BEFORE DELETE ON STOCK "
                     "BEGIN SELECT RAISE(ABORT, 'ORA-20010: lote em uso'); END;"));
    const std::string block =
        "BEGIN "
        "  veska_pcp.pkg_lote_entrada.v_cancelando_impressao := 1; "
        "  INSERT INTO LOG (MSG) VALUES ('antes'); "
        "  BEGIN "
        "    DELETE stock WHERE id = :id; "
        "  EXCEPTION WHEN OTHERS THEN "
        "    veska_pcp.pkg_lote_entrada.v_cancelando_impressao := 0; "
        "    RAISE; "
        "  END; "
        "  veska_pcp.pkg_lote_entrada.v_cancelando_impressao := 0; "
        "END;";
    EXPECT_NE(failure(block, binds({{"ID", 7}})).find("ORA-20010: lote em uso"), std::string::npos);
    EXPECT_EQ(c->packageVariable(kCancelling).toInt(), 0);
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(c->select("SELECT COUNT(*) FROM STOCK").rows[0][0].toInt(), 1);
}

// The routine receives plain values in the order they are written, so the name in p_quantidade =>
// 2 * 3 has no influence and the argument arrives as 6. A call without parentheses passes an empty
// list, and the schema may be left out. Arguments are evaluated before the call: 'a' || 'b'
// arrives as "ab".
TEST_F(Plsql, ProcedureCallsPassArgumentsInOrder) {
    std::vector<std::vector<Variant>> calls;
    c->registerRoutine("VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO",
                       [&](Connection&, const std::vector<Variant>& args) {
                           calls.push_back(args);
                           return Variant();
                       });
    c->execute(" begin    veska_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp);  end; ",
               binds({{"ID_LAYOUT_EXP", 12.0}}));
    c->execute(
        "BEGIN pkg_layout_exp.setar_data_utilizacao; "
        "VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO('a' || 'b', p_quantidade => 2 * 3); END;");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], std::vector<Variant>{12.0});
    EXPECT_TRUE(calls[1].empty());
    ASSERT_EQ(calls[2].size(), 2u);
    EXPECT_EQ(calls[2][0].toString(), "ab");
    EXPECT_EQ(calls[2][1].toInt(), 6);
}

// The function's result takes part in the expression around it: 20 * 2 + 1 = 41.
TEST_F(Plsql, StoredFunctionsServeInExpressions) {
    c->registerRoutine("VESKA.PKG_TESTE.DOBRO", [](Connection&, const std::vector<Variant>& args) {
        return Variant(args.at(0).toInt() * 2);
    });
    c->execute(
        "DECLARE v NUMBER; BEGIN v := veska.pkg_teste.dobro(:n) + 1; "
        "INSERT INTO LOG (N) VALUES (v); END;",
        binds({{"N", 20}}));
    EXPECT_EQ(numbers(), std::vector<std::int64_t>{41});
}

// The known routine stands first in the block, so a call count of 0 proves that all names are
// resolved before execution starts and not when a statement is reached.
TEST_F(Plsql, UnknownProcedureFailsBeforeAnyStatementRuns) {
    int calls = 0;
    c->registerRoutine("VESKA.PKG_TESTE.CONTA", [&](Connection&, const std::vector<Variant>&) {
        ++calls;
        return Variant();
    });
    EXPECT_EQ(failure("BEGIN veska.pkg_teste.conta; veska.pkg_teste.nada(1); END;"),
              "PLS-00201: identifier 'VESKA.PKG_TESTE.NADA' must be declared");
    EXPECT_EQ(calls, 0);
}

// Group 10 has one row, group 30 none and group 20 two. Columns go to the variables by position,
// so q is 5 and i is 1, which the MSG column then holds as the text "1".
TEST_F(Plsql, SelectIntoNeedsExactlyOneRow) {
    c->execute("INSERT INTO STOCK (ID, GRP, QTY) VALUES (1, 10, 5)");
    c->execute("INSERT INTO STOCK (ID, GRP, QTY) VALUES (2, 20, 6)");
    c->execute("INSERT INTO STOCK (ID, GRP, QTY) VALUES (3, 20, 7)");
    const std::string block =
        "DECLARE q NUMBER; i NUMBER; BEGIN "
        "  SELECT qty, id INTO q, i FROM stock WHERE grp = :grp; "
        "  INSERT INTO LOG (MSG, N) VALUES (i, q); "
        "END;";
    EXPECT_EQ(failure(block, binds({{"GRP", 10}})), "");
    EXPECT_EQ(numbers(), std::vector<std::int64_t>{5});
    EXPECT_EQ(logged(), std::vector<std::string>{"1"});
    EXPECT_EQ(failure(block, binds({{"GRP", 30}})), "ORA-01403: no data found");
    EXPECT_EQ(failure(block, binds({{"GRP", 20}})),
              "ORA-01422: exact fetch returns more than requested number of rows");
}

// The block fails in a different way on each run. Group 99 has no row, and SQLCODE is then 100,
// not -1403. Group 20 has two rows, which gives -1422.
TEST_F(Plsql, HandlersMatchByErrorCode) {
    c->execute("INSERT INTO STOCK (ID, GRP, QTY) VALUES (1, 20, 5)");
    c->execute("INSERT INTO STOCK (ID, GRP, QTY) VALUES (2, 20, 6)");
    const std::string block =
        "DECLARE q NUMBER; BEGIN "
        "  SELECT qty INTO q FROM stock WHERE grp = :grp; "
        "  INSERT INTO stock (id) VALUES (:id); "
        "EXCEPTION "
        "  WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN INSERT INTO LOG (MSG, N) VALUES ('rows', "
        "SQLCODE); "
        "  WHEN DUP_VAL_ON_INDEX THEN INSERT INTO LOG (MSG, N) VALUES ('dup', SQLCODE); "
        "END;";
    c->execute(block, binds({{"GRP", 99}, {"ID", 5}}));
    c->execute(block, binds({{"GRP", 20}, {"ID", 5}}));
    // With one row left in group 20, SELECT INTO succeeds and the block gets as far as the INSERT,
    // where ID 1 is a duplicate (-1).
    c->execute("DELETE FROM STOCK WHERE ID = 2");
    c->execute(block, binds({{"GRP", 20}, {"ID", 1}}));
    EXPECT_EQ(logged(), (std::vector<std::string>{"rows", "rows", "dup"}));
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{100, -1422, -1}));
    // No handler names the error: it leaves the block.
    EXPECT_EQ(failure("BEGIN RAISE VALUE_ERROR; EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;")
                  .substr(0, 9),
              "ORA-06502");
}

// The first insert shows SQLERRM and SQLCODE while no error is active. It also stays in LOG after
// the error, because an error handled inside the block does not undo the statements before it.
TEST_F(Plsql, RaiseApplicationErrorAndSqlErrm) {
    EXPECT_EQ(failure("BEGIN raise_application_error(-20005, 'Lote ' || :n || ' bloqueado'); END;",
                      binds({{"N", 7}})),
              "ORA-20005: Lote 7 bloqueado");
    c->execute(
        "BEGIN "
        "  INSERT INTO LOG (MSG, N) VALUES (SQLERRM, SQLCODE); "
        "  RAISE_APPLICATION_ERROR(-20001, 'falhou'); "
        "EXCEPTION WHEN OTHERS THEN "
        "  INSERT INTO LOG (MSG, N) VALUES (SQLERRM, SQLCODE); "
        "END;");
    EXPECT_EQ(logged(), (std::vector<std::string>{"ORA-0000: normal, successful completion",
                                                  "ORA-20001: falhou"}));
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{0, -20001}));
    // The number must lie between -20000 and -20999; another one raises ORA-21000 in place of the
    // error asked for.
    EXPECT_EQ(failure("BEGIN raise_application_error(-1, 'x'); END;").substr(0, 9), "ORA-21000");
}

// A declared exception has SQLCODE 1. The 'ok' row has no N and therefore reads as 0. Without a
// handler the exception leaves the block as ORA-06510.
TEST_F(Plsql, UserExceptions) {
    const std::string block =
        "DECLARE falta EXCEPTION; BEGIN "
        "  IF :n = 0 THEN RAISE falta; END IF; "
        "  INSERT INTO LOG (MSG) VALUES ('ok'); "
        "EXCEPTION WHEN falta THEN INSERT INTO LOG (MSG, N) VALUES ('falta', SQLCODE); "
        "END;";
    c->execute(block, binds({{"N", 0}}));
    c->execute(block, binds({{"N", 1}}));
    EXPECT_EQ(logged(), (std::vector<std::string>{"falta", "ok"}));
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(failure("DECLARE e EXCEPTION; BEGIN RAISE e; END;").substr(0, 9), "ORA-06510");
}

// The inner v starts from the outer one, 1 + 10 = 11, and hides it only inside its block, so the
// next insert sees 1 again. RETURN in a nested block ends the outer block too, which is why 99 is
// not logged.
TEST_F(Plsql, NestedBlocksShadowLocalsAndReturnEndsTheBlock) {
    c->execute(
        "DECLARE v NUMBER := 1; BEGIN "
        "  DECLARE v NUMBER := v + 10; BEGIN INSERT INTO LOG (N) VALUES (v); END; "
        "  INSERT INTO LOG (N) VALUES (v); "
        "  BEGIN RETURN; END; "
        "  INSERT INTO LOG (N) VALUES (99); "
        "END;");
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{11, 1}));
}

// Values are converted when assigned, not when used: 1.2345 * 2 = 2.469 becomes 2.47 in
// NUMBER(5,2), so n * 100 + 4 is 251. PLS_INTEGER rounds 3.5 to 4, and the number 12 becomes text
// in s.
TEST_F(Plsql, DeclaredTypesConvertAssignedValues) {
    c->execute(
        "DECLARE "
        "  n NUMBER(5,2) := 1.2345 * 2; "
        "  i PLS_INTEGER := 3.5; "
        "  s VARCHAR2(5) := 12; "
        "  b BOOLEAN := TRUE; "
        "  k CONSTANT NUMBER := 4; "
        "BEGIN "
        "  IF b AND NOT FALSE THEN INSERT INTO LOG (MSG, N) VALUES (s || '|' || i, n * 100 + k); "
        "END IF; "
        "END;");
    EXPECT_EQ(logged(), std::vector<std::string>{"12|4"});
    EXPECT_EQ(numbers(), std::vector<std::int64_t>{251});
    // Adding to a DATE counts days; 2024 is a leap year, so two days after 28 February is 1 March.
    c->execute(
        "DECLARE d DATE := TO_DATE('2024-02-28', 'YYYY-MM-DD'); BEGIN d := d + 2; "
        "INSERT INTO LOG (MSG) VALUES (TO_CHAR(d, 'DD/MM/YYYY')); END;");
    EXPECT_EQ(logged().back(), "01/03/2024");
    // Values that do not fit are refused rather than cut: four characters for three places, four
    // digits for a precision of 3, and NULL for NOT NULL.
    EXPECT_EQ(failure("DECLARE s VARCHAR2(3); BEGIN s := 'abcd'; END;").substr(0, 9), "ORA-06502");
    EXPECT_EQ(failure("DECLARE n NUMBER(3); BEGIN n := 1000; END;").substr(0, 9), "ORA-06502");
    EXPECT_EQ(failure("DECLARE n NUMBER NOT NULL := 1; BEGIN n := NULL; END;").substr(0, 9),
              "ORA-06502");
}

// REVERSE keeps the bounds in ascending order and counts 2, 1, while 2..1 without it runs zero
// times. The plain LOOP leaves k at 2 and WHILE takes it to 4. The cursor loop reads columns
// through its record: 10 + 1 and 20 + 2.
TEST_F(Plsql, Loops) {
    c->execute("INSERT INTO STOCK (ID, QTY) VALUES (1, 10)");
    c->execute("INSERT INTO STOCK (ID, QTY) VALUES (2, 20)");
    c->execute(
        "DECLARE k NUMBER := 0; BEGIN "
        "  FOR i IN 1..3 LOOP INSERT INTO LOG (MSG, N) VALUES ('for', i); END LOOP; "
        "  FOR i IN REVERSE 1..2 LOOP INSERT INTO LOG (MSG, N) VALUES ('rev', i); END LOOP; "
        "  FOR i IN 2..1 LOOP INSERT INTO LOG (MSG, N) VALUES ('never', i); END LOOP; "
        "  LOOP k := k + 1; EXIT WHEN k >= 2; END LOOP; "
        "  WHILE k < 4 LOOP k := k + 1; END LOOP; "
        "  INSERT INTO LOG (MSG, N) VALUES ('k', k); "
        "  FOR r IN (SELECT id, qty FROM stock ORDER BY id) LOOP "
        "    INSERT INTO LOG (MSG, N) VALUES ('row', r.qty + r.id); "
        "  END LOOP; "
        "END;");
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"for", "for", "for", "rev", "rev", "k", "row", "row"}));
    EXPECT_EQ(numbers(), (std::vector<std::int64_t>{1, 2, 3, 2, 1, 4, 11, 22}));
}

// The first block ends with the "/" line that SQL*Plus uses, and the second has a name after END.
// COMMIT is accepted in the middle of a block, and the statements after it still run.
TEST_F(Plsql, CommitSlashAndCommentsAreAccepted) {
    c->execute("Begin     \n  INSERT INTO LOG (MSG) VALUES ('a'); commit; \nEnd;      \n/");
    c->execute(
        "BEGIN NULL; -- nada\n /* nada */ COMMIT WORK; INSERT INTO LOG (MSG) VALUES ('b'); END "
        "blk;");
    EXPECT_EQ(logged(), (std::vector<std::string>{"a", "b"}));
}

// Several blocks call the counting routine before the part that is refused. With the count still 0
// at the end, the refusal must have come from parsing and not halfway through execution.
TEST_F(Plsql, RefusesWhatItCannotRunWhenParsing) {
    int calls = 0;
    c->registerRoutine("VESKA.PKG_TESTE.CONTA", [&](Connection&, const std::vector<Variant>&) {
        ++calls;
        return Variant();
    });
    const std::string notSupported = "PLS-00103: construct not supported by the embedded engine: ";
    const std::pair<const char*, std::string> cases[] = {
        {"DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN NULL; END;", notSupported + "CURSOR"},
        {"BEGIN veska.pkg_teste.conta; EXECUTE IMMEDIATE 'x'; END;", notSupported + "EXECUTE"},
        {"BEGIN veska.pkg_teste.conta; OPEN c; END;", notSupported + "OPEN"},
        {"DECLARE r stock%ROWTYPE; BEGIN NULL; END;", notSupported + "%ROWTYPE"},
        {"DECLARE t TIMESTAMP; BEGIN NULL; END;", notSupported + "type TIMESTAMP"},
        {"BEGIN veska.pkg_teste.conta; RAISE; END;",
         "PLS-00367: a RAISE statement with no exception name must be inside an exception handler"},
        {"DECLARE k CONSTANT NUMBER := 1; BEGIN k := 2; END;",
         "PLS-00363: expression 'K' cannot be used as an assignment target"},
        {"BEGIN nada := 1; END;", "PLS-00201: identifier 'NADA' must be declared"},
        {"BEGIN SELECT 1 FROM DUAL; END;",
         "PLS-00428: an INTO clause is expected in this SELECT statement"},
        {"BEGIN EXIT; END;", "PLS-00376: illegal EXIT statement; it must appear inside a loop"},
    };
    for (const auto& [block, message] : cases) EXPECT_EQ(failure(block), message) << block;
    // Only the first 35 characters are compared, which is the message up to the opening quote; the
    // symbol named after it differs from block to block.
    const char* syntax[] = {"BEGIN END;", "BEGIN veska.pkg_teste.conta NULL; END;",
                            "BEGIN IF 1 = 1 THEN NULL; END; END;", "BEGIN NULL; END; x"};
    for (const char* block : syntax)
        EXPECT_EQ(failure(block).substr(0, 35), "PLS-00103: Encountered the symbol \"") << block;
    EXPECT_EQ(calls, 0);
}

}  // namespace
