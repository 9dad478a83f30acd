/*
 * Lets the player pick which owned characters stay in a room and sends the choice on when it has
 * changed. ViewActionPrep reads the room's present characters; ViewActionInstantiate builds the
 * views and replays those ids through UpdateCharaSelectView, which also handles later taps. The
 * present and the chosen ids are both kept in ascending order so that they can be compared
 * directly. The builders at the end create the widgets that the controller wires up when the modal
 * opens, so the templates have to be registered before that.
 */
#include "room/life/RoomCharaSelect.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "data/define/DefineAppGame.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/nav/PreDownload.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/access/DefineAppApi.h"
#include "net/download/ResourceDownLoad.h"
#include "room/life/RoomCharaViewKit.h"
#include "room/life/RoomCostume.h"
#include "teams/CharaLongDataView.h"
#include "teams/chara/CharaModalKit.h"
#include "ui/basic/ButtonComponent.h"

// ---- option -----------------------------------------------------------------

std::shared_ptr<RoomCharaSelectModalDisplayOption> RoomCharaSelectModalDisplayOption::Make(
    RoomContext* context, int32_t roomId, std::function<void()> onSelectChara) {
    std::shared_ptr<RoomCharaSelectModalDisplayOption> o(new RoomCharaSelectModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->Context = context;
    o->RoomId = roomId;
    o->OnSelectChara = std::move(onSelectChara);
    o->SetValue(ModalController::kTitleKey, std::string(RoomCharaSelectModalController::kTitle));
    // The cancel handler is empty, so it does not run onSelectChara itself; that callback is
    // started from the controller's Close.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    cancel->SetModalDisplayOption(o);
    return o;
}

// ---- one character ----------------------------------------------------------

void RoomCharaSelectDataView::Init(int32_t charaId) {
    // Views are reused: Sort and the slot row call Init again with another id. The button reads
    // CharaId when pressed, so a tap reports the character shown at that moment.
    CharaId = charaId;
    Handle<RoomCharaSelectDataView> self(this);
    if (ButtonComponent* b = btn.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get()) v->Select();
        });
    if (CharaIconDataView* icon = charaIconDataView.Get()) icon->Init(charaId);
}

void RoomCharaSelectDataView::SetLocalScale(float scale) {
    // Only the inner scaler shrinks while the root keeps its size, so the grid and the slot
    // spacing are unaffected. At 0.9 the 104 wide content shows 93.6 wide.
    if (SceneObject* s = scaler.Get()) s->transform()->SetLocalScale({scale, scale, 1});
}

void RoomCharaSelectDataView::SetCheckMarkEnable(bool isSelected) { CardViewKit::SetActive(checkMark, isSelected); }

void RoomCharaSelectDataView::Select() {
    // The modal assigns onSelect after Init in the owned list, which works because it is read
    // here, at press time.
    if (onSelect) onSelect(CharaId);
}

// ---- the modal --------------------------------------------------------------

AppValue RoomCharaSelectModalController::ChangeCharaParams(int32_t roomId, std::vector<int32_t> charaIds) {
    // The list is a by-value copy, so sorting it leaves the caller's order alone. Each slot number
    // gets a key, and unused ones hold an empty string: {7, 3} becomes "1": "3", "2": "7" and ""
    // for the rest. Ids beyond kMaxCount are not sent.
    std::sort(charaIds.begin(), charaIds.end());
    AppValue ids = AppValue::NewMap();
    for (int n = 1; n <= kMaxCount; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        ids.map()->set(std::to_string(n), AppValue(i < charaIds.size() ? std::to_string(charaIds[i]) : std::string()));
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("room_id", AppValue(roomId));
    params.map()->set("chara_ids", std::move(ids));
    return params;
}

std::vector<int32_t> RoomCharaSelectModalController::RoomCharaIds(int32_t roomId) {
    std::vector<int32_t> ids = RoomCostumeModalController::RoomCharaIdsInSlotOrder(roomId);
    // Slot order is given up on purpose for id order, the order the edited selection is kept in;
    // otherwise IsChanged would see a difference where only the order differs.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int32_t> RoomCharaSelectModalController::SortedCharaIds(std::vector<int32_t> ids, bool isSortCharacter,
                                                                    bool isAscending) {
    if (isSortCharacter) {
        std::sort(ids.begin(), ids.end());
        if (!isAscending) std::reverse(ids.begin(), ids.end());
        return ids;
    }
    const auto& charas = UserDataPack::instance().chara();
    auto acquired = [&](int32_t id) {
        const auto it = charas.find(id);
        // An id without a record counts as acquired at the latest possible date, so it comes last
        // in ascending order and first in descending order.
        return it != charas.end() && it->second ? it->second->createdAt() : DateTime::MaxValue;
    };
    std::sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) {
        const DateTime da = acquired(a), db = acquired(b);
        if (da != db) return isAscending ? da < db : db < da;
        // Characters with equal dates go by lower id in both directions: 4 comes before 9 whether
        // ascending or descending. Without this their order would be unspecified, as std::sort is
        // not stable.
        return a < b;
    });
    return ids;
}

