/*
 * Runs the screen where a player picks a gacha and starts a draw. The list request fills `list`,
 * the package manager is initialised, and then one icon per open gacha is built and the first one
 * selected. Icon taps, the arrow buttons and that first selection all end in OnClick_IconDataView,
 * which swaps the background, refills a small pool of row views and updates the holdings header. A
 * row's button opens a confirm modal and hands it the step that moves on to the performer panel.
 * The template builders at the end create the widgets and wire the handles that the methods read,
 * so they have to be registered before the panel and its views are loaded.
 */
#include "gacha/draw/GachaTopPanel.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/GachaRoomOptions.h"
#include "gacha/draw/GachaConfirmModal.h"
#include "gacha/draw/GachaInfoModal.h"
#include "gacha/draw/GachaPackageManager.h"
#include "gacha/draw/GachaPerformerPlayerPanel.h"
#include "gacha/draw/GachaViewKit.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/master/front/MstFrontExplainData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;
using T = DEFINE_APP::ITEM_TYPE;

namespace {

bool InTutorial() { return ITutorialState::IsTutorialRunning(); }

// Gives an empty string both when there is no closing date and when the stored one cannot be
// converted. Callers use the empty result to hide the label and to plan the holdings header, so a
// bad date must not escape as an exception.
std::string CloseDateText(const MstGachaData& g) {
    if (g.close_date.empty()) return "";
    try {
        return g.closeData().ToString("yyyy/MM/dd HH:mm") + "まで";
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the closing date of gacha " + std::to_string(g.gacha_id) + " is not shown", e,
                             AppDebug::LogType::Develop);
        return "";
    }
}

// A master picture name under "gacha/", loaded only when it is a stored
// relative name.
void LoadGachaPicture(GameImageView* view, const std::string& name, std::function<void(bool)> done = {}) {
    // With no view the function returns without calling `done`, so a caller must not rely on the
    // callback to make progress.
    if (view == nullptr) return;
    if (!GachaDraw::IsSafeName(name)) {
        AppDebug::Log("the gacha picture name \"" + name + "\" is not a stored relative name; it is not loaded",
                      AppDebug::LogType::Develop);
        // A rejected name reports failure at once, before this function returns, so the caller
        // handles it in the same branch as a picture that did not load.
        if (done) done(false);
        return;
    }
    view->LoadImageName("gacha/" + name, std::move(done));
}

// A sprite name other than these two, the empty one included, gets the blue button.
Color ButtonColor(const std::string& sprite) {
    if (sprite == "gacha_button_yellow") return Color{0.93f, 0.72f, 0.16f, 1};
    if (sprite == "gacha_button_purple") return Color{0.58f, 0.36f, 0.8f, 1};
    return Color{0.23f, 0.5f, 0.86f, 1};
}

}  // namespace

// ---- icons ----

void GachaIconDataView::Init(const std::shared_ptr<MstGachaData>& gacha, SelectCallback select) {
    mstGacha = gacha;
    callback = std::move(select);
    // The callbacks below hold a handle instead of `this`: a click or a finished picture load can
    // come after the view is gone, and then Get() yields null and nothing is touched.
    Handle<GachaIconDataView> self(this);
    if (ButtonComponent* b = btnSelect.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->OnSelect();
        });
    HideMarker();
    SetText(txtName, gacha ? gacha->name : "");
    // Named by its gacha, so a walk or a tutorial step can point at one icon.
    if (gacha) object()->SetName("GachaIconDataView_" + std::to_string(gacha->gacha_id));
    if (gacha)
        LoadGachaPicture(iconImageView.Get(), gacha->icon_image_name, [self](bool ok) {
            auto* v = self.Get();
            if (v == nullptr || !ok) return;
            FitToBox(v->iconImageView.Get());
            SetActive(v->txtName.Get() ? Handle<SceneObject>(v->txtName.Get()->object()) : Handle<SceneObject>(),
                      false);
        });
}

// Passes the view along with its gacha, because the panel moves the marker to that view.
// GachaSelect calls this too, so the arrows take the same path as a tap.
void GachaIconDataView::OnSelect() {
    if (callback) callback(mstGacha, this);
}
void GachaIconDataView::ShowMarker() { SetActive(objMarker, true); }
void GachaIconDataView::HideMarker() { SetActive(objMarker, false); }

// ---- holdings ----

void GachaUseItemDataView::Init(T type, int32_t itemId) {
    consumeItemType = type;
    consumeItemId = itemId;
    ShowItemIcon(useItemInfoView, static_cast<int32_t>(type), itemId, 0, false);
    // Remembers the count that is about to be displayed, which gives OnUpdate something to compare
    // with.
    previousItemCount = GetUserItemCount();
    SetText(txtItemCount, ITEM::GetDisplayCount(type, itemId, previousItemCount, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY));
    const std::string coin = GachaDraw::CoinTypeText(type);
    SetText(txtCoinType, coin);
    // The label object is switched off for a type without a coin text, and on again when the same
    // view is reused for a type that has one.
    if (Text* t = txtCoinType.Get()) t->object()->SetActive(!coin.empty());
}

int32_t GachaUseItemDataView::GetUserItemCount() const {
    return GachaDraw::HoldingsCount(consumeItemType, consumeItemId);
}

// Polls the holdings, so a count that changes while the panel is open shows up without the view
// being initialised again. A view whose type is NONE has nothing to look up and is left alone.
void GachaUseItemDataView::OnUpdate() {
    if (consumeItemType == T::NONE) return;
    const int32_t now = GetUserItemCount();
    if (now == previousItemCount) return;
    previousItemCount = now;  // written once per change, not every frame
    SetText(txtItemCount,
            ITEM::GetDisplayCount(consumeItemType, consumeItemId, now, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY));
}

