#include "platform/db/translator.h"

#include "platform/db/ado_db.h"
#include "platform/db/sql_tokens.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

namespace kalvero {
namespace {

using Tokens = std::span<const Token>;

/// SQLite needs none: its readers never wait, and a transaction has the whole database.
constexpr std::string_view kLockHints[] = {"NOLOCK", "UPDLOCK", "HOLDLOCK", "TABLOCKX"};

/// In the definition of a table. An INTEGER that is the primary key numbers itself.
constexpr std::pair<std::string_view, std::string_view> kColumnTypes[] = {
    {"NVARCHAR", "TEXT"}, {"VARBINARY", "BLOB"}, {"DECIMAL", "REAL"}, {"INT", "INTEGER"}, {"IDENTITY", ""},
};

bool BeginsWith(Tokens tokens, std::initializer_list<std::string_view> words)
{
    return tokens.size() >= words.size() && std::ranges::equal(tokens.first(words.size()), words, &Token::Is);
}

/// The brackets at the front and what is in them, for the caller to drop. Nothing unless that is words and commas
/// alone: a literal, a quoted name or further brackets would be lost with them.
Tokens FlatBrackets(Tokens tokens)
{
    if (!BeginsWith(tokens, {"("}))
        return {};
    const auto end = std::ranges::find_if_not(tokens.subspan(1),
                                              [](const Token& one) { return one.kind == Token::Word || one.Is(","); });
    return end != tokens.end() && end->Is(")") ? Tokens(tokens.begin(), end + 1) : Tokens();
}

class Translator {
public:
    explicit Translator(Tokens tokens) : rest_(tokens), definesTable_(BeginsWith(tokens, {"CREATE", "TABLE"})) {}

    std::string Translate()
    {
        while (!rest_.empty()) {
            if (rest_.front().spaced)
                sql_ += ' ';
            if (!DropLockHints() && !MoveTop() && !RenameIsNull() && !ChangeColumnType())
                Copy(Take(1).front());
        }
        return sql_ + levels_.front().limit;
    }

private:
    /// The statement, or a pair of brackets in it, with what must be added at its end.
    struct Level {
        std::string limit;
        bool needsCollation = false;
    };

    bool DropLockHints()
    {
        const size_t with = BeginsWith(rest_, {"WITH"}) ? 1 : 0;
        const auto hints = FlatBrackets(rest_.subspan(with));
        if (hints.empty() || !IsAmongIgnoringCase(hints[1].text, kLockHints))
            return false;
        Take(with + hints.size());
        sql_ += ' ';
        return true;
    }

    bool MoveTop()
    {
        if (!BeginsWith(rest_, {"TOP"}) || rest_.size() < 2 || !WholeNumber(rest_[1].text))
            return false;
        levels_.back().limit = fmt::format(" LIMIT {}", Take(2).back().text);
        return true;
    }

    /// The result of a function does not inherit the collation of its arguments.
    bool RenameIsNull()
    {
        if (!BeginsWith(rest_, {"ISNULL", "("}))
            return false;
        Take(2);
        sql_ += "IFNULL(";
        levels_.push_back({.needsCollation = true});
        return true;
    }

    bool ChangeColumnType()
    {
        if (!definesTable_)
            return false;
        const auto* type = std::ranges::find_if(kColumnTypes, [&](const auto& one) { return rest_[0].Is(one.first); });
        if (type == std::end(kColumnTypes))
            return false;
        Take(1 + FlatBrackets(rest_.subspan(1)).size());
        sql_ += type->second;
        if (type->second == "TEXT")
            AddCollation();
        return true;
    }

    void Copy(const Token& token)
    {
        if (token.kind == Token::QuotedName)
            sql_ += '"' + ReplaceAll(token.Content(), "\"", "\"\"") + '"';
        else if (token.kind == Token::Literal)
            // The blank keeps a word that ends in X from making a blob of it.
            sql_.append(" ").append(token.text.substr(token.text.find('\'')));
        else if (token.Is(")"))
            CloseLevel();
        else if (!token.Is(";") || !rest_.empty())
            sql_ += token.text;

        if (token.Is("("))
            levels_.emplace_back();
    }

    void CloseLevel()
    {
        if (levels_.size() == 1)
            throw DatabaseError("the statement closes a bracket that is not open");
        sql_ += levels_.back().limit + ")";
        if (levels_.back().needsCollation)
            AddCollation();
        levels_.pop_back();
    }

    void AddCollation() { sql_ += fmt::format(" COLLATE {} ", kCollation); }

    Tokens Take(size_t count)
    {
        const auto taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    Tokens rest_;
    bool definesTable_;
    std::vector<Level> levels_{1};
    std::string sql_;
};

} // namespace

std::string ToSqlite(std::string_view cSql)
{
    const auto tokens = Tokenize(cSql);
    if (tokens.size() == 3 && BeginsWith(tokens, {"SET", "NOCOUNT"}))
        return "";
    // This takes the write lock at once, so that what the transaction reads stays true.
    if (tokens.size() == 2 && BeginsWith(tokens, {"BEGIN", "TRANSACTION"}))
        return "BEGIN IMMEDIATE";
    return Translator(tokens).Translate();
}

} // namespace kalvero
