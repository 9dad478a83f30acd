/*
 * Drives tween groups, single tween elements and springs through simulated frames and checks their
 * timing, callbacks and end states. The scene objects hold the components while the fixture keeps
 * plain pointers to them. A typical test starts a run with SetActive or Begin, passes time with
 * Step(frames, seconds) and then reads colours or positions. Effects that must come at once, such
 * as the starting alpha or the callback of a replaced run, are checked before the next Step.
 */
#include "ui/basic/DoTweenGroup.h"

#include "engine/core/ObjectCloner.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "frame/screen/AppScreenManager.h"
#include "tests/ui/basic/BasicFixture.h"

class DoTweenGroupTest : public BasicFixture {
protected:
    // A group of three faded images with delays 0, 0.1 and 0.2 (0.2 s each).
    void SetUp() override {
        BasicFixture::SetUp();
        AppScreenManager::Reset();
        SceneObject* root = Box("Group", nullptr, {0, 0}, {300, 100});
        group = root->AddComponent<DoTweenGroup>();
        const float delays[] = {0, 0.1f, 0.2f};
        for (int i = 0; i < 3; ++i) {
            // The images stand side by side at x = -100, 0 and 100. Image, element and delay share
            // the index i, so A(2) reads the image that elements[2] fades.
            Image* img = ImageAt("Part" + std::to_string(i), root, {float(i) * 100 - 100, 0}, {80, 80});
            auto* e = img->object()->AddComponent<DoTweenElementAlpha>();
            e->delay = delays[i];
            images.push_back(img);
            elements.push_back(e);
            group->appearElements.emplace_back(e);
        }
    }
    float A(int i) const { return images[i]->color().a; }

    DoTweenGroup* group = nullptr;
    std::vector<Image*> images;
    std::vector<DoTweenElementAlpha*> elements;
};

// The last fade waits 0.2 s and runs 0.2 s, so the whole show takes 0.4 s. Three frames stop short
// of the last delay: the first image is fading while the third still waits.
TEST_F(DoTweenGroupTest, ShowStaggersAndCallsBackOnceAtTheEnd) {
    int done = 0;
    EXPECT_FLOAT_EQ(group->GetDelayMax(), 0.2f);
    group->SetActive(true, [&] { ++done; });
    EXPECT_FLOAT_EQ(A(0), 0);  // collected graphics take the present alpha at once
    Step(3, 0.05);             // 0.1 s of tween time at most
    EXPECT_GT(A(0), 0);
    EXPECT_FLOAT_EQ(A(2), 0);
    EXPECT_EQ(done, 0);
    Step(10, 0.05);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(A(i), 1) << i;
    EXPECT_EQ(done, 1);
    Step(10, 0.05);
    EXPECT_EQ(done, 1);
}

// Hiding replaces each delay by the largest delay minus its own: the third image gets 0.2 - 0.2 =
// 0 and the first gets 0.2 - 0 = 0.2.
TEST_F(DoTweenGroupTest, HideMirrorsTheShowOrder) {
    group->SetActive(true);
    Step(20, 0.05);
    int done = 0;
    group->SetActive(false, [&] { ++done; });
    Step(3, 0.05);
    EXPECT_LT(A(2), 1);        // shown last, hidden first
    EXPECT_FLOAT_EQ(A(0), 1);  // waits 0.2 s
    Step(20, 0.05);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(A(i), 0) << i;
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(group->isActive);
}

