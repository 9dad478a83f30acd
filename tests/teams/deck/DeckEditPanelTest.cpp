// The team editor over the card world's three teams: the first centring and
// the main team, the per-frame waits of the confirm and lending buttons, the
// save checks, the slot views in both modes and the automatic build through
// the slot views.

#include "teams/deck/DeckEditPanel.h"

#include <gtest/gtest.h>

#include <array>

#include "cards/CardDataView.h"
#include "data/kvs/AppKvsLocal.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/ITutorial.h"
#include "model/master/front/MstFrontExplainData.h"
#include "model/user/UserDeckData.h"
#include "shell/sidebar/SidebarController.h"
#include "teams/deck/DeckAutoModals.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class DeckEditPanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // Chara 1 is lent from team 1.
        Apply(R"({"user_table_data":{"user_param_leader":[{"leader_deck_no":1,"leader_chara_id":1}]}})");
        DeckEditPanelController::RegisterTemplate(engine.templates());
        panel = Make<DeckEditPanelController>("Prefabs/Pages/Card/DeckEditPanel");
        ASSERT_NE(panel, nullptr);
    }
    void Show() {
        panel->ShowTeams();
        Step(3);
    }
    static bool On(const Handle<ButtonComponent>& b) { return b.Get() && b.Get()->GetEnabled(); }
    DeckDataView* Team(int32_t no) { return panel->deckDataViewList.at(no - 1).Get(); }
    DeckSlotDataView* Slot(int32_t team, int32_t slot) { return Team(team)->deckSlotViews.at(slot - 1).Get(); }
    DeckEditPanelController* panel = nullptr;
};

TEST_F(DeckEditPanelTest, FirstDisplayCentresTheMainTeamAndWritesItWhenMissing) {
    ASSERT_EQ(AppKvsUser::instance().mainDeckId(), -2147483648);
    Show();
    EXPECT_EQ(AppKvsUser::instance().mainDeckId(), 1);
    ASSERT_EQ(panel->deckDataViewList.size(), 3u);
    EXPECT_EQ(panel->editDeckId, 1);
    EXPECT_EQ(TextOf(panel->txtDeckName), "第一");
    EXPECT_TRUE(panel->objMainDeckIcon.Get()->activeSelf());
    const int32_t total = Slot(1, 1)->GetSlotPower() + Slot(1, 2)->GetSlotPower();
    EXPECT_EQ(TextOf(panel->txtTotalStatus), FormatValue(total, "#,0"));
    EXPECT_EQ(Team(1)->GetTotalDeckPower(), total);
    EXPECT_TRUE(On(panel->btnDissolution));
    EXPECT_TRUE(On(panel->btnChangeLending));
    EXPECT_FALSE(On(panel->btnConfirm));  // nothing edited yet
    EXPECT_EQ(TextOf(Team(1)->txtMessage), DeckDataView::kNormalMessage);
    WritePicture("deck_edit_panel.png");
}

TEST_F(DeckEditPanelTest, ConfirmAndLendingFollowTheEditsFrameByFrame) {
    Show();
    DeckSlotDataView* slot = Slot(3, 1);
    slot->ApplyChara(2);  // team 3 edited
    EXPECT_FALSE(On(panel->btnConfirm));
    Step();
    EXPECT_TRUE(On(panel->btnConfirm));
    EXPECT_FALSE(On(panel->btnChangeLending));  // off at the first edited frame
    slot->ApplyChara(0);                        // undone: the confirm wait starts again
    EXPECT_FALSE(On(panel->btnConfirm));
    Step(3);
    EXPECT_FALSE(On(panel->btnConfirm));
    EXPECT_FALSE(On(panel->btnChangeLending));  // not back before a centre change, save or disband

    // Another team still edited: the restarted wait enables it again.
    Slot(2, 1)->ApplyChara(1);
    Step();
    Slot(3, 1)->ApplyChara(2);
    Slot(3, 1)->ApplyChara(0);
    EXPECT_FALSE(On(panel->btnConfirm));
    Step();
    EXPECT_TRUE(On(panel->btnConfirm));
}

