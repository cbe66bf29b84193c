// Where printed bytes go: a serial port, another device, a named pipe, or the end of a file.
#pragma once

#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace kalvero {

inline constexpr Duration kPrinterTimeout = 30s;

/// Has the port to itself while it lives. Every failure is a std::system_error.
class PrinterPort {
public:
    /// Creates a missing file, but no device. `baud` is for a serial port. `timeout` is how long the port may be in
    /// other hands, or take no byte.
    PrinterPort(const fs::path& path, int baud, Duration timeout);

    /// Returns when all of `job` has left this machine, or is on its disk. A file gets all of it or nothing.
    void Print(std::string_view job);

private:
    void SetUpSerialLine(int baud);
    void Append(std::string_view job);
    void Send(std::string_view job);
    void AwaitEmptyLine();
    [[noreturn]] void ThrowTimeOut() const;

    File file_;
    Duration timeout_;
};

} // namespace kalvero
