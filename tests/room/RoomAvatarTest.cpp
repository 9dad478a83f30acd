// Room avatars on a headless 4 x 4 room with recording puppets and a fixed
// clock: the deck diff, reservations, orders and their delays, select mode,
// the four states and their step timing, speech, and the speech balloon's
// place between the app's header and footer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "base/util/AppRandom.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/FrameServices.h"
#include "model/user/UserDataPack.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "room/life/AvatarSerifBalloon.h"
#include "room/life/RoomAvatar.h"
#include "room/life/RoomAvatarInput.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/life/RoomAvatarStates.h"
#include "tests/room/FurnitureFixture.h"
#include "tests/room/RoomFixture.h"
#include "tests/room/RoomTouchFixture.h"
#include "shell/footer/FooterController.h"
#include "shell/header/HeaderController.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
using STATE = RoomContentAvatar::STATE;
using NAV = RoomNavigation::STATE;
using OVERWRITE = RoomAvatarSerifManager::OVERWRITE_TYPE;
using roomtest::CT;
using roomtest::RT;

// Records what the states play; a one-shot ends when the test says so.
struct FakePuppet : IAvatarPuppet {
    std::vector<AvatarAnimationUnit> played;
    std::vector<DIRECTION> facings;
    bool shadow = true;
    int order = 0;
    void SetDirection(DIRECTION d) override { facings.push_back(d); }
    void SetAnimation(const AvatarAnimationUnit& unit) override { played.push_back(unit); }
    void SetActiveShadow(bool active) override { shadow = active; }
    void SetDrawOrder(int baseOrder) override { order = baseOrder; }
    int drawOrderRange() override { return 2; }
    void ChangeCostume(const AvatarInfo&) override {}
    ANIMATION last() const { return played.empty() ? ANIMATION::NEUTRAL : played.back().type; }
    // Ends the current one-shot as the puppet's completion would.
    void End() {
        ASSERT_FALSE(played.empty());
        AvatarAnimationUnit unit = played.back();
        ASSERT_FALSE(unit.isLoop);
        if (unit.onAnimationEnded) unit.onAnimationEnded();
    }
};

struct FakeMenuModes : IRoomMenuModes {
    std::vector<bool> shown;
    bool isClippingMode() const override { return false; }
    void SetActive(bool a) override { shown.push_back(a); }
};

VoiceRecordPtr Voice(int32_t chara, const std::string& id, const std::string& action, const std::string& words,
                     const std::string& playType = "avatar") {
    auto v = std::make_shared<VoiceRecord>();
    v->chara_voice_id = id;
    v->chara_id = chara;
    v->play_type = playType;
    v->playTypes = {playType};
    v->action_type = action;
    v->actionTypes = {action};
    v->voice_words = words;
    v->file_name = "chara_" + std::to_string(chara) + ".acb";
    v->cue_name = "cue_" + id;
    return v;
}

struct Voices : IVoiceSource {
    std::map<int32_t, std::vector<VoiceRecordPtr>> rows;
    std::vector<VoiceRecordPtr> CharaVoices(int32_t id) override { return rows[id]; }
    std::optional<Card> FindCard(int32_t) override { return std::nullopt; }
    std::optional<int32_t> TrustRank(int32_t) override { return std::nullopt; }
    std::optional<int32_t> CardEvolveCount(int32_t) override { return std::nullopt; }
    int32_t birthdayMonth() override { return 1; }
    int32_t birthdayDay() override { return 1; }
};

class RoomAvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppRandom::InitState(7);
        room.context.views = &views;
        room.context.mainMenu = &menuModes;
        room.context.drawOrder = &room.drawOrder;
        // The player's own room.
        const std::string& me = UserDataPack::instance().param().userId();
        if (!me.empty()) room.context.ownerUserId = me;
        frame->voiceSource = &voices;
        manager.deck.charaIds = [this] { return deck; };
        manager.deck.costumeOf = [this](int32_t id) -> std::optional<int32_t> {
            if (id == 0 || id == 7777) return std::nullopt;  // 7777: not a held character
            return id * 100 + 1;
        };
        manager.onCreateView = [this](RoomContentAvatar& a) {
            puppets[a.charaId()] = std::make_unique<FakePuppet>();
            a.SetPuppet(puppets[a.charaId()].get());
        };
        manager.onDestroyView = [this](RoomContentAvatar& a) { destroyed.push_back(a.charaId()); };
        manager.Prepare(&room.context);
        auto& serif = manager.serifManager();
        serif.hooks.isModalOpen = [this] { return modalOpen; };
        serif.hooks.isTutorial = [this] { return tutorial; };
        serif.hooks.playVoice = [this](const std::string& cue, const std::string&) {
            voicesPlayed.push_back(cue);
            return cueLength;
        };
    }
    void TearDown() override { AppVoiceManager::Reset(); }

    RoomContentAvatar* Avatar(int32_t id) {
        for (auto& a : manager.avatarList)
            if (a->charaId() == id) return a.get();
        return nullptr;
    }
    // Frames of 1/60 s on both clocks.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) manager.Update(1.0f / 60, 1.0f / 60);
    }
    RoomGridFloor* Cell(int x, int z) { return room.floor.GetGrid(z, x); }
    // The avatar stands on (x, z), waiting.
    void StandOn(RoomContentAvatar* a, int x, int z) {
        a->Alignment(Cell(x, z));
        a->NextState(STATE::WAIT);
    }

    ScopedServices<FrameServices> frame;
    Voices voices;
    roomtest::Room room{4, 4, 6};
    furniture_test::FakeViews views;
    FakeMenuModes menuModes;
    std::vector<int32_t> deck{1001, 1002, 1003};
    std::map<int32_t, std::unique_ptr<FakePuppet>> puppets;
    std::vector<int32_t> destroyed;
    RoomAvatarManager manager;  // after what its hooks use
    bool modalOpen = false, tutorial = false;
    int64_t cueLength = 0;
    std::vector<std::string> voicesPlayed;
};

