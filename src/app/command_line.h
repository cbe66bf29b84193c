// The executable's four positional arguments, and the road that they choose.
#pragma once

#include <span>
#include <string>

namespace kalvero {

enum class Road { Service, Delay, Desktop };

/// An argument that was not given is empty.
struct CommandLine {
    /// "/SERVICE", "/TIME", or a switch of the desktop program.
    std::string cParam;
    /// By road: the service command, the seconds to wait, or the configuration name of the login.
    std::string cIni;
    std::string cUser;
    std::string cPass;

    /// `arguments` are those after the program's name.
    static CommandLine Parse(std::span<const char* const> arguments);

    Road ChosenRoad() const;

    /// The desktop asks for the login unless the command line holds all of it.
    bool AsksForLogin() const;
};

} // namespace kalvero
