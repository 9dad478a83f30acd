// The developer tools are in a development client only: a release client
// holds none of the menu, the capture, the time machine or the environment
// switch. A development client links the tools' library, and the linker keeps
// what the client reaches: the time machine, which start-up registers (the
// others are reached from nowhere in the client, so no build holds them).

#include <gtest/gtest.h>

#include <fstream>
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
    // Read in one piece: a Debug client is over a gigabyte, too much for a
    // character-by-character read in an unoptimised build.
    std::ifstream in(APP_CLIENT_EXE, std::ios::binary | std::ios::ate);
    ASSERT_TRUE(in) << APP_CLIENT_EXE;
    std::string image(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    ASSERT_TRUE(in.read(image.data(), static_cast<std::streamsize>(image.size()))) << APP_CLIENT_EXE;
    // Class names reach the binary through its symbols and type information.
    auto holds = [&](const char* name) { return image.find(name) != std::string::npos; };
    if (development) {
        EXPECT_TRUE(holds("DebugTimeMachineModalController"));
    } else {
        for (const char* tool : {"DebugTimeMachineModalController", "DebugCaptureScreenShot", "DebugMenuContents_Log",
                                 "DebugSelectEnvironment"})
            EXPECT_FALSE(holds(tool)) << tool;
    }
    // The switch every build has.
    EXPECT_TRUE(holds("DebugLogic"));
}

}  // namespace