TEST_F(RoomAvatarTest, CreateAvatarsKeepsWhoStaysAndMakesOnlyTheNewcomers) {
    manager.CreateAvatars();
    ASSERT_EQ(manager.avatarCount(), 3);
    for (auto& a : manager.avatarList) {
        EXPECT_TRUE(a->isStateWait());
        ASSERT_NE(a->floorCell(), nullptr);
        EXPECT_EQ(a->contentType(), CT::AVATAR);
        EXPECT_EQ(a->size.y, 6);
    }
    RoomContentAvatar* b = Avatar(1002);
    b->Alignment(Cell(3, 3));
    b->NextState(STATE::MOVE);
    const STATE bState = b->currentState;

    deck = {0, 1002, 7777, 1004};
    manager.CreateAvatars();
    EXPECT_EQ(manager.avatarCount(), 2);
    EXPECT_EQ(Avatar(1002), b);
    EXPECT_EQ(b->currentState, bState);
    EXPECT_EQ(b->floorCell(), Cell(3, 3));
    EXPECT_NE(Avatar(1004), nullptr);
    EXPECT_EQ(Avatar(1001), nullptr);
    EXPECT_EQ(destroyed, (std::vector<int32_t>{1003, 1001}));  // walked from the last
    EXPECT_EQ(Avatar(1004)->avatarInfo.costumeId, 100401);
}

TEST_F(RoomAvatarTest, WithNoWalkableCellAnAvatarWaitsNearTheCentre) {
    for (auto& g : room.floor.cells())
        room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(g->cell.x, g->cell.x, g->cell.z, g->cell.z), 2);
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->floorCell(), nullptr);
    EXPECT_TRUE(a->floorCell() == Cell(1, 1) || a->floorCell() == Cell(2, 2) || a->floorCell() == Cell(1, 2) ||
                a->floorCell() == Cell(2, 1));
}

TEST_F(RoomAvatarTest, ReservationsKeepOneCellPerCharacter) {
    manager.SetOccupiedGrid(1001, Cell(1, 1));
    manager.SetOccupiedGrid(1001, Cell(1, 1));
    EXPECT_EQ(manager.occupiedGrids().size(), 1u);
    manager.SetOccupiedGrid(1002, Cell(2, 2));
    manager.SetOccupiedGrid(1001, Cell(3, 0));
    EXPECT_EQ(manager.occupiedGrids(), (std::vector<RoomGridFloor*>{Cell(2, 2), Cell(3, 0)}));
    manager.SetOccupiedGrid(1001, nullptr);
    manager.SetOccupiedGrid(nullptr);
    EXPECT_EQ(manager.occupiedGrids().size(), 2u);
    // The same cell again leaves the list as it was, order included.
    manager.SetOccupiedGrid(1002, Cell(2, 2));
    EXPECT_EQ(manager.occupiedGrids(), (std::vector<RoomGridFloor*>{Cell(2, 2), Cell(3, 0)}));
}

