/*
 * Lets the player choose gift counts for one chara and sends them in a single request. Each row
 * keeps its count within the held quantity and reports changes to the modal, which recomputes the
 * total trust exp, previews it on the meter and sets the Present and plus buttons. The count lives
 * in the row and the exp per item in addTrustExpDic, so after Init a count has to change through
 * Apply to keep the two in step. An answer with trust data goes to the opener's callback before
 * the modal closes.
 */
#include "teams/chara/CharaGift.h"

#include <algorithm>
#include <sstream>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "teams/chara/CharaModalKit.h"
#include "data/tree/ScalarText.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UtilMain.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "teams/CharaTrustMeterDataView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

// ---- one gift row ----------------------------------------------------------

bool TrustGiftItemDataView::IsFavorite(const MstItemConsumeData& item, int32_t charaId) {
    // special_ids is a comma-separated list compared as whole numbers: "101,205" matches 205 but
    // not 20. A part that does not parse is skipped and the search goes on.
    std::stringstream ids(item.special_ids);
    for (std::string part; std::getline(ids, part, ',');) {
        if (const auto id = ScalarText::ParseInt32(part); id && *id == charaId) return true;
    }
    return false;
}

// The favorite value replaces the normal one and is not added to it: with effect_value 10 and
// special_effect_value 30, a favorite gives 30 per item.
int32_t TrustGiftItemDataView::AddExpFor(const MstItemConsumeData& item, int32_t charaId) {
    return IsFavorite(item, charaId) ? item.special_effect_value : item.effect_value;
}

int32_t TrustGiftItemDataView::held() const { return itemInfo ? itemInfo->item_qty : 0; }

void TrustGiftItemDataView::Init(int32_t charaId, std::shared_ptr<ItemInfo> item, RowAction onMinusPlus,
                                 RowAction onMax, RowAction onReset) {
    itemInfo = std::move(item);
    onClickMinusPlusBtn = std::move(onMinusPlus);
    onClickMaxBtn = std::move(onMax);
    onClickResetBtn = std::move(onReset);
    // Cleared first, so a row without an item or a master record keeps addExp at 0, and
    // CreateGiftItem then hides it.
    isFavoriteItem = false;
    addExp = 0;
    if (itemInfo) {
        if (const auto* row = MasterTables::instance().item()->Find(itemInfo->item_id); row && *row) {
            isFavoriteItem = IsFavorite(**row, charaId);
            addExp = AddExpFor(**row, charaId);
        }
        if (GameImageView* v = itemImage.Get()) {
            // The load may answer after the row is gone, so the callback holds a handle and not
            // the raw pointer.
            Handle<GameImageView> image(v);
            v->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::ITEM, static_cast<int32_t>(itemInfo->item_type),
                         itemInfo->item_id, [image](bool ok) {
                             if (ok) CardViewKit::FitToBox(image.Get());
                         });
        }
        if (Text* t = txtItemName.Get()) t->SetText(itemInfo->item_name().value_or(""));
        if (Text* t = txtHeld.Get()) t->SetText("所持 " + std::to_string(itemInfo->item_qty));
    }
    if (SceneObject* mark = objFavoriteIcon.Get()) mark->SetActive(isFavoriteItem);
    // The overload without arguments zeroes the count directly, without reporting to the modal,
    // whose entry for this item is not made yet.
    Init();
    Handle<TrustGiftItemDataView> self(this);
    // Steps are ignored while a screen change or a request runs.
    auto guarded = [self](auto action) {
        // Turns a row action into a callback that does nothing once the row is destroyed or while
        // IsProcess reports work in progress.
        return [self, action] {
            if (auto* r = self.Get(); r != nullptr && !r->IsProcess(false, true, true)) action(r);
        };
    };
    auto minus = guarded([](TrustGiftItemDataView* r) { r->OnMinus(); });
    auto plus = guarded([](TrustGiftItemDataView* r) { r->OnPlus(); });
    if (ButtonComponent* b = btnMinus.Get()) b->BtnInit(minus);
    // Tap and long press share one action, so holding the button obeys the same limits as single
    // taps.
    if (LongPressContents* h = longPressMinus.Get()) h->Init(minus);
    if (ButtonComponent* b = btnPlus.Get()) b->BtnInit(plus);
    if (LongPressContents* h = longPressPlus.Get()) h->Init(plus);
    // Max and reset are not wrapped in guarded, because the modal's handlers for them check
    // IsProcess themselves.
    if (ButtonComponent* b = btnMax.Get())
        b->BtnInit([self] {
            if (auto* r = self.Get(); r != nullptr && r->onClickMaxBtn) r->onClickMaxBtn(r);
        });
    if (ButtonComponent* b = btnReset.Get())
        b->BtnInit([self] {
            if (auto* r = self.Get(); r != nullptr && r->onClickResetBtn) r->onClickResetBtn(r);
        });
}

