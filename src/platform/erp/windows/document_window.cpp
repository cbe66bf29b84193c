#include "platform/erp/windows/document_window.h"

#include "platform/erp/warehouse_documents.h"
#include "platform/os/number_text.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/pickers.h"
#include "platform/ui/table_cells.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <fmt/core.h>

namespace kalvero {
namespace {

/// Digits, with a decimal comma or point and no more decimals than the database keeps.
constexpr std::string_view kQuantity = "[0-9]{0,12}([.,][0-9]{0,4})?";

class QuantityEntry : public QLineEdit {
public:
    explicit QuantityEntry(QWidget* parent) : QLineEdit(parent)
    {
        setValidator(new QRegularExpressionValidator(QRegularExpression(ToQt(kQuantity)), this));
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

protected:
    /// Enter ends the edit, and only the next one saves the document.
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
    }
};

class QuantityDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        editor_ = new QuantityEntry(parent);
        return editor_;
    }

    /// Hands on what is being typed, also when the user saves without ending the edit.
    void Commit()
    {
        if (editor_)
            emit commitData(editor_);
    }

private:
    mutable QPointer<QLineEdit> editor_;
};

struct LineColumn {
    std::string_view caption;
    std::function<std::string(const PozDokMag& line, size_t number)> text;
    bool numeric = false;
};

class LinesModel : public QAbstractTableModel {
public:
    LinesModel(QObject* owner, DocumentDraft& draft, std::vector<std::string> names, int xRoundIl)
        : QAbstractTableModel(owner), draft_(draft), names_(std::move(names))
    {
        const auto shown = [](const std::optional<std::string>& text) { return text.value_or(""); };
        columns_ = {
            {"Indeks", [](const PozDokMag& line, size_t) { return line.cIndeks; }},
            {"Nazwa", [this](const PozDokMag&, size_t number) { return names_[number]; }},
            {"Magazyn", [](const PozDokMag& line, size_t) { return line.cKodMag; }},
            {"Partia", [=](const PozDokMag& line, size_t) { return shown(line.cPartia); }},
            {"Zlecenie", [=](const PozDokMag& line, size_t) { return shown(line.cNrZlec); }},
        };
        if (!draft_.nWydano.empty())
            columns_.push_back(
                {"Wydano", [=, this](const PozDokMag&, size_t number) { return Tr(draft_.nWydano[number], xRoundIl); },
                 true});
        columns_.push_back({"Ilość", [=](const PozDokMag& line, size_t) { return Tr(line.nIlosc, xRoundIl); }, true});
    }

    int QuantityColumn() const { return static_cast<int>(columns_.size()) - 1; }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(draft_.lines.size());
    }

    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        const auto& column = columns_[static_cast<size_t>(section)];
        return ColumnHeading(column.caption, column.numeric, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto number = static_cast<size_t>(index.row());
        const auto& column = columns_[static_cast<size_t>(index.column())];
        if (role == Qt::DisplayRole)
            return ToQt(Trim(column.text(draft_.lines[number], number)));
        if (role == Qt::EditRole && index.column() == QuantityColumn())
            return ToQt(Il(draft_.lines[number].nIlosc));
        return CellAlignment(column.numeric, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const auto flags = QAbstractTableModel::flags(index);
        return index.column() == QuantityColumn() ? flags | Qt::ItemIsEditable : flags;
    }

    /// An empty quantity is 0.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const auto typed = value.toString().toStdString();
        const auto quantity = IsBlank(typed) ? 0.0 : ReadIl(typed);
        if (role != Qt::EditRole || index.column() != QuantityColumn() || !quantity)
            return false;
        draft_.lines[static_cast<size_t>(index.row())].nIlosc = *quantity;
        emit dataChanged(index, index);
        return true;
    }

private:
    DocumentDraft& draft_;
    std::vector<std::string> names_;
    std::vector<LineColumn> columns_;
};

class DocumentWindow : public MyDialog {
public:
    DocumentWindow(QWidget* oDlg, AdoDb& xoAdo, const Session& session, DocumentDraft& draft,
                   std::vector<std::string> names, std::optional<int64_t>& saved)
        : MyDialog(oDlg, draft.title, QSize(760, 380)), xoAdo_(xoAdo), session_(session), draft_(draft), saved_(saved),
          model_(new LinesModel(this, draft, std::move(names), session.xRoundIl))
    {
        list_->setModel(model_);
        list_->setItemDelegateForColumn(model_->QuantityColumn(), delegate_);
        list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setTabKeyNavigation(false);
        list_->setAlternatingRowColors(true);
        list_->setWordWrap(false);
        list_->verticalHeader()->hide();
        list_->horizontalHeader()->setHighlightSections(false);
        list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        // Room for what may be typed.
        const auto quantity = model_->QuantityColumn();
        list_->horizontalHeader()->setSectionResizeMode(quantity, QHeaderView::Fixed);
        list_->horizontalHeader()->resizeSection(quantity, fontMetrics().horizontalAdvance("0 000 000 000,0000"));

        const auto date = fmt::format("Data dokumentu: {}", DateText(session.xData, kShownDate));
        SetContent({Caption(date), list_,
                    Across({SaveButton("Zapisz", [this] { return Save(); }), CloseButton("Anuluj"), Stretch()})});
        list_->setCurrentIndex(model_->index(0, quantity));
        list_->setFocus();
    }

private:
    /// On the GUI thread, and not aside: while the events of other windows were served meanwhile, one of them could
    /// use the same connection.
    bool Save()
    {
        delegate_->Commit();
        try {
            saved_ = SaveDocument(xoAdo_, draft_.kind, draft_.lines, session_.xUser, session_.xData);
            return true;
        } catch (const DocumentRefused& refusal) {
            return Refuse(refusal.what(), list_);
        }
    }

    AdoDb& xoAdo_;
    const Session& session_;
    DocumentDraft& draft_;
    std::optional<int64_t>& saved_;
    LinesModel* model_;
    QTableView* list_ = new QTableView;
    QuantityDelegate* delegate_ = new QuantityDelegate(list_);
};

} // namespace

std::optional<int64_t> ShowDocument(QWidget* oDlg, AdoDb& xoAdo, const Session& session, DocumentDraft draft)
{
    std::vector<std::string> names;
    for (const auto& line : draft.lines)
        names.push_back(
            CharChar(xoAdo.GetSqlCmd("SELECT Nazwa FROM Towary (NOLOCK) WHERE Kod=?", {Trim(line.cIndeks)})));
    std::optional<int64_t> saved;
    ShowDialog([&] { return std::make_unique<DocumentWindow>(oDlg, xoAdo, session, draft, names, saved); });
    return saved;
}

} // namespace kalvero
