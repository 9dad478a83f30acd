/*
 * Runs the file helpers on real directory trees and checks the resulting files, because most of
 * these helpers report little through their return value. The fixture gives each test its own
 * root, and Path and Touch turn short relative names into files below it. The conversion test
 * joins the file walk to the block cipher, and the last test drives the directory copy as a
 * routine that an engine steps frame by frame.
 */
#include "data/security/UtilFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

class UtilFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel apart; the removal below clears
        // what an aborted run with the same id may have left.
        root_ = fs::temp_directory_path() / ("utilfile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }
    // Makes the parent directories first, so a test can name a deep file in one call. An existing
    // file is overwritten.
    void Touch(const std::string& rel, const std::string& text = "x") const {
        fs::create_directories(fs::path(Path(rel)).parent_path());
        std::ofstream(Path(rel)) << text;
    }
    fs::path root_;
};

}  // namespace

TEST_F(UtilFileTest, MakeDirectoryCreatesTheDirectoryPartOnly) {
    EXPECT_TRUE(UtilFile::MakeDirectory(Path("a/b/c.txt")));
    EXPECT_TRUE(fs::is_directory(Path("a/b")));
    EXPECT_FALSE(fs::exists(Path("a/b/c.txt")));
    EXPECT_TRUE(UtilFile::MakeDirectory(Path("a/b/d.txt")));  // already there
    // A bare file name has no directory part to make, and the answer is false rather than a silent
    // success.
    EXPECT_FALSE(UtilFile::MakeDirectory("c.txt"));
    Touch("file");
    EXPECT_FALSE(UtilFile::MakeDirectory(Path("file/x.txt")));  // a file in the way
}

TEST_F(UtilFileTest, DirDeleteKeepsNamedDirectoriesAndRootFiles) {
    for (const char* f : {"db/local.db", "mst/m_a.json", "cache/x/y.bin", "img/z.png", "top.txt"}) Touch(f);
    for (std::string dir : {root_.string() + "/", root_.string()}) {  // with and without the trailing slash
        UtilFile::DirDelete(dir, {"db", "mst"});
        EXPECT_TRUE(fs::exists(Path("db/local.db")));
        EXPECT_TRUE(fs::exists(Path("mst/m_a.json")));
        EXPECT_TRUE(fs::exists(Path("top.txt")));
        EXPECT_FALSE(fs::exists(Path("cache")));
        EXPECT_FALSE(fs::exists(Path("img")));
        // Gives the second pass something to delete again, so the path without the trailing slash
        // is tested on a real directory and not on an already emptied root.
        Touch("cache/again.bin");
    }
}

