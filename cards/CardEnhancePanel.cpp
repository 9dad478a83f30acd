/*
 * Runs the enhancement screen: the player chooses how many of each held enhancement item to feed
 * one card, sees the resulting experience and coins, then confirms and sends the request. Each
 * item row owns its count and reports changes by callback; the panel recomputes experience, cost
 * and button states from all rows, so the plus, minus, maximum, automatic and reset paths all end
 * in the same recalculation. Redraw rebuilds everything from the player's data pack, both when the
 * panel appears and after an answer, which drops any selection. Deferred callbacks hold Handles
 * because rows and panel can be destroyed before they run.
 */
#include "cards/CardEnhancePanel.h"
#include "ui/basic/DefineColor.h"

#include <algorithm>
#include <sstream>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardArt.h"
#include "cards/CardDataView.h"
#include "cards/CardEnhanceResult.h"
#include "cards/CardExpMeterDataView.h"
#include "cards/CardGrowthRules.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandViews.h"
#include "data/define/DefineAppSound.h"
#include "data/define/DefinePrefab.h"
#include "data/master/MstConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PreDownload.h"
#include "frame/options/CardOptions.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstItemData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UtilMain.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

namespace {

// Strips spaces and tabs from both ends. Once a first kept character is found the last one must
// exist too, so the length needs no second check: " 3 " gives from 1 and last 1, hence one
// character, "3".
std::string Trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// The display call is given a 32-bit count, while the coins left after a costly selection are a
// 64-bit value that may be negative. Clamping keeps the sign: -3,000,000,000 becomes
// -2,147,483,648, where a bare cast would wrap to a positive number.
std::string CoinText(int64_t coins) {
    const int32_t shown = static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX));
    return ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::GAME_COIN, shown, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY);
}

}  // namespace

// ---- one item row ----------------------------------------------------------

int32_t EnhanceItemDataView::AddExpFor(const UserCardData& card, const ItemInfo& item) {
    // Experience one unit of the item gives this card. special_ids is a comma-separated list of
    // attribute numbers: with "1, 3" and a card of attribute 3, the second piece trims to "3" and
    // special_effect_value applies; with attribute 2 nothing matches and effect_value does. An
    // item without a master row gives 0.
    const auto* row = MasterTables::instance().item()->Find(item.item_id);
    if (row == nullptr) return 0;
    const auto mst = card.mstCard();
    // A card without a master row leaves this empty, and the loop then skips every comparison.
    // Without that check, an empty piece in a list such as "1,,2" would equal the empty attribute
    // and grant the special value.
    const std::string attr = mst ? std::to_string(static_cast<int32_t>(mst->attr)) : "";
    std::stringstream ids((*row)->special_ids);
    for (std::string id; std::getline(ids, id, ',');)
        if (!attr.empty() && Trimmed(id) == attr) return (*row)->special_effect_value;
    return (*row)->effect_value;
}