TEST_F(RoomAvatarTest, OrdersReplaceEachOtherAndADelayedOneNeverOverridesANewer) {
    deck = {1001};
    manager.CreateAvatars();
    RoomNavigation& nav = *Avatar(1001)->navigation;
    RoomActionPoint point(&room.context, nullptr);
    point.SetGrid(Cell(2, 2));

    nav.Set(&point, 1.2f);
    EXPECT_TRUE(nav.isAwaiting());
    EXPECT_FALSE(nav.isAction());
    manager.timers().Step(1.0f);
    EXPECT_TRUE(nav.isAwaiting());
    manager.timers().Step(0.3f);
    EXPECT_TRUE(nav.isStandBy());
    EXPECT_EQ(nav.actionPoint, &point);
    EXPECT_TRUE(nav.IsSuccess(Cell(2, 2)));
    EXPECT_FALSE(nav.IsSuccess(Cell(2, 1)));

    // A newer order given while a delayed one waits stays the order.
    nav.Set(&point, 1.0f);
    nav.Set(ANIMATION::SHY);
    manager.timers().Step(2.0f);
    EXPECT_TRUE(nav.isStandBy());
    ASSERT_TRUE(nav.animationUnit.has_value());
    EXPECT_EQ(nav.animationUnit->type, ANIMATION::SHY);
    EXPECT_FALSE(nav.animationUnit->isLoop);
    EXPECT_EQ(nav.actionPoint, nullptr);

    nav.Set(&point, 1.0f);
    nav.Finish();
    manager.timers().Step(2.0f);
    EXPECT_TRUE(nav.isIdle());
    EXPECT_EQ(manager.timers().pendingCount(), 0u);
}

TEST_F(RoomAvatarTest, SelectModeCancelsOnlyThroughItsMenu) {
    manager.CreateAvatars();
    int selected = 0, cancelled = 0;
    manager.StartSelectMode(
        "プレゼントするキャラクターを選択してください", false, [&](RoomContentAvatar*) { ++selected; },
        [&] { ++cancelled; });
    EXPECT_TRUE(manager.isAvatarSelectMode());
    furniture_test::FakeMenu* menu = views.last();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->types(), (std::vector<furniture_test::MENU>{furniture_test::MENU::CANCEL}));
    EXPECT_EQ(menu->title, "");
    EXPECT_EQ(menu->detail, "プレゼントするキャラクターを選択してください");
    EXPECT_EQ(menuModes.shown, (std::vector<bool>{false}));

    // Taps select (and order "tap") without ending the mode; nobody speaks meanwhile.
    RoomContentAvatar* a = Avatar(1001);
    manager.OnClickAvatar(a);
    manager.OnClickAvatar(a);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(a->navigation->isStandBy());
    EXPECT_EQ(a->navigation->voiceActionType, "tap");
    EXPECT_EQ(views.sounds.size(), 0u);  // the DONE cue goes through playSe, unset here
    EXPECT_FALSE(manager.serifManager().IsPlay(a, OVERWRITE::FORCE));
    ASSERT_TRUE(menu->Press(furniture_test::MENU::CANCEL));
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(menu->open);
    EXPECT_FALSE(manager.isAvatarSelectMode());
    EXPECT_EQ(menuModes.shown, (std::vector<bool>{false, true}));

    // Ending by a tap does not call the cancel callback.
    std::vector<std::string> se;
    manager.playSe = [&se](const std::string& cue) { se.push_back(cue); };
    manager.StartSelectMode(
        "", true, [&](RoomContentAvatar*) { ++selected; }, [&] { ++cancelled; });
    manager.OnClickAvatar(a);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(se.size(), 1u);
    EXPECT_FALSE(manager.isAvatarSelectMode());
    EXPECT_FALSE(views.last()->open);
}

TEST_F(RoomAvatarTest, WithoutActionWeightsAvatarsOnlyWaitAndWalk) {
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    std::set<ANIMATION> kinds;
    std::set<STATE> states;
    int cellsVisited = 0;
    RoomGridBase* last = a->activeGrid();
    for (int i = 0; i < 60 * 30; ++i) {
        manager.Update(1.0f / 60, 1.0f / 60);
        states.insert(a->currentState);
        if (a->activeGrid() != last) {
            ++cellsVisited;
            last = a->activeGrid();
        }
    }
    for (const auto& u : puppets[1001]->played) kinds.insert(u.type);
    EXPECT_EQ(kinds, (std::set<ANIMATION>{ANIMATION::NEUTRAL, ANIMATION::WALK}));
    EXPECT_EQ(states, (std::set<STATE>{STATE::WAIT, STATE::MOVE}));
    EXPECT_GT(cellsVisited, 3);
}