TEST_F(DeckEditPanelTest, DisbandingTheMainTeamMovesTheMarkToTheLendingTeam) {
    struct Case {
        int32_t main, disbanded, wantMain;
    };
    for (const Case& c : {Case{3, 3, 1}, Case{2, 3, 2}}) {
        SCOPED_TRACE(c.disbanded);
        AppKvsUser::instance().setMainDeckId(c.main);
        Show();
        Slot(3, 1)->ApplyChara(2);  // an edit the answer replaces
        panel->AfterDisband(c.disbanded);
        EXPECT_EQ(AppKvsUser::instance().mainDeckId(), c.wantMain);
        EXPECT_EQ(panel->editDeckId, 1);  // the lending team, centred
        EXPECT_FALSE(panel->IsEdited());
        EXPECT_TRUE(panel->objMainDeckIcon.Get()->activeSelf() == (c.wantMain == 1));
        panel->object()->Destroy();
        panel = Make<DeckEditPanelController>("Prefabs/Pages/Card/DeckEditPanel");
    }
}

TEST_F(DeckEditPanelTest, SaveChecksTheEditedTeamsInSlotOrder) {
    Show();
    struct Case {
        const char* name;
        int32_t chara, main;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"chara without a main card", 2, 0, DeckEditPanelController::kNoMainCard},
        {"a card of another chara", 2, 101, DeckEditPanelController::kWrongCard},
        {"a set slot", 2, 201, ""},
        {"an emptied slot", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(2, 3)->ApplyChara(c.chara);
        if (c.main) Slot(2, 3)->ApplyMainCard(c.main);
        EXPECT_EQ(panel->SaveCheckMessage(), c.want);
    }
    // A card or a chara twice in one team: as a main and a sub card, as two
    // sub cards, or a chara in two slots.
    struct Twice {
        const char* name;
        int32_t chara, main, sub;
        std::string want;
    };
    Slot(2, 1)->ApplyChara(1);
    Slot(2, 1)->ApplyMainCard(101);
    Slot(2, 1)->ApplySubCard(201);
    for (const Twice& c : {Twice{"a main card again as a sub card", 2, 202, 101, DeckEditPanelController::kSameCard},
                           Twice{"a sub card twice", 2, 202, 201, DeckEditPanelController::kSameCard},
                           Twice{"a chara twice", 1, 102, 0, DeckEditPanelController::kSameChara},
                           Twice{"each once", 2, 202, 102, ""}}) {
        SCOPED_TRACE(c.name);
        Slot(2, 3)->ApplyChara(c.chara);
        Slot(2, 3)->ApplyMainCard(c.main);
        if (c.sub) Slot(2, 3)->ApplySubCard(c.sub);
        EXPECT_EQ(panel->SaveCheckMessage(), c.want);
    }
    Slot(2, 1)->ApplyChara(0);
    // Only edited teams are checked: team 1 as stored passes.
    Slot(2, 3)->ApplyChara(0);
    EXPECT_FALSE(panel->IsEdited());
    EXPECT_EQ(panel->SaveCheckMessage(), "");
}

TEST_F(DeckEditPanelTest, SlotViewsShowWorkingSlotsAndTheLendingMark) {
    // The lent chara also stands in team 2: the mark needs the lending team too.
    Apply(R"({"user_table_data_update":{"user_deck":[{"deck_no":2,"name":"第二","slot1_chara_id":1}]}})");
    Show();
    DeckSlotDataView* lent = Slot(1, 1);
    EXPECT_TRUE(lent->isLending);
    EXPECT_TRUE(lent->objLending.Get()->activeSelf());
    EXPECT_FALSE(Slot(1, 2)->isLending);
    ASSERT_EQ(Slot(2, 1)->slotInfo()->charaId(), 1);
    EXPECT_FALSE(Slot(2, 1)->isLending);
    EXPECT_FALSE(Slot(2, 1)->objLending.Get()->activeSelf());
    EXPECT_FALSE(lent->objFollower.Get()->activeSelf());
    EXPECT_EQ(lent->mainCardDataView.Get()->cardId(), 101);
    // The mark follows the stored slot, not the working copy.
    lent->ApplyChara(2);
    EXPECT_TRUE(lent->isLending);
    EXPECT_EQ(lent->mainCardDataView.Get()->cardId(), 0);
    EXPECT_EQ(TextOf(lent->txtTotal), FormatValue(lent->editSlot()->slotPower(), "#,0"));
    // A main card on a slot without a chara is refused by the automatic path.
    DeckSlotDataView* empty = Slot(1, 4);
    empty->OnAutoSetMainCard(103);
    EXPECT_EQ(empty->editSlot()->mainCardId(), 0);

    Team(1)->OnChangeMessage(DeckDataView::DECK_EDIT_MODE::LENDING);
    EXPECT_EQ(TextOf(Team(1)->txtMessage), DeckDataView::kLendingMessage);
    const Color bg = Team(1)->imgMessageBg.Get()->color();
    EXPECT_NEAR(bg.r * 255, 109, 0.5);
    EXPECT_NEAR(bg.a * 255, 180, 0.5);
}