// ---- row buttons ----

void GachaShopDataView::Init(const GachaDraw::GachaShopDataPtr& data) {
    // Runs again on the same view each time a gacha is selected, so everything the previous entry
    // may have left behind has to be overwritten. `data` and both its masters are dereferenced
    // unchecked and must not be null.
    entry = data;
    mstGachaShop = data->gachaShopMaster;
    // Named by its way to draw, so a walk or a test finds the row it means.
    object()->SetName("GachaShopDataView_" + std::to_string(mstGachaShop->gacha_shop_id));
    mstGacha = data->gachaMaster;
    // Switches every cost part off first, because the switch below only turns parts on. Without
    // this, a row that last showed a paid stone price would keep that line beside an item price.
    for (const auto& o : {objBalloonRoot, objUseItemCoin, objUseItemStone, objPaidStoneInfo, objUseItemInfo})
        SetActive(o, false);
    SetActive(objItemIcon, false);

    // Stays empty when the player has no record of the item, which PlanRow can tell apart from a
    // record with quantity 0.
    std::optional<int32_t> heldItem;
    const auto& items = UserDataPack::instance().userItemDic();
    if (auto it = items.find(mstGachaShop->consume_item_id); it != items.end()) heldItem = it->second->item_qty;
    // Stays empty when the gacha's step id has no row in the step master.
    std::optional<int32_t> stepMax;
    if (const auto* step = ShopMasterTables::instance().gachaStep()->Find(mstGacha->gacha_step_id))
        stepMax = (*step)->max_step_count;
    // PlanRow makes the decisions (count, cost, sprite, grey state, balloon) from plain values,
    // and the rest of this method only applies them to widgets. Change a rule there, not here.
    const GachaDraw::RowPlan plan = GachaDraw::PlanRow(*data, heldItem, stepMax);
    execCount = plan.execCount;
    consumeItemNum = plan.consumeItemNum;
    buttonSprite = plan.buttonSprite;
    switch (plan.cost) {
        // The paid line has its own number label, while the stone and item cases share
        // objUseItemInfo. The stone mark sits outside both lines and therefore has to be switched
        // on separately in the first two cases.
        case GachaDraw::RowPlan::Cost::PaidStone:
            SetActive(objPaidStoneInfo, true);
            SetActive(objUseItemStone, true);
            break;
        case GachaDraw::RowPlan::Cost::Stone:
            SetActive(objUseItemInfo, true);
            SetActive(objUseItemStone, true);
            break;
        case GachaDraw::RowPlan::Cost::Item:
            SetActive(objUseItemInfo, true);
            SetActive(objItemIcon, true);
            ShowItemIcon(useItemItemInfoView, static_cast<int32_t>(mstGachaShop->consume_item_type),
                         mstGachaShop->consume_item_id, 0, false);
            break;
    }
    const Color color = ButtonColor(buttonSprite);
    if (Image* i = imgButton.Get()) i->SetColor(color);
    // The cover is a darker, slightly transparent version of the button's own colour: the blue
    // 0.23, 0.5, 0.86 becomes about 0.09, 0.2, 0.34 at 0.85 alpha. This replaces the neutral grey
    // set by the template.
    if (Image* i = imgButtonGrayOut.Get()) i->SetColor(Color{color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, 0.85f});
    for (const auto& g : grayOuts) SetActive(g, plan.grayOut);
    SetBalloonText(plan.balloon);
    // A count of 10 reads "10回"; zero or less leaves the label blank.
    SetText(txtExecCount, execCount > 0 ? Format("{0}回", execCount) : "");
    Handle<GachaShopDataView> self(this);
    if (ButtonComponent* b = btnSelect.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->OnClick_btnSelect();
        });
    const std::string cost = GachaDraw::GroupedNumber(consumeItemNum);
    // Writes to the label inside the line that was made visible above. The other label may keep an
    // old number, but its line is hidden.
    if (plan.cost == GachaDraw::RowPlan::Cost::PaidStone) SetText(txtPaidNumber, cost);
    else SetText(txtUseItemNumber, cost);
}

void GachaShopDataView::SetBalloonText(const std::string& text) {
    if (text.empty()) {
        SetActive(objBalloonRoot, false);
        return;
    }
    SetActive(objBalloonRoot, true);
    SetText(txtBalloon, text);
    // The width depends on the font size, so the label's real size is used and the constant serves
    // only when there is no label.
    const int32_t size = txtBalloon.Get() ? txtBalloon.Get()->fontSize() : kBalloonFontSize;
    if (RectLayout* frame = trBalloonFrame.Get()) {
        // Only the width follows the text; the height stays as built. The grey cover copies the
        // frame's new size, otherwise a greyed row would show an uncovered edge or a cover wider
        // than its balloon.
        frame->SetSizeDelta({GachaDraw::BalloonWidth(size, text), frame->sizeDelta().y});
        if (RectLayout* grey = trBalloonGrayOut.Get()) grey->SetSizeDelta(frame->sizeDelta());
    }
}

