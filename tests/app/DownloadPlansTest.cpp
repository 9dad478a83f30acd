// The fixed download plans of the wired client, read from the sample world's
// masters and player: what the preparation page fetches, and that the
// stand-in publishes every file of it (a missing one would stop the page on
// its retry dialog).

#include <gtest/gtest.h>

#include "net/download/MultiResourceDownload.h"
#include "tests/app/WiredClientFixture.h"

namespace {

class DownloadPlansTest : public wired_test::WiredClientTest {
protected:
    void SetUp() override {
        WiredClientTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FetchMasters({"m_chara", "m_chara_voice", "m_home_bg", "m_item_group", "m_item_group_info",
                                  "m_shop", "m_config", "m_tutorial_step", "m_card"}));
        // The favourite line-up, as the home screen's answer brings it.
        ASSERT_TRUE(FetchUserTables("user_favorite_deck,user_card"));
    }
    // The files of a set, master tables aside.
    static std::vector<std::string> Files(const ResourceDownLoad& set) {
        std::vector<std::string> out;
        for (const std::string& name : set.accessOrder())
            if (name.rfind("json/", 0) != 0) out.push_back(name);
        return out;
    }
    static bool Has(const std::vector<std::string>& files, const std::string& name) {
        return std::find(files.begin(), files.end(), name) != files.end();
    }
};

TEST_F(DownloadPlansTest, ThePreparationsPlansNameTheWorldsFilesAndTheStandinPublishesEachOne) {
    auto first = ResourceDownLoad::Create({}, false);
    first->AddFirstDownload();
    auto normal = ResourceDownLoad::Create({}, false);
    normal->AddNormalDownload();
    auto loader = ResourceDownLoad::Create({}, false);
    loader->AddWoldLoader();

    const std::vector<std::string> firstFiles = Files(*first), normalFiles = Files(*normal),
                                   loaderFiles = Files(*loader);
    // The first download: the tutorial battle, a thumbnail per character and
    // the battle's two voices.
    for (const char* name :
         {"image/tutorial/thumbnail/tutorial_chara_1001.jpg", "image/tutorial/thumbnail/tutorial_chara_1004.jpg",
          "image/tutorial/battle/big_enemy.png", "image/tutorial/battle/thunder_1.jpg", "cri_acb/voice_chara_01.acb"})
        EXPECT_TRUE(Has(firstFiles, name)) << name;
    // The normal download: the favourite line-up's backgrounds, cards and home
    // voices; the title backgrounds; the voiced characters' sheets; the item
    // groups' items; each character's name and icon; every home background
    // with its thumbnail; the shop's and the item-group infos' pictures.
    for (const char* name :
         {"image/home/home_bg_001.png", "image/home/home_bg_002.png", "image/card/card_10011003_stand_1.png",
          "image/title/title_bg_01.png", "image/title/title_bg_02.png", "cri_acb/voice_chara_1001.acb",
          "image/item/item_6_1.png", "image/chara/chara_1003_name.png", "image/chara/chara_1002_icon.jpg",
          "image/home/home_bg_2500_s.png", "image/shop/shop_campaign_105.png", "image/shop/shop_passport_3.png"})
        EXPECT_TRUE(Has(normalFiles, name)) << name;
    // The item group 2 ends at its coin: the item after it is not fetched.
    EXPECT_FALSE(Has(normalFiles, "image/item/item_1_0.png"));
    EXPECT_FALSE(loaderFiles.empty());

    for (const auto* files : {&firstFiles, &normalFiles, &loaderFiles})
        for (const std::string& name : *files)
            EXPECT_TRUE(server_->world().ResourceFile(name).has_value()) << name << " is not published";
}

}  // namespace
