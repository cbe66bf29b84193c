// The pickers of codes and of dates.

#include "platform/db/open_database.h"
#include "platform/db/sql_text.h"
#include "platform/ui/pickers.h"
#include "support/windows/user.h"

#include <QLineEdit>

namespace kalvero {
namespace {

using namespace testing;

class Pickers : public SiteTest, WithGui {
protected:
    std::string Picked() const { return field.text().toStdString(); }

    QLineEdit field;
};

TEST_F(Pickers, CodesOfOneKindBecomeAListThatSqlCanUse)
{
    const auto db = OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, root);
    db->Execute(
        "INSERT INTO KodyZus VALUES ('91','SOK','Soki'),('91','A''B','Inne'),('91','WOD','Wody'),('94','X','X')");
    field.setText(" sok ,");
    const auto tickFirstAnd = [&](const std::string& button) {
        Drive([&] { Kody(nullptr, *db, "91", &field); },
              [&] {
                  const Window codes("Wybór kodów");
                  EXPECT_THAT(codes.Rows(), ElementsAre("A'B – Inne", "SOK – Soki", "WOD – Wody"));
                  codes.Press(Qt::Key_Space);
                  codes.Click(button);
              });
        return Picked();
    };
    EXPECT_EQ(tickFirstAnd("Anuluj"), " sok ,");
    EXPECT_EQ(tickFirstAnd("Wybierz"), "A'B,SOK");
    EXPECT_EQ(SqlSel(Picked()), "'A''B','SOK'");
    EXPECT_EQ(SqlSel(" , "), "''");
}

TEST_F(Pickers, DateStartsFromTheFieldAndIsChosenByKeyboard)
{
    field.setText("31.01.2026");
    Drive([&] { WyborDaty(nullptr, &field); },
          [] {
              const Window calendar("Wybór daty");
              calendar.Press(Qt::Key_Right);
              calendar.Press(Qt::Key_Return);
          });
    EXPECT_EQ(Picked(), "01.02.2026");
}

} // namespace
} // namespace kalvero
