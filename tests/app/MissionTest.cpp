// Missions end to end: the running client opens the mission page through
// the page-id factory against the stand-in's missions of every kind and
// status, and injected touches switch tabs, receive a reward and follow it
// into the present box. The list rules run on the fixture's master.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppSound.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/effect/CircleOutline.h"
#include "cards/CharaStandViews.h"
#include "events/items/ItemList.h"
#include "events/mission/Mission.h"
#include "events/present/PresentBox.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtomSourse.h"
#include "model/master/event/MstEventData.h"
#include "model/user/UserDataPack.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using MS = MISSION_STATUS;
using MT = MISSION_TYPE;

MissionDataInfo M(int32_t id, MS status, int32_t count = 0) { return MissionDataInfo{id, count, status}; }

std::vector<int32_t> Ids(const std::vector<MissionDataInfo>& list) {
    std::vector<int32_t> ids;
    for (const MissionDataInfo& m : list) ids.push_back(m.mission_id);
    return ids;
}

TEST(MissionListText, ProgressCapsAtTheGoalAndTheCountdownStopsAtZero) {
    EXPECT_EQ(MissionList::ProgressText(4, 1), "  1 /     1");
    EXPECT_FLOAT_EQ(MissionList::ProgressFill(4, 1), 1.0f);
    EXPECT_EQ(MissionList::ProgressText(2, 5), "  2 /     5");
    EXPECT_FLOAT_EQ(MissionList::ProgressFill(2, 5), 0.4f);
    const DateTime reset(2026, 3, 1, 4, 0, 0);
    struct Case {
        DateTime now;
        const char* text;
    } cases[] = {{DateTime(2026, 3, 1, 3, 0, 0), "あと01:00:00でリセット"},
                 {DateTime(2026, 3, 1, 3, 58, 55), "あと00:01:05でリセット"},
                 {reset, "あと00:00:00でリセット"},
                 {DateTime(2026, 3, 1, 4, 0, 1), "あと00:00:00でリセット"},
                 {DateTime(2026, 2, 28, 4, 0, 1), "あと23:59:59でリセット"}};
    for (const Case& c : cases) EXPECT_EQ(MissionList::CountdownText(reset, c.now), c.text) << c.text;
}

class MissionTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        // The stand's character comes from the home team, its line from the
        // voices.
        ASSERT_TRUE(FetchMasters({"m_chara", "m_card", "m_chara_voice"}));
        ASSERT_TRUE(FetchUserTables("user_chara,user_favorite_deck"));
    }
    // Through the scene, as the home's button opens it, so the header follows.
    MissionTopPanelController* OpenMissions() {
        AppMgrs::scene()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt),
                               false);
        MissionTopPanelController* panel = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            panel = dynamic_cast<MissionTopPanelController*>(AppMgrs::page()->currentPanelCtrl());
            return panel != nullptr && !AppMgrs::page()->isNavigating() && !panel->shownMissions().empty();
        }));
        WaitUntil([] { return !AppMgrs::access()->isAccessProcess(); });
        Frames(10);
        return panel;
    }
    // The row of a mission in the shown list.
    static MissionListDataView* Row(MissionTopPanelController* panel, int32_t missionId) {
        for (SceneObject* o : panel->listComponent.Get()->object()->children()) {
            auto* row = o->GetComponent<MissionListDataView>();
            if (row != nullptr && o->activeSelf() && row->txtTitle.Get() != nullptr &&
                row->btnMission.Get() != nullptr) {
                // Rows are reused; the title tells which mission a row shows.
                auto table = EventMasterTables::instance().mission();
                const auto* mst = table->Find(missionId);
                if (mst != nullptr && row->txtTitle.Get()->text() == (*mst)->title) return row;
            }
        }
        return nullptr;
    }
};