TEST_F(DeckEditPanelTest, ViewModeShowsStoredSlotsAndTheSupporter) {
    Show();
    DeckDataView* view = Team(1);
    auto supporter = std::make_shared<DeckSlotInfo>(pack().chara().at(2), Card(203), nullptr, true);
    view->Init(pack().deck().at(1), supporter, false, false, 0, nullptr);
    ASSERT_EQ(view->deckSlotViews.size(), 6u);
    EXPECT_TRUE(view->deckSlotViews[5].Get()->objFollower.Get()->activeSelf());
    EXPECT_FALSE(view->deckSlotViews[0].Get()->objLending.Get()->activeSelf());
    DeckSlotDataView* empty = view->deckSlotViews[4].Get();
    EXPECT_EQ(TextOf(empty->txtTotal), "0");
    EXPECT_EQ(TextOf(empty->txtHp), "0");
    EXPECT_FALSE(empty->mainCardDataView.Get()->objLv.Get()->activeSelf());
    EXPECT_FALSE(view->deckEditInfo());
}

TEST_F(DeckEditPanelTest, AutomaticBuildFillsTheCentredTeamThroughItsSlots) {
    Show();
    // Team 1 keeps its charas: chara 1 (lent) stays with 101 and 102, chara
    // 2 takes its best card, slot 3 the one chara left (3), slots 4 and 5
    // find none and stay empty, and the cards left become sub cards.
    for (const auto& [id, card] : pack().card()) panel->userCardAutoList.push_back(card);
    panel->userDeckAutoSetting.charaFilterList = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2});
    panel->RunAutoBuild(true);
    const auto& slots = Team(1)->deckEditInfo()->editSlotInfoDic();
    EXPECT_EQ(slots.at(1)->mainCardId(), 101);
    EXPECT_EQ(slots.at(1)->subCardId(), 102);
    EXPECT_EQ(slots.at(2)->charaId(), 2);
    EXPECT_EQ(slots.at(2)->mainCardId(), 203);  // 203 has the most power of chara 2
    EXPECT_EQ(slots.at(2)->subCardId(), 202);   // the best card left
    EXPECT_EQ(slots.at(3)->charaId(), 3);
    EXPECT_EQ(slots.at(3)->mainCardId(), 301);
    EXPECT_EQ(slots.at(3)->subCardId(), 201);
    EXPECT_EQ(slots.at(4)->charaId(), 0);
    EXPECT_EQ(slots.at(4)->subCardId(), 0);
    // Every change went through the slot views: the total follows.
    EXPECT_EQ(TextOf(panel->txtTotalStatus), FormatValue(Team(1)->GetTotalDeckPower(), "#,0"));
    EXPECT_TRUE(panel->IsEdited());
}