TEST_F(UtilFileTest, CacheListingSkipsRootFilesAndSnapshots) {
    for (const char* f : {"top.txt", "Snapshots/s.png", "a/1.bin", "a/deep/2.bin", "b/3.bin"}) Touch(f);
    std::vector<std::string> files = UtilFile::RecursiveGetCacheDirectroy(root_.string() + "/");
    std::vector<std::string> names;
    for (const std::string& f : files) names.push_back(fs::relative(f, root_).string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a/1.bin", "a/deep/2.bin", "b/3.bin"}));
    EXPECT_TRUE(UtilFile::RecursiveGetCacheDirectroy(Path("missing")).empty());
}

TEST_F(UtilFileTest, DeletesAnswerForMissingAndReadOnlyTrees) {
    Touch("t/a/b.txt");
    fs::permissions(Path("t/a/b.txt"), fs::perms::owner_read);
    // Without write permission on the directory, an ordinary user cannot unlink the file in it.
    // The delete therefore has to restore permissions on the way down, not just ignore the
    // read-only file.
    fs::permissions(Path("t/a"), fs::perms::owner_read | fs::perms::owner_exec);
    UtilFile::RecursiveDelete(Path("t"));
    EXPECT_FALSE(fs::exists(Path("t")));
    EXPECT_NO_THROW(UtilFile::RecursiveDelete(Path("t")));
    EXPECT_TRUE(UtilFile::DirDelete(Path("t")));
    Touch("f.txt");
    UtilFile::FileDelete(Path("f.txt"));
    EXPECT_FALSE(fs::exists(Path("f.txt")));
    EXPECT_NO_THROW(UtilFile::FileDelete(Path("f.txt")));
}

TEST_F(UtilFileTest, CopyDirectoryFilesCopiesTreeSkippingDsStore) {
    Touch("src/a/1.txt", "one");
    Touch("src/.DS_Store");
    Touch("src/b/src/2.txt", "two");  // the source text repeated inside a name
    Touch("dst/a/1.txt", "old");
    std::string src = Path("src");
    EXPECT_TRUE(UtilFile::CopyDirectoryFiles(src, Path("dst")));
    EXPECT_EQ(AppFile::ReadAllText(Path("dst/a/1.txt")), "one");
    EXPECT_EQ(AppFile::ReadAllText(Path("dst/b/src/2.txt")), "two");
    EXPECT_FALSE(fs::exists(Path("dst/.DS_Store")));
    // A plain file stands where the destination directory has to be, so the copy cannot make it
    // and must answer false.
    Touch("blocked");
    EXPECT_FALSE(UtilFile::CopyDirectoryFiles(src, Path("blocked")));
}

TEST_F(UtilFileTest, ExchangeFilesConvertsTreeAndSurvivesABadFile) {
    RijndaelSettings s = UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, 128, "0123456789abcdef", "");
    // 32 bytes are two whole cipher blocks. The cipher adds no padding, so the 11 bytes of
    // bad.json cannot be encrypted; that file gets no output, and the rest of the tree is still
    // converted.
    Touch("in/x/good.json", std::string(32, 'g'));
    Touch("in/bad.json", "not a block");
    // 16 bytes would encrypt without error, so this file can be absent from the output only
    // because of its name.
    Touch("in/skip.meta", std::string(16, 'm'));
    UtilSecurity::ExchangeFiles(
        Path("in"), Path("out"),
        [](const Bytes& b, const RijndaelSettings& st) { return UtilSecurity::EncryptionBytes(b, st); }, s);
    Bytes enc = AppFile::ReadAllBytes(Path("out/x/good.json"));
    EXPECT_EQ(UtilSecurity::DecryptionBytes(enc, s), Bytes(32, 'g'));
    EXPECT_FALSE(fs::exists(Path("out/bad.json")));
    EXPECT_FALSE(fs::exists(Path("out/skip.meta")));
}

TEST_F(UtilFileTest, ConversionTextureDecodesOrStaysEmpty) {
    // Three bytes are no image, yet the result is still an object with width 0, so it can be read
    // without a null check.
    AssetRef<Texture2D> bad = UtilFile::ConversionTexture(Bytes{1, 2, 3});
    EXPECT_EQ(bad->width(), 0);
    EXPECT_EQ(bad->anisoLevel(), 0);
    // Unequal sides make swapped width and height show up.
    AssetRef<Texture2D> src = Texture2D::Create(3, 2);
    Bytes png = src->EncodeToPNG();
    AssetRef<Texture2D> t = UtilFile::ConversionTexture(png);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->anisoLevel(), 0);
}

TEST(UtilFileTextTest, TextAndBytesRoundTrip) {
    std::string text = "日本\0語";
    EXPECT_EQ(UtilFile::GetTextFromByte(UtilFile::GetByteFromText(text)), text);
}

namespace {
// Adds nothing to Component; it exists so that a routine has an owner to run on.
class CopyHost : public Component {};
}  // namespace

TEST_F(UtilFileTest, CopyDirectoryRoutineCopiesThenCallsBackThenWaitsAFrame) {
    Engine engine;
    SceneObject* o = SceneObject::Create("copier");
    CopyHost* host = o->AddComponent<CopyHost>();
    Touch("src/a/1.txt", "one");
    int calls = 0;
    RoutineId id = host->StartRoutine(UtilFile::CopyDirectory(Path("src"), Path("dst"), [&] { ++calls; }));
    EXPECT_EQ(calls, 1);  // the whole copy and the callback run in the first step
    EXPECT_EQ(AppFile::ReadAllText(Path("dst/a/1.txt")), "one");
    EXPECT_TRUE(engine.routines().IsRunning(id));
    // The routine is still suspended after its callback; this step resumes it and lets it finish.
    engine.Step(0.1);
    EXPECT_TRUE(engine.routines().IsDone(id));

    Touch("blocked");
    // Starting runs the first step at once, so the failure has already happened when the next line
    // checks the count, which is still 1 from the first copy.
    RoutineId failed = host->StartRoutine(UtilFile::CopyDirectory(Path("src"), Path("blocked"), [&] { ++calls; }));
    EXPECT_EQ(calls, 1);  // no callback when a directory could not be made
    engine.Step(0.1);
    EXPECT_TRUE(engine.routines().IsDone(failed));
}