// Sets the row up with a count of 0. It writes the texts directly instead of going through
// Changed, so the panel's callback does not run while the panel is still building its list.
void EnhanceItemDataView::Init(const std::shared_ptr<UserCardData>& card, std::shared_ptr<ItemInfo> item,
                               RowAction onMinusPlus, RowAction onMax) {
    itemInfo = std::move(item);
    onClickMinusPlusBtn = std::move(onMinusPlus);
    onMaxBtn = std::move(onMax);
    addExp = card && itemInfo ? AddExpFor(*card, *itemInfo) : 0;
    nowCount = 0;
    // The ceiling for every later count: the held quantity, but no more than MAX_SELECT_NUM for
    // one request. Without an item it is 0, so the count can never leave 0.
    maxCount = itemInfo ? std::min(itemInfo->item_qty, MAX_SELECT_NUM) : 0;
    if (itemInfo) {
        if (GameImageView* v = itemImage.Get()) {
            Handle<GameImageView> image(v);
            v->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::ITEM, static_cast<int32_t>(itemInfo->item_type),
                         itemInfo->item_id, [image](bool ok) {
                             if (ok) CardViewKit::FitToBox(image.Get());
                         });
        }
        if (Text* t = txtItemName.Get()) t->SetText(itemInfo->item_name().value_or(""));
        if (Text* t = txtHeld.Get()) t->SetText("所持 " + std::to_string(itemInfo->item_qty));
    }
    if (Text* t = txtNum.Get()) t->SetText("0");
    SetActiveMinusButton(false);
    Handle<EnhanceItemDataView> self(this);
    // Gives a tap and a long press the same action, so both obey the same IsProcess check. The
    // check runs at each press, not at binding time.
    auto bind = [self](ButtonComponent* b, LongPressContents* hold, void (EnhanceItemDataView::*press)()) {
        auto run = [self, press] {
            if (auto* r = self.Get(); r != nullptr && !r->IsProcess(true, true, true)) (r->*press)();
        };
        if (b != nullptr) b->BtnInit(run);
        if (hold != nullptr) hold->Init(run);
    };
    bind(btnMinus.Get(), longPressMinus.Get(), &EnhanceItemDataView::OnMinus);
    bind(btnPlus.Get(), longPressPlus.Get(), &EnhanceItemDataView::OnPlus);
    // The row cannot work out its own maximum, since that depends on what the other rows already
    // contribute, so it hands itself to the panel, which answers through SetValue.
    if (ButtonComponent* b = btnMax.Get())
        b->BtnInit([self] {
            auto* r = self.Get();
            if (r != nullptr && r->onMaxBtn && !r->IsProcess(true, true, true)) r->onMaxBtn(r);
        });
}

void EnhanceItemDataView::OnMinus() {
    if (nowCount > 0) --nowCount;
    Changed();
}

void EnhanceItemDataView::OnPlus() {
    // The test is against the held quantity, not maxCount. When more than MAX_SELECT_NUM are held,
    // a step past the ceiling is taken back by the clamp in Changed.
    if (itemInfo && nowCount < itemInfo->item_qty) ++nowCount;
    Changed();
}

// Takes any number, because Changed brings it into range: with maxCount 5, a count of 8 becomes 5
// and -1 becomes 0. The panel is told even when the count ends up the same.
void EnhanceItemDataView::SetValue(int32_t count) {
    nowCount = count;
    Changed();
}

// The single exit for every count change. The callback must come last: the row enables plus from
// its own count alone, and the panel may then switch it off again because the card already reaches
// its top level. Called earlier, the panel's decision would be overwritten here.
void EnhanceItemDataView::Changed() {
    nowCount = std::clamp(nowCount, 0, maxCount);
    if (Text* t = txtNum.Get()) t->SetText(std::to_string(nowCount));
    SetActivePlusButton(nowCount < maxCount);
    SetActiveMinusButton(nowCount > 0);
    if (onClickMinusPlusBtn) onClickMinusPlusBtn(this);
}

// Plus and maximum go together, as both only add items. The long press is a separate component on
// the plus button's object, so it is switched along with the button.
void EnhanceItemDataView::SetActivePlusButton(bool active) {
    if (ButtonComponent* b = btnPlus.Get()) b->SetEnabled(active);
    if (ButtonComponent* b = btnMax.Get()) b->SetEnabled(active);
    if (LongPressContents* h = longPressPlus.Get()) h->SetEnabled(active);
}

void EnhanceItemDataView::SetActiveMinusButton(bool active) {
    if (ButtonComponent* b = btnMinus.Get()) b->SetEnabled(active);
    if (LongPressContents* h = longPressMinus.Get()) h->SetEnabled(active);
}

// Names the component handles that the template fills in; running state such as the count and the
// experience per item is not listed. The table is built on the first call and shared by all
// instances.
const FieldTable& EnhanceItemDataView::Fields() {
    using C = EnhanceItemDataView;
    static const FieldTable table = FieldTableOf<C>("EnhanceItemDataView")
                                        .Add("itemImage", &C::itemImage)
                                        .Add("txtItemName", &C::txtItemName)
                                        .Add("txtHeld", &C::txtHeld)
                                        .Add("btnMinus", &C::btnMinus)
                                        .Add("btnPlus", &C::btnPlus)
                                        .Add("btnMax", &C::btnMax)
                                        .Add("longPressMinus", &C::longPressMinus)
                                        .Add("longPressPlus", &C::longPressPlus)
                                        .Add("txtNum", &C::txtNum);
    return table;
}

