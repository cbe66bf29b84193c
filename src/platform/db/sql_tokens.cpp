#include "platform/db/sql_tokens.h"

#include "platform/db/ado_db.h"
#include "platform/os/text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace kalvero {
namespace {

bool IsWordLetter(unsigned char letter)
{
    return letter >= 0x80 || std::isalnum(letter) || letter == '_';
}

/// Comments nest.
size_t BlockCommentLength(std::string_view text)
{
    size_t depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (const auto pair = text.substr(at, 2); pair == "/*" || pair == "*/") {
            depth = pair == "/*" ? depth + 1 : depth - 1;
            if (++at; depth == 0)
                return at + 1;
        }
    }
    throw DatabaseError("a comment in the statement does not end");
}

std::string_view AfterSpace(std::string_view text)
{
    for (;;) {
        if (text.starts_with("--"))
            text.remove_prefix(FirstLine(text).size());
        else if (text.starts_with("/*"))
            text.remove_prefix(BlockCommentLength(text));
        else if (!text.empty() && IsBlank(text.substr(0, 1)))
            text.remove_prefix(1);
        else
            return text;
    }
}

/// Up to the `quote` that closes what begins at `from`. Inside, that one is doubled.
std::string_view Enclosed(std::string_view text, size_t from, char quote)
{
    for (auto at = text.find(quote, from); at != text.npos; at = text.find(quote, at + 2)) {
        if (!text.substr(at + 1).starts_with(quote))
            return text.substr(0, at + 1);
    }
    throw DatabaseError("a quotation in the statement does not end");
}

Token FirstToken(std::string_view text)
{
    if (text.starts_with('\'') || text.starts_with("N'"))
        return {Token::Literal, Enclosed(text, text.find('\'') + 1, '\'')};
    if (text.starts_with('[') || text.starts_with('"'))
        return {Token::QuotedName, Enclosed(text, 1, text.starts_with('[') ? ']' : '"')};
    if (const auto end = std::ranges::find_if_not(text, IsWordLetter); end != text.begin())
        return {Token::Word, {text.begin(), end}};
    return {Token::Sign, text.substr(0, 1)};
}

} // namespace

bool Token::Is(std::string_view wanted) const
{
    return EqualsIgnoringCase(text, wanted);
}

std::string Token::Content() const
{
    if (kind == Word || kind == Sign)
        return std::string(text);
    const std::string quote{text.back()};
    const size_t begin = text.starts_with('N') ? 2 : 1;
    return ReplaceAll(text.substr(begin, text.size() - begin - 1), quote + quote, quote);
}

std::vector<Token> Tokenize(std::string_view cSql)
{
    std::vector<Token> tokens;
    for (auto rest = AfterSpace(cSql); !rest.empty(); rest = AfterSpace(cSql)) {
        auto& token = tokens.emplace_back(FirstToken(rest));
        token.spaced = rest.size() < cSql.size();
        cSql = rest.substr(token.text.size());
    }
    return tokens;
}

std::vector<std::string_view> SplitStatements(std::string_view script)
{
    std::vector<std::string_view> statements;
    bool begun = false;
    for (const auto& token : Tokenize(script)) {
        if (token.Is(";"))
            begun = false;
        else if (std::exchange(begun, true))
            statements.back() = {statements.back().begin(), token.text.end()};
        else
            statements.push_back(token.text);
    }
    return statements;
}

} // namespace kalvero
