/*
 * Tracks which names are visible while a block is parsed and compiles its SQL fragments. A
 * fragment's tokens are copied with each block variable replaced by a slot name, and references_
 * remembers what that slot stands for. compile() then runs the copy through rewriteSql and turns
 * the resulting slots into Refs in the same order. Expressions and conditions are first wrapped as
 * one-row SELECTs, so they take the same path as full statements.
 */
#include "plsql_scope.h"

#include <cctype>

#include "plsql_errors.h"

namespace veska::db::dialect::plsql {
namespace {

// Builds a token that is not in the source. It borrows the offset of a real one, so positions
// still point into the original text.
Token word(const char* upper, std::size_t offset) {
    return Token{TokenKind::Identifier, upper, upper, offset};
}

Token number(const char* digits, std::size_t offset) {
    return Token{TokenKind::Number, digits, digits, offset};
}

// Maps the word after "SQL%"; an unknown attribute ends in unsupported().
Ref::Kind cursorAttribute(const std::string& upper) {
    if (upper == "ROWCOUNT") return Ref::Kind::RowCount;
    if (upper == "FOUND") return Ref::Kind::Found;
    if (upper == "NOTFOUND") return Ref::Kind::NotFound;
    if (upper == "ISOPEN") return Ref::Kind::IsOpen;
    unsupported("SQL%" + upper);
}

}  // namespace

Scope::Scope(const TokenList& tokens, const RewriteContext& context, BlockProgram& program)
    : tokens_(tokens), context_(context), program_(program) {}

void Scope::push() {
    frames_.emplace_back();
}
// Only the names go away. The variables stay in program_, so indexes already compiled into
// statements remain valid.
void Scope::pop() {
    frames_.pop_back();
}

// The index is unique in the whole program, not just in this scope. A scope must have been pushed
// before.
int Scope::declareLocal(Local local) {
    const int index = static_cast<int>(program_.locals.size());
    auto& frame = frames_.back();
    // Looks at the innermost frame alone, so a nested block may reuse a name and hide the outer
    // variable.
    if (frame.count(local.name))
        compileError("PLS-00371: at most one declaration for '" + local.name + "' is permitted");
    frame[local.name] = Name{Name::Kind::Local, index};
    program_.locals.push_back(std::move(local));
    return index;
}

int Scope::declareException(const std::string& upperName) {
    const int index = static_cast<int>(program_.userExceptions.size());
    frames_.back()[upperName] = Name{Name::Kind::Exception, index};
    program_.userExceptions.push_back(upperName);
    return index;
}

// A record has no entry in the locals; its number identifies the cursor loop whose current row
// supplies the fields.
int Scope::declareRecord(const std::string& upperName) {
    const int index = program_.cursorLoops++;
    frames_.back()[upperName] = Name{Name::Kind::Record, index};
    return index;
}

// Searches from the innermost frame outwards, so the nearest declaration wins whatever its kind.
const Scope::Name* Scope::find(const std::string& upperName) const {
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        auto it = frame->find(upperName);
        if (it != frame->end()) return &it->second;
    }
    return nullptr;
}

// Gives -1 also when the nearest declaration of the name is something else, even if an outer scope
// has an exception so named.
int Scope::userException(const std::string& upperName) const {
    const Name* name = find(upperName);
    return name && name->kind == Name::Kind::Exception ? name->index : -1;
}

bool Scope::isPackageVariable(const std::string& dottedName) const {
    return context_.isVariable && context_.isVariable(dottedName);
}

// When the context supplies no such check, no routine is known and calls are refused.
bool Scope::isRoutine(const std::string& dottedName) const {
    return context_.isRoutine && context_.isRoutine(dottedName);
}

// Decides what may stand left of ":=" or after INTO: a local that is not constant, or a dotted
// package variable.
Ref Scope::target(const std::string& dottedName) const {
    auto refuse = [&] {
        compileError("PLS-00363: expression '" + dottedName +
                     "' cannot be used as an assignment target");
    };
    if (const Name* name = find(dottedName)) {
        // Besides declared constants this turns away FOR counters, which are declared constant,
        // and the names of exceptions and records.
        if (name->kind != Name::Kind::Local || program_.locals[name->index].constant) refuse();
        return Ref{Ref::Kind::Local, name->index, dottedName};
    }
    // Package variables are dotted, so a plain name that is not in scope cannot be one.
    if (dottedName.find('.') == std::string::npos) undeclared(dottedName);
    // Without the connection's list of package variables the check waits for the run.
    if (context_.isVariable && !context_.isVariable(dottedName)) undeclared(dottedName);
    // "r.x" looks like a package variable, but when r is a cursor loop record it is a field of the
    // current row and cannot be assigned.
    if (const Name* record = find(dottedName.substr(0, dottedName.find('.'))))
        if (record->kind == Name::Kind::Record) refuse();
    return Ref{Ref::Kind::Package, 0, dottedName};
}

