// What the run sends: the four requests' paths and parameters, the tokens
// of the start and the continue, the dealt board, the continue limits and
// offer, and the retire reasons.

#include <gtest/gtest.h>

#include <regex>

#include "data/kvs/AppKvsBreak.h"
#include "data/tree/AppJson.h"
#include "model/master/event/MstEventData.h"
#include "quest/run/QuestRunCalls.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using M = DEFINE_APP::QUEST::MASS_TYPE;
using R = DEFINE_APP::QUEST::RETIRE_REASON_TYPE;
using DEFINE_APP::QUEST::CONTINUE_API_BREAK_DATA_KEY;
using DEFINE_APP::QUEST::START_API_BREAK_DATA_KEY;

std::string Json(const AppValue& v) { return AppJson::Serialize(v); }

class QuestRunCallsTest : public QuestRunTest {
protected:
    // Builds a run of quest 100 wired to the recording UI. A master row, if given, is written
    // first so that it is in place when the run is created.
    std::shared_ptr<QuestContext> NewRun(const std::string& questRow = "") {
        if (!questRow.empty()) WriteTable("m_quest", R"({"list":[)" + questRow + "]}");
        auto c = std::make_shared<QuestContext>(100, 1, nullptr, -1);
        c->questSound.audio = &audio;
        c->InitializeContext(nullptr, nullptr, nullptr, nullptr);
        // The run keeps a plain pointer to the fixture's recorder, so it must not be used after
        // the fixture is gone.
        c->continueUi = &ui;
        return c;
    }
    // Turns the run into one of event 8 with the given type. The cast checks nothing, which lets a
    // test set types outside the valid range.
    void MakeEvent(QuestContext& c, int32_t type) {
        auto e = std::make_shared<MstEvent>();
        e->event_type = static_cast<DEFINE_APP::Event::EVENT_TYPE>(type);
        c.eventId = 8;
        c.mstEvent = e;
    }
    RecordingContinueUi ui;
};

// The run counts zones and waves from zero and the requests count from one: zone index 1 is sent
// as 2 and wave 2 as 3. The mass position 3 goes out unchanged. Comparing whole strings also pins
// the order of the keys.
TEST_F(QuestRunCallsTest, RequestsCarryTheRunsPositionAndTheirPaths) {
    auto c = NewRun();
    c->nowZoneIndex = 1;
    c->nowWave = 2;
    c->selectPos = 3;
    c->continueCount = 1;
    // The route log already uses numbers from one as its keys, so it is sent as it stands: zone 1,
    // wave 1, mass 0 becomes "1":{"1":0}.
    c->selectPosLogs[1][1] = 0;
    c->selectPosLogs[2][2] = 3;

    auto start = QuestRunCalls::StartRequest(*c, "tok", false);
    // The request is optional and is dereferenced below, so the test stops here if none was
    // formed.
    ASSERT_TRUE(start);
    EXPECT_EQ(start->path, "quest/start");
    // One requested wave (no m_config row): the start asks for waves 1 to 2.
    EXPECT_EQ(Json(start->params),
              R"({"quest_id":100,"wave_end":2,"deck_no":1,"support_user_id":"0","support_val":0,"quest_token":"tok"})");
    // The flag changes the path to the tutorial one.
    EXPECT_EQ(QuestRunCalls::StartRequest(*c, "tok", true)->path, "tutorial/quest/start");

    auto map = QuestRunCalls::MapRequest(*c);
    EXPECT_EQ(map->path, "quest/map");
    EXPECT_EQ(Json(map->params), R"({"quest_id":100,"zone_index":2,"wave_start":3,"wave_end":7})");

    AppDataPtr battle = TreeData::Map();
    battle->SetItem("turn_count", AppValue(4));
    // The count sent is that of the continue being asked for, so 1 already used goes out as 2. The
    // entries of the battle map are appended after the token.
    auto cont = QuestRunCalls::ContinueRequest(*c, "tok", battle);
    EXPECT_EQ(cont->path, "quest/continue");
    EXPECT_EQ(Json(cont->params), R"({"quest_id":100,"zone_index":2,"wave":3,"mass":3,"continue_count":2,)"
                                  R"("boss_state":0,"support_val":0,"quest_token":"tok","turn_count":4})");

    // Unlike the other three, this returns a request and not an optional, so giving up a run does
    // not depend on a path being formed.
    auto retire = QuestRunCalls::RetireRequest(*c, R::QUEST_RETIRE, nullptr);
    EXPECT_EQ(retire.path, "quest/retire");
    EXPECT_EQ(Json(retire.params), R"({"quest_id":100,"zone_index":2,"wave":3,"mass":3,)"
                                   R"("route":{"1":{"1":0},"2":{"2":3}},"reason_id":4,"is_danger":0})");
}

