#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "sql_token.h"

namespace veska::db::dialect::plsql {

// A range [begin, end) of the block's tokens.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Reads a block's tokens left to right.
class Cursor {
  public:
    explicit Cursor(const TokenList& tokens) : tokens_(tokens) {}

    const TokenList& tokens() const { return tokens_; }
    std::size_t position() const { return pos_; }
    const Token& peek(std::size_t ahead = 0) const;
    const Token& take();

    bool atWord(const char* upperWord, std::size_t ahead = 0) const;
    bool atSymbol(const char* symbol, std::size_t ahead = 0) const;
    bool acceptWord(const char* upperWord);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* upperWord);
    void expectSymbol(const char* symbol);
    const Token& expectIdentifier();

    // ident(.ident)*, upper case, joined with dots.
    std::string dottedName();

    // Takes the tokens up to the first one, outside parentheses and CASE ... END, that
    // `stop` accepts (or the end of the text), leaving that one unread.
    Span until(const std::function<bool(const Token&)>& stop);
    Span untilWord(const char* upperWord);
    Span untilSymbol(const char* symbol);

    [[noreturn]] void unexpected(const std::string& expected) const;

  private:
    const TokenList& tokens_;
    std::size_t pos_ = 0;
};

}  // namespace veska::db::dialect::plsql
