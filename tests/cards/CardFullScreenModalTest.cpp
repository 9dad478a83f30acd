// The full-screen card view: the owned card's defaults, the opening turn and
// scale, the end button guarded while a finger rests, the device
// orientation, and a picture that fails to load.

#include <gtest/gtest.h>

#include <cmath>

#include "cards/CardFullScreenModal.h"
#include "engine/core/Transform.h"
#include "net/image/GameImageView.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class CardFullScreenModalTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        CardFullScreenModalController::RegisterTemplate(engine.templates());
        Apply(R"({"user_table_data":{"user_card":[{"card_id":102,"chara_id":1,"lv":3,"max_lv":4,
            "illust_type":2,"serial_code":"B0002"}]}})");
    }
    // Opens the view of card 102 and lets the opening run to its end.
    CardFullScreenModalController* Open(std::shared_ptr<CardFullScreenModalDisplayOption> option) {
        auto* modal = Make<CardFullScreenModalController>(CardFullScreenModalDisplayOption::kPrefabPath);
        if (modal == nullptr) return nullptr;
        modal->prefabDispOpt = std::move(option);
        modal->ViewActionInstantiate();
        return modal;
    }
    static float Rotation(SceneObject* o) {
        const float z = o->transform()->localEulerAngles().z;
        return std::fmod(z + 360.0f, 360.0f);
    }
    static bool EndOn(CardFullScreenModalController* m) { return m->btnEnd.Get()->GetEnabled(); }
};

TEST_F(CardFullScreenModalTest, OptionFillsTheOwnedCardsIllustrationAndSerialCode) {
    struct Case {
        int32_t cardId, illust;
        std::optional<std::string> serial;
        int32_t wantIllust;
        const char* wantSerial;
    } cases[] = {
        {102, -1, std::nullopt, 2, "B0002"},  // owned: its illustration and code
        {102, 0, std::string(""), 0, ""},     // given: kept; an empty code shows none
        {103, -1, std::nullopt, 0, ""},       // owned without a code
        {999, -1, std::nullopt, 0, ""},       // not owned
    };
    for (const Case& c : cases) {
        auto o = CardFullScreenModalDisplayOption::Make(c.cardId, c.illust, c.serial);
        EXPECT_EQ(o->illustType, c.wantIllust) << c.cardId;
        EXPECT_EQ(o->serialCode, c.wantSerial) << c.cardId;
        EXPECT_EQ(o->openSEName(), "");
    }
}

TEST_F(CardFullScreenModalTest, OpeningTurnsAndScalesThePictureThenGuardsTheEndButton) {
    auto* modal = Open(CardFullScreenModalDisplayOption::Make(102));
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->objSerialCode.Get()->activeSelf());
    EXPECT_EQ(TextOf(modal->txtSerialCode), "B0002");
    // The stand-in picture is 160 wide: f = 750 / 160.
    const float f = 750.0f / 160.0f;
    Transform* picture = modal->cardImageView.Get()->targetTexture.Get()->object()->transform();
    EXPECT_NEAR(picture->localScale().x, 0.75f * f, 1e-3);
    EXPECT_TRUE(modal->isProcess());
    Step(30);  // half a second
    EXPECT_NEAR(picture->localScale().x, f, 1e-3);
    EXPECT_NEAR(Rotation(modal->objRotate.Get()), 90, 0.01);
    EXPECT_FALSE(modal->isProcess());

    // A quick tap leaves the end button on; a rest of 0.3 s switches it off.
    const Vector2 at{300, 300};
    Input::instance().FingerDown(0, at);
    Step(6);  // 0.1 s
    EXPECT_TRUE(EndOn(modal));
    Input::instance().FingerUp(0, at);
    Step(2);
    EXPECT_TRUE(EndOn(modal));
    Input::instance().FingerDown(0, at);
    Step(18);  // 0.3 s
    EXPECT_FALSE(EndOn(modal));
    EXPECT_EQ(modal->btnEnd.Get()->disabledColor, Color::white());
    Input::instance().FingerUp(0, at);
    Step(2);
    EXPECT_TRUE(EndOn(modal));

    // Landscape right turns the whole view over; left turns it back.
    Input::instance().SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    Step();
    EXPECT_NEAR(Rotation(modal->object()), 180, 0.01);
    Input::instance().SetDeviceOrientation(DeviceOrientation::Portrait);
    Step();
    EXPECT_NEAR(Rotation(modal->object()), 180, 0.01);
    Input::instance().SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    Step();
    EXPECT_NEAR(Rotation(modal->object()), 0, 0.01);
}

TEST_F(CardFullScreenModalTest, APictureThatFailsLeavesTheBackgroundAndAUsableView) {
    NetServices::Get().imageQueue = [](const std::shared_ptr<ImageAccess>& a) {
        if (a->giveupCallback) a->giveupCallback(a);
    };
    auto* modal = Open(CardFullScreenModalDisplayOption::Make(102, -1, std::string("")));
    ASSERT_NE(modal, nullptr);
    EXPECT_FALSE(modal->objSerialCode.Get()->activeSelf());
    Step();
    EXPECT_FALSE(modal->isProcess());
    EXPECT_NEAR(Rotation(modal->objRotate.Get()), 0, 0.01);
    Step(20);
    EXPECT_TRUE(EndOn(modal));
}

}  // namespace