void GachaShopDataView::OnClick_btnSelect() {
    if (IsProcess(true, true, true) || !mstGachaShop || !mstGacha) return;
    const bool isCard = GachaDraw::IsCardGacha(mstGacha->gacha_type);
    // The row is pooled and may be given another entry while the modal is open. Copying the shop,
    // the count and the card flag into `done` keeps the draw tied to what the player tapped.
    const std::shared_ptr<MstGachaShopData> shop = mstGachaShop;
    const int32_t count = execCount;
    auto done = [shop, count, isCard] {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::static_pointer_cast<PanelDisplayOption>(
                std::make_shared<GachaPerformerPlayerPanelDisplayOption>(shop, count, isCard)));
        // Runs after the scene has been asked for the next panel, and only while a tutorial is
        // going on.
        if (InTutorial()) AppMgrs::tutorial().ReturnMaskAll2();
    };
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(GachaConfirmModalDisplayOption::Make(shop, done));
}

// Every pooled row receives the same action and decides for itself whether it is meant. The
// command has to be "mask", the parameters must hold all three keys, and type and count must equal
// this row's. A row that was never initialised has no shop and returns at the first check.
void GachaShopDataView::CallTutorialAction(const MstFrontTutorialActionData& action) {
    if (action.command != "mask" || !mstGachaShop || !mstGacha) return;
    const AppDataPtr& p = action.parameterData();
    if (!p || !p->isMap() || !p->ContainsKey("target") || !p->ContainsKey("gacha_type") ||
        !p->ContainsKey("gacha_count"))
        return;
    if (AppData::ToString(p->Item("target")).value_or("") != "gacha_execution") return;
    // A missing or unreadable number is meant to fall back to -1, which then has to match the row
    // like any other value.
    const int32_t type = p->GetInt("gacha_type", -1);
    const int32_t count = p->GetInt("gacha_count", -1);
    if (mstGacha->gacha_type != type || mstGachaShop->exec_count != count) return;
    ITutorialManager* tutorial = &AppMgrs::tutorial();
    ButtonComponent* real = btnSelect.Get();
    if (real == nullptr) return;
    Button* copy = tutorial->TutorialCopyButton(real->object());
    if (copy != nullptr) {
        // The copy takes the place of the real button, which is hidden so that the two are not on
        // screen together. If no copy was made, the real button stays visible and the row is still
        // added to the mask below.
        real->object()->SetActive(false);
        tutorialCopy = Handle<Button>(copy);
        Handle<GachaShopDataView> self(this);
        copy->onClick.AddListener([self] {
            GachaShopDataView* v = self.Get();
            if (v == nullptr) return;
            // Undoes the swap before acting: the copy goes, the real button returns and plays its
            // sound, and then the ordinary click handler runs. The tutorial thus opens the same
            // confirm modal as a normal tap.
            if (Button* c = v->tutorialCopy.Get()) c->object()->SetActive(false);
            if (ButtonComponent* b = v->btnSelect.Get()) {
                b->object()->SetActive(true);
                b->PlaySe();
            }
            v->OnClick_btnSelect();
        });
    }
    tutorial->AddMaskObject(object(), true);
}

// ---- the panel ----

void GachaTopPanelController::TutorialViewActionPrep() {
    // Must be set before ViewActionPrep, which reads `api` when it creates the request.
    api = "tutorial/gacha/list";
    ViewActionPrep();
}

void GachaTopPanelController::ViewActionPrep() {
    Handle<GachaTopPanelController> self(this);
    auto access =
        ApiAccess::Create(api, AppValue(), [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            GachaTopPanelController* p = self.Get();
            if (p == nullptr) return;
            // An answer that is not a map or has no "action" is passed on as null, which
            // OnListAnswer accepts.
            p->OnListAnswer(answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action")
                                                                                       : nullptr);
            // The base step is called from inside the answer handler, after the list has been
            // joined, so `list` is filled before the base carries on. It is also called when the
            // answer had no usable action.
            p->PanelController::ViewActionPrep();
        });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for \"" + api + "\"", AppDebug::LogType::Develop);
}

void GachaTopPanelController::OnListAnswer(const AppDataPtr& action) {
    // `rows` is null when the action is missing, is not a map or has no "result"; the join is run
    // in that case too.
    const AppDataPtr rows =
        action && action->isMap() && action->ContainsKey("result") ? action->Item("result") : nullptr;
    list = GachaDraw::JoinShopList(rows, GachaDraw::LiveSources());
    // The pool of three row views.
    if (gachaShopDataViews.empty())
        for (size_t i = 0; i < kRowPool; ++i) {
            // The pool is created once and then kept, even if this method runs again. A row that
            // fails to load is left out, so later code goes by the vector's size and not by
            // kRowPool.
            auto* row = PrefabBehaviour::Load<GachaShopDataView>(GachaShopDataView::kPrefabPath, trObjectPool.Get());
            if (row == nullptr) continue;
            row->object()->rect()->SetSizeDelta({320, 150});
            row->object()->SetActive(false);
            gachaShopDataViews.emplace_back(row);
        }
    Handle<GachaTopPanelController> self(this);
    if (ButtonComponent* b = btnOpenModal.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnClickOpenModal();
        });
    if (ButtonComponent* b = btnPrev.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->GachaSelect(-1);
        });
    if (ButtonComponent* b = btnNext.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->GachaSelect(1);
        });
    auto option = GetOption<GachaTopPanelDisplayOption>();
    // Without an option there is no keeper, and the loop below then queues no background ahead of
    // time.
    std::shared_ptr<ResourceDownLoad> keeper = option ? option->preDownload()->keeper() : nullptr;
    for (const auto& g : list.openGachaList) {
        if (keeper == nullptr || !GachaDraw::IsSafeName(g->bg_image_name)) continue;
        // Pictures are queued directly, but a bundle must also appear in the resource list. One
        // that does not is logged and passed over, and the remaining gachas are still queued.
        if (g->isImage()) keeper->AddImage(g->assetPath(), DEFINE_APP::ACCESS::LOADER_TYPE::None);
        else if (GachaDraw::IsListedBundle(g->assetPath())) keeper->AddUnityAsset(g->assetPath());
        else
            AppDebug::Log("the background bundle " + g->assetPath() + " is not in the resource list; it is not fetched",
                          AppDebug::LogType::Develop);
    }
    // The emptiness test has to come first, since front() on an empty list is undefined. The first
    // gacha's type is a provisional answer; OnClick_IconDataView sets the button again for the
    // gacha actually selected.
    const bool rates =
        !list.openGachaList.empty() && list.openGachaList.front()->gacha_type != GachaDraw::GachaType::Item;
    if (ButtonComponent* b = btnOpenModal.Get()) b->object()->SetActive(rates);
    SetActive(objEmpty, list.openGachaList.empty());
}

