// The quest battle panel in a booted frame over the card world, with the
// quest's own party: a won battle reported with its token and handed back
// to the board over the shared unit records, a boss win's quest report, a
// loss continued, rounds running out, and a run resumed at every step of
// the battle's break record.

#include <gtest/gtest.h>

#include <regex>

#include "battle/replay/BattleBreakDataManager.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattlePerformers.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsOption.h"
#include "data/tree/AppJson.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "frame/nav/PanelController.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/battle/QuestBattleResult.h"
#include "quest/battle/QuestBattleSubsystem.h"
#include "quest/run/QuestRunOptions.h"
#include "quest/run/QuestRunTemplates.h"
#include "quest/run/QuestTreasure.h"
#include "tests/cards/CardModalFixture.h"
#include "tests/quest/QuestRunFakes.h"
#include "ui/basic/ButtonComponent.h"

namespace quest_test {
namespace {

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using STEP = BattleUtility::BREAK_STEP;

// Stands in for the frame around the panel. Each call but isTutorial leaves a line in the log, so
// tests can check order and absence, and a sent request stays open until the test calls Answer.
class FakeBattleHost : public QuestBattlePanelController::IBattleHost {
public:
    // Only the latest callback is held, so a second Send before Answer replaces the first. The
    // user tables follow the path in the log line only when there are some.
    void Send(const QuestRunCalls::Request& request, const std::string& userTables,
              std::function<void(const AppDataPtr&)> onSuccess) override {
        log.push_back("send " + request.path + (userTables.empty() ? "" : " " + userTables));
        sent.push_back(request);
        success = std::move(onSuccess);
    }
    // Goes on at once, as if no notice had to be closed, so whatever follows the notices happens
    // inside the same call.
    void ShowNotices(const std::string& tag, std::function<void()> then) override {
        log.push_back("notices " + tag);
        if (then) then();
    }
    void ShowToast(const std::string& text) override { log.push_back("toast " + text); }
    // Nothing is shown. The option is kept so that a test can press its buttons through action.
    void ShowModal(std::shared_ptr<ModalDisplayOption> option) override {
        log.push_back("modal " + option->prefabPath());
        modals.push_back(option);
    }
    void BackToBoard() override { log.push_back("board"); }
    void GoResult(std::shared_ptr<QuestContext>, AppDataPtr) override { log.push_back("result"); }
    void GoQuestPage(int32_t questId) override { log.push_back("quest page " + std::to_string(questId)); }
    bool isTutorial() override { return false; }

    // The callback is moved out and cleared before it runs. A Send made from inside it can then
    // store its own callback without losing it, and a second Answer with nothing pending does
    // nothing.
    void Answer(const std::string& json) {
        auto s = std::move(success);
        success = nullptr;
        if (s) s(AppDataPtr(TreeData::New(AppJson::Parse(json))));
    }
    bool has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    std::vector<std::string> log;
    std::vector<QuestRunCalls::Request> sent;
    std::vector<std::shared_ptr<ModalDisplayOption>> modals;
    std::function<void(const AppDataPtr&)> success;
};

// Enemies: 91 falls to one blow, 92 wins at once, 93 neither hits nor falls.
constexpr const char* kEnemies = R"({"list":[
    {"enemy_id":91,"state":1,"name":"弱い影","image_path":"enemy/enemy_001.png","hp":1,"atk":1,"def":1,"spd":1},
    {"enemy_id":91,"state":2,"name":"弱い影","image_path":"enemy/enemy_001.png","hp":1,"atk":1,"def":1,"spd":1},
    {"enemy_id":92,"state":1,"name":"強い影","image_path":"enemy/enemy_001.png","hp":9999999,"atk":9999999,"def":999999,"spd":9999},
    {"enemy_id":93,"state":1,"name":"固い影","image_path":"enemy/enemy_001.png","hp":9999999,"atk":0,"def":999999,"spd":1}]})";

class QuestBattlePanelTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        scheduler = std::make_unique<ObservableScheduler>(*engine_);
        particles = std::make_unique<ParticleSystemManager>(*engine_);
        animators = std::make_unique<AnimatorSystem>(*engine_);
        WriteTable("m_quest_enemy", kEnemies);
        // The boss is the weak enemy 91, so a boss battle is won as surely as a normal one against
        // it.
        WriteTable("m_quest", R"({"list":[{"quest_id":500,"name":"影の探索","image_path":"quest/quest_10101.png",
            "continue_coin":50,"continue_count":3,"boss_enemy_id":91,"boss_battle_turn_state1":5,"boss_battle_turn_state2":5}]})");
        // Three rounds is the limit that the battle against enemy 93 runs into.
        WriteTable("m_quest_map",
                   R"({"list":[{"id":1,"quest_id":500,"zone_index":1,"zone_type":1,"zone_id":50,"battle_turn":3}]})");
        WriteTable("m_quest_zone", R"({"list":[{"id":1,"zone_id":50,"wave":1,"wave_data":"0,30,0,0,0"},
            {"id":2,"zone_id":50,"wave":2,"wave_data":"0,0,0,0,0"}]})");
        AppKvsOption::instance().setBattleSpeed(3);
        QuestRunTemplates::Register();
        QuestBattleSubsystem::Register(engine_->templates());
        for (auto* panel : AppMgrs::scene()->object()->GetComponentsInChildren<CommonPanelController>(true))
            panel->object()->SetActive(false);
        // This object plays the quest board that stays behind the panel. Its deck owns the unit
        // records that the run and the battle both use.
        board = SceneObject::CreateRect("Board", AppMgrs::scene()->object());
        boardDeck = board->AddComponent<BattleDeck>();
        boardDeck->parent = SceneObject::CreateRect("Units", board);
    }
    void TearDown() override {
        // These systems were built on the engine, so they go before the base fixture takes its
        // turn, in the reverse of the order they were made.
        animators.reset();
        particles.reset();
        scheduler.reset();
        CardModalTest::TearDown();
    }
    // Each run is given the same board deck, so damage from one battle is still on the units in
    // the next unless the test calls Continue on the deck. The 1000 of paid currency covers the
    // continue price of 50.
    std::shared_ptr<QuestContext> NewRun() {
        auto run = std::make_shared<QuestContext>(500, 1, nullptr, -1);
        run->InitializeContext(boardDeck, nullptr, nullptr, nullptr);
        run->continueUi = &continueUi;
        run->paidCurrency = [] { return int64_t{1000}; };
        run->nowWave = 1;
        run->selectPos = 1;
        return run;
    }
    // Replaces the panel of an earlier battle and takes the new one through its first view calls.
    // The host and the display option are set before ViewPrep, so the panel has its run and
    // enemies when those calls come.
    QuestBattlePanelController* Open(const std::shared_ptr<QuestContext>& run, std::vector<int32_t> enemies,
                                     bool isBoss) {
        if (panel_ != nullptr) panel_->object()->Destroy();
        // A frame passes between destroying the old panel and loading the next.
        Step();
        auto* panel = PrefabBehaviour::Load<QuestBattlePanelController>(QuestBattlePanelController::PREFAB_PATH,
                                                                        AppMgrs::scene()->object());
        EXPECT_NE(panel, nullptr);
        panel->battleHost = &host;
        panel->prefabDispOpt = std::make_shared<QuestBattlePanelDisplayOption>(run.get(), std::move(enemies), isBoss);
        panel->ViewPrep();
        panel->ViewWillInstantiate();
        Step();
        panel_ = panel;
        return panel;
    }
    // Reads through a fresh manager, so the tests see what was stored and not what the panel holds
    // in memory. The result is empty when no step can be read.
    static std::optional<STEP> StoredStep() {
        return BattleBreakDataManager::ReadStep(BattleBreakDataManager(GAME_BREAK_TYPE::QUEST).Load());
    }
    // Changes only the step of the stored record, on a copy that is then written back under the
    // same "battle" key. The simulation and the other fields stay, which lets a test wind a
    // finished battle back to an earlier step.
    static void StoreStep(STEP step) {
        AppDataPtr record = BattleBreakDataManager(GAME_BREAK_TYPE::QUEST).Load();
        auto copy = TreeData::New(TreeData::getValue(record));
        copy->SetItem("step", AppValue(static_cast<int32_t>(step)));
        AppKvsBreak::instance().SetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, AppDataPtr(copy), "battle");
    }
    static std::string Token() { return QuestRunCalls::StoredToken(QuestBattleCalls::BATTLE_TOKEN_KEY); }
    // The trust answer of the deck's characters.
    std::string TrustAnswer(int treasure) const {
        // Builds one reply holding both trust and treasure, in the shape TrustOf and TreasureOf
        // read. A treasure of 0 means none, and the comma goes in only once an entry is already
        // there.
        std::string trust;
        for (int32_t id : boardDeck->slotIds()) {
            const BattleDeckSlotInfo* unit = boardDeck->GetSlotInfo(id);
            // A slot may have no unit or no card set; it has no character to report, so it gets no
            // entry.
            if (!unit || !unit->slotInfo() || !unit->slotInfo()->isSet()) continue;
            if (!trust.empty()) trust += ",";
            trust +=
                "\"" + std::to_string(unit->slotInfo()->charaId()) +
                R"(":{"before_trust_exp":0,"before_trust_rank":1,"after_trust_exp":60,"after_trust_rank":1,"rankup_flg":0})";
        }
        return R"({"action":{"result":{"chara_trust":{)" + trust + R"(},"treasure":)" + std::to_string(treasure) +
               "}}}";
    }

    FakeBattleHost host;
    RecordingContinueUi continueUi;
    SceneObject* board = nullptr;
    BattleDeck* boardDeck = nullptr;
    // The panel opened last. The scene holds it, and the next Open destroys it.
    QuestBattlePanelController* panel_ = nullptr;
    std::unique_ptr<ObservableScheduler> scheduler;
    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<AnimatorSystem> animators;
};

