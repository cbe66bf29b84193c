#include "platform/erp/warehouse_documents.h"

#include "platform/db/sql_text.h"
#include "platform/erp/item_codes.h"
#include "platform/os/number_text.h"
#include "platform/os/text.h"

#include <fmt/core.h>

#include <cmath>

namespace kalvero {
namespace {

/// Which way a kind moves the stock, and what it does to the quantity that an order counts as issued (IloscW).
struct Effect {
    int stock;
    int settlement;
};

/// By DokKind. What a receipt or a return brings back from an order counts against what the order was given.
/// ZD is for no order.
constexpr Effect kEffects[] = {{+1, -1}, {-1, +1}, {+1, -1}, {-1, 0}};

Effect EffectOf(DokKind kind)
{
    return kEffects[static_cast<size_t>(kind)];
}

/// Cullet (stłuczka) comes back from production, and its settlement keeps the sign of that: below 0 is received.
bool IsCullet(std::string_view cIndeks)
{
    return StartsIgnoringCase(cIndeks, kCulletPrefix);
}

[[noreturn]] void Refuse(const std::string& reason)
{
    throw DocumentRefused(reason);
}

template <typename T>
Value ValueOf(const std::optional<T>& x)
{
    return x ? Value(*x) : Value();
}

/// With its codes as they are compared, and its quantity as it is stored.
PozDokMag Tidied(PozDokMag line)
{
    line.cIndeks = Trim(line.cIndeks);
    line.cKodMag = Trim(line.cKodMag);
    for (auto* text : {&line.cNrZlec, &line.cPartia}) {
        if (*text)
            **text = Trim(**text);
    }
    line.nIlosc = BrIl(line.nIlosc) + 0.0;
    return line;
}

std::vector<PozDokMag> LinesWithQuantity(std::vector<PozDokMag> lines)
{
    std::vector<PozDokMag> kept;
    for (auto& line : lines) {
        line = Tidied(std::move(line));
        if (!std::isfinite(line.nIlosc) || line.nIlosc < 0)
            Refuse(fmt::format("Ilość towaru {} w magazynie {} nie może wynosić {}.", line.cIndeks, line.cKodMag,
                               Il(line.nIlosc)));
        if (line.nIlosc > 0)
            kept.push_back(std::move(line));
    }
    if (kept.empty())
        Refuse("Dokument nie ma żadnej pozycji z ilością.");
    return kept;
}

/// Saves one document inside a transaction that has begun.
class DocumentWriter {
public:
    DocumentWriter(AdoDb& xoAdo, DokKind kind) : db_(xoAdo), kind_(kind) {}

    int64_t Save(const std::vector<PozDokMag>& lines, const std::string& xUser, Day xData)
    {
        WriteHeader(xUser, xData);
        for (int64_t lp = 1; const auto& line : lines)
            WriteLine(lp++, line);
        MoveStock(lines);
        return idDok_;
    }

private:
    /// The locks keep every other station from numbering a document until this one has committed.
    void WriteHeader(const std::string& xUser, Day xData)
    {
        const auto year = static_cast<int64_t>(static_cast<int>(xData.year()));
        const auto typ = std::string(KindText(kind_));
        idDok_ = Next(db_.GetSqlCmd("SELECT MAX(IdDok) FROM DokHead WITH (UPDLOCK,HOLDLOCK)"));
        const auto numer = Next(
            db_.GetSqlCmd("SELECT MAX(Numer) FROM DokHead WITH (UPDLOCK,HOLDLOCK) WHERE Typ=? AND Rok=?", {typ, year}));
        const auto header = SqlInsert(
            "DokHead",
            {{"IdDok", idDok_}, {"Typ", typ}, {"Rok", year}, {"Numer", numer}, {"Data", xData}, {"User", xUser}});
        db_.Execute(header.cSql, header.values);
    }

    static int64_t Next(const Value& highest) { return static_cast<int64_t>(NumNum(highest)) + 1; }

