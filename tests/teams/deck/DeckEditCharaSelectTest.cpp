// The team's chara choice on the booted frame's modal stack: the first
// display (every displayed chara, the buttons naming trust rank ascending and
// "すべて"), the marks, the released-only switch, the sort keys and take-off.

#include "teams/deck/DeckEditCharaSelect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "teams/DeckEditInfo.h"
#include "tests/cards/CardModalFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Checks the chara list by its on-screen order, button captions and cell marks, then by the id it
// hands to the callback. SetUp replaces the chara master before a modal is opened, so the cells
// come from these four rows, and edit supplies the team that decides the marks. Order reads the
// shown children of the modal's parent object, while Cell looks through the modal's own list of
// cells. Sorting and switching are checked straight after the call; only closing needs the frame
// to be stepped.
class DeckEditCharaSelectTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        // Chara 4 is shown but not released.
        WriteTable("m_chara", R"({"list":[
            {"chara_id":1,"chara_sei":"春野","chara_mei":"ひな","is_display":1},
            {"chara_id":2,"chara_sei":"冬木","chara_mei":"れい","is_display":1},
            {"chara_id":3,"chara_sei":"影山","chara_mei":"なし","is_display":0},
            {"chara_id":4,"chara_sei":"秋元","chara_mei":"みお","is_display":1,"default_image_card_id":101}]})");
        DeckEditCharaSelectModalController::RegisterTemplate(engine_->templates());
        edit = std::make_shared<DeckEditInfo>(UserDataPack::instance().deck().at(1));  // slot 1 chara 1, slot 2 chara 2
    }
    DeckEditCharaSelectModalController* OpenFor(int32_t slotNo) {
        return Open<DeckEditCharaSelectModalController>(
            DeckEditCharaSelectModalDisplayOption::Make(slotNo, edit, [this](int32_t id) { chosen.push_back(id); }));
    }
    static std::string Caption(const Handle<ButtonComponent>& b) {
        // Returns the first text found under the button; a button without one gives an empty
        // string.
        for (Text* t : b.Get()->object()->GetComponentsInChildren<Text>()) return t->text();
        return "";
    }
    // The chara ids of the shown cells in their on-screen order.
    static std::vector<int32_t> Order(DeckEditCharaSelectModalController* m) {
        std::vector<int32_t> ids;
        for (SceneObject* child : m->parent.Get()->children())
            if (auto* cell = child->GetComponent<DeckEditCharaDataView>(); cell && child->activeSelf())
                ids.push_back(cell->charaId);
        return ids;
    }
    static DeckEditCharaDataView* Cell(DeckEditCharaSelectModalController* m, int32_t id) {
        // Hidden cells are found as well, so a mark can be read whether or not the cell is on
        // display.
        for (const auto& h : m->charaDataViewList)
            if (h.Get() && h.Get()->charaId == id) return h.Get();
        return nullptr;
    }
    std::shared_ptr<DeckEditInfo> edit;
    std::vector<int32_t> chosen;
};

TEST_F(DeckEditCharaSelectTest, FirstDisplayMarksAndTheReleasedOnlySwitch) {
    auto* modal = OpenFor(1);
    ASSERT_NE(modal, nullptr);
    // Table order: the first sort ran before the cells existed.
    EXPECT_EQ(Order(modal), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Caption(modal->btnSort), "親密度順");
    EXPECT_EQ(Caption(modal->btnOrder), "▲ 昇順");
    EXPECT_EQ(Caption(modal->btnOpenedSort), DeckEditCharaSelectModalController::kAll);
    EXPECT_TRUE(Cell(modal, 1)->objDetach.Get()->activeSelf());  // the slot's own chara
    EXPECT_FALSE(Cell(modal, 1)->objEdited.Get()->activeSelf());
    EXPECT_TRUE(Cell(modal, 2)->objEdited.Get()->activeSelf());  // in another slot
    EXPECT_TRUE(Cell(modal, 4)->objLock.Get()->activeSelf());
    EXPECT_FALSE(Cell(modal, 2)->objLock.Get()->activeSelf());

    modal->btnOpenedSort.Get()->Done();
    // Only the locked chara 4 drops out. The caption names the current state, so it changes
    // together with the list and both return on the second press.
    EXPECT_EQ(Order(modal), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Caption(modal->btnOpenedSort), DeckEditCharaSelectModalController::kReleasedOnly);
    modal->btnOpenedSort.Get()->Done();
    EXPECT_EQ(Order(modal), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Caption(modal->btnOpenedSort), DeckEditCharaSelectModalController::kAll);
}

TEST_F(DeckEditCharaSelectTest, SortKeysTieOnCharaIdAndTakeOffAnswersZero) {
    auto* modal = OpenFor(1);
    ASSERT_NE(modal, nullptr);
    const auto& charas = UserDataPack::instance().chara();
    // A chara the user does not have counts as power 0, so a locked one sorts among the weakest.
    auto power = [&](int32_t id) { return charas.count(id) ? charas.at(id)->charaPower() : 0; };
    std::vector<int32_t> byPower{1, 2, 4};
    // The expected order is worked out from the world's own powers, so this test holds if those
    // figures change. The id breaks ties: with equal powers 1 comes before 2.
    std::stable_sort(byPower.begin(), byPower.end(),
                     [&](int32_t a, int32_t b) { return power(a) != power(b) ? power(a) < power(b) : a < b; });
    modal->OnClickSort();
    EXPECT_EQ(Caption(modal->btnSort), "戦力順");
    EXPECT_EQ(Order(modal), byPower);
    modal->OnClickOrder();
    EXPECT_EQ(Caption(modal->btnOrder), "▼ 降順");
    // Reversing alone would also turn a tie between 1 and 2 into 2, 1, so the list is sorted again
    // with ids still rising inside a tie.
    std::vector<int32_t> down(byPower.rbegin(), byPower.rend());
    // Equal powers stay in chara id order whatever the direction.
    std::stable_sort(down.begin(), down.end(),
                     [&](int32_t a, int32_t b) { return power(a) != power(b) ? power(a) > power(b) : a < b; });
    EXPECT_EQ(Order(modal), down);
    // A second press leads from power back to trust rank: the button goes round two keys.
    modal->OnClickSort();
    EXPECT_EQ(Caption(modal->btnSort), "親密度順");

    // Chara 1 is the slot's own chara, the one whose cell shows the take-off mark.
    Cell(modal, 1)->OnDetach();
    EXPECT_TRUE(StepUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
    // As with cards, 0 is the answer for an emptied place, and it is given once.
    EXPECT_EQ(chosen, (std::vector<int32_t>{0}));
}

}  // namespace
