#include "platform/erp/report_template.h"
#include "support/site_fixture.h"

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

constexpr ReportHeading kHeading{"Wykaz <A&B>", 2026y / 12 / 15};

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

} // namespace
} // namespace kalvero