void GachaTopPanelController::ViewActionInstantiate() {
    // Once the panel is marked as displayed, the packages and icons already exist, so only the
    // base step runs and the current selection is kept.
    if (displayed) {
        PanelController::ViewActionInstantiate();
        return;
    }
    Handle<GachaTopPanelController> self(this);
    // The icons and the base step are bundled into one callback, so both wait until the package
    // manager calls it. With no manager it runs straight away.
    auto built = [self] {
        GachaTopPanelController* p = self.Get();
        if (p == nullptr) return;
        p->BuildIcons();
        p->PanelController::ViewActionInstantiate();
    };
    if (GachaPackageManager* m = gachaPkgManager.Get()) m->Initialize(list.openGachaList, built);
    else built();
}

void GachaTopPanelController::BuildIcons() {
    gachaIconDataViews.clear();
    RectLayout* content = iconContent.Get();
    if (content == nullptr) return;
    auto option = GetOption<GachaTopPanelDisplayOption>();
    // 0 stands for no particular gacha being requested when the panel was opened without an
    // option.
    const int32_t firstGachaId = option ? option->gachaId : 0;
    constexpr float kStep = 100;
    Handle<GachaTopPanelController> self(this);
    for (size_t i = 0; i < list.openGachaList.size(); ++i) {
        auto* icon = PrefabBehaviour::Load<GachaIconDataView>(GachaIconDataView::kPrefabPath, content->object());
        if (icon == nullptr) continue;
        RectLayout* r = icon->object()->rect();
        r->SetAnchorMin({0.5f, 1});
        r->SetAnchorMax({0.5f, 1});
        r->SetSizeDelta({170, 90});
        // Icons are placed downwards from the top edge of the content, 100 apart: the first at
        // -50, the third at -250. They are 90 high, which leaves a gap of 10.
        r->SetAnchoredPosition({0, -50 - kStep * static_cast<float>(i)});
        icon->Init(list.openGachaList[i], [self](const std::shared_ptr<MstGachaData>& g, GachaIconDataView* v) {
            if (auto* p = self.Get()) p->OnClick_IconDataView(g, v);
        });
        // Appended in the order of openGachaList. Both the first selection below and GachaSelect
        // use a position in that list to index this vector, so sorting or filtering one without
        // the other would select the wrong gacha.
        gachaIconDataViews.emplace_back(icon);
    }
    // The height decides whether the column scrolls: three icons need 300, five need 500. The
    // width is kept as built.
    content->SetSizeDelta({content->sizeDelta().x, kStep * static_cast<float>(list.openGachaList.size())});
    if (!gachaIconDataViews.empty()) {
        const size_t first = GachaDraw::FirstSelection(list, firstGachaId);
        // The first selection goes through the tap handler, which fills the background, rows and
        // holdings in one go. That handler ignores selections while the packages are not ready, so
        // this must not be moved ahead of the package manager's initialisation.
        if (GachaIconDataView* icon = gachaIconDataViews[first].Get()) OnClick_IconDataView(icon->mstGacha, icon);
    }
    const RectF safe = UIScreen::safeArea();
    SetGahcaUiPosition(static_cast<float>(UIScreen::width()), static_cast<float>(UIScreen::height()), safe.width);
}

void GachaTopPanelController::ViewActionWillAppear() { PanelController::ViewActionWillAppear(); }

void GachaTopPanelController::TutorialViewActionWillAppear() {
    const int32_t step = UserDataPack::instance().param().tutorialStep();
    FrontMasterTables& front = FrontMasterTables::instance();
    {
        ITutorialManager* t = &AppMgrs::tutorial();
        // The top step advances the tutorial by two commands and the result step by one; at other
        // steps nothing is advanced. This happens before the normal appearance step below.
        if (step == front.GetTutorialStepByKey("TUTORIAL_STEP_GACHA_TOP")) {
            t->NextCommand();
            t->NextCommand();
        } else if (step == front.GetTutorialStepByKey("TUTORIAL_STEP_GACHA_RESULT")) {
            t->NextCommand();
        }
    }
    ViewActionWillAppear();
}

void GachaTopPanelController::CallTutorialAction(const MstFrontTutorialActionData& action) {
    if (!InTutorial()) return;
    for (const auto& h : gachaShopDataViews)
        if (GachaShopDataView* row = h.Get()) row->CallTutorialAction(action);
}

