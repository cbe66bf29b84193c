// The users of an embedded database. Of a password, only its Argon2id hash is kept.
#pragma once

#include "platform/db/ado_db.h"

namespace kalvero {

/// Adds a user, or gives one a new password. Either way the user then has all rights to every warehouse.
/// Throws for a blank name or password.
void SetUser(AdoDb& xoAdo, std::string_view cUser, std::string_view cPass);

/// The user's name as it is stored. Nothing when there is no such user, or the password is not theirs.
std::optional<std::string> FindUser(AdoDb& xoAdo, std::string_view cUser, std::string_view cPass);

} // namespace kalvero
