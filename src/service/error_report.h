// The last resort of an installation's own libraries: report an error to the event log and end the process.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kalvero {

struct ErrorArgument {
    /// C for text, N for a number, L for a logical value, D for a date.
    char type;
    std::string value;
};

struct RuntimeError {
    std::optional<std::vector<ErrorArgument>> Args;
    bool canDefault = false;
    bool canRetry = false;
    bool canSubstitute = false;
    std::string description;
    std::string filename;
    int genCode = 0;
    std::string operation;
    int osCode = 0;
    int severity = 0;
    int subCode = 0;
    std::string subSystem;
    int thread = 0;
    int tries = 0;
};

/// Writes the call stack and `oError` to the event log, and ends the process with exit code 1.
[[noreturn]] void ErrorSer(const std::optional<RuntimeError>& oError);

} // namespace kalvero
