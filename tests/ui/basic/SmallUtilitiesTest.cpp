/*
 * Drives the toast, clipboard, loading mark and activation helpers through the fixture's engine.
 * Toasts and copied text are observed through recording functions put in the platform's place, and
 * with no such function the toast is looked up as a drawn object instead. The recorders and the
 * frame's toast pointer are shared state, so a test sets them before it shows anything.
 */
#include "ui/basic/SmallUtilities.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "tests/ui/basic/BasicFixture.h"

class SmallUtilitiesTest : public BasicFixture {};

TEST_F(SmallUtilitiesTest, ToastGoesThroughTheFrameAndClipboardIsWriteOnly) {
    std::vector<std::string> shown, copied;
    AndroidToast::SetPlatformToast([&](const std::string& t) { shown.push_back(t); });
    CopyToClipboard::SetPlatformClipboard([&](const std::string& t) { copied.push_back(t); });
    frameServices->toast = &AndroidToast::frameToast();
    FrameServices::Get().toast->ShowToast("戻るボタンを使用できません。");
    CopyToClipboard::SetCopyToClipboard("ABC-123");
    EXPECT_EQ(shown, (std::vector<std::string>{"戻るボタンを使用できません。"}));
    EXPECT_EQ(copied, (std::vector<std::string>{"ABC-123"}));
    EXPECT_EQ(CopyToClipboard::GetClipboard(), "");

    // The recorders capture this test's local vectors by reference, so empty functions replace
    // them before the vectors go out of scope.
    AndroidToast::SetPlatformToast({});
    CopyToClipboard::SetPlatformClipboard({});
    CopyToClipboard::SetCopyToClipboard("dropped");
    EXPECT_EQ(shown.size(), 1u);
}

// Without a device toast the client draws it: over everything, a newer one
// in the old one's place, gone after its time.
TEST_F(SmallUtilitiesTest, WithoutADeviceToastTheToastIsDrawnAndGoesByItself) {
    AndroidToast::SetPlatformToast({});
    frameServices->toast = &AndroidToast::frameToast();
    FrameServices::Get().toast->ShowToast("first");
    FrameServices::Get().toast->ShowToast("戻るボタンを使用できません。");
    Step(1, 0.02);
    ASSERT_NE(DrawnToast::Current(), nullptr);
    EXPECT_EQ(DrawnToast::Current()->text, "戻るボタンを使用できません。");
    EXPECT_EQ(DrawnToast::Current()->object()->GetComponentInChildren<Text>()->text(), "戻るボタンを使用できません。");
    EXPECT_GT(DrawnToast::Current()->object()->GetComponent<Canvas>()->sortingOrder(), 1000);
    // The five extra frames add 0.1 s, which covers the fraction of a frame lost when the division
    // is cut to a whole number.
    Step(static_cast<int>(DrawnToast::kShowSeconds / 0.02f) + 5, 0.02);
    EXPECT_EQ(DrawnToast::Current(), nullptr);
}

TEST_F(SmallUtilitiesTest, LoadingMarkTurnsOnlyWhileShown) {
    // Fixed step and frame length are both 0.02 s, so the two clocks advance together and the
    // single frame below gives one predictable turn.
    engine.time().SetFixedDeltaTime(0.02);
    SceneObject* o = SceneObject::Create("Loader");
    SceneObject* mark = SceneObject::Create("Mark", o);
    auto* l = o->AddComponent<CommonLoaderComponent>();
    l->trLoading = mark->transform();
    Step(2, 0.02);
    const float a = mark->transform()->localEulerAngles().z;
    o->SetActive(false);
    Step(5, 0.02);
    EXPECT_FLOAT_EQ(mark->transform()->localEulerAngles().z, a);  // hidden: no turn
    o->SetActive(true);
    Step(1, 0.02);
    float d = mark->transform()->localEulerAngles().z - a;
    // Brings a turn that crosses zero back to a signed angle: from 5 to 350 degrees the difference
    // is 345, which becomes -15.
    if (d > 180) d -= 360;
    EXPECT_NEAR(d, -15, 1e-3);  // resumes from its last angle, clockwise
}

TEST_F(SmallUtilitiesTest, AwakeActivationShowsItsObjects) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    a->SetActive(false);
    b->SetActive(false);
    SceneObject* host = SceneObject::Create("Host");
    // The host stays inactive until the list is filled, since the component acts on the list when
    // its object is first activated.
    host->SetActive(false);
    auto* act = host->AddComponent<AwakeActivation>();
    // The null in the middle checks that an empty slot is skipped and that the entries after it
    // are still shown.
    act->activateObject = {a, nullptr, b};
    host->SetActive(true);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(b->activeInHierarchy());
}