// The show needs 0.4 s and gets 0.1 s at most, so its callback is still pending when the hide is
// requested. It has to run inside that second SetActive, which is why the list is compared before
// another frame passes.
TEST_F(DoTweenGroupTest, DrivingAgainRunsThePendingCallbackNow) {
    std::vector<std::string> calls;
    group->SetActive(true, [&] { calls.push_back("show"); });
    Step(2, 0.05);
    group->SetActive(false, [&] { calls.push_back("hide"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    Step(30, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(DoTweenGroupTest, LoopingGroupAlternatesAndNeverCallsBack) {
    // A leg lasts 0.4 s and isActive follows the direction of the current one: show from 0, hide
    // from about 0.4, show again from about 0.8. The checks fall near 0.55 s and 1.05 s, well
    // inside the second and third legs.
    group->isLoop = true;
    int done = 0;
    group->SetActive(true, [&] { ++done; });
    Step(10, 0.05);  // 0.45 s: the show is over, the hide has begun
    Step(2, 0.05);
    EXPECT_FALSE(group->isActive);
    Step(10, 0.05);
    EXPECT_TRUE(group->isActive);
    EXPECT_EQ(done, 0);
    group->isLoop = false;
    group->SetActive(false);  // replacing a looping run does not start another
    Step(20, 0.05);
    EXPECT_FALSE(group->isActive);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(A(i), 0) << i;
}

TEST_F(DoTweenGroupTest, ElementsOnTheGroupObjectWhenNoneAreListed) {
    SceneObject* o = Box("Self", nullptr, {0, 0}, {10, 10});
    // appearElements stays empty here, so the list falls back to the elements on the group's own
    // object, in the order they were added.
    auto* g = o->AddComponent<DoTweenGroup>();
    auto* e1 = o->AddComponent<DoTweenElementAlpha>();
    auto* e2 = o->AddComponent<DoTweenElementPosition>();
    ImageAt("Child", o, {0, 0}, {5, 5})->object()->AddComponent<DoTweenElementAlpha>();  // children not searched
    auto& list = g->appearElementList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), e1);
    EXPECT_EQ(list[1].Get(), e2);
}

// The hidden place is the resting place 10,20 moved along one axis by positionRate times the
// screen size. With a rate of 0.5 and a height h, TOP starts at y = 20 + h / 2 while x stays 10.
TEST_F(DoTweenGroupTest, ScreenPositionSlidesInFromOffScreen) {
    struct Case {
        DoTweenElementScreenPosition::APPEAR_TYPE type;
        Vector3 hidden;
    };
    using T = DoTweenElementScreenPosition::APPEAR_TYPE;
    const Vector2 size = AppScreenManager::instance().manualSize();
    const Case cases[] = {
        {T::TOP, {10, 20 + size.y * 0.5f, 0}},
        {T::BUTTOM, {10, 20 - size.y * 0.5f, 0}},
        {T::LEFT, {10 - size.x * 0.5f, 20, 0}},
        {T::RIGHT, {10 + size.x * 0.5f, 20, 0}},
    };
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Slide");
        o->transform()->SetLocalPosition({10, 20, 0});
        auto* e = o->AddComponent<DoTweenElementScreenPosition>();
        e->appearType = c.type;
        e->positionRate = 0.5f;
        e->SetActive(true, {}, 0, false);
        EXPECT_EQ(o->transform()->localPosition(), c.hidden);  // put off screen at once
        Step(10, 0.05);
        EXPECT_EQ(o->transform()->localPosition(), (Vector3{10, 20, 0}));
        o->Destroy();
    }
}

TEST_F(DoTweenGroupTest, SpringArrivesAndDisablesItself) {
    SceneObject* o = Box("Spring", nullptr, {0, 0}, {10, 10});
    int finished = 0;
    SpringComponent* sp = SpringComponent::Begin(o, {100, 0}, 10);
    // Begin clears an earlier callback, so onFinished has to be assigned after it.
    sp->onFinished = [&] { ++finished; };
    Step(5);
    EXPECT_GT(o->rect()->anchoredPosition().x, 0);
    EXPECT_LT(o->rect()->anchoredPosition().x, 100);
    Step(120);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{100, 0}));
    EXPECT_FALSE(sp->enabled());
    EXPECT_EQ(finished, 1);
}

TEST_F(DoTweenGroupTest, AlphaElementFadesWorldRenderersButNotCanvases) {
    SceneObject* o = SceneObject::Create("World");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->SetColor({1, 0.5f, 0.25f, 1});
    SceneObject* child = SceneObject::Create("Mesh", o);
    child->SetActive(false);  // inactive ones are collected too
    auto* mesh = child->AddComponent<MeshRenderer>();
    mesh->material()->setColor({0.2f, 0.4f, 0.6f, 1});
    SceneObject::CreateRect("Nested", o)->AddComponent<Canvas>();
    auto* e = o->AddComponent<DoTweenElementAlpha>();
    e->SetActive(true, {}, 0, false);
    EXPECT_EQ(e->getRenderers().size(), 2u);
    EXPECT_EQ(sprite->color(), (Color{1, 0.5f, 0.25f, 0}));  // the present alpha, at once
    Step(1, 0);
    Step(2, 0.1);
    EXPECT_FLOAT_EQ(sprite->color().a, 1);
    EXPECT_FLOAT_EQ(sprite->color().r, 1);
    // SetAlpha reaches each collected renderer and must leave red, green and blue as they were.
    // For the mesh the colour is held by its material.
    e->SetAlpha(0.3f);
    EXPECT_EQ(mesh->material()->color(), (Color{0.2f, 0.4f, 0.6f, 0.3f}));
    EXPECT_EQ(sprite->color(), (Color{1, 0.5f, 0.25f, 0.3f}));
    o->Destroy();
}

