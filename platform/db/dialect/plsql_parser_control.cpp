/*
 * Parses IF, EXIT and the loop forms, using statements() for the bodies and scope_ to compile
 * conditions and bounds. Bodies call back into the statement parser, so constructs nest freely.
 * loopDepth_ tells EXIT whether a loop encloses it, and FOR opens a scope of its own for its loop
 * variable.
 */
#include "plsql_errors.h"
#include "plsql_parser.h"

namespace veska::db::dialect::plsql {

// Takes the two-word ending, as in "END IF;", so an END that belongs to another construct is an
// error here.
void Parser::endOf(const char* construct) {
    in_.expectWord("END");
    in_.expectWord(construct);
    in_.expectSymbol(";");
}

// The first round reads the IF branch and each further one an ELSIF. Branch order is kept, and a
// missing ELSE leaves otherwise empty.
Statement Parser::ifStatement() {
    in_.expectWord("IF");
    If node;
    do {
        Sql condition = scope_.condition(in_.untilWord("THEN"));
        in_.expectWord("THEN");
        node.branches.push_back(If::Branch{std::move(condition), statements()});
    } while (in_.acceptWord("ELSIF"));
    if (in_.acceptWord("ELSE")) node.otherwise = statements();
    endOf("IF");
    return Statement{std::move(node)};
}

Statement Parser::exitStatement() {
    in_.expectWord("EXIT");
    if (loopDepth_ == 0)
        compileError("PLS-00376: illegal EXIT statement; it must appear inside a loop");
    Exit node;
    if (in_.acceptWord("WHEN")) node.condition = scope_.condition(in_.untilSymbol(";"));
    in_.expectSymbol(";");
    return Statement{std::move(node)};
}

// Shared by the three loop forms, whose headers must stop just before LOOP. The depth is raised
// only around the body, so an EXIT there is accepted.
StatementList Parser::loopBody() {
    in_.expectWord("LOOP");
    ++loopDepth_;
    StatementList body = statements();
    --loopDepth_;
    endOf("LOOP");
    return body;
}

Statement Parser::loop() {
    return Statement{Loop{std::nullopt, loopBody()}};
}

Statement Parser::whileLoop() {
    in_.expectWord("WHILE");
    Sql condition = scope_.condition(in_.untilWord("LOOP"));
    return Statement{Loop{std::move(condition), loopBody()}};
}

Statement Parser::forLoop() {
    in_.expectWord("FOR");
    const std::string name = in_.expectIdentifier().upper;
    in_.expectWord("IN");
    // Two tokens are needed, since a range may also start with a parenthesis, as in "(a + 1) ..
    // 10".
    if (in_.atSymbol("(") && (in_.atWord("SELECT", 1) || in_.atWord("WITH", 1))) {
        in_.take();
        // Compiled before the record is declared, so the query cannot refer to its own row.
        Sql query = scope_.statement(in_.untilSymbol(")"));
        in_.expectSymbol(")");
        scope_.push();
        const int record = scope_.declareRecord(name);
        ForQuery node{record, std::move(query), loopBody()};
        scope_.pop();
        return Statement{std::move(node)};
    }
    // A lone name before LOOP, as in "FOR r IN c LOOP", is not a range.
    if (in_.peek().is(TokenKind::Identifier) && in_.atWord("LOOP", 1)) unsupported("CURSOR");
    const bool reverse = in_.acceptWord("REVERSE");
    Sql low = scope_.expression(in_.untilSymbol(".."));
    in_.expectSymbol("..");
    Sql high = scope_.expression(in_.untilWord("LOOP"));
    // Both bounds are compiled by now, so in "FOR i IN 1 .. i LOOP" the upper bound means an outer
    // i. The new scope hides that one within the body only.
    scope_.push();
    Local counter;
    counter.name = name;
    counter.type = ValueType::Integer;
    counter.constant = true;  // the loop owns it
    // The index goes into the loop node and not into a Block's locals, so entering a block does
    // not initialise the counter.
    const int index = scope_.declareLocal(std::move(counter));
    ForRange node{index, reverse, std::move(low), std::move(high), loopBody()};
    scope_.pop();
    return Statement{std::move(node)};
}

}  // namespace veska::db::dialect::plsql
