// That the embedded database answers T-SQL as SQL Server would, with Polish comparison, LIKE and SQL templates.

#include "plant_fixture.h"
#include "platform/db/comparison.h"

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;
using Dialect = PlantTest;

TEST_F(Dialect, EmbeddedDatabaseAnswersAsSqlServerWould)
{
    const std::string awkward = "N'x' (NOLOCK) ISNULL(TOP 1 -- ]; /*";
    const std::pair<std::string, Value> cases[] = {
        {"SELECT Kod FROM Towary(nolock)WHERE Nazwa=N'ŁEZKA NA SZYJKĘ  '", "75L001"},
        {"SELECT COUNT(*) FROM Towary WHERE Nazwa='Lezka na szyjke' OR Kod=' 75L001'", 0},
        {"SELECT COUNT(*) FROM Towary WITH (TABLOCKX, HOLDLOCK) WHERE ISNULL(Firma,'') IN ('zr ','')", 13},
        {"SELECT COUNT(*) FROM Towary WHERE 'sd'=isnull((SELECT ISNULL(Firma,'?')),'')", 3},
        {"SELECT COUNT(*) FROM Towary WHERE Nazwa LIKE 'żu%' OR Firma NOT LIKE '%'", 1},
        {"SELECT TOP 1 Nazwa FROM Towary WHERE Nazwa>'L' ORDER BY Nazwa -- the next one", "Łezka na szyjkę"},
        {"SELECT COUNT(*) FROM (SELECT TOP 3 Kod FROM Towary WHERE Kod IN (SELECT TOP 5 Kod FROM Towary)) t;", 3},
        {"SELECT /* a /* nested */ comment's end */ SUM([Index].Ilosc)/2 FROM StanyMag [Index] WHERE Mag='04SP'",
         3155.0},
        {"SELECT SUM(IdZlec) FROM PrdZlec WHERE YEAR(ISNULL(DataZak,DataZakP))=2026 AND MONTH(DataRoz)=12", 9},
        {TransSql("SELECT SUM(IdZlec) FROM PrdZlec WHERE DataRoz>='%1' AND DataRoz<='%2'",
                  {2026y / 11 / 30, 2026y / 12 / 14}),
         3},
        {TransSql("SELECT '%1' AS [a]]\"b]", {awkward}), awkward},
        {"SET NOCOUNT ON", Null()},
        // Brackets are dropped as lock hints or a type's size only when they hold words alone.
        {"SELECT COUNT(*) FROM (SELECT 1 AS NOLOCK) t WHERE 'a' IN (NOLOCK, 'a')", 1},
    };
    for (const auto& [cSql, answer] : cases)
        EXPECT_EQ(db->GetSqlCmd(cSql), answer) << cSql;

    for (const auto* cSql : {"SELECT 'a", "SELECT [a", "SELECT 1 /*", "SELECT 1)", "SELECT TOP", "SELECT ISNULL(",
                             "WITH (", "SELECT [Nowhere] FROM Towary", "INSERT INTO Magazyn (Kod) VALUES ('01su ')",
                             "CREATE TABLE Nowe (Kod NVARCHAR(N'20'))"})
        EXPECT_THROW(db->Execute(cSql), DatabaseError) << cSql;
}

TEST(Comparison, FollowsThePolishAlphabet)
{
    const Lines sorted = {"",   " z", "10", "9",  "a",  "a b", "az", "Ąa", "b", "Cz", "ća", "ez", "Ęa", "lz",
                          "Ła", "m",  "Nz", "ńa", "oz", "Óa",  "sz", "Śa", "t", "zz", "Źz", "ża", "Ж"};
    for (size_t a = 0; a < sorted.size(); ++a) {
        for (size_t b = 0; b < sorted.size(); ++b)
            EXPECT_EQ(CompareText(sorted[a], sorted[b] + " ") <=> 0, a <=> b) << sorted[a] << " " << sorted[b];
    }
    EXPECT_EQ(CompareText("ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"), 0);
}

TEST(Comparison, LikeKnowsTheWildcardsOfTsql)
{
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"", "%%", true},           {"", "_", false},         {"1111", "_1%", true},     {"1011", "_1%", false},
        {"Łódź", "ł_dŹ", true},     {"Lodz", "ł%", false},    {"abcabd", "%ab%d", true}, {"abcabd", "%abc", false},
        {"ab  ", "%b", true},       {"ab", "ab %", false},    {"ab c", "ab %", true},    {"ab c", "ab", false},
        {"ć7", "[a-d][0-9]", true}, {"ć7", "[^a-d]7", false}, {"5%", "5[%]", true},      {"55", "5[%]", false},
        {"-", "[a-]", true},        {"[a", "[a", false},
    };
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(IsLike(text, pattern), matches) << text << " LIKE " << pattern;
}

TEST(SqlText, TemplateTakesPlainNumbersAndNoValueEndsItsLiteral)
{
    EXPECT_EQ(TransSql("a='%1' AND b LIKE '%2%' AND c='%3'", {"O'%2", "x"}), "a='O''%2' AND b LIKE 'x%' AND c='%3'");
    EXPECT_EQ(TransSql("%1,%2,%3,%4", {12.0, 1e15, -0.00001, 2026y / 3 / 5}),
              "12,1000000000000000,-0.00001,2026-03-05");
}

} // namespace
} // namespace kalvero
