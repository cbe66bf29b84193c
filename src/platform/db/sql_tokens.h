// Takes T-SQL apart far enough to tell its words from what stands in quotes and comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvero {

struct Token {
    enum Kind {
        /// A keyword, a name or digits.
        Word,
        /// [name] or "name".
        QuotedName,
        /// 'text' or N'text'.
        Literal,
        /// Any other single character.
        Sign,
    };

    /// Whether it is this word, in any letter case, or this sign.
    bool Is(std::string_view wanted) const;

    /// A name or a text without its quotes.
    std::string Content() const;

    Kind kind;
    /// Points into the statement.
    std::string_view text;
    /// Whether blanks or a comment stand in front of it.
    bool spaced;
};

/// Throws DatabaseError for a quote or a comment that does not end.
std::vector<Token> Tokenize(std::string_view cSql);

/// The statements between the semicolons.
std::vector<std::string_view> SplitStatements(std::string_view script);

} // namespace kalvero
