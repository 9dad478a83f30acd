/*
 * Runs the footer and title menu buttons against the shared UI fixture. The footer's caption rule
 * is checked first as a plain width test and then on a live component, while the title button gets
 * its label and action in one call and is then tapped through injected input.
 */
#include "ui/basic/MenuButtons.h"

#include "engine/ui/Text.h"
#include "frame/screen/AppScreenManager.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

class MenuButtonsTest : public BasicFixture {};

TEST_F(MenuButtonsTest, FooterCaptionNeedsALayoutWiderThan1000) {
    struct Case {
        float width;
        bool shown;
    };
    for (const Case& c : {Case{1000, false}, Case{1001, true}, Case{999, false}, Case{1200, true}})
        EXPECT_EQ(FooterButtonComponent::IsCaptionShown(c.width), c.shown) << c.width;

    // The app's layout is never narrower than its 1200-unit base.
    AppScreenManager::Reset();
    SceneObject* o = Box("Footer", nullptr, {0, 0}, {100, 100});
    auto* footer = o->AddComponent<FooterButtonComponent>();
    SceneObject* caption = Box("Name", o, {0, 0}, {100, 20});
    // The caption starts inactive, so finding it active after one frame shows that the footer
    // switched it on.
    caption->SetActive(false);
    footer->objButtonName = caption;
    Step();
    EXPECT_TRUE(caption->activeSelf());
}

TEST_F(MenuButtonsTest, TitleMenuButtonTakesItsNameAndAction) {
    Image* img = ImageAt("Menu", nullptr, {0, 0}, {200, 60});
    auto* menu = img->object()->AddComponent<TitleMenuButtonComponent>();
    menu->btnComponent = img->object()->AddComponent<ButtonComponent>();
    menu->buttonLabel = Box("Label", img->object(), {0, 0}, {200, 60})->AddComponent<Text>();
    menu->SetMenuButton("Start", [this] { log.push_back("start"); });
    EXPECT_EQ(menu->buttonLabel->text(), "Start");
    Step();
    Press({400, 300});
    Step();
    Release({400, 300});
    Step();
    // The shared log also fixes the order: the button's action runs before its sound is requested.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "se:se_main_0139"}));
}
