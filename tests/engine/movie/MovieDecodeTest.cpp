/*
 * Checks video decoding against pictures whose content can be calculated. Measure reduces a
 * picture to the centre and the number of its white pixels, and the tests compare these with where
 * the moving block must be at that time. The decoder is first asked for pictures by frame number.
 * Then a MoviePlayer gets its time from engine steps, with a SoundRuntime on the same engine
 * mixing the movie's sound. Last, a file of meaningless bytes must end in an error status.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/movie/MovieDecoder.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/sound/SoundRuntime.h"

namespace {

// The sample movies (scripts/make-sound-media): 320 x 180 at 30 frames a
// second, a plain background with a white 40 x 60 block whose left edge is
// at 120 pixels per second, rows 60 to 119 from the top.
const std::string kMovie = std::string(APP_SOURCE_DIR) + "/fixtures/resources/cri_usm/tutorial_op_01.usm";
constexpr double kBlockSpeed = 120, kBlockWidth = 40;

// While Measure runs, brightX and brightY hold sums; they become averages at its end. Without a
// white pixel they stay 0, so look at bright first.
struct Stats {
    double brightX = 0, brightY = 0;  // the centre of the white block
    int64_t bright = 0;
    Color32 corner;
};

Stats Measure(const PixelBuffer& p) {
    Stats s;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Color32 c = p.at(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) {
                s.brightX += x;
                s.brightY += y;
                ++s.bright;
            }
        }
    if (s.bright > 0) {
        s.brightX /= static_cast<double>(s.bright);
        s.brightY /= static_cast<double>(s.bright);
    }
    // Row 2 is outside the block's rows from whichever edge it is counted, so this pixel shows
    // background at any time.
    s.corner = p.at(2, 2);
    return s;
}

}  // namespace

TEST(MovieDecodeTest, TheDecodedPictureAtAChosenTimeIsTheGeneratedOne) {
    MovieDecoder d(kMovie);
    EXPECT_EQ(d.info().width, 320);
    EXPECT_EQ(d.info().height, 180);
    EXPECT_DOUBLE_EQ(d.info().frameRate, 30);
    EXPECT_EQ(d.info().frameCount, 90);
    EXPECT_TRUE(d.info().hasSound);
    PixelBuffer pic;
    // At these times the whole block is in the picture: at frame 60 it spans 240 to 280 of 320
    // pixels. That is why the full 40 * 60 = 2400 white pixels can be expected, with some room for
    // lossy edges.
    for (int64_t frame : {0, 15, 30, 60}) {
        ASSERT_EQ(d.DecodeTo(frame, pic), frame);
        Stats s = Measure(pic);
        const double t = static_cast<double>(frame) / 30;
        EXPECT_NEAR(s.brightX, kBlockSpeed * t + kBlockWidth / 2, 2.5) << "frame " << frame;
        EXPECT_NEAR(s.brightY, 180 - 90, 2.5) << "frame " << frame;  // rows 60..119 from the top
        EXPECT_NEAR(static_cast<double>(s.bright), 40 * 60, 300) << "frame " << frame;
        EXPECT_LT(s.corner.r, 200) << "the background is not the block's white";
    }
    // Past the last picture there is none.
    EXPECT_EQ(d.DecodeTo(89, pic), 89);
    EXPECT_EQ(d.DecodeTo(200, pic), -1);
    EXPECT_EQ(Measure(pic).bright, 0);  // the last picture stays: the block has left it
    // An existing file of another kind is refused by the constructor already.
    EXPECT_THROW(MovieDecoder(std::string(APP_SOURCE_DIR) + "/fixtures/resources/cri_acb/se_main.acb"), MovieError);
}

TEST(MovieDecodeTest, ThePlayerShowsThePictureOnTheClockAndItsSoundReachesTheMixer) {
    Engine engine;
    SoundRuntime sound(engine);
    MoviePlayer player;
    player.SetFile(kMovie);
    player.Start();
    engine.Step(1.0 / 60);  // prepared
    engine.Step(1.0 / 60);  // playing
    ASSERT_EQ(player.status(), MoviePlayer::Status::Playing) << player.errorText();
    ASSERT_TRUE(player.texture());
    EXPECT_EQ(player.texture()->width(), 320);
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);  // one second
    // The 60 steps count from the one that began playing: one second at 30 frames a second.
    EXPECT_EQ(player.frameNo(), 30);
    EXPECT_EQ(player.pictureFrameNo(), 30);
    Stats s = Measure(player.texture()->buffer());
    EXPECT_NEAR(s.brightX, kBlockSpeed * 1.0 + kBlockWidth / 2, 2.5);
    // A second of the movie's tone was mixed.
    const double heard = sound.mixer().categoryEnergy(-1);
    EXPECT_GT(heard, 0.1 * Mixer::kRate);
    // After one second the voice may lag behind the clock by up to a tenth of a second.
    EXPECT_GT(sound.mixer().position(player.soundVoice()), Mixer::kRate * 9 / 10);

    // Paused, neither the picture nor the sound moves on.
    player.Pause(true);
    const int64_t at = sound.mixer().position(player.soundVoice());
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(player.frameNo(), 30);
    EXPECT_EQ(sound.mixer().position(player.soundVoice()), at);
    player.Pause(false);
    // Two of the three seconds are left, and 130 steps are about 2.17 s, enough to reach the end.
    for (int i = 0; i < 130; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(player.status(), MoviePlayer::Status::PlayEnd);
}

TEST(MovieDecodeTest, AFileThatIsNoMovieGivesErrorWithTheReason) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/moviedecode-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string bad = dir + "/bad.usm";
    // The unnamed stream is closed at the end of this statement, so the bytes are on file before
    // the player opens it.
    std::ofstream(bad, std::ios::binary) << std::string(4000, '\x5a');
    Engine engine;
    SoundRuntime sound(engine);
    MoviePlayer player;
    player.SetFile(bad);
    player.Start();
    engine.Step(1.0 / 60);
    EXPECT_EQ(player.status(), MoviePlayer::Status::Error);
    EXPECT_NE(player.errorText().find("bad.usm"), std::string::npos) << player.errorText();
    std::filesystem::remove_all(dir);
}