void RoomCharaSelectModalController::ViewActionPrep() {
    opt = GetOption<RoomCharaSelectModalDisplayOption>();
    if (opt) {
        // This is the baseline IsChanged compares with. It is filled before the views exist and is
        // not touched by taps.
        currentSelectedCharaIdList = RoomCharaIds(opt->RoomId);
        if (const std::shared_ptr<IPreDownload>& set = opt->preDownload()) {
            // Icons are prepared here for the room's present characters only, and only if the
            // option carries a pre-download set with a keeper. The base class's own preparation
            // follows after these requests.
            if (std::shared_ptr<ResourceDownLoad> download = set->keeper())
                for (int32_t id : currentSelectedCharaIdList) CharaIconDataView::Prepare(*download, id);
        }
    }
    ModalController::ViewActionPrep();
}

void RoomCharaSelectModalController::ViewActionInstantiate() {
    Handle<RoomCharaSelectModalController> self(this);
    if (ButtonComponent* b = btnSort.Get())
        b->BtnInit([self] {
            // Flips the sort key and keeps the direction; the reverse button below does the
            // opposite. Presses are ignored while IsProcess returns true.
            if (auto* m = self.Get(); m && !m->IsProcess(false, true, true))
                m->Sort(!m->isSortCharacter, m->isAscending);
        });
    if (ButtonComponent* b = btnReverseOrder.Get())
        b->BtnInit([self] {
            if (auto* m = self.Get(); m && !m->IsProcess(false, true, true))
                m->Sort(m->isSortCharacter, !m->isAscending);
        });
    if (ButtonComponent* b = btnDone.Get())
        b->BtnInit([self] {
            if (auto* m = self.Get(); m && !m->IsProcess(false, true, true)) m->OnClickDone();
        });

    Engine* engine = Engine::current();
    // One toggle serves both the owned list and the slot row. A tap on a filled slot therefore
    // takes that character out, since its id is already in the selection.
    auto toggle = [self](int32_t id) {
        if (auto* m = self.Get()) m->UpdateCharaSelectView(id);
    };
    charaIdList.clear();
    for (const auto& [id, chara] : UserDataPack::instance().chara())
        if (chara) charaIdList.push_back(id);
    if (engine != nullptr) {
        if (SceneObject* parent = charaListParent.Get()) {
            for (int32_t id : charaIdList) {
                auto* view = engine->templates().Instantiate<RoomCharaSelectDataView>(
                    RoomCharaSelectDataView::kPrefabPath, parent);
                // A view that could not be created is skipped, so the view list can be shorter
                // than charaIdList; later loops go by the views and check the index against the
                // ids.
                if (view == nullptr) continue;
                view->SetLocalScale(0.95f);
                view->Init(id);
                view->onSelect = toggle;
                view->object()->SetActive(true);
                charaDataViewList.push_back(view);
            }
        }
        if (SceneObject* parent = selectedCharaListParent.Get()) {
            // Integer division puts the middle slot at 0: with five slots, i = 0 sits two pitches
            // to the left and i = 4 two to the right. BuildModal places the plates by the same
            // formula, so the two must change together.
            for (int i = 0; i < kMaxCount; ++i) {
                auto* view = engine->templates().Instantiate<RoomCharaSelectDataView>(
                    RoomCharaSelectDataView::kPrefabPath, parent);
                if (view == nullptr) continue;
                view->SetLocalScale(0.9f);
                view->SetCheckMarkEnable(false);
                // Each slot view sits on its own plate of the row.
                view->object()->rect()->SetAnchoredPosition({kSlotPitch * static_cast<float>(i - kMaxCount / 2), 0});
                view->onSelect = toggle;
                // Slots stay hidden until UpdateCharaSelectView finds a chosen character for them.
                view->object()->SetActive(false);
                charaSelectedDataViewList.push_back(view);
            }
        }
    }
    // Each call is a toggle, so this relies on selectedCharaIdList being empty at the start; an id
    // already in it would be removed instead of added.
    for (int32_t id : currentSelectedCharaIdList) UpdateCharaSelectView(id);
    // The views were created in the user data's order. This gives them their sorted characters and
    // also writes the two button titles, so it has to come after the views are built.
    Sort(isSortCharacter, isAscending);
    ModalController::ViewActionInstantiate();
}