// ---- the panel -------------------------------------------------------------

int64_t CardEnhancePanelController::GetNeedCost(int64_t itemNum) const {
    // Works in 64 bits so that the caller can subtract the cost from the coins and look at the
    // sign. With no card the level passed is 0.
    return CardGrowthRules::GetNeedCost(itemNum, userCardData ? userCardData->lv() : 0,
                                        MST_CONFIG::CARD_ENHANCE_BASE_GAME_COIN());
}

void CardEnhancePanelController::ViewActionPrep() {
    // Without an option, as when the panel is opened by its id alone, cardId becomes 0 and Redraw
    // treats it like any card missing from the player's records.
    auto option = GetOption<CardEnhancePanelDisplayOption>();
    cardId = option ? option->cardId : 0;
    const auto* mst = MasterTables::instance().card()->Find(cardId);
    if (option && mst != nullptr && !(*mst)->isNocta()) {
        // The result plays a "power_up" voice from these.
        for (const std::string& sheet : CharaStandViews::CueSheets((*mst)->chara_id, "card"))
            option->preDownload()->AddAcb(sheet, IPreDownload::BIND_TEMP, true);
    }
    PanelController::ViewActionPrep();
}

void CardEnhancePanelController::ViewActionWillAppear() {
    // Redrawing on each appearance picks up levels, items and coins that changed while another
    // panel was in front.
    Redraw();
    PanelController::ViewActionWillAppear();
}

// Rereads the card record instead of keeping the old pointer, because the data pack may hold a
// newer one after an enhancement. It also rebinds the buttons and resets the coin texts, so it can
// be run any number of times on the same panel.
void CardEnhancePanelController::Redraw() {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    userCardData = it == cards.end() ? nullptr : it->second;
    Handle<CardEnhancePanelController> self(this);
    CardPanels::BindBack(this, btnBack.Get());
    if (Text* t = txtHeaderTitle.Get()) t->SetText("フォトメモ強化");
    if (Text* t = txtHeaderSubTitle.Get()) t->SetText("アイテムを使ってレベルを上げよう");
    if (!userCardData) {
        // Opened by panel id, or for a card the player does not hold.
        AppDebug::Log("enhancement opened for card " + std::to_string(cardId) + " that the player does not hold",
                      AppDebug::LogType::Develop);
        if (Text* t = txtCardName.Get()) t->SetText("フォトメモが選択されていません");
    } else {
        if (Text* t = txtCardName.Get()) t->SetText(userCardData->mstCard() ? userCardData->mstCard()->name : "");
        if (CardDataViewM* m = cardDataViewM.Get()) m->Init(userCardData);
        if (SpriteAtlasUV* s = evolveIcon.Get())
            s->setSpriteName(Format("icon_{0}_kaika", userCardData->evolve_count()));
        if (SpriteAtlasUV* s = overlimitIcon.Get())
            s->setSpriteName(Format("icon_{0}_shouka", userCardData->overlimit_count()));
    }
    auto bind = [self](ButtonComponent* b, void (CardEnhancePanelController::*on)()) {
        if (b != nullptr)
            b->BtnInit([self, on] {
                if (auto* c = self.Get()) (c->*on)();
            });
    };
    bind(btnEnhanceExec.Get(), &CardEnhancePanelController::OnClickEnhanceExec);
    bind(btnReset.Get(), &CardEnhancePanelController::OnClickReset);
    bind(btnAuto.Get(), &CardEnhancePanelController::OnClickAuto);

    // The balance is read once here, and every later cost check uses this copy until the next
    // redraw.
    maxCoin = UserDataPack::instance().param().viewMoney();
    if (Text* t = txtNowCoin.Get()) t->SetText(CoinText(maxCoin));
    if (Text* t = txtConsumedCoin.Get()) {
        // Nothing is chosen yet, so the coins after enhancement equal the coins held, in white.
        // OnClickMinusPlusBtn changes the colour once there is a cost.
        t->SetText(CoinText(maxCoin));
        t->SetColor(Color::white());
    }
    if (Text* t = txtCostAlert.Get()) {
        t->SetText("強化に必要なコインが不足しています。");
        t->object()->SetActive(false);
    }
    // Must precede the check for the automatic button below, which asks whether any row was
    // created.
    BuildRows();
    if (CardExpMeterDataView* meter = expMeterDataView.Get(); meter != nullptr && userCardData)
        meter->Init(userCardData);
    // The automatic choice is offered only if at least one item can be paid for at the card's
    // current level; otherwise it could select nothing.
    const bool autoUsable = userCardData && maxCoin >= GetNeedCost(1) && !itemDataViewList.empty();
    if (ButtonComponent* b = btnAuto.Get()) b->SetEnabled(autoUsable);
    // Execute and reset stay off until a selection adds experience; OnClickMinusPlusBtn turns them
    // on.
    if (ButtonComponent* b = btnEnhanceExec.Get()) b->SetEnabled(false);
    if (ButtonComponent* b = btnReset.Get()) b->SetEnabled(false);
}

