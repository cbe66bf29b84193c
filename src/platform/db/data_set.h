// The rows of a query, held in memory, with a filter, an order and a current row.
#pragma once

#include "platform/db/ado_db.h"

#include <functional>
#include <memory>

namespace kalvero {

/// What one run of a query gave.
class LoadedRows;

/// Stays what it is when its data set moves on or is reloaded.
class Row {
public:
    /// Letter case does not count, and of two fields of one name it is the first. Throws DatabaseError for none.
    const Value& Get(std::string_view cName) const;
    bool IsField(std::string_view cName) const;

    std::string Text(std::string_view cName) const { return CharChar(Get(cName)); }
    double Number(std::string_view cName) const { return NumNum(Get(cName)); }
    std::optional<Day> Date(std::string_view cName) const { return DatDat(Get(cName)); }
    bool Flag(std::string_view cName) const { return LogLog(Get(cName)); }

private:
    friend class DataSet;

    Row(std::shared_ptr<const LoadedRows> loaded, const ValueList* cells) : loaded_(std::move(loaded)), cells_(cells) {}

    std::shared_ptr<const LoadedRows> loaded_;
    /// Null in the blank row.
    const ValueList* cells_;
};

/// Rows are numbered from 1, as filtered and sorted. Any other number is the blank row, all of whose fields are NULL.
class DataSet {
public:
    /// Over a query, with one of the `values` for each "?" in it, and on its first row. Throws DatabaseError. The
    /// connection must outlive the data set.
    static DataSet DbAdo(AdoDb& xoAdo, std::string query, ValueList values = {})
    {
        return {xoAdo, std::move(query), std::move(values)};
    }

    /// The same over a whole table.
    static DataSet OfTable(AdoDb& xoAdo, std::string_view cTable);

    bool IsField(std::string_view cName) const;
    /// In the order of the query. A name may repeat.
    const std::vector<std::string>& Fields() const;

    size_t LastRec() const { return shown_.size(); }
    Row At(size_t number) const;
    std::vector<Row> Select(const std::function<bool(const Row&)>& wanted) const;
    /// The same, after going to the first row: the actions on whole lists leave their list there.
    std::vector<Row> SelectFromTop(const std::function<bool(const Row&)>& wanted)
    {
        GoTop();
        return Select(wanted);
    }

    Row Current() const { return At(recNo_); }
    size_t RecNo() const { return recNo_; }
    bool Eof() const { return recNo_ > LastRec(); }
    void GoTop() { GoTo(1); }
    void Skip() { GoTo(recNo_ + 1); }
    /// A number that no row has leads past the last.
    void GoTo(size_t number);

    /// Runs the last query again. The order and the filter stay, and the current row's number as far as it can.
    /// When it throws DatabaseError, nothing has changed.
    void Reload() { Reload(query_, values_); }

    /// The same with a new query, and its values.
    void Reload(std::string query, ValueList values = {});

    /// Shows the rows that meet `cCond`, which is "field LIKE 'pattern'", and goes to the first. An empty one shows
    /// all, as does one on a field that is not there. Throws DatabaseError for any other.
    void FiltrAdo(std::string_view cCond);

    /// Sorts by the fields between the commas, ascending, and goes to the first row. Skips a field that is not there.
    void SortAdo(std::string_view cFields);

    /// For the caller to keep the template of the query in.
    std::string cSql;

private:
    struct Filter {
        std::string field;
        std::string pattern;
    };

    DataSet(AdoDb& xoAdo, std::string query, ValueList values);
    void Arrange();

    AdoDb* xoAdo_;
    std::string query_;
    ValueList values_;
    std::shared_ptr<const LoadedRows> loaded_;
    std::optional<Filter> filter_;
    std::vector<std::string> order_;
    std::vector<const ValueList*> shown_;
    size_t recNo_ = 1;
};

/// Whether there are the working tables that a task needs; when not, the default log says why. They need no closing.
bool OpenTmpBaza(AdoDb& xoAdo, std::initializer_list<std::string_view> aTables);

} // namespace kalvero