// Registering and emitting belong together: compile() recognises a slot by finding its name in
// references_. Repeated use of a variable stores the same Ref again.
void Scope::emitReference(const Token& at, const std::string& name, Ref ref, TokenList& out) {
    references_[name] = std::move(ref);
    out.push_back(word(name.c_str(), at.offset));
}

// Reads the dotted name starting at `at` and emits it, or the slot name of the variable
// it denotes; returns the index after it. A name followed by "(" is a function call.
std::size_t Scope::resolveName(std::size_t at, std::size_t end, TokenList& out) {
    std::size_t last = at;
    std::string dotted = tokens_[at].upper;
    // Takes a dot only with an identifier after it inside the span. In "t.*" the name ends at t,
    // and the rest is copied by resolve().
    while (last + 2 < end && tokens_[last + 1].isSymbol(".") &&
           tokens_[last + 2].is(TokenKind::Identifier)) {
        last += 2;
        dotted += "." + tokens_[last].upper;
    }
    const Token* next = last + 1 < end ? &tokens_[last + 1] : nullptr;
    // The attribute spans three tokens, SQL, "%" and the word, hence the return of last + 3.
    if (last == at && dotted == "SQL" && next && next->isSymbol("%") && last + 2 < end) {
        const std::string attribute = tokens_[last + 2].upper;
        emitReference(tokens_[at], "SQL%" + attribute, Ref{cursorAttribute(attribute), 0, ""}, out);
        return last + 3;
    }
    const bool call = next && next->isSymbol("(");
    if (!call && emitVariable(at, last, dotted, out)) return last + 1;
    // Columns, tables and functions pass through unchanged.
    out.insert(out.end(), tokens_.begin() + static_cast<std::ptrdiff_t>(at),
               tokens_.begin() + static_cast<std::ptrdiff_t>(last + 1));
    return last + 1;
}

// Emits the slot for the name of tokens [at, last] when it denotes a value of the block.
bool Scope::emitVariable(std::size_t at, std::size_t last, const std::string& dotted,
                         TokenList& out) {
    const Token& first = tokens_[at];
    const bool simple = last == at;
    const Name* name = find(first.upper);
    if (simple && name && name->kind == Name::Kind::Local) {
        // The index keeps variables of the same name apart: an outer V may become "V@0" and an
        // inner one "V@3", each with its own Ref.
        const std::string slot = dotted + "@" + std::to_string(name->index);
        emitReference(first, slot, Ref{Ref::Kind::Local, name->index, dotted}, out);
    } else if (last == at + 2 && name && name->kind == Name::Kind::Record) {
        const std::string field = tokens_[last].upper;
        const std::string slot = first.upper + "@" + std::to_string(name->index) + "." + field;
        emitReference(first, slot, Ref{Ref::Kind::Field, name->index, field}, out);
    } else if (simple && (dotted == "SQLCODE" || dotted == "SQLERRM")) {
        const auto kind = dotted == "SQLCODE" ? Ref::Kind::SqlCode : Ref::Kind::SqlErrm;
        emitReference(first, dotted, Ref{kind, 0, dotted}, out);
    } else if (simple && (dotted == "TRUE" || dotted == "FALSE")) {
        // Boolean literals become numbers, matching the 1 and 0 that condition() produces.
        out.push_back(number(dotted == "TRUE" ? "1" : "0", first.offset));
    } else if (!simple && isPackageVariable(dotted)) {
        emitReference(first, dotted, Ref{Ref::Kind::Package, 0, dotted}, out);
    } else {
        return false;
    }
    return true;
}

// The names that can only be columns: INSERT's column list and UPDATE's SET targets.
// Elsewhere a local hides a column of the same name (Oracle prefers the column).
std::set<std::size_t> Scope::targetColumns(Span span) const {
    std::set<std::size_t> columns;
    // Marks everything up to the first ")". Commas get in too, which does no harm because
    // resolve() consults the set for identifiers only.
    auto list = [&](std::size_t open) {
        for (std::size_t i = open + 1; i < span.end && !tokens_[i].isSymbol(")"); ++i)
            columns.insert(i);
    };
    const bool insert = tokens_[span.begin].isWord("INSERT");
    const bool update = tokens_[span.begin].isWord("UPDATE");
    int depth = 0;
    bool inSet = false, atTarget = false;
    for (std::size_t i = span.begin; i < span.end; ++i) {
        const Token& t = tokens_[i];
        // In "INSERT INTO t (a, b) VALUES (a, b)" the first pair are columns, while the second is
        // left to resolve to locals. A parenthesis that opens a query is no column list.
        if (depth == 0 && insert && t.isSymbol("(")) {
            if (!tokens_[i + 1].isWord("SELECT") && !tokens_[i + 1].isWord("WITH")) list(i);
            break;
        }
        // Without a column list the scan must stop here, or the values in parentheses would be
        // taken for columns.
        if (depth == 0 && insert && (t.isWord("VALUES") || t.isWord("SELECT"))) break;
        if (depth == 0 && update && t.isWord("WHERE")) break;
        // A comma starts a new target only at depth 0. In "SET a = f(a, 1), b = b + 1" the comma
        // inside f is skipped, and just the a and b left of "=" are marked.
        if (depth == 0 && update && (t.isWord("SET") || (inSet && t.isSymbol(",")))) {
            inSet = atTarget = true;
        } else if (atTarget) {
            if (t.isSymbol("="))
                atTarget = false;
            else if (t.isSymbol("("))
                list(i);
            else
                columns.insert(i);
        }
        // CASE and END count like parentheses, so what lies between them does not affect the
        // search for targets.
        if (t.isSymbol("(") || t.isWord("CASE")) ++depth;
        if (t.isSymbol(")") || t.isWord("END")) --depth;
    }
    return columns;
}

