/*
 * Compares a team slot's present card with the one that would replace it, and builds the modal
 * that shows the comparison. A caller packs the slot number, the place and the new card into an
 * option through Make. When the modal is prepared, the controller reads that option, fills a
 * before and an after column and colours the after values. Nothing here writes to the deck: the
 * player's answer runs through the button actions the caller puts into the option.
 */
#include "teams/deck/DeckEditCardChange.h"
#include "ui/basic/DefineColor.h"

#include "base/text/Format.h"
#include "cards/CardDataView.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefineAppSound.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserDataPack.h"
#include "teams/DeckEditInfo.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Writes v with thousands separators, so 12345 reads 12,345 and 0 still reads 0. A handle that
// resolves to nothing is skipped.
void Put(const Handle<Text>& t, int32_t v) {
    if (Text* text = t.Get()) text->SetText(FormatValue(v, "#,0"));
}

}  // namespace

std::shared_ptr<DeckEditCardChangeDisplayOption> DeckEditCardChangeDisplayOption::Make(
    std::shared_ptr<UserCardData> userCardData, int32_t editSlotNo, bool isEditMainCard,
    std::shared_ptr<DeckEditInfo> deckEditInfo) {
    // The constructor is protected, so std::make_shared cannot reach it and the object is created
    // with new inside this member.
    std::shared_ptr<DeckEditCardChangeDisplayOption> o(new DeckEditCardChangeDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->ModalDisplayOption::Setup(nullptr, nullptr);
    o->SetValue(ModalController::kTitleKey, std::string("フォトメモ変更"));
    o->userCardData = std::move(userCardData);
    o->editSlotNo = editSlotNo;
    o->isEditMainCard = isEditMainCard;
    o->deckEditInfo = std::move(deckEditInfo);
    return o;
}

// Adds up what the slot would be worth after the swap, leaving out the card that gives way. With a
// chara of 1000, a sub card of 200 and a new main card of 300 the result is 1500, whatever the old
// main card was worth. A missing chara or an empty other place adds 0.
int32_t DeckEditCardChangeModalController::GetReplaceSlotPower(const DeckSlotInfo& slot, const UserCardData& card,
                                                               bool isEditMainCard) {
    const auto& other = isEditMainCard ? slot.sub() : slot.main();
    return (slot.chara() ? slot.chara()->charaPower() : 0) + card.cardPower() + (other ? other->cardPower() : 0);
}

// Compares strictly, so equal values fall through to white. 120 to 150 gives emerald green, 150 to
// 120 light red.
Color DeckEditCardChangeModalController::GetLabelColor(int32_t before, int32_t after) {
    if (after > before) return ToColor(DEFINE_APP::COLOR::emeraldGreen);
    if (after < before) return ToColor(DEFINE_APP::COLOR::lightRed);
    return ToColor(DEFINE_APP::COLOR::white);
}

// Fills both columns from the option and then hands over to the base class. If the option has
// another type, the slot number is unknown or the new card is missing, the filling is skipped as a
// whole and the texts keep the "0" they were built with.
void DeckEditCardChangeModalController::ViewActionPrep() {
    auto option = std::dynamic_pointer_cast<DeckEditCardChangeDisplayOption>(modalDispOpt());
    const DeckSlotInfo* slot = nullptr;
    if (option && option->deckEditInfo) {
        // Looked up with find, so an unknown slot number does not add an entry to the team being
        // edited. The raw pointer taken from the entry relies on option keeping the deck info
        // alive until the method ends.
        const auto& slots = option->deckEditInfo->editSlotInfoDic();
        if (auto it = slots.find(option->editSlotNo); it != slots.end()) slot = it->second.get();
    }
    if (option && slot != nullptr && option->userCardData) {
        const bool main = option->isEditMainCard;
        // SetParam: the slot's power and the current card's own stats.
        beforeSlotPower = slot->slotPower();
        beforeCardId = main ? slot->mainCardId() : slot->subCardId();
        const auto& current = main ? slot->main() : slot->sub();
        // An empty place counts as 0 in each stat, so against it a positive stat of the new card
        // shows as a rise.
        beforeHp = current ? current->hp() : 0;
        beforeAtk = current ? current->atk() : 0;
        beforeDef = current ? current->def() : 0;
        beforeSpd = current ? current->spd() : 0;
        // DisplayData.
        const UserCardData& card = *option->userCardData;
        if (CardDataView* v = beforeCardDataView.Get()) v->Init(beforeCardId, true);
        if (CardDataView* v = afterCardDataView.Get()) v->Init(card.card_id(), true);
        // The four arrays run in parallel: power, hp, atk, def, spd. A new row needs an entry at
        // the same index in each of them and a higher loop limit. Power compares whole slots,
        // while the other four compare card with card.
        const int32_t after[] = {GetReplaceSlotPower(*slot, card, main), card.hp(), card.atk(), card.def(), card.spd()};
        const int32_t before[] = {beforeSlotPower, beforeHp, beforeAtk, beforeDef, beforeSpd};
        const Handle<Text>* beforeTexts[] = {&beforeSlotPowerTxt, &beforeHpTxt, &beforeAtkTxt, &beforeDefTxt,
                                             &beforeSpdTxt};
        const Handle<Text>* afterTexts[] = {&afterSlotPowerTxt, &afterHpTxt, &afterAtkTxt, &afterDefTxt, &afterSpdTxt};
        for (int i = 0; i < 5; ++i) {
            Put(*beforeTexts[i], before[i]);
            Put(*afterTexts[i], after[i]);
            if (Text* t = afterTexts[i]->Get()) t->SetColor(GetLabelColor(before[i], after[i]));
        }
    }
    // Stands outside the condition, so the base preparation also runs when there was nothing to
    // fill in.
    ModalController::ViewActionPrep();
}

const FieldTable& DeckEditCardChangeModalController::Fields() {
    using C = DeckEditCardChangeModalController;
    // Built on the first call and shared by later ones. Each string is paired with a member
    // pointer, so renaming a member means checking its string too.
    static const FieldTable table = FieldTableOf<C>("DeckEditCardChangeModalController")
                                        .Add("beforeCardDataView", &C::beforeCardDataView)
                                        .Add("afterCardDataView", &C::afterCardDataView)
                                        .Add("beforeSlotPowerTxt", &C::beforeSlotPowerTxt)
                                        .Add("beforeHpTxt", &C::beforeHpTxt)
                                        .Add("beforeAtkTxt", &C::beforeAtkTxt)
                                        .Add("beforeDefTxt", &C::beforeDefTxt)
                                        .Add("beforeSpdTxt", &C::beforeSpdTxt)
                                        .Add("afterSlotPowerTxt", &C::afterSlotPowerTxt)
                                        .Add("afterHpTxt", &C::afterHpTxt)
                                        .Add("afterAtkTxt", &C::afterAtkTxt)
                                        .Add("afterDefTxt", &C::afterDefTxt)
                                        .Add("afterSpdTxt", &C::afterSpdTxt);
    return table;
}

namespace {

using namespace CardViewKit;

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("DeckEditCardChangeModal", parent);
    ModalCanvas(root);
    // Anchors at the two opposite corners with a zero size delta make the root as large as its
    // parent.
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<DeckEditCardChangeModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 860, 560, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 235, 700, 60, "", 30, kInk);
    ctrl->txtTitle = title;
    const char* captions[] = {"戦力", "体力", "攻撃", "防御", "速さ"};
    using Field = Handle<Text> DeckEditCardChangeModalController::*;
    // Same order as captions. The loop below pairs them by index, so moving one entry alone would
    // put a value beside the wrong name.
    const Field before[] = {
        &DeckEditCardChangeModalController::beforeSlotPowerTxt, &DeckEditCardChangeModalController::beforeHpTxt,
        &DeckEditCardChangeModalController::beforeAtkTxt, &DeckEditCardChangeModalController::beforeDefTxt,
        &DeckEditCardChangeModalController::beforeSpdTxt};
    const Field after[] = {
        &DeckEditCardChangeModalController::afterSlotPowerTxt, &DeckEditCardChangeModalController::afterHpTxt,
        &DeckEditCardChangeModalController::afterAtkTxt, &DeckEditCardChangeModalController::afterDefTxt,
        &DeckEditCardChangeModalController::afterSpdTxt};
    // The after column sits on a dark band: its values are coloured, white
    // when unchanged.
    Panel("AfterBand", w, 210, -78, 340, 186, kPlate);
    // Builds both columns with one body; the sign of x tells them apart, negative being the before
    // side. The member pointer arrays decay to plain pointers inside the tuples, which gives both
    // tuples the one type the braced list needs.
    for (auto [x, side, fields] : {std::tuple{-210.0f, "変更前", before}, std::tuple{210.0f, "変更後", after}}) {
        const Color ink = x < 0 ? kInk : Color::white();
        Label(std::string("Caption") + side, w, x, 175, 300, 36, side, 24, kAccent);
        SceneObject* holder = Box(std::string("Card") + side, w, x, 85, 120, 120);
        CardDataView* card = CardDataView::BuildTemplate(holder);
        (x < 0 ? ctrl->beforeCardDataView : ctrl->afterCardDataView) = card;
        for (int i = 0; i < 5; ++i) {
            // Rows step down by 34 from -10, so the fifth one (i = 4) sits at -146, still on the
            // band.
            const float y = -10 - 34.0f * static_cast<float>(i);
            Label(std::string("Name") + side + std::to_string(i), w, x - 70, y, 100, 30, captions[i], 20, ink,
                  TextAnchor::MiddleLeft);
            ctrl->*fields[i] = Label(std::string("Value") + side + std::to_string(i), w, x + 60, y, 140, 30, "0", 22,
                                     ink, TextAnchor::MiddleRight);
        }
    }
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -150, -235, 240, 56, "キャンセル", Color{0.55f, 0.55f, 0.6f, 1});
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 150, -235, 240, 56, "決定", kAccent);
    // DONE and CANCEL are the keys for which DeckEditCardSelectModalController::OpenChangeModal
    // supplies actions; it adds none for CURTAIN.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

void DeckEditCardChangeModalController::RegisterTemplate(TemplateRegistry& templates) {
    // The check lets several owners ask for this template; the card selection modal registers it
    // as well.
    if (!templates.Contains(DeckEditCardChangeDisplayOption::kPrefabPath))
        templates.Register(DeckEditCardChangeDisplayOption::kPrefabPath, BuildModal);
}
