/*
 * Sends whole Oracle statements through the rewrite and checks the rewritten form, the rows they
 * give on a small set of tables, or the error they raise. SetUpOn is the common setup: it fixes
 * the target, prepares the engine, provides the test routines and fills the tables, and the
 * parameterized fixtures built on it pass in their own target. Single queries sit in case tables
 * that run through GivesOracleRows, while tests that need several statements or look at slots,
 * hints or messages have their own bodies. The refusal cases only rewrite, so they skip the engine
 * setup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "platform/db/database_error.h"
#include "rewrite_fixture.h"

namespace veska::db::dialect::testing {
namespace {

using Rows = std::vector<std::string>;

// A small plant: products in groups, stock per place. Product 40 has no group and no price.
// On PostgreSQL the test routines are server functions.
class RewriteTest : public RewriteFixture {
  protected:
    // Plain TEST_F tests run on SQLite; the parameterized fixtures override this and call SetUpOn
    // with the target of their parameter.
    void SetUp() override { SetUpOn(Target::Sqlite); }
    // The order matters: the target is set before the base SetUp reads it, and the schema and its
    // routines exist before the tables are created. The tables go through exec, so the rewrite of
    // CREATE and INSERT is already exercised by each test that uses this setup.
    void SetUpOn(Target target) {
        target_ = target;
        RewriteFixture::SetUp();
        // Routines are keyed by their full upper-case name, and both arguments and result travel
        // as text: "21" gives "42".
        routines_["VESKA.PKG_TESTE.DOBRO"] = [](const std::vector<std::string>& a) {
            return std::to_string(2 * std::stoi(a.at(0)));
        };
        routines_["VESKA.PKG_TESTE.EMPRESA"] = [](const std::vector<std::string>&) { return "1"; };
        // Throws when it is called at all, which lets the DECODE case show that a branch that is
        // not chosen is never evaluated.
        routines_["VESKA.PKG_TESTE.FALHA"] = [](const std::vector<std::string>&) -> std::string {
            throw std::runtime_error("FALHA called");
        };
        // On the server a package routine is a function whose name joins package and routine with
        // two underscores, so veska.pkg_teste.dobro is reached as veska.pkg_teste__dobro. CREATE
        // SCHEMA comes first because the functions here and the tables below live in that schema.
        if (target == Target::Postgres)
            execNative(
                "CREATE SCHEMA veska;"
                "CREATE FUNCTION veska.pkg_teste__dobro(n numeric) RETURNS numeric"
                " LANGUAGE sql AS $$ SELECT 2 * n $$;"
                "CREATE FUNCTION veska.pkg_teste__empresa() RETURNS numeric"
                " LANGUAGE sql AS $$ SELECT 1 $$;"
                "CREATE FUNCTION veska.pkg_teste__falha() RETURNS text LANGUAGE plpgsql"
                " AS $$ BEGIN RAISE EXCEPTION 'FALHA called'; END $$;");
        exec("CREATE TABLE veska.grupo (cod NUMBER(5) PRIMARY KEY, descr VARCHAR2(40 CHAR))");
        // grupo must exist already, as GRUPO refers to it. The upper-case spelling is deliberate
        // input: later statements write veska.produto and must reach the same table.
        exec(
            "CREATE TABLE VESKA.PRODUTO (COD NUMBER(10) NOT NULL, NOME VARCHAR2(40),"
            " GRUPO NUMBER(5) REFERENCES VESKA.GRUPO (COD), PRECO NUMBER(10,2), DT_CAD DATE,"
            " CONSTRAINT PK_PRODUTO PRIMARY KEY (COD))");
        exec("CREATE TABLE veska.estoque (produto NUMBER(10), local VARCHAR2(10), qtd NUMBER)");
        exec("CREATE INDEX veska.ix_estoque ON veska.estoque (produto, local)");
        // Groups go in before products because of the foreign key from produto to grupo.
        for (const char* row : {"1, 'CARNE'", "2, 'EMBUTIDO'", "3, 'MIUDOS'"})
            exec(std::string("INSERT INTO veska.grupo (cod, descr) VALUES (") + row + ")");
        // The insertion order 10, 20, 30, 40 is what the ROWNUM cases count on. Product 40 gives
        // its price as '', which must arrive as NULL; the cases that look for a NULL price find it
        // there.
        for (const char* row : {"10, 'PICANHA', 1, 50", "20, 'LINGUICA', 2, 20",
                                "30, 'COSTELA', 1, 30", "40, 'SEM GRUPO', NULL, ''"})
            exec(std::string("INSERT INTO veska.produto (cod, nome, grupo, preco) VALUES (") + row +
                 ")");
        // Products 20 and 40 get no stock row, so they are the ones an outer join to estoque fills
        // with NULL. This INSERT names no columns and follows the table's column order.
        for (const char* row : {"10, 'A', 5", "10, 'B', 7", "30, 'A', 1"})
            exec(std::string("INSERT INTO veska.estoque VALUES (") + row + ")");
    }
    bool onPostgres() const { return target_ == Target::Postgres; }
};

// A test on both engines.
class RewriteEngineTest : public RewriteTest, public ::testing::WithParamInterface<Target> {
  protected:
    void SetUp() override { SetUpOn(GetParam()); }
};

// The name generator ends each test name with the engine instead of an index, so a filter can
// select one engine.
INSTANTIATE_TEST_SUITE_P(Engines, RewriteEngineTest, ::testing::ValuesIn(kBothTargets),
                         [](const auto& info) { return targetName(info.param); });

// Rows are compared in order, so a query that may return several rows needs an ORDER BY or must
// rely on insertion order.
struct QueryCase {
    const char* what;
    const char* sql;
    Rows expected;
    std::optional<Rows> postgres = std::nullopt;  // where PostgreSQL shows other rows
};

// A failing parameter prints as its short description; the SQL and its rewritten form come from
// the assertion's message.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.what;
}

class RewriteQueryTest : public RewriteTest,
                         public ::testing::WithParamInterface<std::tuple<Target, QueryCase>> {
  protected:
    void SetUp() override { SetUpOn(std::get<0>(GetParam())); }
};

TEST_P(RewriteQueryTest, GivesOracleRows) {
    const QueryCase& c = std::get<1>(GetParam());
    // A case without PostgreSQL rows of its own must give identical text on both engines.
    const Rows& expected = onPostgres() && c.postgres ? *c.postgres : c.expected;
    EXPECT_EQ(rows(c.sql), expected) << c.sql << "\n-> " << rewrite(c.sql).sql;
}

// Every case on both engines, named by engine and position.
auto onBoth(const auto& cases) {
    // The table arrives by reference and keeps its array type, which is how ValuesIn knows its
    // length.
    return ::testing::Combine(::testing::ValuesIn(kBothTargets), ::testing::ValuesIn(cases));
}

// A marked constant belongs to the join condition: with e.local(+) = 'B' only product 10 has a
// match, yet 20, 30 and 40 stay with NULL; as a plain WHERE term it would drop them. In the
// chained join, product 10 is in group 1, and 1 + 1 finds group 2, EMBUTIDO, while product 40 has
// no group and so gets NULL from both joins.
const QueryCase outerJoins[] = {
    {"single (+)",
     "SELECT p.cod, e.qtd FROM veska.produto p, veska.estoque e WHERE p.cod = e.produto(+)"
     " AND p.cod IN (20, 30) ORDER BY p.cod",
     {"20|NULL", "30|1"}},
    {"constant term goes to the ON clause",
     "SELECT p.cod, e.qtd FROM veska.produto p, veska.estoque e"
     " WHERE p.cod = e.produto(+) AND e.local(+) = 'B' ORDER BY p.cod",
     {"10|7", "20|NULL", "30|NULL", "40|NULL"}},
    {"outer tables listed before the table they join",
     "SELECT p.nome, g.descr, e.qtd FROM veska.estoque e, veska.grupo g, veska.produto p"
     " WHERE g.cod(+) = p.grupo AND e.produto(+) = p.cod AND e.local(+) = 'A' ORDER BY p.cod",
     {"PICANHA|CARNE|5", "LINGUICA|EMBUTIDO|NULL", "COSTELA|CARNE|1", "SEM GRUPO|NULL|NULL"}},
    {"outer join on an outer-joined table",
     "SELECT p.cod, g2.descr FROM veska.grupo g2, veska.produto p, veska.grupo g"
     " WHERE p.grupo = g.cod(+) AND g.cod + 1 = g2.cod(+) ORDER BY p.cod",
     {"10|EMBUTIDO", "20|MIUDOS", "30|EMBUTIDO", "40|NULL"}},
    {"unmarked term on the outer table filters after the join",
     "SELECT p.cod FROM veska.produto p, veska.estoque e WHERE p.cod = e.produto(+)"
     " AND e.qtd IS NULL ORDER BY 1",
     {"20", "40"}},
    {"(+) in an inline view and an EXISTS subquery",
     "SELECT v.cod FROM (SELECT p.cod, g.descr FROM veska.produto p, veska.grupo g"
     " WHERE p.grupo = g.cod(+)) v WHERE v.descr IS NULL AND NOT EXISTS (SELECT 1 FROM"
     " veska.estoque e, veska.grupo g WHERE e.produto = v.cod AND g.cod(+) = e.qtd)",
     {"40"}},
    {"ANSI joins pass through",
     "SELECT p.cod, g.descr FROM veska.produto p LEFT OUTER JOIN veska.grupo g ON g.cod = p.grupo"
     " WHERE p.cod > 20 ORDER BY p.cod",
     {"30|CARNE", "40|NULL"}},
};
INSTANTIATE_TEST_SUITE_P(OuterJoin, RewriteQueryTest, onBoth(outerJoins));

// Rows are read in insertion order here, so which rows a ROWNUM limit keeps is known.
const QueryCase rownums[] = {
    {"ROWNUM = 1", "SELECT cod FROM veska.produto WHERE ROWNUM = 1", {"10"}},
    {"ROWNUM < n",
     "SELECT cod FROM veska.produto WHERE grupo IS NOT NULL AND ROWNUM < 3",
     {"10", "20"}},
    {"limit before ORDER BY",
     "SELECT cod FROM veska.produto WHERE ROWNUM <= 2 ORDER BY cod DESC",
     {"20", "10"}},
    {"limit before COUNT", "SELECT COUNT(*) FROM veska.produto WHERE 2 >= ROWNUM", {"2"}},
    {"limit before DISTINCT",
     "SELECT DISTINCT produto FROM veska.estoque WHERE ROWNUM <= 2",
     {"10"}},
    {"limit before ORDER BY over a join",
     "SELECT p.cod, e.local FROM veska.produto p, veska.estoque e WHERE p.cod = e.produto"
     " AND ROWNUM <= 2 ORDER BY e.local DESC",
     {"10|B", "10|A"}},
    {"ROWNUM > 1 keeps nothing", "SELECT COUNT(*) FROM veska.produto WHERE ROWNUM > 1", {"0"}},
    {"ROWNUM = 2 keeps nothing", "SELECT cod FROM veska.produto WHERE ROWNUM = 2", {}},
    {"ROWNUM <> 3 keeps two", "SELECT cod FROM veska.produto WHERE ROWNUM <> 3", {"10", "20"}},
    {"ROWNUM > 0 keeps all", "SELECT COUNT(*) FROM veska.produto WHERE ROWNUM > 0", {"4"}},
    {"first row of an ordered inline view, NULL first in DESC",
     "SELECT cod FROM (SELECT cod FROM veska.produto ORDER BY preco DESC) WHERE ROWNUM = 1",
     {"40"}},
    {"ROWNUM in the select list",
     "SELECT ROWNUM, cod FROM veska.produto WHERE grupo = 1",
     {"1|10", "2|30"}},
    {"ROWNUM in an IN subquery",
     "SELECT cod FROM veska.produto WHERE cod IN (SELECT produto FROM veska.estoque"
     " WHERE ROWNUM = 1 AND local = 'A' ORDER BY produto DESC)",
     {"10"}},
    {"ROWNUM in one branch of a UNION",
     "SELECT cod FROM veska.produto WHERE ROWNUM = 1 UNION ALL SELECT cod FROM veska.grupo",
     {"10", "1", "2", "3"}},
};
// ROWNUM numbers only the rows that pass the filter. With ROWNUM <> 3 the rows 10 and 20 take 1
// and 2, the next candidate would be 3 and is refused, and the counter stays there for the rows
// after it. For the same reason = 2 and > 1 keep nothing. The limit also comes before DISTINCT:
// the first two stock rows both belong to product 10, so one row is left.
INSTANTIATE_TEST_SUITE_P(Rownum, RewriteQueryTest, onBoth(rownums));

// || has the same precedence as + and -, read left to right: 1 + 2 || 3 is 3 followed by 3, and
// '1' || 5 - 3 is 15 - 3 = 12. Dates come back in the engine's own form: SQLite shows a day number
// counted from 1899-12-30, so 1899-12-31 reads 1.0, while PostgreSQL shows a timestamp.
const QueryCase expressions[] = {
    {"DECODE matches NULL to NULL",
     "SELECT cod, DECODE(grupo, NULL, 'SEM', 1, 'UM', 'OUTRO') FROM veska.produto ORDER BY cod",
     {"10|UM", "20|OUTRO", "30|UM", "40|SEM"}},
    {"DECODE without default", "SELECT DECODE(2, 1, 'UM') FROM dual", {"NULL"}},
    {"DECODE evaluates only the chosen branch",
     "SELECT DECODE(1, 1, 'a', veska.pkg_teste.falha()) FROM dual",
     {"a"}},
    {"NVL and NVL2",
     "SELECT NVL(grupo, 0), NVL2(grupo, 'S', 'N'), NVL2(cod, 'S', 'N') FROM"
     " veska.produto WHERE cod = 40",
     {"0|N|S"}},
    {"NVL of a text column with a number (PostgreSQL takes no text/number mix)",
     "SELECT NVL(e.local, 0), NVL(e.qtd, 0) FROM veska.produto p, veska.estoque e"
     " WHERE p.cod = e.produto(+) AND p.cod = 20",
     {"0|0"}},
    {"|| skips NULL", "SELECT 'A' || NULL || 'B', NULL || NULL FROM dual", {"AB|NULL"}},
    {"|| binds like + and after *",
     "SELECT 1 + 2 || 3, 2 * 3 || 4, 'N' || 10 / 4 FROM dual",
     {"33|64|N2.5"}},
    {"- after || keeps left to right", "SELECT '1' || 5 - 3 FROM dual", {"12"}},
    {"|| writes a number without the trailing zeros of its column's scale",
     "SELECT cod || ':' || preco, preco * 1.5 || '' FROM veska.produto WHERE cod = 10",
     {"10:50|75"}},
    {"division is exact",
     "SELECT 7 / 2, cod / 4, 1 / 4 * 2, 9 / (1 + 2) FROM veska.produto"
     " WHERE cod = 10",
     {"3.5|2.5|0.5|3"}},
    {"'' is NULL",
     "SELECT COUNT(*), NVL('', 'vazio') FROM veska.produto WHERE nome = ''",
     {"0|vazio"}},
    {"'' stored as NULL", "SELECT COUNT(*) FROM veska.produto WHERE preco IS NULL", {"1"}},
    {"GREATEST and LEAST",
     "SELECT GREATEST(1, 5, 3), LEAST(4, 2), GREATEST(1, NULL) FROM dual",
     {"5|2|NULL"}},
    {"DATE literal",
     "SELECT DATE '2024-01-31', DATE '1899-12-30' + 1 FROM dual",
     {"45322.0|1.0"},
     Rows{"2024-01-31 00:00:00|1899-12-31 00:00:00"}},
    {"TRIM forms and EXTRACT",
     "SELECT TRIM(LEADING '0' FROM '00120'), TRIM(TRAILING 'x' FROM 'axx'), TRIM(BOTH '*' FROM"
     " '*a*'), EXTRACT(YEAR FROM DATE '2024-01-31') FROM dual",
     {"120|a|a|2024"}},
    {"CHR and ASCII", "SELECT CHR(65), ASCII('B') FROM dual", {"A|66"}},
    {"CASE, BETWEEN, NOT IN, LIKE",
     "SELECT cod, CASE WHEN preco BETWEEN 20 AND 30 THEN 'M' ELSE 'X' END FROM veska.produto"
     " WHERE cod NOT IN (10) AND nome LIKE '%A%' ORDER BY cod",
     {"20|M", "30|M"}},
    {"NOT binds looser than comparison",
     "SELECT COUNT(*) FROM veska.produto WHERE NOT cod = 10"
     " AND NOT (cod = 20 OR cod = 30)",
     {"1"}},
    {"unary minus", "SELECT - -2, -(1 - 3) FROM dual", {"2|2"}},
    {"stored routines with and without arguments",
     "SELECT veska.pkg_teste.dobro(21), VESKA.PKG_TESTE.EMPRESA FROM dual",
     {"42|1"}},
    {"analytic function",
     "SELECT cod, ROW_NUMBER() OVER (PARTITION BY grupo ORDER BY cod DESC)"
     " FROM veska.produto WHERE grupo = 1 ORDER BY cod",
     {"10|2", "30|1"}},
    {"NULL sorts last ascending",
     "SELECT cod FROM veska.produto ORDER BY grupo, cod DESC",
     {"30", "10", "20", "40"}},
    {"WITH and MINUS",
     "WITH g AS (SELECT cod FROM veska.produto) SELECT cod FROM g MINUS SELECT produto FROM"
     " veska.estoque ORDER BY 1",
     {"20", "40"}},
    {"parenthesized UNION branches",
     "(SELECT cod FROM veska.grupo WHERE cod = 1) UNION (SELECT cod FROM veska.grupo WHERE cod = "
     "3)",
     {"1", "3"}},
    {"schema names with and without alias",
     "SELECT veska.produto.nome, produto.cod, g.descr FROM veska.produto, veska.grupo g"
     " WHERE produto.grupo = g.cod AND veska.produto.cod = 20",
     {"LINGUICA|20|EMBUTIDO"}},
    {"quoted names: Oracle's upper case is PostgreSQL's lower case",
     "SELECT \"COD\", p.\"NOME\" \"Nome\" FROM veska.produto p WHERE \"P\".cod = 10",
     {"10|PICANHA"}},
    {"schema star and scalar subquery",
     "SELECT veska.grupo.*, (SELECT COUNT(*) FROM veska.produto p WHERE p.grupo = grupo.cod)"
     " FROM veska.grupo WHERE cod = 1",
     {"1|CARNE|2"}},
    {"SYSDATE, SYSDATE arithmetic and USER (the login on PostgreSQL)",
     "SELECT SYSDATE, TRUNC(SYSDATE) + 1, USER FROM dual",
     {"45322.5|45323.0|OPERADOR"},
     Rows{"2024-01-31 12:00:00|2024-02-01 00:00:00|VESKA_ADMIN"}},
};
// In the sorting case the products of group 1 come first as 30 and 10, then 20, and 40 is last
// because its group is NULL. In the MINUS case the stock rows remove 10 and 30, leaving 20 and 40.
INSTANTIATE_TEST_SUITE_P(Expressions, RewriteQueryTest, onBoth(expressions));

// SQLite's function raises Oracle's error; PostgreSQL's SQLSTATE is the one the engine
// turns into ORA-01476.
TEST_P(RewriteEngineTest, DivisionByZeroIsRefusedAsOracleDoes) {
    // Product 10 makes the divisor 10 - 10 = 0, so the error comes from a row's value while the
    // statement runs, not from a constant.
    const std::string error = runError("SELECT cod / (cod - 10) FROM veska.produto");
    EXPECT_NE(error.find(onPostgres() ? "22012" : "ORA-01476"), std::string::npos) << error;
}

TEST_P(RewriteEngineTest, ParametersShareASlotPerName) {
    // Parameter names ignore case, so :a and :A are one slot named A. With A = 1 and B = 10 the
    // sum is 1 + 10 + 1 = 12; with B NULL the WHERE clause keeps no row.
    const std::string sql = "SELECT :a + :B + :A FROM dual WHERE :b IS NOT NULL";
    const RewrittenStatement r = rewrite(sql);
    // The server's NULL test reads a slot of its own.
    ASSERT_EQ(r.slots.size(), onPostgres() ? 3u : 2u);
    EXPECT_EQ(r.slots[0].name, "A");
    EXPECT_EQ(r.slots[1].name, "B");
    if (onPostgres()) {
        EXPECT_EQ(r.slots[2].name, "B");
    }
    EXPECT_EQ(rows(sql, {{"A", "1"}, {"B", "10"}}), Rows{"12"});
    EXPECT_EQ(rows(sql, {{"A", "1"}, {"B", "NULL"}}), Rows{});
}

// SQLite reads the engine's clock from one bind value per statement; PostgreSQL reads the
// compatibility schema's clock on the server.
TEST_P(RewriteEngineTest, SysdateIsOneClockForTheStatement) {
    // Three different clock names must share a single slot on SQLite, so they cannot read
    // different moments within one statement.
    const RewrittenStatement r = rewrite("SELECT SYSDATE, CURRENT_DATE, SYSTIMESTAMP FROM dual");
    if (onPostgres()) {
        EXPECT_TRUE(r.slots.empty());
        return;
    }
    ASSERT_EQ(r.slots.size(), 1u);
    EXPECT_EQ(r.slots[0].kind, BindSlot::Kind::Sysdate);
}

TEST_P(RewriteEngineTest, BlockVariablesBecomeSlots) {
    // Both members are needed: the set tells the rewrite which identifiers are variables rather
    // than columns, and the map gives their values when the statement runs. A package variable is
    // known by its dotted upper-case name.
    variables_ = {"V_QTD", "PKG_ETIQUETA.V_LOCAL"};
    variableValues_ = {{"V_QTD", "5"}, {"PKG_ETIQUETA.V_LOCAL", "A"}};
    const std::string sql =
        "SELECT produto FROM veska.estoque WHERE qtd = v_qtd AND local = pkg_etiqueta.v_local";
    const RewrittenStatement r = rewrite(sql);
    ASSERT_EQ(r.slots.size(), 2u);
    EXPECT_EQ(r.slots[1].kind, BindSlot::Kind::Variable);
    EXPECT_EQ(r.slots[1].name, "PKG_ETIQUETA.V_LOCAL");
    // Only the stock row of product 10 at place A has the quantity 5.
    EXPECT_EQ(rows(sql), Rows{"10"});
}

// These statements are only rewritten, never run, so the tables stay as they are. A query that
// opens with WITH counts as a Select, DELETE is accepted without FROM, and DDL falls under Other.
TEST_F(RewriteTest, StatementKinds) {
    EXPECT_EQ(rewrite("WITH x AS (SELECT 1 FROM dual) SELECT * FROM x").kind,
              StatementKind::Select);
    EXPECT_EQ(rewrite("INSERT INTO veska.grupo VALUES (9, 'X')").kind, StatementKind::Insert);
    EXPECT_EQ(rewrite("UPDATE veska.grupo SET descr = 'Y'").kind, StatementKind::Update);
    EXPECT_EQ(rewrite("DELETE veska.grupo").kind, StatementKind::Delete);
    EXPECT_EQ(rewrite("DROP TABLE veska.grupo").kind, StatementKind::Other);
}

TEST_P(RewriteEngineTest, DmlOnSchemaTables) {
    // Covers an alias on the assigned column and a closing semicolon. The price goes from 50 to
    // 100.
    exec("UPDATE veska.produto p SET p.preco = p.preco * 2, nome = nome || '*' WHERE p.cod = 10;");
    // One subquery row fills two columns in the order listed: price 1 and group 3. The INSERT
    // below copies this price into qtd, so it has to come later.
    exec(
        "UPDATE veska.produto SET (preco, grupo) = (SELECT 1, 3 FROM dual) WHERE produto.cod = 20");
    // Takes away the only row of product 30; the next DELETE removes 10 at B, leaving 10 at A
    // beside the row inserted afterwards.
    exec("DELETE veska.estoque WHERE produto = 30");
    exec("DELETE FROM veska.estoque e WHERE e.local = 'B'");
    exec(
        "INSERT INTO veska.estoque (produto, local, qtd) SELECT cod, 'C', preco FROM veska.produto"
        " WHERE cod = 20");
    EXPECT_EQ(
        rows("SELECT cod, nome, preco, grupo FROM veska.produto WHERE cod <= 20 ORDER BY cod"),
        (Rows{"10|PICANHA*|100|1", "20|LINGUICA|1|3"}));
    EXPECT_EQ(rows("SELECT produto, local, qtd FROM veska.estoque ORDER BY produto"),
              (Rows{"10|A|5", "20|C|1"}));
}

TEST_P(RewriteEngineTest, Sequences) {
    // seq_caixa gives 5 on the first draw and 7 on the second, which is the key of the inserted
    // group and then CURRVAL. seq_lote names no options and starts at 1.
    exec("CREATE SEQUENCE veska.seq_caixa START WITH 5 INCREMENT BY 2 NOCACHE NOCYCLE");
    exec("CREATE SEQUENCE seq_lote");
    // Rewriting alone draws nothing, so the first NEXTVAL that really runs still gives 5.
    EXPECT_TRUE(rewrite("SELECT veska.seq_caixa.NEXTVAL FROM dual").drawsSequence);
    EXPECT_FALSE(rewrite("SELECT veska.seq_caixa.CURRVAL FROM dual").drawsSequence);
    EXPECT_EQ(rows("SELECT veska.seq_caixa.NEXTVAL, seq_lote.nextval FROM dual"), Rows{"5|1"});
    exec("INSERT INTO veska.grupo (cod, descr) VALUES (veska.seq_caixa.nextval, 'NOVO')");
    EXPECT_EQ(rows("SELECT veska.seq_caixa.CURRVAL FROM dual"), Rows{"7"});
    EXPECT_EQ(rows("SELECT descr FROM veska.grupo WHERE cod = 7"), Rows{"NOVO"});
    exec("DROP SEQUENCE veska.seq_caixa");
    // 42P01 is PostgreSQL's state for a relation that does not exist. On SQLite the sequences are
    // rows of veska_sequence, so the dropped one must be missing there and the other one kept.
    if (onPostgres())
        EXPECT_NE(runError("SELECT veska.seq_caixa.NEXTVAL FROM dual").find("42P01"),
                  std::string::npos);
    else
        EXPECT_EQ(rows("SELECT name FROM veska_sequence"), Rows{"SEQ_LOTE"});
}

// A sequence may start below 1, as Oracle's may.
TEST_P(RewriteEngineTest, SequenceStartingAtZero) {
    // An ascending PostgreSQL sequence has a minimum of 1 by default, so a start of 0 needs a
    // lower minimum there.
    exec("CREATE SEQUENCE veska.seq_zero START WITH 0");
    EXPECT_EQ(rows("SELECT veska.seq_zero.NEXTVAL FROM dual"), Rows{"0"});
}

TEST_P(RewriteEngineTest, ViewsAndDrops) {
    // The view's columns are named in its header. Group 1 holds products 10 and 30, hence the
    // count of 2.
    exec(
        "CREATE VIEW veska.v_carne (cod, nome) AS SELECT cod, nome FROM veska.produto WHERE"
        " grupo = 1");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM veska.v_carne"), Rows{"2"});
    exec("DROP VIEW veska.v_carne");
    // The index goes first, since dropping the table would take it along and leave this statement
    // nothing to drop.
    exec("DROP INDEX veska.ix_estoque");
    exec("DROP TABLE veska.estoque CASCADE CONSTRAINTS PURGE");
    // On SQLite the schema is part of the table's name, so a prefix search finds what is left; the
    // engine's automatic key indexes have names beginning with sqlite_ and do not match.
    const std::string tables =
        onPostgres()
            ? "SELECT COUNT(*) FROM pg_class c, pg_namespace n WHERE c.relnamespace = n.oid"
              " AND n.nspname = 'veska' AND c.relkind IN ('r', 'v', 'i')"
            : "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'VESKA.%'";
    // grupo and produto; on PostgreSQL also their primary keys' indexes
    EXPECT_EQ(rows(tables), Rows{onPostgres() ? "4" : "2"});
    // SQLite's clock is a bind value, which a view cannot hold; PostgreSQL's is on the server.
    const std::string clockView = "CREATE VIEW veska.v_agora AS SELECT SYSDATE agora FROM dual";
    if (onPostgres()) {
        exec(clockView);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM veska.v_agora WHERE agora <= SYSDATE"), Rows{"1"});
    } else {
        // The refusal comes from the rewrite itself, before the engine sees the statement.
        EXPECT_NE(rewriteError(clockView), "");
    }
}

TEST_F(RewriteTest, SetRoleCallsTheRoutineOnSqlite) {
    // The routine stores its arguments here, so each check sees those of the latest call.
    std::vector<std::string> received;
    routines_["SYS.SET_ROLE"] = [&](const std::vector<std::string>& a) {
        received = a;
        return "";
    };
    // The unquoted role is folded to upper case, while the quoted password keeps its letters.
    // Without IDENTIFIED BY the routine gets one argument, not an empty second one.
    exec("SET ROLE gerente IDENTIFIED BY \"Segredo1\"");
    EXPECT_EQ(received, (std::vector<std::string>{"GERENTE", "Segredo1"}));
    exec("SET ROLE gerente");
    EXPECT_EQ(received, std::vector<std::string>{"GERENTE"});
    // The stray last word makes the statement fail after the password has been read, and the
    // message must still not repeat it.
    const std::string error = rewriteError("SET ROLE gerente IDENTIFIED BY segredo1 extra");
    EXPECT_NE(error, "");
    EXPECT_EQ(error.find("segredo1"), std::string::npos);
}

// On PostgreSQL the password goes to the engine's login, never into the statement text.
TEST_F(RewriteTest, SetRoleOnPostgresKeepsThePasswordOutOfTheText) {
    // SetUp has already prepared SQLite, so from here on the test may only rewrite statements, not
    // run them.
    target_ = Target::Postgres;
    const RewrittenStatement r = rewrite("SET ROLE gerente IDENTIFIED BY \"Segredo1\"");
    // The checks below read through setRole, so the test has to stop here if it is missing.
    ASSERT_TRUE(r.setRole);
    EXPECT_EQ(r.setRole->role, "GERENTE");
    EXPECT_EQ(r.setRole->password, "Segredo1");
    EXPECT_EQ(r.sql, "SET ROLE gerente");
    EXPECT_FALSE(rewrite("SET ROLE gerente").setRole->password);
}

TEST_F(RewriteTest, ColumnHintsMarkDateItems) {
    // The expected hints follow the select items one by one. TRUNC counts as a date when it has a
    // format such as 'MM', but not for a lone column like preco. A bare column gets no hint, and
    // neither does SYSDATE - dt_cad, since the difference of two dates is a number.
    const RewrittenStatement r = rewrite(
        "SELECT SYSDATE - 1, TO_DATE(:d, 'DD/MM/YYYY'), TRUNC(dt_cad, 'MM'), TRUNC(preco),"
        " ADD_MONTHS(dt_cad, 1), NVL(dt_cad, SYSDATE), DECODE(cod, 1, SYSDATE), dt_cad,"
        " SYSDATE - dt_cad, cod FROM veska.produto");
    using H = ColumnHint;
    EXPECT_EQ(r.columnHints, (std::vector<H>{H::Date, H::Date, H::Date, H::None, H::Date, H::Date,
                                             H::Date, H::None, H::None, H::None}));
}

struct RefusedCase {
    const char* sql;
    const char* names;  // what the message must name
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.sql;
}

// Refusals come from the parsing and the common walking: the same on both targets.
class RewriteRefusalTest : public RewriteFixture,
                           public ::testing::WithParamInterface<std::tuple<Target, RefusedCase>> {
  protected:
    // Leaves out the base SetUp on purpose: the cases never reach an engine, and rewriting needs
    // only the target and the fixture's default names.
    void SetUp() override { target_ = std::get<0>(GetParam()); }
};

// The expected text may be any part of the message. A statement that is not refused gives an empty
// message and so fails here.
TEST_P(RewriteRefusalTest, NamesTheConstruct) {
    const RefusedCase& c = std::get<1>(GetParam());
    const std::string error = rewriteError(c.sql);
    EXPECT_NE(error.find(c.names), std::string::npos) << c.sql << ": " << error;
}

// LEVEL is refused under the name CONNECT BY, the clause it belongs to. In x.pkg.fn the prefix x
// is not among the known schemas. NVL(1) shows that argument counts are checked during the
// rewrite.
const RefusedCase refused[] = {
    {"SELECT 1 FROM veska.produto p, veska.estoque e WHERE p.cod = e.produto(+) OR p.cod = 1",
     "(+) inside OR"},
    {"SELECT 1 FROM veska.produto p, veska.estoque e WHERE NOT (p.cod = e.produto(+))",
     "(+) inside OR or NOT"},
    {"SELECT 1 FROM veska.produto p, veska.estoque e WHERE p.cod(+) = e.produto(+)", "both sides"},
    {"SELECT e.qtd(+) FROM veska.estoque e", "(+) outside"},
    {"SELECT cod FROM veska.produto WHERE ROWNUM <= :n", "ROWNUM"},
    {"SELECT cod FROM veska.produto WHERE ROWNUM = 1 OR cod = 10", "ROWNUM"},
    {"SELECT cod FROM veska.produto START WITH cod = 1 CONNECT BY PRIOR cod = grupo", "CONNECT BY"},
    {"SELECT LEVEL FROM dual", "CONNECT BY"},
    {"MERGE INTO veska.grupo g USING dual ON (1 = 1) WHEN MATCHED THEN UPDATE SET descr = 'x'",
     "MERGE"},
    {"SELECT LISTAGG(nome, ',') WITHIN GROUP (ORDER BY nome) FROM veska.produto", "WITHIN GROUP"},
    {"SELECT cod INTO :x FROM veska.produto", "SELECT INTO"},
    {"CREATE OR REPLACE VIEW v AS SELECT 1 FROM dual", "CREATE OR REPLACE"},
    {"SELECT x.pkg.fn(1) FROM dual", "invalid identifier"},
    {"SELECT NVL(1) FROM dual", "invalid number of arguments"},
    {"SELECT 1 FROM dual WHERE", "expression expected"},
};
// The 15 cases give 30 tests, one per case and target.
INSTANTIATE_TEST_SUITE_P(Refused, RewriteRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kBothTargets),
                                            ::testing::ValuesIn(refused)));

// A refused statement's message names the construct but not the statement's literals.
TEST_F(RewriteTest, MessagesLeaveOutLiterals) {
    // The literal stands once in the select list, away from the refused join, and once inside the
    // refused OR itself.
    for (const std::string sql :
         {"SELECT 'segredo' FROM veska.produto p, veska.estoque e WHERE p.cod(+) = e.produto(+)",
          "SELECT 1 FROM veska.produto p, veska.estoque e WHERE p.cod = e.produto(+) OR "
          "p.nome = 'segredo'"}) {
        const std::string error = rewriteError(sql);
        // Confirms that the statement was refused for its join; without this, an empty message
        // would satisfy the check that follows.
        EXPECT_NE(error.find("(+)"), std::string::npos) << sql << ": " << error;
        EXPECT_EQ(error.find("segredo"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace veska::db::dialect::testing
