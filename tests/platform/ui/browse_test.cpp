// The list control: reading only what is in sight, its clicks and keys, and the user's layout of its columns.

#include "platform/db/data_set.h"
#include "platform/db/open_database.h"
#include "platform/ui/browse.h"
#include "platform/ui/dialog.h"
#include "support/windows/user.h"

#include <QHeaderView>

namespace kalvero {
namespace {

using namespace testing;

class Browse : public SiteTest, WithGui {
protected:
    /// Rows whose field N counts from 1.
    static std::string Numbers(int count)
    {
        return "WITH T(N) AS (SELECT 1 UNION ALL SELECT N+1 FROM T LIMIT " + std::to_string(count) +
               ") SELECT N FROM T";
    }

    BrowseColumn Column(const std::string& caption, bool hidden = false)
    {
        const auto value = [this, caption](size_t recNo) {
            ++cellsRead;
            return caption + std::to_string(static_cast<int>(data.At(recNo).Number("N")));
        };
        return {.xCaption = caption, .nWidth = 5, .bValue = value, .hidden = hidden};
    }

    void Show(BrowseColumns columns, const std::function<void(const Window&)>& user)
    {
        MyDialog dialog(nullptr, "Lista", QSize(400, 300));
        browse = new MyBrowse(data, std::move(columns));
        browse->DefBrowse(UserVar, "Key");
        dialog.SetContent({browse, MyOk("Kolumny", [this] { browse->DefColumny(); })});
        Drive([&] { dialog.Run(); },
              [&] {
                  const Window window("Lista");
                  user(window);
                  window.Close();
              });
    }

    void Reload(int count)
    {
        OnGuiThread([&] {
            data.Reload(Numbers(count));
            browse->RefreshAll();
        });
    }

    const std::unique_ptr<AdoDb> db = OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, root);
    DataSet data = DataSet::DbAdo(*db, Numbers(3));
    UserVariables UserVar{"anna"};
    MyBrowse* browse = nullptr;
    std::atomic<size_t> cellsRead = 0;
};

TEST_F(Browse, LongListReadsOnlyWhatIsInSightAndKeepsItsPlace)
{
    data.Reload(Numbers(100'000));
    auto amount = Column("b");
    amount.numeric = true;
    Show({Column("a"), amount}, [&](const Window& window) {
        window.ClickRow(0);
        OnGuiThread([&] {
            data.GoTo(70'000);
            browse->RefreshAll();
        });
        window.Press(Qt::Key_Down);
        Reload(90'000);
        OnGuiThread([&] {
            browse->grab();
            EXPECT_EQ(data.RecNo(), 70'001);
            EXPECT_TRUE(browse->viewport()->rect().contains(browse->visualRect(browse->currentIndex())));
            EXPECT_TRUE(browse->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        });
    });
    EXPECT_THAT(cellsRead.load(), AllOf(Gt(0), Lt(1000)));
}

TEST_F(Browse, ClicksAndKeysWorkOnTheRowUnderThem)
{
    Lines calls;
    const BrowseColumn broken{"c", 5, [&](size_t recNo) { return data.At(recNo).Text("Missing"); }};
    Show({Column("a"), broken}, [&](const Window& window) {
        OnGuiThread([&] {
            browse->ItemRbDown = [&](Point) {
                calls.push_back(data.Eof() ? "menu" : "menu " + std::to_string(data.RecNo()));
            };
            browse->ItemSelected = [&] { calls.push_back("selected " + std::to_string(data.RecNo())); };
        });
        EXPECT_THAT(window.Rows(), ElementsAre("a1|?", "a2|?", "a3|?"));
        window.ClickRow(1, Qt::RightButton);
        window.Press(Qt::Key_Down);
        window.Press(Qt::Key_Space);
        Reload(2);
        window.Press(Qt::Key_Return);
        Reload(0);
        window.Press(Qt::Key_Return);
        window.ClickRow(0, Qt::RightButton);
    });
    EXPECT_THAT(calls, ElementsAre("menu 2", "selected 3", "selected 2", "menu"));
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre(HasSubstr("Missing")));
}

TEST_F(Browse, LayoutOfTheUserSurvivesAlsoWhenTheColumnsDiffer)
{
    Show({Column("a"), Column("b"), Column("c", true)}, [&](const Window& window) {
        EXPECT_EQ(window.Rows().front(), "a1|b1");
        window.Click("Kolumny");
        const Window columns("Definicja kolumn");
        for (const int row : {0, 1}) {
            columns.ClickRow(row);
            columns.Press(Qt::Key_Space);
        }
        columns.Click("Zapisz");
        EXPECT_EQ(Answer(), "Wybierz co najmniej jedną kolumnę.");
        for (const int row : {1, 2}) {
            columns.ClickRow(row);
            columns.Press(Qt::Key_Space);
        }
        columns.Click("W górę");
        columns.Click("Zapisz");
        EXPECT_EQ(window.Rows().front(), "c1|b1");
        OnGuiThread([&] { browse->horizontalHeader()->resizeSection(1, 123); });
    });

    Show({Column("new"), Column("b"), Column("c", true)}, [&](const Window& window) {
        EXPECT_EQ(window.Rows().front(), "c1|b1|new1");
        OnGuiThread([&] { EXPECT_EQ(browse->columnWidth(1), 123); });
        window.Click("Kolumny");
        Window("Definicja kolumn").Click("Domyślne");
        Window("Definicja kolumn").Click("Zapisz");
        EXPECT_EQ(window.Rows().front(), "new1|b1");
    });
}

} // namespace
} // namespace kalvero
