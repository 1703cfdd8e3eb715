/*
 * Gives the block parser one-way reading over a token list, with lookahead, optional and required
 * matches, and skipping to a stop token. Everything rests on peek and take, which stay on the last
 * token instead of running off the list. The list must therefore not be empty, and until needs it
 * to finish with an End token, or it would never stop there.
 */
#include "plsql_cursor.h"

#include "plsql_errors.h"

namespace veska::db::dialect::plsql {

const Token& Cursor::peek(std::size_t ahead) const {
    const std::size_t at = pos_ + ahead;
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

// The returned reference points into the token list, so it stays valid after the position moves
// on.
const Token& Cursor::take() {
    const Token& t = peek();
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
}

bool Cursor::atWord(const char* upperWord, std::size_t ahead) const {
    return peek(ahead).isWord(upperWord);
}

bool Cursor::atSymbol(const char* symbol, std::size_t ahead) const {
    return peek(ahead).isSymbol(symbol);
}

bool Cursor::acceptWord(const char* upperWord) {
    if (!atWord(upperWord)) return false;
    take();
    return true;
}

bool Cursor::acceptSymbol(const char* symbol) {
    if (!atSymbol(symbol)) return false;
    take();
    return true;
}

void Cursor::expectWord(const char* upperWord) {
    if (!acceptWord(upperWord)) unexpected(upperWord);
}

void Cursor::expectSymbol(const char* symbol) {
    if (!acceptSymbol(symbol)) unexpected(symbol);
}

const Token& Cursor::expectIdentifier() {
    if (!peek().is(TokenKind::Identifier)) unexpected("an identifier");
    return take();
}

// A dot is taken only when an identifier follows, so in `a.b.*` the name is A.B and the last dot
// stays unread.
std::string Cursor::dottedName() {
    std::string name = expectIdentifier().upper;
    while (atSymbol(".") && peek(1).is(TokenKind::Identifier)) {
        take();
        name += "." + take().upper;
    }
    return name;
}

Span Cursor::until(const std::function<bool(const Token&)>& stop) {
    Span span{pos_, pos_};
    int depth = 0;
    for (;;) {
        // The stop test comes before the depth change, so a stop word may itself be END. Looking
        // for THEN in `CASE WHEN x THEN 1 END = 1 THEN`, depth is 1 at the first THEN, back to 0
        // after END, and the second THEN stops it.
        const Token& t = peek();
        if (t.is(TokenKind::End) || (depth == 0 && stop(t))) break;
        if (t.isSymbol("(") || t.isWord("CASE")) ++depth;
        // A closing token without an opener belongs to the surrounding construct and is left
        // unread as well, so callers must check what stopped the scan.
        if ((t.isSymbol(")") || t.isWord("END")) && --depth < 0) break;
        take();
    }
    span.end = pos_;
    return span;
}

Span Cursor::untilWord(const char* upperWord) {
    return until([upperWord](const Token& t) { return t.isWord(upperWord); });
}

Span Cursor::untilSymbol(const char* symbol) {
    return until([symbol](const Token& t) { return t.isSymbol(symbol); });
}

void Cursor::unexpected(const std::string& expected) const {
    const Token& t = peek();
    const std::string found = t.is(TokenKind::End) ? "end-of-file" : tokenText(t);
    compileError("PLS-00103: Encountered the symbol \"" + found + "\" when expecting " + expected +
                 " (at position " + std::to_string(t.offset + 1) + ")");
}

}  // namespace veska::db::dialect::plsql
