// The templates of printed lists: HTML in which {{Field}} stands for a value of the list, and {{#wiersze}} ...
// {{/wiersze}} for what is repeated for each row. docs/list_printing.md describes the language.
#pragma once

#include "platform/db/sql_text.h"

#include <map>
#include <stdexcept>

namespace kalvero {

/// The fields of a row, by name in any letter case.
class ReportFields {
public:
    /// A field declared again takes the new value. Of two fields of one name in `fields`, the first counts, as it does
    /// in a data set.
    void Define(const NewRow& fields);

    /// Null for a field that was never declared.
    const Value* Find(std::string_view cName) const;

    /// As first spelt, in the order of their first declaration.
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::map<std::string, Value, std::less<>> byUpperName_;
    std::vector<std::string> names_;
};

/// What is wrong with a template, and in which of its lines; fit to be shown.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A template, read once for a whole report.
class ReportTemplate {
public:
    /// Throws TemplateError.
    explicit ReportTemplate(std::string_view cText);

    /// The fields that it names, each once, without the report's own names such as $Tytul.
    std::vector<std::string> FieldNames() const;

    /// What a template is made of: texts and values, in sections that are or are not repeated.
    struct Segment {
        enum Kind { Text, Field, Tytul, Data, Lp, LiczbaWierszy };

        Kind kind;
        /// The text, or the field's name.
        std::string text;
        std::optional<int> nDecimals;
    };
    struct Section {
        std::vector<Segment> segments;
        /// Once for each row, or else once for the report.
        bool repeated = false;
    };

private:
    friend class ReportText;

    std::vector<Section> sections_;
};

/// What a report knows besides its rows.
struct ReportHeading {
    std::string cTytul;
    /// Of the printout.
    Day date;
};

/// A report being made, row after row. Each row is rendered when it comes; the rest waits for the first row.
class ReportText {
public:
    ReportText(ReportTemplate layout, ReportHeading heading);

    void AddRow(const ReportFields& row);

    /// The whole HTML. Outside the rows, fields are those of the first row, or the `declared` ones when none came.
    std::string Finish(const ReportFields& declared) const;

private:
    std::string Render(const std::vector<ReportTemplate::Segment>& segments, const ReportFields& fields) const;

    ReportTemplate layout_;
    ReportHeading heading_;
    size_t rowCount_ = 0;
    std::optional<ReportFields> firstRow_;
    /// For each section, what its rows gave.
    std::vector<std::string> rendered_;
};

/// A value as the HTML shows it: a text escaped, a number without exponent or the noise of its binary form, a date as
/// dd.mm.yyyy, and NULL as nothing. `nDecimals` rounds a number and gives it the form of the lists, "1 234,50".
std::string ReportValue(const Value& x, std::optional<int> nDecimals = {});

} // namespace kalvero
