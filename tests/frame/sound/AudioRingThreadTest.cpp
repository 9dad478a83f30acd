// The ring between the frame thread (the mixer) and the audio device's
// callback thread. It lives in the engine; its test is here, among the
// frame tests, because the thread sanitizer stage runs these.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/sound/AudioDevice.h"

// Every frame written comes out once and in order, with silence only where
// the ring ran dry.
TEST(AudioRingTest, CarriesFramesAcrossThreadsInOrder) {
    AudioRing ring(256, 64);
    constexpr int64_t kFrames = 20000;
    int64_t wrong = 0;  // the reader's own until joined
    std::thread reader([&] {
        std::vector<float> buf(2 * 64);
        int64_t next = 0;
        while (next < kFrames) {
            int64_t got = ring.Read(buf.data(), 64);
            for (int64_t i = 0; i < got; ++i, ++next)
                if (buf[i * 2] != static_cast<float>(next) || buf[i * 2 + 1] != -static_cast<float>(next)) ++wrong;
            for (int64_t i = got; i < 64; ++i)
                if (buf[i * 2] != 0.0f) ++wrong;
            if (got == 0) std::this_thread::yield();
        }
    });
    // The writer goes on past the reader's end, as a device's stream never
    // ends: the reader, after running dry, waits for its start level again.
    constexpr int64_t kWritten = kFrames + 128;
    std::vector<float> block(2 * 50);
    for (int64_t at = 0; at < kWritten;) {
        for (int64_t i = 0; i < 50; ++i) {
            block[i * 2] = static_cast<float>(at + i);
            block[i * 2 + 1] = -static_cast<float>(at + i);
        }
        int64_t n = std::min<int64_t>(50, kWritten - at);
        int64_t taken = ring.Write(block.data(), n);
        if (taken < n) {
            // Full: hand the rest in again (the runtime drops it instead).
            std::this_thread::yield();
        }
        at += taken;
    }
    reader.join();
    EXPECT_EQ(wrong, 0);
}