// The detail modal's sort choice reaches the panel's setting only through
// its confirmation; a cancelled choice stays in the modal's logic.
TEST_F(DeckEditPanelTest, AutoDetailSortReachesTheSettingOnlyWhenConfirmed) {
    DeckAutoSetting setting;
    auto* autoSet = Make<DeckEditAutoSetModalController>(DeckEditAutoSetModalDisplayOption::kPrefabPath);
    auto* detail = Make<DeckEditAutoDetailModalController>(DeckEditAutoDetailModalDisplayOption::kPrefabPath);
    ASSERT_NE(autoSet, nullptr);
    ASSERT_NE(detail, nullptr);
    autoSet->userDeckAutoSetting = &setting;
    for (const auto& [id, card] : pack().card()) autoSet->userCardList.push_back(card);
    const auto choose = [&](DECK_AUTO_SORT_TYPE type, bool isOn) {
        detail->deckAutoLogic = autoSet->deckAutoLogic = std::make_shared<DeckAutoLogic>(setting);
        detail->OnClickSortToggle(type, isOn);
        return detail->deckAutoLogic;
    };
    autoSet->ConfirmDetail(choose(DECK_AUTO_SORT_TYPE::HP, true));
    EXPECT_EQ(setting.sortType, DECK_AUTO_SORT_TYPE::HP);
    EXPECT_EQ(autoSet->filterUserCardList.size(), pack().card().size());
    // A toggle switched off changes nothing; a choice not confirmed stays out.
    EXPECT_EQ(choose(DECK_AUTO_SORT_TYPE::SPD, false)->GetSort(), DECK_AUTO_SORT_TYPE::HP);
    choose(DECK_AUTO_SORT_TYPE::ATK, true);
    EXPECT_EQ(setting.sortType, DECK_AUTO_SORT_TYPE::HP);
}