TEST_F(QuestBattlePanelTest, AWonBattleIsReportedWithItsTokenShowsTheTrustAndGoesBackToTheBoard) {
    auto run = NewRun();
    auto* panel = Open(run, {91}, false);
    // The party fights on the board's own unit records.
    EXPECT_EQ(panel->context.playerDeck->GetSlotInfo(1), boardDeck->GetSlotInfo(1));
    ASSERT_TRUE(StepUntil([&] { return !host.sent.empty(); }, 60 * 60));
    EXPECT_EQ(host.sent[0].path, "quest/battle");
    // The token is read before the answer, because a successful answer clears it.
    const std::string token = Token();
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}")));
    EXPECT_NE(AppJson::Serialize(host.sent[0].params).find("\"quest_token\":\"" + token + "\""), std::string::npos);
    // WIN is stored while the report is still unanswered, so a run cut off here can send the
    // report again.
    EXPECT_EQ(StoredStep(), STEP::WIN);

    host.Answer(TrustAnswer(0));
    EXPECT_EQ(Token(), "");
    EXPECT_EQ(StoredStep(), STEP::RESULT);
    ASSERT_TRUE(StepUntil([&] { return panel->battleResult.Get() != nullptr; }, 600));
    QuestBattleResult* overlay = panel->battleResult.Get();
    EXPECT_FALSE(overlay->slotInfoList.empty());
    // The screen button is enabled only later, so the test waits for it before tapping.
    ASSERT_TRUE(StepUntil([&] { return overlay->btnScreen.Get()->GetEnabled(); }, 60 * 20));
    EXPECT_FALSE(host.has("notices chara_trust_rank_up"));
    overlay->OnTap();
    overlay->OnTap();  // only the first counts
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "notices chara_trust_rank_up"), 1);
    ASSERT_TRUE(StepUntil([&] { return host.has("board"); }, 60 * 10));
    // The answer carried treasure 0, so the way back to the board has no treasure modal in it.
    EXPECT_FALSE(host.has("modal " + std::string(TreasureGetModalDisplayOption::kPrefabPath)));
}

