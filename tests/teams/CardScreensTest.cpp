// The card widgets drawn at the 1200 x 750 base: a grid of icons in every
// state, the medium picture with its signature, parameter rows and the
// still and animated meters. Writes build/screenshots/card_widgets.png
// (look at it after a layout change) and checks a few pixels of it.
// It lives with the team tests because it also draws the trust meters.

#include <gtest/gtest.h>

#include "cards/CardViewKit.h"
#include "engine/core/Transform.h"
#include "teams/CharaTrustMeterDataView.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/gauge/MeterAnimationComponent.h"

namespace {

using card_view_test::CardViewTest;
using P = DEFINE_APP::COMMON::PARAMETER_TYPE;

class CardScreensTest : public CardViewTest {};

TEST_F(CardScreensTest, WidgetsAtTheBaseSize) {
    CharaTrustMeterDataView::RegisterTemplate(engine.templates());
    CharaTrustMeterAnimationDataView::RegisterTemplate(engine.templates());
    CardViewKit::Panel("Background", canvasObject, 0, 0, 1200, 750, CardViewKit::kPaper);
    CardViewKit::Label("Title", canvasObject, -380, 340, 400, 50, "フォトメモ一覧", 30);

    Apply(R"({"user_table_data_update":{"user_card":[{"card_id":202,"evolve_count":2,"overlimit_count":1}]}})");
    const int32_t ids[] = {101, 102, 103, 201, 202, 203, 301, 0};
    std::vector<CardDataView*> icons;
    for (int i = 0; i < 8; ++i) {
        auto* icon =
            Make<CardDataView>(CardDataView::kPrefabPath, -540.0f + 130.0f * (i % 4), 250.0f - 140.0f * (i / 4));
        ASSERT_NE(icon, nullptr);
        icon->Init(ids[i], i != 6);  // 301 as master data only
        icons.push_back(icon);
    }
    icons[0]->SetJob(DEFINE_APP::DECK_CARD_JOB_TYPE::MAIN);
    icons[1]->SetJob(DEFINE_APP::DECK_CARD_JOB_TYPE::SUB);
    icons[2]->SetNewBadge(true);
    icons[3]->SetActiveEvolveBadge(true);
    icons[4]->SetActiveEvolveIcon(true);
    icons[4]->SetActiveOverlimitIcon(true);

    auto* medium = Make<CardDataViewM>(CardDataViewM::kPrefabPath, 0, 200);
    medium->object()->transform()->SetLocalScale({0.6f, 0.6f, 1});
    medium->Init(Card(203));

    const std::pair<P, std::pair<int32_t, int32_t>> rows[] = {
        {P::HP, {1000, 1240}}, {P::ATTACK, {100, 100}}, {P::DEFENCE, {100, 118}}, {P::SPEED, {10, 12}}};
    for (int i = 0; i < 4; ++i) {
        auto* row = Make<CardParameterDataView>(CardParameterDataView::kPrefabPath, 330, 300.0f - 50.0f * i);
        const auto& [type, values] = rows[i];
        row->Init(type, values.first, values.second, Color::white(),
                  values.second > values.first ? Color{0, 218 / 255.0f, 171 / 255.0f, 1} : Color::white());
    }

    auto* still = Make<CardExpMeterDataView>(CardExpMeterDataView::kPrefabPath, 330, 40);
    still->Init(Card(101));
    still->SetAddExp(100);
    auto* anim = Make<CardExpMeterAnimationDataView>(CardExpMeterAnimationDataView::kPrefabPath, 330, -90);
    auto after = std::make_shared<UserCardData>(*Card(201));
    after->set_lv(3);
    after->set_exp(330);
    anim->Init(Card(201), after, nullptr, nullptr);
    anim->AnimationStart();
    Step(90);  // mid-run, after the wrap
    auto* trust = Make<CharaTrustMeterDataView>(CharaTrustMeterDataView::kPrefabPath, 330, -210);
    trust->Init(1);
    trust->SetAddTrustExp(40);
    auto* trustAnim = Make<CharaTrustMeterAnimationDataView>(CharaTrustMeterAnimationDataView::kPrefabPath, -330, -300);
    trustAnim->Init(CharaTrustResponseData(1, user_test::Json(R"({"before_trust_exp":30,"before_trust_rank":1,
        "after_trust_exp":160,"after_trust_rank":2,"rankup_flg":1})")),
                    nullptr, nullptr);
    trustAnim->AnimationStart();
    Step(200);

    const std::string path = WritePicture("card_widgets.png");
    const PixelBuffer shot = ImageCodec::ReadFile(path);
    ASSERT_EQ(shot.width, 1200);
    // Rows of the buffer run bottom-up; these are screen points.
    auto at = [&shot](int x, int y) { return shot.at(x, shot.height - 1 - y); };
    // The empty cell shows no picture: its centre is the icon frame's ink.
    const Color32 empty = at(600 - 540 + 130 * 3, 375 - 110);
    EXPECT_LT(empty.r + empty.g + empty.b, 200);
    // The red card's picture is drawn in its attribute colour.
    const Color32 red = at(600 - 540 - 40, 375 - 250 - 30);
    EXPECT_GT(red.r, red.b + 40);
}

}  // namespace