TEST_F(QuestRunCallsTest, EventRunsUseTheirTypesPathsExceptForTheRetire) {
    auto c = NewRun();
    MakeEvent(*c, 7);
    // The tutorial flag is set here too, and the event path wins over it. The type is padded to
    // three digits, so 7 gives 007.
    EXPECT_EQ(QuestRunCalls::StartRequest(*c, "t", true)->path, "event/007/quest/start");
    auto map = QuestRunCalls::MapRequest(*c);
    EXPECT_EQ(map->path, "event/007/quest/map");
    EXPECT_NE(Json(map->params).find(R"("event_id":8)"), std::string::npos);
    // Null battle parameters are accepted and the request is still formed.
    EXPECT_EQ(QuestRunCalls::ContinueRequest(*c, "t", nullptr)->path, "event/007/quest/continue");
    EXPECT_EQ(QuestRunCalls::RetireRequest(*c, R::QUEST_FAILED, nullptr).path, "quest/retire");

    // A type that three digits cannot hold forms no path at all.
    for (int32_t type : {-1, 1000}) {
        MakeEvent(*c, type);
        EXPECT_FALSE(QuestRunCalls::StartRequest(*c, "t", false)) << type;
        EXPECT_FALSE(QuestRunCalls::MapRequest(*c)) << type;
    }
    EXPECT_EQ(QuestRunCalls::EventPath(0, "quest/map"), "event/000/quest/map");
    EXPECT_EQ(QuestRunCalls::EventPath(999, "quest/map"), "event/999/quest/map");
}

TEST_F(QuestRunCallsTest, TokensAreReusedUntilClearedAndGoWithTheDocument) {
    // With nothing stored, TokenFor makes a new token and does not store it, so the second call
    // gives a different one. Keeping it is the caller's job, through StoreToken.
    const std::string first = QuestRunCalls::TokenFor(START_API_BREAK_DATA_KEY);
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{64}")));
    EXPECT_NE(QuestRunCalls::TokenFor(START_API_BREAK_DATA_KEY), first);  // nothing stored yet

    QuestRunCalls::StoreToken(START_API_BREAK_DATA_KEY, first);
    EXPECT_EQ(QuestRunCalls::TokenFor(START_API_BREAK_DATA_KEY), first);
    AppKvsBreak::ResetInstance();  // a restart reads it back from the database
    // StoredToken only reads, so a match here proves that the token came from the database.
    // TokenFor could have made a new one.
    EXPECT_EQ(QuestRunCalls::StoredToken(START_API_BREAK_DATA_KEY), first);

    QuestRunCalls::ClearToken(START_API_BREAK_DATA_KEY);
    EXPECT_EQ(QuestRunCalls::StoredToken(START_API_BREAK_DATA_KEY), "");
    // Tokens live in the same document as the interrupted run, so resetting that document takes
    // the continue token with it.
    QuestRunCalls::StoreToken(CONTINUE_API_BREAK_DATA_KEY, first);
    QuestRunCalls::ResetQuestBreakData();
    EXPECT_EQ(QuestRunCalls::StoredToken(CONTINUE_API_BREAK_DATA_KEY), "");
    EXPECT_FALSE(AppKvsBreak::instance().IsGameTemporaryBreakData(DEFINE_APP::COMMON::GAME_BREAK_TYPE::QUEST));
}

// A price of 0 forbids continuing whatever the limit is, and a limit of 0 means no limit.
// Otherwise the number already used must be below the limit: with a limit of 2, 1 used passes and
// 2 used does not.
TEST_F(QuestRunCallsTest, ContinueLimits) {
    struct Case {
        int32_t coin, limit, used;
        bool allowed;
    } cases[] = {
        {0, 0, 0, false},   // no price: never
        {0, 5, 0, false},   //
        {50, 0, 40, true},  // no limit
        {50, 2, 1, true},   //
        {50, 2, 2, false},  // the third wipe-out retires
    };
    for (const Case& k : cases) {
        MstQuestData quest;
        quest.continue_coin = k.coin;
        quest.continue_count = k.limit;
        EXPECT_EQ(QuestRunCalls::IsContinueAllowed(quest, k.used), k.allowed)
            << k.coin << " " << k.limit << " " << k.used;
    }
}

