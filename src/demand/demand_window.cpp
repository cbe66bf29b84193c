#include "demand/demand_window.h"

#include "demand/demand_check.h"
#include "demand/demand_columns.h"
#include "demand/demand_queries.h"
#include "monitor/filter_dialog.h"
#include "monitor/list_printing.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"

namespace kalvero {
namespace {

constexpr std::string_view kTitle = "Nowe zapotrzebowanie produkcyjne";

const struct {
    std::string_view field;
    std::string_view shown;
} kSearches[] = {
    {"PartProd", "Partia produkcyjna"},
    {"ProdIndeks", "Indeks"},
    {"ProdNrZlec", "Numer zlecenia"},
};

class DemandWindow final : public MyDialog {
public:
    DemandWindow(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oParent, DataSet& oData, DataSet& oRozl, bool lSur,
                 std::function<ShownQueries()> queries)
        : MyDialog(oParent, kTitle, QPoint(289, 48), QSize(729, 553)), ctx_(ctx), xoAdo_(xoAdo),
          queries_(std::move(queries)),
          upper_(ListOf(oData, lSur && oData.IsField("DataR") ? ColumnSet::Bottles : ColumnSet::Demands,
                        lSur ? kBottleLayout : kDemandLayout, kDemandFilter, "PrdAlert")),
          lower_(ListOf(oRozl, ColumnSet::Settlements, kSettlementLayout, kSettlementFilter, "PrdRozl"))
    {
        const bool bottles = lSur && oData.IsField("DataR");
        upper_.browse->ItemRbDown = [this, bottles](Point position) {
            const ActionContext action{ctx_, xoAdo_, this, upper_.list};
            PopUp(bottles ? HelpDaneBut(action, lower_.list) : HelpDaneSur(action, true, nullptr, queries_()), position,
                  kMenuTitle);
        };
        lower_.browse->ItemRbDown = [this](Point position) {
            const ActionContext action{ctx_, xoAdo_, this, lower_.list};
            PopUp(HelpDaneSur(action, false, &upper_.list, queries_()), position, kMenuTitle);
        };

        auto* bar = new QFrame;
        bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
        bar->setFixedHeight(24);
        bar->setLayout(Across({Caption("Wymagane rozliczenie produkcji"), Stretch()}));
        bar->layout()->setContentsMargins(5, 0, 5, 0);
        // The bar keeps its height, and the lists share what is left.
        auto* frame = new QFrame;
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* lists = new QVBoxLayout(frame);
        lists->setContentsMargins(0, 0, 0, 0);
        lists->setSpacing(0);
        lists->addWidget(upper_.browse, 1);
        lists->addWidget(bar);
        lists->addWidget(lower_.browse, 1);

        std::vector<std::string> searches;
        for (const auto& search : kSearches)
            searches.emplace_back(search.shown);
        oSeekT_ = DropDown(searches, searches.front());
        oSeekT_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        oSeek_ = Entry("");
        oSeek_->setMinimumWidth(84);
        close_ = MyOk(
            "Zamknij", [this] { reject(); }, 96, Icon::Accept);
        SetContent({
            frame,
            Across({close_,
                    MyOk(
                        "Odśwież", [this] { Odswiez(); }, 96, Icon::Refresh),
                    oSeekT_, oSeek_,
                    MyOk(
                        "Szukaj", [this] { SeekProd(); }, 84, Icon::Search),
                    MyOk(
                        "Drukuj", [this] { Drukuj(upper_, "Wykaz zapotrzebowan", "WYKZAP\\"); }, 96, Icon::Print),
                    MyOk(
                        "Drukuj", [this] { Drukuj(lower_, "Wykaz rozliczen", "WYKROZL\\"); }, 96, Icon::Print),
                    Stretch()}),
        });
        close_->setDefault(true);
    }

private:
    void showEvent(QShowEvent* event) override
    {
        MyDialog::showEvent(event);
        close_->setFocus();
    }

    struct List {
        MyBrowse* browse = nullptr;
        MonitorList list;
    };

    List ListOf(DataSet& rows, ColumnSet set, std::string_view layout, std::string_view cPrev, std::string_view cBaza)
    {
        auto* browse = new MyBrowse(rows, DemandColumns(set, rows, ctx_.publics, ctx_.session.xRoundIl));
        browse->DefBrowse(ctx_.session.UserVar, std::string(layout));
        return {browse,
                {rows, [browse] { browse->RefreshAll(); },
                 [this, &rows, browse, cPrev, cBaza] {
                     UstawFiltrMonitor(this, ctx_, xoAdo_, rows, *browse, rows.cSql, cPrev, cBaza);
                 },
                 [browse] { browse->DefColumny(); }}};
    }

    void Odswiez()
    {
        for (auto* shown : {&upper_, &lower_}) {
            shown->list.data.Reload();
            shown->list.RefreshAll();
        }
    }

    /// The chosen field, in both lists.
    void SeekProd()
    {
        const auto field = kSearches[static_cast<size_t>(oSeekT_->currentIndex())].field;
        const auto condition = SearchCondition(field, TextOf(oSeek_));
        for (auto* shown : {&upper_, &lower_}) {
            shown->list.data.FiltrAdo(condition);
            shown->list.RefreshAll();
        }
    }

    void Drukuj(List& shown, std::string_view cTytul, std::string_view cKatalog)
    {
        DrukujSrRaport(ctx_, xoAdo_, this, shown.list.data, cTytul, cKatalog);
        shown.list.RefreshAll();
    }

    MonitorContext& ctx_;
    AdoDb& xoAdo_;
    std::function<ShownQueries()> queries_;
    List upper_;
    List lower_;
    QPushButton* close_ = nullptr;
    QComboBox* oSeekT_ = nullptr;
    QLineEdit* oSeek_ = nullptr;
};

} // namespace

void ShowDaneSap(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oParent, DataSet& oData, DataSet& oRozl, bool lSur,
                 std::function<ShownQueries()> queries)
{
    ShowDialog([&] { return std::make_unique<DemandWindow>(ctx, xoAdo, oParent, oData, oRozl, lSur, queries); });
}

} // namespace kalvero
