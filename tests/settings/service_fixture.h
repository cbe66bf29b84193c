// A site in which the real Kalvero.exe can be installed as the service.
#pragma once

#include "platform/os/system.h"
#include "service/commands.h"
#include "support/windows/user.h"

#include <csignal>

namespace kalvero {

class ServiceDialogTest : public SiteTest, WithGui {
protected:
    ~ServiceDialogTest() override
    {
        if (const auto process = Holder().process; process > 0)
            kill(process, SIGKILL);
        Eventually([] { return Holder().state == ServiceState::Stopped; });
    }

    void Install()
    {
        fs::copy_file(BuildDirectory() / kExecutable, root / kExecutable);
        // The command registers the current directory.
        const auto before = fs::current_path();
        fs::current_path(root);
        EXPECT_TRUE(Service("INSTALL", clock).ok);
        fs::current_path(before);
    }

    static fs::path LockFile() { return StateDirectory() / "Kalvero.lock"; }
    static LockHolder Holder() { return ReadServiceLock(LockFile()); }

    /// The stops and starts that were asked for.
    Lines Requests() const
    {
        auto lines = LogLines();
        std::erase_if(lines, [](const auto& line) { return line != "Stop serwisu" && line != "Start serwisu"; });
        return lines;
    }

    SystemClock clock;
};

} // namespace kalvero