TEST_F(MissionTest, TabSetsBadgesWindowsAndTheOrderFollowTheMaster) {
    // 101 and 102 are BEGINNER: while one is not received, four tabs.
    EXPECT_TRUE(MissionList::UsesBeginnerSet({M(101, MS::RECEIVED), M(102, MS::STILL)}));
    EXPECT_FALSE(MissionList::UsesBeginnerSet({M(101, MS::RECEIVED), M(102, MS::RECEIVED), M(3, MS::STILL)}));
    EXPECT_EQ(MissionList::TabKinds(false).front(), MT::DAY);

    const std::vector<MissionDataInfo> day = {M(5, MS::RECEIVED), M(9, MS::STILL), M(7, MS::ACHIEVED), M(3, MS::STILL)};
    const DateTime now(2026, 3, 1, 3, 0, 0);
    EXPECT_EQ(Ids(MissionList::Shown(day, MT::DAY, now)), (std::vector<int32_t>{7, 3, 9, 5}));
    // 301 opens next year and 302 closed in February: neither is listed, yet
    // the achieved 302 lights the EVENT badge; a mission the master lacks is
    // left out.
    const std::vector<MissionDataInfo> event = {M(301, MS::STILL), M(302, MS::ACHIEVED), M(999, MS::ACHIEVED)};
    EXPECT_TRUE(MissionList::Shown(event, MT::EVENT, now).empty());
    EXPECT_EQ(MissionList::Badges(event, false), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(MissionList::Badges(day, true), (std::vector<bool>{false, true, false, false}));
}

TEST_F(MissionTest, TabsRowsReceiveOneAndFollowTheRewardIntoTheBox) {
    MissionTopPanelController* panel = OpenMissions();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->beginnerFlag);
    for (const auto& tab : panel->beginnerTabObj) EXPECT_TRUE(Shown(tab));
    for (const auto& tab : panel->normalTabObj) EXPECT_FALSE(Shown(tab));
    EXPECT_EQ(panel->nowType, MT::BEGINNER);
    EXPECT_EQ(Ids(panel->shownMissions()), (std::vector<int32_t>{101, 102}));
    const std::vector<bool> lit = {true, true, true, true};  // 302 is achieved though closed
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Shown(panel->beginnerBadge[i]), lit[i]) << i;
    EXPECT_FALSE(Shown(panel->limitObj));
    EXPECT_TRUE(panel->btnAllReceive.Get()->GetEnabled());
    // The header names the kind; a character of the home team says its
    // mission line, and the voice source plays it.
    EXPECT_EQ(HeaderSubTitle(), "ビギナーミッション");
    EXPECT_GT(panel->charaStandData.charaId, 0);
    EXPECT_FALSE(panel->charaStandData.cueName.empty());
    EXPECT_TRUE(Shown(panel->standDataBalloonView.Get()->balloon));
    EXPECT_NE(Label(panel->standDataBalloonView.Get()->comment), "");
    EXPECT_EQ(AppMgrs::audio()->sourceVoice.Get()->source().cueName(), panel->charaStandData.cueName);

    Touch(panel->beginnerTabs[1].Get());
    EXPECT_EQ(panel->nowType, MT::DAY);
    EXPECT_EQ(panel->nowTab, 1);
    EXPECT_EQ(HeaderSubTitle(), "デイリーミッション");
    Picture("missions-daily.png");
    EXPECT_EQ(Ids(panel->shownMissions()), (std::vector<int32_t>{7, 3, 9, 5}));
    EXPECT_TRUE(Shown(panel->limitObj));
    Frames(5);
    EXPECT_NE(Label(panel->txtLimit).find("でリセット"), std::string::npos);
    MissionListDataView* still = Row(panel, 9);  // no transition: grey and disabled
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(Label(still->txtMissionBtn), "挑戦");
    EXPECT_FALSE(still->btnMission.Get()->GetEnabled());
    EXPECT_EQ(Label(still->txtNowValue), "  2 /     5");
    MissionListDataView* received = Row(panel, 5);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(Label(received->txtMissionBtn), "受取済");
    EXPECT_TRUE(Shown(received->clearObj));
    EXPECT_FALSE(received->btnMission.Get()->GetEnabled());
    MissionListDataView* achieved = Row(panel, 7);
    ASSERT_NE(achieved, nullptr);
    EXPECT_EQ(Label(achieved->txtMissionBtn), "受け取る");
    EXPECT_TRUE(Shown(achieved->imgAchieve));
    // The badges stand clear of the button.
    const Box button = ScreenBox(achieved->btnMission.Get()->object());
    for (SceneObject* b : {achieved->imgAchieve.Get(), received->clearObj.Get()})
        EXPECT_LE(ScreenBox(b).r, button.l) << b->name();
    EXPECT_TRUE(Row(panel, 3)->btnMission.Get()->GetEnabled());  // a transition leads to the quest
    Picture("missions-daily.png");

    // Each status's button: label, its colour, the outline's colour and
    // rings, and the plate (greyed by 0.6 where the button is disabled).
    // The row of 9 is then given 7 and back: a reused row takes the look
    // of the mission it shows now, not of the one it was first made for.
    const Color achievedText = CardViewKit::ColorOf(DEFINE_APP::COLOR::achievedTextColor);
    const Color black{0, 0, 0, 1}, green{0.3f, 0.72f, 0.42f, 1};
    auto grey = [](Color c) { return Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
               std::abs(a.a - b.a) < 1e-3f;
    };
    struct Look {
        std::function<void()> init;
        int32_t id;
        const char* label;
        Color text, outline;
        int32_t rings;
        Color plate;
    };
    MissionListDataView* reused = still;
    const Look looks[] = {
        {nullptr, 7, "受け取る", Color::white(), black, 4, green},
        {nullptr, 3, "挑戦", achievedText, Color::white(), 1, Color::white()},
        {nullptr, 9, "挑戦", grey(achievedText), grey(Color::white()), 1, grey(Color::white())},
        {nullptr, 5, "受取済", grey(achievedText), grey(black), 1, grey(green)},
        {[reused] { reused->Init(M(7, MS::ACHIEVED), nullptr); }, 7, "受け取る", Color::white(), black, 4, green},
        {[reused] { reused->Init(M(9, MS::STILL, 2), nullptr); }, 9, "挑戦", grey(achievedText), grey(Color::white()),
         1, grey(Color::white())},
    };
    for (const Look& l : looks) {
        MissionListDataView* row = l.init ? reused : Row(panel, l.id);
        if (l.init) l.init();
        ASSERT_NE(row, nullptr) << l.id;
        ASSERT_NE(row->outlineTxt.Get(), nullptr);
        EXPECT_EQ(Label(row->txtMissionBtn), l.label) << l.id;
        EXPECT_TRUE(near(row->txtMissionBtn.Get()->color(), l.text)) << l.id;
        EXPECT_TRUE(near(row->outlineTxt.Get()->effectColor(), l.outline)) << l.id;
        EXPECT_EQ(row->outlineTxt.Get()->thickness(), l.rings) << l.id;
        EXPECT_TRUE(near(row->uvMission.Get()->color(), l.plate)) << l.id;
    }

    Touch(achieved->btnMission.Get());
    auto* modal = Top<MissionReceiveModalController>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Label(modal->infoTxt), "報酬はプレゼントに送られます。");
    Picture("missions-received.png");
    // The list reloads from the server and keeps the tab.
    EXPECT_TRUE(RunUntil([&] {
        const auto& shown = panel->shownMissions();
        return std::any_of(shown.begin(), shown.end(),
                           [](const MissionDataInfo& m) { return m.mission_id == 7 && m.status == MS::RECEIVED; });
    }));
    EXPECT_EQ(panel->nowType, MT::DAY);
    EXPECT_EQ(Ids(panel->shownMissions()), (std::vector<int32_t>{3, 9, 5, 7}));
    EXPECT_FALSE(panel->btnAllReceive.Get()->GetEnabled());  // nothing achieved is left in the tab

    // "プレゼント" closes the modal and opens the box, where the rewards wait.
    modal->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
    auto* box = Top<PresentBoxModalController>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !box->presentList.empty(); }));
    const int rewards =
        static_cast<int>(std::count_if(box->presentList.begin(), box->presentList.end(),
                                       [](const PresentDataInfo& p) { return p.message == "ミッション報酬です"; }));
    EXPECT_EQ(rewards, 2);  // the note and the crystals of group 2
}

