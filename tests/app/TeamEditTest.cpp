// The team editor end to end: the running client opens it from the card top
// against the stand-in, builds the centred team automatically through the
// auto-set modal, saves it, and chooses the chara lent to friends, all by
// injected touches; the stand-in's answers are what the screens then show.

#include <gtest/gtest.h>

#include "cards/CardTopPanels.h"
#include "data/kvs/AppKvsLocal.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "frame/options/ShellOptions.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "cards/CardDataView.h"
#include "cards/CardDetailPanel.h"
#include "cards/CardSelectModal.h"
#include "teams/chara/CharaPowerDetail.h"
#include "teams/deck/DeckEditCardSelect.h"
#include "ui/basic/PressAreas.h"
#include "ui/list/DataViewListComponent.h"
#include "teams/deck/DeckAutoModals.h"
#include "teams/deck/DeckEditCardChange.h"
#include "teams/deck/DeckEditPanel.h"
#include "teams/deck/DeckNameChange.h"
#include "engine/ui/TextControls.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/list/CenterOnChild.h"

namespace {

// Shared steps for both tests: OpenEditor drives the client from start-up to the team editor, Idle
// and On give the conditions that waits and checks poll, Hold makes a long press, and Deck reads
// the player's stored team as opposed to the editor's unsaved copy.
class TeamEditTest : public wired_test::RewardsScreenTest {
protected:
    // Returns null when the card top never becomes the current panel. Fatal gtest assertions need
    // a void function, so failures here are recorded with EXPECT and the caller must test the
    // pointer before using it.
    DeckEditPanelController* OpenEditor() {
        // As the client starts: the prepare page downloads the game data and
        // goes home; the card page is opened from there.
        AppMgrs::scene()->Next(std::make_shared<PreparePageDisplayOption>(), false);
        // Leaving the prepare, splash and empty ids is not enough on its own: the wait also asks
        // for Idle, so the next page change does not start in the middle of a download or
        // transition.
        EXPECT_TRUE(RunUntil(
            [] {
                const auto id = AppMgrs::page()->currentPanelId();
                return id != DEFINE_APP::PANEL_ID::PREPARE_TOP && id != DEFINE_APP::PANEL_ID::SPLASH_TOP &&
                       id != DEFINE_APP::PANEL_ID::NONE && Idle();
            },
            30000))
            << "on " << static_cast<int>(AppMgrs::page()->currentPanelId());
        // The home's start-up notices are answered as a player would.
        for (int i = 0; i < 3; ++i) {
            // Handles at most three notices, and stops as soon as none turns up within the shorter
            // wait, so a start without notices passes straight through.
            if (!RunUntil([] { return AppMgrs::modal()->topModal() != nullptr; }, 300)) break;
            ModalController* notice = Top<ModalController>();
            if (notice == nullptr) break;
            // DONE is tried before CANCEL, so a notice carrying both is answered with DONE. A type
            // that is absent from the table or has an empty button list is skipped.
            for (BTN_TYPE type : {BTN_TYPE::DONE, BTN_TYPE::CANCEL})
                if (auto it = notice->BtnCompTable.find(type);
                    it != notice->BtnCompTable.end() && !it->second.empty()) {
                    it->second.front()->Tap();
                    // One tap per notice: without leaving the loop here, a notice with both
                    // buttons would get a second tap while closing.
                    break;
                }
            // Waits until this notice is no longer on top; otherwise the next pass could pick up
            // the same one and tap it again.
            WaitUntil([&] { return AppMgrs::modal()->topModal() != notice && Idle(); });
        }
        AppMgrs::scene()->Next(std::make_shared<CardPageDisplayOption>(), true);
        CardTopPanelController* top = nullptr;
        // The cast is repeated on each poll because the current controller changes during the page
        // switch; it gives null while a different kind of panel is current. DID_APPEAR and Idle
        // together hold back the touch until the panel has finished opening.
        EXPECT_TRUE(RunUntil([&] {
            top = dynamic_cast<CardTopPanelController*>(AppMgrs::page()->currentPanelCtrl());
            return top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && Idle();
        })) << "on "
            << static_cast<int>(AppMgrs::page()->currentPanelId()) << ", "
            << (AppMgrs::modal()->topModal() && AppMgrs::modal()->topModal()->txtMessage.Get()
                    ? AppMgrs::modal()->topModal()->txtMessage->text()
                    : std::string("no dialog"));
        // The failed EXPECT above does not stop the function, so this guard keeps the next line
        // from dereferencing null.
        if (top == nullptr) return nullptr;
        Touch(top->btnDeckEdit.Get());
        DeckEditPanelController* editor = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            editor = dynamic_cast<DeckEditPanelController*>(AppMgrs::page()->currentPanelCtrl());
            return editor != nullptr && editor->baseStatus == BASE_STATUS::DID_APPEAR && Idle();
        })) << "on "
            << static_cast<int>(AppMgrs::page()->currentPanelId()) << ", "
            << (AppMgrs::modal()->topModal() && AppMgrs::modal()->topModal()->txtMessage.Get()
                    ? AppMgrs::modal()->topModal()->txtMessage->text()
                    : std::string("no dialog"))
            << (editor ? static_cast<int>(editor->baseStatus) : -1);
        Frames(10);
        return editor;
    }
    // True when no request is running and the page manager reports no process. Waits pair it with
    // a visible state, since a panel or dialog can have reached its state while other work is
    // still going on.
    static bool Idle() {
        return !AppMgrs::access()->isAccessProcess() && !AppMgrs::page()->IsProcess(false, true, true);
    }
    // A button whose handle is unset counts as off, the same as a disabled one.
    static bool On(const Handle<ButtonComponent>& b) { return b.Get() && b.Get()->GetEnabled(); }
    // A finger held on the object's centre past the long-tap time.
    void Hold(Component* target) {
        // The assertion below leaves only Hold, not the calling test, so callers still check that
        // the expected modal came up.
        Frames(20);
        ASSERT_NE(target, nullptr);
        Vector3 corners[4];
        target->object()->rect()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Input::instance().FingerDown(0, at);
        // The finger stays down at one point across these frames; releasing it earlier could turn
        // the press into an ordinary tap, which on a sub card opens the choice list instead of the
        // detail.
        Frames(90);
        Input::instance().FingerUp(0, at);
        Frames(2);
    }
    // Looks the team up by its number, which starts at 1, while the editor's view list is indexed
    // from 0: Deck(2) belongs to deckDataViewList[1]. Looking it up afresh on each call lets
    // checks after a save or rename see the current data.
    static std::shared_ptr<UserDeckData> Deck(int32_t no) { return UserDataPack::instance().deck().at(no); }
};

