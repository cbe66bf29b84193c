#include "monitor/filter_dialog.h"

#include "monitor/saved_filter.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/pickers.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

namespace kalvero {
namespace {

// The least widths of the controls, in pixels.
constexpr int kBoxWidth = 108;
constexpr int kCodesWidth = 156;
constexpr int kIndexWidth = 180;
constexpr int kDateWidth = 66;
constexpr int kPickWidth = 24;
constexpr int kButtonWidth = 96;

constexpr int kMaxText = 200;

/// The controls of a row that its check box enables, and how they stand.
struct RowFields {
    QLayout* layout;
    std::vector<QWidget*> controls;
};

/// The entries and the buttons have no label of their own: the check box in front names the row.
template <typename Control>
Control* Named(Control* control, const std::string& name)
{
    control->setAccessibleName(ToQt(name));
    return control;
}

QLineEdit* DateField(const std::string& text, const std::string& name)
{
    auto* field = Named(Entry(text, 10), name);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), field));
    field->setMinimumWidth(std::max(kDateWidth, field->fontMetrics().horizontalAdvance("00.00.0000") + kGap));
    return field;
}

class FilterDialog : public MyDialog {
public:
    FilterDialog(QWidget* oParent, MonitorContext& ctx, AdoDb& xoAdo, std::string_view cPrev, std::string_view cBaza,
                 std::string_view cPole)
        : MyDialog(oParent, "Filtr wyrobów", QPoint(414, 403), QSize(370, 348)), ctx_(ctx), xoAdo_(xoAdo),
          cPrev_(cPrev), cBaza_(cBaza), cPole_(cPole)
    {
        const auto saved = ReadFilter(ctx.session.UserVar, cPrev, ctx.session.xData);
        auto* rows = new QGridLayout;
        rows->setHorizontalSpacing(kGap);
        rows->setVerticalSpacing(kTight);
        for (size_t row = 1; row <= kFilterRows.size(); ++row)
            AddRow(*rows, row, saved);
        auto* conditions = new QGroupBox(ToQt("Warunki filtrowania"));
        conditions->setLayout(WithMargin(rows));

        auto* apply = MyOk(
            "Ustaw", [this] { Apply(); }, kButtonWidth, Icon::Accept);
        apply->setDefault(true);
        auto* cancel = MyOk(
            "Anuluj", [this] { reject(); }, kButtonWidth, Icon::Cancel);
        SetContent({conditions, Across({apply, cancel, Stretch()})});
        cancel->setFocus();
    }

    /// Of the filter that was applied.
    std::string cWar;

private:
    void AddRow(QGridLayout& rows, size_t row, const SavedFilter& saved)
    {
        const std::string caption(kFilterRows[row - 1].caption);
        auto* box = oSet_[row - 1] = CheckBox(caption, saved.lSet[row - 1]);
        box->setMinimumWidth(std::max(kBoxWidth, box->sizeHint().width()));
        const auto fields = row <= kTextRows ? TextFields(row, caption, saved.cKod[row - 1])
                                             : DateFields(row - kTextRows - 1, caption, saved);
        const auto enable = [controls = fields.controls](bool on) {
            for (auto* control : controls)
                control->setEnabled(on);
        };
        connect(box, &QCheckBox::toggled, this, enable);
        enable(box->isChecked());
        rows.addWidget(box, static_cast<int>(row - 1), 0);
        rows.addLayout(fields.layout, static_cast<int>(row - 1), 1);
    }

    RowFields TextFields(size_t row, const std::string& caption, const std::string& text)
    {
        if (row == kIndexRow) {
            auto* entry = oKod_[row - 1] = Named(Entry(text, kMaxText), caption + ": początek");
            entry->setMinimumWidth(kIndexWidth);
            return {Across({entry, Stretch()}, 0), {entry}};
        }
        auto* entry = oKod_[row - 1] = Named(Entry(text, kMaxText), caption + ": kody");
        entry->setMinimumWidth(kCodesWidth);
        const auto pick = [this, row, entry] {
            if (row == kWarehouseRow)
                ctx_.procedures.Magazyny(this, xoAdo_, entry);
            else
                Kody(this, xoAdo_, std::string(kFilterRows[row - 1].codeKind), entry);
        };
        auto* button = Named(MyOk("..", pick, kPickWidth), caption + ": kody ..");
        return {Across({entry, button, Stretch()}, 0), {entry, button}};
    }

    RowFields DateFields(size_t date, const std::string& caption, const SavedFilter& saved)
    {
        auto* from = oOd_[date] = DateField(saved.cOd[date], caption + ": od");
        auto* to = oDo_[date] = DateField(saved.cDo[date], caption + ": do");
        const auto picker = [this](QLineEdit* field, const std::string& name) {
            return Named(MyOk(
                             "..", [this, field] { WyborDaty(this, field); }, kPickWidth),
                         name + " ..");
        };
        auto* fromPick = picker(from, caption + ": od");
        auto* toPick = picker(to, caption + ": do");
        return {Across({from, fromPick, to, toPick, Stretch()}, 0), {from, fromPick, to, toPick}};
    }

    /// Saves the filter and closes the dialog. When the save fails, the user sees why and may try again.
    void Apply()
    {
        SavedFilter filter;
        for (size_t row = 0; row < oSet_.size(); ++row)
            filter.lSet[row] = oSet_[row]->isChecked();
        for (size_t row = 0; row < oKod_.size(); ++row)
            filter.cKod[row] = TextOf(oKod_[row]);
        for (size_t date = 0; date < kDateRows; ++date) {
            filter.cOd[date] = TextOf(oOd_[date]);
            filter.cDo[date] = TextOf(oDo_[date]);
        }
        ctx_.session.UserVar.Store(FilterValues(filter, cPrev_));
        cWar = FilterConditions(filter, cBaza_, cPole_);
        accept();
    }

    MonitorContext& ctx_;
    AdoDb& xoAdo_;
    const std::string cPrev_;
    const std::string cBaza_;
    const std::string cPole_;
    std::array<QCheckBox*, kFilterRows.size()> oSet_{};
    std::array<QLineEdit*, kTextRows> oKod_{};
    std::array<QLineEdit*, kDateRows> oOd_{};
    std::array<QLineEdit*, kDateRows> oDo_{};
};

} // namespace

void UstawFiltrMonitor(QWidget* oDlg, MonitorContext& ctx, AdoDb& xoAdo, DataSet& oData, MyBrowse& oBrowse,
                       std::string_view cSql, std::string_view cPrev, std::string_view cBaza)
{
    // The demand lists have their warehouse in IdMagaz, the production reports in Magazyn.
    const auto* cPole = oData.IsField("IdMagaz") ? "IdMagaz" : "Magazyn";
    const auto cWar = GetFiltrMonTow(oDlg, ctx, xoAdo, cPrev, cBaza, cPole);
    if (!cWar)
        return;
    oData.Reload(ReplaceAll(cSql, kWhere, *cWar));
    oBrowse.RefreshAll();
}

std::optional<std::string> GetFiltrMonTow(QWidget* oParent, MonitorContext& ctx, AdoDb& xoAdo, std::string_view cPrev,
                                          std::string_view cBaza, std::string_view cPole)
{
    FilterDialog dialog(oParent, ctx, xoAdo, cPrev, cBaza, cPole);
    if (!dialog.Run())
        return std::nullopt;
    return dialog.cWar;
}

} // namespace kalvero