    void WriteLine(int64_t lp, const PozDokMag& line)
    {
        CheckKnown(line);
        auto cena = line.nCena;
        if (kind_ == DokKind::RW && line.nLp)
            Merge(cena, IssueDemand(line));
        if (kind_ == DokKind::PW && line.nIdRap)
            ReceiveReport(line);
        if (EffectOf(kind_).settlement != 0 && line.cNrZlec && !line.cNrZlec->empty())
            Merge(cena, Settle(line));

        const auto row = SqlInsert("DokPoz", {{"IdDok", idDok_},
                                              {"Lp", lp},
                                              {"Indeks", line.cIndeks},
                                              {"Magazyn", line.cKodMag},
                                              {"Ilosc", line.nIlosc},
                                              {"Cena", ValueOf(cena)},
                                              {"NrZlec", ValueOf(line.cNrZlec)},
                                              {"IdZlec", ValueOf(line.nIdZlec)},
                                              {"Partia", ValueOf(line.cPartia)},
                                              {"IdPart", ValueOf(line.nIdPart)},
                                              {"IdRap", ValueOf(line.nIdRap)},
                                              {"LpZap", ValueOf(line.nLp)}});
        db_.Execute(row.cSql, row.values);
    }

    /// A line without a price of its own takes that of the row it settles.
    static void Merge(std::optional<double>& cena, const Value& rowPrice)
    {
        if (!cena && !std::holds_alternative<Null>(rowPrice))
            cena = NumNum(rowPrice);
    }

    void CheckKnown(const PozDokMag& line)
    {
        if (!LogLog(db_.GetSqlCmd("SELECT COUNT(*) FROM Towary WHERE Kod=?", {line.cIndeks})))
            Refuse(fmt::format("Nie ma w kartotece towaru o indeksie \"{}\".", line.cIndeks));
        if (!LogLog(db_.GetSqlCmd("SELECT COUNT(*) FROM Magazyn WHERE Kod=?", {line.cKodMag})))
            Refuse(fmt::format("Nie ma magazynu \"{}\".", line.cKodMag));
    }

    /// The demand with the line's Lp, if it is one of the line's order and item: a line from the settlement list
    /// carries the Lp of a settlement row. Returns the demand's price.
    Value IssueDemand(const PozDokMag& line)
    {
        const ValueList demand = {*line.nLp, line.cNrZlec.value_or(""), line.cIndeks};
        const auto found = db_.Execute("SELECT Cena FROM PrdAlert WHERE Lp=? AND NrZlec=? AND Indeks=?", demand);
        if (found.rows.empty())
            return {};
        // The condition decides, and not what was read: on SQL Server another station may have settled the demand
        // since. A demand that this document settled in an earlier line may be issued further.
        const auto issued = db_.Execute("UPDATE PrdAlert SET IloscRw=ROUND(ISNULL(IloscRw,0)+?,4),"
                                        "DokRw=CASE WHEN ROUND(ISNULL(IloscRw,0)+?,4)>=ROUND(ISNULL(Ilosc,0),4) "
                                        "THEN ? ELSE DokRw END "
                                        "WHERE Lp=? AND NrZlec=? AND Indeks=? AND (ISNULL(DokRw,0)=0 OR DokRw=?)",
                                        {line.nIlosc, line.nIlosc, idDok_, demand[0], demand[1], demand[2], idDok_});
        if (issued.changed == 0)
            Refuse(fmt::format("Zapotrzebowanie na {} dla zlecenia {} zostało w międzyczasie rozliczone na innym "
                               "stanowisku. Odśwież listę.",
                               line.cIndeks, CharChar(demand[1])));
        return found.rows.front().front();
    }

