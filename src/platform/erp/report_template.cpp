#include "platform/erp/report_template.h"

#include "platform/os/number_text.h"
#include "platform/os/overloaded.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kalvero {
namespace {

constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kRows = "wiersze";

using Segment = ReportTemplate::Segment;

struct ReportName {
    std::string_view name;
    Segment::Kind kind;
    bool inRows;
    bool outsideRows;
};

constexpr ReportName kReportNames[] = {
    {"$Tytul", Segment::Tytul, true, true},
    {"$Data", Segment::Data, true, true},
    {"$Lp", Segment::Lp, true, false},
    // The rows are counted only when they have all come.
    {"$LiczbaWierszy", Segment::LiczbaWierszy, false, true},
};

std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

/// Fifteen significant digits are what a double holds for certain; those behind them are the noise of its binary form.
std::string PlainNumber(double n)
{
    if (!std::isfinite(n))
        return "";
    const int magnitude = n == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::abs(n))));
    auto text = fmt::format("{:.{}f}", n, std::clamp(14 - magnitude, 0, 15));
    if (Contains(text, ".")) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

/// So that a table cell never breaks a number between its thousands.
std::string ListNumber(double n, int nDecimals)
{
    return ReplaceAll(Tr(n, nDecimals), " ", "&nbsp;");
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<ReportTemplate::Section> Sections()
    {
        for (size_t at = 0; at < text_.size();) {
            const auto tag = text_.find(kOpen, at);
            const auto comment = text_.find(kCommentOpen, at);
            const auto next = std::min(tag, comment);
            AddText(text_.substr(at, next - at));
            if (next == std::string_view::npos)
                break;
            at = next == comment ? SkipComment(comment) : ReadTag(tag);
        }
        if (current_.repeated)
            Fail(rowsOpenedAt_, fmt::format("{{{{#{}}}}} bez {{{{/{}}}}}", kRows, kRows));
        sections_.push_back(std::move(current_));
        return std::move(sections_);
    }

private:
    [[noreturn]] void Fail(size_t at, std::string_view what) const
    {
        const auto line = std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(at), '\n') + 1;
        throw TemplateError(fmt::format("Wiersz {}: {}.", line, what));
    }

    void AddText(std::string_view text)
    {
        if (!text.empty())
            current_.segments.push_back({Segment::Text, std::string(text), {}});
    }

    /// A comment is left out, and what looks like a tag in it with it, so that a template can explain itself.
    size_t SkipComment(size_t at) const
    {
        const auto end = text_.find(kCommentClose, at + kCommentOpen.size());
        if (end == std::string_view::npos)
            Fail(at, "komentarz <!-- bez -->");
        return end + kCommentClose.size();
    }

    size_t ReadTag(size_t at)
    {
        const auto end = text_.find(kClose, at + kOpen.size());
        if (end == std::string_view::npos)
            Fail(at, "{{ bez }}");
        const auto tag = Trim(text_.substr(at + kOpen.size(), end - at - kOpen.size()));
        if (tag.starts_with('#') || tag.starts_with('/'))
            SwitchRows(at, tag);
        else
            AddValue(at, tag);
        return end + kClose.size();
    }

    void SwitchRows(size_t at, std::string_view tag)
    {
        const bool opens = tag.starts_with('#');
        if (!EqualsIgnoringCase(tag.substr(1), kRows))
            Fail(at,
                 fmt::format("nieznany blok {{{{{}}}}}, jest tylko {{{{#{}}}}} ... {{{{/{}}}}}", tag, kRows, kRows));
        if (opens == current_.repeated) {
            Fail(at, opens ? fmt::format("{{{{#{}}}}} wewnątrz wierszy", kRows)
                           : fmt::format("{{{{/{}}}}} bez {{{{#{}}}}}", kRows, kRows));
        }
        sections_.push_back(std::exchange(current_, {.segments = {}, .repeated = opens}));
        if (opens)
            rowsOpenedAt_ = at;
    }

    void AddValue(size_t at, std::string_view tag)
    {
        const auto colon = tag.find(':');
        const auto name = Trim(tag.substr(0, colon));
        if (name.empty() || Contains(name, "{"))
            Fail(at, fmt::format("brak nazwy pola w {{{{{}}}}}", tag));
        std::optional<int> nDecimals;
        if (colon != std::string_view::npos) {
            const auto digits = Trim(tag.substr(colon + 1));
            if (digits.size() != 1 || !WholeNumber(digits))
                Fail(at, fmt::format("po dwukropku w {{{{{}}}}} ma stać liczba miejsc po przecinku, od 0 do 9", tag));
            nDecimals = digits[0] - '0';
        }
        if (!name.starts_with('$')) {
            current_.segments.push_back({Segment::Field, name, nDecimals});
            return;
        }
        const auto* known = std::ranges::find_if(
            kReportNames, [&](const ReportName& report) { return EqualsIgnoringCase(report.name, name); });
        if (known == std::end(kReportNames))
            Fail(at, fmt::format("nieznana nazwa {}, są tylko $Tytul, $Data, $Lp i $LiczbaWierszy", name));
        if (!(current_.repeated ? known->inRows : known->outsideRows))
            Fail(at, fmt::format("{} może stać tylko {} {{{{#{}}}}} ... {{{{/{}}}}}", known->name,
                                 current_.repeated ? "poza" : "w", kRows, kRows));
        current_.segments.push_back({known->kind, "", nDecimals});
    }

    std::string_view text_;
    std::vector<ReportTemplate::Section> sections_;
    ReportTemplate::Section current_;
    size_t rowsOpenedAt_ = 0;
};

} // namespace