TEST_F(RoomAvatarTest, StepsTakeSixTenthsAndLinkTheCellAtHalfStep) {
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    StandOn(a, 0, 0);
    RoomNavigation& nav = *a->navigation;
    RoomActionPoint point(&room.context, nullptr);
    point.SetGrid(Cell(2, 0));
    nav.Set(&point);
    Run(1.0f / 60);  // the wait hands the order over
    ASSERT_TRUE(a->isStateMove());
    EXPECT_TRUE(nav.isRunning());
    EXPECT_EQ(puppets[1001]->last(), ANIMATION::WALK);
    EXPECT_EQ(puppets[1001]->facings.back(), DIRECTION::RIGHT_BACK);  // x grows
    // Frames of 1/16 s, exact in binary: the half-step falls in the fifth,
    // the end of the 0.6 s step in the tenth.
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) manager.Update(0.0625f, 0.0625f);
    };
    frames(4);
    EXPECT_EQ(a->floorCell(), Cell(0, 0));
    frames(1);
    EXPECT_EQ(a->floorCell(), Cell(1, 0));  // counts as standing there from half-step on
    EXPECT_LT(a->localPosition.x, Cell(1, 0)->GetCenter().x);
    frames(5);
    EXPECT_NEAR(a->localPosition.x, Cell(1, 0)->GetCenter().x, 1e-3);
    EXPECT_EQ(puppets[1001]->last(), ANIMATION::WALK);
    Run(1.0f);
    // Arrived: the order had something to do but the point has no furniture,
    // so the action ends and the avatar waits.
    EXPECT_EQ(a->floorCell(), Cell(2, 0));
    EXPECT_TRUE(nav.isIdle());
    EXPECT_EQ(manager.occupiedGrids().back(), Cell(2, 0));

    // Direction table.
    const std::tuple<int, int, DIRECTION> dirs[] = {{-1, 0, DIRECTION::LEFT_FRONT},
                                                    {1, 0, DIRECTION::RIGHT_BACK},
                                                    {0, -1, DIRECTION::RIGHT_FRONT},
                                                    {0, 1, DIRECTION::LEFT_BACK},
                                                    {0, 0, DIRECTION::LEFT_FRONT}};
    for (const auto& [dx, dz, d] : dirs)
        EXPECT_EQ(RoomAvatarStateMove::DirectionOf(*Cell(1, 1), *Cell(1 + dx, 1 + dz)), d) << dx << "," << dz;
}

TEST_F(RoomAvatarTest, FurnitureOnAWaitingAvatarMakesItEscapeThroughObstacles) {
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    StandOn(a, 0, 0);
    // A wall of tall pieces around it: (0,0) covered, (1,0) and (0,1) blocked too.
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(0, 1, 1, 0), 2);
    Run(1.0f / 60);
    ASSERT_TRUE(a->isStateMove());
    auto* move = static_cast<RoomAvatarStateMove*>(a->state(STATE::MOVE));
    EXPECT_TRUE(move->isObstacleEscape);
    Run(3);
    ASSERT_NE(a->floorCell(), nullptr);
    EXPECT_TRUE(a->floorCell()->IsThrough(*a));
}

TEST_F(RoomAvatarTest, TallFurnitureCoversTheAvatarsBehindItOnly) {
    // A tall piece on (1, 1): smaller x or z is nearer the viewer.
    roomtest::TestContent* tall = room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(1, 1, 1, 1), 4);
    room.drawOrder.Register(tall, false);
    manager.CreateAvatars();
    struct Stand {
        int32_t chara;
        int x, z;
        bool behind;
    };
    const std::vector<std::vector<Stand>> scenes = {
        {{1001, 2, 2, true}, {1002, 0, 0, false}, {1003, 3, 3, true}},
        {{1001, 1, 2, true}, {1002, 1, 0, false}, {1003, 0, 1, false}},
        {{1001, 2, 1, true}, {1002, 0, 3, false}, {1003, 3, 0, false}},
    };
    for (size_t i = 0; i < scenes.size(); ++i) {
        for (const Stand& s : scenes[i]) StandOn(Avatar(s.chara), s.x, s.z);
        room.drawOrder.LateUpdate();
        const int furnitureBack = tall->drawOrder();
        const int furnitureFront = furnitureBack + tall->drawOrderRange() - 1;
        for (const Stand& s : scenes[i]) {
            RoomContentAvatar* a = Avatar(s.chara);
            const int back = puppets[s.chara]->order;
            const int front = back + a->drawOrderRange() - 1;
            EXPECT_EQ(back, a->drawOrder());
            if (s.behind) {
                EXPECT_LT(front, furnitureBack) << "scene " << i << ", (" << s.x << ", " << s.z << ")";
            } else if (s.x + s.z < 2) {
                EXPECT_GT(back, furnitureFront) << "scene " << i << ", (" << s.x << ", " << s.z << ")";
            }
        }
    }
}

