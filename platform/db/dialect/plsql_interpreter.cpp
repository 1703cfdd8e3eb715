/*
 * Runs a parsed block by walking its statement tree. execute hands each statement to the matching
 * step, whose Flow result says whether to go on, leave a loop or end the program. Expressions and
 * conditions are not computed here: they go to the connection as SQL, and slotValue and value
 * supply the variables they bind. Errors travel as C++ exceptions until a block's handler matches,
 * while locals, cursor rows, active failures and the last row count live in the Interpreter for
 * one run.
 */
#include <algorithm>
#include <exception>

#include "../connection.h"
#include "../names.h"
#include "plsql_block.h"
#include "plsql_errors.h"
#include "plsql_program.h"
#include "plsql_values.h"

namespace veska::db::dialect::plsql {
namespace {

// Exit is used up by the innermost loop, while Return passes through loops and nested blocks and
// ends the whole program.
enum class Flow { Next, Exit, Return };

using ParameterSource = std::function<Variant(const std::string&)>;

// The exception a handler is running for: what RAISE re-raises, SQLCODE and SQLERRM show.
struct Failure {
    // Keeps the original exception object, so a re-raised user exception still has its type and id
    // for outer handlers.
    std::exception_ptr error;
    int code;
    std::string message;
};

// The current row of a cursor FOR loop.
struct Record {
    // Not owned: points to the result held by the running FOR statement, and is null while no loop
    // is active on this slot.
    const ResultSet* rows = nullptr;
    std::size_t row = 0;
};

// Serves a single run and keeps references to the program, connection and parameter source, so all
// three must outlive it.
class Interpreter {
  public:
    Interpreter(const BlockProgram& program, Connection& connection,
                const ParameterSource& parameter)
        : program_(program),
          connection_(connection),
          parameter_(parameter),
          locals_(program.locals.size()),
          records_(static_cast<std::size_t>(program.cursorLoops)) {}

    // The final Flow is dropped, as a RETURN at the top level simply ends the run.
    void run() { execute(program_.main); }

    Flow execute(const Block& block);
    Flow execute(const StatementList& list);

    Flow step(const Block& block) { return execute(block); }
    Flow step(const Assign& node);
    Flow step(const Call& node);
    Flow step(const Dml& node);
    Flow step(const SelectInto& node);
    Flow step(const If& node);
    Flow step(const Raise& node);
    Flow step(const ApplicationError& node);
    Flow step(const Return&) { return Flow::Return; }
    Flow step(const Exit& node) {
        return !node.condition || holds(*node.condition) ? Flow::Exit : Flow::Next;
    }
    Flow step(const Loop& node);
    Flow step(const ForRange& node);
    Flow step(const ForQuery& node);

  private:
    Connection::Outcome runSql(const Sql& sql, bool wantRows);
    Variant slotValue(const Sql& sql, const BindSlot& slot);
    Variant value(const Ref& ref);
    Variant field(const Ref& ref) const;
    Variant evaluate(const Sql& sql);
    // A condition comes back from SQL as a number; nonzero means true.
    bool holds(const Sql& condition) { return evaluate(condition).toInt() != 0; }
    std::int64_t bound(const Sql& sql);
    void assign(const Ref& target, const Variant& value);
    const Handler* handlerFor(const Block& block, const std::exception& error) const;
    Flow handle(const Handler& handler, const std::exception& error);
    // Runs a loop body once; true when the loop must stop, `flow` telling how to go on.
    bool iteration(const StatementList& body, Flow& flow);

