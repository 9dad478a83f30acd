// The birthday entry modal: its date check, the done button that follows
// it, and the month and day handed to the caller.

#include <gtest/gtest.h>

#include <filesystem>

#include "BuildPaths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/TextControls.h"
#include "frame/modal/ModalWidgets.h"
#include "shell/profile/ProfilePanels.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

class BirthDayModalTest : public BasicFixture {};

// No year is entered, so 29 February has to pass while 30 February and 31 April do not. Letters,
// an empty month and month 0 are refused rather than raising an error.
TEST_F(BirthDayModalTest, OnlyADateOfALeapYearEnablesTheDoneButtonWhichHandsOnBothTexts) {
    struct Case {
        const char* month;
        const char* day;
        bool valid;
    } cases[] = {{"2", "29", true}, {"12", "31", true}, {"2", "30", false}, {"13", "1", false},
                 {"a", "1", false}, {"", "1", false},   {"0", "5", false},  {"4", "31", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ProfileBirthDayInputModalController::CheckBirthDayString(c.month, c.day), c.valid)
            << c.month << "/" << c.day;

    // The template must be registered before Instantiate can find it by its path.
    RegisterProfileTemplates();
    std::string month, day;
    auto option = ProfileBirthDayInputModalDisplayOption::Make([&](const std::string& m, const std::string& d) {
        month = m;
        day = d;
    });
    auto* modal = engine.templates().Instantiate<ProfileBirthDayInputModalController>(
        ProfileBirthDayInputModalDisplayOption::kPrefabPath, nullptr);
    ASSERT_NE(modal, nullptr);
    // The option goes in before ViewActionInstantiate, and the button table is read only after
    // that call.
    modal->prefabDispOpt = option;
    modal->ViewActionInstantiate();
    ModalButton* done = modal->BtnCompTable[BTN_TYPE::DONE].front().Get();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->label(), "決定");
    EXPECT_FALSE(done->isEnable()) << "nothing entered yet";

    // Setting the text stands for typing and the invoked event for leaving the field; the button
    // is checked after each finished edit.
    modal->inputFieldMonth.Get()->SetText("2");
    modal->inputFieldMonth.Get()->onEndEdit.Invoke("2");
    EXPECT_FALSE(done->isEnable()) << "a month alone";
    modal->inputFieldDay.Get()->SetText("30");
    modal->inputFieldDay.Get()->onEndEdit.Invoke("30");
    EXPECT_FALSE(done->isEnable());
    // Only the day changes, from 30 to 29, so the button must react to a correction and not just
    // to the first entry.
    modal->inputFieldDay.Get()->SetText("29");
    modal->inputFieldDay.Get()->onEndEdit.Invoke("29");
    EXPECT_TRUE(done->isEnable());

    Step();
    // The picture is written for people to look at; no expectation depends on it.
    PixelBuffer screen(1200, 750);
    SceneRenderer::Render(engine, &screen);
    const std::string path = std::string(APP_BINARY_DIR) + "/screenshots/birthday_input_modal.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageCodec::WritePngFile(screen, path);

    // The handler is called directly, and both texts must arrive as they were typed.
    modal->OnClickDone();
    EXPECT_EQ(month, "2");
    EXPECT_EQ(day, "29");
}

}  // namespace