// Leaves the plus side as it is; the modal sets it for all rows once they are built.
void TrustGiftItemDataView::Init() {
    nowCount = 0;
    SetActiveMinusButton(false);
    if (Text* t = txtNum.Get()) t->SetText("0");
}

void TrustGiftItemDataView::OnMinus() {
    // Returning before Apply keeps a held button at the limit from making the modal recompute for
    // nothing.
    if (nowCount <= 0) return;
    --nowCount;
    Apply();
}

void TrustGiftItemDataView::OnPlus() {
    if (nowCount >= held()) return;
    ++nowCount;
    Apply();
}

// Takes any count, since Apply clamps it: with 5 held, 9 becomes 5 and -1 becomes 0.
void TrustGiftItemDataView::SetValue(int32_t count) {
    nowCount = count;
    Apply();
}

void TrustGiftItemDataView::Apply() {
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its
    // upper bound lies below the lower one.
    nowCount = std::clamp(nowCount, 0, std::max(held(), 0));
    // The plus side is switched on before the modal is told, since the modal's handler may switch
    // it off again when the top rank is reached. The reverse order would undo that.
    SetActivePlusButton(true);
    SetActiveMinusButton(nowCount > 0);
    if (Text* t = txtNum.Get()) t->SetText(std::to_string(nowCount));
    if (onClickMinusPlusBtn) onClickMinusPlusBtn(this);
}

void TrustGiftItemDataView::SetActivePlusButton(bool active) {
    // The caller can only forbid adding, not force it: with 3 held and 3 chosen the buttons stay
    // off even for true.
    const bool on = active && nowCount < held();
    if (ButtonComponent* b = btnPlus.Get()) b->SetEnabled(on);
    if (ButtonComponent* b = btnMax.Get()) b->SetEnabled(on);
    if (LongPressContents* h = longPressPlus.Get()) h->SetEnabled(on);
}

void TrustGiftItemDataView::SetActiveMinusButton(bool active) {
    if (ButtonComponent* b = btnMinus.Get()) b->SetEnabled(active);
    if (ButtonComponent* b = btnReset.Get()) b->SetEnabled(active);
    if (LongPressContents* h = longPressMinus.Get()) h->SetEnabled(active);
}

// ---- the modal -------------------------------------------------------------