TEST_F(QuestBattlePanelTest, ABossWinSendsTheQuestReportWithoutTokenAndOpensTheResultAfterTheTreasure) {
    WriteTable("m_quest_treasure",
               R"({"list":[{"treasure_id":5,"name":"髪飾り","description":"d","image_path":"quest/treasure_5.png"}]})");
    auto run = NewRun();
    // No enemies are passed: with the boss flag set, enemy 91 comes from the quest row's
    // boss_enemy_id.
    auto* panel = Open(run, {}, true);
    ASSERT_TRUE(StepUntil([&] { return !host.sent.empty(); }, 60 * 60));
    // The quest report also names the user tables to bring back, which the log shows after the
    // path.
    EXPECT_EQ(host.log.back(), "send quest/result user_quest,user_deck,user_card");
    EXPECT_EQ(AppJson::Serialize(host.sent[0].params).find("quest_token"), std::string::npos);
    host.Answer(TrustAnswer(5));
    ASSERT_TRUE(
        StepUntil([&] { return panel->battleResult.Get() && panel->battleResult.Get()->btnScreen.Get()->GetEnabled(); },
                  60 * 20));
    panel->battleResult.Get()->OnTap();
    // The fake runs the notices' callback at once, so the modal is already there when OnTap
    // returns and no frame is needed.
    ASSERT_EQ(host.modals.size(), 1u);
    EXPECT_EQ(host.modals[0]->prefabPath(), TreasureGetModalDisplayOption::kPrefabPath);
    EXPECT_FALSE(host.has("result"));
    // Presses the modal's cancel button by hand. Until then the result page must stay closed, as
    // the line above checks.
    host.modals[0]->action->at(BTN_TYPE::CANCEL)->modalAct(host.modals[0]);
    ASSERT_TRUE(StepUntil([&] { return host.has("result"); }, 60 * 10));
}

TEST_F(QuestBattlePanelTest, ALossOffersTheContinueAndAContinuedBattleFightsOnFromTheLostRound) {
    auto run = NewRun();
    auto* panel = Open(run, {92}, false);
    ASSERT_TRUE(StepUntil([&] { return !continueUi.log.empty(); }, 60 * 60));
    // rfind from position 0 returns 0 only when the line starts with "offer", whatever follows it.
    EXPECT_EQ(continueUi.log[0].rfind("offer", 0), 0u);
    EXPECT_EQ(StoredStep(), STEP::LOSE);
    // Taken before the continue, since the runner is then set up for the next fight and its result
    // may change.
    const int32_t lostRound = panel->context.commandRunner()->result()->round_count;
    // Accepting the offer only sends the request; the battle goes on after the answer arrives.
    continueUi.done();
    ASSERT_EQ(continueUi.log.back(), "send quest/continue");
    continueUi.Answer();
    ASSERT_TRUE(StepUntil([&] { return panel->context.commandRunner()->info()->continue_count == 1; }, 60 * 10));
    // The new fight starts at the round that was lost, not at the one after it.
    EXPECT_EQ(panel->context.commandRunner()->info()->start_round_count, lostRound);
    EXPECT_EQ(run->continueCount, 1);
}