void ReportFields::Define(const NewRow& fields)
{
    std::vector<std::string> declaredNow;
    for (const auto& [cName, value] : fields) {
        auto upper = Upper(cName);
        if (std::ranges::find(declaredNow, upper) != declaredNow.end())
            continue;
        const auto [field, isNew] = byUpperName_.insert_or_assign(upper, value);
        if (isNew)
            names_.push_back(cName);
        declaredNow.push_back(std::move(upper));
    }
}

const Value* ReportFields::Find(std::string_view cName) const
{
    const auto field = byUpperName_.find(Upper(cName));
    return field == byUpperName_.end() ? nullptr : &field->second;
}

ReportTemplate::ReportTemplate(std::string_view cText) : sections_(Parser(cText).Sections()) {}

std::vector<std::string> ReportTemplate::FieldNames() const
{
    std::vector<std::string> names;
    for (const auto& section : sections_) {
        for (const auto& segment : section.segments) {
            if (segment.kind == Segment::Field && !IsAmongIgnoringCase(segment.text, names))
                names.push_back(segment.text);
        }
    }
    return names;
}

ReportText::ReportText(ReportTemplate layout, ReportHeading heading)
    : layout_(std::move(layout)), heading_(std::move(heading)), rendered_(layout_.sections_.size())
{
}

void ReportText::AddRow(const ReportFields& row)
{
    ++rowCount_;
    if (!firstRow_)
        firstRow_ = row;
    for (size_t section = 0; section < layout_.sections_.size(); ++section) {
        if (layout_.sections_[section].repeated)
            rendered_[section] += Render(layout_.sections_[section].segments, row);
    }
}

std::string ReportText::Finish(const ReportFields& declared) const
{
    const auto& outside = firstRow_ ? *firstRow_ : declared;
    std::string html;
    for (size_t section = 0; section < layout_.sections_.size(); ++section) {
        const auto& [segments, repeated] = layout_.sections_[section];
        html += repeated ? rendered_[section] : Render(segments, outside);
    }
    return html;
}

std::string ReportText::Render(const std::vector<ReportTemplate::Segment>& segments, const ReportFields& fields) const
{
    std::string html;
    for (const auto& [kind, text, nDecimals] : segments) {
        switch (kind) {
        case Segment::Text:
            html += text;
            break;
        case Segment::Field: {
            const auto* value = fields.Find(text);
            html += value ? ReportValue(*value, nDecimals) : "";
            break;
        }
        case Segment::Tytul:
            html += HtmlEscaped(heading_.cTytul);
            break;
        case Segment::Data:
            html += ReportValue(heading_.date);
            break;
        // A row is rendered when it is counted, and the rest of the report after the last.
        case Segment::Lp:
        case Segment::LiczbaWierszy:
            html += fmt::format("{}", rowCount_);
            break;
        }
    }
    return html;
}

std::string ReportValue(const Value& x, std::optional<int> nDecimals)
{
    return std::visit(Overloaded{
                          [](Null) { return std::string(); },
                          [&](int64_t n) {
                              return nDecimals ? ListNumber(static_cast<double>(n), *nDecimals) : fmt::format("{}", n);
                          },
                          [&](double n) { return nDecimals ? ListNumber(n, *nDecimals) : PlainNumber(n); },
                          [](const std::string& text) { return HtmlEscaped(text); },
                          [](Day day) { return DateText(day, "dd.mm.yyyy"); },
                          [](const Binary&) { return std::string(); },
                      },
                      x);
}

} // namespace kalvero
