// How fast the two monitors open, sort, search and mark over 2,000 and 20,000 rows of each list, against the time
// that SQLite alone takes for the same queries on the same file. The windows are the real ones, offscreen, worked
// through their widgets as a user would; a list counts as shown once its rows have been painted. Prints one row of
// the bench table per measure, and only that, on standard output.
//
// KALVERO_BENCH_KEEP=1 keeps the databases and the lists' queries for a look at their plans; KALVERO_BENCH_PROFILE=1
// runs the large lists only once, for a profiler.

#include "demand/demand_check.h"
#include "monitor/list_query.h"
#include "platform/db/comparison.h"
#include "platform/db/translator.h"
#include "platform/erp/built_in_sap.h"
#include "platform/os/file.h"
#include "platform/os/site.h"
#include "platform/ui/gui.h"
#include "production/report_check.h"
#include "tools/sample_plant.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace kalvero {
namespace {

using Stopwatch = std::chrono::steady_clock;
using Moment = Stopwatch::time_point;

constexpr int kRuns = 7;
constexpr int kSmall = 2'000;
constexpr int kLarge = 20'000;
constexpr double kPaintBound = 2;
constexpr double kActionBound = 1;
constexpr double kGrowthBound = 12;
constexpr double kMemoryBound = 250;

constexpr auto kDemandTitle = "Nowe zapotrzebowanie produkcyjne";
constexpr auto kReportTitle = "Nowe raporty produkcyjne";

double Ms(Stopwatch::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The monitors ask nothing of the ERP libraries while they only show, sort, search and mark.

struct NoErp : DocumentLibrary, DocumentProcedures, OrderLibrary, OrderRefresh, PrintManager {
    std::optional<int64_t> DokumentMag(QWidget*, AdoDb&, DokKind, std::vector<PozDokMag>, IssueOf) override
    {
        return std::nullopt;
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
    void ManagerWydruku(QWidget*, std::string_view, std::string_view, const ReportRun&, const ReportRun&) override {}
};

// SQLite through its C interface alone, taught only what the queries cannot run without: the collation of the text
// columns and the LIKE of the dialect.

int Collate(void*, int aSize, const void* a, int bSize, const void* b)
{
    return CompareText({static_cast<const char*>(a), static_cast<size_t>(aSize)},
                       {static_cast<const char*>(b), static_cast<size_t>(bSize)});
}

std::string_view TextOf(sqlite3_value* value)
{
    return {reinterpret_cast<const char*>(sqlite3_value_text(value)), static_cast<size_t>(sqlite3_value_bytes(value))};
}

void Like(sqlite3_context* call, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) != SQLITE_NULL && sqlite3_value_type(arguments[1]) != SQLITE_NULL)
        sqlite3_result_int(call, IsLike(TextOf(arguments[1]), TextOf(arguments[0])));
}

class BareSqlite {
public:
    explicit BareSqlite(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(fmt::format("{}: {}", file.string(), sqlite3_errmsg(database_)));
        sqlite3_create_collation(database_, kCollation, SQLITE_UTF8, nullptr, Collate);
        sqlite3_create_function(database_, "LIKE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Like, nullptr,
                                nullptr);
    }
    ~BareSqlite() { sqlite3_close(database_); }
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    void Execute(const std::string& script)
    {
        char* error = nullptr;
        if (sqlite3_exec(database_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string reason = error;
            sqlite3_free(error);
            throw std::runtime_error(reason);
        }
    }

    /// Prepares the query and reads every cell of every row, as a program that shows them must.
    double QueryMs(const std::string& sql, size_t* rowCount = nullptr)
    {
        const auto start = Stopwatch::now();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(database_));
        size_t rows = 0;
        size_t bytes = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < columns; ++column) {
                switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    bytes += static_cast<size_t>(sqlite3_column_int64(statement, column) != 0);
                    break;
                case SQLITE_FLOAT:
                    bytes += static_cast<size_t>(sqlite3_column_double(statement, column) != 0);
                    break;
                case SQLITE_TEXT:
                    bytes += sqlite3_column_text(statement, column)[0];
                    bytes += static_cast<size_t>(sqlite3_column_bytes(statement, column));
                    break;
                case SQLITE_BLOB:
                    bytes += static_cast<size_t>(sqlite3_column_bytes(statement, column));
                    break;
                default:
                    break;
                }
            }
        }
        const int status = sqlite3_finalize(statement);
        const auto elapsed = Ms(Stopwatch::now() - start);
        if (status != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(database_));
        if (rowCount)
            *rowCount = rows;
        checksum += bytes;
        return elapsed;
    }

    /// Of what was read, so that no reading is left out.
    size_t checksum = 0;

