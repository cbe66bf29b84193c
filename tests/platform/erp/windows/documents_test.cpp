// The windows of the warehouse documents, worked by a user.

#include "platform/db/sql_text.h"
#include "platform/erp/windows/built_in_documents.h"
#include "platform/ui/gui.h"
#include "support/erp/session_fixture.h"
#include "support/windows/user.h"

#include <QLineEdit>
#include <fmt/format.h>

namespace kalvero {
namespace {

using namespace testing;
using namespace std::chrono;

PozDokMag Demand(const char* cIndeks, const char* cKodMag, double nIlosc, const char* cNrZlec, int64_t nLp)
{
    return {.cIndeks = cIndeks, .cKodMag = cKodMag, .nIlosc = nIlosc, .cNrZlec = cNrZlec, .nLp = nLp};
}

class DocumentWindows : public SessionTest, WithGui {
protected:
    DocumentWindows() { session.xData = 2026y / 12 / 15; }

    Lines Rows(std::string_view cSql) const
    {
        Lines rows;
        for (const auto& row : db.Execute(cSql).rows) {
            Lines cells;
            for (const auto& cell : row)
                cells.push_back(TransSql("%1", {cell}));
            rows.push_back(fmt::format("{}", fmt::join(cells, "|")));
        }
        return rows;
    }

    /// As a monitor calls it, from a thread of its own with a connection of its own.
    std::optional<int64_t> FromAnotherThread(DokKind kind, std::vector<PozDokMag> lines,
                                             IssueOf xBrowse = IssueOf::Anything)
    {
        std::optional<int64_t> saved;
        AwaitInBackground([&] { saved = documents.DokumentMag(nullptr, *monitor, kind, std::move(lines), xBrowse); });
        return saved;
    }