void Scope::resolve(Span span, TokenList& out, const std::set<std::size_t>& columns) {
    for (std::size_t i = span.begin; i < span.end;) {
        // An identifier after a dot belongs to what stands before it, as y in "f(x).y", and must
        // not be taken for a variable.
        const bool qualified = i > 0 && tokens_[i - 1].isSymbol(".");
        if (tokens_[i].is(TokenKind::Identifier) && !qualified && !columns.count(i)) {
            i = resolveName(i, span.end, out);
        } else {
            out.push_back(tokens_[i++]);
        }
    }
}

// Takes tokens whose variables are already replaced by slot names and adds the end token. refs
// gets one entry per slot in slot order, which keeps refs[i] paired with slots[i].
Sql Scope::compile(TokenList tokens) {
    tokens.push_back(Token{TokenKind::End, "", "", tokens.empty() ? 0 : tokens.back().offset});
    RewriteContext context = context_;
    // Replaces the caller's check for this rewrite: only names registered by emitReference count
    // as variables. Known package variables are among them, as emitVariable registered those.
    context.isVariable = [this](const std::string& name) { return references_.count(name) > 0; };
    Sql sql{rewriteSql(tokens, context), {}};
    for (const BindSlot& slot : sql.statement.slots) {
        switch (slot.kind) {
            case BindSlot::Kind::Parameter:
                sql.refs.push_back(Ref{Ref::Kind::Parameter, 0, slot.name});
                break;
            case BindSlot::Kind::Variable: {
                auto it = references_.find(slot.name);
                if (it == references_.end()) undeclared(slot.name);
                sql.refs.push_back(it->second);
                break;
            }
            default:
                sql.refs.push_back(Ref{Ref::Kind::Engine, 0, slot.name});
        }
    }
    return sql;
}

// With V at index 2, "v + 1" becomes "SELECT V@2 + 1 FROM DUAL". The offset is read before the
// test for emptiness, so even an empty span must begin at an existing token.
Sql Scope::expression(Span span) {
    const std::size_t at = tokens_[span.begin].offset;
    if (span.begin == span.end)
        compileError("PLS-00103: an expression is missing at position " + std::to_string(at + 1));
    TokenList out{word("SELECT", at)};
    resolve(span, out);
    out.push_back(word("FROM", at));
    out.push_back(word("DUAL", at));
    return compile(std::move(out));
}

// Turns a condition into a number: "v > 5" becomes "SELECT CASE WHEN v > 5 THEN 1 ELSE 0 END FROM
// DUAL". A condition that is NULL falls to ELSE and gives 0, so it counts as not true.
Sql Scope::condition(Span span) {
    const std::size_t at = tokens_[span.begin].offset;
    if (span.begin == span.end)
        compileError("PLS-00103: a condition is missing at position " + std::to_string(at + 1));
    TokenList out{word("SELECT", at), word("CASE", at), word("WHEN", at)};
    resolve(span, out);
    for (const char* w : {"THEN", "1", "ELSE", "0", "END", "FROM", "DUAL"})
        out.push_back(std::isdigit(static_cast<unsigned char>(w[0])) ? number(w, at) : word(w, at));
    return compile(std::move(out));
}

Sql Scope::statement(Span span) {
    TokenList out;
    resolve(span, out, targetColumns(span));
    return compile(std::move(out));
}

// The removed tokens are never resolved, so INTO targets do not turn into bind slots of the query.
Sql Scope::statementWithout(Span span, Span removed) {
    TokenList out;
    resolve(Span{span.begin, removed.begin}, out);
    resolve(Span{removed.end, span.end}, out);
    return compile(std::move(out));
}

}  // namespace veska::db::dialect::plsql
