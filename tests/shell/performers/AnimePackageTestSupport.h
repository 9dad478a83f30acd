#pragma once
// A package world: an engine with tweens and animators on a stepped clock,
// a sound recorder, and an authored package of three pages whose animator
// goes Start -> "001" -> "002" -> an untagged state, one second each, with
// a sound and the end signal on its clips.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "shell/performers/AnimePackage.h"
#include "tests/ui/basic/BasicFixture.h"

namespace package_test {

inline constexpr const char* kPackageController = R"({"name": "package",
  "parameters": [{"name": "isStart", "type": "Trigger"}],
  "clips": [{"name": "one", "length": 1, "loop": false,
             "events": [{"time": 0.5, "function": "APPlaySe", "string": "se_banner"}]},
            {"name": "end", "length": 1, "loop": false,
             "events": [{"time": 1, "function": "APAnimationEnd"}]}],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle"},
               {"name": "Start", "transitions": [{"to": "Page1", "conditions": [{"parameter": "isStart", "mode": "If"}]}]},
               {"name": "Page1", "tag": "001", "clip": "one", "transitions": [{"to": "Page2", "hasExitTime": true, "exitTime": 1}]},
               {"name": "Page2", "tag": "002", "clip": "one", "transitions": [{"to": "Blank", "hasExitTime": true, "exitTime": 1}]},
               {"name": "Blank", "clip": "end"}]}]})";

class PackageTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        animators = std::make_unique<AnimatorSystem>(engine);
    }
    void TearDown() override {
        animators.reset();
        BasicFixture::TearDown();
    }
    // Frames of 0.05 s.
    void Run(float seconds) { Step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05); }

    // A page template: a coloured plate.
    SceneObject* PageTemplate() {
        SceneObject* page = SceneObject::CreateRect("PageTemplate", canvasObject);
        page->rect()->SetSizeDelta({200, 100});
        page->AddComponent<Image>()->SetColor({0.4f, 0.6f, 0.9f, 1});
        page->SetActive(false);
        return page;
    }
    // A package node with its animator (and the state hook), optionally an
    // effect layer.
    template <class P>
    P* MakePackage(bool withEffectLayer) {
        SceneObject* root = SceneObject::CreateRect("Package", canvasObject);
        if (withEffectLayer) {
            SceneObject* effect = SceneObject::CreateRect("02_Effect", SceneObject::CreateRect("Layers", root));
            effect->SetActive(false);
        }
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(kPackageController));
        animator->AddStateMachineBehaviour(std::make_shared<Performances::AnimePackageStateMachineController>());
        return root->AddComponent<P>();
    }

    std::unique_ptr<AnimatorSystem> animators;
};

}  // namespace package_test
