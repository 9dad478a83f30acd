/*
 * Fills the shop's dialogs: the product list, a product's detail, the purchase result, the legal
 * texts and the birthday gate. Each dialog has a display option that carries its input and
 * callbacks, and a controller that reads the option in ViewActionPrep, fills the view and ends
 * with ViewPreped. Product data is looked up in the master tables by id when a view is filled, and
 * balances come from UserDataPack. Callbacks that may run late hold a Handle to their view and
 * look it up again, or hold copies of what they need once the dialog is hidden. Choosing a product
 * and registering a birthday are reported through the callbacks in the options; the purchase
 * itself is not made here.
 */
#include "gacha/shop/ShopScreens.h"

#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/DefineAppGame.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "model/master/shop/MstShopData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"
#include "net/access/ServerAccess.h"
#include "net/image/ImageAccess.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

using DEFINE_APP::ITEM_DISPLAY_TYPE;
using DEFINE_APP::ITEM_TYPE;

namespace {

// Null when the table is not there or has no such row, so callers test one pointer. The returned
// shared_ptr keeps the row alive for as long as a view holds it.
std::shared_ptr<MstShopData> ShopRow(int32_t shopId) {
    auto table = ShopMasterTables::instance().shop();
    const auto* row = table ? table->Find(shopId) : nullptr;
    return row ? *row : nullptr;
}

// Bonus rows are keyed by product_id, not shop_id, so a caller needs the m_shop row first.
std::shared_ptr<MstShopBonusData> BonusRow(const std::string& productId) {
    auto table = ShopMasterTables::instance().shopBonus();
    const auto* row = table ? table->Find(productId) : nullptr;
    return row ? *row : nullptr;
}

std::shared_ptr<MstItemGroupInfoData> GroupInfo(int32_t groupId) {
    auto table = MasterTables::instance().itemGroupInfo();
    const auto* row = table ? table->Find(groupId) : nullptr;
    return row ? *row : nullptr;
}

// A label whose handle resolves to nothing is skipped, so a view lacking one label still fills the
// others.
void SetText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

void SetShown(const Handle<Text>& label, bool shown) {
    if (Text* t = label.Get()) t->object()->SetActive(shown);
}

// Screens ignore taps while the scene or the request queue is busy.
bool Busy(const ContentsBehaviour* view) { return view->IsProcess(false, true, true); }

std::string Qty(ITEM_TYPE type, int32_t amount) { return ITEM::GetDisplayCount(type, amount, ITEM_DISPLAY_TYPE::QTY); }

}  // namespace

namespace ShopScreens {

// False means nothing was shown and no callback of the option will run from it. The callers in
// this file ignore the result.
bool Show(const std::shared_ptr<ModalDisplayOption>& option) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        AppDebug::LogError("shop: no scene to show " + option->prefabPath() + " on", AppDebug::LogType::Develop);
        return false;
    }
    scene->ShowModal(option);
    return true;
}

// Wraps a plain action, which may be empty, as a dialog button. The last argument is true here and
// false for the 決定 and 登録 buttons, whose handlers call HideModal themselves.
std::shared_ptr<ModalBtnOption> CloseButton(const std::string& name, DEFINE_APP::SE_ID se,
                                            std::function<void()> action) {
    return std::make_shared<ModalBtnOption>(
        name, se,
        [action = std::move(action)](const std::shared_ptr<ModalDisplayOption>&) {
            if (action) action();
        },
        true);
}

}  // namespace ShopScreens

// ---- product list ----

