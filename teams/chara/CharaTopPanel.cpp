/*
 * Builds and runs the panel that lists the displayable characters as a sideways scrolling grid of
 * banners, with a sort key, an order and an owned-only filter. When it is shown,
 * ViewActionInstantiate creates the banners, binds the buttons, sorts and then filters. One pass
 * fills both the banner list and the record list; a sort reorders the records and then moves the
 * banners' scene objects to match by chara id. The member isAll holds what the next filter call
 * will apply, not what is on screen.
 */
#include "teams/chara/CharaTopPanel.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "cards/CardTopPanels.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppGame.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/badge/BadgeManager.h"
#include "teams/CharaLongDataView.h"
#include "ui/basic/ButtonComponent.h"

namespace {

void SetCaption(const Handle<ButtonComponent>& button, const std::string& caption) {
    if (ButtonComponent* b = button.Get())
        if (Text* t = CardViewKit::ButtonLabel(b)) t->SetText(caption);
}

constexpr float kPitch = CharaLongDataView::kWidth + 14;

SceneObject* BuildCharaTop(SceneObject* parentObject) {
    using namespace CardViewKit;
    SceneObject* root = Fill("CharaTopPanel", parentObject);
    auto* ctrl = root->AddComponent<CharaTopPanelController>();
    CardPanels::Chrome chrome = CardPanels::Decorate(root);
    ctrl->btnBack = chrome.back;
    chrome.title->SetText("キャラクター");
    chrome.subtitle->SetText("キャラクターを選んでプロフィールを見よう");
    ctrl->btnOpenedSort = FlatButton("BtnOpenedSort", root, 180, 262, 200, 50, "", Color{0.45f, 0.6f, 0.82f, 1}, 22);
    ctrl->btnSort = FlatButton("BtnSort", root, 390, 262, 190, 50, "", Color{0.86f, 0.45f, 0.6f, 1}, 22);
    ctrl->btnOrder = FlatButton("BtnOrder", root, 535, 262, 110, 50, "", Color{0.5f, 0.5f, 0.62f, 1}, 20);

    // Two rows of banners that scroll sideways.
    SceneObject* view = Box("Viewport", root, 0, -72, 1180, 2 * CharaLongDataView::kHeight + 20);
    view->AddComponent<RectMask2D>();
    Panel("Catcher", view, 0, 0, 1180, 2 * CharaLongDataView::kHeight + 20, Color{0, 0, 0, 0}, true);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* content = Box("Content", view, 0, 0, 1180, 2 * CharaLongDataView::kHeight + 14);
    // Pivot and anchors sit at the middle of the left edge, so the content starts 8 units inside
    // the viewport whatever its width.
    content->rect()->SetPivot({0, 0.5f});
    content->rect()->SetAnchorMin({0, 0.5f});
    content->rect()->SetAnchorMax({0, 0.5f});
    content->rect()->SetAnchoredPosition({8, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {CharaLongDataView::kWidth, CharaLongDataView::kHeight};
    // kPitch less the banner width is 14, the same gap as between the rows.
    grid->spacing = {kPitch - CharaLongDataView::kWidth, 14};
    // Fills column by column: sibling 0 is at the top left, 1 below it, and 2 at the top of the
    // next column.
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    scroll->content = content->rect();
    ctrl->parent = content;
    return root;
}

}  // namespace

void CharaTopPanelController::ViewActionInstantiate() {
    CreateBanners();
    BindButtons();
    // An empty setting list marks the first showing. SortedList then stores two settings, as
    // ListSettings returns a non-empty list for both keys this panel uses.
    if (sortSettingList.empty()) {
        isAll = true;
        SortedList(CHARA_SORT_TYPE::TRUST_RANK, SORT_ORDER::DESCEND);
    } else {
        // Shown again: the switch below restores the state of the last visit.
        isAll = !isAll;
        SortedList(sortSettingList.front().sortType, sortSettingList.front().order);
    }
    // Has to follow CreateBanners, as the filter works on the banners in charaDataViewList.
    SetViewFilter();
    PanelController::ViewActionInstantiate();
}

void CharaTopPanelController::CreateBanners() {
    SceneObject* content = parent.Get();
    Engine* engine = Engine::current();
    charaDataViewList.clear();
    userCharaDataList.clear();
    if (content == nullptr || engine == nullptr) return;
    // Loops over a copy, because destroying a child may change the list being walked.
    for (SceneObject* child : std::vector<SceneObject*>(content->children())) child->Destroy();
    const std::vector<int32_t> newIds = AppMgrs::badge().charaIds();
    const auto& owned = UserDataPack::instance().chara();
    // Declared outside the try block so that the table stays available to the loop below. If
    // reading it fails, both lists stay empty and the panel still opens, without banners.
    decltype(MasterTables::instance().chara()) charas;
    try {
        charas = MasterTables::instance().chara();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara could not be read", e);
        return;
    }
    if (!charas) return;
    Handle<CharaTopPanelController> self(this);
    // Each banner made here gets exactly one record. A chara that is not displayed, or whose
    // banner cannot be created, gets neither, so the two lists cover the same ids.
    for (const auto& [id, chara] : *charas) {
        if (!chara || !chara->is_display) continue;
        auto* banner = engine->templates().Instantiate<CharaLongDataView>(
            std::string(DEFINE_PREFAB::PARTS::CHARA::CHARA_LONG_DATA_VIEW), content);
        if (banner == nullptr) continue;
        const bool isNew = std::find(newIds.begin(), newIds.end(), chara->chara_id) != newIds.end();
        banner->Init(
            chara->chara_id,
            [self](CharaLongDataView& b) {
                if (CharaTopPanelController* p = self.Get()) p->OnSelectChara(b);
            },
            isNew);
        banner->SetActiveStatusView(true);
        charaDataViewList.emplace_back(banner);
        const auto it = owned.find(chara->chara_id);
        // A character not owned sorts as a record with every number 0.
        userCharaDataList.push_back(it != owned.end()
                                        ? it->second
                                        : std::make_shared<UserCharaData>(chara->chara_id, 0, 0, 0, 0, 0, 0, 0, 0, ""));
    }
}

void CharaTopPanelController::BindButtons() {
    // The callbacks hold a handle instead of this, and do nothing if the panel is gone when the
    // tap arrives.
    Handle<CharaTopPanelController> self(this);
    auto bind = [self](const Handle<ButtonComponent>& button, void (CharaTopPanelController::*on)()) {
        if (ButtonComponent* b = button.Get())
            b->BtnInit([self, on] {
                if (CharaTopPanelController* p = self.Get()) (p->*on)();
            });
    };
    bind(btnOpenedSort, &CharaTopPanelController::SetViewFilter);
    bind(btnSort, &CharaTopPanelController::OnClickSort);
    bind(btnOrder, &CharaTopPanelController::OnClickOrder);
    CardPanels::BindBack(this, btnBack.Get());
}

// Stores the settings, updates both captions and puts the banners in the new order. Charas not
// owned tie at 0 for either key, and the second key then orders them by ascending id in both
// directions: 7, 3 and 12 become 3, 7, 12.
void CharaTopPanelController::SortedList(CHARA_SORT_TYPE type, SORT_ORDER order) {
    sortSettingList = CharaSortLogic::ListSettings(type, order);
    const auto& names = CharaSortLogic::sortNameDic();
    const auto name = names.find(type);
    SetCaption(btnSort, name != names.end() ? name->second : "");
    const auto& orders = DEFINE_APP::COMMON::SORT_ORDER_NAME();
    const auto orderName = orders.find(order);
    SetCaption(btnOrder, orderName != orders.end() ? orderName->second : "");

    CharaSortLogic::GetMultiSortedUserCharaDataList(userCharaDataList, sortSettingList);
    // After the sort an index no longer means the same chara in both lists, so banners are found
    // by id. Going upwards matters: placing a banner at i pushes back only those not yet placed.
    for (size_t i = 0; i < userCharaDataList.size(); ++i) {
        const int32_t id = userCharaDataList[i]->chara_id();
        for (const auto& handle : charaDataViewList) {
            if (CharaLongDataView* banner = handle.Get(); banner && banner->charaId() == id) {
                banner->object()->SetSiblingIndex(static_cast<int32_t>(i));
                break;
            }
        }
    }
    // Kept for the two tap handlers, each of which changes one of these values and passes the
    // other on unchanged.
    sortType = type;
    sortOrder = order;
}

void CharaTopPanelController::OnClickSort() {
    if (IsProcess(true, true, true)) return;
    // Switches between power and trust rank only; the chara id serves as the tie-breaker and is
    // never the main key here.
    SortedList(sortType == CHARA_SORT_TYPE::POWER ? CHARA_SORT_TYPE::TRUST_RANK : CHARA_SORT_TYPE::POWER, sortOrder);
}

void CharaTopPanelController::OnClickOrder() {
    if (IsProcess(true, true, true)) return;
    SortedList(sortType, sortOrder == SORT_ORDER::ASCEND ? SORT_ORDER::DESCEND : SORT_ORDER::ASCEND);
}

// Serves both as the tap handler and as the last sorting-out step of a showing. With isAll true it
// shows every banner and leaves false, so the next tap hides the charas not owned.
void CharaTopPanelController::SetViewFilter() {
    SetCaption(btnOpenedSort, isAll ? "すべて" : "解放済みのみ");
    for (const auto& handle : charaDataViewList) {
        CharaLongDataView* banner = handle.Get();
        if (banner == nullptr) continue;
        // Hidden banners keep their sibling index, so showing them again needs no new sort.
        banner->object()->SetActive(isAll || banner->isHave());
    }
    isAll = !isAll;
}

void CharaTopPanelController::OnSelectChara(CharaLongDataView& banner) {
    if (IsProcess(true, true, true)) return;
    auto option = std::make_shared<CharaProfilePanelDisplayOption>();
    option->charaId = banner.charaId();
    CardPanels::Open(this, option);
}

// Reads the scene children, because SortedList moves only those: charaDataViewList stays in the
// order of creation. Children without a banner component are left out.
std::vector<CharaLongDataView*> CharaTopPanelController::BannersInOrder() const {
    std::vector<CharaLongDataView*> out;
    if (SceneObject* content = parent.Get())
        for (SceneObject* child : content->children())
            if (auto* banner = child->GetComponent<CharaLongDataView>()) out.push_back(banner);
    return out;
}

void CharaTopPanelController::RegisterTemplate(TemplateRegistry& templates) {
    // The banner template is registered along with the panel, since CreateBanners instantiates
    // banners from the registry.
    CharaLongDataView::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::CHARA_TOP);
    if (!templates.Contains(path)) templates.Register(path, BuildCharaTop);
}
