#include "platform/db/data_set.h"

#include "platform/db/comparison.h"
#include "platform/db/sql_tokens.h"
#include "platform/os/log_lines.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace kalvero {

class LoadedRows : public ResultSet {
public:
    explicit LoadedRows(ResultSet result) : ResultSet(std::move(result))
    {
        for (size_t column = 0; column < fields.size(); ++column)
            columns_.emplace(Upper(fields[column]), column);
    }

    std::optional<size_t> ColumnOf(std::string_view cName) const
    {
        const auto found = columns_.find(Upper(cName));
        return found == columns_.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::unordered_map<std::string, size_t> columns_;
};

namespace {

/// NULL comes first, then numbers, texts and dates.
std::partial_ordering Compare(const Value& a, const Value& b)
{
    const auto kind = [](const Value& x) {
        return std::holds_alternative<int64_t>(x) ? Value(0.0).index() : x.index();
    };
    if (kind(a) != kind(b))
        return kind(a) <=> kind(b);
    if (const auto* text = std::get_if<std::string>(&a))
        return CompareText(*text, std::get<std::string>(b)) <=> 0;
    if (const auto* day = std::get_if<Day>(&a))
        return *day <=> std::get<Day>(b);
    return NumNum(a) <=> NumNum(b);
}

/// `a` and `b` hold the fields to sort by, in their order.
bool ComesBefore(const Value* a, const Value* b, size_t fields)
{
    for (size_t field = 0; field < fields; ++field) {
        if (const auto order = Compare(a[field], b[field]); std::is_neq(order))
            return std::is_lt(order);
    }
    return false;
}

} // namespace

const Value& Row::Get(std::string_view cName) const
{
    static const Value blank;
    const auto column = loaded_->ColumnOf(cName);
    if (!column)
        throw DatabaseError(fmt::format("the data set has no field {}", cName));
    return cells_ ? (*cells_)[*column] : blank;
}

bool Row::IsField(std::string_view cName) const
{
    return loaded_->ColumnOf(cName).has_value();
}

DataSet::DataSet(AdoDb& xoAdo, std::string query, ValueList values) : xoAdo_(&xoAdo)
{
    Reload(std::move(query), std::move(values));
}

DataSet DataSet::OfTable(AdoDb& xoAdo, std::string_view cTable)
{
    return DbAdo(xoAdo, fmt::format("SELECT * FROM {} (NOLOCK)", cTable));
}

bool DataSet::IsField(std::string_view cName) const
{
    return loaded_->ColumnOf(cName).has_value();
}

const std::vector<std::string>& DataSet::Fields() const
{
    return loaded_->fields;
}

Row DataSet::At(size_t number) const
{
    return {loaded_, number >= 1 && number <= LastRec() ? shown_[number - 1] : nullptr};
}

std::vector<Row> DataSet::Select(const std::function<bool(const Row&)>& wanted) const
{
    std::vector<Row> rows;
    for (size_t number = 1; number <= LastRec(); ++number) {
        if (auto row = At(number); wanted(row))
            rows.push_back(std::move(row));
    }
    return rows;
}

void DataSet::GoTo(size_t number)
{
    recNo_ = number >= 1 && number <= LastRec() ? number : LastRec() + 1;
}

void DataSet::Reload(std::string query, ValueList values)
{
    loaded_ = std::make_shared<LoadedRows>(xoAdo_->Execute(query, values));
    query_ = std::move(query);
    values_ = std::move(values);
    Arrange();
    GoTo(std::min(recNo_, LastRec()));
}

void DataSet::FiltrAdo(std::string_view cCond)
{
    const auto tokens = Tokenize(cCond);
    if (tokens.empty())
        filter_.reset();
    else if (tokens.size() == 3 && tokens[1].Is("LIKE") && tokens[2].kind == Token::Literal)
        filter_ = {tokens[0].Content(), tokens[2].Content()};
    else
        throw DatabaseError(fmt::format("a data set cannot be filtered by {}", cCond));
    Arrange();
    GoTop();
}

void DataSet::SortAdo(std::string_view cFields)
{
    order_ = Split(cFields, ',');
    Arrange();
    GoTop();
}

void DataSet::Arrange()
{
    const auto searched = filter_ ? loaded_->ColumnOf(filter_->field) : std::nullopt;
    shown_.clear();
    for (const auto& row : loaded_->rows) {
        const auto* text = searched ? std::get_if<std::string>(&row[*searched]) : nullptr;
        if (!searched || (text && IsLike(*text, filter_->pattern)))
            shown_.push_back(&row);
    }

    std::vector<size_t> columns;
    for (const auto& field : order_) {
        if (const auto column = loaded_->ColumnOf(Trim(field)))
            columns.push_back(*column);
    }
    if (columns.empty())
        return;
    // The fields to sort by are copied side by side first. Read where they are, each in a row of many cells, they
    // would cost a miss of the cache at every comparison of a long list.
    const auto width = columns.size();
    std::vector<Value> keys;
    keys.reserve(shown_.size() * width);
    for (const auto* row : shown_) {
        for (const auto column : columns)
            keys.push_back((*row)[column]);
    }
    std::vector<size_t> places(shown_.size());
    std::iota(places.begin(), places.end(), 0);
    std::ranges::stable_sort(
        places, [&](size_t a, size_t b) { return ComesBefore(&keys[a * width], &keys[b * width], width); });
    std::vector<const ValueList*> sorted;
    sorted.reserve(places.size());
    for (const auto place : places)
        sorted.push_back(shown_[place]);
    shown_ = std::move(sorted);
}

bool OpenTmpBaza(AdoDb& xoAdo, std::initializer_list<std::string_view> aTables)
{
    return std::ranges::all_of(aTables, [&](std::string_view cTable) {
        return Attempt(fmt::format("Opening the table {}", cTable),
                       [&] { xoAdo.Execute(fmt::format("SELECT TOP 0 * FROM {} (NOLOCK)", cTable)); });
    });
}

} // namespace kalvero
