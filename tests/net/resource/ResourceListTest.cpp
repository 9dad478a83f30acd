/*
 * Checks how the stored resource list is filtered and looked up, how accesses turn names into
 * local names and download addresses, and which bytes pass as a master table. Most tests put a
 * file into the store and then ask a pack singleton, which reads the file when it is first needed.
 * That makes order matter: the encryption setting is switched only after a plain list is loaded,
 * and a registry stored late is seen after a reset. The path tests set the server and content
 * versions first, because the addresses are built from them.
 */
#include "data/define/AppConfig.h"
#include "data/security/AppFileCipher.h"
#include "net/access/DefineAppAccess.h"
#include "net/resource/MasterAccess.h"
#include "net/resource/ResourceAccess.h"
#include "tests/net/file/StoreFixture.h"

using RT = DEFINE_APP::FILE::RESOURCE_TYPE;

namespace {
// A null list gives an empty result, so a comparison with expected names also fails cleanly when
// no list was loaded.
std::vector<std::string> Names(const ResourceDataPack::RowList* rows) {
    std::vector<std::string> out;
    if (rows)
        for (const auto& r : *rows) out.push_back(r->file_name);
    return out;
}
}  // namespace

// The columns after the MD5 are size, platform and remove flag. Platforms 0, 2 and 3 pass and 1 is
// left out of the file list. Type 80 rows, the master tables, appear in neither list, whatever
// their flag.
TEST_F(StoreFixture, ListFiltersByPlatformRemoveFlagAndMasterType) {
    PutResourceList({
        Row("image/all.png", 20, "m1", 1, 0),
        Row("image/ios.png", 20, "m2", 1, 1),
        Row("image/android.png", 20, "m3", 1, 2),
        Row("image/both.png", 20, "m4", 1, 3),
        Row("image/removed_ios.png", 20, "m5", 1, 1, 1),
        Row("image/removed_all.png", 20, "m6", 1, 0, 1),
        Row("json/m_card.json", 80, "m7", 1, 0, 0),
        Row("json/m_old.json", 80, "m8", 1, 0, 1),
    });
    auto& pack = ResourceDataPack::instance();
    EXPECT_EQ(Names(pack.fileAllList()),
              (std::vector<std::string>{"image/all.png", "image/android.png", "image/both.png"}));
    // Removal ignores the platform: removed_ios.png has platform 1 and is still listed, so a file
    // this platform would not fetch can still be cleared.
    EXPECT_EQ(Names(pack.fileRemoveList()),
              (std::vector<std::string>{"image/removed_ios.png", "image/removed_all.png"}));
    // Lookup by name follows the same filter: a row of another platform, a removed row and a
    // master table are all unknown to it.
    EXPECT_FALSE(pack.GetResourceFileOne("image/ios.png"));
    EXPECT_FALSE(pack.GetResourceFileOne("image/removed_all.png"));
    EXPECT_FALSE(pack.GetResourceFileOne("json/m_card.json"));
    EXPECT_EQ(pack.GetResourceFileMd5Value("image/both.png"), "m4");
    EXPECT_FALSE(pack.GetResourceFileMd5Value(""));
    // None of these names is among the rows stored above, so the must list does not depend on the
    // downloaded list.
    EXPECT_EQ(Names(pack.fileMustList()), (std::vector<std::string>{"cri_acb/preset_general.acb",
                                                                    "cri_acb/bgm_general.acb", "cri_acb/se_main.acb"}));
}

// The MD5 depends on the type code: type 20 switches to "enc", while type 52 keeps "plain2". The
// size does not: both answer 16 instead of 10.
TEST_F(StoreFixture, EncryptedSettingChoosesEncryptedMd5ByCodeTypeAndEncryptedSizeAlways) {
    PutResourceList({Row("image/a.png", 20, "plain", 10, 0, 0, "enc", 16),
                     Row("cri_acb/a.acb", 52, "plain2", 10, 0, 0, "enc2", 16)});
    // The list file itself is plain here; switch after loading it.
    auto& pack = ResourceDataPack::instance();
    ASSERT_TRUE(pack.fileAllList());
    // Rows loaded under the plain setting now give encrypted values, so the choice is made when
    // asked and not when loaded.
    SetEncrypted(true);
    EXPECT_EQ(pack.GetResourceFileMd5Value("image/a.png"), "enc");
    EXPECT_EQ(pack.GetResourceFileOne("image/a.png")->fileSize(), 16);
    EXPECT_EQ(pack.GetResourceFileMd5Value("cri_acb/a.acb"), "plain2");
    EXPECT_EQ(pack.GetResourceFileOne("cri_acb/a.acb")->fileSize(), 16);
}

// A failed load is not remembered. The list is first absent, then cut off, and once a whole file
// is stored the next question reads it without any reset.
TEST_F(StoreFixture, MissingOrMalformedListAnswersNoneAndLoadsOnceFixed) {
    auto& pack = ResourceDataPack::instance();
    EXPECT_FALSE(pack.fileAllList());
    Put("json/admin_resource.json", "{\"list\": [ {\"file_name\": ");
    EXPECT_FALSE(pack.fileAllList());
    EXPECT_FALSE(pack.GetResourceFileMd5Value("image/a.png"));
    EXPECT_FALSE(pack.isLoaded());
    Put("json/admin_resource.json", "{\"list\": [" + Row("image/a.png", 20, "m") + "]}");
    EXPECT_EQ(pack.GetResourceFileMd5Value("image/a.png"), "m");
}

