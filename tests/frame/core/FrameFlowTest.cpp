// Flows across the frame core and the navigation: a view step that fails
// during a page change ends in its error dialog and a reboot to the title;
// the object helpers tolerate tree changes.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/template/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "frame/core/UtilComponent.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

// A panel whose preparation step throws a plain standard exception instead of an AppException, so
// the frame has to wrap it in a record of its own.
class ThrowingPanel : public PanelController {
public:
    void ViewActionPrep() override { throw std::runtime_error("panel data is broken"); }
};

class ThrowingPanelOption : public PanelLocalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Test/ThrowingPanel";
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_TOP; }
    std::string prefabPath() const override { return kPath; }
};

using FrameFlowTest = FrameTest;

TEST_F(FrameFlowTest, AFailingPanelStepShowsItsErrorAndTheDialogRebootsToTheTitle) {
    // The registry belongs to the engine that SetUp built, so the template has to be registered on
    // it before navigation asks for this path.
    engine_->templates().Register(ThrowingPanelOption::kPath, [](SceneObject* p) {
        SceneObject* o = SceneObject::CreateRect("ThrowingPanel", p);
        o->AddComponent<ThrowingPanel>();
        return o;
    });
    AppMonoManager* app = BootToScene();
    // Held as a handle because the reboot destroys this scene root, and IsAlive() is still asked
    // afterwards.
    Handle<SceneMonoManager> scene(AppMgrs::scene());
    scene->Next(std::make_shared<PlaceholderPageDisplayOption>(DEFINE_APP::PAGE_ID::HOME),
                std::make_shared<ThrowingPanelOption>(), true);

    // The error dialog of FE31001 opens over the stuck navigation.
    ModalController* dialog = nullptr;
    // The lambda refreshes the outer pointer on each check, so it holds the settled dialog once
    // the wait succeeds. A tap before the opening animation ends would not test the finished
    // dialog.
    ASSERT_TRUE(StepUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        return dialog != nullptr && dialog->baseStatus == BASE_STATUS::DID_APPEAR && !dialog->isDoingAnimation();
    }));
    EXPECT_NE(dialog->modalDispOpt()->GetString("message")->find("FE31001"), std::string::npos);
    // The failed step leaves its checker busy, so the page change still counts as running behind
    // the dialog.
    EXPECT_TRUE(AppMgrs::pageNav()->isNavigating());

    dialog->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    // StepUntil checks before it steps. The dead handle comes first so that the page of the old
    // scene cannot satisfy the remaining conditions.
    ASSERT_TRUE(StepUntil([&] {
        return !scene.IsAlive() && !app->isSceneSwitching() && AppMgrs::page() != nullptr &&
               AppMgrs::page()->currentPanelCtrl() != nullptr;
    }));
    EXPECT_EQ(AppMgrs::page()->currentPageId(), DEFINE_APP::PAGE_ID::TITLE);
    EXPECT_FALSE(AppMgrs::pageNav()->isNavigating());
    // Nothing of the error handling may outlive the reboot: no error in process and no modal left
    // in the list.
    EXPECT_EQ(AppMgrs::error()->processCount, 0);
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());
}

TEST_F(FrameFlowTest, ObjectHelpersTolerateMissingTargetsAndChangingChildLists) {
    SceneObject* parent = SceneObject::Create("Parent");
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name, parent);
    UtilComponent::DestroyChildren(parent);
    // Destruction is deferred: the children stay listed but marked as destroyed until the next
    // frame, when the count falls to 0.
    for (SceneObject* c : parent->children()) EXPECT_TRUE(c->isDestroyed());
    Step();
    EXPECT_EQ(parent->childCount(), 0u);

    UtilComponent::SetActive(static_cast<SceneObject*>(nullptr), true);
    UtilComponent::DestroyObj(static_cast<Component*>(nullptr));
    UtilComponent::DestroyChildren(nullptr);
    EXPECT_EQ(UtilComponent::GetHierarchyChild(nullptr, 0), nullptr);

    SceneObject* marker = UtilComponent::MakeTransform("calc_position", parent);
    EXPECT_EQ(marker->parent(), parent);
    EXPECT_EQ(marker->transform()->localScale().x, 0.0f);
    EXPECT_EQ(UtilComponent::GetHierarchyChild(parent, 0), marker);
    // An index past the end answers null. Index 0 being the marker also shows that the three
    // destroyed children no longer take up places.
    EXPECT_EQ(UtilComponent::GetHierarchyChild(parent, 1), nullptr);
}

}  // namespace
