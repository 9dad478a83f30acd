// The motion and effect components survive cloning (references remapped into
// the copy) and are known by class name to templates in data form. The
// engine's particle systems and renderers cannot be cloned yet, so the tree
// here holds none.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "ui/color/ParticleComponents.h"
#include "ui/color/ParticleManager.h"
#include "ui/motion/AnimationHelpers.h"
#include "ui/motion/AutoRotate.h"
#include "ui/motion/CheckObjectPosition.h"
#include "ui/motion/CircleDeployer.h"
#include "ui/motion/JumpComponent.h"
#include "ui/motion/MotionTypes.h"
#include "ui/motion/RandomRotate.h"
#include "ui/motion/RotateItemAxis.h"
#include "ui/performer/PerformanceRandom.h"
#include "ui/performer/SimpleEffectPerformer.h"

namespace {

TEST(MotionTypesTest, EffectTreeClonesWithItsReferencesInsideTheCopy) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Effect");
    // Inactive, so the effect and the rotators do not start to run while the tree is being set up
    // and copied.
    root->SetActive(false);
    // The references set below point at this child, as an object in one list, a transform in
    // another and a transform in a single field. In the copy they have to lead to the copied
    // child.
    SceneObject* burst = SceneObject::Create("Burst", root);
    root->AddComponent<Performances::ParticleManager>();
    auto* perf = root->AddComponent<Performances::SimpleEffectPerformer>();
    perf->autoDestroy = true;
    auto* alpha = root->AddComponent<Performances::ParticleStartAlpha>();
    alpha->particleObjects = {burst};
    auto* plual = root->AddComponent<RotateItemAxisPlual>();
    plual->targetList = {burst->transform()};
    plual->add_angle = -25;
    // Sets the end angle and also raises the end flag; both are looked for in the copy, since the
    // angle alone would not make it stop.
    plual->setRotate(-90);
    auto* spin = root->AddComponent<Performances::AutoRotate>();
    spin->ignoreTimescale = true;
    auto* jump = root->AddComponent<JumpComponent>();
    jump->pageId = DEFINE_APP::PAGE_ID::GACHA;
    jump->panelParam = "x";
    root->AddComponent<RotateItemAxis>()->endAngle = 30;
    root->AddComponent<Performances::RandomRotate>()->autoPlay = false;
    root->AddComponent<Performances::CircleDeployer>()->_radius = 3;
    root->AddComponent<AnimatorWaitTime>()->waitTime = 2;
    root->AddComponent<AnimationEndHandler>();
    root->AddComponent<CheckObjectPosition>()->trOverLine = burst->transform();

    SceneObject* copy = ObjectCloner::Clone(root);
    // A hard stop, because the lines below go through this pointer; the same holds for the copied
    // child.
    ASSERT_NE(copy, nullptr);
    SceneObject* copyBurst = copy->FindChild("Burst");
    ASSERT_NE(copyBurst, nullptr);
    EXPECT_NE(copy->GetComponent<Performances::ParticleManager>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<Performances::SimpleEffectPerformer>()->autoDestroy);
    // Compared by address: a reference that was copied unchanged would still lead to the original
    // child and fail here.
    EXPECT_EQ(copy->GetComponent<Performances::ParticleStartAlpha>()->particleObjects[0].Get(), copyBurst);
    auto* plual2 = copy->GetComponent<RotateItemAxisPlual>();
    EXPECT_EQ(plual2->targetList[0].Get(), copyBurst->transform());
    EXPECT_FLOAT_EQ(plual2->add_angle, -25);
    EXPECT_TRUE(plual2->endFlg);
    EXPECT_FLOAT_EQ(plual2->endAngle, -90);
    EXPECT_TRUE(copy->GetComponent<Performances::AutoRotate>()->ignoreTimescale);
    EXPECT_EQ(copy->GetComponent<JumpComponent>()->pageId, DEFINE_APP::PAGE_ID::GACHA);
    EXPECT_EQ(copy->GetComponent<JumpComponent>()->panelParam, "x");
    EXPECT_FLOAT_EQ(copy->GetComponent<RotateItemAxis>()->endAngle, 30);
    EXPECT_FALSE(copy->GetComponent<Performances::RandomRotate>()->autoPlay);
    EXPECT_FLOAT_EQ(copy->GetComponent<Performances::CircleDeployer>()->_radius, 3);
    EXPECT_FLOAT_EQ(copy->GetComponent<AnimatorWaitTime>()->waitTime, 2);
    EXPECT_EQ(copy->GetComponent<CheckObjectPosition>()->trOverLine.Get(), copyBurst->transform());

    UiMotion::RegisterTypes();
    UiMotion::RegisterTypes();  // harmless again
    // The names are looked up without their namespace, so AutoRotate is found although its class
    // lives in Performances. A template written as data depends on these exact strings, so
    // renaming a class must not change them.
    for (const char* name :
         {"ParticleManager", "ParticleStartAlpha", "ParticleLayer", "ParticleScaler", "SimpleEffectPerformer",
          "AutoRotate", "RandomRotate", "RotateItemAxis", "RotateItemAxisPlual", "CircleDeployer",
          "CheckObjectPosition", "AnimatorWaitTime", "AnimationEndHandler", "JumpComponent"})
        EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;
}

}  // namespace

namespace {

TEST(MotionRandomTest, DrawsStayInTheirRangesAndASeedReplays) {
    using Performances::PerformanceRandom;
    using Performances::RandomRotate;
    // A fixed seed makes the 5000 draws the same on each run, so the check for both ends below
    // cannot fail now and then by chance.
    PerformanceRandom::Seed(42);
    bool roundSawEnds[2] = {false, false};
    // With 361 possible turns, the chance that a given one is missing from 5000 even draws is
    // about one in a million, so this many is enough to expect both 0 and 360.
    for (int i = 0; i < 5000; ++i) {
        const float round = RandomRotate::GetRandomAngleRound();
        const float quarter = RandomRotate::GetRandomAngleQuarter();
        const float interval = RandomRotate::GetRandomInterval();
        // The angles are returned as floats but have to be whole degrees.
        ASSERT_EQ(round, std::floor(round));
        ASSERT_GE(round, 0);
        ASSERT_LE(round, 360);
        ASSERT_EQ(quarter, std::floor(quarter));
        ASSERT_GE(quarter, -45);
        // 44 and not 45, because the upper bound of an integer range is exclusive; the full turn
        // of 360 is reached only because 361 is asked for.
        ASSERT_LE(quarter, 44);
        ASSERT_GE(interval, 0.5f);
        ASSERT_LE(interval, 2.0f);
        if (round == 0) roundSawEnds[0] = true;
        if (round == 360) roundSawEnds[1] = true;
    }
    EXPECT_TRUE(roundSawEnds[0] && roundSawEnds[1]);
    EXPECT_EQ(PerformanceRandom::Range(3, 3), 3);  // an empty range answers its start

    std::vector<float> first, second;
    PerformanceRandom::Seed(9);
    // Each entry adds a float draw and an integer draw, so the lists match only if the seed
    // restarts both kinds.
    for (int i = 0; i < 20; ++i)
        first.push_back(PerformanceRandom::Range(0.0f, 1.0f) + PerformanceRandom::Range(0, 100));
    PerformanceRandom::Seed(9);
    for (int i = 0; i < 20; ++i)
        second.push_back(PerformanceRandom::Range(0.0f, 1.0f) + PerformanceRandom::Range(0, 100));
    // Exact equality is right here: the same seed has to give the same numbers to the last bit.
    EXPECT_EQ(first, second);
}

}  // namespace
