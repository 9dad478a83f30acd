// The card top under the shell's full header: it draws no header strip or
// back button of its own (the shell's title and back would stand over a
// second pair), and its chara's balloon clears the sidebar's handle at the
// screen's left edge.

#include <gtest/gtest.h>

#include "cards/CardTopPanels.h"
#include "cards/CharaStandViews.h"
#include "data/define/DefinePrefab.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class CardTopPanelTest : public card_view_test::CardViewTest {};

TEST_F(CardTopPanelTest, LeavesTheHeaderToTheShellAndTheLeftEdgeToTheSidebar) {
    CardTopPanelController::RegisterTemplate(engine.templates());
    auto* top = Make<CardTopPanelController>(DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_TOP));
    ASSERT_NE(top, nullptr);
    SceneObject* root = top->object();
    for (const char* own : {"HeaderStrip", "HeaderTitle", "BtnBack"}) EXPECT_EQ(root->FindChild(own), nullptr) << own;
    EXPECT_EQ(top->btnBack.Get(), nullptr);

    CharaStandBalloonDataView* balloon = top->standDataBalloonView.Get();
    ASSERT_NE(balloon, nullptr);
    SceneObject* plate = balloon->object()->FindChild("Balloon");
    ASSERT_NE(plate, nullptr);
    Vector3 speech[4];
    plate->rect()->GetWorldCorners(speech);
    // The canvas centre is the base's centre (600); the sidebar's handle
    // spans 8..112 from the left edge.
    EXPECT_GE(600 + speech[0].x, 112.0f);
    // Still left of the four doors.
    Vector3 door[4];
    top->btnDeckEdit.Get()->object()->rect()->GetWorldCorners(door);
    EXPECT_LE(speech[2].x, door[0].x);
}

}  // namespace
