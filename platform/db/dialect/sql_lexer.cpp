/*
 * Splits statement text into tokens in one pass from left to right. Lexer::run alternates between
 * skipping blanks and comments and reading one token, chosen by its first character; all readers
 * move the shared index i_ past what they take. tokenText goes the other way and writes a token
 * back as source text, and parameterNames lists the parameters found in a token list.
 */
#include "sql_token.h"

#include <algorithm>
#include <cctype>

#include "../database_error.h"

namespace veska::db::dialect {
namespace {

// Bytes from 0x80 up count as letters, so a name in UTF-8 stays in one piece.
bool isNameStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isNameChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

std::string toUpper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Lexer {
  public:
    // Keeps a reference, so the text must outlive the Lexer; the tokens own their strings.
    explicit Lexer(const std::string& text) : s_(text) {}

    TokenList run() {
        TokenList out;
        while (skipBlanksAndComments()) out.push_back(next());
        // Closes every list, even for empty text, so readers can stop at it instead of checking
        // the size.
        out.push_back(Token{TokenKind::End, "", "", s_.size()});
        return out;
    }

  private:
    const std::string& s_;
    std::size_t i_ = 0;

    // Gives '\0' past the end, so lookahead needs no bounds check of its own.
    char at(std::size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    // Loops because blanks and comments may alternate; returns false at the end of the text. When
    // it returns true, i_ is on a character, which next relies on.
    bool skipBlanksAndComments() {
        for (;;) {
            while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
            if (at(i_) == '-' && at(i_ + 1) == '-') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (at(i_) == '/' && at(i_ + 1) == '*') {
                auto end = s_.find("*/", i_ + 2);
                if (end == std::string::npos) fail("unterminated comment");
                i_ = end + 2;
            } else {
                return i_ < s_.size();
            }
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        // The position counts from 1 and is where scanning stopped: an unterminated comment
        // reports its start, an unterminated string the end of the text.
        throw DatabaseError("ORA-00900: invalid SQL statement (" + what + " at position " +
                            std::to_string(i_ + 1) + ")");
    }

    Token make(TokenKind kind, std::size_t start, std::string text) {
        Token t{kind, std::move(text), "", start};
        t.upper = toUpper(t.text);
        return t;
    }

    // Returns the content without the outer quotes and with doubled quotes reduced to one: 'it''s'
    // gives it's. Starts on the opening quote and ends just past the closing one.
    std::string quoted(char q) {
        std::string value;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) fail(q == '\'' ? "unterminated string" : "unterminated name");
            if (s_[i_] == q) {
                if (at(i_ + 1) == q) {
                    value += q;
                    i_ += 2;
                    continue;
                }
                ++i_;
                return value;
            }
            value += s_[i_++];
        }
    }

    Token number(std::size_t start) {
        while (std::isdigit(static_cast<unsigned char>(at(i_)))) ++i_;
        // A point followed by another is the range operator: `1..10` gives 1, `..` and 10, while
        // `1.5` stays one number.
        if (at(i_) == '.' && at(i_ + 1) != '.') {
            ++i_;
            while (std::isdigit(static_cast<unsigned char>(at(i_)))) ++i_;
        }
        // The exponent is taken only if a digit follows, directly or after a sign. `1e5` and
        // `1e-5` are numbers; in `1em` the number ends at 1 and `em` becomes a name.
        if ((at(i_) == 'e' || at(i_) == 'E') &&
            (std::isdigit(static_cast<unsigned char>(at(i_ + 1))) ||
             ((at(i_ + 1) == '+' || at(i_ + 1) == '-') &&
              std::isdigit(static_cast<unsigned char>(at(i_ + 2)))))) {
            i_ += 2;
            while (std::isdigit(static_cast<unsigned char>(at(i_)))) ++i_;
        }
        return make(TokenKind::Number, start, s_.substr(start, i_ - start));
    }

    Token next() {
        const std::size_t start = i_;
        const unsigned char c = static_cast<unsigned char>(s_[i_]);
        if (c == '\'') {
            auto v = quoted('\'');
            // Both fields hold the value as written, since a string must not be changed to upper
            // case.
            return Token{TokenKind::String, v, v, start};
        }
        if (c == '"') {
            auto v = quoted('"');
            return Token{TokenKind::QuotedIdentifier, v, toUpper(v), start};
        }
        // Tested before symbols, so that `.5` is read as a number and not as a point and a 5.
        if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(at(i_ + 1)))))
            return number(start);
        if (isNameStart(c)) {
            while (i_ < s_.size() && isNameChar(static_cast<unsigned char>(s_[i_]))) ++i_;
            return make(TokenKind::Identifier, start, s_.substr(start, i_ - start));
        }
        if (c == ':') return colon(start);
        // Looks ahead for the outer join mark, blanks allowed, so `( + )` is one token with the
        // text `(+)`. If the closing parenthesis does not follow, as in `(+1)`, i_ has not moved
        // and a plain `(` is read.
        if (c == '(') {
            std::size_t k = i_ + 1;
            while (std::isspace(static_cast<unsigned char>(at(k)))) ++k;
            if (at(k) == '+') {
                ++k;
                while (std::isspace(static_cast<unsigned char>(at(k)))) ++k;
                if (at(k) == ')') {
                    i_ = k + 1;
                    return make(TokenKind::OuterJoin, start, "(+)");
                }
            }
        }
        return symbol(start);
    }

    Token colon(std::size_t start) {
        if (at(i_ + 1) == ':') {  // doubled colon: one literal colon
            i_ += 2;
            if (at(i_) == '=') {
                ++i_;
                return make(TokenKind::Symbol, start, ":=");
            }
            return make(TokenKind::Symbol, start, ":");
        }
        // Digits may come first, so `:1` is a parameter too. The token's text leaves out the
        // colon.
        if (isNameChar(static_cast<unsigned char>(at(i_ + 1)))) {
            ++i_;
            const std::size_t nameStart = i_;
            while (i_ < s_.size() && isNameChar(static_cast<unsigned char>(s_[i_]))) ++i_;
            return make(TokenKind::Parameter, start, s_.substr(nameStart, i_ - nameStart));
        }
        if (at(i_ + 1) == '=') {
            i_ += 2;
            return make(TokenKind::Symbol, start, ":=");
        }
        ++i_;
        return make(TokenKind::Symbol, start, ":");
    }

    Token symbol(std::size_t start) {
        // Pairs are tried before single characters, otherwise `<=` would split into `<` and `=`.
        static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", "=>", ".."};
        for (const char* op : twoChar) {
            if (at(i_) == op[0] && at(i_ + 1) == op[1]) {
                i_ += 2;
                return make(TokenKind::Symbol, start, op);
            }
        }
        static const std::string single = "(),.;+-*/=<>%@";
        if (single.find(s_[i_]) == std::string::npos)
            fail(std::string("unexpected character '") + s_[i_] + "'");
        ++i_;
        return make(TokenKind::Symbol, start, std::string(1, s_[start]));
    }
};

}  // namespace

TokenList tokenize(const std::string& text) {
    return Lexer(text).run();
}

// Names come in order of first use and are compared in upper case, so `:id` and `:ID` give one
// entry.
std::vector<std::string> parameterNames(const TokenList& tokens) {
    std::vector<std::string> names;
    for (const auto& t : tokens) {
        if (t.kind == TokenKind::Parameter &&
            std::find(names.begin(), names.end(), t.upper) == names.end())
            names.push_back(t.upper);
    }
    return names;
}

std::string tokenText(const Token& token) {
    // Doubles each inner quote, undoing what Lexer::quoted reduced: it's becomes 'it''s' again.
    auto requote = [](const std::string& v, char q) {
        std::string out(1, q);
        for (char c : v) {
            out += c;
            if (c == q) out += q;
        }
        return out + q;
    };
    switch (token.kind) {
        case TokenKind::String:
            return requote(token.text, '\'');
        case TokenKind::QuotedIdentifier:
            return requote(token.text, '"');
        case TokenKind::Parameter:
            return ":" + token.text;
        default:
            return token.text;
    }
}

}  // namespace veska::db::dialect
