// The player rank-up dialog: what it shows from the notice's option.

#include <gtest/gtest.h>

#include <filesystem>

#include "BuildPaths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "frame/modal/ModalWidgets.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "shell/param/UserRankUpModal.h"
#include "tests/ui/basic/BasicFixture.h"
#include "data/tree/AppData.h"

namespace {

class RankUpModalTest : public BasicFixture {
protected:
    // Builds the dialog without a server: the option starts from empty data, gets its numbers by
    // hand and is then given to the controller.
    UserRankUpModalController* Open(int32_t crystal) {
        auto option = UserRankUpModalDisplayOption::Make(MiniJsonData::Deserialize("{}"), false);
        option->beforeRank = 9;
        option->afterRank = 10;
        option->beforeStaminaMax = 1200;
        option->afterStaminaMax = 1250;
        option->beforeFriendMax = 30;
        option->afterFriendMax = 31;
        option->bonusCrystal = crystal;
        SceneObject* root = UserRankUpModalViews::Build(nullptr);
        auto* ctrl = root->GetComponent<UserRankUpModalController>();
        ctrl->prefabDispOpt = option;
        // Comes after the option is set, because the texts the test reads are made from it.
        ctrl->ViewActionInstantiate();
        return ctrl;
    }
    static std::string TextOf(const Handle<ModalLabel>& l) { return l.Get() ? l.Get()->text() : "<none>"; }
};

TEST_F(RankUpModalTest, ShowsBothValuesAndTheRewardOnlyWhenThereIsOne) {
    UserRankUpModalController* ctrl = Open(50);
    EXPECT_EQ(TextOf(ctrl->textBeforeRank), "9");
    EXPECT_EQ(TextOf(ctrl->textAfterRank), "10");
    // Stamina is shown with a comma between thousands, so the values were chosen above 999.
    EXPECT_EQ(TextOf(ctrl->textBeforeMaxStamina), "1,200");
    EXPECT_EQ(TextOf(ctrl->textAfterMaxStamina), "1,250");
    EXPECT_EQ(TextOf(ctrl->textAfterFriendCount), "31");
    EXPECT_EQ(TextOf(ctrl->textRewardCount), "50個");
    EXPECT_TRUE(ctrl->rewardCountGroup.Get()->activeSelf());
    // Compares the whole log, so opening must play exactly this one sound. It has to be checked
    // before the second Open below.
    EXPECT_EQ(log, (std::vector<std::string>{"se:se_main_0001"}));

    // Runs the engine before drawing, since the checks above needed no frame.
    Step();
    PixelBuffer screen(1200, 750);
    SceneRenderer::Render(engine, &screen);
    // The picture is written for a person to look at; no check compares it.
    const std::string path = std::string(APP_BINARY_DIR) + "/screenshots/rank_up_modal.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageCodec::WritePngFile(screen, path);
    ctrl->object()->Destroy();

    // A reward of 0 hides the whole group, not just its number.
    EXPECT_FALSE(Open(0)->rewardCountGroup.Get()->activeSelf());
}

}  // namespace
