// The real executable's tray program, from the login through a real tray to the stop file.

#include "platform/os/user_variables.h"
#include "real_site.h"
#include "support/x_display.h"

namespace kalvero {
namespace {

using namespace testing;

class TrayProgram : public RealSite {
protected:
    /// With other settings in the environment, or, after "-u", without them.
    Outcome KalveroWith(Lines environment, const Lines& arguments) const
    {
        environment.push_back(root / kExecutable);
        environment.insert(environment.end(), arguments.begin(), arguments.end());
        return RunToEnd({"env", environment}, root, temp);
    }
};

TEST_F(TrayProgram, RunsFromTheLoginThroughTheMenuOfARealTrayToTheStopFile)
{
    ASSERT_THAT(SetUser("anna", "secret"), Succeeds());
    UserVariables("anna")("CheckInt", "0");
    const XDisplay display;
    Process program({root / kExecutable}, root);

    ASSERT_TRUE(display.AwaitActive("^Logowanie$"));
    display.Do({"type", "anna\tsecret\r"});
    ASSERT_TRUE(Eventually([&] { return Has(kRunFile); }));
    ASSERT_TRUE(display.OpenTrayMenu("^Dravnik$"));
    EXPECT_FALSE(display.Shows("^Velmoro$"));
    display.Do({"key", "Down", "Down", "Right", "Down", "Return"});
    ASSERT_TRUE(display.AwaitActive("^Monitor modu"));
    display.Do({"key", "Escape"});

    ASSERT_TRUE(display.OpenTrayMenu("^Dravnik$"));
    display.Do({"key", "Down", "Right", "Right", "Up", "Up", "Return"});
    EXPECT_TRUE(Eventually([] { return UserVariables("anna")("CheckInt") == "1080000"; }));

    EXPECT_THAT(Kalvero({"/RUN", "Kalvero.Ini", "anna", "secret"}), FieldsAre(0, "", _));
    EXPECT_EQ(program.ExitCode(), std::nullopt);
    Write(kStopMonFile, "");
    EXPECT_EQ(AwaitExit(program), 0);
    EXPECT_FALSE(Has(kStopMonFile));
}

TEST_F(TrayProgram, EndsWithAReasonWithoutADisplayOrALogin)
{
    const Lines noDisplay = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
    EXPECT_THAT(KalveroWith(noDisplay, {}), AllOf(FailsSaying("needs a display"), FieldsAre(1, _, _)));
    EXPECT_THAT(KalveroWith({"DISPLAY=:65000", "QT_QPA_PLATFORM=xcb"}, {}), FailsSaying("display :65000"));

    ASSERT_THAT(SetUser("anna", "secret"), Succeeds());
    EXPECT_THAT(KalveroWith({"QT_QPA_PLATFORM=offscreen"}, {"/AUTO", "Kalvero.Ini", "anna", "guess"}),
                FailsSaying("lub hasło"));
    EXPECT_FALSE(Has(kRunFile));
}

TEST_F(TrayProgram, DoesNotRunAPluginThatCameFromOutside)
{
    const auto plugin = ReadFile(BuildDirectory() / "tests/support/windows/libplanted_plugin.so");
    for (const auto* folder : {"", "platforms", "plugins/platforms", "zip/platforms"})
        Write(fs::path(folder) / "libplanted.so", plugin);
    // Qt runs a plugin when it wants something that none of the system's has. This makes it want the planted one.
    const auto pluginRuns = [&](const std::string& pluginPath) {
        const Lines environment = {"QT_QPA_PLATFORM=planted;offscreen", "QT_QPA_PLATFORM_PLUGIN_PATH=" + pluginPath};
        EXPECT_THAT(KalveroWith(environment, {"/AUTO", "Kalvero.Ini", "nobody", "none"}), FailsSaying("lub hasło"));
        return Erase(root / "Planted.Ran");
    };

    EXPECT_TRUE(pluginRuns(root / "platforms"));
    EXPECT_FALSE(pluginRuns(""));
    for (const auto* conf : {"qt.conf", "qt6.conf"})
        Write(conf, "[Paths]\nPrefix = .\nPlugins = zip\n");
    EXPECT_FALSE(pluginRuns(""));
}

} // namespace
} // namespace kalvero