void GachaTopPanelController::ShowBackground(const std::shared_ptr<MstGachaData>& previous, const MstGachaData& next) {
    GachaPackageManager* packages = gachaPkgManager.Get();
    // `previous` is null on the first selection, and that counts as having no package to put away.
    const bool previousPackage = previous && !previous->isImage();
    if (next.isImage()) {
        // A package is put away only if the gacha being left had one; going from picture to
        // picture just loads the new name into the same view.
        if (previousPackage && packages) packages->InactivePackage(previous->gacha_id);
        if (GameImageView* bg = bgImageView.Get()) {
            bg->object()->SetActive(true);
            Handle<GameImageView> view(bg);
            LoadGachaPicture(bg, next.bg_image_name, [view](bool ok) {
                // The load may finish late, so the view is reached through a handle, and it is
                // resized only when there is a picture to fit.
                if (ok) FitToBox(view.Get());
            });
        }
        return;
    }
    if (GameImageView* bg = bgImageView.Get()) bg->object()->SetActive(false);
    if (packages == nullptr) return;
    // Package to package is a change, which deals with the old one as well. Coming from a picture
    // or from nothing, there is no old package and the new one is simply activated.
    if (previousPackage) packages->ChangePackage(next.gacha_id);
    else packages->ActivePackage(next.gacha_id);
}

void GachaTopPanelController::OnClick_IconDataView(const std::shared_ptr<MstGachaData>& gacha,
                                                   GachaIconDataView* icon) {
    if (!gacha) return;
    // The selection is dropped, not queued, while the packages are still loading: marker, rows and
    // background all stay as they are.
    if (GachaPackageManager* m = gachaPkgManager.Get(); m && !m->isGachaPackageReady()) return;
    const std::string close = CloseDateText(*gacha);
    // Must be written before UpdateUseItemDataView further down, which reads this label to learn
    // whether a closing date is shown.
    SetText(txtCloseData, close);
    if (Text* t = txtCloseData.Get()) t->object()->SetActive(!close.empty());
    SetText(txtGachaName, gacha->name);
    if (ButtonComponent* b = btnOpenModal.Get())
        b->object()->SetActive(gacha->gacha_type != GachaDraw::GachaType::Item);
    // mstGachaData still holds the gacha being left here, which is how ShowBackground knows what
    // to put away. It is replaced only at the end of this method.
    ShowBackground(mstGachaData, *gacha);

    useItemGachaShopDataList.clear();
    // All rows go back to the pool hidden before any is handed out. A gacha with fewer ways to
    // draw than the last one would otherwise keep the surplus rows on screen.
    for (const auto& h : gachaShopDataViews)
        if (GachaShopDataView* row = h.Get()) {
            row->object()->SetActive(false);
            row->object()->SetParent(trObjectPool.Get(), false);
        }
    const std::vector<GachaDraw::GachaShopDataPtr> entries = GachaDraw::EntriesOf(list, gacha->gacha_id);
    // Both sizes are cast to signed before subtracting. Five entries and three rows give 2; one
    // entry and three rows give -2, which becomes 0, where unsigned sizes would wrap to a huge
    // number.
    hiddenRows = std::max(0, static_cast<int32_t>(entries.size()) - static_cast<int32_t>(gachaShopDataViews.size()));
    if (hiddenRows > 0)
        AppDebug::Log("gacha " + std::to_string(gacha->gacha_id) + " has " + std::to_string(entries.size()) +
                          " ways to draw; the screen shows the first " + std::to_string(gachaShopDataViews.size()),
                      AppDebug::LogType::Develop);
    std::vector<GachaShopDataView*> shown;
    for (size_t i = 0; i < entries.size() && i < gachaShopDataViews.size(); ++i)
        if (GachaShopDataView* row = gachaShopDataViews[i].Get()) {
            row->Init(entries[i]);
            shown.push_back(row);
        }
    // Uses all entries, including those beyond the last row, so the header can cover a cost whose
    // button is not on screen.
    useItemGachaShopDataList = GachaDraw::DistinctCosts(entries);
    UpdateUseItemDataView();
    // Zero or one entry uses the single place, two or more the wide one.
    SceneObject* place = (entries.size() < 2 ? trOneShopParent : trAnyShopParent).Get();
    for (size_t i = 0; i < shown.size(); ++i) {
        GachaShopDataView* row = shown[i];
        row->object()->SetParent(place, false);
        // The several-row place lays its rows out side by side.
        const float x =
            shown.size() < 2 ? 0 : (static_cast<float>(i) - (static_cast<float>(shown.size()) - 1) / 2) * 340;
        // Rows are centred around 0 with a step of 340, their width of 320 plus a gap of 20. Three
        // rows stand at -340, 0 and 340, two at -170 and 170, and a single row at 0.
        row->object()->rect()->SetAnchoredPosition({x, 0});
        row->object()->SetActive(true);
        row->Show({});
    }
    // The old marker is hidden before the new one is shown. Selecting the same icon again
    // therefore leaves its marker on; the other order would switch it off.
    if (GachaIconDataView* old = selectIconDataView.Get()) old->HideMarker();
    mstGachaData = gacha;
    selectIconDataView = Handle<GachaIconDataView>(icon);
    if (icon != nullptr) icon->ShowMarker();
}

