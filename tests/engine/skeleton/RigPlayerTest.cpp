// Tracks, keys, notices and skins of a rig, stepped on the engine's clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/skeleton/RigPlayer.h"

namespace {

// Two bones, a slot with two looks in two skins, and animations to play.
const char* kRig = R"({"format": "rig", "version": 1, "name": "test", "height": 42,
  "atlas": {"width": 32, "height": 32, "regions": {"a": [0, 0, 16, 16], "b": [16, 0, 16, 16]}},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 5}],
  "slots": [{"name": "body", "bone": "arm", "attachment": "look"}],
  "skins": [{"name": "default", "attachments": {"body": {"look": {"region": "a"}}}},
            {"name": "LF", "attachments": {"body": {"look": {"region": "a", "x": 1}}}},
            {"name": "RF", "attachments": {"body": {"look": {"region": "b", "x": 2}}}}],
  "events": [{"name": "beat", "int": 7, "string": "drum"}, {"name": "end"}],
  "animations": {
    "keys": {"duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10, "curve": "stepped"},
                                                         {"time": 2, "angle": 30}]}}},
    "both": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 10}], "translate": [{"time": 0, "x": 3, "y": 4}]}}},
    "over": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 45}]}}},
    "beats": {"duration": 1, "events": [{"time": 0, "name": "beat"}, {"time": 0.5, "name": "beat", "int": 1},
                                        {"time": 1, "name": "end"}]},
    "hide": {"duration": 1, "slots": {"body": {"attachment": [{"time": 0.5}]}}}
  }})";

// A rig playing kRig, with listeners that write what they hear into one list, so that tests can
// check the order of events and completions together. The members are built in the order they are
// declared: the system needs the engine, and rig needs object. Both listeners keep the address of
// this fixture, so it must stay where it was created.
struct Fixture {
    Engine engine;
    RigSystem system{engine};
    SceneObject* object = SceneObject::Create("rig");
    RigPlayer* rig = object->AddComponent<RigPlayer>();
    std::vector<std::string> heard;  // "C:name" for completions, event names with their int

    Fixture() {
        rig->SetData(RigData::FromJson(kRig, "test rig"));
        rig->AddCompleteListener([this](const RigTrackEntry& e) { heard.push_back("C:" + e.animationName()); });
        // The int is appended so that a key's own value can be told from the declared default:
        // "beat" without one gives "beat7", the key with "int": 1 gives "beat1", and "end", which
        // declares none, gives "end0".
        rig->AddEventListener([this](const RigTrackEntry&, const RigEvent& ev) {
            heard.push_back(ev.name + std::to_string(ev.intValue));
        });
    }
    // The local rotation of "arm", the second bone. It includes the 5 degrees of the setup pose,
    // to which a rotate key is added.
    float armRotation() const { return rig->bonePoses()[1].lrotation; }
};

TEST(RigPlayer, KeysAreLinearSteppedAndHeldAtTheEnd) {
    // Halfway to the first key's successor the angle is 5, so the arm stands at 5 + 5 = 10. The
    // key at 1 s is stepped: its 10 degrees hold at 1.5 s instead of moving towards 30. Beyond the
    // duration of 2 s the last key stays, giving 5 + 30 = 35.
    const std::pair<float, float> cases[] = {{0, 5}, {0.5f, 10}, {1, 15}, {1.5f, 15}, {2, 35}, {3, 35}};
    for (auto [time, rotation] : cases) {
        SCOPED_TRACE(time);
        // A new fixture for each case, so the single Advance starts from time 0.
        Fixture f;
        ASSERT_TRUE(f.rig->SetAnimation(0, "keys", false));
        f.rig->Advance(time);
        EXPECT_NEAR(f.armRotation(), rotation, 1e-4);  // setup 5 plus the key
    }
}

TEST(RigPlayer, TrackOneIsAppliedOverTrackZero) {
    Fixture f;
    f.rig->SetAnimation(0, "both", true);
    f.rig->SetAnimation(1, "over", true);
    f.rig->Advance(0.1f);
    // 5 + 45, not 5 + 10 + 45: the upper track replaces the lower one's angle and does not add to
    // it.
    EXPECT_FLOAT_EQ(f.armRotation(), 50);           // track 1 wins where it keys
    EXPECT_FLOAT_EQ(f.rig->bonePoses()[1].lx, 13);  // track 0 stays where track 1 does not
    f.rig->SetEmptyAnimation(1, 0);
    f.rig->Advance(0.1f);
    // With track 1 emptied, the rotation of track 0 shows again: 5 + 10.
    EXPECT_FLOAT_EQ(f.armRotation(), 15);
}