private:
    sqlite3* database_ = nullptr;
};

/// The rows of the lists, beside the sample plant's: `rows` open demands of orders in production, as many settlement
/// rows of orders to be settled, and as many open production reports, all of one day. Each order in production also
/// has two demands issued, settlement rows behind its open demands, and one report received, which the lists leave
/// out.
std::string PlantRows(int rows)
{
    const int orders = rows / 10;
    return fmt::format(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
INSERT INTO Towary (Kod, Nazwa, TypTow, GrupaT, KrajWg, Firma, JmDef, MgPar)
SELECT printf('%s%04d', IIF(i % 2, '20G', '75G'), i), printf('%s nr %d', IIF(i % 2, 'Surowiec', 'Opakowanie'), i),
    IIF(i % 2, 'S', 'O'), IIF(i % 2, 'DOD', 'ZAM'), IIF(i % 3, 'PL', 'CZ'), IIF(i % 5 = 0, 'SD', NULL),
    IIF(i % 2, 'kg', 'szt'), i % 4 = 1
FROM n;

INSERT INTO StanyMag ([Index], Mag, Ilosc)
SELECT Kod, IIF(substr(Kod, 1, 3) = '20G', '01SU', '02OP'), 1000 FROM Towary WHERE substr(Kod, 3, 1) = 'G';

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {orders} * 2),
    o AS (SELECT i, CASE i % 3 WHEN 0 THEN '10S001' WHEN 1 THEN '10W001' ELSE '10S002' END AS product FROM n)
INSERT INTO PrdZlec (IdZlec, NrZlec, KodZlec, Indeks, Nazwa, KlasC, Status, ZlStatus, TypZl, TypDok, Rok, Magazyn,
    Partia, Il_Prod, DataWpr, DataRozP, CzasRozP, DataZakP, CzasZakP, DataRoz, CzasRoz, DataWyp, DataW)
SELECT 1000 + i, printf('ZB/%05d/26', i), 'L1', product, (SELECT Nazwa FROM Towary WHERE Kod = product),
    'Rozlew soków', IIF(i <= {orders}, 10, 50), IIF(i <= {orders}, 'W produkcji', 'Do rozliczenia'), 'Seryjne', 'ZP',
    '2026', '03WG', printf('B%05d', i), 1000, date('2026-12-01', printf('-%d days', i % 30)),
    date('2026-12-16', printf('-%d days', i % 30)), '06:00', date('2026-12-18', printf('-%d days', i % 30)), '14:00',
    date('2026-12-16', printf('-%d days', i % 30)), '06:10', '2026-12-16', '2027-12-16'
FROM o;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {orders} * 12 - 1),
    l AS (SELECT i / 12 + 1 AS o, i % 12 + 1 AS k, ((i / 12) * 7 + (i % 12) * 13) % 400 + 1 AS m FROM n)
INSERT INTO PrdAlert (Lp, IdZlec, NrZlec, DataP, Indeks, Nazwa, IdMagaz, Ilosc, IloscRw, IloscZ, Cena, Partia, Glowny,
    Il_Api, Jm_Api, DokRw)
SELECT 1000 + (o - 1) * 12 + k, 1000 + o, printf('ZB/%05d/26', o), date('2026-12-16', printf('-%d days', o % 30)),
    printf('%s%04d', IIF(m % 2, '20G', '75G'), m), printf('%s nr %d', IIF(m % 2, 'Surowiec', 'Opakowanie'), m),
    IIF(m % 2, '01SU', '02OP'), 10 + k, IIF(k > 10, 10 + k, 0), 0, 1.5, IIF(m % 2, printf('P%04d', m), NULL), k = 1,
    0, NULL, IIF(k > 10, 1, NULL)
FROM l;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {orders} * 20 - 1),
    l AS (SELECT i / 10 + 1 AS o, i % 10 + 1 AS k, ((i / 10) * 7 + (i % 10) * 13) % 400 + 1 AS m FROM n)
INSERT INTO PrdRozl (Lp, NrZlec, DataR, Indeks, Nazwa, IdMagaz, IloscZl, IloscW, Ilosc, IloscZ, Cena, Partia, IdPart,
    Glowny)
