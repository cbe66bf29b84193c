#include "platform/erp/windows/built_in_orders.h"

#include "platform/db/data_set.h"
#include "platform/erp/order_costing.h"
#include "platform/os/number_text.h"
#include "platform/os/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"
#include "platform/ui/pickers.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// The lines of warehouse documents that an order was given; of one item when there is one.
struct OrderLines {
    std::string cNrZlec;
    std::optional<std::string> cIndeks;

    /// "Dokumenty zlecenia ZP/1/26, indeks 20K001"
    std::string Title(std::string_view what) const
    {
        const auto title = fmt::format("{} {}", what, Trim(cNrZlec));
        return cIndeks ? fmt::format("{}, indeks {}", title, Trim(*cIndeks)) : title;
    }

    /// The condition on DokPoz, and its values.
    std::string Where() const { return cIndeks ? "DokPoz.NrZlec=? AND DokPoz.Indeks=?" : "DokPoz.NrZlec=?"; }
    ValueList Values() const { return cIndeks ? ValueList{cNrZlec, *cIndeks} : ValueList{cNrZlec}; }
};

constexpr std::string_view kDocumentLines =
    "SELECT DokHead.Typ,DokHead.Numer,DokHead.Rok,DokHead.Data,DokPoz.Indeks,ISNULL(Towary.Nazwa,'') AS Nazwa,"
    "DokPoz.Magazyn,DokPoz.Ilosc,DokPoz.Partia,DokHead.[User] AS Uzytkownik"
    " FROM DokPoz (NOLOCK) JOIN DokHead (NOLOCK) ON DokHead.IdDok=DokPoz.IdDok"
    " LEFT JOIN Towary (NOLOCK) ON Towary.Kod=DokPoz.Indeks"
    " WHERE {} ORDER BY DokHead.Data,DokHead.IdDok,DokPoz.Lp";

// What a batch gave the order, net of what came back from it.
constexpr std::string_view kNetIssue =
    "ROUND(SUM(CASE DokHead.Typ WHEN 'RW' THEN DokPoz.Ilosc ELSE -DokPoz.Ilosc END),4)";

constexpr std::string_view kIssuedBatches =
    "SELECT DokPoz.Indeks,ISNULL(MAX(Towary.Nazwa),'') AS Nazwa,DokPoz.Magazyn,DokPoz.Partia,DokPoz.IdPart,"
    "{0} AS Ilosc"
    " FROM DokPoz (NOLOCK) JOIN DokHead (NOLOCK) ON DokHead.IdDok=DokPoz.IdDok"
    " LEFT JOIN Towary (NOLOCK) ON Towary.Kod=DokPoz.Indeks"
    " WHERE {1} AND DokHead.Typ IN ('RW','ZM')"
    " GROUP BY DokPoz.Indeks,DokPoz.Magazyn,DokPoz.Partia,DokPoz.IdPart HAVING {0}>0"
    " ORDER BY DokPoz.Indeks,DokPoz.Magazyn,DokPoz.Partia,DokPoz.IdPart";

/// How the cells of a list read a row.
class Cells {
public:
    Cells(const DataSet& rows, int decimals) : rows_(rows), decimals_(decimals) {}

    std::function<std::string(size_t)> Text(std::string field) const
    {
        return [&rows = rows_, field = std::move(field)](size_t recNo) { return Trim(rows.At(recNo).Text(field)); };
    }

    std::function<std::string(size_t)> Date(std::string field) const
    {
        return [&rows = rows_, field = std::move(field)](size_t recNo) {
            const auto day = rows.At(recNo).Date(field);
            return day ? DateText(*day, kShownDate) : "";
        };
    }

    std::function<std::string(size_t)> Quantity(std::string field) const
    {
        return [&rows = rows_, field = std::move(field), decimals = decimals_](size_t recNo) {
            return Tr(rows.At(recNo).Number(field), decimals);
        };
    }

    /// Such as "12/2026".
    std::function<std::string(size_t)> DocumentNumber() const
    {
        return [&rows = rows_](size_t recNo) {
            const auto row = rows.At(recNo);
            return fmt::format("{}/{}", static_cast<int64_t>(row.Number("Numer")),
                               static_cast<int64_t>(row.Number("Rok")));
        };
    }