TEST(RigPlayer, CompletionOncePerOneShotAndAtEveryLoopEnd) {
    Fixture f;
    f.rig->SetAnimation(0, "beats", false);
    // Covers 2 s of a 1 s animation. The steps after the end must not repeat anything.
    for (int i = 0; i < 5; ++i) f.rig->Advance(0.4f);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"beat7", "beat1", "end0", "C:beats"}));
    EXPECT_TRUE(f.rig->GetCurrent(0)->isComplete());

    f.heard.clear();
    f.rig->SetAnimation(0, "beats", true);
    f.rig->Advance(0.1f);
    f.rig->Advance(2.0f);  // one long step: from 0.1 across two loop ends to 0.1
    // The first "beat7" comes from the short step. The long one must then visit every key in
    // between in time order, with the completion after the event at the loop's end and before the
    // key at time 0 of the next round.
    EXPECT_EQ(f.heard, (std::vector<std::string>{"beat7", "beat1", "end0", "C:beats", "beat7", "beat1", "end0",
                                                 "C:beats", "beat7"}));
}

TEST(RigPlayer, EmptyAnimationWithMixZeroClearsAtOnce) {
    Fixture f;
    f.rig->SetAnimation(0, "beats", true);
    f.rig->Advance(0.1f);
    f.rig->SetEmptyAnimation(0, 0);
    EXPECT_EQ(f.rig->GetCurrent(0), nullptr);
    f.heard.clear();
    f.rig->Advance(5);
    EXPECT_TRUE(f.heard.empty());

    // With a mix, the pose fades back to the setup pose.
    f.rig->SetAnimation(0, "over", true);
    f.rig->Advance(0.1f);
    f.rig->SetEmptyAnimation(0, 1);
    f.rig->Advance(0.5f);
    // Half of the one-second mix has passed, so half of the 45 degrees is left.
    EXPECT_NEAR(f.armRotation(), 5 + 45 * 0.5f, 1e-3);
    f.rig->Advance(0.6f);
    EXPECT_FLOAT_EQ(f.armRotation(), 5);
}

TEST(RigPlayer, ListenerSettingANewAnimationSeesItPosedAtOnce) {
    Fixture f;
    // The listener runs inside Advance. Checking the name keeps it from starting "over" again when
    // something else completes.
    f.rig->AddCompleteListener([&f](const RigTrackEntry& e) {
        if (e.animationName() == "beats") f.rig->SetAnimation(0, "over", true);
    });
    f.rig->SetAnimation(0, "beats", false);
    f.rig->Advance(1.5f);
    EXPECT_EQ(f.rig->GetCurrent(0)->animationName(), "over");
    // Read without a further Advance, so the new animation was already applied within the step
    // that ended "beats".
    EXPECT_FLOAT_EQ(f.armRotation(), 50);
}

TEST(RigPlayer, SkinIsSetOnlyWhenTheDataHasIt) {
    Fixture f;
    EXPECT_TRUE(f.rig->SetSkin("RF"));
    EXPECT_FALSE(f.rig->SetSkin("RB"));
    // The refused "RB" left the earlier skin in place.
    EXPECT_EQ(f.rig->skinName(), "RF");
    const RigAttachment* a = f.rig->SlotAttachment(0);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->x, 2);
    // Region "b" begins at pixel 16 of an atlas 32 wide, so its left edge is at 0.5.
    EXPECT_FLOAT_EQ(a->uvMin.x, 0.5f);
    EXPECT_FLOAT_EQ(f.rig->height(), 42);

    // The only key of "hide", at 0.5 s, has no name, which takes the attachment away.
    f.rig->SetAnimation(0, "hide", false);
    f.rig->Advance(0.6f);
    EXPECT_EQ(f.rig->SlotAttachment(0), nullptr);  // keyed to none
}

TEST(RigPlayer, StepsInTheSkeletonsPhaseOnTheInjectedClock) {
    Fixture f;
    f.rig->SetAnimation(0, "keys", false);
    // Nothing calls Advance here: the fixture's RigSystem moves the rig as the engine steps.
    f.engine.StepFrames(30, 1.0 / 60);  // half a second
    EXPECT_NEAR(f.armRotation(), 10, 1e-3);
    // 15 frames are a quarter of a second, doubled to half a second on the track, which brings it
    // from 0.5 to 1 s.
    f.rig->timeScale = 2;
    f.engine.StepFrames(15, 1.0 / 60);
    EXPECT_NEAR(f.armRotation(), 15, 1e-3);  // the stepped key at 1 s
    f.object->SetActive(false);
    f.engine.StepFrames(60, 1.0 / 60);
    // A whole second went by while the object was inactive, and the track did not move.
    EXPECT_NEAR(f.rig->GetCurrent(0)->trackTime(), 1.0f, 1e-3);
}

}  // namespace
