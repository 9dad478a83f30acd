// Furniture link actions on a headless 8 x 8 room: action points from the
// skeleton's followers, the choice of partners with their start delays, the
// hints, the asset names, and both sides of the protocol with an avatar.

#include <gtest/gtest.h>

#include "base/util/AppRandom.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/skeleton/RigComponents.h"
#include "frame/core/FrameServices.h"
#include "model/user/UserDataPack.h"
#include "room/life/RoomAvatar.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/life/RoomAvatarStates.h"
#include "room/life/RoomFurnitureSpineLinkAction.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/room/FurnitureFixture.h"
#include "tests/room/RoomFixture.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
using STATE = RoomContentAvatar::STATE;

// Keeps the animation units an avatar is given, in order, so that played.back() is the latest one.
// The other calls leave no trace.
struct Puppet : IAvatarPuppet {
    std::vector<AvatarAnimationUnit> played;
    void SetDirection(DIRECTION) override {}
    void SetAnimation(const AvatarAnimationUnit& unit) override { played.push_back(unit); }
    void SetActiveShadow(bool) override {}
    void SetDrawOrder(int) override {}
    int drawOrderRange() override { return 2; }
    void ChangeCostume(const AvatarInfo&) override {}
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class RoomLinkActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random choices repeat from run to run.
        AppRandom::InitState(3);
        room.context.views = &views;
        room.context.drawOrder = &room.drawOrder;
        room.context.resourcesCache = &cache;
        const std::string& me = UserDataPack::instance().param().userId();
        if (!me.empty()) room.context.ownerUserId = me;
        // Both this callback and linkActionOf read the fixture's members when called, so a test
        // can assign a new deck or a new link later without wiring the manager again.
        manager.deck.charaIds = [this] { return deck; };
        manager.deck.costumeOf = [](int32_t id) -> std::optional<int32_t> { return id * 100 + 1; };
        manager.onCreateView = [this](RoomContentAvatar& a) {
            // The fixture owns the puppets and the avatar gets a plain pointer. Each puppet is
            // allocated on its own, so that pointer holds when the vector grows. Puppets stay in
            // order of creation: puppets[0] belongs to the first avatar created.
            puppets.push_back(std::make_unique<Puppet>());
            a.SetPuppet(puppets.back().get());
        };
        manager.linkActionOf = [this](RoomContentBase*) -> IRoomLinkActionOwner* { return link.get(); };
        manager.Prepare(&room.context);
        manager.serifManager().hooks = {};
        container = SceneObject::Create("sofa")->AddComponent<RoomFurnitureSpineContainer>();
        // No placed piece is passed (the null argument), so nothing here can tell which way the
        // furniture faces. Tests that need a usable point set isValid by hand.
        link = std::make_unique<RoomFurnitureSpineLinkAction>(&room.context, nullptr, container,
                                                              RoomFurnitureSpineAssetContainer{});
    }
    // Takes x before z, while the floor's GetGrid takes z before x. Swapping them here lets the
    // tests write cells as (x, z).
    RoomGridFloor* Cell(int x, int z) { return room.floor.GetGrid(z, x); }
    // An "ActionPoint" follower at a room position.
    void Follower(float x, float y) {
        SceneObject* o = SceneObject::Create("ActionPoint", container->object());
        o->transform()->SetPosition({x, y, 0});
        container->actionPoints.push_back(o->AddComponent<RigPointFollower>());
    }
    void FollowerOn(int x, int z) { Follower(Cell(x, z)->GetCenter().x, Cell(x, z)->GetCenter().y); }
    // Returns null for an id without an avatar. The tests use the result unchecked, so the id must
    // have been in deck at the last CreateAvatars().
    RoomContentAvatar* Avatar(int32_t id) {
        for (auto& a : manager.avatarList)
            if (a->charaId() == id) return a.get();
        return nullptr;
    }

    // Members are destroyed from the bottom up: the manager goes before the link and the puppets
    // its avatars point to, and the engine goes last.
    Engine engine;
    ScopedServices<FrameServices> frame;
    roomtest::Room room{8, 8, 6};
    furniture_test::FakeViews views;
    RoomResourcesCache cache;
    std::vector<int32_t> deck{1001, 1002, 1003};
    std::vector<std::unique_ptr<Puppet>> puppets;
    std::unique_ptr<RoomFurnitureSpineLinkAction> link;
    RoomAvatarManager manager;
    RoomFurnitureSpineContainer* container = nullptr;
};

