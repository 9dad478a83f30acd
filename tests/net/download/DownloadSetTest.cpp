/*
 * Checks how download sets are filled, counted and finished, and how the file manager picks the
 * tables it fetches. Tests put files, list rows and stored versions in place, add names to a set
 * and read back the order of its accesses. Names are collected first; Commit then works out what
 * is really missing, and Finish closes the set. The table tests share the TableRuleTest fixture,
 * which writes the table registry and replaces the queue where a whole update has to run.
 */
#include "data/kvs/AppKvsLocal.h"
#include "tests/net/file/StoreFixture.h"

using RT = DEFINE_APP::FILE::RESOURCE_TYPE;

namespace {
// A set with no completion callback, for tests that look only at its contents.
std::shared_ptr<ResourceDownLoad> NewSet(bool check = true) { return ResourceDownLoad::Create({}, check); }

}  // namespace

TEST_F(StoreFixture, WaveBankBeforeCueSheetAndBoundNamesAfterCommit) {
    auto set = NewSet();
    set->AddAcb("voice_chara_01.acb", CRI_BIND_TYPE::TEMP, true);
    set->AddAcb("bgm.acb", CRI_BIND_TYPE::NONE, true);
    // Each cue sheet brings in its wave bank and places it directly in front, so the .awb file is
    // there before the .acb that needs it.
    EXPECT_EQ(set->accessOrder(), (std::vector<std::string>{"cri_acb/voice_chara_01.awb", "cri_acb/voice_chara_01.acb",
                                                            "cri_acb/bgm.awb", "cri_acb/bgm.acb"}));
    EXPECT_TRUE(set->neetAcbFileList().empty());
    set->Commit();
    // Filled by Commit and not by adding. Only the sheet with a bind type is listed; bgm.acb was
    // added with NONE and stays out.
    EXPECT_EQ(set->neetAcbFileList(), std::vector<std::string>{"voice_chara_01.acb"});
}