// The second row neither overwrites the MD5 nor adds a second entry to the list.
TEST_F(StoreFixture, DuplicateRowsKeepTheFirst) {
    PutResourceList({Row("image/a.png", 20, "first"), Row("image/a.png", 20, "second")});
    EXPECT_EQ(ResourceDataPack::instance().GetResourceFileMd5Value("image/a.png"), "first");
    EXPECT_EQ(Names(ResourceDataPack::instance().fileAllList()), std::vector<std::string>{"image/a.png"});
}

// Gives the accesses a production server and distinct versions, 33 for resources and 120 for
// master data, so a mix-up shows in the address.
class ResourcePathTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        DEFINE_APP::ACCESS::ResetServerPathList();
        // {0} becomes the kind of content, resources or master, and {1} its version.
        DEFINE_APP::ACCESS::ConfigureProduction("https://api.example.test", "https://cdn.example.test/{0}/{1}/");
        APP_CONFIG::SERVER_TYPE = DEFINE_APP::ACCESS::SERVER_TYPE::PRODUCT;
        fm().versionResource = 33;
        fm().versionMaster = 120;
        // Takes the master version first, the reverse of the two assignments above.
        DEFINE_APP::ACCESS::SetContentVersions(120, 33);
    }
    void TearDown() override {
        DEFINE_APP::ACCESS::ResetServerPathList();
        StoreFixture::TearDown();
    }
};

TEST_F(ResourcePathTest, ImagePathsAndAddressesOnProduction) {
    auto a = ResourceAccess::Create(RT::IMAGE, "card/card_1.png");
    EXPECT_EQ(a->fileName, "image/card/card_1.png");
    EXPECT_EQ(a->localPath, root);
    EXPECT_EQ(a->GetWWWUrl(), "https://cdn.example.test/resources/33/image/card/card_1.png");
    EXPECT_TRUE(a->isMemoryCash);
    EXPECT_TRUE(a->isCash);
    EXPECT_EQ(a->timeOut, 1200.0f);

    // This name already begins with its type folder, so none is put in front; backslashes become
    // slashes.
    auto full = ResourceAccess::Create(RT::CRI_ACB, "cri_acb\\sub\\x.acb", {}, {}, false, true);
    EXPECT_EQ(full->fileName, "cri_acb/sub/x.acb");
    EXPECT_FALSE(full->isMemoryCash);

    auto t = TextAccess::Create("story/s1.txt", {});
    EXPECT_EQ(t->fileName, "text/story/s1.txt");
}

// A bare table name gains the json folder and the extension. Names that bring their own path or
// extension throw, so no access is made for them.
TEST_F(ResourcePathTest, MasterTablePathsSizesAndRefusedNames) {
    auto m = MasterAccess::Create("m_card");
    EXPECT_EQ(m->fileName, "json/m_card.json");
    EXPECT_EQ(m->GetWWWUrl(), "https://cdn.example.test/master/120/json/m_card.json");
    EXPECT_TRUE(m->isOnlyDownLoad);
    EXPECT_TRUE(m->isDeleteCash);
    EXPECT_EQ(m->fileSize(), 0);  // no registry stored yet
    Put("json/admin_table_management.json",
        R"({"list":[{"table_name":"m_card","revision":3,"front_need_flg":1,"cache_create_date":"x","file_size":5,"file_size_encrypt":16}]})");
    // The same access now answers 5, so the size is looked up at each call and not fixed at
    // creation.
    MasterDataPack::Reset();
    EXPECT_EQ(m->fileSize(), 5);  // this store keeps resources plain
    EXPECT_THROW(MasterAccess::Create("../m_card"), std::invalid_argument);
    EXPECT_THROW(MasterAccess::Create("m_card.json"), std::invalid_argument);
}

TEST_F(StoreFixture, OnlyPlainTableDocumentsPass) {
    EXPECT_TRUE(MasterAccess::IsTableDocument(B(R"({"list":[]})")));
    EXPECT_FALSE(MasterAccess::IsTableDocument(B(R"({"list":[)")));
    EXPECT_FALSE(MasterAccess::IsTableDocument(B("")));
    SetEncrypted(true);
    // The JSON has 11 characters, and five spaces bring it to 16, one whole cipher block. Trailing
    // spaces do not disturb the parser.
    auto enc = UtilSecurity::EncryptionBytes(B(std::string(R"({"list":[]})") + std::string(5, ' ')),
                                             AppFileCipher::RIJINDAEL_MANAGED());
    EXPECT_TRUE(MasterAccess::IsTableDocument(enc));
    // One changed byte garbles the block on decryption, so what comes out no longer parses.
    enc[3] ^= 0x5a;
    EXPECT_FALSE(MasterAccess::IsTableDocument(enc));
    // Eleven bytes are not a whole number of 16-byte blocks.
    EXPECT_FALSE(MasterAccess::IsTableDocument(B("not sixteen")));
}

// The check keeps nothing of what it read: the first lookup reads the stored
// file as it is then, replaced or damaged after the check.
TEST_F(StoreFixture, TheFirstLookupReadsTheStoredFileAsItIsThen) {
    ASSERT_TRUE(MasterAccess::IsTableDocument(B(R"({"list":[{"id":1}]})")));
    Put("json/m_card.json", R"({"list":[{"id":1},{"id":2}]})");
    AppDataPtr doc = MasterDataPack::instance().GetJson("m_card");
    ASSERT_NE(doc, nullptr);
    // Two rows, although the checked document had one: the answer comes from the file.
    EXPECT_EQ(doc->Item("list")->Count().value_or(0), 2);
    Put("json/m_card.json", R"({"list":[{"id":)");
    // No reset stands between the two calls, so GetJson does not hand back the document it parsed
    // before.
    EXPECT_EQ(MasterDataPack::instance().GetJson("m_card"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(DataPack::TablePath("m_card")));  // forgotten, fetched again later
}