std::shared_ptr<ShopItemListModalDisplayOption> ShopItemListModalDisplayOption::Create(
    std::vector<ShopListInfo> entries, AppProductList products, OnSelect onSelect) {
    std::shared_ptr<ShopItemListModalDisplayOption> o(new ShopItemListModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->infoDataList = std::move(entries);
    o->productInfoList = std::move(products);
    o->onSelect = std::move(onSelect);
    return o;
}

void ShopItemListModalController::ViewActionPrep() {
    auto option = GetOption<ShopItemListModalDisplayOption>();
    Handle<ShopItemListModalController> self(this);
    // Builds the tap handler for one legal document. The type is captured by value, so both
    // buttons share this code and differ only in the document they open.
    auto legal = [self](AgreementTexts::AGREEMENT_TYPE type) {
        return [self, type] {
            ShopItemListModalController* c = self.Get();
            if (c == nullptr || Busy(c)) return;
            ShopScreens::Show(ShopProtocolModalDisplayOption::Create(type));
        };
    };
    if (ButtonComponent* b = btnPayment.Get()) b->BtnInit(legal(AgreementTexts::AGREEMENT_TYPE::PAYMENT));
    if (ButtonComponent* b = btnCommercial.Get()) b->BtnInit(legal(AgreementTexts::AGREEMENT_TYPE::TRANSACTION));
    const UserParamData& param = UserDataPack::instance().param();
    SetText(txtPaid, Qty(ITEM_TYPE::PAID_COIN, param.paidCrystal()));
    SetText(txtBounusPaid, Qty(ITEM_TYPE::BONUS_PAID_COIN, param.bonusPaidCrystal()));
    SetText(txtFreePaid, Qty(ITEM_TYPE::FREE_PAID_COIN, param.freePaidCrystal()));
    // The member takes a copy, so sorting it leaves the option's list in the order it was given.
    // Without an option the list is simply empty.
    sorted = option ? option->infoDataList : std::vector<ShopListInfo>{};
    ShopTexts::Sort(sorted);
    if (DataViewListComponent* list = listComponent.Get()) {
        list->InitSetting(ShopItemDataView::kPath, [self](BaseDataView* view, const std::any& data) {
            // The pointer form of any_cast gives null for data of another type instead of
            // throwing, and such a row is then left alone.
            const auto* entry = std::any_cast<ShopListInfo>(&data);
            if (ShopItemListModalController* c = self.Get(); c && entry) c->OnShowDataView(view, *entry);
        });
        list->InitData(sorted);
    }
    ViewPreped();
}

// Fills one list row. The sale period is tested each time a row is shown, so a product whose sale
// ended after the list was fetched appears as an empty row; it is not taken out of the list.
void ShopItemListModalController::OnShowDataView(BaseDataView* view, const ShopListInfo& entry) {
    auto* row = dynamic_cast<ShopItemDataView*>(view);
    if (row == nullptr) return;
    std::shared_ptr<MstShopData> shop = ShopRow(entry.shop_id);
    if (shop && AppDateTime::IsWithIn(shop->startData(), shop->endData())) {
        Handle<ShopItemListModalController> self(this);
        row->Init(entry.shop_id, entry, [self, entry] {
            ShopItemListModalController* c = self.Get();
            if (c == nullptr) return;
            auto option = c->GetOption<ShopItemListModalDisplayOption>();
            // The callback is copied out before HideModal, since neither the controller nor its
            // option can be relied on afterwards. It then runs directly after the HideModal call,
            // not from a completion callback as in the birthday dialogs.
            auto onSelect = option ? option->onSelect : nullptr;
            c->HideModal();
            if (onSelect) onSelect(entry);
        });
    } else {
        row->Clear();
    }
    row->object()->SetActive(true);
}

// Puts the row into a state in which nothing reacts: targetShopId 0 stops the info tap, buyEnabled
// false stops the buy tap, and both buttons lose the handlers of the former product. Clearing
// pictureName also makes a picture still loading for that product be dropped when it arrives.
void ShopItemDataView::Clear() {
    targetShopId = 0;
    onSelectCallback = nullptr;
    mstShopData = nullptr;
    mstShopBonusData = nullptr;
    buyEnabled = false;
    pictureName.clear();
    for (const Handle<Text>* t : {&txtItemName, &txtPrice, &txtDay, &txtItemCount, &txtButton}) SetText(*t, "");
    SetShown(txtDay, false);
    SetShown(txtItemCount, false);
    if (RawImage* img = sprItem.Get()) img->object()->SetActive(false);
    if (ButtonComponent* b = btnBuy.Get()) {
        b->BtnInit([] {});
        b->SetEnabled(false);
    }
    if (ButtonComponent* b = btnInfo.Get()) b->BtnInit([] {});
}

void ShopItemDataView::Init(int32_t shopId, const ShopListInfo& entry, std::function<void()> callback) {
    // A reused row starts empty: nothing of the product it showed before stays.
    Clear();
    targetShopId = shopId;
    shopListInfo = entry;
    onSelectCallback = std::move(callback);
    mstShopData = ShopRow(shopId);
    // Without an m_shop row the view stays as Clear left it: blank, with the buy button disabled.
    if (!mstShopData) return;
    mstShopBonusData = BonusRow(mstShopData->product_id);
    Handle<ShopItemDataView> self(this);
    if (ButtonComponent* b = btnBuy.Get())
        b->BtnInit([self] {
            if (ShopItemDataView* v = self.Get()) v->OnClickBuy();
        });
    if (ButtonComponent* b = btnInfo.Get())
        b->BtnInit([self] {
            if (ShopItemDataView* v = self.Get()) v->OnClickInfo();
        });
    const MstShopData& shop = *mstShopData;
    SetText(txtItemName, shop.name);
    SetText(txtPrice, ShopTexts::Price(shop.price));
    // A limit of 5 with 3 purchases made gives "残り2回". At 0 or below the text is empty and the
    // label's object is hidden as well.
    const int32_t left = shop.purchase_limit - entry.purchase_count;
    SetText(txtItemCount, ShopTexts::RemainingCount(left));
    SetShown(txtItemCount, left > 0);

    // Without its bonus row a product shows no picture, time or passport
    // state: those all come from that row.
    std::string picture;
    // A campaign product with its own image_url uses that, bonus row or not. Any other product
    // takes the picture of the item group its bonus row points to, and has none if either row is
    // missing.
    if (shop.isCampaign() && !shop.image_url.empty()) picture = shop.image_url;
    else if (mstShopBonusData)
        if (auto group = GroupInfo(mstShopBonusData->item_group_id)) picture = group->image_path;
    // A refused name is treated like no picture, so nothing is requested and the rest of the row
    // is still filled.
    if (!picture.empty() && !ShopTexts::IsStoredRelativeName(picture)) {
        AppDebug::LogWarning("shop: picture name refused for shop " + std::to_string(shopId),
                             AppDebug::LogType::Develop);
        picture.clear();
    }
    // Must be set before the request is queued: the answer is matched against it. It is set even
    // when empty, so that an older answer no longer matches.
    pictureName = picture;
    if (!picture.empty()) {
        auto access = ImageAccess::Create(
            picture,
            [self, picture](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& texture) {
                ShopItemDataView* v = self.Get();
                // The list may have reused this row for another product while the picture was
                // loading. Comparing names drops the late answer, and two products that share a
                // picture can still use each other's.
                if (v == nullptr || v->pictureName != picture) return;
                if (RawImage* img = v->sprItem.Get()) {
                    // The image object was hidden by Clear and is shown only once its texture is
                    // set, so the former product's picture never appears beside the new name.
                    img->SetTexture(texture);
                    img->object()->SetActive(true);
                }
            },
            [](const std::shared_ptr<Access>&) {});  // the row keeps its plain plate
        // Pictures go where every view's pictures go (the queue, unless a
        // picture queue of its own is set), without a loader.
        ImageAccess::Queue(access);
    }

    // An unreadable date gives an empty text, the same as one whose time has run out.
    auto remaining = [](const std::string& date) {
        std::optional<DateTime> d = ShopTexts::DateOf(date);
        return d ? ShopTexts::Remaining(AppDateTime::LimitTime(*d)) : std::string();
    };
    // The first date present wins: the product's own end, then the end of its bonus, then the
    // player's own expire_date, which counts here only for bonus_type 1. With none of them the
    // label stays hidden from Clear.
    if (!shop.end_date.empty()) {
        SetText(txtDay, remaining(shop.end_date));
        SetShown(txtDay, true);
    } else if (mstShopBonusData && !mstShopBonusData->end_date.empty()) {
        SetText(txtDay, remaining(mstShopBonusData->end_date));
        SetShown(txtDay, true);
    } else if (mstShopBonusData && !entry.expire_date.empty() && mstShopBonusData->bonus_type == 1) {
        SetText(txtDay, remaining(entry.expire_date));
        SetShown(txtDay, true);
    }

    // For bonus_type 2 the expire_date decides whether the product can be bought again. With 3
    // days and 4 hours left the button reads "あと3日", with 5 hours left "翌5:00から購入可能". An empty,
    // unreadable or past date falls through to the normal buy button.
    if (mstShopBonusData && mstShopBonusData->bonus_type == 2 && !entry.expire_date.empty()) {
        std::optional<DateTime> expire = ShopTexts::DateOf(entry.expire_date);
        if (expire && !AppDateTime::IsPast(*expire)) {
            SetText(txtButton, ShopTexts::Passport(AppDateTime::LimitTime(*expire)));
            return;  // still running: the button stays disabled
        }
    }
    // The flag and the button are switched together, because OnClickBuy tests the flag and not the
    // button. Every early return above leaves both off.
    buyEnabled = true;
    if (ButtonComponent* b = btnBuy.Get()) b->SetEnabled(true);
    SetText(txtButton, "購入");
}

void ShopItemDataView::OnClickBuy() {
    if (!buyEnabled || IsProcess(false, true, true)) return;
    if (onSelectCallback) onSelectCallback();
}

// Needs only a product id, not buyEnabled, so the detail of a passport that is still running can
// be opened.
void ShopItemDataView::OnClickInfo() {
    if (targetShopId == 0 || IsProcess(false, true, true)) return;
    ShopScreens::Show(ShopItemDetailModalDisplayOption::Create(targetShopId));
}

// ---- detail ----

std::shared_ptr<ShopItemDetailModalDisplayOption> ShopItemDetailModalDisplayOption::Create(int32_t shopId) {
    std::shared_ptr<ShopItemDetailModalDisplayOption> o(new ShopItemDetailModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->shopId = shopId;
    return o;
}

// The item id is not used; the row is built from the type, name and amount. A paid-for bonus coin
// gets a fixed label in place of the name passed in. A name "A" with 1200 shows as "Ax1,200 ", and
// an empty name clears the label rather than leaving a bare "x1,200 ".
void ShopBonusItemDataView::Init(ITEM_TYPE type, int32_t itemId, int32_t qty, const std::string& name,
                                 const std::string& description) {
    (void)itemId;
    SetText(txtItemDescription, description);
    const std::string shown = type == ITEM_TYPE::BONUS_PAID_COIN ? std::string("星環石(固有無償)") : name;
    SetText(txtItemName, shown.empty() ? std::string() : Format("{0}x{1}", shown, Format("{0:#,0} ", qty)));
}

// Lists what a product contains: the paid coins, the free coins if any, then the items of its
// bonus group. If the product row or the holder is missing, the dialog still finishes its
// preparation, without contents.
void ShopItemDetailModalController::ViewActionPrep() {
    auto option = GetOption<ShopItemDetailModalDisplayOption>();
    std::shared_ptr<MstShopData> shop = option ? ShopRow(option->shopId) : nullptr;
    SceneObject* holder = itemGroupHolder.Get();
    if (shop && holder) {
        SetText(txtName, shop->name);
        auto add = [&](ITEM_TYPE type, int32_t id, int32_t qty, const std::string& name, const std::string& desc) {
            auto* row = PrefabBehaviour::Load<ShopBonusItemDataView>(ShopBonusItemDataView::kPath, holder);
            if (row == nullptr) return;
            // Rows are stacked downwards 64 units apart: the first at y 130, the second at 66, the
            // third at 2. The position comes from rows.size() before the push, so a row that
            // failed to load leaves no gap.
            row->object()->rect()->SetAnchoredPosition({0, 130 - 64.0f * static_cast<float>(rows.size())});
            row->Init(type, id, qty, name, desc);
            rows.push_back(row);
        };
        auto nameOf = [](ITEM_TYPE type, int32_t id) { return ITEM::GetItemName(type, id).value_or(""); };
        // The paid coins are listed whatever their amount, while the free coins get a row only
        // above 0.
        add(ITEM_TYPE::PAID_COIN, 0, shop->paid_qty, nameOf(ITEM_TYPE::PAID_COIN, 0), "");
        if (shop->free_qty > 0)
            add(ITEM_TYPE::BONUS_PAID_COIN, 0, shop->free_qty, nameOf(ITEM_TYPE::BONUS_PAID_COIN, 0), "");
        std::shared_ptr<MstShopBonusData> bonus = BonusRow(shop->product_id);
        auto info = bonus ? GroupInfo(bonus->item_group_id) : nullptr;
        auto groups = ItemGroupTables::instance().itemGroup();
        const auto* group = bonus && groups ? groups->Find(bonus->item_group_id) : nullptr;
        // Both the group's description and its items must exist. If one is missing, no bonus rows
        // are added and the passport panel keeps the state it had.
        if (info && group) {
            for (const auto& [id, item] : *group) {
                if (!item) continue;
                add(item->item_type, item->item_id, item->item_qty, nameOf(item->item_type, item->item_id), "");
            }
            // A view_type of 2 turns on the passport panel with the group's title and description;
            // any other value hides it.
            const bool passport = info->view_type == 2;
            if (SceneObject* p = passportPanel.Get()) p->SetActive(passport);
            if (passport) {
                SetText(txtPassportTitle, info->title);
                SetText(txtPassportDescription, info->description);
            }
        }
    }
    ViewPreped();
}

// ---- purchase complete ----

std::shared_ptr<PurchaseCompleteModalDisplayOption> PurchaseCompleteModalDisplayOption::Create(int32_t beforeCount,
                                                                                               int32_t shopId) {
    std::shared_ptr<PurchaseCompleteModalDisplayOption> o(new PurchaseCompleteModalDisplayOption());
    o->Setup(nullptr, nullptr);
    // The caller has to read this balance before the purchase is credited, since the dialog cannot
    // work it out afterwards.
    o->beforeCount = beforeCount;
    o->shopId = shopId;
    return o;
}

void PurchaseCompleteModalController::ViewActionPrep() {
    auto option = GetOption<PurchaseCompleteModalDisplayOption>();
    std::shared_ptr<MstShopData> shop = option ? ShopRow(option->shopId) : nullptr;
    // A left-over of a product no longer listed may have no row to name: the
    // player still sees the amounts after a paid purchase.
    SetText(itemText, shop ? Format("「<color=#FFFFFF>{0}</color>」の購入が完了しました。", shop->name)
                           : std::string("購入が完了しました。"));
    SetText(paidText, shop ? Qty(ITEM_TYPE::PAID_COIN, shop->paid_qty) : std::string());
    SetText(bonusText, shop ? Qty(ITEM_TYPE::BONUS_PAID_COIN, shop->free_qty) : std::string());
    SetText(beforeText, Qty(ITEM_TYPE::PAID_COIN, option ? option->beforeCount : 0));
    // The new balance is read when the dialog is prepared, not passed in, so the user data must
    // already hold the purchase by then. The two amounts come from different moments and are not
    // checked against each other.
    SetText(afterText, Qty(ITEM_TYPE::PAID_COIN, UserDataPack::instance().param().crystal()));
    ViewPreped();
}

// ---- legal texts ----

std::shared_ptr<ShopProtocolModalDisplayOption> ShopProtocolModalDisplayOption::Create(
    AgreementTexts::AGREEMENT_TYPE tabType) {
    std::shared_ptr<ShopProtocolModalDisplayOption> o(new ShopProtocolModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->tabType = tabType;
    return o;
}

// Asks the server for one legal text and finishes the preparation without waiting, so the dialog
// can open before the text is there. The three callbacks part the outcomes: an answer fills the
// body, giving up leads to OnGiveUp, and a refusal passes through the error dialog to OnRefused.
void ShopProtocolModalController::ViewActionPrep() {
    auto option = GetOption<ShopProtocolModalDisplayOption>();
    const auto type = option ? option->tabType : AgreementTexts::AGREEMENT_TYPE::TRANSACTION;
    AppValue targets = AppValue::NewList();
    // The server takes a list of keys; only the one for this document is sent.
    targets.list()->push_back(AppValue(AgreementTexts::KeyName(type)));
    AppValue params = AppValue::NewMap();
    params.map()->set("targets", std::move(targets));
    Handle<ShopProtocolModalController> self(this);
    auto access = ApiAccess::Create(
        "util/policy/get", std::move(params),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            if (ShopProtocolModalController* c = self.Get()) c->ApiAccessSuccess(answer);
        },
        [self](const std::shared_ptr<Access>&) {
            if (ShopProtocolModalController* c = self.Get()) c->OnGiveUp();
        },
        [self](const std::shared_ptr<ServerAccess>& a, const AppDataPtr&) {
            Access::ErrorModalTypeCancel(
                a,
                [self](const std::shared_ptr<Access>&) {
                    if (ShopProtocolModalController* c = self.Get()) c->OnRefused();
                },
                false);
        });
    if (AccessMonoManager* q = AccessMonoManager::Current())
        q->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ViewPreped();
}

void ShopProtocolModalController::ApiAccessSuccess(const AppDataPtr& answer) {
    auto option = GetOption<ShopProtocolModalDisplayOption>();
    // The type is worked out as in ViewActionPrep, with the same default, so the key looked up in
    // the answer is the key that was requested.
    const auto type = option ? option->tabType : AgreementTexts::AGREEMENT_TYPE::TRANSACTION;
    // A missing answer is passed on as a null node, and the result replaces the body text either
    // way.
    text = AgreementTexts::GetStringData(answer ? answer->Item("action") : nullptr, AgreementTexts::KeyName(type));
    SetText(txtBody, text);
    SetText(txtHeading, AgreementTexts::FirstCharLargeRed(AgreementTexts::Title(type), 38));
}

// Tells the player and goes to the title screen once the notice is confirmed. With no modal
// manager to show the notice, it goes there at once, so the player is not left on a dialog without
// text.
void ShopProtocolModalController::OnGiveUp() {
    auto toTitle = [] {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<TitleTopPanelDisplayOption>());
    };
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("エラー", "タイトル画面へ移動します", toTitle);
    else toTitle();
}

// Reached from the callback of the error dialog, so it adds no notice of its own before leaving
// for the title screen.
void ShopProtocolModalController::OnRefused() {
    baseStatus = BASE_STATUS::ERROR;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<TitleTopPanelDisplayOption>());
}

