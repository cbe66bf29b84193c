// The service's log.
#pragma once

#include "platform/os/file.h"

namespace kalvero {

class Logger {
public:
    /// Logs to Kalvero.Log in `cPatch`.
    explicit Logger(fs::path cPatch);

    void Log(std::string_view cText) const;

    /// Logs to another file, which lies under the service root unless its name holds a drive (":\").
    void Log(std::string_view cText, std::string_view cFile) const;

    /// Several lines as one entry.
    void LogEntry(std::span<const std::string> lines) const;

    /// While false, nothing is written.
    bool Logged = true;

private:
    fs::path cPatch_;
    fs::path cFileName_;
};

} // namespace kalvero