void GachaTopPanelController::UpdateUseItemDataView() {
    for (const auto& h : gachaUseItemDataViews)
        if (GachaUseItemDataView* v = h.Get()) v->object()->SetActive(false);
    // A missing label counts as empty, the same as a gacha without a closing date.
    const bool closeEmpty = txtCloseData.Get() == nullptr || txtCloseData.Get()->text().empty();
    // The plan is given the number of holdings views because its entries are used below as direct
    // indexes into them.
    const GachaDraw::HoldingsPlan plan =
        GachaDraw::PlanHoldings(useItemGachaShopDataList, gachaUseItemDataViews.size(), closeEmpty);
    for (size_t i = 0; i < plan.views.size(); ++i) {
        GachaUseItemDataView* v = gachaUseItemDataViews[i].Get();
        // A NONE entry leaves its view hidden, and the views after it keep their own positions.
        if (v == nullptr || plan.views[i].first == T::NONE) continue;
        v->object()->SetActive(true);
        v->Init(plan.views[i].first, plan.views[i].second);
    }
    SetActive(objGachaInfoBg, plan.secondBackground);
    // Height and second background change together, so that the header grows only when there is
    // something to fill the extra space.
    if (RectLayout* bg = trGachaInfoBg.Get())
        bg->SetSizeDelta(
            {bg->sizeDelta().x, plan.secondBackground ? gachaInfoBgSubActiveSize : gachaInfoBgDefaultSize});
    SetActive(objFriendPointGachaMessage, plan.friendPointMessage);
}

void GachaTopPanelController::SetGahcaUiPosition(float screenWidth, float screenHeight, float safeWidth) {
    // Despite its name, `tall` means a very wide landscape screen whose safe area is narrower than
    // the screen. 2340 by 1080 with a safe width of 2200 qualifies (ratio 2.17); 1920 by 1080 does
    // not (1.78), nor does a wide screen that is safe across its full width. Height and width are
    // tested before each is used as a divisor.
    const bool tall = screenHeight > 0 && screenWidth / screenHeight >= 1.8055556f && screenWidth > 0 &&
                      safeWidth / screenWidth < 1.0f;
    if (RectLayout* r = trGachaStartButtonsParent.Get())
        r->SetAnchoredPosition(
            {r->anchoredPosition().x, tall ? gachaStartButtonsSafeAreaY : gachaStartButtonsDefaultY});
    if (RectLayout* r = trGachaInfomationParent.Get())
        r->SetAnchoredPosition({r->anchoredPosition().x, tall ? gachaInformationSafeAreaY : gachaInformationDefaultY});
}

void GachaTopPanelController::GachaSelect(int32_t addIndex) {
    if (!mstGachaData || gachaIconDataViews.empty()) return;
    // If the current gacha is no longer in the list, stepping starts from the first icon.
    int32_t index = 0;
    for (size_t i = 0; i < list.openGachaList.size(); ++i)
        if (list.openGachaList[i]->gacha_id == mstGachaData->gacha_id) index = static_cast<int32_t>(i);
    const int32_t count = static_cast<int32_t>(gachaIconDataViews.size());
    const int32_t next = GachaDraw::StepIndex(index, addIndex, count);
    // The scroll position is optional: when StepScroll gives none, the column stays where the
    // player left it.
    if (auto scroll = GachaDraw::StepScroll(next, count))
        if (ScrollRect* s = gachaScrollRectComponent.Get()) s->SetVerticalNormalizedPosition(*scroll);
    // Selecting through the icon runs its callback into OnClick_IconDataView, so marker, rows and
    // mstGachaData are updated there and not here.
    if (GachaIconDataView* icon = gachaIconDataViews[static_cast<size_t>(next)].Get()) icon->OnSelect();
}

void GachaTopPanelController::OnClickOpenModal() {
    if (IsProcess(true, true, true) || !mstGachaData) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(GachaInfoModalDisplayOption::Make(mstGachaData->gacha_id));
}

void GachaTopPanelController::OnUpdate() {
    PanelController::OnUpdate();
    ScrollRect* scroll = gachaScrollRectComponent.Get();
    RectLayout* content = iconContent.Get();
    // The list scrolls only when its icons are taller than the view.
    const bool active = scroll != nullptr && content != nullptr &&
                        content->sizeDelta().y > scroll->object()->rect()->sizeDelta().y + 0.5f;
    // The half unit of slack in the test above keeps rounding from making a column that just fits
    // count as scrollable. In a view 420 high, four icons (400) do not scroll and five (500) do.
    // An inactive column passes 0, as it has no meaningful position.
    const auto [top, bottom] = GachaDraw::ArrowsFor(active, active ? scroll->verticalNormalizedPosition() : 0);
    SetActive(objArrowTop, top);
    SetActive(objArrowBottom, bottom);
}

// ---- templates ----