// ---- birthday gate ----

namespace ShopBirthdayTexts {
const char* const kEntryMessage =
    "未成年が星環石を購入する場合、保護者(親権者)の同意が必要となります。\n年齢確認のため、生年月のご入力をお願いいたします。";
// Display text only: no code here reads these amounts, so changing them changes just what the
// player is told.
const char* const kLimits =
    "ーーーーーーー購入限度額ーーーーーーー\n14歳未満：1ヶ月 3,000円まで\n14歳以上 18歳未満：1ヶ月 10,000円まで\n18歳以上 "
    "20歳未満：1ヶ月 50,000円まで\n20歳以上：制限なし\n";
namespace {
constexpr const char* kConsent =
    "以下、ご年齢による課金制限のご確認と、課金について\n未成年者の方の場合には保護者の同意及び、20歳以上の方は\nご自身の"
    "同意が必要となりますのでご確認をお願いいたします。\n";
}
std::string EntryAttention() { return Format("{0}{1}", kConsent, kLimits); }
// The entry's text with a warning in front that the birthday cannot be changed later. Both screens
// share kConsent and kLimits, so an edit to either shows up in both.
std::string ConfirmAttention() {
    return Format(
        "{0}{1}",
        std::string("生年月は後から変更することはできませんので、\nご入力内容に誤りがないかご確認ください。\n") +
            kConsent,
        kLimits);
}
}  // namespace ShopBirthdayTexts