// Clears the totals together with the rows. An entry left in addCardExpDic from an earlier
// selection would keep counting towards the sum although its row is gone.
void CardEnhancePanelController::BuildRows() {
    addCardExpDic.clear();
    itemDataViewList.clear();
    addTotalExp = 0;
    SceneObject* holder = parent.Get();
    if (holder != nullptr) holder->DestroyChildren();
    Engine* engine = Engine::current();
    std::vector<std::shared_ptr<ItemInfo>> items;
    // Without a card the list stays empty, so no rows appear and the alert about missing items is
    // shown.
    if (userCardData) {
        for (const auto& [id, item] : UserDataPack::instance().userItemDic()) {
            if (item->item_qty <= 0) continue;
            const auto* row = MasterTables::instance().item()->Find(item->item_id);
            if (row == nullptr || (*row)->item_category != DEFINE_APP::ITEM_CONSUME_CATEGORY::ENHANCE) continue;
            items.push_back(item);
        }
    }
    // Sorting by item id fixes the on-screen order whatever order the dictionary is walked in.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->item_id < b->item_id; });
    Handle<CardEnhancePanelController> self(this);
    float y = 0;
    for (const auto& item : items) {
        if (engine == nullptr || holder == nullptr) break;
        auto* row = engine->templates().Instantiate<EnhanceItemDataView>(EnhanceItemDataView::kPrefabPath, holder);
        if (row == nullptr) continue;
        row->object()->rect()->SetAnchoredPosition({0, y});
        // Rows are 96 high and placed 104 apart, leaving a gap of 8: the first sits at 0, the
        // second at -104, the third at -208. A row that fails to instantiate is skipped before
        // this step and leaves no hole.
        y -= 104;
        row->Init(
            userCardData, item,
            [self](EnhanceItemDataView* r) {
                if (auto* c = self.Get()) c->OnClickMinusPlusBtn(r);
            },
            [self](EnhanceItemDataView* r) {
                if (auto* c = self.Get()) c->OnClickMaxBtn(r);
            });
        addCardExpDic[item->item_id] = 0;
        itemDataViewList.emplace_back(row);
    }
    // The on-screen order stays by item id; this order drives the automatic
    // choice only (equal experience keeps the item-id order).
    std::stable_sort(itemDataViewList.begin(), itemDataViewList.end(), [](const auto& a, const auto& b) {
        return a.Get() != nullptr && b.Get() != nullptr && a.Get()->addExp > b.Get()->addExp;
    });
    if (Text* t = txtItemAlert.Get()) {
        t->SetText("強化に必要なアイテムを所持していません。");
        t->object()->SetActive(itemDataViewList.empty());
    }
}

