// "Konfiguracja użytkownika": the user's own settings of recipes, SQL filters and text printers.
#pragma once

#include "platform/erp/public_variables.h"
#include "platform/erp/session.h"

class QWidget;

namespace kalvero {

class UserSettings {
public:
    UserSettings(Session& session, PublicVariables& publics) : session_(session), publics_(publics) {}

    /// Returns when the dialog has been closed. With `lPrinters`, only its printer page can be used.
    void KonfiguracjaUser(QWidget* oParent, bool lPrinters);

private:
    /// Reads the names of the printers, unless it has any already.
    void CheckPrinters();

    Session& session_;
    PublicVariables& publics_;
    std::vector<std::string> aPrinters_;
};

} // namespace kalvero
