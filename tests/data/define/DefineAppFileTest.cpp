/*
 * Checks how resource names become local paths, and how those paths and types are read back. A
 * resource type and a relative name give a path below a cached root in the app's data directory,
 * or a bare hash when name hashing is switched on. The stored name gives the type again, and the
 * type with the encryption switch gives the code type. The root and the switch source are
 * process-wide, so tests that change them must put them back. The remaining tests pin down fixed
 * names, formats and patterns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "base/text/Format.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "engine/platform/AppPaths.h"

namespace {

namespace FILE_ = DEFINE_APP::FILE;
using DEFINE_APP::ACCESS::ResourceSwitches;
using FILE_::CODE_TYPE;
using FILE_::RESOURCE_TYPE;

// Gives each test a data directory of its own and puts the process-wide path and switch state back
// afterwards.
class DefineAppFilePaths : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() / ("define_file_test_" + std::to_string(::getpid()));
        AppPaths::Configure(dataDir_.string());
        // The root is cached, so it has to be dropped after Configure; a root cached earlier would
        // still point at the old directory.
        FILE_::ResetTempPath();
        root_ = AppPaths::persistentDataPath() + "/AppTemp/";
    }
    void TearDown() override {
        // An empty function removes the installed source, which brings back the default switches.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource({});
        FILE_::ResetTempPath();
        AppPaths::Reset();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, for example when the
        // test never created the directory.
        std::filesystem::remove_all(dataDir_, ec);
    }
    static void UseSwitches(bool encrypted, bool nameHash) {
        // Captures by value, because the stored function is called after this one has returned and
        // its parameters are gone.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([=] { return ResourceSwitches{encrypted, nameHash}; });
    }

    std::filesystem::path dataDir_;
    // The expected root, ending in a slash, so expectations can append a relative path directly.
    std::string root_;
};

TEST_F(DefineAppFilePaths, StoredNamesLieUnderTheRootByType) {
    EXPECT_EQ(FILE_::TEMP_PATH(), root_);
    EXPECT_EQ(FILE_::GetTempPath(RESOURCE_TYPE::IMAGE, "card/card_10011001_stand_1.png"),
              root_ + "image/card/card_10011001_stand_1.png");
    EXPECT_EQ(FILE_::GetTempPathCriAcf(), root_ + "cri_acf/morvel_sound.acf");
    EXPECT_EQ(FILE_::GetTempPathDb("local.db"), root_ + "db/local.db");
    EXPECT_EQ(FILE_::GetTempPathCriAcb("se_main.acb"), root_ + "cri_acb/se_main.acb");
    EXPECT_EQ(FILE_::GetTempPathCriCpk("a.cpk"), root_ + "cri_cpk/a.cpk");
    // Asset bundles get a platform directory as well as their type directory.
    EXPECT_EQ(FILE_::GetTempPath(RESOURCE_TYPE::UNITY_ASSET, "actor/0001.unity3d"),
              root_ + "asset/android/actor/0001.unity3d");
    // Takes the bare table name and adds both the directory and the .json ending.
    EXPECT_EQ(FILE_::GetMasterRootPath("m_card"), root_ + "json/m_card.json");
    EXPECT_EQ(FILE_::PATCH_TEMP_PATH(), root_ + "dev_patch/temp/");
    EXPECT_EQ(FILE_::STREAMING_ASSET_PATH(), AppPaths::builtinDataPath() + "/data");
}

TEST_F(DefineAppFilePaths, HashedNamesAreTheMd5OfTheRelativePathWithoutDirectory) {
    UseSwitches(true, true);
    // The hash replaces the whole relative path, so type directory, subdirectory and extension are
    // all gone from the stored name.
    EXPECT_EQ(FILE_::GetFilePath(RESOURCE_TYPE::IMAGE, "card/card_10011001_stand_1.png", true),
              "7a066d2332bc9f23f3143bb05c76cfa5");
    EXPECT_EQ(FILE_::GetTempPath(RESOURCE_TYPE::IMAGE, "card/card_10011001_stand_1.png"),
              root_ + "7a066d2332bc9f23f3143bb05c76cfa5");
    // Unhashed forms and names already hashed stay as they are.
    EXPECT_EQ(FILE_::GetFilePath(RESOURCE_TYPE::IMAGE, "card/x.png", false), "image/card/x.png");
    // Here the flag says that the name is hashed already, so it is returned untouched instead of
    // being hashed twice.
    EXPECT_EQ(FILE_::HashFilename("image/card/x.png", true), "image/card/x.png");
    // Master tables are fetched and read by their plain name.
    EXPECT_EQ(FILE_::GetMasterRootPath("m_card"), root_ + "json/m_card.json");
}

TEST_F(DefineAppFilePaths, ResetTempPathFollowsANewDataDirectory) {
    // This read fills the cache that the next expectations depend on.
    EXPECT_EQ(FILE_::TEMP_PATH(), root_);
    std::filesystem::path other = dataDir_ / "other";
    // Configure alone does not move the root: TEMP_PATH keeps the old value until ResetTempPath is
    // called. The new directory lies inside dataDir_, so TearDown removes it too.
    AppPaths::Configure(other.string());
    EXPECT_EQ(FILE_::TEMP_PATH(), root_) << "the root is cached until reset";
    FILE_::ResetTempPath();
    EXPECT_EQ(FILE_::TEMP_PATH(), AppPaths::persistentDataPath() + "/AppTemp/");
    EXPECT_NE(FILE_::TEMP_PATH(), root_);
}

TEST(DefineAppFileJoin, RefusesNamesThatLeaveTheRoot) {
    // The explicit length 3 keeps the embedded null character; built from the literal alone, the
    // string would end after "a". "a/.." is refused although it would not climb above the root, so
    // a ".." part is enough for refusal.
    const std::string hostile[] = {"../secret", "card/../../x.png",     "/etc/passwd",
                                   "..",        std::string("a\0b", 3), "a/.."};
    for (const auto& name : hostile) {
        EXPECT_THROW(FILE_::JoinPath("image/", name), std::invalid_argument) << name;
        // The same names must fail through the public path builder too, not just in the join
        // itself.
        EXPECT_THROW(FILE_::GetFilePath(RESOURCE_TYPE::IMAGE, name, false), std::invalid_argument) << name;
    }
    EXPECT_THROW(FILE_::GetMasterRootPath("../m_card"), std::invalid_argument);

    const struct {
        const char* left;
        const char* right;
        const char* joined;
    } fine[] = {
        {"image/", "a..b.png", "image/a..b.png"},
        {"image/", ".hidden", "image/.hidden"},
        {"image", "card/x.png", "image/card/x.png"},
        {"image/", "", "image/"},
        {"", "x", "x"},
    };
    // A slash is added just where one is missing: "image" gains one, "image/" does not, and an
    // empty left side gives "x", not "/x". Dots inside a name, as in "a..b.png", are fine because
    // they are not a whole path part.
    for (const auto& c : fine) EXPECT_EQ(FILE_::JoinPath(c.left, c.right), c.joined) << c.right;
}

TEST(DefineAppFileTypes, ResourceTypeOfAStoredName) {
    const struct {
        const char* name;
        RESOURCE_TYPE type;
    } cases[] = {
        {"json/m_card.json", RESOURCE_TYPE::MASTER},
        {"db/local.db", RESOURCE_TYPE::DB},
        {"image/card/card_10011001_stand_1.png", RESOURCE_TYPE::IMAGE},
        {"asset/android/actor/0001.unity3d", RESOURCE_TYPE::UNITY_ASSET},
        {"asset/ios/actor/0001.unity3d", RESOURCE_TYPE::MASTER},
        {"cri_acf/morvel_sound.acf", RESOURCE_TYPE::CRI_ACF},
        {"cri_acb/preset_general.awb", RESOURCE_TYPE::CRI_ACB},
        {"cri_usm/music_movie_0001.usm", RESOURCE_TYPE::CRI_USM},
        {"dev_patch/x", RESOURCE_TYPE::DEV_PATCH},
        {"image", RESOURCE_TYPE::MASTER},
        {"7a066d2332bc9f23f3143bb05c76cfa5", RESOURCE_TYPE::MASTER},
        {"", RESOURCE_TYPE::MASTER},
    };
    // The leading directory decides, and MASTER is the answer for whatever is not recognised. So
    // "image" without a slash, the ios asset path and a hashed name all give MASTER: the type
    // cannot be recovered from a hash.
    for (const auto& c : cases) EXPECT_EQ(FILE_::GetResourceType(c.name), c.type) << c.name;
}

TEST(DefineAppFileTypes, CodeTypeFollowsTheEncryptionSwitch) {
    const struct {
        RESOURCE_TYPE type;
        // The expected code while encryption is on. Databases, atlas archives, the CRI sound and
        // movie files and patches stay NONE even then.
        CODE_TYPE whenEncrypted;
    } cases[] = {
        {RESOURCE_TYPE::MASTER, CODE_TYPE::AES},     {RESOURCE_TYPE::DB, CODE_TYPE::NONE},
        {RESOURCE_TYPE::IMAGE, CODE_TYPE::AES},      {RESOURCE_TYPE::UNITY_ASSET, CODE_TYPE::AES},
        {RESOURCE_TYPE::ATLAS_ZIP, CODE_TYPE::NONE}, {RESOURCE_TYPE::CRI_CPK, CODE_TYPE::NONE},
        {RESOURCE_TYPE::CRI_ACF, CODE_TYPE::NONE},   {RESOURCE_TYPE::CRI_ACB, CODE_TYPE::NONE},
        {RESOURCE_TYPE::CRI_USM, CODE_TYPE::NONE},   {RESOURCE_TYPE::MUSIC_JSON, CODE_TYPE::AES},
        {RESOURCE_TYPE::MUSIC_CLIP, CODE_TYPE::AES}, {RESOURCE_TYPE::TEXT, CODE_TYPE::AES},
        {RESOURCE_TYPE::DEV_PATCH, CODE_TYPE::NONE},
    };
    // Without a server setting installed, the production switches apply.
    DEFINE_APP::ACCESS::SetResourceSwitchesSource({});
    for (const auto& c : cases) EXPECT_EQ(FILE_::GetResourceCodeType(c.type), c.whenEncrypted) << EnumName(c.type);

    DEFINE_APP::ACCESS::SetResourceSwitchesSource([] { return ResourceSwitches{false, false}; });
    // With the switch off, the same types must all give NONE, including those that were AES above.
    for (const auto& c : cases) EXPECT_EQ(FILE_::GetResourceCodeType(c.type), CODE_TYPE::NONE) << EnumName(c.type);
    // This test has no fixture to clean up after it, so it removes its own source; otherwise later
    // tests would run with encryption off.
    DEFINE_APP::ACCESS::SetResourceSwitchesSource({});
}

TEST(DefineAppFileNames, ItemSpriteNames) {
    const struct {
        int32_t type, id;
        // Changes the small name for some types: type 2 with id 5 gives "item_small_2_1" when
        // separated and "item_small_2_0" when not. The large name stays the same in both pairs
        // that differ just in this flag.
        bool separated;
        const char* large;
        const char* small;
    } cases[] = {
        {99, 5, false, "item_2_0", "item_small_99_5"},  {99, 5, true, "item_2_0", "item_small_99_5"},
        {6, 5, false, "item_6_5", "item_small_6_5"},    {2, 5, true, "item_2_0", "item_small_2_1"},
        {2, 5, false, "item_2_0", "item_small_2_0"},    {1, 8, true, "item_1_0", "item_small_1_1"},
        {3, 5, true, "item_3_0", "item_small_3_5"},     {4, 5, true, "item_4_0", "item_small_4_0"},
        {9, 5, false, "item_9_0", "item_small_9_5"},    {10, 5, false, "item_10_0", "item_small_10_5"},
        {11, 5, false, "item_11_0", "item_small_11_5"}, {9999, 3, true, "item_9999_0", "item_small_9999_0"},
        {12, 7, false, "item_12_7", "item_small_12_7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id) + (c.separated ? " separated" : ""));
        // Types 6 and 12 carry the item id in the large name, while the other rows end in 0. Type
        // 99 borrows the picture of type 2, giving "item_2_0".
        EXPECT_EQ(FILE_::GetItemAtlasSpriteName(c.type, c.id, c.separated), c.large);
        // The small name keeps type 99 as it is and uses the id more often: type 3 with id 5 gives
        // "item_small_3_5", where the large name ends in 0.
        EXPECT_EQ(FILE_::GetItemSmallAtlasSpriteName(c.type, c.id, c.separated), c.small);
    }
}

TEST(DefineAppFileNames, ImageNameFormatsFillTheirIds) {
    using T = FILE_::IMAGE_TYPE;
    const auto& names = FILE_::FORMAT_IMAGE_NAMES();
    EXPECT_EQ(Format(names.at(T::CARD_STAND_NORMAL), 10011001), "card/card_10011001_stand_1.png");
    // Padding belongs to each format: here 12 becomes 000012 and 3 becomes 03, while CARD_M below
    // writes its numbers unpadded.
    EXPECT_EQ(Format(names.at(T::ACTOR_CHARACTER), 12, 3), "actor/000012/actor_base_03.png");
    EXPECT_EQ(Format(names.at(T::CARD_SIGN_M), 7, 2), "card_sign/card_sign_007_02_m.png");
    EXPECT_EQ(Format(names.at(T::CARD_M), 1001, 2), "card/card_1001_2_m.jpg");
    EXPECT_EQ(Format(names.at(T::TUTORIAL_THUMBNAIL), 3), "tutorial/thumbnail/tutorial_chara_03.jpg");
    EXPECT_EQ(Format(FILE_::FILE_NAME::CRI_ACB_CHARA_VOICE, 7), "voice_chara_07.acb");
    EXPECT_EQ(Format(FILE_::FORMAT_MUSIC_SCORE_NAME, 12, 3), "music_score_0012_03.json");
    // Every image type has a name.
    for (const auto& e : EnumNames<T>::entries) EXPECT_TRUE(names.count(e.value)) << e.name;
}

TEST(DefineAppFileNames, FixedLists) {
    const auto& movies = FILE_::FILE_NAME::CRI_USM_HASH();
    // A fatal check, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(movies.at(FILE_::MOVIE_TYPE::WORLD).size(), 10u);
    EXPECT_EQ(movies.at(FILE_::MOVIE_TYPE::WORLD).front(), "tutorial_world_01.usm");
    EXPECT_EQ(movies.at(FILE_::MOVIE_TYPE::WORLD).back(), "tutorial_world_10.usm");
    ASSERT_EQ(movies.at(FILE_::MOVIE_TYPE::OPENING).size(), 7u);
    EXPECT_EQ(movies.at(FILE_::MOVIE_TYPE::OPENING).back(), "tutorial_op_07.usm");

    const auto& must = FILE_::FILE_NAME::MUST_FILES();
    ASSERT_EQ(must.size(), 3u);
    const char* expected[] = {"cri_acb/preset_general.acb", "cri_acb/bgm_general.acb", "cri_acb/se_main.acb"};
    // Compares by position, so the order of the list is fixed along with its contents.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(must[i].type, RESOURCE_TYPE::CRI_ACB);
        EXPECT_EQ(must[i].fileName, expected[i]);
    }
}

TEST(DefineAppFileNames, NamePatterns) {
    const struct {
        std::string_view pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {FILE_::REGEX_ACB_VOICE, "cri_acb/VOICE_0001.acb", true},
        {FILE_::REGEX_ACB_VOICE, "cri_acb/VOICE_001.acb", false},
        {FILE_::REGEX_ACB_VOICE, "x/cri_acb/VOICE_0001.acb", false},
        {FILE_::REGEX_ACB_ADVSE, "cri_acb/ADVSE_07.acb", true},
        {FILE_::REGEX_MUSIC_MOVIE, "cri_usm/music_movie_0012.usm", true},
        {FILE_::REGEX_MUSIC_MOVIE, "cri_usm/tutorial_op_01.usm", false},
    };
    // regex_search accepts a match anywhere in the text, so the refusal of
    // "x/cri_acb/VOICE_0001.acb" shows that the pattern itself is tied to the start. The number of
    // digits counts as well: VOICE_001 is one short.
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(c.name, std::regex(std::string(c.pattern))), c.matches) << c.name;
}

}  // namespace
