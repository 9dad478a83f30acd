// The character choice's rules apart from the drawn modal: the request's
// parameters and the toggle's limits of one and five.

#include <gtest/gtest.h>

#include <vector>

#include "data/tree/AppJson.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "room/life/RoomCharaSelect.h"

namespace {

// Exercises the character choice without the drawn modal: one test serialises the request for
// several id lists, the other toggles ids on a component. The second test is one running sequence
// in which each toggle starts from the selection the previous ones left, so its steps can't be
// reordered.
TEST(RoomCharaSelectTest, ChangeCharaParamsKeepFiveSlotsAscendingAsDecimalTexts) {
    struct Case {
        std::vector<int32_t> ids;
        const char* json;
    };
    const Case cases[] = {
        {{12, 3, 7}, R"({"room_id":1,"chara_ids":{"1":"3","2":"7","3":"12","4":"","5":""}})"},
        {{1005, 1001, 1004, 1002, 1003},
         R"({"room_id":1,"chara_ids":{"1":"1001","2":"1002","3":"1003","4":"1004","5":"1005"}})"},
        {{1001}, R"({"room_id":1,"chara_ids":{"1":"1001","2":"","3":"","4":"","5":""}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppJson::Serialize(RoomCharaSelectModalController::ChangeCharaParams(1, c.ids)), c.json);
}

TEST(RoomCharaSelectTest, KeepsOneToFiveCharactersSortedAndKnowsAChange) {
    Engine engine;
    auto* modal = SceneObject::Create("RoomCharaSelectModal")->AddComponent<RoomCharaSelectModalController>();
    modal->currentSelectedCharaIdList = {3, 12};
    // Each call toggles one id, and the list is kept ascending, so 12 then 3 gives {3, 12}, equal
    // to the current choice.
    for (int32_t id : {12, 3}) modal->UpdateCharaSelectView(id);
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{3, 12}));
    EXPECT_FALSE(modal->IsChanged());

    modal->UpdateCharaSelectView(3);
    // Only 12 is left by now, so toggling it off is refused.
    modal->UpdateCharaSelectView(12);
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{12})) << "the last one stays";
    EXPECT_TRUE(modal->IsChanged());

    // 7, 1, 30 and 4 join 12 to make five, so 9 finds the list full.
    for (int32_t id : {7, 1, 30, 4, 9}) modal->UpdateCharaSelectView(id);
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{1, 4, 7, 12, 30})) << "a sixth is refused";

    // The same ids chosen again in another order are no change.
    for (int32_t id : {1, 4, 7, 30}) modal->UpdateCharaSelectView(id);
    modal->UpdateCharaSelectView(3);
    EXPECT_EQ(modal->selectedCharaIdList, (std::vector<int32_t>{3, 12}));
    EXPECT_FALSE(modal->IsChanged());
}

}  // namespace
