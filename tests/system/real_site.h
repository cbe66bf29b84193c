// A sample site made by the real kalvero-site, for tests that drive the real Kalvero.exe.
#pragma once

#include "platform/os/service_lock.h"
#include "support/programs.h"
#include "support/site_fixture.h"

#include <csignal>

namespace kalvero {

class RealSite : public SiteTest {
protected:
    void SetUp() override { ASSERT_EQ(SiteTool({"new", root, "--sample"}).exitCode, 0); }

    /// A test that failed half-way may have left its service running.
    ~RealSite() override
    {
        if (const auto process = Holder().process; process > 0)
            kill(process, SIGKILL);
        Eventually([this] { return Holder().state == ServiceState::Stopped; });
    }

    Outcome SiteTool(const Lines& arguments) const
    {
        return RunToEnd({BuildDirectory() / "kalvero-site", arguments}, temp, temp);
    }

    Outcome SetUser(const std::string& name, const std::string& password) const
    {
        const Lines pipe = {"-c", R"(echo "$0" | "$@")", password, BuildDirectory() / "kalvero-site", "user", root,
                            name};
        return RunToEnd({"/bin/sh", pipe}, temp, temp);
    }

    Outcome Kalvero(const Lines& arguments) const { return RunToEnd({root / kExecutable, arguments}, root, temp); }
    Outcome Service(const std::string& command) const { return Kalvero({"/Service", command}); }

    LockHolder Holder() const { return ReadServiceLock(temp / "state/kalvero/Kalvero.lock"); }
};

MATCHER(Succeeds, "")
{
    *result_listener << "it exits with " << arg.exitCode << " and says: " << arg.errors;
    return arg.exitCode == 0 && arg.errors.empty();
}

MATCHER_P(FailsSaying, reason, "")
{
    *result_listener << "it exits with " << arg.exitCode << " and says: " << arg.errors;
    return arg.exitCode != 0 && testing::Value(arg.errors, testing::HasSubstr(reason));
}

} // namespace kalvero
