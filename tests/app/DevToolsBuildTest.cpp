// The developer tools are in a development client only: a release client
// holds none of the menu, the capture, the time machine or the environment
// switch, and a development one holds them all.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "BuildPaths.h"

namespace {

TEST(DevToolsBuild, TheClientHoldsTheToolsOnlyInADevelopmentBuild) {
    constexpr bool development =
#if !defined(NDEBUG) || defined(APP_DEVELOPMENT_BUILD)
        true;
#else
        false;
#endif
    std::ifstream in(APP_CLIENT_EXE, std::ios::binary);
    ASSERT_TRUE(in) << APP_CLIENT_EXE;
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Class names reach the binary through its symbols and type information.
    for (const char* tool : {"DebugTimeMachineModalController", "DebugCaptureScreenShot", "DebugMenuContents_Log",
                             "DebugSelectEnvironment"})
        EXPECT_EQ(image.find(tool) != std::string::npos, development) << tool;
    // The switch every build has.
    EXPECT_NE(image.find("DebugLogic"), std::string::npos);
}

}  // namespace
