// The print manager of the lists and the designer of their templates, worked by a user.

#include "platform/erp/windows/built_in_report_printing.h"
#include "platform/os/paths.h"
#include "support/clocks.h"
#include "support/windows/user.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTextDocument>

namespace kalvero {
namespace {

using namespace testing;

constexpr std::string_view kFolder = "RESERVED\\DORVANTA\\WYKROZL\\";
constexpr std::string_view kTitle = "Wykaz rozliczen";

template <typename Wanted>
Wanted* VisibleWindow()
{
    for (auto* window : QApplication::topLevelWidgets()) {
        if (auto* wanted = qobject_cast<Wanted*>(window); wanted && wanted->isVisible())
            return wanted;
    }
    return nullptr;
}

class ReportPrinting : public SiteTest, WithGui {
protected:
    /// As the monitors print a list.
    ReportRun Printing(const std::vector<NewRow>& rows)
    {
        return [this, rows](ReportEngine& engine) {
            ++runs;
            if (!engine.StartRaport())
                return;
            engine.DefineDbaData(rows.front());
            if (!engine.StartLlDruk())
                return;
            engine.Drukuj();
            for (size_t row = 0; row < rows.size(); ++row) {
                engine.DefineDbaData(rows[row]);
                engine.DrukujPola(100.0 * static_cast<double>(row + 1) / static_cast<double>(rows.size()));
                const auto* progress = VisibleWindow<QProgressDialog>();
                progressSeen.push_back(progress ? progress->value() : -1);
            }
            engine.DrukujPolaEnd();
            engine.Preview();
        };
    }

    ReportRun Designing(const NewRow& fields)
    {
        return [this, fields](ReportEngine& engine) {
            ++runs;
            if (!engine.StartRaport())
                return;
            engine.DefineDbaData(fields);
            engine.Designer();
        };
    }

    void Manage(const ReportRun& design, const ReportRun& print, const std::function<void()>& user)
    {
        Drive([&] { printing.ManagerWydruku(nullptr, kTitle, kFolder, design, print); }, user);
    }