    const BlockProgram& program_;
    Connection& connection_;
    const ParameterSource& parameter_;
    std::vector<Variant> locals_;
    std::vector<Record> records_;
    // A stack, because a handler's body may contain blocks with handlers of their own. The last
    // entry is the innermost one, which SQLCODE, SQLERRM and a bare RAISE use.
    std::vector<Failure> failures_;
    std::optional<std::int64_t> rowCount_;  // SQL%ROWCOUNT: null until a statement ran
};

Flow Interpreter::execute(const Block& block) {
    // A failing declaration is not handled by the block's own handlers.
    for (int index : block.locals) {
        // Runs on every entry, so a block inside a loop starts with fresh variables each time.
        // Each value is stored at once, which lets a later initial value use an earlier variable.
        // Without an initial value the variable starts from null.
        const Local& local = program_.locals[static_cast<std::size_t>(index)];
        locals_[static_cast<std::size_t>(index)] =
            convertForLocal(local.initial ? evaluate(*local.initial) : Variant(), local);
    }
    if (block.handlers.empty()) return execute(block.body);
    try {
        return execute(block.body);
    } catch (const std::exception& error) {
        // The handler runs outside the try body, so an error raised in it goes to the enclosing
        // block and not to a sibling handler. Its Flow becomes the block's own, so a RETURN in a
        // handler ends the program too.
        const Handler* handler = handlerFor(block, error);
        if (!handler) throw;
        return handle(*handler, error);
    }
}

Flow Interpreter::execute(const StatementList& list) {
    for (const Statement& statement : list) {
        // std::visit picks the step overload for the statement's type. Anything but Next skips the
        // rest of the list and is passed up.
        const Flow flow =
            std::visit([this](const auto& node) { return step(node); }, statement.node);
        if (flow != Flow::Next) return flow;
    }
    return Flow::Next;
}

const Handler* Interpreter::handlerFor(const Block& block, const std::exception& error) const {
    const auto* user = dynamic_cast<const UserException*>(&error);
    // User exceptions match by id alone; their text would otherwise yield 6510. "ORA-01403: no
    // data found" gives 1403 and so matches a name with that code.
    const int code = user ? 0 : oraCodeOf(error.what());
    // Handlers are tried in written order and the first match wins. An error whose text has no
    // code can only reach OTHERS.
    for (const Handler& handler : block.handlers) {
        if (handler.others) return &handler;
        for (const ExceptionName& name : handler.names) {
            if (user ? name.userId == user->id() : code != 0 && name.oraCode == code)
                return &handler;
        }
    }
    return nullptr;
}

// Must be called from within a catch block, since std::current_exception gives the error being
// handled only there.
Flow Interpreter::handle(const Handler& handler, const std::exception& error) {
    const bool user = dynamic_cast<const UserException*>(&error) != nullptr;
    failures_.push_back(Failure{std::current_exception(), sqlCodeOf(error),
                                user ? "User-Defined Exception" : error.what()});
    // Popping in a destructor also covers a handler body that throws. Otherwise SQLCODE and a bare
    // RAISE would go on using a failure whose handler has ended.
    struct Pop {
        std::vector<Failure>& failures;
        ~Pop() { failures.pop_back(); }
    } pop{failures_};
    return execute(handler.body);
}

Connection::Outcome Interpreter::runSql(const Sql& sql, bool wantRows) {
    return connection_.run(
        sql.statement, [&](const BindSlot& slot) { return slotValue(sql, slot); }, wantRows);
}

// sql.refs runs parallel to the statement's slots: the entry at the same index tells where the
// value comes from. Kind and name together identify a slot, and repeated ones resolve to the
// first.
Variant Interpreter::slotValue(const Sql& sql, const BindSlot& slot) {
    const auto& slots = sql.statement.slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].kind == slot.kind && slots[i].name == slot.name) return value(sql.refs[i]);
    }
    throw DatabaseError("ORA-01008: not all variables bound (" + slot.name + ")");
}