TEST_F(QuestBattlePanelTest, RunningOutOfRoundsRetiresWithoutAnOffer) {
    auto run = NewRun();
    // Enemy 93 has attack 0 and a defence the party cannot break, so nobody falls and the battle
    // ends on its limit of 3 rounds.
    Open(run, {93}, false);
    ASSERT_TRUE(StepUntil([&] { return !continueUi.log.empty(); }, 60 * 60));
    // Comparing the whole log shows that no offer came before the retire.
    EXPECT_EQ(continueUi.log, (std::vector<std::string>{"send quest/retire"}));
    EXPECT_NE(AppJson::Serialize(continueUi.last()).find("\"reason_id\":2"), std::string::npos);
    // GIVE_UP is stored before the answer, so an interrupted retire can be sent again. The record
    // itself is gone once the quest page opens.
    EXPECT_EQ(StoredStep(), STEP::GIVE_UP);
    continueUi.Answer();
    ASSERT_TRUE(StepUntil([&] { return host.has("quest page 500"); }, 60 * 10));
    EXPECT_FALSE(AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, "battle"));
}

TEST_F(QuestBattlePanelTest, TheWinWaitsLessAfterASkip) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played");
        // Without this the second pass would find the first pass's record and resume that battle
        // instead of playing a new one.
        AppKvsBreak::instance().ClearTemporaryBreakData(GAME_BREAK_TYPE::QUEST);
        // Assigning in place empties the log and drops the old callback while the host keeps its
        // address, so pointers to it stay valid.
        host = FakeBattleHost();
        boardDeck->Continue(true, true, true);
        auto* panel = Open(NewRun(), {91}, false);
        ASSERT_TRUE(StepUntil([&] { return panel->context.isPlaying; }, 60 * 20));
        if (skip) panel->context.Skip();
        // Counting begins where the playback ends, so the frames measure only the wait before the
        // report.
        ASSERT_TRUE(StepUntil([&] { return !panel->context.isPlaying; }, 60 * 60));
        int frames = 0;
        // The limit of 600 frames turns a report that is not sent into a failed check instead of
        // an endless loop.
        while (host.sent.empty() && frames < 60 * 10) {
            Step();
            ++frames;
        }
        // Battle time: the real time at the battle's play speed.
        const float waited = static_cast<float>(frames) / 60 * panel->context.playSpeedValue();
        // At a play speed of 2, for example, 75 frames are 1.25 s of real time and 2.5 s of battle
        // time. A skip cuts the wait to 0.5 s.
        EXPECT_NEAR(waited, skip ? 0.5f : 2.5f, 0.1f);
    }
}

TEST_F(QuestBattlePanelTest, TheBackKeyOpensTheMenuOnlyDuringThePlaybackAndItsRetireIsTheRetireChosen) {
    auto run = NewRun();
    auto* panel = Open(run, {93}, false);
    // Before the playback the key is refused with a toast, and no menu opens.
    panel->OnBack();  // before the playback
    EXPECT_EQ(host.log.back(), std::string("toast ") + QuestBattlePanelController::BACK_REFUSED);
    EXPECT_TRUE(host.modals.empty());

    ASSERT_TRUE(StepUntil([&] { return panel->context.isPlaying; }, 60 * 20));
    panel->OnBack();
    ASSERT_EQ(host.modals.size(), 1u);
    auto menu = std::dynamic_pointer_cast<QuestMenuModalDisplayOption>(host.modals[0]);
    ASSERT_NE(menu, nullptr);
    // The open menu holds the battle, and closing it has to release it again.
    EXPECT_TRUE(panel->context.commandRunner()->isPause());
    // Its own cancel button plays on a fixed moment later.
    menu->action->at(BTN_TYPE::CANCEL)->modalAct(menu);
    EXPECT_TRUE(panel->context.commandRunner()->isPause());
    ASSERT_TRUE(StepUntil([&] { return !panel->context.commandRunner()->isPause(); }, 30));

    panel->OpenMenu();
    // The first menu is still in the list, so the new one is taken from the back.
    menu = std::dynamic_pointer_cast<QuestMenuModalDisplayOption>(host.modals.back());
    ASSERT_NE(menu, nullptr);
    menu->retireAction();
    EXPECT_TRUE(run->isSelectRetire);
    ASSERT_EQ(continueUi.log, (std::vector<std::string>{"send quest/retire"}));
    // Reason 5 marks the retire the player chose; running out of rounds sends 2.
    EXPECT_NE(AppJson::Serialize(continueUi.last()).find("\"reason_id\":5"), std::string::npos);
}

