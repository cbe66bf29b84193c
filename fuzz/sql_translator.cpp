// T-SQL to SQLite: the translation never crashes, never changes what a literal holds, and gives SQL that takes apart.
#include "platform/db/ado_db.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/translator.h"
#include "scratch.h"

#include <vector>

using namespace kalvero;

namespace {

std::vector<std::string> LiteralsOf(const std::vector<Token>& tokens)
{
    std::vector<std::string> literals;
    for (const auto& token : tokens) {
        if (token.kind == Token::Literal)
            literals.push_back(token.Content());
    }
    return literals;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    std::vector<Token> tokens;
    try {
        tokens = Tokenize(sql);
    } catch (const DatabaseError&) {
        return 0; // A quote or a comment that does not end.
    }
    std::string sqlite;
    try {
        sqlite = ToSqlite(sql);
    } catch (const DatabaseError&) {
        return 0; // A bracket closed that was never open.
    }
    std::vector<Token> translated;
    try {
        translated = Tokenize(sqlite);
    } catch (const DatabaseError& error) {
        fuzz::Fail("the translation does not take apart: " + sqlite);
    }
    if (!sqlite.empty() && sqlite != "BEGIN IMMEDIATE")
        fuzz::Require(LiteralsOf(tokens) == LiteralsOf(translated), "a literal changed: " + sqlite);
    return 0;
}