TEST_F(RoomAvatarTest, AWalkerStopsShortOfItsGoalWhenAnotherStandsThere) {
    deck = {1001, 1002};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    RoomContentAvatar* b = Avatar(1002);
    // A corridor along z = 0; everything behind it is blocked.
    room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(0, 3, 3, 1), 2);
    // Every action is a pose that lasts until the test ends it: B stays put.
    room.context.avatarActionRate = {0, 1000, 0, 0};
    StandOn(b, 3, 3);
    b->NextState(STATE::ACTION);
    ASSERT_TRUE(b->isStateAction());
    // A walks off from the corridor's end towards its other end.
    auto* move = static_cast<RoomAvatarStateMove*>(a->state(STATE::MOVE));
    for (int tries = 0; tries < 100 && !(a->isStateMove() && move->targetGrid == Cell(3, 0)); ++tries) {
        StandOn(a, 0, 0);
        for (int f = 0; f < 60 * 4 && a->isStateWait(); ++f) manager.Update(1.0f / 60, 1.0f / 60);
    }
    ASSERT_TRUE(a->isStateMove() && move->targetGrid == Cell(3, 0));
    // B is put down on that end while A is on its way.
    b->Alignment(Cell(3, 0));
    for (int f = 0; f < 60 * 3; ++f) {
        manager.Update(1.0f / 60, 1.0f / 60);
        ASSERT_NE(a->floorCell(), Cell(3, 0)) << "frame " << f;
    }
    EXPECT_EQ(a->floorCell(), Cell(2, 0));
}

TEST_F(RoomAvatarTest, SelectModeStopsWalkersAtTheNextCell) {
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    StandOn(a, 0, 0);
    RoomActionPoint point(&room.context, nullptr);
    point.SetGrid(Cell(3, 0));
    a->navigation->Set(&point);
    Run(0.1f);
    ASSERT_TRUE(a->isStateMove());
    manager.StartSelectMode("", false, {}, {});
    Run(1.0f);
    EXPECT_TRUE(a->isStateWait());
    EXPECT_EQ(a->floorCell(), Cell(1, 0));
    Run(5.0f);
    EXPECT_TRUE(a->isStateWait());  // waits until the mode ends
    manager.EndSelectMode();
    Run(4.0f);
    EXPECT_FALSE(a->isStateWait() && a->floorCell() == Cell(1, 0) && a->state(STATE::WAIT) &&
                 static_cast<RoomAvatarStateWait*>(a->state(STATE::WAIT))->timer > 3.5f);
}

TEST_F(RoomAvatarTest, LiftingCarriesDropsAndUsesAFreeActionPointAfterASecond) {
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    StandOn(a, 0, 0);
    FakePuppet& p = *puppets[1001];
    const float groundY = a->localPosition.y;
    a->OnHold();
    ASSERT_TRUE(a->isStateHold());
    EXPECT_TRUE(a->navigation->isIdle());
    EXPECT_EQ(p.last(), ANIMATION::HOLDING);
    EXPECT_FALSE(p.shadow);
    EXPECT_NEAR(a->localPosition.y, groundY + 80, 1e-3);
    EXPECT_TRUE(room.floor.isActive());
    a->OnHold();  // a second long press changes nothing
    EXPECT_EQ(p.last(), ANIMATION::HOLDING);

    RoomActionPoint point(&room.context, nullptr);
    point.SetGrid(Cell(2, 1));
    Cell(2, 1)->AddActionPoint(&point);
    a->OnDrag({Cell(2, 1)->GetCenter().x, Cell(2, 1)->GetCenter().y});
    EXPECT_EQ(a->activeGrid(), Cell(2, 1));
    Run(0.5f);  // the held avatar eases towards the cell
    a->OnTouchUp();
    EXPECT_EQ(p.last(), ANIMATION::RELEASE);
    EXPECT_TRUE(p.shadow);
    EXPECT_FALSE(room.floor.isActive());
    EXPECT_EQ(a->floorCell(), Cell(2, 1));
    EXPECT_NEAR(a->localPosition.y, Cell(2, 1)->GetCenter().y, 1e-3);
    p.End();
    EXPECT_TRUE(a->isStateWait());
    EXPECT_TRUE(a->navigation->isAwaiting());
    Run(0.9f);
    EXPECT_TRUE(a->navigation->isAwaiting());
    Run(0.2f);
    EXPECT_FALSE(a->navigation->isAwaiting());  // the order for the point came after one second

    // Dropped while select mode is on: it only waits.
    a->OnHold();
    manager.StartSelectMode("", false, {}, {});
    a->OnTouchUp();
    p.End();
    EXPECT_TRUE(a->isStateWait());
    EXPECT_TRUE(a->navigation->isIdle());
}

