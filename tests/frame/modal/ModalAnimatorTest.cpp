// A modal driven by the engine's animator: "ModalFlg" opens and closes it,
// the state hooks end the open and the close.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalStateMachines.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

constexpr const char* kController = R"({"name": "modal",
  "parameters": [{"name": "ModalFlg", "type": "Int", "default": 0}],
  "layers": [{"name": "Base Layer", "default": "ModalIdle", "states": [
    {"name": "ModalIdle", "transitions": [{"to": "ModalOpen",
       "conditions": [{"parameter": "ModalFlg", "mode": "Equals", "threshold": 1}]}]},
    {"name": "ModalOpen", "speed": 4, "transitions": [{"to": "ModalActive", "hasExitTime": true, "exitTime": 1}]},
    {"name": "ModalActive", "transitions": [{"to": "ModalClose",
       "conditions": [{"parameter": "ModalFlg", "mode": "Equals", "threshold": 2}]}]},
    {"name": "ModalClose", "speed": 4, "transitions": [{"to": "ModalIdle", "hasExitTime": true, "exitTime": 1}]}
  ]}]})";

class OpenCounter : public ModalController {
public:
    int opened = 0;
    void OnOpened() override { ++opened; }
};

TEST_F(FrameTest, AnAnimatorDrivenModalOpensAndClosesThroughItsStates) {
    AnimatorSystem animators(*engine_);
    engine_->templates().Register("Prefabs/Test/AnimatedModal", [](SceneObject* parent) {
        SceneObject* o = SceneObject::CreateRect("AnimatedModal", parent);
        auto* animator = o->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(kController));
        AnimatorModalAnimator::Bind(*animator);
        auto* ctrl = o->AddComponent<OpenCounter>();
        ctrl->animatorModal = o->AddComponent<AnimatorModalAnimator>();
        return o;
    });
    BootToScene();
    auto option = ModalDisplayOption::Make("Prefabs/Test/AnimatedModal");
    AppMgrs::scene()->ShowModal(option);
    auto* ctrl = dynamic_cast<OpenCounter*>(option->modalCtrl.Get());
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->baseStatus, BASE_STATUS::DID_APPEAR);
    EXPECT_TRUE(ctrl->isDoingAnimation());
    ASSERT_TRUE(StepUntil([&] { return !ctrl->isDoingAnimation(); }, 120));
    EXPECT_EQ(ctrl->opened, 1);
    EXPECT_EQ(ctrl->animatorModal->GetInteger("ModalFlg"), 1);

    Handle<OpenCounter> handle(ctrl);
    bool closed = false;
    ctrl->HideModal([&] { closed = true; });
    Step();
    EXPECT_EQ(ctrl->animatorModal->currentStateName(), "ModalClose");
    EXPECT_EQ(ctrl->processCount, 1);
    ASSERT_TRUE(StepUntil([&] { return closed; }, 120));
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
}

}  // namespace