void RoomCharaSelectModalController::UpdateCharaSelectView(int32_t charaId) {
    // A tap on a chosen character removes it and a tap on another adds it. When the row is full, a
    // new character is ignored and the selection stays as it was.
    const auto it = std::find(selectedCharaIdList.begin(), selectedCharaIdList.end(), charaId);
    if (it != selectedCharaIdList.end()) {
        // At least one character stays in the room.
        if (selectedCharaIdList.size() > 1) selectedCharaIdList.erase(it);
    } else if (static_cast<int>(selectedCharaIdList.size()) < kMaxCount) {
        selectedCharaIdList.push_back(charaId);
    }
    // Removing 3 from {3, 8} and adding it back gives {8, 3}; sorting restores {3, 8}, which
    // counts as unchanged.
    std::sort(selectedCharaIdList.begin(), selectedCharaIdList.end());
    RefreshCheckMarks();
    // Slots are refilled from the left, so a removal closes the gap, and those past the end of the
    // selection are hidden.
    for (size_t i = 0; i < charaSelectedDataViewList.size(); ++i) {
        RoomCharaSelectDataView* slot = charaSelectedDataViewList[i].Get();
        if (slot == nullptr) continue;
        if (i < selectedCharaIdList.size()) {
            slot->Init(selectedCharaIdList[i]);
            slot->object()->SetActive(true);
        } else {
            slot->object()->SetActive(false);
        }
    }
}

void RoomCharaSelectModalController::RefreshCheckMarks() {
    for (const auto& handle : charaDataViewList) {
        // Matching goes by the id a view shows now, not by its position, so the marks stay right
        // whatever the sort order.
        if (RoomCharaSelectDataView* view = handle.Get())
            view->SetCheckMarkEnable(std::find(selectedCharaIdList.begin(), selectedCharaIdList.end(), view->CharaId) !=
                                     selectedCharaIdList.end());
    }
}

void RoomCharaSelectModalController::Sort(bool sortCharacter, bool ascending) {
    isSortCharacter = sortCharacter;
    isAscending = ascending;
    // The list is moved into the by-value parameter and comes back sorted, so the ids are not
    // copied on the way in.
    charaIdList = SortedCharaIds(std::move(charaIdList), isSortCharacter, isAscending);
    CardViewKit::SetText(btnSortTitle, isSortCharacter ? kSortChara : kSortAcquired);
    const auto& names = DEFINE_APP::COMMON::SORT_ORDER_NAME();
    const auto name =
        names.find(isAscending ? DEFINE_APP::COMMON::SORT_ORDER::ASCEND : DEFINE_APP::COMMON::SORT_ORDER::DESCEND);
    CardViewKit::SetText(btnOrderTitle, name != names.end() ? name->second : std::string());
    // The view objects keep their places in the grid and take on new characters, so sorting
    // creates and destroys no views.
    for (size_t i = 0; i < charaDataViewList.size(); ++i) {
        RoomCharaSelectDataView* view = charaDataViewList[i].Get();
        if (view == nullptr) continue;
        if (i < charaIdList.size()) {
            view->Init(charaIdList[i]);
            view->object()->SetActive(true);
        } else {
            view->object()->SetActive(false);
        }
    }
    // The loop above has given the views other characters, so marks set earlier may now sit on the
    // wrong ones.
    RefreshCheckMarks();
}

// Vector equality depends on order, which is why both lists must stay in ascending id order.
bool RoomCharaSelectModalController::IsChanged() const { return selectedCharaIdList != currentSelectedCharaIdList; }

void RoomCharaSelectModalController::OnClickDone() {
    if (!opt) return;
    // With nothing changed no request is sent, but the modal still goes through Close, so
    // OnSelectChara runs in this case too.
    if (!IsChanged()) {
        Close();
        return;
    }
    // Closing is left to the callback given to SendChange. It holds a handle because the modal may
    // be gone by the time it runs.
    Handle<RoomCharaSelectModalController> self(this);
    RoomCharaViewKit::SendChange(DEFINE_APP::API::ROOM_STATUS_CHANGE_CHARA,
                                 ChangeCharaParams(opt->RoomId, selectedCharaIdList), "user_chara,user_room_deck",
                                 [self] {
                                     if (auto* m = self.Get()) m->Close();
                                 });
}

void RoomCharaSelectModalController::Close() {
    // The callback is copied out first, so the closure given to HideModal depends on neither this
    // controller nor its option still being there.
    std::function<void()> after = opt ? opt->OnSelectChara : std::function<void()>();
    HideModal([after] {
        if (after) after();
    });
}

// ---- templates --------------------------------------------------------------