// The break-delete flag outranks the player's own choice to retire. Outside a battle the boss flag
// is ignored for a deletion, but a zone end counts as a boss battle. During a battle it is the
// other way round: the boss flag decides and the zone end is ignored.
TEST_F(QuestRunCallsTest, RetireReasons) {
    struct Case {
        bool breakDelete, battle, boss, select, zoneEnd;
        R reason;
    } cases[] = {
        {false, false, true, false, false, R::QUEST_FAILED},
        {false, false, false, true, false, R::QUEST_RETIRE},
        {false, true, false, false, false, R::QUEST_BATTLE_FAILED},
        {false, true, true, false, false, R::QUEST_BOSS_BATTLE_FAILED},
        {false, true, false, true, false, R::QUEST_BATTLE_RETIRE},
        {false, true, true, true, false, R::QUEST_BOSS_BATTLE_RETIRE},
        {true, false, true, true, false, R::QUEST_BREAK_DELETE},
        {true, false, false, false, true, R::QUEST_BOSS_BATTLE_BREAK_DELETE},
        {true, true, false, true, true, R::QUEST_BATTLE_BREAK_DELETE},
        {true, true, true, false, false, R::QUEST_BOSS_BATTLE_BREAK_DELETE},
    };
    // The expected reason is printed as a number with a failure, which tells the rows of the table
    // apart.
    for (const Case& k : cases)
        EXPECT_EQ(QuestRunCalls::RetireReason(k.breakDelete, k.battle, k.boss, k.select, k.zoneEnd), k.reason)
            << static_cast<int>(k.reason);
}

TEST_F(QuestRunCallsTest, TheDealtBoardIsStoredOverTheMasterLookWithBadEntriesSkipped) {
    auto c = NewRun();
    // Keys count from one, so zone "1" and wave "1" land at index 0, 0. Wave "9", zone "3" and the
    // keys that are not numbers are passed over, which leaves one stored wave.
    const int32_t stored = QuestRunCalls::CreateMassInfoData(*c, user_test::Json(R"({
        "1": {"1": [[13, null], [41, [2, 30]], [99, 1], "x", [30, [1, 2]]],
              "9": [[0, null]], "w": [[0, null]]},
        "3": {"1": [[0, null]]},
        "z": {"1": [[0, null]]}})"));
    EXPECT_EQ(stored, 1);
    const auto* wave = c->GetMassInfoDataList(0, 0);
    ASSERT_NE(wave, nullptr);
    // A bad entry is not removed from the row. It keeps its place as a mass with no gimmick, so
    // the masses behind it do not shift.
    ASSERT_EQ(wave->size(), 5u);
    const M gimmicks[] = {M::TREASURE_BOX_GOLD, M::TRAP_DAMAGE_S_S, M::NONE, M::NONE, M::ENEMY_ENCOUNT};
    // The looks do not come from the answer. Mass 2 has the unknown gimmick 99 and still keeps its
    // look of an enemy.
    const M looks[] = {M::TREASURE_BOX_WOOD, M::NO_INVASION, M::ENEMY_ENCOUNT, M::NONE, M::NONE};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ((*wave)[i].gimmickType, gimmicks[i]) << i;
        EXPECT_EQ((*wave)[i].visualType, looks[i]) << i;
    }
    // The second element of an entry is kept as the mass's parameter: [41, [2, 30]] gives 30 at
    // index 1.
    EXPECT_EQ((*wave)[1].param->Item(1)->Int(), 30);
    EXPECT_EQ((*wave)[3].param, nullptr);
    EXPECT_EQ(QuestRunCalls::CreateMassInfoData(*c, nullptr), 0);
}