TEST_F(StoreFixture, OneAccessPerFileNameFirstWins) {
    auto set = NewSet();
    auto first = set->AddImage("card/a.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    // The same file added through another method still gives back an access, but a separate one
    // that does not enter the set.
    auto second = set->AddResource(RT::IMAGE, "card/a.png", false, false, false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    ASSERT_EQ(set->accessOrder().size(), 1u);
    // The key is the resource folder plus the name given, so "card/a.png" is stored under
    // "image/card/a.png".
    EXPECT_EQ(set->accessList().at("image/card/a.png"), first);
    EXPECT_TRUE(first->isOnlyDownLoad);
    // Empty names add nothing and cause no failure, so the size stays at 1.
    set->AddImage("", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    set->AddMaster("");
    EXPECT_EQ(set->accessOrder().size(), 1u);
    // Music movies are not needed.
    set->AddUsm("music_movie_0001.usm");
    set->AddUsm("opening.usm");
    EXPECT_EQ(set->accessOrder().back(), "cri_usm/opening.usm");
    EXPECT_EQ(set->accessOrder().size(), 2u);
}

TEST_F(StoreFixture, HostileListNamesNeverBecomeAccesses) {
    auto rows = std::vector<std::shared_ptr<ResourceFileData>>{
        std::make_shared<ResourceFileData>(RT::IMAGE, "../../escape.png"),
        std::make_shared<ResourceFileData>(RT::IMAGE, "/abs.png"),
        std::make_shared<ResourceFileData>(RT::IMAGE, "image\\ok.png"),
        std::make_shared<ResourceFileData>(RT::CRI_ACB, "cri_acb/../../x.acb"),
    };
    auto set = NewSet();
    // The same rows go in through both list methods, as each of them has to filter names.
    set->AddResourceFileList(&rows);
    set->AddFileList(&rows, false);
    // "cri_acb/../../x.acb" keeps only its last component as a cue-sheet name.
    for (const auto& n : set->accessOrder()) EXPECT_EQ(n.find(".."), std::string::npos) << n;
    // The backslash becomes a slash, and the folder already in the name is not added a second
    // time.
    EXPECT_TRUE(set->accessList().count("image/ok.png"));
    // The methods that take a single name must hold to the same rule as the lists.
    set->AddMaster("../../m_card");
    set->AddAcb("../x.acb", CRI_BIND_TYPE::TEMP, true);
    set->AddCpk("/x.cpk", CRI_BIND_TYPE::TEMP, true);
    for (const auto& n : set->accessOrder()) EXPECT_EQ(n.find(".."), std::string::npos) << n;
}

TEST_F(StoreFixture, SizeThresholds) {
    struct Case {
        uint64_t size;
        int32_t count;
        bool hidden, ask;
    };
    // A size must be above the limit to ask, so the exact limit passes and one byte more asks. The
    // limit is 2097152 bytes, and 20971520 once the user has chosen to skip the question. With a
    // count of 0 that choice has no effect, so 2097153 asks again.
    for (const Case& c : std::vector<Case>{{2097152, 1, false, false},
                                           {2097153, 1, false, true},
                                           {20971520, 1, true, false},
                                           {20971521, 1, true, true},
                                           {2097153, 0, true, true},  // nothing counted: the option does not apply
                                           {0, 0, false, false}}) {
        EXPECT_EQ(ResourceDownLoad::IsAskFileSize(c.size, c.count, c.hidden), c.ask)
            << c.size << " " << c.count << " " << c.hidden;
    }
}

TEST_F(StoreFixture, CommitCountsOnlyMissingOrUnsoundFiles) {
    PutResourceList({Row("image/a.png", 20, Md5("a"), 1000), Row("image/b.png", 20, Md5("b"), 2000),
                     Row("image/c.png", 20, Md5("c"), 4000)});
    // The checksum of the content "a" matches its row, so this file needs no download.
    Put("image/a.png", "a");          // sound
    Put("image/b.png", "corrupted");  // unsound
    auto set = NewSet();
    set->AddImage("a.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    set->AddImage("b.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    set->AddImage("c.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    // A name without a row in the list has no known size. It is still fetched, so it raises the
    // count but not the total.
    set->AddImage("unlisted.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    set->Commit();
    // b.png is stored with the wrong content and c.png is absent: 2000 + 4000 = 6000. The 1000 of
    // a.png is left out.
    EXPECT_EQ(set->totalFileSize, 6000u);
    EXPECT_EQ(set->totalCount(), 3);  // the sound only-download file ended at once

    bool asked = false, called = false;
    NetServices::Get().isFileSizeModalHidden = [] { return false; };
    auto big = NewSet();
    // One byte above the lower limit, with the skip choice off, so the question has to appear.
    PutResourceList({Row("image/big.png", 20, "x", 2097153)});
    big->AddImage("big.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
    big->ChcksFileSizeModal([&] { called = true; });
    auto& modals = static_cast<StandinModals&>(*NetServices::Get().modals);
    asked = modals.top() != nullptr;
    ASSERT_TRUE(asked);
    EXPECT_EQ(modals.top()->modalSpec.title, "ダウンロード確認");
    EXPECT_NE(modals.top()->modalSpec.message.find("ファイルサイズ："), std::string::npos);
    // The callback waits for the answer and runs only once the dialog's Done button is pressed.
    EXPECT_FALSE(called);
    ASSERT_TRUE(modals.Press(StandinModals::Slot::Done));
    EXPECT_TRUE(called);
}

TEST_F(StoreFixture, AllPresentSetFinishesAfterBackgroundReads) {
    Put("cri_acb/a.acb", "acb");
    Put("cri_acb/a.awb", "awb");
    bool finished = false;
    auto set = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { finished = true; }, true);
    set->AddAcb("a.acb", CRI_BIND_TYPE::TEMP, true);
    set->Commit();
    // Both files are present, so nothing is left to download, yet the set still has to finish by
    // itself.
    EXPECT_EQ(set->totalCount(), 0);
    Host();
    set->Finish();
    RunUntil([&] { return finished; }, 100);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(set->isBackgroundDoing);
}

// ---------------------------------------------------------------- tables

class TableRuleTest : public StoreFixture {
protected:
    // Writes the registry with the given rows. The loaded master tables are reset afterwards, so
    // the next question works from the new text and not from an earlier one.
    void Registry(const std::vector<std::string>& rows) {
        std::string text = "{\"list\":[";
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        Put("json/admin_table_management.json", text + "]}");
        MasterDataPack::Reset();
    }
    // Builds one registry row. The revision, the need flag and the date are what the fetch rules
    // look at in these tests, so they can be set; the two sizes are fixed.
    static std::string Reg(const std::string& t, int rev, int need = 1, const std::string& date = "2026-01-01") {
        return "{\"table_name\":\"" + t + "\",\"revision\":" + std::to_string(rev) +
               ",\"front_need_flg\":" + std::to_string(need) + ",\"cache_create_date\":\"" + date +
               "\",\"file_size\":10,\"file_size_encrypt\":16}";
    }
    // Fills a new set and only reads its order. The set is never committed, so asking for a plan
    // fetches nothing. Without names, every table in the registry is considered.
    std::vector<std::string> Planned(const std::optional<std::vector<std::string>>& names = std::nullopt) {
        auto set = ResourceDownLoad::Create({}, true);
        fm().AddResourceDLUpdateTabe(*set, names);
        return set->accessOrder();
    }
};

TEST_F(TableRuleTest, WhichTablesAreFetched) {
    // Each row tests one rule. m_changed goes from 4 to 5 and is fetched; m_never_stored has a
    // file but no stored version and is fetched; m_missing agrees at 2 but has no file and is
    // fetched. m_same agrees and stays. m_no_date has an empty date, m_not_front is flagged 0 and
    // Bad-Name is no valid table name, so these are skipped, as are the two admin tables.
    Registry({Reg("admin_table_management", 9), Reg("admin_resource", 9), Reg("m_same", 4), Reg("m_changed", 5),
              Reg("m_never_stored", 1), Reg("m_no_date", 1, 1, ""), Reg("m_not_front", 1, 0), Reg("m_missing", 2),
              Reg("Bad-Name", 1)});
    for (const char* t : {"admin_resource", "m_same", "m_changed", "m_never_stored", "m_no_date", "m_not_front"})
        Put(std::string("json/") + t + ".json", "{\"list\":[]}");
    auto& kvs = AppKvsLocal::instance();
    kvs.SetTableVersion("m_same", 4);
    kvs.SetTableVersion("m_changed", 4);
    kvs.SetTableVersion("m_missing", 2);
    EXPECT_EQ(Planned(),
              (std::vector<std::string>{"json/m_changed.json", "json/m_never_stored.json", "json/m_missing.json"}));
    // A list of names narrows the plan: the two other tables that are due drop out.
    EXPECT_EQ(Planned(std::vector<std::string>{"m_changed"}), std::vector<std::string>{"json/m_changed.json"});
    // The admin tables go by version, never by revision; a missing file is fetched.
    EXPECT_FALSE(fm().IsUpdateTableRevision("admin_table_management"));
    std::filesystem::remove(root + "json/admin_resource.json");
    EXPECT_TRUE(fm().IsUpdateTableRevision("admin_resource"));
}

TEST_F(TableRuleTest, DisabledUpdateCallsBackAtOnceAndTouchesNoVersion) {
    int calls = 0;
    fm().versionMaster = 12;
    // An error would add 100, so a result of 1 means exactly one call and without an error.
    fm().UpdateDatabase([&](std::optional<AppError> e) { calls += e ? 100 : 1; }, false,
                        DEFINE_APP::ACCESS::LOADER_TYPE::None, std::nullopt);
    EXPECT_EQ(calls, 1);
    // The server's version is 12, but the stored one still reads -1, the answer for a table never
    // stored.
    EXPECT_EQ(AppKvsLocal::instance().GetTableVersion("admin_table_management"), -1);
}

TEST_F(TableRuleTest, AgreeingVersionsQueueAnEmptyRegistrySetThenTheChangedTables) {
    Registry({Reg("m_card", 3)});
    Put("json/admin_resource.json", "{\"list\":[]}");
    auto& kvs = AppKvsLocal::instance();
    // Both admin versions agree with the ones set below and both files exist, so the first set has
    // nothing to fetch. m_card has no stored version and falls to the second set.
    kvs.SetTableVersion("admin_table_management", 12);
    kvs.SetTableVersion("admin_resource", 5);
    fm().versionMaster = 12;
    fm().versionResource = 5;
    std::vector<std::vector<std::string>> queued;
    // Stands in for the download queue. The order is noted first, then Commit and Finish close the
    // set, which lets the update move on to its next stage.
    FileManager::hooks().queueSet = [&](const std::shared_ptr<ResourceDownLoad>& set, DEFINE_APP::ACCESS::LOADER_TYPE) {
        queued.push_back(set->accessOrder());
        set->Commit();
        set->Finish();
    };
    Host();
    bool done = false;
    fm().UpdateDatabase([&](std::optional<AppError> e) { done = !e; }, true, DEFINE_APP::ACCESS::LOADER_TYPE::None,
                        std::nullopt);
    RunUntil([&] { return done; }, 50);
    ASSERT_TRUE(done);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_TRUE(queued[0].empty());
    EXPECT_EQ(queued[1], std::vector<std::string>{"json/m_card.json"});

    // Removing the registry file by hand fetches it although the versions agree.
    std::filesystem::remove(root + "json/admin_table_management.json");
    queued.clear();
    // Only the first queued set matters here. It is checked right after the call, so the result is
    // ignored.
    fm().UpdateDatabase([](std::optional<AppError>) {}, true, DEFINE_APP::ACCESS::LOADER_TYPE::None, std::nullopt);
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0], std::vector<std::string>{"json/admin_table_management.json"});
}

TEST_F(StoreFixture, TheStoredSkipChoiceRaisesTheLimit) {
    // Exactly the raised limit: above the normal limit, so it asks by default, but not above the
    // raised one, so it passes once the choice is stored.
    PutResourceList({Row("image/big.png", 20, "x", 20971520)});
    auto& svc = NetServices::Get();
    ASSERT_TRUE(svc.isFileSizeModalHidden);  // installed with the store
    auto& modals = static_cast<StandinModals&>(*svc.modals);
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        AppKvsLocal::instance().setIsFileSizeModalHidden(hidden);
        // Drops the dialog left open by the first round, which would otherwise be taken for one
        // from this round.
        modals.open.clear();
        bool called = false;
        auto set = ResourceDownLoad::Create({}, true);
        set->AddImage("big.png", DEFINE_APP::ACCESS::LOADER_TYPE::None);
        set->ChcksFileSizeModal([&] { called = true; });
        // Exactly one of the two happens: either the dialog opens and the callback waits, or no
        // dialog appears and the callback runs at once.
        EXPECT_EQ(modals.top() != nullptr, !hidden);
        EXPECT_EQ(called, hidden);
    }
}
