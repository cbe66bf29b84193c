#include "production/report_window.h"

#include "monitor/filter_dialog.h"
#include "monitor/list_printing.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"
#include "production/report_columns.h"
#include "production/report_menu.h"
#include "production/report_query.h"

namespace kalvero {
namespace {

constexpr std::string_view kTitle = "Nowe raporty produkcyjne";

class ReportWindow final : public MyDialog {
public:
    ReportWindow(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oParent, DataSet& oData, std::string cSql,
                 std::function<std::string()> scSql)
        : MyDialog(oParent, kTitle, QPoint(289, 48), QSize(741, 553)), ctx_(ctx), xoAdo_(xoAdo), cSql_(std::move(cSql)),
          scSql_(std::move(scSql)), oBrowse_(new MyBrowse(oData, ReportColumns(oData, aSel_, ctx.session.xRoundIl))),
          list_{oData, [this] { oBrowse_->RefreshAll(); },
                [this] {
                    UstawFiltrMonitor(this, ctx_, xoAdo_, list_.data, *oBrowse_, cSql_, kReportFilter, kReportTable);
                },
                [this] { oBrowse_->DefColumny(); }}
    {
        oBrowse_->DefBrowse(ctx_.session.UserVar, std::string(kReportLayout));
        oBrowse_->ItemRbDown = [this](Point position) {
            const ActionContext action{ctx_, xoAdo_, this, list_};
            PopUp(HelpDaneProd(action, aSel_, scSql_()), position, kReportMenuTitle);
        };
        oBrowse_->ItemSelected = [this] {
            SelectPozWyr(aSel_, list_.data);
            list_.RefreshAll();
        };

        close_ = MyOk(
            "Zamknij", [this] { reject(); }, 96, Icon::Accept);
        SetContent({
            oBrowse_,
            Across({close_,
                    MyOk(
                        "Odśwież",
                        [this] {
                            list_.data.Reload();
                            list_.RefreshAll();
                        },
                        96, Icon::Refresh),
                    MyOk(
                        "Filtr", [this] { list_.Filtr(); }, 96, Icon::Filter),
                    Stretch(),
                    MyOk(
                        "Drukuj",
                        [this] {
                            DrukujSrRaport(ctx_, xoAdo_, this, list_.data, "Wykaz raportów produkcyjnych", "WYKPROD\\");
                            list_.RefreshAll();
                        },
                        96, Icon::Print)}),
        });
        close_->setDefault(true);
    }

private:
    void showEvent(QShowEvent* event) override
    {
        MyDialog::showEvent(event);
        close_->setFocus();
    }

    MonitorContext& ctx_;
    AdoDb& xoAdo_;
    const std::string cSql_;
    std::function<std::string()> scSql_;
    /// Lives as long as the window. Only a saved receipt empties it.
    ReportMarks aSel_;
    MyBrowse* oBrowse_;
    MonitorList list_;
    QPushButton* close_ = nullptr;
};

} // namespace

void ShowDaneProd(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oParent, DataSet& oData, const std::string& cSql,
                  std::function<std::string()> scSql)
{
    ShowDialog([&] { return std::make_unique<ReportWindow>(ctx, xoAdo, oParent, oData, cSql, scSql); });
}

} // namespace kalvero
