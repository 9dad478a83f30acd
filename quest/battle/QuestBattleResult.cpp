/*
 * Plays the trust gains of a won battle and holds the screen-wide button shut until they have all
 * ended. Init is the entry: it resets the count, fills the member list, then starts one animation
 * per member, and each end raises the count. Once the count reaches the list's size the button
 * opens, and the first tap runs the completion callback. The list holds plain pointers handed out
 * by the deck, which the overlay does not own.
 */
#include "quest/battle/QuestBattleResult.h"

#include <memory>

#include "base/AppDebug.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckUnitViews.h"
#include "engine/core/ComponentTypes.h"
#include "engine/template/ObjectBuilder.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "model/user/DeckSlotInfo.h"
#include "ui/basic/ButtonComponent.h"

namespace {

SceneObject* Build(SceneObject* parent) {
    auto root = ObjectBuilder::Rect("QuestBattleResult", parent).Stretch();
    auto* overlay = root.object()->AddComponent<QuestBattleResult>();
    auto screen = root.Child("btnScreen").Stretch();
    Image* hit = screen.object()->AddComponent<Image>();
    // Clear but hit by touches: the whole screen is the button.
    hit->SetColor(Color{0, 0, 0, 0.01f});
    overlay->btnScreen = screen.object()->AddComponent<ButtonComponent>();
    auto hint = root.Child("txtTap").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Size(600, 48).At(0, 250);
    Text* text = hint.object()->AddComponent<Text>();
    text->SetText("画面をタップしてください");
    text->SetFontSize(26);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // The hint is a sibling drawn over the button, so it must let touches through, or a tap on the
    // words would miss the button.
    text->SetRaycastTarget(false);
    return root;
}

}  // namespace

void QuestBattleResult::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestBattleResult>("QuestBattleResult");
    if (!templates.Contains(PREFAB_PATH)) templates.Register(PREFAB_PATH, Build);
}

void QuestBattleResult::Init(BattleDeck* playerDeck, std::vector<CharaTrustResponseData> trust,
                             std::function<void()> complete) {
    charaTrustResponseList = std::move(trust);
    completedSlotResultCount = 0;
    onComplete = std::move(complete);
    slotInfoList.clear();
    if (ButtonComponent* b = btnScreen.Get()) {
        Handle<QuestBattleResult> self(this);
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnTap();
        });
        // Has to come before the members are started below, since one that finishes at once may
        // already open the button.
        b->SetEnabled(false);
    }
    if (playerDeck != nullptr)
        for (int32_t id : playerDeck->slotIds()) {
            BattleDeckSlotInfo* unit = playerDeck->GetSlotInfo(id);
            const auto& slot = unit ? unit->slotInfo() : nullptr;
            if (slot && slot->isSet() && !slot->isFollower()) slotInfoList.push_back(unit);
        }
    // Listed first, animated after, so a record finishing at once counts
    // against the whole list.
    const std::vector<BattleDeckSlotInfo*> listed = slotInfoList;
    for (BattleDeckSlotInfo* unit : listed) SetResult(unit, playerDeck);
    // With a null deck or no listed member nothing would report an end, so one call is made here:
    // the count becomes 1, 1 >= 0 holds and the button opens.
    if (listed.empty()) OnCompleteSlotResult();
}

void QuestBattleResult::SetResult(BattleDeckSlotInfo* slot, BattleDeck* playerDeck) {
    const int32_t charaId = slot && slot->slotInfo() ? slot->slotInfo()->charaId() : 0;
    const CharaTrustResponseData* record = nullptr;
    // The loop runs to the end, so among several records with the same id the last one is taken.
    for (const auto& r : charaTrustResponseList)
        if (r.charaId == charaId) record = &r;
    auto* view =
        playerDeck ? dynamic_cast<BattleDeckPlayerDataView*>(playerDeck->GetDataView(slot->slotId())) : nullptr;
    if (record == nullptr || view == nullptr) {
        // Nothing to animate: the member counts as done so the overlay closes.
        if (record == nullptr)
            AppDebug::LogWarning("[QuestBattleResult] no trust record for chara " + std::to_string(charaId),
                                 AppDebug::LogType::Develop);
        OnCompleteSlotResult();
        return;
    }
    Handle<QuestBattleResult> self(this);
    view->OnQuestResult(*record, [self] {
        if (auto* p = self.Get()) p->OnCompleteSlotResult();
    });
}

void QuestBattleResult::OnCompleteSlotResult() {
    ++completedSlotResultCount;
    // With three listed members, one of them without a record, that one counts at once and the
    // button opens when the other two bring the count to 3.
    if (completedSlotResultCount >= static_cast<int32_t>(slotInfoList.size()))
        if (ButtonComponent* b = btnScreen.Get()) b->SetEnabled(true);
}

void QuestBattleResult::OnTap() {
    if (completedSlotResultCount < static_cast<int32_t>(slotInfoList.size())) return;
    // Taken out and cleared before the call, so a second tap finds nothing to run and the callback
    // may even destroy the overlay. The explicit null is needed because a moved-from std::function
    // has no guaranteed state.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}