    std::function<std::string(size_t)> Whole(std::string field) const
    {
        return [&rows = rows_, field = std::move(field)](size_t recNo) {
            const auto& value = rows.At(recNo).Get(field);
            return std::holds_alternative<Null>(value) ? "" : fmt::format("{}", static_cast<int64_t>(NumNum(value)));
        };
    }

private:
    const DataSet& rows_;
    int decimals_;
};

BrowseColumns DocumentColumns(const Cells& cells)
{
    return {
        {.xCaption = "Rodzaj", .nWidth = 4, .bValue = cells.Text("Typ")},
        {.xCaption = "Numer", .nWidth = 5, .bValue = cells.DocumentNumber()},
        {.xCaption = "Data", .nWidth = 6, .bValue = cells.Date("Data")},
        {.xCaption = "Indeks", .nWidth = 7, .bValue = cells.Text("Indeks")},
        {.xCaption = "Nazwa", .nWidth = 14, .bValue = cells.Text("Nazwa")},
        {.xCaption = "Magazyn", .nWidth = 5, .bValue = cells.Text("Magazyn")},
        {.xCaption = "Ilość", .nWidth = 7, .bValue = cells.Quantity("Ilosc"), .numeric = true},
        {.xCaption = "Partia", .nWidth = 6, .bValue = cells.Text("Partia")},
        {.xCaption = "Użytkownik", .nWidth = 7, .bValue = cells.Text("Uzytkownik")},
    };
}

BrowseColumns BatchColumns(const Cells& cells)
{
    return {
        {.xCaption = "Indeks", .nWidth = 7, .bValue = cells.Text("Indeks")},
        {.xCaption = "Nazwa", .nWidth = 14, .bValue = cells.Text("Nazwa")},
        {.xCaption = "Magazyn", .nWidth = 5, .bValue = cells.Text("Magazyn")},
        {.xCaption = "Partia", .nWidth = 6, .bValue = cells.Text("Partia")},
        {.xCaption = "Id partii", .nWidth = 4, .bValue = cells.Whole("IdPart"), .numeric = true, .hidden = true},
        {.xCaption = "Ilość", .nWidth = 7, .bValue = cells.Quantity("Ilosc"), .numeric = true},
    };
}

class OrderList : public MyDialog {
public:
    OrderList(QWidget* oDlg, std::string_view title, DataSet rows, int decimals,
              BrowseColumns (*columns)(const Cells& cells))
        : MyDialog(oDlg, title, QSize(900, 380)), rows_(std::move(rows)), cells_(rows_, decimals)
    {
        auto* list = new MyBrowse(rows_, columns(cells_));
        SetContent({list, Across({CloseButton("Zamknij"), Stretch()})});
        list->setFocus();
    }

private:
    DataSet rows_;
    Cells cells_;
};

/// Runs the query on the caller's thread and connection, and shows its rows on the GUI thread.
void ShowList(QWidget* oDlg, const std::string& title, DataSet rows, int decimals,
              BrowseColumns (*columns)(const Cells& cells))
{
    ShowDialog([&] { return std::make_unique<OrderList>(oDlg, title, std::move(rows), decimals, columns); });
}

} // namespace

void BuiltInOrders::DokumentyZlecenia(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                                      const std::optional<std::string>& cIndeks)
{
    const OrderLines lines{cNrZlec, cIndeks};
    auto rows = DataSet::DbAdo(xoAdo, fmt::format(kDocumentLines, lines.Where()), lines.Values());
    ShowList(oDlg, lines.Title("Dokumenty zlecenia"), std::move(rows), session_.xRoundIl, DocumentColumns);
}

void BuiltInOrders::PartieZlecenia(QWidget* oDlg, AdoDb& xoAdo, const std::string& cNrZlec,
                                   const std::optional<std::string>& cIndeks)
{
    const OrderLines lines{cNrZlec, cIndeks};
    auto rows = DataSet::DbAdo(xoAdo, fmt::format(kIssuedBatches, kNetIssue, lines.Where()), lines.Values());
    ShowList(oDlg, lines.Title("Partie wydane na zlecenie"), std::move(rows), session_.xRoundIl, BatchColumns);
}

void BuiltInOrders::DllRefreshZlecenia(QWidget*, AdoDb& xoAdo, bool, const std::optional<std::string>& cWhere)
{
    RecostOrders(xoAdo, cWhere);
}

} // namespace kalvero