    AdoDb& db = *session.xoAdo;
    const std::unique_ptr<AdoDb> monitor = session.ConnectSql("monitor");
    BuiltInDocuments documents{session};
};

TEST_F(DocumentWindows, SaveTheQuantitiesThatTheUserTyped)
{
    std::optional<int64_t> saved;
    const auto user = [] {
        const Window document("Dokument magazynowy RW – spirytus");
        EXPECT_THAT(document.Captions(), Contains("Data dokumentu: 15.12.2026"));
        EXPECT_THAT(document.Rows(), ElementsAre("22S001|Spirytus rektyfikowany 96%|04SP|S2610|ZP/104/26|0,000",
                                                 "21C001|Cukier biały|01SU||ZP/104/26|120,000"));
        // Enter ends an edit, and saves nothing yet.
        document.Type(0, "Ilość", "187,5");
        document.Type(1, "Ilość", "x-1.25");
        EXPECT_THAT(document.Rows(), ElementsAre(EndsWith("|187,500"), EndsWith("|1,250")));
        document.Type(1, "Ilość", "0");
        document.Click("Zapisz");
    };
    Drive(
        [&] {
            auto spirit = Demand("22S001", "04SP", 0, "ZP/104/26", 8);
            spirit.cPartia = "S2610";
            saved = FromAnotherThread(DokKind::RW, {spirit, Demand("21C001", "01SU", 120, "ZP/104/26", 10)},
                                      IssueOf::Spirit);
        },
        user);
    EXPECT_EQ(saved, 5);
    EXPECT_THAT(Rows("SELECT Lp,Indeks,Ilosc,Cena,Partia,LpZap FROM DokPoz WHERE IdDok=5"),
                ElementsAre("1|22S001|187.5|9.4|S2610|8"));
    EXPECT_THAT(Rows("SELECT Lp,DokRw FROM PrdAlert WHERE Lp IN (8,10) ORDER BY Lp"), ElementsAre("8|5", "10|NULL"));
}

TEST_F(DocumentWindows, RefusalLeavesTheWindowOpenForACorrection)
{
    std::optional<int64_t> saved;
    const auto user = [] {
        const Window document("Dokument magazynowy RW");
        document.Click("Zapisz");
        EXPECT_EQ(Answer(), "Za mało towaru 75L001 w magazynie 02OP: na stanie 6500, potrzeba 8000.");
        document.Type(0, "Ilość", "6500");
        document.Press(Qt::Key_Return);
    };
    Drive([&] { saved = FromAnotherThread(DokKind::RW, {Demand("75L001", "02OP", 8000, "ZP/102/26", 6)}); }, user);
    EXPECT_EQ(saved, 5);
    EXPECT_THAT(Rows("SELECT IloscRw,DokRw FROM PrdAlert WHERE Lp=6"), ElementsAre("6500|NULL"));
    EXPECT_THAT(Rows("SELECT Ilosc FROM StanyMag WHERE [Index]='75L001'"), ElementsAre("0"));
}

TEST_F(DocumentWindows, GivenUpSavesNothing)
{
    const std::function<void(const Window&)> ways[] = {[](const Window& document) { document.Click("Anuluj"); },
                                                       [](const Window& document) { document.Close(); }};
    for (const auto& giveUp : ways) {
        std::optional<int64_t> saved = 0;
        const auto user = [&] {
            const Window document("Dokument magazynowy PW");
            document.Type(0, "Ilość", "10");
            giveUp(document);
        };
        Drive([&] { saved = FromAnotherThread(DokKind::PW, {Demand("10S002", "03WG", 0, "ZP/103/26", 5)}); }, user);
        EXPECT_EQ(saved, std::nullopt);
    }
    EXPECT_THAT(Rows("SELECT COUNT(*) FROM DokHead"), ElementsAre("4"));
}

TEST_F(DocumentWindows, ReturnOffersTheBatchesThatAreOutWithTheOrder)
{
    const auto returnOf = [&](const std::optional<std::string>& cIndeks, std::optional<double> nIlosc,
                              const std::function<void()>& user) {
        bool returned = false;
        Drive([&] { returned = documents.ZwrotPartii(nullptr, db, "ZP/101/26", cIndeks, nIlosc); }, user);
        return returned;
    };
    const auto typed = returnOf({}, 500, [] {
        const Window document("Dokument magazynowy ZM – zwrot partii");
        EXPECT_THAT(document.Rows(), ElementsAre("20K001|Koncentrat jabłkowy|01SU|K2609|ZP/101/26|660,000|0,000",
                                                 "75K001|Kapsel złoty|02OP||ZP/101/26|12 200,000|0,000",
                                                 "76B033|Butelka 0,33 l|02OP||ZP/101/26|12 000,000|0,000"));
        document.Type(0, "Ilość", "12,5");
        document.Click("Zapisz");
    });
    EXPECT_TRUE(typed);
    EXPECT_THAT(Rows("SELECT Indeks,Ilosc,Cena,Partia,IdPart,IdZlec FROM DokPoz WHERE IdDok=5"),
                ElementsAre("20K001|12.5|7.8|K2609|41|1"));
    EXPECT_THAT(Rows("SELECT IloscW,Ilosc,IloscZ FROM PrdRozl WHERE Lp=1"), ElementsAre("647.5|0|0"));

    const auto prefilled = returnOf("20K001", 1000, [] {
        const Window document("Dokument magazynowy ZM – zwrot partii");
        EXPECT_THAT(document.Rows(), ElementsAre(EndsWith("|647,500|647,500")));
        document.Click("Anuluj");
    });
    EXPECT_FALSE(prefilled);

    bool none = true;
    Drive([&] { none = documents.ZwrotPartii(nullptr, db, "ZP/105/26", {}, {}); },
          [] { EXPECT_EQ(Answer(), "Brak partii wydanych na zlecenie ZP/105/26."); });
    EXPECT_FALSE(none);
}

TEST_F(DocumentWindows, WarehousesArePickedFromTheirTable)
{
    QLineEdit entry("02op");
    Drive([&] { documents.Magazyny(nullptr, db, &entry); },
          [] {
              const Window picker("Wybór magazynów");
              EXPECT_THAT(picker.Rows(),
                          ElementsAre("01SU – Magazyn surowców", "02OP – Magazyn opakowań", "03WG – Wyroby gotowe",
                                      "04SP – Skład podatkowy", "09MO – Odpady i stłuczka"));
              picker.Press(Qt::Key_Space);
              picker.Click("Wybierz");
          });
    EXPECT_EQ(entry.text().toStdString(), "01SU,02OP");
}

} // namespace
} // namespace kalvero
