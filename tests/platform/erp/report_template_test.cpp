// The list templates: how values are put in, and that the site's own templates print the sample plant's lists.

#include "platform/db/data_set.h"
#include "platform/erp/built_in_sap.h"
#include "platform/erp/report_template.h"
#include "support/erp/session_fixture.h"
#include "tools/site_templates.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

const ReportHeading kHeading{"Wykaz <A&B>", 2026y / 12 / 15};

ReportFields Declared(const NewRow& fields)
{
    ReportFields declared;
    declared.Define(fields);
    return declared;
}

std::string Rendered(std::string_view text, const std::vector<NewRow>& rows, const NewRow& declared = {})
{
    ReportText report(ReportTemplate(text), kHeading);
    for (const auto& row : rows)
        report.AddRow(Declared(row));
    return report.Finish(Declared(declared));
}

TEST(ReportTemplates, PutInValuesAsHtmlShowsThem)
{
    const NewRow x = {{"A", "x"}};
    const NewRow y = {{"A", "y"}};
    const struct {
        const char* text;
        std::vector<NewRow> rows;
        const char* html;
    } cases[] = {
        {"{{A}}", {{{"A", "a&b<c>d\"e'f"}}}, "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {"{{A}}", {{{"A", "{{B}}"}, {"B", "b"}}}, "{{B}}"},
        {"<td>{{ nazwa }}</td>", {{{"Nazwa", "Sok"}}}, "<td>Sok</td>"},
        {"{{A}}|{{B}}|{{C}}|{{D}}",
         {{{"A", 0.1 + 0.2}, {"B", 2450.5}, {"C", int64_t{-42}}, {"D", -0.0}}},
         "0.3|2450.5|-42|0"},
        {"{{A}}|{{B}}|{{C}}",
         {{{"A", 1e20}, {"B", 1e-5}, {"C", 0.7999999999999999}}},
         "100000000000000000000|0.00001|0.8"},
        {"{{A:3}}|{{B:0}}|{{C:2}}",
         {{{"A", 12090.0}, {"B", int64_t{-1234567}}, {"C", "1.5"}}},
         "12&nbsp;090,000|-1&nbsp;234&nbsp;567|1.5"},
        {"{{A}}|{{B}}|{{C}}|{{D}}", {{{"A", 2026y / 3 / 2}, {"B", Value()}, {"C", Binary{"\1"}}}}, "02.03.2026|||"},
        {"<ul>{{#wiersze}}<li>{{$Lp}}. {{A}}</li>{{/WIERSZE}}</ul>{{A}} {{$LiczbaWierszy}}",
         {x, y},
         "<ul><li>1. x</li><li>2. y</li></ul>x 2"},
        {"{{#wiersze}}{{A}}{{/wiersze}}-{{#wiersze}}{{$lp}}{{/wiersze}}", {x, y}, "xy-12"},
        {"{{$Tytul}}, {{$Data}}: {{A}}", {x, y}, "Wykaz &lt;A&amp;B&gt;, 15.12.2026: x"},
        {"<!-- {{#wiersze}} is {{A}} -->{{A}}<!---->", {x}, "x"},
        {"{ {A} }}{{A}}", {x}, "{ {A} }}x"},
    };
    for (const auto& [text, rows, html] : cases)
        EXPECT_EQ(Rendered(text, rows), html) << text;
}

TEST(ReportTemplates, WithoutRowsTakeWhatWasDeclared)
{
    EXPECT_EQ(Rendered("[{{#wiersze}}{{A}}{{/wiersze}}] {{A}} {{$LiczbaWierszy}}", {}, {{"A", "z"}}), "[] z 0");
}

TEST(ReportTemplates, FieldDeclaredAgainTakesTheNewValueAndTheFirstOfTwoCounts)
{
    ReportFields fields;
    fields.Define({{"KlasC", "report"}, {"KLASC", "order"}, {"Ilosc", 1.0}});
    EXPECT_EQ(CharChar(*fields.Find("klasc")), "report");
    fields.Define({{"klasC", "next"}});
    EXPECT_EQ(CharChar(*fields.Find("KlasC")), "next");
    EXPECT_THAT(fields.Names(), ElementsAre("KlasC", "Ilosc"));
    EXPECT_EQ(fields.Find("Nazwa"), nullptr);

    EXPECT_THAT(ReportTemplate("{{A}}{{$Tytul}}{{a:2}}{{OITM.JmDef}}<!-- {{C}} -->").FieldNames(),
                ElementsAre("A", "OITM.JmDef"));
}

TEST(ReportTemplates, FaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a\nb\n{{A", "Wiersz 3: {{ bez }}."},
        {"{{}}", "Wiersz 1: brak nazwy pola w {{}}."},
        {"{{A:x}}", "Wiersz 1: po dwukropku w {{A:x}} ma stać liczba miejsc po przecinku, od 0 do 9."},
        {"{{A:10}}", "Wiersz 1: po dwukropku w {{A:10}} ma stać liczba miejsc po przecinku, od 0 do 9."},
        {"\n{{#wiersze}}\n", "Wiersz 2: {{#wiersze}} bez {{/wiersze}}."},
        {"{{/wiersze}}", "Wiersz 1: {{/wiersze}} bez {{#wiersze}}."},
        {"{{#wiersze}}\n{{#wiersze}}", "Wiersz 2: {{#wiersze}} wewnątrz wierszy."},
        {"{{#kolumny}}", "Wiersz 1: nieznany blok {{#kolumny}}, jest tylko {{#wiersze}} ... {{/wiersze}}."},
        {"{{$Strona}}", "Wiersz 1: nieznana nazwa $Strona, są tylko $Tytul, $Data, $Lp i $LiczbaWierszy."},
        {"{{$Lp}}", "Wiersz 1: $Lp może stać tylko w {{#wiersze}} ... {{/wiersze}}."},
        {"{{#wiersze}}{{$liczbawierszy}}{{/wiersze}}",
         "Wiersz 1: $LiczbaWierszy może stać tylko poza {{#wiersze}} ... {{/wiersze}}."},
        {"<!-- {{A}}", "Wiersz 1: komentarz <!-- bez -->."},
    };
    for (const auto& [text, error] : cases)
        EXPECT_THAT([&] { ReportTemplate{text}; }, ThrowsMessage<TemplateError>(StrEq(error))) << text;
}

// The lists as the monitors query them, without the user's warehouses and filters.
constexpr std::string_view kItemColumns = R"(
,ISNULL((SELECT Opis FROM KodyZus (NOLOCK) WHERE Rodzaj='91' AND KodyZus.Kod=Towary.GrupaT),'') AS GrupaTOp
,ISNULL((SELECT Opis FROM KodyZus (NOLOCK) WHERE Rodzaj='P6' AND KodyZus.Kod=Towary.KrajWg),'') AS KrajOp
,ISNULL((SELECT Opis FROM KodyZus (NOLOCK) WHERE Rodzaj='94' AND KodyZus.Kod=Towary.Firma),'') AS FirmaOp)";
constexpr std::string_view kOrderColumns = R"(
,PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,PrdZlec.DataRoz,PrdZlec.DataRozP
,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP,PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus
,PrdZlec.KlasC,PrdZlec.Partia AS PartProd,PrdZlec.DataW,PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn
,PrdZlec.DataWyp,PrdZlec.Il_Prod)";