Variant Interpreter::value(const Ref& ref) {
    // Null before any statement has set the count. With 3 rows FOUND gives 1 and NOTFOUND 0; with
    // 0 rows it is the other way round.
    const auto found = [this](bool wanted) {
        return rowCount_ ? Variant(std::int64_t{(*rowCount_ > 0) == wanted}) : Variant();
    };
    switch (ref.kind) {
        case Ref::Kind::Local:
            return locals_[static_cast<std::size_t>(ref.index)];
        case Ref::Kind::Package:
            return connection_.packageVariable(ref.name);
        case Ref::Kind::Parameter:
            return parameter_(ref.name);
        case Ref::Kind::Field:
            return field(ref);
        case Ref::Kind::RowCount:
            return rowCount_ ? Variant(*rowCount_) : Variant();
        case Ref::Kind::Found:
            return found(true);
        case Ref::Kind::NotFound:
            return found(false);
        case Ref::Kind::IsOpen:
            return std::int64_t{0};  // implicit cursors are always closed
        case Ref::Kind::SqlCode:
            // Outside a handler there is no failure, so SQLCODE is 0.
            return failures_.empty() ? 0 : failures_.back().code;
        case Ref::Kind::SqlErrm:
            return failures_.empty() ? "ORA-0000: normal, successful completion"
                                     : failures_.back().message;
        case Ref::Kind::Engine:
            break;
    }
    return Variant();  // SYSDATE and USER are bound by the connection
}

// Needs an active loop on the record, as it follows the rows pointer. Column names are put in
// upper case to match ref.name, the first of equal names wins, and an unknown one shows only when
// the field is read.
Variant Interpreter::field(const Ref& ref) const {
    const Record& record = records_[static_cast<std::size_t>(ref.index)];
    const auto& columns = record.rows->columns;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (upperName(columns[c].name) == ref.name) return record.rows->rows[record.row][c];
    }
    throw DatabaseError("PLS-00302: component '" + ref.name + "' must be declared");
}

Variant Interpreter::evaluate(const Sql& sql) {
    const auto outcome = runSql(sql, true);
    // Takes the first column of the first row; a query without rows gives null instead of an
    // error.
    return outcome.result.rows.empty() ? Variant() : outcome.result.rows[0][0];
}

std::int64_t Interpreter::bound(const Sql& sql) {
    const Variant v = evaluate(sql);
    if (v.isNull())
        throw DatabaseError("ORA-06502: PL/SQL: numeric or value error: loop bound is null");
    return v.toInt();
}

// Locals are converted to their declared type on each write, package variables are handed over as
// they are. Any other kind of target would be taken for a local's index.
void Interpreter::assign(const Ref& target, const Variant& value) {
    if (target.kind == Ref::Kind::Package)
        return connection_.setPackageVariable(target.name, value);
    const auto index = static_cast<std::size_t>(target.index);
    locals_[index] = convertForLocal(value, program_.locals[index]);
}

Flow Interpreter::step(const Assign& node) {
    assign(node.target, evaluate(node.value));
    return Flow::Next;
}

Flow Interpreter::step(const Call& node) {
    std::vector<Variant> args;
    // Arguments are evaluated left to right, all of them before the routine is called.
    for (const Sql& arg : node.args) args.push_back(evaluate(arg));
    connection_.callRoutine(node.routine, args);
    return Flow::Next;
}

Flow Interpreter::step(const Dml& node) {
    // Set only after the statement succeeds; when it throws, the previous count stays.
    rowCount_ = runSql(node.sql, false).rowsAffected;
    return Flow::Next;
}

Flow Interpreter::step(const SelectInto& node) {
    const auto outcome = runSql(node.query, true);
    const auto& rows = outcome.result.rows;
    // Set before the checks below, so a handler can read it after a failure: 0 when nothing was
    // found, 1 for one or more rows.
    rowCount_ = std::min<std::int64_t>(static_cast<std::int64_t>(rows.size()), 1);
    if (outcome.result.columns.size() < node.targets.size())
        throw DatabaseError("ORA-00947: not enough values");
    if (outcome.result.columns.size() > node.targets.size())
        throw DatabaseError("ORA-00913: too many values");
    if (rows.empty()) throw DatabaseError(predefinedMessage(1403));
    if (rows.size() > 1) throw DatabaseError(predefinedMessage(1422));
    // Comes after all checks, so a wrong number of rows or columns leaves the targets untouched.
    for (std::size_t i = 0; i < node.targets.size(); ++i) assign(node.targets[i], rows[0][i]);
    return Flow::Next;
}

