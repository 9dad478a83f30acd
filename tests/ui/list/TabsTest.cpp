/*
 * Builds tab rows and single tab buttons on a test canvas and checks which face shows, which
 * callback runs and which tabs accept a tap. The fixture prepares an inactive model holding the
 * sprite names and a factory that makes the tabs; SetButtonInfo turns captions into tabs, and the
 * tests read the result back from the row's buttons. Selection comes either from code or from a
 * simulated press and release, and both run the tab's callback. A Step after SetButtonInfo gives
 * replaced tabs a frame to go away. The last test removes the factory so that the row copies the
 * model instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "tests/ui/basic/BasicFixture.h"
#include "tests/ui/list/AtlasFaces.h"
#include "ui/list/TabController.h"

namespace {

class TabsTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        atlas = MakeAtlas({"on", "off", "button_choice_yellow", "button_choice_blue", "tab_active", "tab_inactive"},
                          "TabAtlas");
        // The model stays inactive and serves as a source of settings. The factory below sets no
        // sprite names on its tabs, so the "on" and "off" faces the tests expect come from this
        // reference.
        SceneObject* model = SceneObject::CreateRect("Model", canvasObject);
        model->SetActive(false);
        reference = model->AddComponent<SpriteChangeButtonComponent>();
        reference->enableSpriteName = "on";
        reference->disableSpriteName = "off";
        row = SceneObject::CreateRect("Row", canvasObject);
        row->SetActive(false);  // built before its first activation
        tabs = row->AddComponent<TabController>();
        tabs->referSpriteChangeButton = reference;
        tabs->isAwakeInitSkip = true;
        tabs->tabFactory = [this](SceneObject* parent) {
            // The position follows from the children already in the row: the first tab is at -300,
            // the second at -150, the third at 0. Tap computes its points with the same numbers,
            // so the two must change together.
            const float x = -300.0f + 150.0f * static_cast<float>(parent->childCount());
            SceneObject* o = Box("Tab", parent, {x, 0}, {140, 60});
            o->AddComponent<Image>();
            auto* face = o->AddComponent<SpriteAtlasUV>();
            face->setSpriteAtlas(atlas);
            // The caption is created first and the icon second. The test of disabled tabs reads
            // the icon with GetChild(1), so this order matters.
            Text* caption = Box("Caption", o, {0, 0}, {100, 40})->AddComponent<Text>();
            Box("Icon", o, {50, 0}, {10, 10})->AddComponent<Image>()->SetRaycastTarget(false);
            auto* tab = o->AddComponent<SpriteChangeButtonComponent>();
            tab->spriteAtlasUV = face;
            tab->txtName = caption;
            tab->isAutoTweenScale = false;
            return tab;
        };
        row->SetActive(true);
    }
    // Each info gets red as its enabled colour and blue as its disabled one, which lets FaceColor
    // tell a selected face from an unselected one. The entries are optionals, but all of those
    // made here hold a value.
    std::vector<std::optional<TabController::ButtonInfo>> Infos(const std::vector<std::string>& texts) {
        std::vector<std::optional<TabController::ButtonInfo>> out;
        for (const std::string& t : texts) {
            TabController::ButtonInfo info;
            info.text = t;
            info.enableColor = {1, 0, 0, 1};
            info.desableColor = {0, 0, 1, 1};
            out.push_back(info);
        }
        return out;
    }
    // Gives one sprite name per button in row order, so a single comparison checks both the number
    // of tabs and which of them is selected.
    std::vector<std::string> Faces() {
        std::vector<std::string> out;
        for (SpriteChangeButtonComponent* b : tabs->buttons()) out.push_back(Shown(b->spriteAtlasUV.Get()));
        return out;
    }
    // Turns a tab index into a screen point: tab 1 is at x = 400 - 300 + 150 = 250, y = 300. Press
    // and release each get a frame of their own.
    void Tap(int tab) {
        Vector2 p{400 - 300.0f + 150.0f * static_cast<float>(tab), 300};
        Press(p);
        Step();
        Release(p);
        Step();
    }

    // The index must name an existing tab; it is not checked here.
    Color FaceColor(int tab) { return tabs->buttons()[static_cast<size_t>(tab)]->spriteAtlasUV->image()->color(); }

    SpriteAtlas* atlas = nullptr;
    SpriteChangeButtonComponent* reference = nullptr;
    SceneObject* row = nullptr;
    TabController* tabs = nullptr;
};

TEST_F(TabsTest, RowEndsAtABlankCaptionAndClampsTheDefault) {
    struct Case {
        std::vector<std::string> texts;
        int32_t defaultIndex;
        int32_t useCount;
        std::vector<std::string> faces;
    };
    // The row ends at an empty caption and also at a single space, so just "A" gets a tab in the
    // first two cases, although useInfoCount is 2 for the one and 3 for the other. A default of 5
    // on three tabs selects the last, and -1 selects the first.
    const std::vector<Case> cases = {
        {{"A", "", "B"}, 0, 2, {"on"}},
        {{"A", " ", "B"}, 0, 3, {"on"}},
        {{"A", "B", "C"}, 5, 3, {"off", "off", "on"}},
        {{"A", "B", "C"}, -1, 3, {"on", "off", "off"}},
        {{"A", "B", "C"}, 1, 3, {"off", "on", "off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texts.size() << " default " << c.defaultIndex);
        tabs->defaultSelectIndex = c.defaultIndex;
        tabs->SetButtonInfo(Infos(c.texts));
        // The stored infos number 16 even though three captions were passed, so the size of
        // buttonInfo says nothing about how many tabs exist.
        EXPECT_EQ(tabs->buttonInfo.size(), 16u);
        EXPECT_EQ(tabs->useInfoCount(), c.useCount);
        EXPECT_EQ(Faces(), c.faces);
        Step();  // the old tabs go away
    }
    // the faces take the infos' colours
    EXPECT_EQ(FaceColor(1), (Color{1, 0, 0, 1}));
    // The last case had default 1, which leaves tab 0 unselected and in its blue disabled colour.
    EXPECT_EQ(FaceColor(0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tabs->buttons()[0]->txtName.Get()->text(), "A");
}

TEST_F(TabsTest, SelectingFromCodeIsSilentAndClicksPlayTheSound) {
    std::vector<int> calls;
    // Callbacks are matched to tabs by position; each records its own tab number, so calls shows
    // both the order and the count.
    std::vector<std::function<void()>> cbs = {[&] { calls.push_back(0); }, [&] { calls.push_back(1); }};
    tabs->SetButtonInfo(Infos({"A", "B"}), &cbs);
    Step();
    // Selecting from code runs the callback and changes the faces, but leaves the log empty. The
    // tap further down adds the one entry.
    tabs->SelectBtnFromIndex(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Faces(), (std::vector<std::string>{"off", "on"}));
    // Tab 1 is already selected, yet the tap runs its callback again: calls goes from {1} to {1,
    // 1}.
    Tap(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(log.size(), 1u);
    Tap(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Faces(), (std::vector<std::string>{"on", "off"}));
    // outside the row: nothing highlighted, nothing run
    tabs->SelectBtnFromIndex(7);
    EXPECT_EQ(Faces(), (std::vector<std::string>{"off", "off"}));
    EXPECT_EQ(calls.size(), 3u);
    // Two tabs give the valid indexes 0 and 1. BtnInit throws for 2, whereas SelectBtnFromIndex
    // accepted 7 and just cleared the highlight.
    EXPECT_THROW(tabs->BtnInit(2, [] {}), std::out_of_range);
}

TEST_F(TabsTest, EnabledFlagsSurviveHighlightChanges) {
    tabs->defaultSelectIndex = 0;
    tabs->SetButtonInfo(Infos({"A", "B", "C"}));
    Step();
    // Flips the flag of tab 2 from enabled to disabled. An index outside the row reads as
    // disabled, and switching it has no effect.
    tabs->SwitchEnableBtnIndex(2);
    EXPECT_FALSE(tabs->IsEnableBtnIndex(2));
    EXPECT_FALSE(tabs->IsEnableBtnIndex(9));
    tabs->SwitchEnableBtnIndex(9);  // ignored
    // Moves the highlight from tab 0 to tab 1, which must leave the flags as they are: 0 and 1
    // enabled, 2 disabled.
    Tap(1);
    EXPECT_TRUE(tabs->IsEnableBtnIndex(0));
    EXPECT_TRUE(tabs->IsEnableBtnIndex(1));
    EXPECT_FALSE(tabs->IsEnableBtnIndex(2));
    // the disabled tab's face keeps the unselected colour, not a grey
    EXPECT_EQ(FaceColor(2), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tabs->buttons()[2]->txtName.Get()->color(), Color::white());
    // while its other graphics are greyed
    const Color icon = tabs->buttons()[2]->object()->GetChild(1)->GetComponent<Image>()->color();
    // The icon is child 1 of the tab. Its red channel drops to 0.6 on the disabled tab and stays
    // at 1.0 on the enabled one.
    EXPECT_FLOAT_EQ(icon.r, 0.6f);
    EXPECT_FLOAT_EQ(tabs->buttons()[1]->object()->GetChild(1)->GetComponent<Image>()->color().r, 1.0f);
    Tap(2);  // a disabled tab ignores the tap
    EXPECT_EQ(Faces(), (std::vector<std::string>{"off", "on", "off"}));
}

TEST_F(TabsTest, TabButtonFacesAndExclusiveChange) {
    // Expected sprites per tab type. NONE shares its pair with TOP_01, so a type without faces of
    // its own still shows the plain tab sprites.
    struct Case {
        TabButtonComponent::TAB_TYPE type;
        const char* active;
        const char* inactive;
    };
    using T = TabButtonComponent::TAB_TYPE;
    for (const Case& c : {Case{T::MODAL_01, "button_choice_yellow", "button_choice_blue"},
                          Case{T::TOP_01, "tab_active", "tab_inactive"}, Case{T::NONE, "tab_active", "tab_inactive"}}) {
        SceneObject* o = SceneObject::CreateRect("TabButton", canvasObject);
        o->AddComponent<Image>();
        auto* face = o->AddComponent<SpriteAtlasUV>();
        face->setSpriteAtlas(atlas);
        auto* tab = o->AddComponent<TabButtonComponent>();
        tab->atlasUV = face;
        tab->tabType = c.type;
        tab->txt = Box("Caption", o, {0, 0}, {100, 40})->AddComponent<Text>();
        tab->Toggle(true);
        EXPECT_EQ(Shown(face), c.active);
        // The chosen tab's caption is the dark grey of the colour table.
        EXPECT_EQ(tab->txt->color(), (Color{35 / 255.0f, 35 / 255.0f, 35 / 255.0f, 1}));
        tab->Toggle(false);
        EXPECT_EQ(Shown(face), c.inactive);
        EXPECT_EQ(tab->txt->color(), Color::white());
    }
    // The second half checks the exclusive change. These buttons have neither a face nor a
    // caption, just an object that is shown while the tab is active.
    auto* change = canvasObject->AddComponent<TabChangeComponent>();
    std::vector<TabButtonComponent*> set;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = SceneObject::CreateRect("T", canvasObject);
        auto* tab = o->AddComponent<TabButtonComponent>();
        tab->objActives.push_back(SceneObject::Create("on", o));
        set.push_back(tab);
    }
    change->SetTabButtons(set);
    change->ChangeTab(1);
    EXPECT_TRUE(set[1]->isActive);
    EXPECT_FALSE(set[0]->isActive);
    // An index past the end is stored as it is, not clamped as the tab row does with its default.
    // No button matches 5, so all three are switched off.
    change->ChangeTab(5);
    EXPECT_EQ(change->currentIndex, 5);
    for (TabButtonComponent* t : set) EXPECT_FALSE(t->objActives[0]->activeSelf());
}

}  // namespace

TEST_F(TabsTest, WithoutAFactoryEachTabIsACopyOfTheModelWithItsOwnFace) {
    // The model carries the whole tab: its face, caption and button.
    SceneObject* model = reference->object();
    // The parts are put on the model and wired to its button before SetButtonInfo runs, because
    // that call makes the copies.
    model->AddComponent<Image>();
    auto* face = model->AddComponent<SpriteAtlasUV>();
    face->setSpriteAtlas(atlas);
    reference->spriteAtlasUV = face;
    reference->txtName = Box("Caption", model, {0, 0}, {100, 40})->AddComponent<Text>();
    reference->isAutoTweenScale = false;
    // With no factory set, the row falls back to copying the object of referSpriteChangeButton.
    tabs->tabFactory = nullptr;

    tabs->SetButtonInfo(Infos({"A", "B"}));
    Step();
    tabs->SelectBtnFromIndex(1);
    ASSERT_EQ(tabs->buttons().size(), 2u);
    EXPECT_EQ(Faces(), (std::vector<std::string>{"off", "on"}));
    for (SpriteChangeButtonComponent* tab : tabs->buttons()) {
        EXPECT_NE(tab, reference);
        EXPECT_EQ(tab->spriteAtlasUV->object(), tab->object());  // its own face, not the model's
        // The caption reference has to lead to the copy's own child. Were it still the model's,
        // both tabs would write their text into one label.
        EXPECT_EQ(tab->txtName->object()->parent(), tab->object());
    }
    EXPECT_EQ(tabs->buttons()[0]->txtName->text(), "A");
    EXPECT_EQ(tabs->buttons()[1]->txtName->text(), "B");
}
