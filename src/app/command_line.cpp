#include "app/command_line.h"

#include "platform/os/text.h"

namespace kalvero {

CommandLine CommandLine::Parse(std::span<const char* const> arguments)
{
    const auto at = [&](size_t index) { return index < arguments.size() ? arguments[index] : ""; };
    return {at(0), at(1), at(2), at(3)};
}

Road CommandLine::ChosenRoad() const
{
    if (EqualsIgnoringCase(cParam, "/SERVICE"))
        return Road::Service;
    if (EqualsIgnoringCase(cParam, "/TIME"))
        return Road::Delay;
    return Road::Desktop;
}

bool CommandLine::AsksForLogin() const
{
    return IsBlank(cIni) || IsBlank(cUser) || IsBlank(cPass);
}

} // namespace kalvero