std::string DemandList()
{
    return fmt::format(R"(SELECT PrdAlert.*
,ISNULL((SELECT Ilosc FROM StanyMag (NOLOCK) WHERE [Index]=PrdAlert.Indeks AND Mag=PrdAlert.IdMagaz),0) AS Stan
,Towary.TypTow,Towary.GrupaT,Towary.KrajWg,Towary.Firma,Towary.JmDef,Towary.MgPar{}
,PrdAlert.Indeks AS ProdIndeks,PrdAlert.NrZlec AS ProdNrZlec{}
 FROM PrdAlert (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE ISNULL(PrdAlert.DokRw,0)=0
 AND PrdAlert.NrZlec=PrdZlec.NrZlec AND PrdAlert.Indeks=Towary.Kod AND PrdZlec.Status=10 ORDER BY Lp)",
                       kItemColumns, kOrderColumns);
}

std::string SettlementList()
{
    return fmt::format(R"(SELECT PrdRozl.*,PrdZlec.Partia AS PartProd
,ISNULL((SELECT Ilosc FROM StanyMag (NOLOCK) WHERE [Index]=PrdRozl.Indeks AND Mag=PrdRozl.IdMagaz),0) AS Stan
,Towary.TypTow,Towary.GrupaT,Towary.KrajWg,Towary.Firma,Towary.MgPar{}
,PrdRozl.Indeks AS ProdIndeks,PrdRozl.NrZlec AS ProdNrZlec,0 AS IloscRw{},PrdZlec.IdZlec
 FROM PrdRozl (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE PrdRozl.NrZlec=PrdZlec.NrZlec
 AND PrdZlec.Status IN (10,50) AND PrdRozl.Indeks=Towary.Kod
 AND ((SELECT COUNT(*) FROM PrdAlert (NOLOCK) WHERE NrZlec=PrdRozl.NrZlec AND Indeks=PrdRozl.Indeks
 AND ISNULL(DokRw,0)=0)=0 OR PrdZlec.Status=50) ORDER BY NrZlec,Lp)",
                       kItemColumns, kOrderColumns);
}