TEST_F(MissionTest, ReceiveAllTakesTheShownKindAndAnEmptyReplySaysSo) {
    MissionTopPanelController* panel = OpenMissions();
    ASSERT_NE(panel, nullptr);
    Touch(panel->beginnerTabs[2].Get());  // NORMAL: 1 is achieved with a count above its goal
    EXPECT_EQ(Ids(panel->shownMissions()), (std::vector<int32_t>{1, 11}));
    MissionListDataView* over = Row(panel, 1);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(Label(over->txtNowValue), "  1 /     1");
    Touch(panel->btnAllReceive.Get());
    ASSERT_NE(Top<MissionReceiveModalController>(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return panel->shownMissions().front().mission_id == 11; }));
    EXPECT_EQ(panel->nowType, MT::NORMAL);
    // The other kinds' achieved missions were not touched.
    EXPECT_NE(std::find_if(panel->missionList.begin(), panel->missionList.end(),
                           [](const MissionDataInfo& m) { return m.mission_id == 7 && m.status == MS::ACHIEVED; }),
              panel->missionList.end());

    panel->OnReceiveReply(MiniJsonData::Deserialize(R"({"reward_item_list":[]})"));
    ModalController* top = OpenTop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(dynamic_cast<MissionReceiveModalController*>(top), nullptr);
}