std::shared_ptr<CharaGiftModalDisplayOption> CharaGiftModalDisplayOption::Make(int32_t charaId,
                                                                               SuccessCallBack apiSuccessCallBack) {
    std::shared_ptr<CharaGiftModalDisplayOption> o(new CharaGiftModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->charaId = charaId;
    o->apiSuccessCallBack = std::move(apiSuccessCallBack);
    o->SetValue(ModalController::kTitleKey, std::string("プレゼント"));
    // The button's own action is empty; the option is stored under CANCEL, the same key under
    // which BuildModal enters its cancel button.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    cancel->SetModalDisplayOption(o);
    return o;
}

// Smallest number of items that covers the exp still missing, limited to the held quantity. With
// need 100, others 30 and addExp 20, 70 is left and (70 + 19) / 20 gives 4; with only 3 held the
// result is 3. Nothing left to gain, or an item worth nothing, gives 0.
int32_t CharaGiftModalController::MaxCount(int64_t need, int64_t others, int32_t addExp, int32_t held) {
    if (addExp <= 0 || held <= 0) return 0;
    const int64_t left = need - others;
    if (left <= 0) return 0;
    const int64_t count = (left + addExp - 1) / addExp;
    // Limited in 64 bits before the cast, so the result fits because held does.
    return static_cast<int32_t>(std::min<int64_t>(count, held));
}

// Walks action, result and chara_trust, a map keyed by chara id. No result means that a step is
// missing or that no key was a number; with several valid entries the last one wins.
std::optional<CharaTrustResponseData> CharaGiftModalController::ReadAnswer(const AppDataPtr& answer) {
    // Returns null for a null or non-map parent as well as for an absent key, so calls can be
    // nested without checks in between.
    auto child = [](const AppDataPtr& map, const char* key) -> AppDataPtr {
        return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
    };
    AppDataPtr result = child(child(answer, "action"), "result");
    if (!result || !result->isMap() || !result->ContainsKey("chara_trust")) return std::nullopt;
    AppDataPtr trust = result->Item("chara_trust");
    if (!trust || !trust->isMap()) return std::nullopt;
    std::optional<CharaTrustResponseData> last;
    for (const AppDataItem& entry : trust) {
        const auto id = ScalarText::ParseInt32(entry.key);
        if (!id) {
            AppDebug::Log("chara_trust names no chara id: \"" + entry.key + "\"", AppDebug::LogType::Develop);
            continue;
        }
        last = CharaTrustResponseData(*id, entry.value);
    }
    return last;
}

// Order matters: charaId is needed by the meter and the rows, and the rows have to exist before
// the alert and the plus buttons are set. Without an option charaId becomes 0 and there is no
// callback.
void CharaGiftModalController::ViewActionInstantiate() {
    auto option = GetOption<CharaGiftModalDisplayOption>();
    charaId = option ? option->charaId : 0;
    apiSuccessCallBack = option ? option->apiSuccessCallBack : nullptr;
    if (CharaTrustMeterDataView* meter = trustMeter.Get()) meter->Init(charaId);
    CreateGiftItem();
    if (Text* t = txtAlert.Get()) {
        t->SetText(kNoItemAlert);
        t->object()->SetActive(trustGiftdataViewList.empty());
    }
    Handle<CharaGiftModalController> self(this);
    if (ButtonComponent* b = btnPresent.Get()) {
        b->BtnInit([self] {
            if (auto* m = self.Get(); m != nullptr && !m->IsProcess(false, true, true)) m->GiftApiAccess();
        });
        // Stays off until OnClickMinusPlusBtn finds a total above 0, so an empty gift cannot be
        // sent by this button.
        b->SetEnabled(false);
    }
    const auto& charas = UserDataPack::instance().chara();
    const auto it = charas.find(charaId);
    // A chara missing from the user data counts as not at the top, which leaves the plus buttons
    // to the held limit.
    const bool atTop = it != charas.end() && it->second->trust_rank() >= it->second->maxTrustRank();
    SetActiveAllItemPlusBtn(atTop);
    ModalController::ViewActionInstantiate();
}

void CharaGiftModalController::CreateGiftItem() {
    // Cleared before the early return, so without a holder or an engine the list is empty and the
    // alert shows.
    addTrustExpDic.clear();
    trustGiftdataViewList.clear();
    addTotalExp = 0;
    SceneObject* holder = parent.Get();
    Engine* engine = Engine::current();
    if (holder == nullptr || engine == nullptr) return;
    holder->DestroyChildren();
    Handle<CharaGiftModalController> self(this);
    // Binds a member function of the modal to a row callback through a handle, so a row that
    // outlives the modal calls nothing.
    auto rowAction = [self](void (CharaGiftModalController::*on)(TrustGiftItemDataView*)) {
        return [self, on](TrustGiftItemDataView* r) {
            if (auto* m = self.Get()) (m->*on)(r);
        };
    };
    float y = -4;
    for (const auto& [id, item] : UserDataPack::instance().userItemDic()) {
        // Only items in stock whose master record has the TRUST category get a row.
        if (!item || item->item_qty <= 0) continue;
        const auto* row = MasterTables::instance().item()->Find(item->item_id);
        if (row == nullptr || !*row || (*row)->item_category != DEFINE_APP::ITEM_CONSUME_CATEGORY::TRUST) continue;
        auto* view = engine->templates().Instantiate<TrustGiftItemDataView>(TrustGiftItemDataView::kPrefabPath, holder);
        if (view == nullptr) continue;
        // Has to come before the addExp test below, because Init is what computes addExp for this
        // chara.
        view->Init(charaId, item, rowAction(&CharaGiftModalController::OnClickMinusPlusBtn),
                   rowAction(&CharaGiftModalController::OnClickMaxBtn),
                   rowAction(&CharaGiftModalController::OnClickResetBtn));
        if (view->addExp < 1) {
            // An item that gives this chara no trust is not offered.
            view->object()->SetActive(false);
            continue;
        }
        // Anchored to the top centre of the list; with the pivot BuildRow sets at the row's top
        // edge, y is the distance down to that edge.
        view->object()->rect()->SetAnchorMin({0.5f, 1});
        view->object()->rect()->SetAnchorMax({0.5f, 1});
        view->object()->rect()->SetAnchoredPosition({0, y});
        // A row is 88 high plus a gap of 4, so rows sit at -4, -96, -188. Hidden items skip this
        // step and leave no hole.
        y -= 92;
        addTrustExpDic[item->item_id] = 0;
        trustGiftdataViewList.emplace_back(view);
    }
}

// Drops rows that were destroyed or have no item, so callers may use itemInfo without checking it
// again.
std::vector<TrustGiftItemDataView*> CharaGiftModalController::Rows() const {
    std::vector<TrustGiftItemDataView*> rows;
    for (const auto& h : trustGiftdataViewList)
        if (TrustGiftItemDataView* r = h.Get(); r != nullptr && r->itemInfo) rows.push_back(r);
    return rows;
}

void CharaGiftModalController::SetActiveAllItemPlusBtn(bool isRankMax) {
    for (TrustGiftItemDataView* r : Rows()) r->SetActivePlusButton(!isRankMax);
}

void CharaGiftModalController::OnClickMinusPlusBtn(TrustGiftItemDataView* row) {
    if (row == nullptr || !row->itemInfo) return;
    // Replaced, not added up, so repeated reports of the same count do no harm.
    addTrustExpDic[row->itemInfo->item_id] = row->addExp * row->nowCount;
    int64_t total = 0;
    for (const auto& [id, exp] : addTrustExpDic) total += exp;
    // Summed in 64 bits and capped, so a huge total does not wrap when it goes into the int32
    // field.
    addTotalExp = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    bool atTop = false;
    if (CharaTrustMeterDataView* meter = trustMeter.Get()) atTop = meter->SetAddTrustExp(addTotalExp);
    if (ButtonComponent* b = btnPresent.Get()) b->SetEnabled(addTotalExp > 0);
    // Applies to all rows in both directions: reaching the top rank stops adding everywhere, and
    // lowering any count allows it again.
    SetActiveAllItemPlusBtn(atTop);
}

void CharaGiftModalController::OnClickMaxBtn(TrustGiftItemDataView* row) {
    if (row == nullptr || !row->itemInfo || IsProcess(false, true, true)) return;
    const auto& charas = UserDataPack::instance().chara();
    const auto it = charas.find(charaId);
    const int32_t top = it != charas.end() ? it->second->maxTrustRank() : 0;
    const int64_t need = UtilMain::GetTrustRankNeedExp(charaId, top);
    // Leaves out this row's own share, so pressing max twice gives the same count. If other rows
    // give 40 of a needed 100, this row has to cover 60.
    int64_t others = 0;
    for (const auto& [id, exp] : addTrustExpDic)
        if (id != row->itemInfo->item_id) others += exp;
    // SetValue reports back through OnClickMinusPlusBtn, which updates the total, the meter and
    // the buttons.
    row->SetValue(MaxCount(need, others, row->addExp, row->held()));
}

void CharaGiftModalController::OnClickResetBtn(TrustGiftItemDataView* row) {
    if (row == nullptr || IsProcess(false, true, true)) return;
    row->SetValue(0);
}

void CharaGiftModalController::GiftApiAccess() {
    AppValue items = AppValue::NewMap();
    for (TrustGiftItemDataView* r : Rows())
        if (r->nowCount > 0) items.map()->set(std::to_string(r->itemInfo->item_id), AppValue(r->nowCount));
    AppValue params = AppValue::NewMap();
    params.map()->set("chara_id", AppValue(charaId));
    params.map()->set("item_ids", std::move(items));
    // The answer may arrive after the modal is gone; then neither the opener's callback nor the
    // closing runs.
    Handle<CharaGiftModalController> self(this);
    auto access = ApiAccess::Create(DEFINE_APP::API::CHARA_GIFT, std::move(params),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        if (auto* m = self.Get()) m->ApiAccessSuccessCallBack(answer);
                                    });
    access->SetUserTableData("user_chara,user_item");
    // The rank-up notices wait until the opener has played the change.
    access->isShowNotice = false;
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue the modal stays open with the chosen counts kept.
    if (queue == nullptr) {
        AppDebug::LogError("no request queue; the gift was not sent", AppDebug::LogType::Develop);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void CharaGiftModalController::ApiAccessSuccessCallBack(const AppDataPtr& answer) {
    responseData = ReadAnswer(answer);
    if (!responseData) AppDebug::Log("chara/gift answered without chara_trust", AppDebug::LogType::Develop);
    // The opener gets the new trust data before the modal hides. An answer without it skips the
    // callback but still closes the modal.
    if (responseData && apiSuccessCallBack) apiSuccessCallBack(*responseData);
    HideModal();
}

// ---- templates -------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kRowButton{0.36f, 0.34f, 0.52f, 1};

SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root = Box("TrustGiftItemDataView", parent, 0, 0, 700, 88);
    // The pivot at the top edge is what CreateGiftItem counts on when it places rows downward.
    root->rect()->SetPivot({0.5f, 1});
    auto* row = root->AddComponent<TrustGiftItemDataView>();
    Panel("Plate", root, 0, 0, 700, 84, Color{1, 1, 1, 0.92f});
    row->itemImage = Picture("ItemImage", root, -300, 0, 72, 72);
    row->txtItemName = Label("TxtItemName", root, -150, 16, 200, 32, "", 20, kInk, TextAnchor::MiddleLeft);
    row->txtHeld =
        Label("TxtHeld", root, -150, -18, 200, 28, "", 17, Color{0.4f, 0.4f, 0.45f, 1}, TextAnchor::MiddleLeft);
    row->objFavoriteIcon = Badge("ObjFavoriteIcon", root, -300, 30, 80, 24, "お気に入り", kAccent, 14);
    row->btnReset = FlatButton("BtnReset", root, 20, 0, 76, 52, "リセット", Color{0.5f, 0.5f, 0.58f, 1}, 16);
    ButtonComponent* minus = FlatButton("BtnMinus", root, 100, 0, 56, 56, "－", kRowButton, 28);
    row->btnMinus = minus;
    // Sits on the button's own object, so press and hold cover the same area; the plus button is
    // built the same way.
    row->longPressMinus = minus->object()->AddComponent<LongPressContents>();
    row->txtNum = Label("TxtNum", root, 160, 0, 60, 50, "0", 26, kInk);
    ButtonComponent* plus = FlatButton("BtnPlus", root, 220, 0, 56, 56, "＋", kRowButton, 28);
    row->btnPlus = plus;
    row->longPressPlus = plus->object()->AddComponent<LongPressContents>();
    row->btnMax = FlatButton("BtnMax", root, 295, 0, 70, 56, "最大", Color{0.86f, 0.45f, 0.6f, 1}, 18);
    return root;
}

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("CharaGiftModal", parent);
    auto* ctrl = root->AddComponent<CharaGiftModalController>();
    Panel("Veil", root, 0, 0, 1200, 750, Color{0, 0, 0, 0.55f}, true);
    Image* window = Panel("Window", root, 0, 0, 860, 660, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 295, 800, 60, "", 30, kInk);
    ctrl->txtTitle = title;
    // Without an engine or a meter template the modal is built without a meter, and the controller
    // checks its handle before each use.
    if (Engine* engine = Engine::current()) {
        if (auto* meter =
                engine->templates().Instantiate<CharaTrustMeterDataView>(CharaTrustMeterDataView::kPrefabPath, w)) {
            meter->object()->rect()->SetAnchoredPosition({0, 215});
            ctrl->trustMeter = meter;
        }
    }
    // The rows scroll under the meter.
    SceneObject* view = Box("ItemList", w, 0, 0, 720, 300);
    // Cuts off rows that reach beyond the 720 by 300 window while they scroll.
    view->AddComponent<RectMask2D>();
    Panel("Catcher", view, 0, 0, 720, 300, Color{0, 0, 0, 0}, true);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* list = Box("Parent", view, 0, 0, 700, 300);
    // Pivot and anchors at the top make the list hang from the upper edge of the window, so the
    // first row starts there.
    list->rect()->SetPivot({0.5f, 1});
    list->rect()->SetAnchorMin({0.5f, 1});
    list->rect()->SetAnchorMax({0.5f, 1});
    list->rect()->SetAnchoredPosition({0, 0});
    scroll->content = list->rect();
    ctrl->parent = list;
    ctrl->txtAlert = Label("TxtAlert", w, 0, 0, 700, 40, "", 22, Color{0.45f, 0.45f, 0.5f, 1});
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -170, -280, 260, 64, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    // Has no entry in BtnCompTable; ViewActionInstantiate wires it through btnPresent.
    ctrl->btnPresent = FlatButton("BtnPresent", w, 170, -280, 260, 64, "プレゼントする", kAccent, 24);
    return root;
}

}  // namespace

void CharaGiftModalController::RegisterTemplate(TemplateRegistry& templates) {
    // BuildModal instantiates the meter from its template, so that template is registered along
    // with the modal's. The Contains checks keep a repeated call from registering the row or the
    // modal twice.
    CharaTrustMeterDataView::RegisterTemplate(templates);
    if (!templates.Contains(TrustGiftItemDataView::kPrefabPath))
        templates.Register(TrustGiftItemDataView::kPrefabPath, BuildRow);
    if (!templates.Contains(CharaGiftModalDisplayOption::kPrefabPath))
        templates.Register(CharaGiftModalDisplayOption::kPrefabPath, BuildModal);
}
