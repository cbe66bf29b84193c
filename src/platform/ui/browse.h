// A list over a data set. It asks only for the cells on the screen, so its length costs nothing.
#pragma once

#include "platform/os/user_variables.h"
#include "platform/ui/column_layout.h"
#include "platform/ui/gui.h"

#include <QTableView>

namespace kalvero {

/// The selected row is the current row of the data set.
class MyBrowse : public QTableView {
public:
    /// Over a DataSet or a RecordTable. The columns share its width until DefBrowse is called.
    template <typename Table>
    MyBrowse(Table& dataSet, BrowseColumns columns)
        : MyBrowse(Rows{[&] { return dataSet.LastRec(); }, [&] { return dataSet.RecNo(); },
                        [&](size_t number) { dataSet.GoTo(number); }},
                   std::move(columns))
    {
    }

    /// Applies the layout that the user has under `cKey`, and keeps their changes there.
    void DefBrowse(UserVariables& UserVar, std::string cKey);

    /// Lets the user choose the columns.
    void DefColumny();

    /// Call it when the rows, or the current one, have changed.
    void RefreshAll();

    /// A right click, also where there is no row, or the menu key. The row under the pointer has become current.
    std::function<void(Point)> ItemRbDown;

    /// A double click, Enter or Space on a row.
    std::function<void()> ItemSelected;

private:
    struct Rows {
        std::function<size_t()> LastRec;
        std::function<size_t()> RecNo;
        std::function<void(size_t)> GoTo;
    };
    class Model;

    MyBrowse(Rows rows, BrowseColumns columns);

    int Unit() const;
    void Arrange(ColumnLayout layout);
    ColumnLayout Arrangement() const;
    void SaveLayout();
    void SelectItem();

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    Rows rows_;
    BrowseColumns columns_;
    Model* model_;
    /// As last applied or saved.
    ColumnLayout layout_;
    /// Null until DefBrowse.
    UserVariables* UserVar_ = nullptr;
    std::string cKey_;
};

} // namespace kalvero
