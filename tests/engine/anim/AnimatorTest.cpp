/*
 * Drives animation through whole engine frames and checks which state an Animator is in, what its
 * clips wrote to the scene and which hooks and event handlers ran. The fixture builds a Modal
 * object with a Panel child and a controller parsed from kModal. Its tests set parameters or call
 * Play and then step frames, because the state changes in the update, not in the call. Further
 * tests cover refused controller JSON, the Animation player, which plays clips without a
 * controller, and loading through BuiltinResources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/register/BuiltinAnimTypes.h"
#include "engine/template/BuiltinResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/curve/DataRead.h"
#include "engine/frame/Engine.h"

namespace {

// Open, shown, close and back to rest, driven by the int "ModalFlg".
const char* kModal = R"({
  "name": "modal",
  "parameters": [{"name": "ModalFlg", "type": "Int"}, {"name": "go", "type": "Trigger"},
                 {"name": "fast", "type": "Bool"}, {"name": "level", "type": "Float", "default": 0.5}],
  "clips": [{"name": "open", "length": 0.5, "curves": [{"path": "Panel", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}],
             "events": [{"time": 0.25, "function": "Halfway", "int": 7, "string": "s"}]},
            {"name": "close", "length": 0.25}],
  "layers": [{"name": "Base Layer", "default": "Idle", "states": [
     {"name": "Idle", "transitions": [{"to": "Open", "conditions": [{"parameter": "ModalFlg", "mode": "Equals", "threshold": 1}]},
                                       {"to": "Jump", "conditions": [{"parameter": "go", "mode": "If"}, {"parameter": "fast", "mode": "If"}]},
                                       {"to": "High", "conditions": [{"parameter": "level", "mode": "Greater", "threshold": 0.75}]}]},
     {"name": "Open", "tag": "anim", "clip": "open", "transitions": [{"to": "ModalActive", "hasExitTime": true, "exitTime": 1}]},
     {"name": "ModalActive", "transitions": [{"to": "Close", "conditions": [{"parameter": "ModalFlg", "mode": "Equals", "threshold": 2}]}]},
     {"name": "Close", "tag": "anim", "clip": "close", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
     {"name": "Jump"}, {"name": "High"}, {"name": "Start"}]}]
})";

// Writes entries and exits in call order into a vector owned by the caller, so one comparison
// checks both which hooks ran and their order.
class Recorder : public StateMachineBehaviour {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int32_t) override { log_.push_back("enter " + s.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int32_t) override { log_.push_back("exit " + s.name); }

private:
    std::vector<std::string>& log_;
};

class EventSink : public Component, public IAnimationEventReceiver {
public:
    // Name, integer and text are run together: the clip's event with 7 and "s" is noted as
    // "Halfway:7s".
    bool OnAnimationEvent(const AnimationEvent& e) override {
        calls.push_back(e.functionName + ":" + std::to_string(e.intParameter) + e.stringParameter);
        return true;
    }
    std::vector<std::string> calls;
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = SceneObject::Create("Modal");
        // The name has to be Panel, because the curve in the open clip finds its target by that
        // path below the animator's object.
        panel = SceneObject::Create("Panel", root);
        animator = root->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(kModal));
        animator->AddStateMachineBehaviour(std::make_shared<Recorder>(log));
    }
    // 0.125 is exact in binary, so frame times add up without rounding: two frames give 0.25 s,
    // the length of close, and four give 0.5 s, the length of open.
    void Step(int frames = 1) { engine.StepFrames(frames, 0.125); }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    Engine engine;
    // Declared after the engine because members are constructed in declaration order and this one
    // is built from the engine.
    AnimatorSystem system{engine};
    SceneObject* root = nullptr;
    SceneObject* panel = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(AnimatorTest, ModalOpensShowsClosesAndRestsWithHooks) {
    // No state is entered before the first update, so there is no valid info to read yet.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).valid);
    Step();
    EXPECT_EQ(State(), "Idle");
    animator->SetInteger("ModalFlg", 1);
    Step();
    EXPECT_EQ(State(), "Open");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("anim"));
    // The frame that entered Open left its time at 0. Two more bring it to 0.25 s of 0.5, halfway
    // along the curve from 0 to 1.
    Step(2);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f);
    Step(2);  // normalised time 1: exit time reached
    EXPECT_EQ(State(), "ModalActive");
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
    animator->SetInteger("ModalFlg", 2);
    Step();
    EXPECT_EQ(State(), "Close");
    // close lasts 0.25 s, so two frames finish it. The flag is still 2 here while Idle leaves on
    // 1, so the layer rests instead of opening again.
    Step(2);
    EXPECT_EQ(State(), "Idle");
    animator->SetInteger("ModalFlg", 0);
    Step();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Open", "exit Open", "enter ModalActive",
                                             "exit ModalActive", "enter Close", "exit Close", "enter Idle"}));
}

TEST_F(AnimatorTest, ClipEventsCallNamedHandlersOrReceivers) {
    auto* sink = root->AddComponent<EventSink>();
    Step();
    animator->SetInteger("ModalFlg", 1);
    // One frame enters Open at time 0 and two more reach the event at 0.25 s.
    Step(3);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Halfway:7s"}));
    std::vector<float> seen;
    animator->SetEventHandler("Halfway", [&](const AnimationEvent& e) { seen.push_back(e.time); });
    // Play starts the clip again from 0, so the event time is crossed a second time; the four
    // frames cover the whole 0.5 s and must report it once.
    animator->Play("Open");
    Step(4);
    EXPECT_EQ(seen, (std::vector<float>{0.25f}));
    EXPECT_EQ(sink->calls.size(), 1u);  // the handler took it
}

TEST_F(AnimatorTest, PlayIsAppliedAtTheNextUpdate) {
    Step();
    animator->Play("Base Layer.Start");
    EXPECT_EQ(State(), "Idle");
    Step();
    // The update that applies Play also advances the new state by its frame, whereas a state
    // entered by a transition starts that frame at 0.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Base Layer.Start"));
    EXPECT_TRUE(info.IsName("Start"));
    EXPECT_EQ(info.fullPath, "Base Layer.Start");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.125f);  // an empty state lasts one second
    EXPECT_EQ(log.back(), "enter Start");
    animator->Play("NoSuchState");  // logged, nothing changes
    Step();
    EXPECT_EQ(State(), "Start");
    // Starts at half of the clip; the frame then adds 0.125 / 0.5 = 0.25, which makes 0.75.
    animator->Play("Open", 0, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, ConditionsOfEveryParameterKind) {
    Step();
    // A trigger alone does not satisfy a transition that also needs a bool;
    // it stays set until a transition uses it.
    animator->SetTrigger("go");
    Step(2);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetBool("go"));
    animator->SetBool("fast", true);
    Step();
    EXPECT_EQ(State(), "Jump");
    EXPECT_FALSE(animator->GetBool("go"));  // used up

    // Idle does not jump again although fast is still true, because the trigger is used up. It
    // does not go to High either, as level is still at its default 0.5, below 0.75.
    animator->Play("Idle");
    Step();
    animator->SetFloat("level", 0.8f);
    Step();
    EXPECT_EQ(State(), "High");
    // Wrong types and unknown names change nothing.
    animator->SetInteger("level", 3);
    animator->SetBool("missing", true);
    EXPECT_FLOAT_EQ(animator->GetFloat("level"), 0.8f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsState) {
    Step();
    animator->SetEnabled(false);
    // A parameter set while the animator is disabled is kept, and the first frame after enabling
    // acts on it.
    animator->SetInteger("ModalFlg", 1);
    Step(3);
    EXPECT_EQ(State(), "Idle");
    animator->SetEnabled(true);
    Step();
    EXPECT_EQ(State(), "Open");
}

TEST(AnimatorData, MalformedControllersAreRefusedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"not json", "malformed"},
        {"[1, 2]", "not a JSON object"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "missing"}]}]})", "unknown clip"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})", "unknown state \"B\""},
        {R"({"parameters": [{"name": "p", "type": "Vector"}], "layers": []})", "unknown parameter type"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "q", "mode": "If"}]}]}]}]})",
         "unknown parameter \"q\""},
        {R"({"clips": [{"name": "c", "curves": [{"property": "x", "keys": [[0]]}]}], "layers": []})",
         "controller.clips[0].curves[0].keys[0]"},
        {R"({"layers": [{"states": [{"tag": 3}]}]})", "controller.layers[0].states[0].name"},
    };
    Engine engine;
    // Taken before the attempts so that the last check can show that refused controllers leave no
    // live asset behind.
    size_t before = AssetRegistry::instance().liveCount();
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(c.json);
            ADD_FAILURE() << c.json;
        } catch (const DataReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(AssetRegistry::instance().liveCount(), before);
}

TEST(AnimationClipTest, PropertiesLengthLoopingEventsAndLegacyPlay) {
    Engine engine;
    AnimatorSystem system(engine);
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* badge = SceneObject::Create("Badge", root);
    // No length is given, so it comes from the curves, the longest of which end at 0.5. The y
    // curve rises by 10 in 0.5 s with slopes of 20, which makes it a straight line: 7.5 at 0.375
    // s. The path Gone matches no object here and must not stop the other curves.
    AssetRef<AnimationClip> clip = AnimationClip::FromJson(R"({"name": "blink", "loop": true,
        "curves": [{"path": "Badge", "property": "active", "keys": [[0, 1], [0.24, 1], [0.25, 0]]},
                   {"path": "Badge", "property": "localPosition.y", "keys": [[0, 0, 20, 20], [0.5, 10, 20, 20]]},
                   {"path": "Gone", "property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}],
        "events": [{"time": 0, "function": "Tick"}]})");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    auto* player = root->AddComponent<Animation>();
    auto* sink = root->AddComponent<EventSink>();
    player->AddClip(clip);
    EXPECT_TRUE(player->Play("blink"));
    EXPECT_TRUE(badge->activeSelf());
    engine.StepFrames(3, 0.125);  // 0.375 s: the badge is hidden from 0.25
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FLOAT_EQ(badge->transform()->localPosition().y, 7.5f);
    // Five frames make 0.625 s, which wraps to 0.125 s, where the active curve is 1 again.
    engine.StepFrames(2, 0.125);  // into the second loop
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(sink->calls.size(), 2u);  // the start of each loop
    EXPECT_TRUE(player->IsPlaying("blink"));

    AssetRef<AnimationClip> once = AnimationClip::Create("once");
    once->AddCurve("Badge", "localScale.x", AnimationCurve::Linear(0, 1, 2, 3));
    player->AddClip(once);
    player->Play("once");
    // 99 lies past the last key at 2 s, so the value is held at 3, and a clip that does not loop
    // stops there.
    player->SetTime(99);  // jump to the end
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 3);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->Play("none"));
}

namespace {
// Like a modal's close hook: leaving "Close" puts the flag back to rest.
class CloseHook : public StateMachineBehaviour {
public:
    // Runs inside the animator's own update, so the parameter changes while a transition is under
    // way.
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int32_t) override {
        a.SetInteger("ModalFlg", 0);
        ++exits;
    }
    int exits = 0;
};
}  // namespace

TEST_F(AnimatorTest, AnExitHookMayChangeParametersAndStateHooksFilterByState) {
    auto hook = std::make_shared<CloseHook>();
    // The second argument limits the hook to one state. The steps below leave Idle, Open,
    // ModalActive and Close, so without the limit four exits would be counted instead of one.
    animator->AddStateMachineBehaviour(hook, "Base Layer.Close");
    EXPECT_EQ(animator->GetBehaviour<CloseHook>(), hook.get());
    Step();
    animator->SetInteger("ModalFlg", 1);
    Step(5);
    animator->SetInteger("ModalFlg", 2);
    Step(3);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(hook->exits, 1);
    EXPECT_EQ(animator->GetInteger("ModalFlg"), 0);
}

TEST_F(AnimatorTest, AHandlerThatDestroysTheObjectEndsTheUpdateSafely) {
    Step();
    Handle<SceneObject> held(root);
    // The event fires in the third of the four frames below, in the middle of the update of the
    // very object being destroyed. Afterwards the handle is asked, not the raw root pointer.
    animator->SetEventHandler("Halfway", [this](const AnimationEvent&) { root->Destroy(); });
    animator->SetInteger("ModalFlg", 1);
    Step(4);
    EXPECT_FALSE(held.IsAlive());
    Step(2);  // collected; nothing runs on it any more
}

TEST(AnimatorData, ControllersAndClipsLoadAsBuiltinResources) {
    Engine engine;
    char pattern[] = "/tmp/animtest-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::filesystem::create_directories(dir + "/Anim");
    std::ofstream(dir + "/Anim/modal.json") << kModal;
    std::ofstream(dir + "/Anim/bad.json") << R"({"layers": 3})";
    BuiltinResources res(dir);
    RegisterBuiltinAnimTypes(res);
    Handle<AnimatorController> c = res.Load<AnimatorController>("Anim/modal", "AnimatorController");
    ASSERT_TRUE(c.IsAlive());
    EXPECT_EQ(c->layers[0].states.size(), 7u);
    // The JSON names the clip of Open by text; after loading, the state leads to the clip itself.
    EXPECT_FLOAT_EQ(c->layers[0].Find("Base Layer.Open")->clip->length(), 0.5f);
    EXPECT_THROW(res.Load<AnimatorController>("Anim/bad", "AnimatorController"), DataReadError);
    std::filesystem::remove_all(dir);
}
