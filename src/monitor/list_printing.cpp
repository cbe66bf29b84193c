#include "monitor/list_printing.h"

#include <algorithm>

namespace kalvero {
namespace {

void DefineRow(ReportEngine& engine, SapBridge& sap, AdoDb& xoAdo, const DataSet& oPoz)
{
    const auto row = oPoz.Current();
    NewRow fields;
    for (const auto& name : oPoz.Fields())
        fields.emplace_back(name, row.Get(name));
    engine.DefineDbaData(fields);
    engine.DefineDbaData(sap.DefineOitm(xoAdo, oPoz.IsField("Indeks") ? row.Text("Indeks") : "", "OITM."));
}

} // namespace

void DrukujSrRaport(MonitorContext& ctx, AdoDb& xoAdo, QWidget* oDlg, DataSet& oPoz, std::string_view cTytul,
                    std::string_view cKatalog)
{
    const auto recNo = oPoz.RecNo();
    const auto run = [&](bool lDrukuj) {
        return [&, lDrukuj](ReportEngine& engine) { WydrukRaportu(engine, ctx.sap, xoAdo, oPoz, lDrukuj); };
    };
    ctx.printing.ManagerWydruku(oDlg, cTytul, std::string(kTemplateRoot) + std::string(cKatalog), run(false),
                                run(true));
    oPoz.GoTo(recNo);
}

void WydrukRaportu(ReportEngine& engine, SapBridge& sap, AdoDb& xoAdo, DataSet& oPoz, bool lDrukuj)
{
    if (!engine.StartRaport())
        return;
    oPoz.GoTop();
    DefineRow(engine, sap, xoAdo, oPoz);
    if (!lDrukuj) {
        engine.Designer();
        return;
    }
    if (!engine.StartLlDruk())
        return;
    engine.Drukuj();
    const double rows = static_cast<double>(std::max<size_t>(oPoz.LastRec(), 1));
    for (; !oPoz.Eof(); oPoz.Skip()) {
        DefineRow(engine, sap, xoAdo, oPoz);
        engine.DrukujPola(static_cast<double>(oPoz.RecNo()) / rows * 100);
    }
    engine.DrukujPolaEnd();
    engine.Preview();
}

} // namespace kalvero