// The cancel button is made here because it needs only the callback; the 決定 button needs the
// controller and is added in ViewActionPrep.
std::shared_ptr<ShopBirthdayModalDisplayOption> ShopBirthdayModalDisplayOption::Create(
    std::function<void()> onRegisteredBirthday, std::function<void()> cancel) {
    std::shared_ptr<ShopBirthdayModalDisplayOption> o(new ShopBirthdayModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->onRegisteredBirthday = std::move(onRegisteredBirthday);
    // Copied, not moved, because it is used twice: by the close button below, and by
    // OnCheckBirthday to open the entry again with the same callbacks.
    o->cancel = cancel;
    auto close = ShopScreens::CloseButton("閉じる", DEFINE_APP::SE_ID::CANCEL, cancel);
    close->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = close;
    return o;
}

void ShopBirthdayModalController::ViewActionPrep() {
    auto option = GetOption<ShopBirthdayModalDisplayOption>();
    Handle<ShopBirthdayModalController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (ShopBirthdayModalController* c = self.Get()) c->OnCheckBirthday();
        },
        false);
    if (option) {
        done->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::DONE] = done;
    }
    SetText(message, ShopBirthdayTexts::kEntryMessage);
    SetText(attention, ShopBirthdayTexts::EntryAttention());
    // Typing is mirrored into separate labels by the two listeners; the check itself reads the
    // input fields, not these labels.
    if (InputField* f = inputYear.Get())
        f->onValueChanged.AddListener([self](const std::string&) {
            if (ShopBirthdayModalController* c = self.Get()) c->SetYearTxt();
        });
    if (InputField* f = inputMonth.Get())
        f->onValueChanged.AddListener([self](const std::string&) {
            if (ShopBirthdayModalController* c = self.Get()) c->SetMonthTxt();
        });
    ViewPreped();
}