TEST_F(RoomAvatarTest, PosesAndVoiceActions) {
    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    FakePuppet& p = *puppets[1001];
    StandOn(a, 1, 1);

    // A gift's pose order.
    a->navigation->Set(ANIMATION::SHY);
    Run(1.0f / 60);
    ASSERT_TRUE(a->isStateAction());
    EXPECT_EQ(p.last(), ANIMATION::SHY);
    EXPECT_FALSE(p.played.back().isLoop);
    p.End();
    EXPECT_TRUE(a->isStateWait());
    EXPECT_TRUE(a->navigation->isIdle());

    // Random poses of a monster-form avatar are always UNIQUE.
    a->avatarInfo.isNocta = true;
    // (The room's lottery lets the first outcome win a draw of 0 even at
    // weight 0; large weights make that one chance in a thousand.)
    room.context.avatarActionRate = {0, 1000, 0, 0};
    for (int i = 0; i < 5; ++i) {
        a->NextState(STATE::ACTION);
        EXPECT_EQ(p.last(), ANIMATION::UNIQUE);
        p.End();
    }
    // A voice action holds the neutral pose for four seconds of real time;
    // the monster form shows "・・・" without a voice.
    room.context.avatarActionRate = {0, 0, 1000, 0};
    a->NextState(STATE::ACTION);
    EXPECT_EQ(manager.serifManager().serifIndicator().serif(), "・・・");
    EXPECT_TRUE(voicesPlayed.empty());
    EXPECT_EQ(p.last(), ANIMATION::NEUTRAL);
    manager.timers().Step(3.9f);
    EXPECT_TRUE(a->isStateAction());
    manager.timers().Step(0.2f);
    EXPECT_TRUE(a->isStateWait());

    // Lifted during the voice action: the pending end is dropped, so a later
    // pose is not cut short.
    manager.serifManager().serifIndicator().Clear();
    a->NextState(STATE::ACTION);
    ASSERT_TRUE(a->isStateAction());
    a->OnHold();
    a->OnTouchUp();
    p.End();
    room.context.avatarActionRate = {0, 1000, 0, 0};
    a->NextState(STATE::ACTION);
    manager.timers().Step(5.0f);
    EXPECT_TRUE(a->isStateAction());
    EXPECT_EQ(p.last(), ANIMATION::UNIQUE);
}

TEST_F(RoomAvatarTest, SpeechRulesAndDisplayTimes) {
    voices.rows[1001] = {Voice(1001, "a1", "tap", "やあ"), Voice(1001, "a2", "tap", "こんにちは"),
                         Voice(1001, "a3", "up", "わっ"), Voice(1001, "v1", "tap", "訪問", "avatar_visit")};
    voices.rows[1002] = {Voice(1002, "b1", "tap", "ふふ"), Voice(1002, "b2", "up", "きゃっ")};
    manager.CreateAvatars();
    RoomAvatarSerifManager& serif = manager.serifManager();
    const auto sheets = serif.Prepare(&room.context, deck);
    EXPECT_EQ(sheets, (std::vector<std::string>{"chara_1001.acb", "chara_1002.acb"}));
    EXPECT_EQ(serif.playType(), "avatar");
    RoomContentAvatar* a = Avatar(1001);
    RoomContentAvatar* b = Avatar(1002);
    RoomAvatarSerifIndicator& balloon = serif.serifIndicator();

    // Cue lengths: 6.2 s keeps the balloon 6.7 s, 2 s keeps it 4 s.
    const std::pair<int64_t, float> times[] = {{6200, 6.7f}, {2000, 4.0f}, {0, 4.0f}};
    for (const auto& [length, seconds] : times) {
        balloon.Clear();
        cueLength = length;
        ASSERT_TRUE(serif.Play(a, "tap", OVERWRITE::FALSE));
        EXPECT_NEAR(balloon.shownSeconds(), seconds, 1e-4) << length;
    }
    manager.timers().Step(3.9f);
    EXPECT_TRUE(balloon.IsPlaying(a));
    manager.timers().Step(0.2f);
    EXPECT_FALSE(balloon.isUsing());

    // One line at a time: B's tap is refused, B's lift too; A's lift replaces A's line.
    ASSERT_TRUE(serif.Play(a, "tap", OVERWRITE::FALSE));
    EXPECT_FALSE(serif.Play(b, "tap", OVERWRITE::FALSE));
    EXPECT_FALSE(serif.Play(b, "up", OVERWRITE::SELF));
    EXPECT_TRUE(serif.Play(a, "up", OVERWRITE::SELF));
    EXPECT_EQ(balloon.serif(), "わっ");
    EXPECT_TRUE(serif.Play(b, "up", OVERWRITE::FORCE));
    EXPECT_EQ(balloon.serif(), "きゃっ");

    // Modal or tutorial: nobody speaks, whatever the overwrite.
    for (bool* flag : {&modalOpen, &tutorial}) {
        *flag = true;
        EXPECT_FALSE(serif.IsPlay(a, OVERWRITE::FORCE));
        EXPECT_FALSE(serif.Play(a, "tap", OVERWRITE::FORCE));
        *flag = false;
    }
    // No line of that action type: nothing, and the balloon is left alone.
    EXPECT_FALSE(serif.Play(b, "tweet", OVERWRITE::FORCE));

    // Several lines never repeat back to back; a single one repeats.
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) {
        balloon.Clear();
        ASSERT_TRUE(serif.Play(a, "tap", OVERWRITE::FALSE));
        ids.push_back(serif.beforeVoice()->chara_voice_id);
    }
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]);
    for (int i = 0; i < 2; ++i) {
        balloon.Clear();
        ASSERT_TRUE(serif.Play(b, "tap", OVERWRITE::FALSE));
        EXPECT_EQ(serif.beforeVoice()->chara_voice_id, "b1");
    }

    // The speech order goes to one avatar when the balloon is free, to none otherwise.
    balloon.Clear();
    manager.SetNavigationSerif("in");
    int ordered = 0;
    for (auto& av : manager.avatarList) ordered += av->navigation->voiceActionType == "in";
    EXPECT_EQ(ordered, 1);
    ASSERT_TRUE(serif.Play(a, "tap", OVERWRITE::FALSE));
    EXPECT_EQ(manager.GetNavigationTarget(), nullptr);
}

}  // namespace

