/*
 * Checks how audio files are typed by name and how decoded clips pass through the clip cache. The
 * tests play the download themselves: SetResult supplies the bytes and OnSuccess decodes them and
 * calls back. Wav builds a real clip in memory, so no sound file is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/access/NetServices.h"
#include "net/image/AudioAccess.h"

namespace {

// A silent mono 8-bit WAV of `frames` samples at 8 kHz.
std::vector<uint8_t> Wav(uint32_t frames) {
    std::vector<uint8_t> b;
    b.reserve(44 + frames);
    auto put = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        // Writes the low byte first whatever the host's byte order: 8000 (0x1F40) becomes 40 1F 00
        // 00.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    put("RIFF");
    // The RIFF size leaves out its own first eight bytes: 4000 samples give 4036 here and a file
    // of 4044 bytes.
    u32(36 + frames);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    put("data");
    u32(frames);
    b.resize(b.size() + frames, 0);
    return b;
}

}  // namespace

TEST(AudioAccess, TypeByExtension) {
    EXPECT_EQ(AudioAccess::AudioTypeOf("bgm/a.wav"), AudioType::WAV);
    EXPECT_EQ(AudioAccess::AudioTypeOf("bgm/a.mp3"), AudioType::MPEG);
    EXPECT_EQ(AudioAccess::AudioTypeOf("bgm/a.ogg"), AudioType::MPEG);
    // Without a dot the name has no extension, so it falls to MPEG even though it spells "wav".
    EXPECT_EQ(AudioAccess::AudioTypeOf("wav"), AudioType::MPEG);
}

TEST(AudioAccess, ClipIsCachedInItsListAndReused) {
    ScopedServices<NetServices> netServices;
    Cache::ResetCacheAll();
    int calls = 0;
    AssetRef<AudioClip> got;
    auto cb = [&](const std::shared_ptr<AudioAccess>&, const AssetRef<AudioClip>& c) {
        ++calls;
        got = c;
    };
    auto a = AudioAccess::Create("se/tap.wav", cb, {}, true);
    EXPECT_EQ(a->fileName, "music_clip/se/tap.wav");
    EXPECT_TRUE(a->isCash);
    EXPECT_FALSE(a->CheckPreLoadData());
    a->SetResult(Wav(4000));
    a->OnSuccess();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    // 4000 samples at 8000 per second last half a second.
    EXPECT_FLOAT_EQ(got->length(), 0.5f);
    // The flag selects between separate lists: the clip is found under true, the value given to
    // Create, and not under false.
    EXPECT_TRUE(Cache::ContainsPreLoadAudioClip("music_clip/se/tap.wav", true));
    EXPECT_FALSE(Cache::ContainsPreLoadAudioClip("music_clip/se/tap.wav", false));

    auto again = AudioAccess::Create("se/tap.wav", cb, {}, true);
    // A hit needs no SetResult; OnSuccess then passes on the cached clip, the very same object as
    // before.
    ASSERT_TRUE(again->CheckPreLoadData());
    AssetRef<AudioClip> first = got;
    again->OnSuccess();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(got == first.Peek());

    // Bytes that are no clip give up instead of succeeding.
    int giveups = 0;
    auto broken = AudioAccess::Create("se/bad.wav", cb, [&](const std::shared_ptr<Access>&) { ++giveups; });
    broken->SetResult(std::vector<uint8_t>{1, 2, 3});
    broken->OnSuccess();
    EXPECT_EQ(giveups, 1);
    EXPECT_EQ(calls, 2);
    Cache::ResetCacheAll();
}
