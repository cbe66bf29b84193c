#include "settings/user_settings.h"

#include "platform/db/data_set.h"
#include "platform/os/log_lines.h"
#include "platform/os/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gui.h"

#include <QTabWidget>

namespace kalvero {
namespace {

class UserDialog : public MyDialog {
public:
    UserDialog(QWidget* oParent, bool lPrinters, UserVariables& UserVar, PublicVariables& publics,
               const std::vector<std::string>& aPrinters)
        : MyDialog(oParent, "Konfiguracja użytkownika", {325, 156}, {503, 441}), UserVar_(UserVar), publics_(publics)
    {
        AddPage("Receptura", Recipes(), !lPrinters);
        AddPage("Filtry SQL", Filters(), !lPrinters);
        AddPage("Drukarki", Printers(aPrinters), true);
        pages_->setCurrentIndex(lPrinters ? 2 : 0);
        auto* save = SaveButton("Zapisz", [this] { return Save(); });
        SetContent({pages_, Across({Stretch(), save, CloseButton("Anuluj")})});
        save->setFocus();
    }

private:
    void AddPage(std::string_view caption, QWidget* group, bool enabled)
    {
        auto* page = new QWidget;
        page->setLayout(WithMargin(Down({group})));
        pages_->setTabEnabled(pages_->addTab(page, ToQt(caption)), enabled);
    }

    QWidget* Recipes()
    {
        oZnaki_->setCurrentIndex(publics_.xPrdZnakIl - 1);
        oZnaki_->setMinimumWidth(120);
        return MyStatic("Parametry ustawień receptury",
                        {Flag("ProdCeny", "Ukryj kolumny wartości"), Flag("ProdKalk", "Ukryj kalkulację produktu"),
                         Flag("ProdDokM", "Zmniejszony podgląd dokumentów"),
                         Fields(96, {{"Ilość znaków ilości", oZnaki_, Stretch()}}), oRapPr_, Stretch()},
                        2 * kTight);
    }

    QWidget* Filters()
    {
        const auto filter = [this](const std::string& cKey) { return Stored(cKey, Entry(UserVar_(cKey), 100)); };
        return MyStatic("Definicja filtrów pomocniczych",
                        {Fields(48, {{"Produkty", filter("ProdProd")}, {"Surowce", filter("ProdSur")}}), Stretch()});
    }

    QWidget* Printers(const std::vector<std::string>& aPrinters)
    {
        const auto port = [&](const std::string& cKey) { return Stored(cKey, DropDown(aPrinters, UserVar_(cKey))); };
        const auto unused = [](const std::vector<std::string>& entries) {
            auto* list = DropDown(entries);
            list->setEnabled(false);
            return list;
        };
        const auto cLinie = UserVar_("xLinie1");
        auto* oLinie = Stored("xLinie1", Entry(IsBlank(cLinie) ? "60" : cLinie, 3));
        oLinie->setFixedWidth(std::max(48, oLinie->fontMetrics().horizontalAdvance("00000")));
        return MyStatic("Konfiguracja drukarek tekstowych / ilość linii",
                        {Fields(36, {{"LPT1", port("xLpt1"), oLinie},
                                     {"LPT2", port("xLpt2")},
                                     {"LPT3", unused(aPrinters)},
                                     {"LPT4", unused(aPrinters)}}),
                         SeparatorLine(),
                         Fields(132, {{"Domyślny port wydruku", unused({"LPT1", "LPT2", "LPT3", "LPT4", "Plik"})}}),
                         Stretch()});
    }

    /// A check box for a user variable.
    QCheckBox* Flag(const std::string& cKey, std::string_view caption)
    {
        auto* box = CheckBox(caption, UserVar_(cKey).starts_with("Tak"));
        values_[cKey] = [box] { return box->isChecked() ? "Tak" : "Nie"; };
        return box;
    }

    /// Has a save store the text of `control`.
    template <typename Control>
    Control* Stored(const std::string& cKey, Control* control)
    {
        values_[cKey] = [control] { return TextOf(control); };
        return control;
    }

    bool Save()
    {
        UserVariables::Values values;
        for (const auto& [cKey, value] : values_)
            values[cKey] = value();
        UserVar_.Store(values);

        publics_.xLpt1 = UserVar_("xLpt1");
        if (oZnaki_->currentIndex() >= 0)
            publics_.xPrdZnakIl = oZnaki_->currentIndex() + 1;
        publics_.pPrdRapPr = oRapPr_->isChecked();
        return true;
    }

    UserVariables& UserVar_;
    PublicVariables& publics_;
    /// What a save stores, by key.
    std::map<std::string, std::function<std::string()>> values_;
    QTabWidget* pages_ = new QTabWidget;
    QComboBox* oZnaki_ = DropDown({"1 znak", "2 znaki", "3 znaki", "4 znaki"});
    QCheckBox* oRapPr_ = CheckBox("Współdzielone raporty produkcyjne", publics_.pPrdRapPr);
};

} // namespace

void UserSettings::KonfiguracjaUser(QWidget* oParent, bool lPrinters)
{
    CheckPrinters();
    ShowDialog(
        [&] { return std::make_unique<UserDialog>(oParent, lPrinters, session_.UserVar, publics_, aPrinters_); });
}

void UserSettings::CheckPrinters()
{
    if (!aPrinters_.empty())
        return;
    // Half a list would stay for good: the names are taken only when all could be read.
    std::vector<std::string> names;
    Attempt("Printer names", [&] {
        // Another thread may not use the connection of the GUI thread.
        const auto own = IsGuiThread() ? nullptr : session_.ConnectSql("Printer");
        auto& xoAdo = own ? *own : *session_.xoAdo;
        if (!OpenTmpBaza(xoAdo, {"Printer"}))
            return;
        for (auto printers = DataSet::OfTable(xoAdo, "Printer"); !printers.Eof(); printers.Skip())
            names.push_back(Trim(printers.Current().Text("Nazwa")));
    });
    aPrinters_ = std::move(names);
}

} // namespace kalvero