namespace {

// Touches on an avatar through its input module, on the engine's clock in
// frames of 0.125 s (exact in binary: the 0.5 s long press ends in the fourth).
class RoomAvatarInputTest : public RoomAvatarTest, protected roomtest::TouchSteps {
protected:
    RoomAvatarInputTest() : TouchSteps(0.125) {}
    void SetUp() override {
        RoomAvatarTest::SetUp();
        UIScreen::SetSize(1200, 750);
        deck = {1001};
        manager.CreateAvatars();
        avatar = Avatar(1001);
        StandOn(avatar, 1, 1);
        module = SceneObject::Create("Avatar")->AddComponent<RoomAvatarInputModule>();
        module->Prepare(&room.context, avatar);
        view = SceneObject::Create("RoomViewOffset");
        room.context.roomViewOffset = view->transform();
    }
    RoomContentAvatar* avatar = nullptr;
    RoomAvatarInputModule* module = nullptr;
    SceneObject* view = nullptr;
};

TEST_F(RoomAvatarInputTest, ALongPressLiftsTheFrameAfterTheTimeAndOnlyInTheOwnersRoom) {
    auto e = Event();
    module->OnPointerDown(e);
    Frames(4);
    EXPECT_NEAR(module->timer(), 0.5f, 1e-6);
    EXPECT_FALSE(avatar->isStateHold());
    Frames(1);
    EXPECT_EQ(module->inputState(), RoomAvatarInputModule::INPUT_STATE::PRESS_LONG);
    EXPECT_TRUE(avatar->isStateHold());

    // Dragging the lifted avatar carries it and never pans.
    module->OnDrag(e);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 0.0f);
    module->OnPointerUp(e);
    EXPECT_EQ(module->inputState(), RoomAvatarInputModule::INPUT_STATE::NONE);
    puppets[1001]->End();
    EXPECT_FALSE(avatar->isStateHold());

    // A visitor's long press lifts nobody, but the tap still speaks.
    room.context.ownerUserId = std::string("someone else");
    module->OnPointerDown(e);
    Frames(6);
    EXPECT_FALSE(avatar->isStateHold());
    module->OnPointerClick(e);
    EXPECT_EQ(avatar->navigation->voiceActionType, "tap");
}

TEST_F(RoomAvatarInputTest, EarlyReleasesTapDoubleTapsAreIgnoredAndDragsPan) {
    auto e = Event();
    module->OnPointerDown(e);
    Frames(2);
    module->OnPointerUp(e);
    module->OnPointerClick(e);
    Frames(4);
    EXPECT_FALSE(avatar->isStateHold());
    EXPECT_EQ(avatar->navigation->voiceActionType, "tap");

    avatar->navigation->Finish();
    auto twice = Event(2);
    module->OnPointerDown(twice);
    module->OnPointerClick(twice);
    Frames(6);
    EXPECT_FALSE(avatar->isStateHold());
    EXPECT_TRUE(avatar->navigation->isIdle());

    // A drag on an avatar standing there pans the room like the floor would.
    module->OnPointerDown(e);
    module->OnDrag(e);
    EXPECT_EQ(module->inputState(), RoomAvatarInputModule::INPUT_STATE::DRAG);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 30.0f);
    Frames(6);
    EXPECT_FALSE(avatar->isStateHold());
    module->OnPointerUp(e);
}

}  // namespace

namespace {

// The speech balloon drawn on a 1200 x 750 canvas together with the app's
// own header and footer, as the room page shows them.
class AvatarSerifBalloonTest : public RoomAvatarTest {
protected:
    struct FullScreenModes : IRoomMenuModes {
        bool isClippingMode() const override { return false; }
        bool isFullScreenMode() const override { return true; }
    };

