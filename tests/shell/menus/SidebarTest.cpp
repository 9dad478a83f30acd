// The sidebar as panels drive it: where each panel type leaves it, the
// instant change on a panel change, and taps while the buttons still move.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "shell/sidebar/SidebarController.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

using Type = PanelDisplayOption::sidebarTypeEnum;

// Drives the sidebar through panel options and through its own open and close calls, and checks
// which buttons show and where they stand. SidebarPanel is a minimal option that reports a chosen
// sidebar type to UpdateSidebar. That call applies its state at once, while OnOpen and OnClose
// slide the buttons over several frames, which the tests advance with Step. Until a slide ends,
// isProcess stays true and further taps are refused.
class SidebarPanel : public PanelDisplayOption {
public:
    explicit SidebarPanel(Type type) : type_(type) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_TOP; }
    sidebarTypeEnum sidebarType() const override { return type_; }

private:
    Type type_;
};

class SidebarTest : public BasicFixture {
protected:
    SidebarController* sidebar = nullptr;
    void SetUp() override {
        BasicFixture::SetUp();
        // The template has to be registered before it can be instantiated by its path.
        RegisterSidebarTemplate();
        SceneObject* o = engine.templates().Instantiate(SceneMonoManager::kSidebarPrefab, nullptr);
        sidebar = o->GetComponent<SidebarController>();
    }
    static bool On(const SidebarController::SidebarButtonParam& p) { return p.objRoot.Get()->activeSelf(); }
    static Vector2 At(const SidebarController::SidebarButtonParam& p) {
        return p.objRoot.Get()->rect()->anchoredPosition();
    }
};

TEST_F(SidebarTest, EachPanelTypeSetsTheSidebarAtOnceWhateverCameBefore) {
    ASSERT_NE(sidebar, nullptr);
    struct Case {
        Type before, type;
        bool shown, unfolded;
    } cases[] = {
        {Type::OPEN, Type::CLOSE, true, false},  {Type::CLOSE, Type::OPEN, true, true},
        {Type::OPEN, Type::NONE, false, false},  {Type::NONE, Type::OPEN, true, true},
        {Type::CLOSE, Type::CLOSE, true, false},
    };
    for (const Case& c : cases) {
        // Packs both types into one number, so a failure tells which pair it was.
        SCOPED_TRACE(static_cast<int>(c.before) * 10 + static_cast<int>(c.type));
        // This call only brings the sidebar into its earlier state; the next one is what gets
        // checked.
        sidebar->UpdateSidebar(std::make_shared<SidebarPanel>(c.before));
        sidebar->UpdateSidebar(std::make_shared<SidebarPanel>(c.type));
        // No frame passes: the change is instant and nothing is busy.
        EXPECT_FALSE(sidebar->isProcess());
        EXPECT_EQ(sidebar->object()->activeSelf(), c.shown);
        // With the sidebar itself hidden, the state of its buttons is left unchecked.
        if (!c.shown) continue;
        // The open and close buttons exclude each other: the folded sidebar offers only open, the
        // unfolded one only close.
        EXPECT_EQ(On(sidebar->btnParamOpen), !c.unfolded);
        EXPECT_EQ(On(sidebar->btnParamClose), c.unfolded);
        for (auto* p : {&sidebar->btnParamExchange, &sidebar->btnParamChara, &sidebar->btnParamMenu}) {
            EXPECT_EQ(On(*p), c.unfolded);
            if (c.unfolded) {
                // An exact match is right here, as the button is placed directly and not moved
                // there by steps.
                EXPECT_EQ(At(*p).y, p->openPosition.y);
            }
        }
        EXPECT_FALSE(On(sidebar->btnParamMenuClose));  // the menu is not open
    }
}

TEST_F(SidebarTest, TogglingMovesOverAnEighthOfASecondAndIgnoresTapsMeanwhile) {
    sidebar->UpdateSidebar(std::make_shared<SidebarPanel>(Type::CLOSE));
    // Unfolding moves the menu button down from the close button's place to its own.
    const Vector2 from = sidebar->btnParamClose.openPosition, to = sidebar->btnParamMenu.openPosition;
    sidebar->OnOpen();
    EXPECT_TRUE(sidebar->isProcess());  // one count per moving button
    EXPECT_TRUE(On(sidebar->btnParamMenu));
    Step(3, 0.02);  // 0.06 s of 0.125 s
    const float y = At(sidebar->btnParamMenu).y;
    // Lying strictly between both ends shows the button is really on its way and has not jumped.
    EXPECT_LT(y, from.y);
    EXPECT_GT(y, to.y);
    sidebar->OnClose();  // refused while moving
    EXPECT_TRUE(sidebar->isOpen());
    // Six more steps bring the total to 0.18 s, past the 0.125 s the move takes.
    Step(6, 0.02);
    EXPECT_FALSE(sidebar->isProcess());
    EXPECT_EQ(At(sidebar->btnParamMenu).y, to.y);

    sidebar->OnClose();
    EXPECT_FALSE(sidebar->isOpen());
    EXPECT_TRUE(On(sidebar->btnParamMenu));  // still sliding in
    Step(10, 0.02);
    EXPECT_FALSE(sidebar->isProcess());
    // The button is switched off only once its slide has ended, at the open button's height.
    EXPECT_FALSE(On(sidebar->btnParamMenu));
    EXPECT_EQ(At(sidebar->btnParamMenu).y, sidebar->btnParamOpen.openPosition.y);

    // A panel change in the middle of a move wins and frees the counter.
    sidebar->OnOpen();
    // Leaves the move at 0.04 s, less than a third of the way, for the panel change to cut short.
    Step(2, 0.02);
    sidebar->UpdateSidebar(std::make_shared<SidebarPanel>(Type::CLOSE));
    EXPECT_FALSE(sidebar->isProcess());
    EXPECT_FALSE(On(sidebar->btnParamMenu));
}

}  // namespace
