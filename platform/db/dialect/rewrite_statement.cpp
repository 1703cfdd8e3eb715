/*
 * Tokenizes a statement and sends it to the block parser or to rewriteSql by its first word. The
 * token list always ends with an End token, so front() is valid even for empty text.
 */
#include "plsql_block.h"
#include "rewrite.h"

namespace veska::db::dialect {

RewrittenStatement rewriteStatement(const std::string& text, const RewriteContext& context) {
    const TokenList tokens = tokenize(text);
    if (tokens.front().isWord("BEGIN") || tokens.front().isWord("DECLARE")) {
        RewrittenStatement block;
        block.kind = StatementKind::Block;
        block.block = plsql::parseBlock(tokens, context);
        return block;
    }
    // Variables exist only inside blocks.
    RewriteContext sqlContext = context;
    sqlContext.isVariable = nullptr;
    return rewriteSql(tokens, sqlContext);
}

}  // namespace veska::db::dialect