    FakeClock clock;
    BuiltInReportPrinting printing{clock};
    int runs = 0;
    std::vector<int> progressSeen;
};

TEST_F(ReportPrinting, ManagerOffersTheTemplatesOfTheFolderInAnyLetterCase)
{
    Write("reserved/Dorvanta/wykrozl/b.html", "");
    Write("reserved/Dorvanta/wykrozl/A.HTML", "");
    Write("reserved/Dorvanta/wykrozl/notes.txt", "");
    Write("reserved/Dorvanta/wykrozl/.draft.html", "");
    const auto user = [] {
        const Window manager(std::string{kTitle});
        EXPECT_THAT(manager.Rows(), ElementsAre("A.HTML", "b.html"));
        EXPECT_THAT(manager.Captions(), ElementsAre("Szablony z folderu RESERVED\\DORVANTA\\WYKROZL\\:"));
        EXPECT_TRUE(manager.IsEnabled("Drukuj"));
        manager.Click("Zamknij");
    };
    Manage(Designing({}), Printing({{}}), user);
}

TEST_F(ReportPrinting, ManagerWithoutTemplatesSaysSoAndOffersNothing)
{
    const struct {
        bool folder;
        const char* caption;
    } cases[] = {
        {false, "Nie ma folderu szablonów RESERVED\\DORVANTA\\WYKROZL\\."},
        {true, "W folderze RESERVED\\DORVANTA\\WYKROZL\\ nie ma szablonów (*.html)."},
    };
    for (const auto& [folder, caption] : cases) {
        if (folder)
            Write("RESERVED/DORVANTA/WYKROZL/Wykaz.txt", "");
        const auto user = [&] {
            const Window manager(std::string{kTitle});
            EXPECT_THAT(manager.Captions(), ElementsAre(caption));
            EXPECT_THAT(manager.Rows(), IsEmpty());
            EXPECT_FALSE(manager.IsEnabled("Drukuj"));
            EXPECT_FALSE(manager.IsEnabled("Projektuj"));
            manager.Press(Qt::Key_Escape);
        };
        Manage(Designing({}), Printing({{}}), user);
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(ReportPrinting, PrintShowsProgressAndEndsInThePreviewOfTheEscapedRows)
{
    Write("RESERVED/DORVANTA/WYKROZL/Wykaz.html", "<h1>{{$Tytul}}, {{$Data}}</h1><table>{{#wiersze}}<tr>"
                                                  "<td>{{$Lp}}</td><td>{{nazwa}}</td><td>{{Ilosc:2}}</td>"
                                                  "</tr>{{/wiersze}}</table>");
    const auto pdf = temp / "Wykaz.pdf";
    const std::vector<NewRow> rows = {{{"Nazwa", "<b>Sok</b> & \"woda\""}, {"Ilosc", 0.1 + 0.2}},
                                      {{"Nazwa", "{{Ilosc}}"}, {"Ilosc", 1234.5}}};
    const auto user = [&] {
        const Window manager(std::string{kTitle});
        manager.Click("Drukuj");
        const Window preview("Podgląd wydruku - Wykaz rozliczen");
        preview.With<QTextDocument>([](const QTextDocument& document) {
            EXPECT_EQ(document.toPlainText().toStdString(), "Wykaz rozliczen, 02.03.2026\n"
                                                            "1\n<b>Sok</b> & \"woda\"\n0,30\n"
                                                            "2\n{{Ilosc}}\n1 234,50\n");
        });

        preview.Click("Zapisz PDF");
        const Window ask("Zapisz PDF");
        OnGuiThread([&] {
            // The name field of Qt's own file dialog.
            auto* files = VisibleWindow<QFileDialog>();
            files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(pdf.string()));
            static_cast<QDialog*>(files)->accept();
        });
        preview.Close();
        manager.Close();
    };
    Manage(Designing({}), Printing(rows), user);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(progressSeen, ElementsAre(500, 1000));
    EXPECT_THAT(ReadFile(pdf), StartsWith("%PDF"));
    EXPECT_THAT(ListNames(temp), Each(Not(StartsWith(kStagingPrefix))));
}

TEST_F(ReportPrinting, FaultyOrVanishedTemplateIsNamedAndNotPrinted)
{
    Write("RESERVED/DORVANTA/WYKROZL/Wykaz.html", "<p>\n{{#wiersze}}</p>");
    const auto user = [&] {
        const Window manager(std::string{kTitle});
        manager.Click("Drukuj");
        EXPECT_EQ(Answer(), "Szablon Wykaz.html: Wiersz 2: {{#wiersze}} bez {{/wiersze}}.");
        Erase(root / "RESERVED/DORVANTA/WYKROZL/Wykaz.html");
        manager.Click("Drukuj");
        EXPECT_THAT(Answer(), StartsWith("Szablon Wykaz.html: nie można go odczytać (cannot open"));
        manager.Close();
    };
    Manage(Designing({}), Printing({{{"Nazwa", "Sok"}}}), user);
    EXPECT_EQ(runs, 2);
    EXPECT_THAT(progressSeen, IsEmpty());
}

TEST_F(ReportPrinting, DesignerSavesTheEditedTemplateWholeAndWarnsOfWhatTheListLacks)
{
    Write("RESERVED/DORVANTA/WYKROZL/Wykaz.html", "<p>{{Nazwa}}</p>\r\n");
    const auto user = [&] {
        const Window manager(std::string{kTitle});
        manager.Click("Projektuj");
        const Window designer("Projekt wydruku - Wykaz.html");
        EXPECT_THAT(designer.Rows(), ElementsAre("Nazwa", "Ilosc"));
        designer.With<QPlainTextEdit>([](QPlainTextEdit& editor) {
            EXPECT_EQ(editor.toPlainText(), "<p>{{Nazwa}}</p>\n");
            editor.moveCursor(QTextCursor::End);
            editor.insertPlainText("<p>{{Cena}}</p>\n");
        });
        designer.Click("Zapisz");
        EXPECT_EQ(Answer("Anuluj"), "Lista nie ma pól: Cena. Będą puste.\nZapisać mimo to?");
        EXPECT_EQ(Read("RESERVED/DORVANTA/WYKROZL/Wykaz.html"), "<p>{{Nazwa}}</p>\r\n");

        // A field picked from the list goes where the cursor is.
        designer.ClickRow(1);
        designer.Press(Qt::Key_Return);
        designer.Click("Zapisz");
        EXPECT_THAT(Answer("OK"), StartsWith("Lista nie ma pól: Cena."));
        manager.Close();
    };
    Manage(Designing({{"Nazwa", "Sok"}, {"Ilosc", 1.0}}), Printing({{}}), user);
    EXPECT_EQ(Read("RESERVED/DORVANTA/WYKROZL/Wykaz.html"), "<p>{{Nazwa}}</p>\r\n<p>{{Cena}}</p>\r\n{{Ilosc}}");
    EXPECT_THAT(ListNames(root / "RESERVED/DORVANTA/WYKROZL"), ElementsAre("Wykaz.html"));
}

TEST_F(ReportPrinting, DesignerAsksBeforeItDropsEdits)
{
    Write("RESERVED/DORVANTA/WYKROZL/Wykaz.html", "<p>{{Nazwa}}</p>");
    const auto user = [&] {
        const Window manager(std::string{kTitle});
        manager.Click("Projektuj");
        const Window designer("Projekt wydruku - Wykaz.html");
        designer.With<QPlainTextEdit>([](QPlainTextEdit& editor) { editor.insertPlainText("x"); });
        designer.Press(Qt::Key_Escape);
        EXPECT_EQ(Answer("Anuluj"), "Zmiany szablonu nie są zapisane. Zamknąć mimo to?");
        designer.Close();
        EXPECT_EQ(Answer("OK"), "Zmiany szablonu nie są zapisane. Zamknąć mimo to?");
        manager.Close();
    };
    Manage(Designing({}), Printing({{}}), user);
    EXPECT_EQ(Read("RESERVED/DORVANTA/WYKROZL/Wykaz.html"), "<p>{{Nazwa}}</p>");
}

} // namespace
} // namespace kalvero