    void SetUp() override {
        RoomAvatarTest::SetUp();
        UIScreen::SetSize(1200, 750);
        AvatarSerifBalloon::RegisterTemplate(engine.templates());
        RegisterHeaderTemplate();
        RegisterFooterTemplate();
        canvas = SceneObject::CreateRect("CanvasStatic");
        canvas->AddComponent<Canvas>();
        canvas->rect()->SetSizeDelta({1200, 750});
        SceneObject* indicators = SceneObject::CreateRect("RoomIndicatorManager", canvas);
        balloon = engine.templates().Instantiate<AvatarSerifBalloon>(AvatarSerifBalloon::kPrefabPath, indicators);
        ASSERT_NE(balloon, nullptr);
        balloon->Prepare(&room.context);
        SceneObject* header = engine.templates().Instantiate(SceneMonoManager::kHeaderPrefab, canvas);
        SceneObject* footer = engine.templates().Instantiate(SceneMonoManager::kFooterPrefab, canvas);
        ASSERT_TRUE(header && footer);
        auto* h = header->GetComponent<HeaderController>();
        headerBottom = std::min(Bottom(h->headerDefualt->object()->FindChild("Bar")),
                                Bottom(h->headerDefualt->object()->FindChild("Line")));
        footerTop = Top(footer->GetComponent<FooterController>()->objBar.Get());
        deck = {1001};
        manager.CreateAvatars();
        speaker = Avatar(1001);
        ASSERT_NE(speaker, nullptr);
        StandOn(speaker, 1, 1);
    }
    // Corners on the canvas, from its centre.
    void Corners(SceneObject* o, Vector3 c[4]) const {
        ASSERT_NE(o, nullptr);
        Vector3 frame[4];
        canvas->rect()->GetWorldCorners(frame);
        o->rect()->GetWorldCorners(c);
        for (int i = 0; i < 4; ++i) {
            c[i].x -= (frame[0].x + frame[2].x) / 2;
            c[i].y -= (frame[0].y + frame[2].y) / 2;
        }
    }
    float Bottom(SceneObject* o) const {
        Vector3 c[4];
        Corners(o, c);
        return c[0].y;
    }
    float Top(SceneObject* o) const {
        Vector3 c[4];
        Corners(o, c);
        return c[1].y;
    }
    // Says a line with the arrow's tip wanted at `tip` on the canvas.
    void Speak(Vector2 tip) {
        speaker->localPosition = {tip.x, tip.y - speaker->displayHeight(), 0};
        RoomAvatarSerifIndicator& state = manager.serifManager().serifIndicator();
        state.Set(speaker, "……お邪魔してる。\nゆっくりしていってね", 4.0f);
        balloon->Show(state);
        ASSERT_TRUE(balloon->isUsing());
    }

    Engine engine;
    SceneObject* canvas = nullptr;
    AvatarSerifBalloon* balloon = nullptr;
    RoomContentAvatar* speaker = nullptr;
    float headerBottom = 0;
    float footerTop = 0;
};

TEST_F(AvatarSerifBalloonTest, StaysBetweenHeaderAndFooterMovingNoFurtherThanNeeded) {
    ASSERT_LT(footerTop, headerBottom);
    struct Case {
        const char* where;
        Vector2 tip;
        bool fullScreen;
    } cases[] = {
        {"the middle of the room", {0, 0}, false},
        {"the back of the room", {-200, 320}, false},
        {"the right edge", {590, 100}, false},
        {"the left edge", {-595, 100}, false},
        {"the front, behind the footer", {100, -360}, false},
        {"the back, in full-screen mode", {-200, 320}, true},
    };
    FullScreenModes fullScreen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        room.context.mainMenu = c.fullScreen ? static_cast<IRoomMenuModes*>(&fullScreen) : &menuModes;
        Speak(c.tip);
        Vector3 body[4], arrow[4];
        Corners(balloon->balloonImage->object(), body);
        Corners(balloon->arrowImage->object(), arrow);
        const float top = c.fullScreen ? 375 : headerBottom;
        const float bottom = c.fullScreen ? -375 : footerTop;
        EXPECT_LE(body[1].y, top + 0.01f);
        EXPECT_GE(arrow[0].y, bottom - 0.01f);
        EXPECT_GE(body[0].x, -600.01f);
        EXPECT_LE(body[2].x, 600.01f);
        // Moved only as far as the edge it would have crossed.
        const float height = body[1].y - arrow[0].y;
        const float halfWidth = (body[2].x - body[0].x) / 2;
        EXPECT_NEAR(arrow[0].y, std::clamp(c.tip.y, bottom, top - height), 0.01f);
        EXPECT_NEAR((body[0].x + body[2].x) / 2, std::clamp(c.tip.x, -600 + halfWidth, 600 - halfWidth), 0.01f);
    }
    // The balloon still follows its speaker.
    room.context.mainMenu = &menuModes;
    Speak({0, 0});
    speaker->localPosition.x += 50;
    balloon->Step();
    Vector3 arrow[4];
    Corners(balloon->arrowImage->object(), arrow);
    EXPECT_NEAR((arrow[0].x + arrow[2].x) / 2, 50, 0.01f);
}

}  // namespace