namespace {

using namespace CardViewKit;

// Shared by the character view, the slot plates and the grid cells, so that they keep the same
// size.
constexpr float kCell = 104;

SceneObject* BuildCharaView(SceneObject* parent) {
    SceneObject* root = Box("RoomCharaSelectDataView", parent, 0, 0, kCell, kCell);
    auto* view = root->AddComponent<RoomCharaSelectDataView>();
    SceneObject* scaler = Box("Scaler", root, 0, 0, kCell, kCell);
    view->scaler = scaler;
    if (Engine* engine = Engine::current()) {
        // The icon is instantiated by its path on the next line, so its template has to be
        // registered first.
        CharaIconDataView::RegisterTemplate(engine->templates());
        if (auto* icon = engine->templates().Instantiate<CharaIconDataView>(CharaIconDataView::kPrefabPath, scaler))
            view->charaIconDataView = icon;
    }
    // The whole view takes the press.
    Image* catcher = Panel("Btn", scaler, 0, 0, kCell, kCell, Color{0, 0, 0, 0}, true);
    view->btn = catcher->object()->AddComponent<ButtonComponent>();
    SceneObject* mark = Badge("CheckMark", scaler, 30, 30, 40, 40, "✓", kAccent, 24);
    // The mark starts hidden; SetCheckMarkEnable shows it for chosen characters.
    mark->SetActive(false);
    view->checkMark = mark;
    return root;
}

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("RoomCharaSelectModal", parent);
    // The controller is added before the window because Window takes it as an argument. The fields
    // filled below are what ViewActionInstantiate later reads.
    auto* ctrl = root->AddComponent<RoomCharaSelectModalController>();
    SceneObject* w = RoomCharaViewKit::Window(*ctrl, root, 1000, 690, 310);

    // The chosen ones, at most five, in a row of slots.
    Label("SelectedCaption", w, -330, 250, 300, 36, "ルームにいるキャラクター", 20, kInk, TextAnchor::MiddleLeft);
    Panel("SelectedPlate", w, 0, 175, 900, 120, Color{0.9f, 0.88f, 0.84f, 1});
    for (int i = 0; i < RoomCharaSelectModalController::kMaxCount; ++i)
        Panel("Slot" + std::to_string(i + 1), w,
              RoomCharaSelectModalController::kSlotPitch *
                  static_cast<float>(i - RoomCharaSelectModalController::kMaxCount / 2),
              175, kCell, kCell, Color{0.8f, 0.78f, 0.74f, 1});
    // Centred on the same point as the plates, so slot views positioned relative to this parent
    // land on them.
    ctrl->selectedCharaListParent = Box("SelectedCharaListParent", w, 0, 175, 650, kCell);

    // Every owned character, in rows of seven.
    Label("ListCaption", w, -330, 90, 300, 36, "所持キャラクター", 20, kInk, TextAnchor::MiddleLeft);
    // Both sort buttons are built with empty labels; Sort writes the texts through the label
    // handles kept here.
    ctrl->btnSort = FlatButton("BtnSort", w, 210, 90, 160, 44, "", Color{0.36f, 0.34f, 0.52f, 1}, 20);
    ctrl->btnSortTitle = ButtonLabel(ctrl->btnSort.Get());
    ctrl->btnReverseOrder = FlatButton("BtnReverseOrder", w, 385, 90, 160, 44, "", Color{0.36f, 0.34f, 0.52f, 1}, 20);
    ctrl->btnOrderTitle = ButtonLabel(ctrl->btnReverseOrder.Get());
    SceneObject* list = RoomCharaViewKit::ScrolledList("CharaList", "CharaListParent", w, 0, -95, 900, 300);
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {20, 16};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Seven cells of 104 and six gaps of 20 take 848, which fits the list's width of 900. An
    // eighth column would need 972.
    grid->constraintCount = 7;
    grid->childAlignment = TextAnchor::UpperCenter;
    ctrl->charaListParent = list;

    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -170, -290, 260, 64, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    // Cancel is registered under the same key that Make uses in the option's action table, whereas
    // the done button is wired by the controller itself.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->btnDone = FlatButton("BtnDone", w, 170, -290, 260, 64, "決定", kAccent, 24);
    return root;
}

}  // namespace

void RoomCharaSelectModalController::RegisterTemplates(TemplateRegistry& templates) {
    // BuildModal does not create character views; the controller instantiates them by path when it
    // opens, so it needs both templates registered.
    RegisterOnce(templates, RoomCharaSelectDataView::kPrefabPath, BuildCharaView);
    RegisterOnce(templates, RoomCharaSelectModalDisplayOption::kPrefabPath, BuildModal);
}

void RoomCharaScreens::RegisterTemplates(TemplateRegistry& templates) {
    // Registers the character selection and the costume modal together, so one call covers both
    // screens.
    RoomCharaSelectModalController::RegisterTemplates(templates);
    RoomCostumeModalController::RegisterTemplates(templates);
}