// Live rows only, in the order of the automatic choice, highest experience first. Handles whose
// row is gone are dropped, so callers can use the pointers without a null check.
std::vector<EnhanceItemDataView*> CardEnhancePanelController::Rows() const {
    std::vector<EnhanceItemDataView*> rows;
    for (const auto& h : itemDataViewList)
        if (auto* r = h.Get()) rows.push_back(r);
    return rows;
}

// Recalculates the whole panel after one row changed. Only that row's entry in the dictionary is
// replaced, then all entries are summed. Every SetValue ends here too, so this is the one place
// that decides the meter, the costs and the button states.
void CardEnhancePanelController::OnClickMinusPlusBtn(EnhanceItemDataView* row) {
    if (row == nullptr || !userCardData || IsProcess(true, true, true)) return;
    // Widened before multiplying, since experience times count can exceed 32 bits.
    addCardExpDic[row->itemInfo->item_id] = static_cast<int64_t>(row->addExp) * row->nowCount;
    addTotalExp = 0;
    int64_t items = 0;
    for (const auto& [id, exp] : addCardExpDic) addTotalExp += exp;
    for (EnhanceItemDataView* r : Rows()) items += r->nowCount;
    bool reachesMax = false;
    // The meter takes a 32-bit amount, so the sum is capped at INT32_MAX instead of wrapping to a
    // negative one. Without a meter reachesMax stays false and only each row's own ceiling limits
    // it.
    if (CardExpMeterDataView* meter = expMeterDataView.Get())
        reachesMax = meter->SetAddExp(static_cast<int32_t>(std::min<int64_t>(addTotalExp, INT32_MAX)));
    // Goes over all rows, not just the changed one: reaching the top level blocks adding
    // everywhere, and removing an item opens the other rows again. Minus is left alone so the
    // player can always step back.
    for (EnhanceItemDataView* r : Rows()) r->SetActivePlusButton(!reachesMax && r->nowCount < r->maxCount);
    const int64_t cost = GetNeedCost(items);
    // May be negative. With 1,000 coins and a cost of 1,200 it is -200: the alert appears and
    // execute is off, while reset stays usable as long as experience is selected.
    const int64_t left = static_cast<int64_t>(maxCoin) - cost;
    if (Text* t = txtCostAlert.Get()) t->object()->SetActive(left < 0);
    if (Text* t = txtConsumedCoin.Get()) {
        t->SetText(CoinText(left));
        t->SetColor(cost != 0 ? ToColor(DEFINE_APP::COLOR::decreaseColor) : Color::white());
    }
    if (ButtonComponent* b = btnEnhanceExec.Get()) b->SetEnabled(addTotalExp > 0 && left >= 0);
    if (ButtonComponent* b = btnReset.Get()) b->SetEnabled(addTotalExp > 0);
}

// Fills one row up to what the card can still use, given the other rows' selection. The result
// goes through SetValue, so it is clamped and the panel is recalculated as after a plain press.
void CardEnhancePanelController::OnClickMaxBtn(EnhanceItemDataView* row) {
    if (row == nullptr || !userCardData || IsProcess(true, true, true)) return;
    const int64_t need = UtilMain::GetCardNeedExp(userCardData->card_id(), userCardData->max_lv());
    int64_t others = 0;
    // This row is left out because its count is passed on separately; adding it here would count
    // its experience twice.
    for (EnhanceItemDataView* r : Rows())
        if (r != row) others += static_cast<int64_t>(r->addExp) * r->nowCount;
    row->SetValue(CardGrowthRules::MaxButtonCount({row->addExp, row->maxCount}, row->nowCount, others, need));
}