    /// What remains of the report, and no more: a report that another station received meanwhile, in part or in
    /// full, is refused.
    void ReceiveReport(const PozDokMag& line)
    {
        const auto idRap = *line.nIdRap;
        const auto received = db_.Execute("UPDATE PrdRapProd SET IloscPw=ROUND(ISNULL(IloscPw,0)+?,4),"
                                          "DokPw=CASE WHEN ROUND(ISNULL(IloscPw,0)+?,4)>=ROUND(ISNULL(Ilosc,0),4) "
                                          "THEN ? ELSE DokPw END "
                                          "WHERE IdRap=? AND (ISNULL(DokPw,0)=0 OR DokPw=?) "
                                          "AND ROUND(ISNULL(IloscPw,0)+?,4)<=ROUND(ISNULL(Ilosc,0),4)",
                                          {line.nIlosc, line.nIlosc, idDok_, idRap, idDok_, line.nIlosc});
        if (received.changed != 0)
            return;
        // Why not: the report is not there, or it was received meanwhile, or less of it remains.
        const auto report = db_.Execute("SELECT ISNULL(DokPw,0),ROUND(ISNULL(Ilosc,0)-ISNULL(IloscPw,0),4) "
                                        "FROM PrdRapProd WHERE IdRap=?",
                                        {idRap});
        if (report.rows.empty())
            Refuse(fmt::format("Nie ma raportu produkcyjnego {}.", idRap));
        const auto dokPw = NumNum(report.rows.front()[0]);
        if (dokPw != 0 && dokPw != static_cast<double>(idDok_))
            Refuse(fmt::format("Raport produkcyjny {} ({}) został w międzyczasie przyjęty na innym stanowisku. "
                               "Odśwież listę.",
                               idRap, line.cIndeks));
        Refuse(fmt::format("Z raportu produkcyjnego {} ({}) pozostało do przyjęcia {}, a nie {}. Odśwież listę.", idRap,
                           line.cIndeks, Il(NumNum(report.rows.front()[1])), Il(line.nIlosc)));
    }

    /// The settlement row of the line's order and item: the one with the line's Lp, else the first. Returns its price.
    Value Settle(const PozDokMag& line)
    {
        const auto rows = db_.Execute("SELECT Lp,Cena FROM PrdRozl WHERE NrZlec=? AND Indeks=? ORDER BY Lp",
                                      {*line.cNrZlec, line.cIndeks});
        if (rows.rows.empty())
            return {};
        const auto* row = &rows.rows.front();
        for (const auto& other : rows.rows) {
            if (line.nLp && NumNum(other[0]) == static_cast<double>(*line.nLp))
                row = &other;
        }
        const auto lp = (*row)[0];
        db_.Execute("UPDATE PrdRozl SET IloscW=ROUND(ISNULL(IloscW,0)+?,4) WHERE Lp=?",
                    {EffectOf(kind_).settlement * line.nIlosc, lp});
        if (!IsCullet(line.cIndeks)) {
            db_.Execute("UPDATE PrdRozl SET "
                        "Ilosc=CASE WHEN ISNULL(IloscZl,0)>IloscW THEN ROUND(ISNULL(IloscZl,0)-IloscW,4) ELSE 0 END,"
                        "IloscZ=CASE WHEN IloscW>ISNULL(IloscZl,0) THEN ROUND(IloscW-ISNULL(IloscZl,0),4) ELSE 0 END "
                        "WHERE Lp=?",
                        {lp});
        }
        return (*row)[1];
    }

    /// Once for each item in each warehouse, so that a refusal can say what the whole document needs.
    void MoveStock(const std::vector<PozDokMag>& lines)
    {
        std::vector<PozDokMag> totals;
        for (const auto& line : lines) {
            const auto same = std::ranges::find_if(totals, [&](const PozDokMag& total) {
                return EqualsIgnoringCase(total.cIndeks, line.cIndeks) &&
                       EqualsIgnoringCase(total.cKodMag, line.cKodMag);
            });
            if (same == totals.end())
                totals.push_back({line.cIndeks, line.cKodMag, line.nIlosc});
            else
                same->nIlosc = BrIl(same->nIlosc + line.nIlosc);
        }
        for (const auto& total : totals) {
            if (EffectOf(kind_).stock > 0)
                PutIn(total);
            else
                TakeOut(total);
        }
    }

    void PutIn(const PozDokMag& total)
    {
        const ValueList place = {total.cIndeks, total.cKodMag};
        if (db_.Execute("UPDATE StanyMag SET Ilosc=ROUND(Ilosc+?,4) WHERE [Index]=? AND Mag=?",
                        {total.nIlosc, place[0], place[1]})
                .changed == 0)
            db_.Execute("INSERT INTO StanyMag ([Index],Mag,Ilosc) VALUES (?,?,?)", {place[0], place[1], total.nIlosc});
    }