SELECT 1000 + (o - 1) * 10 + k, printf('ZB/%05d/26', o), date('2026-12-16', printf('-%d days', o % 30)),
    printf('%s%04d', IIF(m % 2, '20G', '75G'), m), printf('%s nr %d', IIF(m % 2, 'Surowiec', 'Opakowanie'), m),
    IIF(m % 2, '01SU', '02OP'), 20, 10 + k, 10 - k / 2.0, IIF(k = 3, 2, 0), 1.5, IIF(m % 2, printf('P%04d', m), NULL),
    IIF(m % 2, m, NULL), k = 1
FROM l;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < {orders} * 11 - 1),
    l AS (SELECT i / 11 + 1 AS o, i % 11 + 1 AS k FROM n)
INSERT INTO PrdRapProd (IdRap, IdZlec, NrZlec, KlasC, DataR, Indeks, Nazwa, Jm, Ilosc, Ilosc2, IloscPw, Magazyn, DokPw)
SELECT 1000 + (o - 1) * 11 + k, 1000 + o, NrZlec, KlasC, '2026-12-16', Indeks, Nazwa, 'szt', 100 + k, k % 3,
    IIF(k > 10, 100 + k, NULL), '03WG', IIF(k > 10, 2, NULL)
FROM l JOIN PrdZlec ON PrdZlec.IdZlec = 1000 + o;
COMMIT;
)sql",
                       fmt::arg("orders", orders));
}

/// A database of the sample plant with that many rows in each list, and the storekeeper's monitors over it.
struct Plant {
    Plant(const fs::path& root, int count)
        : rows(count),
          file(root / "DATA" / fmt::format("erp{}.db", count)), session{.cIni = "Kalvero.Ini",
                                                                        .login = {"embedded", 0,
                                                                                  fmt::format("DATA/erp{}.db", count)},
                                                                        .xUser = "magazynier",
                                                                        .xData = 2026y / 12 / 16}
    {
        session.xoAdo = session.ConnectSql("bench");
        AddSamplePlant(*session.xoAdo);
        BareSqlite(file).Execute(PlantRows(count));
        worker = session.ConnectSql("worker");
    }

    /// The texts of the lists' queries, as the checks run them.
    std::string DemandText() const
    {
        const auto queries = demand.Queries(*session.xoAdo, false);
        return WithFilter(queries.upper, queries.upperFilter);
    }
    std::string SettlementText() const
    {
        const auto queries = demand.Queries(*session.xoAdo, false);
        return WithFilter(queries.settlement, queries.settlementFilter);
    }
    std::string ReportText() const
    {
        const auto query = reports.ListQuery(*session.xoAdo);
        return WithFilter(query.cSql, query.cWhere);
    }

    int rows;
    fs::path file;
    PublicVariables publics;
    Session session;
    NoErp erp;
    BuiltInSap sap;
    MonitorContext ctx{publics, session, erp, erp, erp, erp, erp, sap};
    DemandMonitor demand{ctx};
    ReportMonitor reports{ctx};
    /// The periodic check's own connection, with which it runs on a thread of its own.
    std::unique_ptr<AdoDb> worker;
};

/// When each list of any window has painted. The moment is taken once the paint and its copy to the window are done.
class PaintLog : public QObject {
public:
    PaintLog() { qApp->installEventFilter(this); }