// Replaces any manual selection. All rows are first set to 0, then the planned counts are applied,
// and each SetValue recalculates the panel, so the last one leaves the totals matching the full
// selection.
void CardEnhancePanelController::OnClickAuto() {
    if (!userCardData || IsProcess(true, true, true)) return;
    std::vector<EnhanceItemDataView*> rows = Rows();
    for (EnhanceItemDataView* r : rows) r->SetValue(0);
    std::vector<CardGrowthRules::EnhanceRow> plan;
    // The plan is built from the same vector that receives the counts, so index i means the same
    // row in both. Calling Rows again in between could shift the indices.
    for (EnhanceItemDataView* r : rows) plan.push_back({r->addExp, r->maxCount});
    const std::vector<int32_t> counts =
        CardGrowthRules::AutoChoice(plan, UtilMain::GetCardNeedExp(userCardData->card_id(), userCardData->max_lv()),
                                    maxCoin, userCardData->lv(), MST_CONFIG::CARD_ENHANCE_BASE_GAME_COIN());
    // Rows with a planned count of 0 need no call, having been set to 0 above.
    for (size_t i = 0; i < rows.size(); ++i)
        if (counts[i] > 0) rows[i]->SetValue(counts[i]);
}

void CardEnhancePanelController::OnClickReset() {
    if (IsProcess(true, true, true)) return;
    // No totals are cleared by hand: each SetValue reports to the panel, and after the last row
    // the experience is 0, which switches execute and reset off.
    for (EnhanceItemDataView* r : Rows()) r->SetValue(0);
}

// Sends nothing itself; the request starts only from the confirming button of the modal. The
// counts are read at that moment by Enhance, not captured here.
void CardEnhancePanelController::OnClickEnhanceExec() {
    if (IsProcess(true, true, true)) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    Handle<CardEnhancePanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "強化", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (auto* c = self.Get()) c->Enhance();
        },
        true);
    // Cancelling has no action of its own, so the selection stays as it was.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    modal->ShowTwoBtnModal("確認", "選択したアイテムを消費して強化します。\nよろしいですか？", done, cancel,
                           ModalMonoManager::ModalType::NORMAL);
}

