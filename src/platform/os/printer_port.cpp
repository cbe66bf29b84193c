#include "platform/os/printer_port.h"

#include "platform/os/staged_file.h"
#include "platform/os/system.h"

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kalvero {
namespace {

constexpr std::pair<int, speed_t> kSpeeds[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                                               {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

int FlagsFor(const fs::path& path)
{
    // A file in the place of an unplugged printer would swallow every job. O_EXCL also refuses a link to such a place.
    const bool isNewFile = !Exists(path) && !fs::weakly_canonical(path).string().starts_with("/dev/");
    return O_WRONLY | O_APPEND | O_NOCTTY | (isNewFile ? O_CREAT | O_EXCL : 0);
}

} // namespace

PrinterPort::PrinterPort(const fs::path& path, int baud, Duration timeout)
    : file_(path, FlagsFor(path)), timeout_(timeout)
{
    IgnoreBrokenPipes();
    if (!SystemClock().WaitUntil([this] { return file_.TryLock(); }, timeout_))
        ThrowTimeOut();
    if (isatty(file_.Descriptor()))
        SetUpSerialLine(baud);
}

void PrinterPort::Print(std::string_view job)
{
    if (fs::is_regular_file(file_.Path()))
        return Append(job);
    try {
        Send(job);
        if (isatty(file_.Descriptor()))
            AwaitEmptyLine();
    } catch (const std::system_error&) {
        // The whole job comes again, so what a serial port still holds of it must not follow.
        tcflush(file_.Descriptor(), TCOFLUSH);
        throw;
    }
}

/// Parity and flow control stay as the machine has set them.
void PrinterPort::SetUpSerialLine(int baud)
{
    const auto* speed = std::ranges::find(kSpeeds, baud, &std::pair<int, speed_t>::first);
    termios line{};
    errno = EINVAL;
    if (speed == std::end(kSpeeds) || tcgetattr(file_.Descriptor(), &line) != 0)
        ThrowFileError("set the speed of", file_.Path());
    cfsetspeed(&line, speed->second);
    // No byte is changed on its way out, and nothing that the printer says is echoed into the job.
    line.c_oflag = 0;
    line.c_lflag = 0;
    if (tcsetattr(file_.Descriptor(), TCSANOW, &line) != 0)
        ThrowFileError("set the speed of", file_.Path());
}

void PrinterPort::Append(std::string_view job)
{
    const auto size = file_.Size();
    try {
        file_.Write(job);
        file_.Sync();
        if (size == 0)
            SyncDirectory(file_.Path().parent_path());
    } catch (const std::system_error&) {
        file_.Truncate(size);
        throw;
    }
}

void PrinterPort::Send(std::string_view job)
{
    pollfd port{.fd = file_.Descriptor(), .events = POLLOUT};
    // Also after the last byte: a USB printer's driver drops what it has not sent when the port is closed.
    while (TEMP_FAILURE_RETRY(poll(&port, 1, static_cast<int>(timeout_.count()))) > 0) {
        if (job.empty())
            return;
        const auto count = TEMP_FAILURE_RETRY(write(port.fd, job.data(), job.size()));
        if (count < 0 && errno != EAGAIN)
            ThrowFileError("write", file_.Path());
        job.remove_prefix(static_cast<size_t>(std::max<ssize_t>(count, 0)));
    }
    ThrowTimeOut();
}

/// Not tcdrain, which waits for ever when the printer holds the line.
void PrinterPort::AwaitEmptyLine()
{
    const auto unsent = [this] {
        int count = 0;
        if (ioctl(file_.Descriptor(), TIOCOUTQ, &count) != 0)
            ThrowFileError("write", file_.Path());
        return count;
    };
    while (const int before = unsent()) {
        if (!SystemClock().WaitUntil([&] { return unsent() < before; }, timeout_))
            ThrowTimeOut();
    }
}

void PrinterPort::ThrowTimeOut() const
{
    errno = ETIMEDOUT;
    ThrowFileError("write", file_.Path());
}

} // namespace kalvero