// The stages build on each other and cannot be reordered freely: lending needs a saved team with a
// chara in its first slot, and the card swap needs the sub card placed just before it.
TEST_F(TeamEditTest, BuildsSavesAndLendsOverLoopback) {
    DeckEditPanelController* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->deckDataViewList.size(), UserDataPack::instance().deck().size());
    EXPECT_EQ(editor->editDeckId, 1);
    EXPECT_EQ(AppKvsUser::instance().mainDeckId(), 1);
    EXPECT_TRUE(editor->isEventEffect);  // opened from the card top
    EXPECT_FALSE(editor->IsEdited());
    EXPECT_FALSE(On(editor->btnConfirm));
    Picture("team-edit.png");

    // Team 2 is empty: centre it and let the builder fill it.
    editor->centerOnChild.Get()->CenterOn(1, true);
    // CenterOn takes a view index and editDeckId holds a team number, so index 1 becomes team 2.
    // The auto-set and save steps act on the centred team, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return editor->editDeckId == 2; }));
    EXPECT_FALSE(On(editor->btnDissolution));  // no set slot
    Touch(editor->btnAutoEdit.Get());
    auto* autoSet = Top<DeckEditAutoSetModalController>();
    ASSERT_NE(autoSet, nullptr);
    EXPECT_EQ(Label(autoSet->txtToggle), DeckEditAutoSetModalController::kToggle);
    Picture("team-auto-set.png");
    Touch(autoSet->charaSetToggle.Get());  // free charas
    EXPECT_FALSE(editor->isAutoCharaSet);
    autoSet->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    // These are the editor's working slots, not the stored ones; the same count is taken from the
    // user data after saving.
    const auto& slots = editor->deckDataViewList[1].Get()->deckEditInfo()->editSlotInfoDic();
    int filled = 0;
    // Empty slots stay in the dictionary, so its size would not tell how many were filled; only
    // set ones are counted.
    for (const auto& [no, slot] : slots) filled += slot->isSet() ? 1 : 0;
    EXPECT_EQ(filled, 3);  // one slot per chara of the player
    ASSERT_TRUE(RunUntil([&] { return On(editor->btnConfirm); }));
    // Lending stays off while the team has unsaved edits and comes on after the save below.
    EXPECT_FALSE(On(editor->btnChangeLending));
    Picture("team-auto-built.png");

    Touch(editor->btnConfirm.Get());
    auto* saved = Top<ModalController>();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->txtMessage.Get());
    EXPECT_EQ(saved->txtMessage->text(), DeckEditPanelController::kSavedMessage);
    Picture("team-saved.png");
    ASSERT_TRUE(RunUntil([&] { return !editor->IsEdited(); }));
    EXPECT_EQ(AppKvsUser::instance().mainDeckId(), 2);  // the centred team
    int stored = 0;
    // Counts in the player's data rather than in the editor, which shows that the save arrived
    // there and did not merely clear the edited flag.
    for (const auto& [no, slot] : Deck(2)->slotInfoDic()) stored += slot->isSet() ? 1 : 0;
    EXPECT_EQ(stored, 3);
    saved->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return On(editor->btnChangeLending) && Idle(); }));

    // Lend the chara of team 2's first slot.
    Touch(editor->btnChangeLending.Get());
    DeckSlotDataView* first = editor->deckDataViewList[1].Get()->deckSlotViews[0].Get();
    ASSERT_TRUE(first->btnLending.Get()->object()->activeInHierarchy());
    EXPECT_TRUE(editor->objLendingFilter.Get()->activeSelf());
    // While a chara is being chosen, another team's view, here team 1's, carries the lending
    // message.
    EXPECT_EQ(Label(editor->deckDataViewList[0].Get()->txtMessage), DeckDataView::kLendingMessage);
    Picture("team-lending.png");
    Touch(first->btnLending.Get());
    ASSERT_TRUE(RunUntil([&] { return first->isLending && Idle(); }));
    EXPECT_FALSE(editor->objLendingFilter.Get()->activeSelf());
    const auto& leader = UserDataPack::instance().leaderCardPram();
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->leaderDeckNo(), 2);
    // The lent chara is recorded as team number plus chara id, so both are compared with the slot
    // that was touched.
    EXPECT_EQ(leader->leaderCharaId(), first->slotInfo()->charaId());

    // Rename: twelve characters are cut to eight when editing ends; an empty
    // name cannot be confirmed.
    Touch(editor->btnDeckName.Get());
    auto* rename = Top<DeckNameChangeModalController>();
    ASSERT_NE(rename, nullptr);
    InputField* field = rename->inputField.Get();
    EXPECT_EQ(field->text(), "チーム2");
    field->SetText("");
    EXPECT_FALSE(rename->doneButton.Get()->isEnable());
    field->SetText("あいうえおかきくけこさし");
    // SetText changes the text without ending the edit, so the event is raised by hand to trigger
    // the cut. The limit counts characters, not bytes: the eight that remain take 24 bytes in
    // UTF-8.
    field->onEndEdit.Invoke(field->text());
    EXPECT_EQ(field->text(), "あいうえおかきく");
    EXPECT_TRUE(rename->doneButton.Get()->isEnable());
    Picture("team-rename.png");
    rename->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
    auto* renamed = Top<CommonModalController>();
    ASSERT_NE(renamed, nullptr);
    ASSERT_TRUE(renamed->txtMessage.Get());
    EXPECT_EQ(renamed->txtMessage->text(), DeckEditPanelController::kRenamedMessage);
    EXPECT_EQ(Label(editor->txtDeckName), "あいうえおかきく");
    EXPECT_EQ(Deck(2)->name(), "あいうえおかきく");
    renamed->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr && Idle(); }));

    // A sub card on an empty place answers at once; swapping it for another
    // card asks through the change modal first, above the still open list.
    DeckSlotDataView* slot = editor->deckDataViewList[1].Get()->deckSlotViews[0].Get();
    // Called anew for each choice because the list closes once a card is settled, so a pointer
    // from the earlier opening must not be reused.
    auto openSubChoice = [&]() -> DeckEditCardSelectModalController* {
        Touch(slot->subCardDataView.Get());
        return Top<DeckEditCardSelectModalController>();
    };
    // The first shown cell holding neither of the slot's cards.
    auto freeCell = [&](DeckEditCardSelectModalController* choice) -> DeckEditCardDataView* {
        // Inactive cells and cells without card data are passed over. The slot is read at call
        // time, so the second call also skips the sub card placed after the first; null means no
        // other card is on show.
        for (SceneObject* o : choice->listComponent.Get()->object()->children())
            if (auto* cell = o->GetComponent<DeckEditCardDataView>();
                cell && o->activeInHierarchy() && cell->userCardData &&
                cell->userCardData->card_id() != slot->editSlot()->mainCardId() &&
                cell->userCardData->card_id() != slot->editSlot()->subCardId())
                return cell;
        return nullptr;
    };
    auto* choice = openSubChoice();
    ASSERT_NE(choice, nullptr);
    Picture("team-card-choice.png");
    DeckEditCardDataView* cell = freeCell(choice);
    ASSERT_NE(cell, nullptr);
    // The id is copied before the touch, because the cell belongs to a list that closes in
    // response.
    const int32_t firstSub = cell->userCardData->card_id();
    Touch(cell);
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    EXPECT_EQ(slot->editSlot()->subCardId(), firstSub);
    // Taken with the first sub card in place, as the reference for the power the change modal
    // gives as its "before" value.
    const int32_t before = slot->GetSlotPower();
    choice = openSubChoice();
    ASSERT_NE(choice, nullptr);
    cell = freeCell(choice);
    ASSERT_NE(cell, nullptr);
    const int32_t secondSub = cell->userCardData->card_id();
    Touch(cell);
    auto* change = Top<DeckEditCardChangeModalController>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->beforeCardId, firstSub);
    EXPECT_EQ(change->beforeSlotPower, before);
    EXPECT_EQ(slot->editSlot()->subCardId(), firstSub);  // nothing changes before DONE
    EXPECT_TRUE(choice->object()->activeInHierarchy());  // the list stays below
    Picture("team-card-change.png");
    change->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
    ASSERT_TRUE(RunUntil([&] { return slot->editSlot()->subCardId() == secondSub; }));
    // DONE closes the list along with the change modal above it, so the wait is for no modal at
    // all.
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr && Idle(); }));

    // Long taps: on the chara, the slot's power detail; on a card, its
    // detail.
    Hold(slot->longTapChara.Get());
    auto* power = Top<CharaPowerDetailModalController>();
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->nowTab, CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_POWER_INFO);
    // The second sub card has not been saved, so this shows that the power detail works from the
    // edited slot.
    EXPECT_EQ(power->charaPowerDataView.Get()->deckSlotInfo->subCardId(), secondSub);
    Picture("team-power-detail.png");
    Touch(power->twoTabButtons[1].Get());
    EXPECT_EQ(power->nowTab, CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_SKILL_INFO);
    Picture("team-power-detail-skills.png");
    power->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr && Idle(); }));
    Hold(slot->subCardDataView.Get());
    auto* detail = Top<CardDetailModalController>();
    ASSERT_NE(detail, nullptr);
    Picture("team-card-detail.png");
    detail->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr && Idle(); }));
}

