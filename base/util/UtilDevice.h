#pragma once
// Platform facts of this build, as the rest of the client asks for them.
// The client is built as the Android variant: "android" is sent with every
// request.

#include <cstdint>

struct UtilDevice {
    static constexpr bool isAndroid = true;
    static constexpr bool isIPhone = false;
    static constexpr const char* osTypeName = "android";
    static constexpr bool isLowSpec = false;
    static constexpr bool IsIPhoneLowTerminal = false;
    static constexpr int32_t GetFrameRate() { return 60; }
};
