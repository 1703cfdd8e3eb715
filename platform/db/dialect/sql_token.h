#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace veska::db::dialect {

enum class TokenKind {
    Identifier,        // unquoted name; `upper` holds it in upper case
    QuotedIdentifier,  // "Name": `text` holds the name without quotes, case kept
    String,            // 'text': `text` holds the value with '' undone
    Number,            // 12, 1.5, .5, 1e3
    Parameter,         // :name or :1; `upper` holds the name in upper case
    Symbol,     // operators and punctuation: ( ) , . ; + - * / || = <> != ^= < <= > >= := => % :
    OuterJoin,  // (+)
    End,        // end of text
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::string upper;
    std::size_t offset = 0;  // position in the statement text, for messages

    bool is(TokenKind k) const { return kind == k; }
    bool isSymbol(const char* s) const { return kind == TokenKind::Symbol && text == s; }
    // True for an unquoted identifier equal (without case) to an upper-case keyword.
    bool isWord(const char* upperWord) const {
        return kind == TokenKind::Identifier && upper == upperWord;
    }
};

using TokenList = std::vector<Token>;

// Splits an Oracle SQL or PL/SQL text into tokens. Comments are dropped; "::" yields a
// literal ":" symbol (so "::=" is ":="); a parameter is ":" directly followed by a name
// or digits. The list always ends with an End token. Raises DatabaseError on an
// unterminated string, quoted name or comment.
TokenList tokenize(const std::string& text);

// The parameter names a text uses, in upper case, in the order of first appearance.
std::vector<std::string> parameterNames(const TokenList& tokens);

// Joins tokens back into text for the embedded engine (strings and quoted names
// re-quoted). Used for error messages and by the rewriter.
std::string tokenText(const Token& token);

}  // namespace veska::db::dialect