TEST_F(DoTweenGroupTest, LoopingElementAlternatesForEverWithoutCallingBack) {
    elements[0]->isLoop = true;
    elements[0]->duration = 0.25f;  // steps of 1/16 s add up exactly
    int done = 0;
    elements[0]->SetActive(
        true, [&] { ++done; }, 0, false);
    // Shown after 0.25 s, then hidden, shown again, hidden again.
    struct Probe {
        // isShow flips as a leg ends, so after a finished show (alpha 1) it already reads false.
        bool nextIsShow;
        float alpha;
    };
    for (const Probe& p : {Probe{false, 1}, Probe{true, 0}, Probe{false, 1}, Probe{true, 0}}) {
        Step(4, 0.0625);
        EXPECT_EQ(elements[0]->isShow, p.nextIsShow);
        EXPECT_FLOAT_EQ(A(0), p.alpha);
    }
    Step(2, 0.0625);
    EXPECT_GT(A(0), 0);
    EXPECT_LT(A(0), 1);
    EXPECT_EQ(done, 0);
}

// The show starts from 0.5 but still takes the full 0.25 s for the shorter way. After 3 * 0.0625 =
// 0.1875 s it must be unfinished, whereas a time cut in proportion to the distance would be over
// at 0.125 s.
TEST_F(DoTweenGroupTest, AlphaShowStartsWhereTheAlphaStandsAndTakesTheFullDuration) {
    elements[0]->Init();
    elements[0]->SetAlpha(0.5f);
    elements[0]->duration = 0.25f;
    int done = 0;
    elements[0]->SetActive(
        true, [&] { ++done; }, 0, false);
    EXPECT_FLOAT_EQ(A(0), 0.5f);
    Step(1, 0);
    Step(3, 0.0625);  // three quarters of the duration
    EXPECT_GT(A(0), 0.5f);
    EXPECT_LT(A(0), 1);
    EXPECT_EQ(done, 0);
    Step(1, 0.0625);
    EXPECT_FLOAT_EQ(A(0), 1);
    EXPECT_EQ(done, 1);
}

TEST_F(DoTweenGroupTest, SpringIgnoresTheGameTimeScaleAndRunsAgainAfterBegin) {
    SceneObject* o = Box("Spring", nullptr, {0, 0}, {10, 10});
    engine.time().SetTimeScale(0);
    int finished = 0;
    SpringComponent* sp = SpringComponent::Begin(o, {0, 50}, 10);
    sp->onFinished = [&] { ++finished; };
    Step(120);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{0, 50}));
    EXPECT_EQ(finished, 1);
    // A second Begin on the same object reuses its spring, so a pointer held by a caller stays
    // valid. The count stays at 1 afterwards because the new run has no callback.
    EXPECT_EQ(SpringComponent::Begin(o, {0, 0}, 10), sp);  // the same spring, its callback cleared
    EXPECT_TRUE(sp->enabled());
    Step(120);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(finished, 1);
    engine.time().SetTimeScale(1);
}

TEST_F(DoTweenGroupTest, ACopiedGroupDrivesItsOwnElementsWithTheSameTimings) {
    SceneObject* root = group->object();
    auto* slide = SceneObject::CreateRect("Slide", root)->AddComponent<DoTweenElementPosition>();
    // target points into the hierarchy that is about to be cloned, as the entries of
    // appearElements do. The clone must turn such references to its own objects, or driving it
    // would move the original.
    slide->target = slide->transform();
    slide->showPosition = {0, 50, 0};
    slide->hidePosition = {0, -50, 0};
    slide->ease = Ease::Linear;
    group->appearElements.emplace_back(slide);
    elements[2]->hideAlpha = 0.25f;
    // This alpha marks the original: had the copy driven the original's third image, the check at
    // the end would find 1 instead of 0.5.
    images[2]->SetColor({1, 1, 1, 0.5f});

    SceneObject* copyRoot = ObjectCloner::Clone(root, canvasObject);
    auto* copy = copyRoot->GetComponent<DoTweenGroup>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->appearElements.size(), 4u);
    for (const auto& e : copy->appearElements) ASSERT_TRUE(e && e->object()->IsChildOf(copyRoot));
    EXPECT_FLOAT_EQ(copy->GetDelayMax(), 0.2f);
    auto* cslide = copyRoot->Find("Slide")->GetComponent<DoTweenElementPosition>();
    EXPECT_EQ(cslide->target.Get(), cslide->transform());
    EXPECT_EQ(cslide->showPosition, (Vector3{0, 50, 0}));
    EXPECT_EQ(cslide->ease, Ease::Linear);
    EXPECT_FLOAT_EQ(copyRoot->Find("Part2")->GetComponent<DoTweenElementAlpha>()->hideAlpha, 0.25f);

    int done = 0;
    copy->SetActive(true, [&] { ++done; });
    Step(20, 0.05);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cslide->transform()->localPosition(), (Vector3{0, 50, 0}));
    EXPECT_FLOAT_EQ(copyRoot->Find("Part2")->GetComponent<Image>()->color().a, 1);
    EXPECT_FLOAT_EQ(A(2), 0.5f);  // the original's parts stay as they were
    EXPECT_EQ(slide->transform()->localPosition(), (Vector3{0, 0, 0}));
}