    /// The end of the first paint of `list` after `since`; nothing while it has not painted since.
    std::optional<Moment> After(const QTableView* list, Moment since) const
    {
        const std::scoped_lock lock(mutex_);
        for (const auto& [painted, moment] : paints_) {
            if (painted == list && moment > since)
                return moment;
        }
        return std::nullopt;
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* list = qobject_cast<QTableView*>(static_cast<QWidget*>(watched)->parentWidget());
            if (list && list->viewport() == watched) {
                // Queued behind the paint of the whole window.
                QMetaObject::invokeMethod(
                    this,
                    [this, list] {
                        const std::scoped_lock lock(mutex_);
                        paints_.emplace_back(list, Stopwatch::now());
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

    mutable std::mutex mutex_;
    std::vector<std::pair<const QTableView*, Moment>> paints_;
};

// The user, on a thread of their own; the windows stay on the GUI thread.

void OnGui(const std::function<void()>& look)
{
    std::packaged_task<void()> task(look);
    auto done = task.get_future();
    QMetaObject::invokeMethod(
        qApp, [&task] { task(); }, Qt::QueuedConnection);
    done.get();
}

/// Without waiting for the end of `act`, which may open a menu of its own.
void StartOnGui(std::function<void()> act)
{
    QMetaObject::invokeMethod(qApp, std::move(act), Qt::QueuedConnection);
    OnGui([] {});
    OnGui([] {});
}

/// Looks until `look` finds something, on the GUI thread when `onGui`.
template <typename Found>
Found Await(const std::string& what, const std::function<Found()>& look, bool onGui = true)
{
    const auto limit = Stopwatch::now() + std::chrono::seconds(120);
    for (;;) {
        Found found{};
        if (onGui)
            OnGui([&] { found = look(); });
        else
            found = look();
        if (found)
            return found;
        if (Stopwatch::now() > limit)
            throw std::runtime_error("no " + what);
        // The moments come from the GUI thread, so a look now and then loses nothing of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QWidget* AwaitWindow(const std::string& title)
{
    return Await<QWidget*>(title, [&]() -> QWidget* {
        for (auto* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == QString::fromStdString(title))
                return window;
        }
        return nullptr;
    });
}

std::vector<QTableView*> ListsOf(QWidget* window)
{
    std::vector<QTableView*> lists;
    OnGui([&] {
        for (auto* list : window->findChildren<QTableView*>())
            lists.push_back(list);
    });
    return lists;
}

/// How long after `since` the lists had all painted.
double PaintedMs(const PaintLog& paints, const std::vector<QTableView*>& lists, Moment since)
{
    Moment last = since;
    for (const auto* list : lists)
        last = std::max(last, *Await<std::optional<Moment>>(
                                  "paint", [&] { return paints.After(list, since); }, false));
    return Ms(last - since);
}

/// Opens the menu of a row as a right click does, chooses the entry, and returns when it did so.
Moment Choose(QTableView* list, int row, const std::string& caption)
{
    StartOnGui([list, row] {
        const auto spot = list->visualRect(list->model()->index(row, 0)).center();
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, spot);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, spot, list->viewport()->mapToGlobal(spot));
        QApplication::sendEvent(list->viewport(), &menu);
    });
    auto* menu = Await<QMenu*>("menu", [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); });
    Moment chosen;
    OnGui([&] {
        const auto actions = menu->actions();
        const auto action = std::ranges::find(actions, QString::fromStdString(caption), &QAction::text);
        if (action == actions.end())
            throw std::runtime_error("no entry " + caption);
        menu->setActiveAction(*action);
        chosen = Stopwatch::now();
        QTest::keyEvent(QTest::Press, menu, Qt::Key_Return);
    });
    return chosen;
}

void Close(QWidget* window)
{
    StartOnGui([window] { window->close(); });
}

/// Runs `program` on the GUI thread and `user` beside it, until both have returned.
void Drive(const std::function<void()>& program, const std::function<void()>& user)
{
    std::atomic<bool> userDone = false;
    std::exception_ptr failure;
    std::jthread thread([&] {
        try {
            user();
        } catch (...) {
            failure = std::current_exception();
            OnGui(CloseAllDialogs);
        }
        userDone = true;
    });
    program();
    while (!userDone)
        AppEvent(std::chrono::milliseconds(1));
    thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

int RowCount(QTableView* list)
{
    int count = 0;
    OnGui([&] { count = list->model()->rowCount(); });
    return count;
}

/// What one size measured, in milliseconds: the medians of the runs.
struct Sample {
    std::map<std::string, double> kalvero;
    std::map<std::string, double> bare;
};

const struct {
    const char* key;
    const char* measure;
    /// The bare queries that bound it, and by how many times.
    std::vector<const char*> queries;
    double bound;
} kMeasures[] = {
    {"demand open", "demand monitor: first paint of both lists", {"demands", "settlements"}, kPaintBound},
    {"demand sort", "demand monitor: sort demands by item", {"demands"}, kActionBound},
    {"settlement sort", "demand monitor: sort settlement rows by item", {"settlements"}, kActionBound},
    {"demand search", "demand monitor: search both lists by item", {"demands", "settlements"}, kActionBound},
    {"report open", "production-report monitor: first paint", {"reports"}, kPaintBound},
    {"report marking", "production-report monitor: mark all reports of the day", {"reports"}, kActionBound},
};

class Bench {
public:
    Bench(Plant& plant, int runs) : plant_(plant), runs_(runs) {}

    /// The bare queries and the windows take turns, so that a change of the machine's load meets both alike.
    Sample Run()
    {
        Sample sample;
        BareSqlite bare(plant_.file);
        std::map<std::string, std::vector<double>> bareTimes;
        std::map<std::string, std::vector<double>> times;
        // The first run of each warms the caches, and is not counted.
        if (getenv("KALVERO_BENCH_KEEP")) {
            for (const auto& [name, text] : Queries())
                std::ofstream(plant_.file.parent_path() / fmt::format("{}{}.sql", name, plant_.rows)) << ToSqlite(text);
        }
        for (int run = 0; run <= runs_; ++run) {
            for (const auto& [key, ms] : DemandRun(run == 0))
                times[key].push_back(ms);
            for (const auto& [key, ms] : ReportRun(run == 0))
                times[key].push_back(ms);
            for (const auto& [name, text] : Queries()) {
                size_t rows = 0;
                bareTimes[name].push_back(bare.QueryMs(ToSqlite(text), &rows));
                if (run == 0)
                    fmt::print(stderr, "{} rows: the {} query gives {} rows\n", plant_.rows, name, rows);
            }
        }
        for (auto& [key, values] : times) {
            values.erase(values.begin());
            sample.kalvero[key] = Median(values);
        }
        for (auto& [key, values] : bareTimes) {
            values.erase(values.begin());
            sample.bare[key] = Median(values);
        }
        return sample;
    }

    /// The texts of the lists' queries, as the checks run them.
    std::map<std::string, std::string> Queries() const
    {
        return {{"demands", plant_.DemandText()},
                {"settlements", plant_.SettlementText()},
                {"reports", plant_.ReportText()}};
    }

private:
    using Times = std::map<std::string, double>;

    /// Opens the demand monitor three times: to sort each list, and to search both.
    Times DemandRun(bool tell)
    {
        Times times;
        for (const auto* action : {"demand sort", "settlement sort", "demand search"}) {
            std::atomic<Moment> opened;
            Drive(
                [&] {
                    opened = Stopwatch::now();
                    AwaitInBackground([&] { plant_.demand.CheckZlec(*plant_.worker); });
                },
                [&] {
                    auto* window = AwaitWindow(kDemandTitle);
                    const auto lists = ListsOf(window);
                    const auto shown = PaintedMs(paints_, lists, opened);
                    if (action == std::string_view("demand sort"))
                        times["demand open"] = shown;
                    const auto before = std::array{RowCount(lists[0]), RowCount(lists[1])};
                    if (action == std::string_view("demand search")) {
                        Moment searched;
                        OnGui([&] {
                            window->findChild<QComboBox*>()->setCurrentText("Indeks");
                            window->findChild<QLineEdit*>()->setText("7");
                            for (auto* button : window->findChildren<QPushButton*>()) {
                                if (button->text() == "Szukaj") {
                                    searched = Stopwatch::now();
                                    QTest::mouseClick(button, Qt::LeftButton, {}, {8, button->height() / 2});
                                }
                            }
                        });
                        times[action] = PaintedMs(paints_, lists, searched);
                    } else {
                        auto* list = lists[action == std::string_view("demand sort") ? 0 : 1];
                        times[action] = PaintedMs(paints_, {list}, Choose(list, 0, "Ułóż wg indeksu"));
                    }
                    if (tell)
                        fmt::print(stderr, "{} rows: {}: lists of {} and {} rows, then {} and {}\n", plant_.rows,
                                   action, before[0], before[1], RowCount(lists[0]), RowCount(lists[1]));
                    Close(window);
                });
        }
        return times;
    }

    Times ReportRun(bool tell)
    {
        Times times;
        std::atomic<Moment> opened;
        Drive(
            [&] {
                opened = Stopwatch::now();
                AwaitInBackground([&] { plant_.reports.CheckProd(*plant_.worker); });
            },
            [&] {
                auto* window = AwaitWindow(kReportTitle);
                const auto lists = ListsOf(window);
                times["report open"] = PaintedMs(paints_, lists, opened);
                auto* list = lists[0];
                const int row = DayRow(list, "16.12.2026");
                times["report marking"] = PaintedMs(paints_, lists, Choose(list, row, "Zaznacz wszystko z tego dnia"));
                if (tell)
                    fmt::print(stderr, "{} rows: {} of {} reports marked\n", plant_.rows, Marked(list), RowCount(list));
                Close(window);
            });
        return times;
    }

    /// The first row in sight of that day.
    static int DayRow(QTableView* list, const QString& day)
    {
        int found = -1;
        OnGui([&] {
            const auto* model = list->model();
            int column = 0;
            while (column < model->columnCount() && model->headerData(column, Qt::Horizontal).toString() != "Data")
                ++column;
            for (int row = 0; row < model->rowCount() && found < 0; ++row) {
                if (model->index(row, column).data().toString() == day)
                    found = row;
            }
        });
        if (found < 0)
            throw std::runtime_error("no report of the day in sight");
        return found;
    }

    static int Marked(QTableView* list)
    {
        int marked = 0;
        OnGui([&] {
            const auto* model = list->model();
            for (int row = 0; row < model->rowCount(); ++row)
                marked += model->index(row, 0).data(Qt::AccessibleTextRole).toString() == "zaznaczony";
        });
        return marked;
    }

    Plant& plant_;
    int runs_;
    PaintLog paints_;
};

double PeakResidentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    }
    throw std::runtime_error("the system does not tell the peak resident memory");
}

/// "20,000".
std::string Count(int rows)
{
    return rows >= 1000 ? fmt::format("{},{:03}", rows / 1000, rows % 1000) : fmt::format("{}", rows);
}

std::string Shown(double ms)
{
    return fmt::format("{:.1f} ms", ms);
}

void PrintRow(const std::string& measure, const std::string& kalvero, const std::string& bare, double ratio,
              const std::string& bound, bool holds)
{
    fmt::print("| {} | {} | {} | {:.2f} | {} | {} |\n", measure, kalvero, bare, ratio, bound, holds ? "yes" : "no");
}

void PrintTable(const Sample& small, const Sample& large)
{
    const auto bareOf = [](const Sample& sample, const std::vector<const char*>& queries) {
        double sum = 0;
        for (const auto* query : queries)
            sum += sample.bare.at(query);
        return sum;
    };
    for (const auto& measure : kMeasures) {
        const auto ms = large.kalvero.at(measure.key);
        const auto bare = bareOf(large, measure.queries);
        PrintRow(fmt::format("{}, {} rows", measure.measure, Count(kLarge)), Shown(ms), Shown(bare), ms / bare,
                 fmt::format("≤ {:g}", measure.bound), ms <= measure.bound * bare);
    }
    for (const auto& measure : kMeasures) {
        const auto ms = large.kalvero.at(measure.key);
        const auto before = small.kalvero.at(measure.key);
        PrintRow(fmt::format("{}, {} against {} rows", measure.measure, Count(kLarge), Count(kSmall)),
                 Shown(ms) + " / " + Shown(before),
                 Shown(bareOf(large, measure.queries)) + " / " + Shown(bareOf(small, measure.queries)), ms / before,
                 fmt::format("≤ {:g}", kGrowthBound), ms <= kGrowthBound * before);
    }
    const auto resident = PeakResidentMb();
    PrintRow("both monitors: peak resident memory", fmt::format("{:.0f} MB", resident), "–", resident / kMemoryBound,
             fmt::format("≤ {:g} MB", kMemoryBound), resident <= kMemoryBound);
}

int Main()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto temp = (fs::temp_directory_path() / "kalvero-bench-XXXXXX").string();
    if (!mkdtemp(temp.data()))
        throw std::runtime_error("cannot make a temporary folder");
    const fs::path root = fs::path(temp) / "site";
    fs::create_directories(root / "DATA");
    SetSrvPatch(root);
    setenv("XDG_STATE_HOME", (fs::path(temp) / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (fs::path(temp) / "config").c_str(), 1);

    const Gui gui;
    // The offscreen platform tells of every window manager's service that it lacks.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith("This plugin does not support"))
            fmt::print(stderr, "{}\n", message.toStdString());
    });
    Sample small;
    Sample large;
    // For a profiler: the large lists once, and their times on standard error only.
    if (getenv("KALVERO_BENCH_PROFILE")) {
        Plant plant(root, kLarge);
        for (const auto& [key, ms] : Bench(plant, 1).Run().kalvero)
            fmt::print(stderr, "{}: {:.1f} ms\n", key, ms);
        fs::remove_all(temp);
        return 0;
    }
    {
        Plant plant(root, kSmall);
        small = Bench(plant, kRuns).Run();
    }
    {
        Plant plant(root, kLarge);
        large = Bench(plant, kRuns).Run();
    }
    PrintTable(small, large);
    // For a look at the databases and their query plans afterwards.
    if (getenv("KALVERO_BENCH_KEEP"))
        fmt::print(stderr, "The databases are kept in {}\n", (root / "DATA").string());
    else
        fs::remove_all(temp);
    return 0;
}

} // namespace
} // namespace kalvero

int main()
{
    try {
        return kalvero::Main();
    } catch (const std::exception& error) {
        fmt::print(stderr, "The bench failed: {}\n", error.what());
        return 1;
    }
}