TEST_F(QuestBattlePanelTest, AResumedBattleGoesOnFromItsStoredStep) {
    struct Case {
        const char* name;
        std::vector<int32_t> enemies;
        STEP stored;
        bool skipped;       // straight to the stored result
        const char* first;  // what the resumed panel does first
    };
    // The stored step decides what is replayed. From WIN, LOSE, CONTINUE and GIVE_UP the panel
    // skips to the outcome, while from START and PREPARE it plays the battle before reporting.
    const Case cases[] = {
        {"won, at WIN", {91}, STEP::WIN, true, "report"},
        {"won, at START", {91}, STEP::START, false, "report"},
        {"won, at PREPARE", {91}, STEP::PREPARE, false, "report"},
        {"lost, at LOSE", {92}, STEP::LOSE, true, "offer"},
        {"lost, at CONTINUE", {92}, STEP::CONTINUE, true, "continue"},
        {"lost, at GIVE_UP", {92}, STEP::GIVE_UP, true, "retire"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppKvsBreak::instance().ClearTemporaryBreakData(GAME_BREAK_TYPE::QUEST);
        host = FakeBattleHost();
        continueUi = RecordingContinueUi();
        auto run = NewRun();
        boardDeck->Continue(true, true, true);
        // The interrupted battle: played up to its report or its offer.
        auto* first = Open(run, c.enemies, false);
        ASSERT_TRUE(StepUntil([&] { return !host.sent.empty() || !continueUi.log.empty(); }, 60 * 60));
        // Copied as text now, because the second Open destroys the panel that holds it.
        const std::string simulation = first->context.breakData->simulationDataText();
        const std::string token = Token();
        // The first battle has already reached WIN or LOSE, so this sets the record to the step
        // where the interruption is meant to fall.
        StoreStep(c.stored);
        host = FakeBattleHost();
        continueUi = RecordingContinueUi();
        // Both battles use the same units, so what the first one did to them is undone before the
        // second starts.
        boardDeck->Continue(true, true, true);

        auto* resumed = Open(run, c.enemies, false);
        EXPECT_EQ(resumed->context.isBattleSkip(), c.skipped);
        // The steps compare in order. From START on, the stored simulation must be reused
        // unchanged, or the replay could end differently; PREPARE comes earlier, so nothing is
        // asked of it here.
        if (c.stored >= STEP::START) {
            EXPECT_EQ(resumed->context.breakData->simulationDataText(), simulation);
        }
        ASSERT_TRUE(StepUntil(
            [&] {
                // A battle resumed at CONTINUE neither sends nor offers anything, so the raised
                // continue count is the only sign that it went on.
                return !host.sent.empty() || !continueUi.log.empty() ||
                       resumed->context.commandRunner()->info()->continue_count > 0;
            },
            60 * 60));
        const std::string what = c.first;
        if (what == "report") {
            ASSERT_FALSE(host.sent.empty());
            EXPECT_EQ(host.sent[0].path, "quest/battle");
            // The stored token is sent again.
            EXPECT_EQ(Token(), token);
        } else if (what == "offer") {
            ASSERT_FALSE(continueUi.log.empty());
            EXPECT_EQ(continueUi.log[0].rfind("offer", 0), 0u);
        } else if (what == "continue") {
            // The continue was already settled before the interruption, so it is neither offered
            // nor sent a second time, and the losing scene is not set up again.
            EXPECT_TRUE(continueUi.log.empty());
            EXPECT_EQ(resumed->context.commandRunner()->info()->continue_count, 1);
            EXPECT_EQ(resumed->losePerformer.Get(), nullptr);
        } else {
            // The retire goes out straight away, with no new offer before it.
            EXPECT_EQ(continueUi.log, (std::vector<std::string>{"send quest/retire"}));
        }
    }
}

}  // namespace
}  // namespace quest_test
