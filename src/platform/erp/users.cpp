#include "platform/erp/users.h"

#include "platform/os/text.h"

#include <sodium.h>

namespace kalvero {
namespace {

void StartSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("cannot start the password library");
}

std::string HashOf(std::string_view cPass)
{
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, cPass.data(), cPass.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("there is not enough memory to hash a password");
    return hash;
}

bool IsHashOf(const std::string& hash, std::string_view cPass)
{
    StartSodium();
    return crypto_pwhash_str_verify(hash.c_str(), cPass.data(), cPass.size()) == 0;
}

} // namespace

void SetUser(AdoDb& xoAdo, std::string_view cUser, std::string_view cPass)
{
    if (IsBlank(cUser) || IsBlank(cPass))
        throw std::invalid_argument("a user needs a name and a password");
    const auto name = Trim(cUser);
    const auto hash = HashOf(cPass);
    xoAdo.InTransaction([&] {
        xoAdo.Execute("DELETE FROM Uzytkownicy WHERE [User]=?", {name});
        xoAdo.Execute("INSERT INTO Uzytkownicy ([User],Haslo) VALUES (?,?)", {name, hash});
        xoAdo.Execute("DELETE FROM Uprawn WHERE [User]=? AND Obiekt='MAGAZYN'", {name});
        xoAdo.Execute("INSERT INTO Uprawn ([User],Obiekt,Kod,Prawa) SELECT ?,'MAGAZYN',Kod,'1111' FROM Magazyn",
                      {name});
    });
}

std::optional<std::string> FindUser(AdoDb& xoAdo, std::string_view cUser, std::string_view cPass)
{
    for (const auto& row : xoAdo.Execute("SELECT [User],Haslo FROM Uzytkownicy WHERE [User]=?", {Trim(cUser)}).rows) {
        if (IsHashOf(CharChar(row[1]), cPass))
            return CharChar(row[0]);
    }
    return std::nullopt;
}

} // namespace kalvero