Flow Interpreter::step(const If& node) {
    // Later conditions are not evaluated once one holds.
    for (const auto& branch : node.branches)
        if (holds(branch.condition)) return execute(branch.body);
    return execute(node.otherwise);
}

Flow Interpreter::step(const Raise& node) {
    // A bare RAISE relies on a handler being active, since it takes the top of failures_.
    // Rethrowing the stored pointer keeps the original error.
    if (!node.name) std::rethrow_exception(failures_.back().error);
    // A userId of 0 or more is an index into the program's user exceptions; a negative one means a
    // predefined exception known by its code.
    if (node.name->userId >= 0)
        throw UserException(node.name->userId,
                            program_.userExceptions[static_cast<std::size_t>(node.name->userId)]);
    throw DatabaseError(predefinedMessage(node.name->oraCode));
}

Flow Interpreter::step(const ApplicationError& node) {
    const Variant code = evaluate(node.code);
    const std::string message = evaluate(node.message).toString();
    // A null number becomes 0, which the range test below refuses.
    const std::int64_t number = code.isNull() ? 0 : code.toInt();
    if (number > -20000 || number < -20999)
        throw DatabaseError("ORA-21000: error number argument to raise_application_error of " +
                            code.toString() + " is out of range");
    // The number's own minus sign serves as the dash: -20001 gives "ORA-20001: text", which
    // oraCodeOf reads back as 20001.
    throw DatabaseError("ORA" + std::to_string(number) + ": " + message);
}

bool Interpreter::iteration(const StatementList& body, Flow& flow) {
    const Flow result = execute(body);
    // Turns Exit into Next, so an EXIT stops this loop but the statements after it still run.
    // Return is kept for the callers above.
    flow = result == Flow::Return ? Flow::Return : Flow::Next;
    return result != Flow::Next;
}

Flow Interpreter::step(const Loop& node) {
    Flow flow = Flow::Next;
    // A plain LOOP has no condition and ends only by EXIT, RETURN or an error. With one, it is
    // tested before each pass, so the body may not run at all.
    while (!node.condition || holds(*node.condition))
        if (iteration(node.body, flow)) break;
    return flow;
}

Flow Interpreter::step(const ForRange& node) {
    // Both bounds are evaluated once, before the first pass, so changes made by the body do not
    // move them.
    const std::int64_t low = bound(node.low);
    const std::int64_t high = bound(node.high);
    const auto counter = static_cast<std::size_t>(node.counter);
    Flow flow = Flow::Next;
    // i is the distance from the starting bound: for 1 to 3 it runs 0, 1, 2 and gives 1, 2, 3, or
    // 3, 2, 1 in reverse. With low above high the body never runs. The counter is written afresh
    // from i on each pass.
    for (std::int64_t i = 0; i <= high - low; ++i) {
        locals_[counter] = node.reverse ? high - i : low + i;
        if (iteration(node.body, flow)) break;
    }
    return flow;
}

Flow Interpreter::step(const ForQuery& node) {
    // The whole result is read before the first pass, so the body may run other statements on the
    // connection. It must stay alive during the loop because record points into it.
    const ResultSet rows = runSql(node.query, true).result;
    Record& record = records_[static_cast<std::size_t>(node.record)];
    Flow flow = Flow::Next;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        record = Record{&rows, r};
        if (iteration(node.body, flow)) break;
    }
    record = Record{};
    return flow;
}

}  // namespace

void runBlock(const BlockProgram& program, Connection& connection,
              const std::function<Variant(const std::string& upperName)>& parameter) {
    try {
        Interpreter(program, connection, parameter).run();
    } catch (const DatabaseError&) {
        // Passed on unchanged, so a user exception keeps its type. This clause has to stand before
        // the general one, which would reduce it to its text.
        throw;
    } catch (const std::exception& e) {  // a routine's own failure, e.g. a bad conversion
        throw DatabaseError(e.what());
    }
}

}  // namespace veska::db::dialect::plsql