std::string ReportList()
{
    return fmt::format(R"(SELECT PrdRapProd.*,PrdZlec.Partia AS Partia,PrdZlec.DataW,Towary.TypTow,Towary.GrupaT
,Towary.Firma,Towary.KrajWg{}
,PrdZlec.KodZlec,PrdZlec.Nazwa AS PrNazwa,PrdZlec.Indeks AS PrIndeks,PrdZlec.DataWpr,PrdZlec.DataRoz,PrdZlec.DataRozP
,PrdZlec.DataZak,PrdZlec.DataZakP,PrdZlec.CzasRoz,PrdZlec.CzasRozP,PrdZlec.CzasZak,PrdZlec.CzasZakP,PrdZlec.ZlStatus
,PrdZlec.KlasC,PrdZlec.Partia AS PartProd,PrdZlec.TypZl,PrdZlec.TypDok,PrdZlec.Rok,PrdZlec.Magazyn AS MagZl
,PrdZlec.DataWyp FROM PrdRapProd (NOLOCK),PrdZlec (NOLOCK),Towary (NOLOCK) WHERE Towary.Kod=PrdRapProd.Indeks
 AND PrdZlec.NrZlec=PrdRapProd.NrZlec AND ISNULL(PrdRapProd.DokPw,0)=0)",
                       kItemColumns);
}

NewRow FieldsOf(const DataSet& list)
{
    NewRow fields;
    for (const auto& cName : list.Fields())
        fields.emplace_back(cName, list.Current().Get(cName));
    return fields;
}

class SiteTemplates : public SessionTest {};

TEST_F(SiteTemplates, PrintTheListsOfTheSamplePlantWhole)
{
    const struct {
        std::string_view folder;
        std::string query;
        const char* cells;
    } lists[] = {
        {"RESERVED/DORVANTA/WYKZAP", DemandList(),
         "<td>02OP</td>\n    <td class=\"liczba\">8&nbsp;000,000</td>\n    <td>szt</td>\n"
         "    <td class=\"liczba\">84&nbsp;000,000</td>"},
        {"RESERVED/DORVANTA/WYKROZL", SettlementList(),
         "<td class=\"liczba\">-12,600</td>\n    <td class=\"liczba\">0,000</td>\n"
         "    <td class=\"liczba\">0,000</td>\n    <td>kg</td>"},
        {"RESERVED/DORVANTA/WYKPROD", ReportList(),
         "<td>Rozlew soków</td>\n    <td>01.12.2026</td>\n    <td>10S001</td>\n    <td>Sok jabłkowy 0,33 l</td>"},
    };
    BuiltInSap sap;
    for (const auto& [folder, query, cells] : lists) {
        const auto* site = std::ranges::find(kSiteTemplates, folder, &SiteTemplate::cFolder);
        ASSERT_NE(site, std::end(kSiteTemplates)) << folder;
        const ReportTemplate layout(site->cText);
        ReportText report(layout, kHeading);
        ReportFields fields;
        auto list = DataSet::DbAdo(*session.xoAdo, query);
        for (list.GoTop(); !list.Eof(); list.Skip()) {
            fields.Define(FieldsOf(list));
            fields.Define(sap.DefineOitm(*session.xoAdo, list.Current().Text("Indeks"), "OITM."));
            report.AddRow(fields);
        }
        EXPECT_GT(list.LastRec(), 2) << folder;
        for (const auto& name : layout.FieldNames())
            EXPECT_NE(fields.Find(name), nullptr) << folder << " has no " << name;

        const auto html = report.Finish(fields);
        EXPECT_THAT(html, AllOf(Not(HasSubstr("{{")), HasSubstr(cells), HasSubstr("Wykaz &lt;A&amp;B&gt;"),
                                HasSubstr(fmt::format("Pozycji: {}", list.LastRec())), EndsWith("</html>\n")))
            << folder;
        EXPECT_LT(html.find("<h1>"), html.find(cells)) << folder << ": the page's head must come first";
    }
}

} // namespace
} // namespace kalvero