namespace {

SceneObject* BuildIcon(SceneObject* parent) {
    SceneObject* root = Box("GachaIconDataView", parent, 0, 0, 170, 90);
    auto* view = root->AddComponent<GachaIconDataView>();
    // The marker is 178 by 98 against the button's 170 by 90, which leaves a rim of 4 on each side
    // when it is switched on.
    view->objMarker = Panel("ObjMarker", root, 0, 0, 178, 98, Color{1, 0.85f, 0.3f, 1})->object();
    view->btnSelect = FlatButton("BtnGachaIcon", root, 0, 0, 170, 90, "", Color{0.2f, 0.22f, 0.35f, 1}, 16);
    SceneObject* pic = Box("IconImage", view->btnSelect.Get()->object(), 0, 0, 164, 84);
    view->iconImageView = PictureView(pic);
    view->txtName = Label("TxtName", view->btnSelect.Get()->object(), 0, 0, 160, 80, "", 18, Color::white());
    return root;
}

SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root = Box("GachaShopDataView", parent, 0, 0, 320, 150);
    auto* row = root->AddComponent<GachaShopDataView>();
    row->btnSelect = FlatButton("BtnGachaExec", root, 0, -20, 300, 96, "", Color{0.23f, 0.5f, 0.86f, 1}, 20);
    SceneObject* button = row->btnSelect.Get()->object();
    row->imgButton = button->GetComponent<Image>();
    row->txtExecCount = Label("TxtExecCount", button, 0, 22, 280, 36, "", 28, Color::white());
    // The cost: the paid-only line, or the stone or item with its number.
    SceneObject* paid = Box("ObjPaidStoneInfo", button, 0, -14, 280, 34);
    row->objPaidStoneInfo = paid;
    Label("PaidOnly", paid, -90, 0, 90, 30, "有償限定", 16, Color{1, 0.93f, 0.6f, 1});
    row->txtPaidNumber = Label("TxtPaidNumber", paid, 84, 0, 140, 30, "", 24, Color::white(), TextAnchor::MiddleLeft);
    SceneObject* info = Box("ObjUseItemInfo", button, 0, -14, 280, 34);
    row->objUseItemInfo = info;
    row->txtUseItemNumber =
        Label("TxtUseItemNumber", info, 84, 0, 140, 30, "", 24, Color::white(), TextAnchor::MiddleLeft);
    // The stone and coin marks hang from the button itself and not from a cost line, because the
    // stone mark is used with both the paid line and the ordinary one. Turning the square by 45
    // degrees makes it a diamond.
    row->objUseItemStone = Panel("ObjUseItemStone", button, -10, -14, 22, 22, Color{0.7f, 0.95f, 1, 1})->object();
    row->objUseItemStone.Get()->transform()->SetLocalEulerAngles({0, 0, 45});
    row->objUseItemCoin = Panel("ObjUseItemCoin", button, -10, -14, 22, 22, Color{1, 0.85f, 0.3f, 1})->object();
    SceneObject* itemIcon = Box("ObjItemIcon", button, -14, -14, 34, 34);
    row->objItemIcon = itemIcon;
    row->useItemItemInfoView = ItemIcon(itemIcon, 0, 0, 30);
    // Greyed when no draw is left today.
    Image* grey = Panel("ImgGrayOut", root, 0, -20, 300, 96, Color{0.1f, 0.1f, 0.12f, 0.75f});
    row->imgButtonGrayOut = grey;
    // Three objects end up in grayOuts: this cover, its message and the balloon's cover. Init
    // switches them together, so any further part of the greyed look belongs in this list too.
    row->grayOuts.emplace_back(grey->object());
    row->grayOuts.emplace_back(
        Label("TxtGrayOut", grey->object(), 0, 0, 280, 40, "本日の回数上限", 22, Color::white())->object());
    // The balloon above the button.
    SceneObject* balloon = Box("ObjBalloonRoot", root, 0, 50, 144, 40);
    // The balloon spans 30 to 70 vertically and the button -68 to 28, so the two do not overlap. A
    // greyed balloon cover stays invisible when the balloon root is off, because it is a child of
    // it.
    row->objBalloonRoot = balloon;
    Image* frame = Panel("TrBalloonFrame", balloon, 0, 0, 144, 40, Color{1, 0.97f, 0.88f, 1});
    row->trBalloonFrame = frame->object()->rect();
    Image* frameGrey = Panel("TrBalloonGrayOut", balloon, 0, 0, 144, 40, Color{0.1f, 0.1f, 0.12f, 0.6f});
    row->trBalloonGrayOut = frameGrey->object()->rect();
    row->grayOuts.emplace_back(frameGrey->object());
    // The label is a fixed 400 wide while the frame behind it is resized to the text by
    // SetBalloonText.
    row->txtBalloon = Label("TxtBalloon", balloon, 0, 0, 400, 36, "", GachaShopDataView::kBalloonFontSize,
                            Color{0.75f, 0.2f, 0.3f, 1});
    return root;
}

SceneObject* BuildUseItem(SceneObject* parent, float x, GachaTopPanelController& ctrl) {
    SceneObject* root = Box("GachaUseItemDataView", parent, x, 0, 130, 60);
    auto* v = root->AddComponent<GachaUseItemDataView>();
    v->useItemInfoView = ItemIcon(root, -42, 0, 40);
    v->txtCoinType =
        Label("TxtCoinType", root, 25, 14, 80, 22, "", 14, Color{1, 0.9f, 0.55f, 1}, TextAnchor::MiddleLeft);
    v->txtItemCount = Label("TxtItemCount", root, 25, -10, 80, 28, "", 20, Color::white(), TextAnchor::MiddleLeft);
    // Views register themselves in the order they are built, and UpdateUseItemDataView fills them
    // by index, so build order is the order on screen from left to right.
    ctrl.gachaUseItemDataViews.emplace_back(v);
    return root;
}

SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("GachaTopPanel", parent);
    auto* ctrl = root->AddComponent<GachaTopPanelController>();
    Panel("Backdrop", root, 0, 0, 1200, 750, Color{0.14f, 0.12f, 0.24f, 1});
    // The selected gacha's background: a picture, or its package.
    SceneObject* packages = Box("GachaPackageManager", root, 90, 0, 1020, 750);
    ctrl->objPackageRoot = packages;
    ctrl->gachaPkgManager = packages->AddComponent<GachaPackageManager>();
    SceneObject* bg = Box("BgImage", root, 90, 0, 1020, 750);
    ctrl->bgImageView = PictureView(bg);
    // Ends where the holdings header (below) begins, so that a long name is
    // cut at its box rather than running under the header.
    ctrl->txtGachaName = Label("TxtGachaName", root, -160, 240, 360, 50, "", 30, Color::white());
    ctrl->objEmpty =
        Label("TxtEmpty", root, 90, 0, 700, 60, "開催中のガチャはありません", 30, Color::white())->object();
    // The column of icons.
    Panel("IconColumn", root, -510, 0, 190, 750, Color{0.08f, 0.07f, 0.15f, 0.85f});
    ScrollRect* scroll = GachaViewKit::VerticalScroll("IconScroll", root, -510, -80, 180, 420);
    ctrl->iconContent = scroll->content;
    ctrl->gachaScrollRectComponent = scroll;
    // The column's view reaches from -290 to 130, so the arrows at 145 and -305 sit 15 beyond its
    // ends.
    ctrl->objArrowTop = Label("ObjArrowTop", root, -510, 145, 60, 24, "▲", 20, Color::white())->object();
    ctrl->objArrowBottom = Label("ObjArrowBottom", root, -510, -305, 60, 24, "▼", 20, Color::white())->object();
    ctrl->btnPrev = FlatButton("BtnGachaPrev", root, -370, 0, 50, 80, "◀", Color{0.1f, 0.1f, 0.2f, 0.7f}, 22);
    ctrl->btnNext = FlatButton("BtnGachaNext", root, 550, 0, 50, 80, "▶", Color{0.1f, 0.1f, 0.2f, 0.7f}, 22);
    // The holdings header, top right.
    SceneObject* header = Box("TrGachaInfoBg", root, 300, 235, 560, GachaTopPanelController::gachaInfoBgDefaultSize);
    ctrl->trGachaInfoBg = header->rect();
    Panel("InfoBg", header, 0, 0, 560, 105, Color{0.05f, 0.05f, 0.1f, 0.8f});
    // This is the background that UpdateUseItemDataView turns on with the larger header height;
    // InfoBg beneath it always stays on.
    ctrl->objGachaInfoBg = Panel("ObjGachaInfoBg", header, 0, 0, 560, 100, Color{0.25f, 0.15f, 0.35f, 0.8f})->object();
    // The four views stand at -210, -70, 70 and 210. At 130 wide they leave gaps of 10 and stay
    // within the header's 560.
    for (int i = 0; i < 4; ++i) BuildUseItem(header, -210 + 140 * static_cast<float>(i), *ctrl);
    // The information block under the header: closing date and the rates button.
    // Placed from the top of the area under the holdings.
    SceneObject* infoArea = Box("InformationArea", root, 300, 235, 560, 10);
    SceneObject* info = Box("TrGachaInfomationParent", infoArea, 0, 0, 560, 60);
    // Anchoring to the top edge makes the y set here, and later by SetGahcaUiPosition, an offset
    // from the top of the area, whatever its height.
    info->rect()->SetAnchorMin({0.5f, 1});
    info->rect()->SetAnchorMax({0.5f, 1});
    info->rect()->SetAnchoredPosition({0, GachaTopPanelController::gachaInformationDefaultY});
    ctrl->trGachaInfomationParent = info->rect();
    ctrl->txtCloseData = Label("TxtCloseData", info, -110, 0, 320, 40, "", 22, Color::white(), TextAnchor::MiddleLeft);
    ctrl->btnOpenModal =
        FlatButton("BtnOpenModal", info, 190, 0, 170, 48, "提供割合", Color{0.85f, 0.3f, 0.45f, 1}, 20);
    ctrl->objFriendPointGachaMessage = Label("ObjFriendPointGachaMessage", root, 90, -25, 700, 36,
                                             "フレンドポイントで引けるガチャです", 22, Color{1, 0.95f, 0.7f, 1})
                                           ->object();
    // The row buttons, at the bottom.
    // Placed from the bottom of the area above the footer.
    SceneObject* buttonArea = Box("StartButtonsArea", root, 90, -270, 1020, 10);
    SceneObject* buttons = Box("TrGachaStartButtonsParent", buttonArea, 0, 0, 1020, 160);
    // Anchors and pivot are all at the bottom edge, so the y value is the distance of the buttons'
    // lower edge from the bottom of the area. Changing the pivot alone would shift both layouts by
    // part of the block's height.
    buttons->rect()->SetAnchorMin({0.5f, 0});
    buttons->rect()->SetAnchorMax({0.5f, 0});
    buttons->rect()->SetPivot({0.5f, 0});
    buttons->rect()->SetAnchoredPosition({0, GachaTopPanelController::gachaStartButtonsDefaultY});
    ctrl->trGachaStartButtonsParent = buttons->rect();
    // Three rows of 320 with two gaps of 20 take 1000, which fits in this width of 1020. A larger
    // pool would need a wider place or a smaller step.
    ctrl->trAnyShopParent = Box("TrAnyShopParent", buttons, 0, 0, 1020, 160);
    ctrl->trOneShopParent = Box("TrOneShopParent", buttons, 0, 0, 340, 160);
    SceneObject* pool = Box("TrObjectPool", root, 0, 0, 10, 10);
    // The pool itself is inactive, so a row parked in it cannot appear even if its own active flag
    // is left on.
    pool->SetActive(false);
    ctrl->trObjectPool = pool;
    return root;
}

}  // namespace

void GachaTopPanelController::RegisterTemplate(TemplateRegistry& templates) {
    RegisterOnce(templates, GachaIconDataView::kPrefabPath, BuildIcon);
    RegisterOnce(templates, GachaShopDataView::kPrefabPath, BuildRow);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::GACHA_TOP);
    // Registers the panel only if its path is still free, so calling this twice does no harm. The
    // holdings views have no template of their own, because BuildPanel creates them directly.
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