void ShopBirthdayModalController::SetYearTxt() {
    if (InputField* f = inputYear.Get()) SetText(txtYear, f->text());
}
void ShopBirthdayModalController::SetMonthTxt() {
    if (InputField* f = inputMonth.Get()) SetText(txtMonth, f->text());
}

// Everything the next step needs is read before HideModal, and the callback captures those copies
// rather than this, since it runs when the dialog is already gone.
void ShopBirthdayModalController::OnCheckBirthday() {
    auto option = GetOption<ShopBirthdayModalDisplayOption>();
    if (!option) return;
    // A missing input field counts as empty text, which IsValid refuses.
    const std::string year = inputYear.Get() ? inputYear.Get()->text() : std::string();
    const std::string month = inputMonth.Get() ? inputMonth.Get()->text() : std::string();
    auto onRegistered = option->onRegisteredBirthday;
    auto cancel = option->cancel;
    const bool valid = ShopBirthday::IsValid(year, month, AppDateTime::Now());
    // The entry closes first; the notice or the confirm opens once it is gone.
    HideModal([valid, year, month, onRegistered, cancel] {
        if (!valid) {
            if (ModalMonoManager* modal = AppMgrs::modal())
                modal->ShowOneBtnModal("入力エラー", "正しい生年月を入力してください。", [onRegistered, cancel] {
                    // Confirming the notice opens a new, empty entry. Passing both callbacks on
                    // keeps the waiting purchase reachable after any number of wrong inputs.
                    ShopScreens::Show(ShopBirthdayModalDisplayOption::Create(onRegistered, cancel));
                });
            return;
        }
        // stoi cannot throw here: IsValid accepted both texts as whole 32-bit integers. Inputs
        // "1990" and "4" give 「1990年04月」 in the question and "199004" as the value to send.
        const int32_t y = std::stoi(year);
        const int32_t m = std::stoi(month);
        ShopScreens::Show(ShopBirthdayConfirmModalDisplayOption::Create(
            Format("「{0:D4}年{1:D2}月」で登録します。\nよろしいでしょうか？", y, m), ShopBirthday::Digits(y, m),
            onRegistered, cancel));
    });
}