TEST_F(MissionTest, TheItemListShowsTheHeldItemsFromThePanelFactory) {
    // The player's item table comes with the home screen's request, which is
    // not part of this client yet: hold the sample player's two items.
    UserDataPack::instance().SetUserItemDictionary(
        MiniJsonData::Deserialize(R"([{"item_consume_id":1,"item_qty":20},{"item_consume_id":2,"item_qty":3}])"), true);
    auto option = AppDisplayOptions::GetPanelDisplayOption(DEFINE_APP::PANEL_ID::MENU_ITEM_LIST, std::nullopt);
    ASSERT_NE(option, nullptr);
    AppMgrs::page()->Next(option);
    ItemListPanelController* list = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        list = dynamic_cast<ItemListPanelController*>(AppMgrs::page()->currentPanelCtrl());
        return list != nullptr && !AppMgrs::page()->isNavigating();
    }));
    Frames(10);
    // A lesson note (an enhancement item, under POWERUP) and a stamina
    // drink (category 3); nothing under OTHER.
    EXPECT_EQ(list->nowTab, ITEM_TAB_TYPE::STAMINA);
    ASSERT_EQ(list->shownItems().size(), 1u);
    EXPECT_EQ(list->selectItemId, 2);
    Touch(list->tabButtons[static_cast<size_t>(ITEM_TAB_TYPE::POWERUP)].Get());
    EXPECT_EQ(list->nowTab, ITEM_TAB_TYPE::POWERUP);
    ASSERT_EQ(list->shownItems().size(), 1u);
    EXPECT_EQ(list->selectItemId, 1);
    EXPECT_EQ(Label(list->itemDetailDataView.Get()->countText), "20");
    EXPECT_FALSE(list->noItemLabel.Get()->object()->activeInHierarchy());
    Picture("item-list.png");
    Touch(list->tabButtons[static_cast<size_t>(ITEM_TAB_TYPE::OTHER)].Get());
    EXPECT_TRUE(list->shownItems().empty());
    EXPECT_TRUE(list->noItemLabel.Get()->object()->activeInHierarchy());
}

}  // namespace