// Follows one continue through a lost answer. The token is stored by the time the request is out,
// so the repeat carries the same token and is recognisable as the same continue.
TEST_F(QuestRunCallsTest, AContinueIsSentWithItsTokenAndAnUnansweredOneIsResentWithoutAsking) {
    auto c = NewRun(R"({"quest_id":100,"name":"q","start_mass":1,"continue_coin":50,"continue_count":0})");
    // 80 covers the price of 50, so the offer is to continue and not to buy.
    c->paidCurrency = [] { return 80; };
    int successes = 0;
    c->Continue([&] { ++successes; }, [] { FAIL(); }, [] { FAIL(); }, nullptr);
    // Nothing has been sent yet, because the request waits for the player's choice.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"offer コンティニュー"}));
    ui.done();
    ASSERT_EQ(ui.sent.size(), 1u);
    const std::string token = QuestRunCalls::StoredToken(CONTINUE_API_BREAK_DATA_KEY);
    EXPECT_NE(Json(ui.last()).find(R"("quest_token":")" + token + "\""), std::string::npos);

    // The answer is lost; after a restart the next wipe-out resends it.
    ui.answer = nullptr;
    AppKvsBreak::ResetInstance();
    ui.log.clear();
    c->Continue([&] { ++successes; }, [] { FAIL(); }, [] { FAIL(); }, nullptr);
    // The stored token marks a continue in flight, so the question is skipped and the request goes
    // out at once.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"send quest/continue"}));
    EXPECT_NE(Json(ui.last()).find(token), std::string::npos);
    ui.Answer();
    // Two requests went out but one answer arrived, so there is one success and the count rises
    // from 0 to 1. The answer also clears the token, and the next wipe-out asks again.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(c->continueCount, 1);
    EXPECT_EQ(QuestRunCalls::StoredToken(CONTINUE_API_BREAK_DATA_KEY), "");
}

// Walks the dialogs with a purse of 30 against a price of 50, then tries again with the limit used
// up.
TEST_F(QuestRunCallsTest, AShortPurseGoesThroughTheShopAndTheCancelThroughTheRetireQuestion) {
    auto c = NewRun(R"({"quest_id":100,"name":"q","start_mass":1,"continue_coin":50,"continue_count":2})");
    int64_t purse = 30;
    // Reads the variable by reference, so a later change of purse is seen when the run asks again.
    c->paidCurrency = [&] { return purse; };
    int cancels = 0;
    c->Continue([] {}, [] { FAIL(); }, [&] { ++cancels; }, nullptr);
    ui.done();  // "購入"
    purse = 60;
    // Closing the shop makes the run look at the purse again. With 60 against 50 the offer changes
    // from buying to continuing.
    ui.shopClosed();
    ui.cancel();
    // Going back from the retire question returns to the offer, so a second cancel is needed
    // before the retire can be confirmed.
    ui.back();  // "キャンセル": the offer again
    ui.cancel();
    ui.retire();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"offer 購入", "shop", "offer コンティニュー", "confirm",
                                                "offer コンティニュー", "confirm"}));
    // The cancel callback runs once, on the confirmed retire, and not on the first cancel that was
    // taken back. No request has been sent along the way.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(ui.sent.empty());

    // Past the limit nothing is offered.
    c->continueCount = 2;
    int failed = 0;
    // With 2 used of 2 allowed, the second callback runs straight away, and neither success nor
    // cancel is called.
    c->Continue([] { FAIL(); }, [&] { ++failed; }, [] { FAIL(); }, nullptr);
    EXPECT_EQ(failed, 1);
}

TEST_F(QuestRunCallsTest, ARetireClearsTheDocumentOnlyWhenAnswered) {
    auto c = NewRun();
    // The player's own choice to retire outside a battle gives reason 4.
    c->isSelectRetire = true;
    // The token serves as a marker: as long as it can be read, the stored document has not been
    // cleared.
    QuestRunCalls::StoreToken(CONTINUE_API_BREAK_DATA_KEY, "abc");
    int done = 0;
    c->QuestRetire([&] { ++done; }, nullptr);
    EXPECT_NE(Json(ui.last()).find(R"("reason_id":4)"), std::string::npos);
    // Still stored after sending, so a retire whose answer is lost leaves the document in place.
    EXPECT_EQ(QuestRunCalls::StoredToken(CONTINUE_API_BREAK_DATA_KEY), "abc");
    // The answer clears the document and runs the completion callback once.
    ui.Answer();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(QuestRunCalls::StoredToken(CONTINUE_API_BREAK_DATA_KEY), "");
}

}  // namespace
}  // namespace quest_test
