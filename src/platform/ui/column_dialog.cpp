#include "platform/ui/column_dialog.h"

#include "platform/ui/dialog.h"

#include <QListWidget>

namespace kalvero {
namespace {

class ColumnDialog : public MyDialog {
public:
    ColumnDialog(QWidget* oDlg, const BrowseColumns& columns, const ColumnLayout& current, const ColumnLayout& defaults)
        : MyDialog(oDlg, "Definicja kolumn", QSize(380, 400)), columns_(columns)
    {
        auto* tools = Down({MyOk("W górę", [this] { Move(-1); }), MyOk("W dół", [this] { Move(+1); }),
                            MyOk("Domyślne", [this, defaults] { List(defaults); }), Stretch()});
        SetContent({Across({list_, tools}),
                    Across({SaveButton("Zapisz", [this] { return Check(); }), CloseButton("Anuluj"), Stretch()})});
        List(current);
    }

    ColumnLayout Chosen() const
    {
        auto chosen = listed_;
        for (int row = 0; auto& place : chosen)
            place.shown = list_->item(row++)->checkState() == Qt::Checked;
        return chosen;
    }

private:
    void List(ColumnLayout layout, int currentRow = 0)
    {
        listed_ = std::move(layout);
        list_->clear();
        for (const auto& place : listed_) {
            const auto& caption = columns_[place.column].xCaption;
            auto* item = new QListWidgetItem(ToQt(caption.empty() ? "(znacznik)" : caption), list_);
            item->setCheckState(place.shown ? Qt::Checked : Qt::Unchecked);
        }
        list_->setCurrentRow(currentRow);
    }

    void Move(int step)
    {
        const auto from = list_->currentRow();
        const auto to = from + step;
        if (from < 0 || to < 0 || to >= list_->count())
            return;
        auto layout = Chosen();
        std::iter_swap(layout.begin() + from, layout.begin() + to);
        List(layout, to);
    }

    bool Check()
    {
        return std::ranges::any_of(Chosen(), &ColumnPlace::shown) ||
               Refuse("Wybierz co najmniej jedną kolumnę.", list_);
    }

    const BrowseColumns& columns_;
    ColumnLayout listed_;
    QListWidget* list_ = new QListWidget;
};

} // namespace

std::optional<ColumnLayout> EditLayout(QWidget* oDlg, const BrowseColumns& columns, const ColumnLayout& current,
                                       const ColumnLayout& defaults)
{
    ColumnDialog dialog(oDlg, columns, current, defaults);
    return dialog.Run() ? std::optional(dialog.Chosen()) : std::nullopt;
}

} // namespace kalvero