// The question shown and the birthday sent are separate strings, so the caller must build both
// from the same year and month, as OnCheckBirthday does.
std::shared_ptr<ShopBirthdayConfirmModalDisplayOption> ShopBirthdayConfirmModalDisplayOption::Create(
    std::string message, std::string birthday, std::function<void()> onRegisteredBirthday,
    std::function<void()> cancel) {
    std::shared_ptr<ShopBirthdayConfirmModalDisplayOption> o(new ShopBirthdayConfirmModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->message = std::move(message);
    o->birthday = std::move(birthday);
    o->onRegisteredBirthday = std::move(onRegisteredBirthday);
    o->cancel = std::move(cancel);
    return o;
}

void ShopBirthdayConfirmModalController::ViewActionPrep() {
    auto option = GetOption<ShopBirthdayConfirmModalDisplayOption>();
    if (option) {
        SetText(message, option->message);
        SetText(attention, ShopBirthdayTexts::ConfirmAttention());
        Handle<ShopBirthdayConfirmModalController> self(this);
        auto done = std::make_shared<ModalBtnOption>(
            "登録", DEFINE_APP::SE_ID::DONE,
            [self](const std::shared_ptr<ModalDisplayOption>&) {
                if (ShopBirthdayConfirmModalController* c = self.Get()) c->Register();
            },
            false);
        done->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::DONE] = done;
        auto onRegistered = option->onRegisteredBirthday;
        auto cancel = option->cancel;
        // Going back does not run cancel; it hands both callbacks to a new entry dialog, and
        // cancel runs only if the player closes that one.
        auto back = ShopScreens::CloseButton("閉じる", DEFINE_APP::SE_ID::CANCEL, [onRegistered, cancel] {
            ShopScreens::Show(ShopBirthdayModalDisplayOption::Create(onRegistered, cancel));
        });
        back->SetModalDisplayOption(option);
        (*option->action)[BTN_TYPE::CANCEL] = back;
    }
    ViewPreped();
}

// Hides the dialog first and sends the birthday from the completion callback, again with copies
// only. The waiting purchase continues through onRegistered, which runs only when the server has
// answered with success.
void ShopBirthdayConfirmModalController::Register() {
    auto option = GetOption<ShopBirthdayConfirmModalDisplayOption>();
    if (!option) return;
    auto onRegistered = option->onRegisteredBirthday;
    const std::string birthday = option->birthday;
    HideModal([onRegistered, birthday] {
        AppValue params = AppValue::NewMap();
        // Sent as text in the form Digits builds, six digits for a four-digit year, so the leading
        // zero of the month is kept.
        params.map()->set("birthday", AppValue(birthday));
        auto access = ApiAccess::Create("shop/birthday/update", std::move(params),
                                        [onRegistered](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                            if (onRegistered) onRegistered();
                                        });
        if (AccessMonoManager* q = AccessMonoManager::Current())
            q->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    });
}