// Builds the request from the rows with a positive count, keyed by item id as text: three units of
// item 12 become "12" with the value 3 in item_ids.
void CardEnhancePanelController::Enhance() {
    AppValue items = AppValue::NewMap();
    for (EnhanceItemDataView* r : Rows())
        if (r->nowCount > 0) items.map()->set(std::to_string(r->itemInfo->item_id), AppValue(r->nowCount));
    AppValue params = AppValue::NewMap();
    params.map()->set("card_id", AppValue(cardId));
    params.map()->set("item_ids", std::move(items));
    Handle<CardEnhancePanelController> self(this);
    auto access = ApiAccess::Create(DEFINE_APP::API::CARD_ENHANCE, std::move(params),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        if (auto* c = self.Get()) c->OnEnhanced(answer);
                                    });
    // OnEnhanced takes the raised card, and Redraw the remaining items, from the player's data
    // pack rather than from the answer itself, which is why the request names these tables.
    access->SetUserTableData("user_card,user_item,user_deck");
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue the request is dropped with a log entry, and the selection stays on screen.
    if (queue == nullptr) {
        AppDebug::LogError("no request queue; the enhancement was not sent", AppDebug::LogType::Develop);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void CardEnhancePanelController::OnEnhanced(const AppDataPtr& answer) {
    // Keeps the earlier record for the result display; the Redraw at the end replaces
    // userCardData.
    const std::shared_ptr<UserCardData> before = userCardData;
    // Walks action, then result, and tolerates a missing step. The success type then stays 0 and
    // the panel's own card is used.
    AppDataPtr result = answer ? answer->Item("action") : nullptr;
    result = result ? result->Item("result") : nullptr;
    int32_t enhanced = cardId;  // an answer naming no card shows the panel's card
    int32_t successType = 0;
    if (result && result->isMap()) {
        // The keys of card_exp are card ids as text. A key that is not a number makes stoi throw;
        // it is logged and skipped, leaving the previous id. With several valid keys the last one
        // counts.
        for (const AppDataItem& e : result->Item("card_exp")) {
            try {
                enhanced = std::stoi(e.key);
            } catch (const std::exception& ex) {
                AppDebug::LogDropped("card_exp names no card id", ex, AppDebug::LogType::Develop);
            }
        }
        successType = result->GetInt("success_type", 0);
    }
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(enhanced);
    // If the card is not in the player's records, the earlier record stands on both sides and the
    // result shows no change.
    const std::shared_ptr<UserCardData> after = it == cards.end() ? before : it->second;
    Handle<CardEnhancePanelController> self(this);
    auto option = CardEnhanceResultModalDisplayOption::Make(successType, before, after, [self] {
        // At the level cap there is nothing left to feed: back from the panel.
        PanelController* c = self.Get();
        SceneMonoManager* scene = AppMgrs::scene();
        if (c != nullptr && scene != nullptr && c->canBack()) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
    });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
    // Drops the consumed selection and rebuilds rows, coins and meter from the updated data. The
    // result modal is unaffected, as it was given both records beforehand.
    Redraw();
}

const FieldTable& CardEnhancePanelController::Fields() {
    using C = CardEnhancePanelController;
    static const FieldTable table = FieldTableOf<C>("CardEnhancePanelController")
                                        .Add("cardDataViewM", &C::cardDataViewM)
                                        .Add("txtCardName", &C::txtCardName)
                                        .Add("evolveIcon", &C::evolveIcon)
                                        .Add("overlimitIcon", &C::overlimitIcon)
                                        .Add("expMeterDataView", &C::expMeterDataView)
                                        .Add("parent", &C::parent)
                                        .Add("txtItemAlert", &C::txtItemAlert)
                                        .Add("txtNowCoin", &C::txtNowCoin)
                                        .Add("txtConsumedCoin", &C::txtConsumedCoin)
                                        .Add("txtCostAlert", &C::txtCostAlert)
                                        .Add("btnAuto", &C::btnAuto)
                                        .Add("btnReset", &C::btnReset)
                                        .Add("btnEnhanceExec", &C::btnEnhanceExec)
                                        .Add("btnBack", &C::btnBack)
                                        .Add("txtHeaderTitle", &C::txtHeaderTitle)
                                        .Add("txtHeaderSubTitle", &C::txtHeaderSubTitle);
    return table;
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kRowButton{0.36f, 0.34f, 0.52f, 1};

// Builds the row's objects and fills its handles; texts, picture and button actions are set later
// by EnhanceItemDataView::Init.
SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root = Box("EnhanceItemDataView", parent, 0, 0, 560, 96);
    auto* row = root->AddComponent<EnhanceItemDataView>();
    Panel("Plate", root, 0, 0, 560, 96, Color{1, 1, 1, 0.9f});
    row->itemImage = Picture("ItemImage", root, -230, 0, 80, 80);
    row->txtItemName = Label("TxtItemName", root, -80, 18, 200, 34, "", 20, kInk, TextAnchor::MiddleLeft);
    row->txtHeld =
        Label("TxtHeld", root, -80, -20, 200, 30, "", 18, Color{0.4f, 0.4f, 0.45f, 1}, TextAnchor::MiddleLeft);
    ButtonComponent* minus = FlatButton("BtnMinus", root, 70, 0, 56, 56, "－", kRowButton, 28);
    row->btnMinus = minus;
    // Placed on the button's own object, so tap and hold share one touch area.
    row->longPressMinus = minus->object()->AddComponent<LongPressContents>();
    row->txtNum = Label("TxtNum", root, 130, 0, 60, 50, "0", 26, kInk);
    ButtonComponent* plus = FlatButton("BtnPlus", root, 190, 0, 56, 56, "＋", kRowButton, 28);
    row->btnPlus = plus;
    row->longPressPlus = plus->object()->AddComponent<LongPressContents>();
    row->btnMax = FlatButton("BtnMax", root, 245, 0, 48, 56, "最大", Color{0.86f, 0.45f, 0.6f, 1}, 16);
    return root;
}

// Lays out the panel without any player data: labels that depend on the card stay empty and the
// buttons have no action until Redraw binds them.
SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("CardEnhancePanel", parent);
    auto* ctrl = root->AddComponent<CardEnhancePanelController>();
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    ctrl->txtHeaderTitle = chrome.title;
    ctrl->txtHeaderSubTitle = chrome.subtitle;
    Engine* engine = Engine::current();
    // Left: the card, its name and marks, the meter.
    if (engine != nullptr) {
        if (auto* m = engine->templates().Instantiate<CardDataViewM>(CardDataViewM::kPrefabPath, root)) {
            m->object()->rect()->SetAnchoredPosition({-400, 60});
            ctrl->cardDataViewM = m;
        }
        if (auto* meter =
                engine->templates().Instantiate<CardExpMeterDataView>(CardExpMeterDataView::kPrefabPath, root)) {
            meter->object()->rect()->SetAnchoredPosition({-330, -250});
            ctrl->expMeterDataView = meter;
        }
    }
    ctrl->txtCardName = Label("TxtCardName", root, -330, 278, 420, 40, "", 24, kInk);
    // Only the atlas is fixed here. The sprite name depends on the card's evolve and overlimit
    // counts and is set in Redraw. The mark ignores touches.
    auto mark = [root](const char* name, float x) {
        SceneObject* o = Box(name, root, x, 200, 36, 36);
        o->AddComponent<Image>()->SetRaycastTarget(false);
        auto* uv = o->AddComponent<SpriteAtlasUV>();
        uv->atlasPathName = CardArt::kIconAtlasName;
        return uv;
    };
    ctrl->evolveIcon = mark("EvolveIcon", -220);
    ctrl->overlimitIcon = mark("OverlimitIcon", -180);
    // Right: the item rows, the coins and the three buttons.
    Panel("RowsFrame", root, 250, 90, 600, 400, Color{0.88f, 0.86f, 0.92f, 1});
    // The holder sits at the place of the first row; BuildRows puts the others below it and
    // destroys its children on each rebuild, so nothing permanent may be attached to it.
    SceneObject* rows = Box("Parent", root, 250, 240, 560, 96);
    ctrl->parent = rows;
    ctrl->txtItemAlert = Label("TxtItemAlert", root, 250, 90, 560, 60, "", 22, Color{0.45f, 0.45f, 0.5f, 1});
    Label("LblNowCoin", root, 60, -150, 180, 34, "所持コイン", 20, kInk, TextAnchor::MiddleLeft);
    ctrl->txtNowCoin = Label("TxtNowCoin", root, 250, -150, 200, 34, "", 22, kInk, TextAnchor::MiddleRight);
    Label("LblConsumedCoin", root, 60, -190, 180, 34, "強化後コイン", 20, kInk, TextAnchor::MiddleLeft);
    Panel("CoinPlate", root, 250, -190, 210, 34, kCoinPlate);
    ctrl->txtConsumedCoin =
        Label("TxtConsumedCoin", root, 250, -190, 200, 34, "", 22, Color::white(), TextAnchor::MiddleRight);
    ctrl->txtCostAlert =
        Label("TxtCostAlert", root, 250, -228, 560, 30, "", 18, ToColor(DEFINE_APP::COLOR::decreaseColor));
    ctrl->btnAuto = FlatButton("BtnAuto", root, 60, -290, 180, 64, "おまかせ", kRowButton, 24);
    ctrl->btnReset = FlatButton("BtnReset", root, 250, -290, 180, 64, "リセット", Color{0.5f, 0.5f, 0.6f, 1}, 24);
    ctrl->btnEnhanceExec =
        FlatButton("BtnEnhanceExec", root, 450, -290, 200, 64, "強化する", Color{0.35f, 0.72f, 0.5f, 1}, 26);
    return root;
}

}  // namespace

void EnhanceItemDataView::RegisterTemplate(TemplateRegistry& templates) {
    // The check makes repeated registration harmless, which matters because several panels may
    // register the same shared template.
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildRow);
}

// Registers what the panel instantiates along with the panel: the card view and meter are needed
// by BuildPanel, the item row by BuildRows, and the result modal after an enhancement.
void CardEnhancePanelController::RegisterTemplate(TemplateRegistry& templates) {
    CardDataViewM::RegisterTemplate(templates);
    CardExpMeterDataView::RegisterTemplate(templates);
    CardEnhanceResultModalController::RegisterTemplate(templates);
    EnhanceItemDataView::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CARD_ENHANCE);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
