// What kind of station this is, and its user's settings: how the public variables get their values.
#pragma once

#include "platform/erp/public_variables.h"
#include "platform/erp/session.h"

namespace kalvero {

/// Whether the start switch asks for one export in place of the main loop.
bool IsAutoExport(std::string_view cParam);

/// Takes the edition and the role from the start switch `cParam` and from the flag files.
void ReadRole(std::string_view cParam, const KalveroIni& ini, PublicVariables& publics);

/// Lists the warehouses and the classes of orders, and gives all of them to a user who has no lists yet.
void DefBaza(Session& session, PublicVariables& publics);

void ReadUserVariables(const UserVariables& UserVar, PublicVariables& publics);

/// Sets and stores the number of the SAP user.
void SetSapUsrRe(int nUser, UserVariables& UserVar, PublicVariables& publics);

/// Stores the database profile. When that changes it, tells the user and ends the program.
void SetSapProfil(int nProfil, UserVariables& UserVar, PublicVariables& publics);

} // namespace kalvero
