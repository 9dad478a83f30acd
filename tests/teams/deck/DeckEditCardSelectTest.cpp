// The team's card choice on the booted frame's modal stack, over the card
// world's team 1 (slot 1: chara 1 with 101 and 102; slot 2: chara 2 with
// 202): which cards a main and a sub choice list, the take-off and in-team
// marks, the answers that need no change modal, and the change modal kept
// above the still open list.

#include "teams/deck/DeckEditCardSelect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "teams/DeckEditInfo.h"
#include "teams/deck/DeckEditCardChange.h"
#include "tests/cards/CardModalFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

// Follows a card choice from the opened list to the id handed to the callback, which chosen
// records. OpenMain and OpenSub build the two kinds of display option over the same edit, made
// from deck 1 in SetUp, and Listed, Cell and On read the list back. A tap either answers and
// closes the list or brings up the change modal on top of it. Modals change while the frame is
// stepped, so the tests step before they check the top modal and chosen.
class DeckEditCardSelectTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        DeckEditCardSelectModalController::RegisterTemplate(engine_->templates());
        edit = std::make_shared<DeckEditInfo>(UserDataPack::instance().deck().at(1));
    }
    DeckEditCardSelectModalController* OpenMain(int32_t charaId, int32_t slotNo) {
        return Open<DeckEditCardSelectModalController>(DeckEditCardSelectDisplayOption::Make(
            charaId, slotNo, edit, [this](int32_t id) { chosen.push_back(id); }, 0, false));
    }
    DeckEditCardSelectModalController* OpenSub(int32_t slotNo) {
        return Open<DeckEditCardSelectModalController>(DeckEditCardSelectDisplayOption::Make(
            slotNo, edit, [this](int32_t id) { chosen.push_back(id); }, 0, false));
    }
    static std::vector<int32_t> Listed(DeckEditCardSelectModalController* m) {
        std::vector<int32_t> ids;
        for (const auto& c : m->viewCardList) ids.push_back(c->card_id());
        // Sorted by id so that the tests compare which cards are listed, not the order they are
        // shown in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static DeckEditCardDataView* Cell(DeckEditCardSelectModalController* m, int32_t cardId) {
        // Inactive cells are skipped even if they carry the wanted card, so the result is a cell
        // on display, or null when the card has none.
        for (SceneObject* o : m->listComponent.Get()->object()->children())
            if (auto* c = o->GetComponent<DeckEditCardDataView>();
                c && o->activeSelf() && c->userCardData && c->userCardData->card_id() == cardId)
                return c;
        return nullptr;
    }
    // An empty handle counts as off, so a check for an absent mark also passes when the object was
    // never set.
    static bool On(const Handle<SceneObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    ModalController* Top() { return AppMgrs::modal()->topModal(); }
    std::shared_ptr<DeckEditInfo> edit;
    std::vector<int32_t> chosen;
};

TEST_F(DeckEditCardSelectTest, MainChoiceListsTheCharasCardsAndMarksTheTeam) {
    auto* modal = OpenMain(1, 1);
    ASSERT_NE(modal, nullptr);
    // The main choice is limited to the slot's chara: 103 is in no slot but belongs to chara 1,
    // while 202 in slot 2 is not listed.
    EXPECT_EQ(Listed(modal), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_TRUE(modal->isEditMainCard);
    // The slot's main card can be taken off; its sub card (the same slot's
    // other place) is in the team.
    DeckEditCardDataView* current = Cell(modal, 101);
    DeckEditCardDataView* sub = Cell(modal, 102);
    DeckEditCardDataView* free = Cell(modal, 103);
    ASSERT_TRUE(current && sub && free);
    EXPECT_TRUE(On(current->objDetach));
    EXPECT_FALSE(On(current->objEdited));
    EXPECT_FALSE(On(sub->objDetach));
    EXPECT_TRUE(On(sub->objEdited));
    EXPECT_FALSE(On(free->objDetach) || On(free->objEdited));
    WritePicture("deck_edit_card_select.png");

    // Take-off hands 0 at once and closes the list.
    current->btnDetach.Get()->Done();
    EXPECT_TRUE(StepUntil([&] { return Top() == nullptr; }));
    // 0 stands for no card, and it arrives once, without a change modal in between.
    EXPECT_EQ(chosen, (std::vector<int32_t>{0}));
}

TEST_F(DeckEditCardSelectTest, SubChoiceListsEveryCardAndAnswersAtOnceWhereNothingIsReplaced) {
    struct Case {
        const char* name;
        int32_t slot, tapped;
    };
    // Slot 2 has no sub card; slot 1's sub card is 102.
    for (const Case& c : {Case{"empty place", 2, 203}, Case{"the same card", 1, 102}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one test body, so the first answer would otherwise still be in the
        // list.
        chosen.clear();
        auto* modal = OpenSub(c.slot);
        ASSERT_NE(modal, nullptr);
        // Unlike the main choice, cards of other charas are offered too, including 202, which is
        // slot 2's main card.
        EXPECT_EQ(Listed(modal), (std::vector<int32_t>{101, 102, 103, 201, 202, 203, 301}));
        DeckEditCardDataView* cell = Cell(modal, c.tapped);
        ASSERT_NE(cell, nullptr);
        cell->OnSelect(cell);
        EXPECT_TRUE(StepUntil([&] { return Top() == nullptr; }));
        EXPECT_EQ(chosen, (std::vector<int32_t>{c.tapped}));
    }
}

TEST_F(DeckEditCardSelectTest, AReplacementAsksFirstWithTheListKeptOpen) {
    auto* modal = OpenMain(1, 1);
    ASSERT_NE(modal, nullptr);
    Cell(modal, 103)->OnSelect(Cell(modal, 103));
    // The change modal needs some steps to come up before it can be found on top of the stack.
    Step(30);
    auto* change = dynamic_cast<DeckEditCardChangeModalController*>(Top());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->beforeCardId, 101);
    // The list below stays active, which is what lets a cancel return to it instead of opening it
    // again.
    EXPECT_TRUE(modal->object()->activeInHierarchy());
    WritePicture("deck_edit_card_change_over_list.png");

    Press(BTN_TYPE::CANCEL, change);
    EXPECT_TRUE(StepUntil([&] { return Top() == modal; }));
    EXPECT_TRUE(chosen.empty());
    // Cancelling hands over nothing and leaves 101 in the slot.
    EXPECT_EQ(edit->editSlotInfoDic().at(1)->mainCardId(), 101);

    // The same cell is tapped again to show that the list still works after a cancel.
    Cell(modal, 103)->OnSelect(Cell(modal, 103));
    Step(30);
    change = dynamic_cast<DeckEditCardChangeModalController*>(Top());
    ASSERT_NE(change, nullptr);
    Press(BTN_TYPE::DONE, change);
    // Confirming closes the change modal and the list beneath it; the single 103 in chosen shows
    // that the cancelled try left no answer.
    EXPECT_TRUE(StepUntil([&] { return Top() == nullptr; }));
    EXPECT_EQ(chosen, (std::vector<int32_t>{103}));
}

}  // namespace