    /// The condition decides, as for a demand.
    void TakeOut(const PozDokMag& total)
    {
        const ValueList place = {total.cIndeks, total.cKodMag};
        if (db_.Execute("UPDATE StanyMag SET Ilosc=ROUND(Ilosc-?,4) "
                        "WHERE [Index]=? AND Mag=? AND ROUND(Ilosc-?,4)>=0",
                        {total.nIlosc, place[0], place[1], total.nIlosc})
                .changed == 0) {
            const auto stock = db_.GetSqlCmd("SELECT Ilosc FROM StanyMag WHERE [Index]=? AND Mag=?", place);
            Refuse(fmt::format("Za mało towaru {} w magazynie {}: na stanie {}, potrzeba {}.", total.cIndeks,
                               total.cKodMag, Il(NumNum(stock)), Il(total.nIlosc)));
        }
    }

    AdoDb& db_;
    DokKind kind_;
    int64_t idDok_ = 0;
};

} // namespace

int64_t SaveDocument(AdoDb& xoAdo, DokKind kind, std::vector<PozDokMag> lines, const std::string& xUser, Day xData)
{
    const auto kept = LinesWithQuantity(std::move(lines));
    int64_t idDok = 0;
    xoAdo.InTransaction([&] { idDok = DocumentWriter(xoAdo, kind).Save(kept, xUser, xData); });
    return idDok;
}

std::vector<PozDokMag> IssuedBatches(AdoDb& xoAdo, const std::string& cNrZlec,
                                     const std::optional<std::string>& cIndeks)
{
    constexpr std::string_view kOut =
        "ROUND(SUM(CASE WHEN DokHead.Typ='RW' THEN DokPoz.Ilosc ELSE -DokPoz.Ilosc END),4)";
    ValueList values = {Trim(cNrZlec)};
    if (cIndeks)
        values.emplace_back(Trim(*cIndeks));
    const auto batches = xoAdo.Execute(
        fmt::format("SELECT DokPoz.Indeks,DokPoz.Magazyn,DokPoz.Partia,DokPoz.IdPart,{0} AS Ilosc,"
                    "MAX(CASE WHEN DokHead.Typ='RW' THEN DokPoz.Cena END) AS Cena,MAX(DokPoz.IdZlec) AS IdZlec "
                    "FROM DokPoz,DokHead WHERE DokHead.IdDok=DokPoz.IdDok AND DokHead.Typ IN ('RW','ZM') "
                    "AND DokPoz.NrZlec=? {1}"
                    "GROUP BY DokPoz.Indeks,DokPoz.Magazyn,DokPoz.Partia,DokPoz.IdPart HAVING {0}>0 "
                    "ORDER BY DokPoz.Indeks,MAX(CASE WHEN DokHead.Typ='RW' THEN DokPoz.IdDok END) DESC,DokPoz.Partia",
                    kOut, cIndeks ? "AND DokPoz.Indeks=? " : ""),
        values);

    std::vector<PozDokMag> lines;
    for (const auto& row : batches.rows) {
        const auto text = [&](size_t column) {
            return std::holds_alternative<Null>(row[column]) ? std::nullopt : std::optional(CharChar(row[column]));
        };
        const auto whole = [&](size_t column) {
            return std::holds_alternative<Null>(row[column]) ? std::nullopt
                                                             : std::optional(static_cast<int64_t>(NumNum(row[column])));
        };
        lines.push_back({.cIndeks = CharChar(row[0]),
                         .cKodMag = CharChar(row[1]),
                         .nIlosc = NumNum(row[4]),
                         .nCena = std::holds_alternative<Null>(row[5]) ? std::nullopt : std::optional(NumNum(row[5])),
                         .cNrZlec = Trim(cNrZlec),
                         .cPartia = text(2),
                         .nIdPart = whole(3),
                         .nIdZlec = whole(6)});
    }
    return lines;
}

} // namespace kalvero