TEST_F(RoomLinkActionTest, ActionPointsTakeOneEntryPerCellAndDropPlacesOffTheFloor) {
    FollowerOn(2, 2);
    // The offset of (3, 2) stays inside the cell, so this follower resolves to a grid that already
    // has an entry. With the one off the floor dropped too, four followers leave two entries.
    Follower(Cell(2, 2)->GetCenter().x + 3, Cell(2, 2)->GetCenter().y + 2);  // same cell
    FollowerOn(3, 2);
    Follower(-5000, -5000);  // outside the floor
    link->UpdateActionPoint();
    ASSERT_EQ(link->currentActionPoints().size(), 2u);
    EXPECT_EQ(link->currentActionPoints()[0]->grid(), Cell(2, 2));
    EXPECT_EQ(link->currentActionPoints()[1]->grid(), Cell(3, 2));
    // The exact places are the followers'; without a placed piece none is valid.
    EXPECT_NEAR(link->currentActionPoints()[0]->accuratePos.x, Cell(2, 2)->GetCenter().x, 1e-3);
    EXPECT_FALSE(link->currentActionPoints()[0]->isValid);

    // A new placement reuses the entries; the leftovers stay behind the counter.
    container->actionPoints.resize(1);
    RoomActionPoint* first = link->currentActionPoints()[0];
    link->UpdateActionPoint();
    ASSERT_EQ(link->currentActionPoints().size(), 1u);
    EXPECT_EQ(link->currentActionPoints()[0], first);
    // The list keeps both entries, while the counter limits what currentActionPoints() hands out.
    // Code that walks actionPoints directly would also meet the leftover.
    EXPECT_EQ(link->actionPoints.size(), 2u);
    EXPECT_EQ(link->actionPointCounter, 1);
}

// Each avatar stands in the same row as one point, so the distances are 2, 5 and 7 cells. The
// farthest starts at once and the others wait 0.6 seconds for each cell they are nearer: (7 - 2) *
// 0.6 = 3.0 and (7 - 5) * 0.6 = 1.2.
TEST_F(RoomLinkActionTest, NearerPartnersWaitSoThatAllArriveTogether) {
    manager.CreateAvatars();
    Avatar(1001)->Alignment(Cell(0, 0));
    Avatar(1002)->Alignment(Cell(0, 2));
    Avatar(1003)->Alignment(Cell(0, 4));
    FollowerOn(2, 0);
    FollowerOn(5, 2);
    FollowerOn(7, 4);
    link->UpdateActionPoint();
    link->Play();
    EXPECT_TRUE(views.okModals.empty());
    ASSERT_EQ(link->delayTimes.size(), 3u);
    EXPECT_NEAR(link->delayTimes[0], 3.0f, 1e-4);  // 2 cells
    EXPECT_NEAR(link->delayTimes[1], 1.2f, 1e-4);  // 5 cells
    EXPECT_NEAR(link->delayTimes[2], 0.0f, 1e-4);  // 7 cells
    EXPECT_EQ(link->useCharaIds, (std::vector<int32_t>{1001, 1002, 1003}));
    // Even the partner with no delay is still waiting here, because a start comes from the timers
    // and these have not stepped yet.
    for (auto& a : manager.avatarList) EXPECT_TRUE(a->navigation->isAwaiting());
    manager.timers().Step(0.05f);
    EXPECT_TRUE(Avatar(1003)->navigation->isStandBy());
    EXPECT_EQ(Avatar(1003)->navigation->targetGrid, Cell(7, 4));
    // The timers now stand at 1.25 seconds: past the 1.2 of the second partner, short of the 3.0
    // of the first.
    manager.timers().Step(1.2f);
    EXPECT_TRUE(Avatar(1002)->navigation->isStandBy());
    EXPECT_TRUE(Avatar(1001)->navigation->isAwaiting());

    // One partner alone starts at once.
    deck = {1001};
    // The avatars are built again from the shorter deck. A single partner is its own farthest one,
    // so its delay is 0 whichever of the three points it takes.
    manager.CreateAvatars();
    Avatar(1001)->Alignment(Cell(0, 0));
    link->Play();
    ASSERT_EQ(link->delayTimes.size(), 1u);
    EXPECT_EQ(link->delayTimes[0], 0);
}

TEST_F(RoomLinkActionTest, HintsWithoutAUsablePlacementAndSilenceWhenEveryoneIsBusy) {
    manager.CreateAvatars();
    link->Play();  // no points at all
    ASSERT_EQ(views.okModals.size(), 1u);
    EXPECT_EQ(views.okModals[0].first, "家具アクション");
    EXPECT_EQ(views.okModals[0].second, RoomFurnitureSpineLinkAction::HINT_OWNER);

    FollowerOn(4, 4);
    link->UpdateActionPoint();
    // There is a point now but no free partner. That case shows no hint, so the modal count stays
    // at 1, and no avatar is sent off.
    for (auto& a : manager.avatarList) {
        a->Alignment(Cell(1, 1));
        a->OnHold();  // held up: busy
    }
    link->Play();
    EXPECT_EQ(views.okModals.size(), 1u);
    for (auto& a : manager.avatarList) EXPECT_TRUE(a->navigation->isIdle());

    // A visitor sees the short hint.
    room.context.ownerUserId = std::string("someone-else");
    link->UpdateActionPoint();
    // Clearing the followers alone changes nothing for Play(); the second UpdateActionPoint()
    // brings the count of current points back to zero and so leads to the hint again.
    container->actionPoints.clear();
    link->UpdateActionPoint();
    link->Play();
    ASSERT_EQ(views.okModals.size(), 2u);
    EXPECT_EQ(views.okModals[1].second, RoomFurnitureSpineLinkAction::HINT_VISIT);
}

