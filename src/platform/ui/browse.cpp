#include "platform/ui/browse.h"

#include "platform/os/log_lines.h"
#include "platform/ui/column_dialog.h"
#include "platform/ui/icon_pictures.h"
#include "platform/ui/messages.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/table_cells.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <set>

namespace kalvero {
namespace {

size_t RecNoOf(const QModelIndex& index)
{
    return static_cast<size_t>(index.row()) + 1;
}

} // namespace

class MyBrowse::Model : public QAbstractTableModel {
public:
    Model(QObject* owner, const BrowseColumns& columns) : QAbstractTableModel(owner), columns_(columns) {}

    /// Not by a reset, which would lose the place to which the user has scrolled.
    void SetRowCount(int count)
    {
        if (count > rowCount_) {
            beginInsertRows({}, rowCount_, count - 1);
            rowCount_ = count;
            endInsertRows();
        } else if (count < rowCount_) {
            beginRemoveRows({}, count, rowCount_ - 1);
            rowCount_ = count;
            endRemoveRows();
        }
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rowCount_; }

    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        const auto& column = columns_[static_cast<size_t>(section)];
        return ColumnHeading(column.xCaption, column.numeric, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto& column = columns_[static_cast<size_t>(index.column())];
        try {
            if (role == Qt::DisplayRole && column.bValue)
                return ToQt(column.bValue(RecNoOf(index)));
            if (role == Qt::DecorationRole && column.dataLink)
                return PictureOf(column.dataLink(RecNoOf(index)));
            if (role == Qt::AccessibleTextRole && column.dataLink)
                return ToQt(Meaning(column.dataLink(RecNoOf(index))));
        } catch (const std::exception& error) {
            // No message can be shown in the middle of painting.
            if (failed_.insert(index.column()).second)
                SaveLogSys("Column " + column.xCaption + " : " + error.what());
            return "?";
        }
        return CellAlignment(column.numeric, role);
    }

private:
    const BrowseColumns& columns_;
    int rowCount_ = 0;
    mutable std::set<int> failed_;
};

MyBrowse::MyBrowse(Rows rows, BrowseColumns columns)
    : rows_(std::move(rows)), columns_(std::move(columns)), model_(new Model(this, columns_))
{
    setModel(model_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(this, &QTableView::doubleClicked, [this] { SelectItem(); });

    Arrange(DefaultLayout(columns_, Unit()));
    RefreshAll();
}

void MyBrowse::DefBrowse(UserVariables& UserVar, std::string cKey)
{
    UserVar_ = &UserVar;
    cKey_ = std::move(cKey);
    horizontalHeader()->setSectionsMovable(true);
    Arrange(ParseLayout(UserVar(cKey_), columns_, Unit()));
}

void MyBrowse::DefColumny()
{
    if (const auto chosen = EditLayout(window(), columns_, Arrangement(), DefaultLayout(columns_, Unit()))) {
        Arrange(*chosen);
        SaveLayout();
    }
}

void MyBrowse::RefreshAll()
{
    const auto count = static_cast<int>(rows_.LastRec());
    const auto row = std::min(static_cast<int>(rows_.RecNo()), count) - 1;
    const auto scrolled = horizontalScrollBar()->value();
    model_->SetRowCount(count);
    if (row >= 0) {
        const auto index = model_->index(row, std::max(0, horizontalHeader()->logicalIndexAt(0)));
        setCurrentIndex(index);
        rows_.GoTo(RecNoOf(index));
    }
    horizontalScrollBar()->setValue(scrolled);
    viewport()->update();
}

int MyBrowse::Unit() const
{
    return fontMetrics().horizontalAdvance("00") + 1;
}

void MyBrowse::Arrange(ColumnLayout layout)
{
    auto& header = *horizontalHeader();
    for (int position = 0; const auto& [column, width, shown] : layout) {
        const auto section = static_cast<int>(column);
        header.moveSection(header.visualIndex(section), position++);
        header.resizeSection(section, width);
        header.setSectionHidden(section, !shown);
    }
    layout_ = std::move(layout);
}

/// With what the user has done to the header since.
ColumnLayout MyBrowse::Arrangement() const
{
    const auto& header = *horizontalHeader();
    ColumnLayout layout(layout_.size());
    for (auto place : layout_) {
        const auto section = static_cast<int>(place.column);
        if (place.shown)
            place.width = header.sectionSize(section);
        layout[static_cast<size_t>(header.visualIndex(section))] = place;
    }
    return layout;
}

void MyBrowse::SaveLayout()
{
    layout_ = Arrangement();
    if (UserVar_)
        (*UserVar_)(cKey_, LayoutText(layout_, columns_));
}

void MyBrowse::SelectItem()
{
    if (ItemSelected && currentIndex().isValid())
        Guarded(ItemSelected, window());
}

void MyBrowse::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        rows_.GoTo(RecNoOf(current));
}

void MyBrowse::contextMenuEvent(QContextMenuEvent* event)
{
    if (!ItemRbDown)
        return;
    auto position = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse)
        position = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    else if (const auto clicked = indexAt(event->pos()); clicked.isValid())
        setCurrentIndex(clicked);
    Guarded([&] { ItemRbDown({position.x(), position.y()}); }, window());
}

void MyBrowse::keyPressEvent(QKeyEvent* event)
{
    const auto key = event->key();
    if (ItemSelected && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))
        SelectItem();
    else
        QTableView::keyPressEvent(event);
}

void MyBrowse::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (UserVar_)
        return;
    // The columns in sight share the width by their units.
    std::vector<int> shown;
    int units = 0;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (!isColumnHidden(static_cast<int>(column))) {
            shown.push_back(static_cast<int>(column));
            units += columns_[column].nWidth;
        }
    }
    auto room = viewport()->width();
    for (const auto section : shown) {
        const auto share = columns_[static_cast<size_t>(section)].nWidth;
        const auto width = room * share / std::max(units, 1);
        horizontalHeader()->resizeSection(section, width);
        room -= width;
        units -= share;
    }
}

void MyBrowse::hideEvent(QHideEvent* event)
{
    QTableView::hideEvent(event);
    if (Arrangement() != layout_)
        Attempt("Saving the layout " + cKey_, [this] { SaveLayout(); });
}

} // namespace kalvero