// The order matters: the refusal is set up before the request goes out, the question is confirmed,
// and the panel enters its error state once the resulting dialog is closed.
TEST_F(TeamEditTest, ARefusedDisbandShowsTheServersMessageThenThePanelsErrorState) {
    DeckEditPanelController* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(On(editor->btnDissolution));  // team 1 has set slots
    StandinFault refuse;
    refuse.status = 500;
    refuse.code = "1201";
    refuse.message = "このチームは解散できません。";
    // The refusal is tied to this request path and must be in place before DONE is tapped, since
    // that tap leads to the request.
    server_->faults().Set("deck/edit/reset", refuse);
    Touch(editor->btnDissolution.Get());
    auto* ask = Top<ModalController>();
    ASSERT_NE(ask, nullptr);
    ask->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
    ModalController* dialog = nullptr;
    // The question may still be on top for a while after the tap, so the dialog is recognised by
    // its text. A substring match allows for other text around the server's message.
    ASSERT_TRUE(RunUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        return dialog && dialog->txtMessage.Get() &&
               dialog->txtMessage->text().find(*refuse.message) != std::string::npos;
    }));
    EXPECT_NE(editor->baseStatus, BASE_STATUS::ERROR);  // not before the dialog is closed
    Picture("team-disband-refused.png");
    dialog->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    EXPECT_TRUE(RunUntil([&] { return editor->baseStatus == BASE_STATUS::ERROR; }));
    // Slot numbers start at 1; a chara id above zero means the stored first slot is still
    // occupied.
    EXPECT_EQ(Deck(1)->slotInfoDic().at(1)->charaId() > 0, true);  // nothing was disbanded
    server_->faults().Clear("deck/edit/reset");
}

}  // namespace