TEST_F(RoomLinkActionTest, AnArrivingAvatarStartsTheActionAndEitherSideEndsIt) {
    // The name is built from prefix, name and the character type in two digits: "lf", "1001" and
    // COOL give lf_1001_02.asset.
    EXPECT_EQ(RoomFurnitureSpineLinkAction::AssetName("lf", "1001", DEFINE_APP::CHARA_TYPE::COOL), "lf_1001_02.asset");
    EXPECT_EQ(RoomFurnitureSpineLinkAction::AssetName("rf", "sit", DEFINE_APP::CHARA_TYPE::MYSTERIOUS),
              "rf_sit_04.asset");

    // The avatar's animation comes by name from its link-action bundle.
    RoomFurnitureSpineAssetContainer assets;
    assets.linkAction.avatarAnimationType = RoomFurnitureSpineAssetContainer::AVATAR_ANIMATION_TYPE::STRING;
    assets.linkAction.avatarAnimationName = "sit";
    link = std::make_unique<RoomFurnitureSpineLinkAction>(&room.context, nullptr, container, assets);
    const std::string sit = R"({"format": "rig-animation", "version": 1, "name": "sit", "animation": {"duration": 1}})";
    // The bundle is packed in memory. Its manifest maps the asset name to sit.json, and
    // lf_sit_00.asset is the single name it offers, so a live animation further down proves that
    // exactly this name was asked for.
    auto bundle = AssetBundle::Open(PackBundle({
        {"manifest.json", Bytes(R"({"name": "animation/link_action/avatar/sit", "assets": [
            {"name": "lf_sit_00.asset", "type": "animationReference", "file": "sit.json"}]})")},
        {"sit.json", Bytes(sit)},
    }));
    cache.Add("animation/link_action/avatar/sit", *bundle.Get());

    deck = {1001};
    manager.CreateAvatars();
    RoomContentAvatar* a = Avatar(1001);
    // The avatar already stands on the point's cell, so one update is enough to go from waiting to
    // the action, with no walk in between.
    a->Alignment(Cell(3, 3));
    FollowerOn(3, 3);
    link->UpdateActionPoint();
    RoomActionPoint* point = link->currentActionPoints()[0];
    point->isValid = true;  // a placed piece facing front
    Cell(3, 3)->AddActionPoint(point);
    a->navigation->Set(point);
    a->NextState(STATE::WAIT);
    manager.Update(1.0f / 60, 1.0f / 60);
    ASSERT_TRUE(a->isStateAction());
    EXPECT_TRUE(point->isUsing);
    // This reference points into the puppet's vector and holds only until the next unit is
    // recorded, so all checks on it come before Break().
    const AvatarAnimationUnit& playing = puppets[0]->played.back();
    EXPECT_EQ(playing.type, ANIMATION::OTHER);
    EXPECT_TRUE(playing.spineAnimation.IsAlive());
    EXPECT_EQ(playing.linkActionOwner, link.get());
    // The unit must not loop: its end is what finishes the action.
    EXPECT_FALSE(playing.isLoop);

    // The piece picked up: the avatar's part ends and the point is free again.
    link->Break();
    EXPECT_TRUE(a->isStateWait());
    EXPECT_FALSE(point->isUsing);
    EXPECT_FALSE(a->navigation->isRunning());

    // The avatar's animation ends: the piece hears of it.
    a->navigation->Set(point);
    manager.Update(1.0f / 60, 1.0f / 60);
    ASSERT_TRUE(a->isStateAction());
    // A copy this time: ending the animation may make the avatar play another unit, and the vector
    // could then move its elements while the callback is still running.
    AvatarAnimationUnit again = puppets[0]->played.back();
    again.onAnimationEnded();
    EXPECT_TRUE(a->isStateWait());
    EXPECT_FALSE(point->isUsing);

    // An invalid point (the piece turned to the back) lets nobody start.
    point->isValid = false;
    a->navigation->Set(point);
    manager.Update(1.0f / 60, 1.0f / 60);
    EXPECT_FALSE(point->isUsing);
    EXPECT_FALSE(a->isStateAction());
}

}  // namespace
