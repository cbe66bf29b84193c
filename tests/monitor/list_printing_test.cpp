// How a monitor's list is handed to the print manager and to the report engine.

#include "monitor/list_printing.h"
#include "platform/erp/built_in_sap.h"
#include "support/erp/session_fixture.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;

/// Notes each call, with the item of the row that it is about.
struct RecordingEngine : ReportEngine {
    bool StartRaport() override { return Note("start", starts); }
    void DefineDbaData(const NewRow& fields) override
    {
        for (const auto& [name, value] : fields) {
            if (name == "Indeks" || name == "OITM.Nazwa")
                calls.push_back(name + " " + CharChar(value));
        }
    }
    bool StartLlDruk() override { return Note("job", prints); }
    void Drukuj() override { calls.push_back("print"); }
    void DrukujPola(double nPercent) override { calls.push_back(fmt::format("row {:.1f}", nPercent)); }
    void DrukujPolaEnd() override { calls.push_back("end"); }
    void Preview() override { calls.push_back("preview"); }
    void Designer() override { calls.push_back("designer"); }

    bool Note(const std::string& call, bool result)
    {
        calls.push_back(call);
        return result;
    }

    bool starts = true;
    bool prints = true;
    Lines calls;
};

/// Runs the callback that the user asks for, once.
struct OneRun : PrintManager {
    void ManagerWydruku(QWidget*, std::string_view cTytul, std::string_view cFolder, const ReportRun& bDesign,
                        const ReportRun& bPrint) override
    {
        folder = std::string(cTytul) + " in " + std::string(cFolder);
        (design ? bDesign : bPrint)(engine);
    }

    bool design = false;
    RecordingEngine engine;
    std::string folder;
};

struct NoDocuments : DocumentLibrary, DocumentProcedures, OrderLibrary, OrderRefresh {
    std::optional<int64_t> DokumentMag(QWidget*, AdoDb&, DokKind, std::vector<PozDokMag>, IssueOf) override
    {
        return {};
    }
    bool ZwrotPartii(QWidget*, AdoDb&, const std::string&, const std::optional<std::string>&,
                     std::optional<double>) override
    {
        return false;
    }
    void Magazyny(QWidget*, AdoDb&, QLineEdit*) override {}
    void DokumentyZlecenia(QWidget*, AdoDb&, const std::string&, const std::optional<std::string>&) override {}
    void PartieZlecenia(QWidget*, AdoDb&, const std::string&, const std::optional<std::string>&) override {}
    void DllRefreshZlecenia(QWidget*, AdoDb&, bool, const std::optional<std::string>&) override {}
};

class ListPrinting : public SessionTest {
protected:
    Lines Print(const std::string& where)
    {
        auto list = DataSet::DbAdo(*session.xoAdo, "SELECT Kod AS Indeks FROM Towary WHERE " + where + " ORDER BY Kod");
        list.GoTo(2);
        DrukujSrRaport(ctx, *session.xoAdo, nullptr, list, "Wykaz rozliczen", "WYKROZL\\");
        EXPECT_EQ(list.RecNo(), std::min<size_t>(2, list.LastRec() + 1)) << "back on its row";
        return printing.engine.calls;
    }

    NoDocuments libraries;
    OneRun printing;
    BuiltInSap sap;
    MonitorContext ctx{publics, session, libraries, libraries, libraries, libraries, printing, sap};
};

TEST_F(ListPrinting, PrintsEveryRowWithItsItemAndShowsHowFarItGot)
{
    EXPECT_THAT(Print("Kod LIKE '76%'"),
                ElementsAre("start", "Indeks 76B033", "OITM.Nazwa Butelka 0,33 l", "job", "print", "Indeks 76B033",
                            "OITM.Nazwa Butelka 0,33 l", "row 33.3", "Indeks 76B050",
                            "OITM.Nazwa Butelka ozdobna 0,5 l", "row 66.7", "Indeks 76B070",
                            "OITM.Nazwa Butelka zielona 0,7 l", "row 100.0", "end", "preview"));
    EXPECT_EQ(printing.folder, "Wykaz rozliczen in RESERVED\\DORVANTA\\WYKROZL\\");
}

TEST_F(ListPrinting, GoesNoFurtherThanTheEngineLets)
{
    EXPECT_THAT(Print("Kod = 'none'"),
                ElementsAre("start", "Indeks ", "OITM.Nazwa ", "job", "print", "end", "preview"));

    printing.engine = {};
    printing.engine.prints = false;
    EXPECT_THAT(Print("Kod LIKE '76%'"), ElementsAre("start", "Indeks 76B033", "OITM.Nazwa Butelka 0,33 l", "job"));

    printing.engine = {};
    printing.engine.starts = false;
    EXPECT_THAT(Print("Kod LIKE '76%'"), ElementsAre("start"));

    printing.engine = {};
    printing.design = true;
    EXPECT_THAT(Print("Kod LIKE '76%'"),
                ElementsAre("start", "Indeks 76B033", "OITM.Nazwa Butelka 0,33 l", "designer"));
}

} // namespace
} // namespace kalvero
