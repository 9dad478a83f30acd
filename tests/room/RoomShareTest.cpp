// Storing the room picture and handing it to the share sheet: the file in the
// application's own directory, the old picture replaced, a write that does
// not answer, a failed write, and the menu's busy count released either way.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/LayerServices.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "frame/core/FrameServices.h"
#include "room/space/RoomShare.h"
#include "room/space/ScreenShotCapture.h"

namespace {

// Takes the place of the share sheet: it records what it is handed and reports completion before
// returning, so a test can check the calls and the finished callback right after the store has
// answered, without stepping the engine for the sheet.
struct SheetSpy : ISocialShare {
    struct Call {
        std::string imgPath, text, url;
    };
    std::vector<Call> calls;
    void Share(std::function<void()> finished, const std::string& imgPath, const std::string& text,
               const std::string& url) override {
        calls.push_back({imgPath, text, url});
        // The callback may be empty, and calling an empty std::function would throw.
        if (finished) finished();
    }
};

// Runs the share component against real files in a directory of the test's own, with the sheet
// replaced by the spy. The writer stays the real one unless a test sets another, so permissions,
// links and leftovers can be checked on disk.
class RoomShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static counter separates the tests of one process and the process id separates runs
        // side by side, so no test meets another's files.
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("room-share-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        // The paths have to point at the test's directory before a picture is stored; ImagePath()
        // builds its expectation from the same dataDir.
        AppPaths::Configure(dataDir.string());
        DEFINE_APP::FILE::ResetTempPath();
        services->social = &sheet;
        share = SceneObject::Create("RoomShare")->AddComponent<RoomShare>();
    }
    void TearDown() override {
        // The writer is set through a static call and would outlast the test, while some test
        // writers capture locals by reference. It is therefore cleared here every time.
        ScreenShotCapture::SetWriterForTests({});
        DEFINE_APP::FILE::ResetTempPath();
        AppPaths::Reset();
        // remove_all deletes a symbolic link itself and does not follow it, so the link test is
        // cleared away like the others.
        std::filesystem::remove_all(dataDir);
    }
    // A plain 4 x 3 picture; the width of 4 is what the stored file is recognised by when it is
    // read back.
    AssetRef<Texture2D> Picture(Color c) {
        AssetRef<Texture2D> t = Texture2D::Create(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
        return t;
    }
    std::string ImagePath() const { return (dataDir / "cache" / "screen_shot" / "image.png").string(); }
    // Models the menu's busy count around one share. Both callbacks lower it, so the balance is 0
    // only when exactly one of them has run once: 1 means none has yet, and -1 would mean a second
    // release.
    void ShareOnce(AssetRef<Texture2D> t) {
        share->Share(
            std::move(t), "ひかり　ID：123", [this] { --busy; }, [this] { --busy; });
        // Raised only after Share returns. A writer that answers within the call has then lowered
        // the count already, and it goes 0, -1, 0; a pending write leaves it at 1.
        ++busy;
    }

    // Declared first, so it is built before the other members and destroyed after them; SetUp
    // creates its scene object with the engine already there.
    Engine engine;
    ScopedServices<FrameServices> services;
    SheetSpy sheet;
    std::filesystem::path dataDir;
    RoomShare* share = nullptr;
    int busy = 0;
    int finished = 0;
};

TEST_F(RoomShareTest, StoresThePictureInAnOwnerOnlyDirectoryAndSharesInTheSameFrame) {
    // An old picture is in the way.
    ASSERT_FALSE(ScreenShotCapture::PhotoDirectory().empty());
    AppFile::WriteAllText(ImagePath(), "old picture");
    AssetRef<Texture2D> first = Picture(Color{1, 0, 0, 1});
    share->Share(first, "ひかり　ID：123", [this] { ++finished; });
    ASSERT_EQ(sheet.calls.size(), 1u) << "a synchronous write shares within the call";
    EXPECT_EQ(sheet.calls[0].imgPath, ImagePath());
    EXPECT_EQ(sheet.calls[0].text, "ひかり　ID：123");
    EXPECT_EQ(sheet.calls[0].url, "");
    EXPECT_EQ(finished, 1);
    // The test still holds its own reference, so this shows that the texture itself was destroyed
    // and not merely that the capture dropped a handle.
    EXPECT_FALSE(first.IsAlive()) << "the capture lets the picture go";

    // The old content was plain text, so decoding succeeds only if the new picture really took its
    // place.
    AssetRef<Texture2D> stored = Texture2D::FromImage(AppFile::ReadAllBytes(ImagePath()));
    ASSERT_TRUE(stored.IsAlive());
    EXPECT_EQ(stored->width(), 4);
    struct stat st {};
    // lstat looks at the entry itself, where stat would follow a link and report the target's
    // mode.
    ASSERT_EQ(::lstat((dataDir / "cache" / "screen_shot").c_str(), &st), 0);
    // The mask strips the file type bits. 0700 leaves the directory to its owner alone, and 0600
    // below does the same for the picture.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(ImagePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A second share overwrites the same path; nothing else is left beside it.
    share->Share(Picture(Color{0, 0, 1, 1}), "x", [this] { ++finished; });
    EXPECT_EQ(sheet.calls.size(), 2u);
    // The whole listing is compared, so a leftover temporary file or a numbered copy would fail
    // here.
    EXPECT_EQ(AppFile::ListFiles((dataDir / "cache" / "screen_shot").string()), std::vector<std::string>{ImagePath()});
    EXPECT_EQ(finished, 2);
}

TEST_F(RoomShareTest, AWriteThatNeverAnswersTimesOutAndReleasesTheBusyCount) {
    // Keeps the writer's answer callback instead of calling it, which leaves the write open until
    // the test chooses to answer.
    std::function<void(bool)> late;
    ScreenShotCapture::SetWriterForTests(
        [&](const std::string&, std::vector<uint8_t>, std::function<void(bool)> done) { late = std::move(done); });
    ShareOnce(Picture(Color{1, 1, 1, 1}));
    EXPECT_EQ(busy, 1);
    for (int i = 0; i < 110; ++i) engine.Step(1.0 / 60);  // 1.83 s
    EXPECT_EQ(busy, 1) << "still waiting within 2 seconds";
    // Together 130 steps, or 2.17 s, so the limit of 2 seconds falls between the two checks.
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(busy, 0) << "the time-out releases the menu";
    EXPECT_TRUE(sheet.calls.empty()) << "no sheet after a failed store";
    late(true);  // an answer after the time-out changes nothing
    engine.Step(1.0 / 60);
    EXPECT_TRUE(sheet.calls.empty());
    // A late answer that released the count again would bring it to -1.
    EXPECT_EQ(busy, 0);
}

TEST_F(RoomShareTest, AFailedWriteOrSomethingOtherThanAFileIsNeverShared) {
    // The write's own answer decides, even when an old file exists.
    AppFile::CreateDirectories((dataDir / "cache" / "screen_shot").string());
    AppFile::WriteAllText(ImagePath(), "old picture");
    ScreenShotCapture::SetWriterForTests(
        [](const std::string&, std::vector<uint8_t>, std::function<void(bool)> done) { done(false); });
    ShareOnce(Picture(Color{1, 1, 1, 1}));
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(sheet.calls.empty());

    // A writer that claims success but leaves a directory at the path.
    std::filesystem::remove(ImagePath());
    ScreenShotCapture::SetWriterForTests(
        [](const std::string& path, std::vector<uint8_t>, std::function<void(bool)> done) {
            // The old picture had to be removed first, because create_directories fails where a
            // regular file already has the name.
            std::filesystem::create_directories(path);
            done(true);
        });
    ShareOnce(Picture(Color{1, 1, 1, 1}));
    EXPECT_EQ(busy, 0);
    // The path exists and the writer said yes, so only a look at what kind of entry it is can stop
    // this share.
    EXPECT_TRUE(sheet.calls.empty());
}

TEST_F(RoomShareTest, ALinkInPlaceOfTheDirectoryIsRefused) {
    const std::filesystem::path elsewhere = dataDir / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The parent has to exist first, since creating the link does not make missing directories.
    std::filesystem::create_directories(dataDir / "cache");
    std::filesystem::create_directory_symlink(elsewhere, dataDir / "cache" / "screen_shot");
    ShareOnce(Picture(Color{1, 1, 1, 1}));
    // The refusal is reported like any other failed store, so the menu is released here too.
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing written through the link";
}

TEST_F(RoomShareTest, TheCameraAndWholeScreenCaptures) {
    Component* host = share;
    // Without a camera: a log line, nothing stored, nothing saving.
    ScreenShotCapture none(host, nullptr);
    none.CaptureCamera();
    EXPECT_FALSE(none.isSaving());
    EXPECT_TRUE(none.imagePath().empty());
    EXPECT_FALSE(std::filesystem::exists(ImagePath()));

    // One camera's view at the screen's size, into the room picture's place.
    Camera* camera = SceneObject::Create("ShotCamera")->AddComponent<Camera>();
    ScreenShotCapture view(host, camera);
    view.CaptureCamera();
    // The real writer answers within the call, so the state can be read without a step.
    EXPECT_FALSE(view.isSaving());
    EXPECT_FALSE(view.isError());
    EXPECT_EQ(view.imagePath(), ImagePath());
    AssetRef<Texture2D> stored = Texture2D::FromImage(AppFile::ReadAllBytes(ImagePath()));
    ASSERT_TRUE(stored.IsAlive());
    EXPECT_EQ(stored->width(), 1200);
    EXPECT_EQ(stored->height(), 750);

    // The whole screen: stored in the persistent data directory, read back
    // with a sprite over the whole picture.
    ScreenShotCapture screen(host, nullptr);
    // No camera is needed here, whereas CaptureCamera above stored nothing without one.
    screen.CaptureGameView();
    EXPECT_FALSE(screen.isSaving());
    EXPECT_FALSE(screen.isError());
    EXPECT_EQ(screen.imagePath(), AppFile::Join(AppPaths::persistentDataPath(), "image.png"));
    ASSERT_TRUE(screen.texture().IsAlive());
    EXPECT_EQ(screen.texture()->width(), 1200);
    ASSERT_TRUE(screen.sprCapture().IsAlive());

    // A screen store that fails reads nothing back.
    ScreenShotCapture::SetWriterForTests(
        [](const std::string&, std::vector<uint8_t>, std::function<void(bool)> done) { done(false); });
    ScreenShotCapture failed(host, nullptr);
    int errors = 0;
    // Set before the capture starts, because this writer gives its answer inside the call.
    failed.SetErrorAction([&] { ++errors; });
    failed.CaptureGameView();
    EXPECT_TRUE(failed.isError());
    EXPECT_FALSE(failed.isSaving());
    EXPECT_FALSE(failed.texture().IsAlive());
    EXPECT_EQ(errors, 1);
}

}  // namespace
