// The windows of the built-in print library: one with its settings, and one with its queue.
#pragma once

#include "platform/erp/named_functions.h"
#include "platform/erp/print_tools.h"
#include "platform/erp/public_variables.h"
#include "platform/erp/session.h"

namespace kalvero {

class BuiltInPrintTools : public PrintTools {
public:
    BuiltInPrintTools(const Session& session, const PublicVariables& publics, const NamedFunctions& byName);

    void Wydruki() override { ShowSettings("Konfiguracja wydruków seryjnych"); }
    void KonfFisk() override { ShowSettings("Konfiguracja wydruków"); }

    /// The printer page of the user's settings.
    void DrukDef() override;

    void StatModDruk() override { ShowQueue("Status modułu wydruków"); }
    void MonitorWydrukow() override { ShowQueue("Monitor modułu wydruków"); }
    void StatWydruk() override { ShowQueue("Statystyka modułu wydruków"); }

private:
    void ShowSettings(std::string_view title) const;
    void ShowQueue(std::string_view title) const;

    const Session& session_;
    const PublicVariables& publics_;
    const NamedFunctions& byName_;
};

} // namespace kalvero