// A new player holds one card of each of three charas, all in team 1. Team 2
// was started by hand; the builder, in either mode, must leave it without
// any card or chara twice, and what it cannot fill empty.
TEST_F(DeckEditPanelTest, AutomaticBuildOverANewPlayersFewCardsNeverRepeatsACardOrChara) {
    auto newPlayer = [&] {
        Apply(R"({"user_table_data":{
          "user_card":[
            {"card_id":101,"chara_id":1,"lv":1,"exp":0,"max_lv":4,"hp":1000,"atk":100,"def":100,"spd":10},
            {"card_id":203,"chara_id":2,"lv":1,"exp":0,"max_lv":4,"hp":400},
            {"card_id":301,"chara_id":3,"lv":1,"exp":0,"max_lv":4,"hp":1}],
          "user_deck":[
            {"deck_no":1,"name":"第一","slot1_chara_id":1,"slot1_main_card_id":101,"slot2_chara_id":2,
             "slot2_main_card_id":203,"slot3_chara_id":3,"slot3_main_card_id":301},
            {"deck_no":2,"name":"第二"},{"deck_no":3,"name":"第三"}]}})");
    };
    using Ids = std::vector<int32_t>;
    struct Case {
        const char* name;
        bool keep;
        std::vector<std::pair<int32_t, Ids>> byHand;  // slot -> chara, main, sub
        std::vector<Ids> want;                        // slots 1 to 5
    };
    const std::vector<Case> cases = {
        {"free charas: a hand-set slot past the last chara",
         false,
         {{4, {1, 101, 0}}},
         {{1, 101, 0}, {2, 203, 0}, {3, 301, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"keep charas: the kept slot's old sub card becomes another slot's main card",
         true,
         {{1, {2, 203, 101}}},
         {{2, 203, 0}, {1, 101, 0}, {3, 301, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newPlayer();
        panel->object()->Destroy();
        panel = Make<DeckEditPanelController>("Prefabs/Pages/Card/DeckEditPanel");
        Show();
        panel->OnChangedCenter(Team(2)->object());
        ASSERT_EQ(panel->editDeckId, 2);
        for (const auto& [no, ids] : c.byHand) {
            Slot(2, no)->ApplyChara(ids[0]);
            Slot(2, no)->ApplyMainCard(ids[1]);
            if (ids[2]) Slot(2, no)->ApplySubCard(ids[2]);
        }
        panel->OnAutoEdit();  // the lists and the team's charas, as the auto-set modal opens
        panel->RunAutoBuild(c.keep);
        std::vector<Ids> got;
        for (const auto& [no, slot] : Team(2)->deckEditInfo()->editSlotInfoDic())
            got.push_back({slot->charaId(), slot->mainCardId(), slot->subCardId()});
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(panel->SaveCheckMessage(), "");
        EXPECT_EQ(TextOf(panel->txtTotalStatus), FormatValue(Team(2)->GetTotalDeckPower(), "#,0"));
    }
}

// Lifts buttons by copying them next to their source, as the tutorial does.
class MaskTutorial : public ITutorialManager {
public:
    std::vector<std::string> calls;
    bool isTutorial() override { return true; }
    void ApiTutorialBlank(std::function<void()>, AppValue) override {}
    void NextPage() override {}
    void ShowTutorialExplain(int32_t, std::function<void()>) override {}
    Button* TutorialCopyButton(SceneObject* source) override {
        calls.push_back("copy " + source->name());
        return SceneObject::CreateRect("Copy", source->parent())->AddComponent<Button>();
    }
    void AddMaskObject(SceneObject* target, bool arrow) override {
        calls.push_back("lift " + target->name() + (arrow ? " with arrow" : ""));
    }
    void ReturnMaskAll() override { calls.push_back("return"); }
};

// The sidebar's folded handle stands at the left edge over every panel that
// shows the sidebar; the centred team's instruction bar keeps clear of it.
TEST_F(DeckEditPanelTest, TheInstructionBarClearsTheSidebarHandle) {
    Show();
    RegisterSidebarTemplate();
    SceneObject* bar = engine.templates().Instantiate(SceneMonoManager::kSidebarPrefab, canvasObject);
    auto* sidebar = bar->GetComponent<SidebarController>();
    ASSERT_NE(sidebar, nullptr);
    sidebar->SetSidebarOpenClose(false, 0);
    Step(1);
    auto box = [](SceneObject* o) {
        Vector3 c[4];
        o->rect()->GetWorldCorners(c);
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const auto handle = box(sidebar->btnParamOpen.objRoot.Get());
    SceneObject* strip = Team(1)->trMessage.Get();
    ASSERT_NE(strip, nullptr);
    const auto message = box(strip);
    // Both stand in the same band of the screen, so only the left end can clear it.
    ASSERT_LT(message[1], handle[3]);
    ASSERT_GT(message[3], handle[1]);
    EXPECT_GE(message[0], handle[2]);
    // And the bar still spans the slots' row.
    const auto first = box(Slot(1, 1)->object());
    const auto last = box(Slot(1, 5)->object());
    EXPECT_LE(message[0], first[0]);
    EXPECT_GE(message[2], last[2]);
}

TEST_F(DeckEditPanelTest, TutorialMaskCopiesTheNamedButtonAndPressesItThroughTheCopy) {
    Show();
    MaskTutorial tutorial;
    AppMgrs::SetTutorial(&tutorial);
    auto row = [](const char* parameter, const char* command = "mask") {
        return MstFrontTutorialActionData(
            user_test::Json(std::string(R"({"command":")") + command + R"(","parameter":")" + parameter + R"("})"));
    };
    // Other targets and commands leave the panel alone.
    panel->CallTutorialAction(row("target=deck_name"));
    panel->CallTutorialAction(row("target=deck_confirm", "arrow"));
    EXPECT_TRUE(tutorial.calls.empty());

    int32_t autoEdits = 0;
    panel->btnAutoEdit.Get()->BtnInit([&autoEdits] { ++autoEdits; });
    panel->CallTutorialAction(row("target=deck_auto_edit"));
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"copy BtnAutoEdit", "lift Copy with arrow"}));
    EXPECT_FALSE(panel->btnAutoEdit.Get()->object()->activeSelf());
    Button* copy = nullptr;
    for (SceneObject* child : panel->btnAutoEdit.Get()->object()->parent()->children())
        if (child->name() == "Copy") copy = child->GetComponent<Button>();
    ASSERT_NE(copy, nullptr);
    copy->Press();
    EXPECT_EQ(autoEdits, 1);
    EXPECT_TRUE(panel->btnAutoEdit.Get()->object()->activeSelf());
    EXPECT_FALSE(copy->object()->activeSelf());
    EXPECT_EQ(tutorial.calls.back(), "return");
    AppMgrs::SetTutorial(nullptr);
}

}  // namespace
