/*
 * Drives the room's costume change as a loop between two modals, with no state kept outside them.
 * Each modal's option carries the room id, the context and the opener's callback, so every hop
 * builds a fresh option from the previous one. Which costume a character wears is read from the
 * user data again whenever a modal opens, so a changed costume must be merged there before the
 * list returns. Figures are made in a callback once their costume is loaded, and callbacks that
 * reach back to a view or controller first check that it still exists. The builders at the end
 * supply the templates, which must be registered before either modal is opened.
 */
#include "room/life/RoomCostume.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandViews.h"
#include "cards/ModalViews.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/DefineAppApi.h"
#include "net/access/ServerAccess.h"
#include "room/life/RoomCharaViewKit.h"
#include "teams/TeamsServices.h"
#include "teams/chara/CharaModalKit.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;

// Answers 0 both when the user data has no entry for the character and when the entry is null.
// Callers pass that 0 on as a costume id without testing for it.
int32_t WornCostume(int32_t charaId) {
    const auto& charas = UserDataPack::instance().chara();
    const auto it = charas.find(charaId);
    return it != charas.end() && it->second ? it->second->chara_costume_id() : 0;
}

// Find answers a pointer to a stored pointer, so both levels are tested. A character without a
// master row gets an empty name instead of stopping the row from being built.
std::string CharaName(int32_t charaId) {
    const auto* row = MasterTables::instance().chara()->Find(charaId);
    return row != nullptr && *row ? (*row)->charaFullName() : std::string();
}

std::string CostumeName(int32_t costumeId) {
    const auto* row = MasterTables::instance().charaCostume()->Find(costumeId);
    return row != nullptr && *row ? (*row)->costume_name : std::string();
}

// A figure for the room's modals: on the interface layer, above the modal
// canvases' own drawing.
IAvatarModel* MakeFigure(int32_t charaId, int32_t costumeId, SceneObject* parent) {
    // Callers must allow for a null result. A missing parent is passed over silently, while a
    // figure that could not be made is logged with both ids.
    if (parent == nullptr) return nullptr;
    IAvatarModel* model =
        TeamsServices::Get().avatars->Get(AvatarInfo{charaId, costumeId}, parent, DEFINE_APP::LAYERS::UI,
                                          DEFINE_APP::SORTING_LAYERS::Modal, RoomCostume::kAvatarSortingOrder);
    if (model == nullptr) {
        AppDebug::LogError("no figure for chara " + std::to_string(charaId) + " in costume " +
                           std::to_string(costumeId));
        return nullptr;
    }
    // Gives every new figure its resting animation here, so that callers only add what differs,
    // such as the wave after a costume change.
    model->SetAnimation(AvatarAnimationUnit(ANIMATION::NEUTRAL, true));
    return model;
}

// The option is moved only in the branch that opens it, so the other branch can still read its
// path for the log. It must not be null.
void ShowModal(std::shared_ptr<ModalDisplayOption> option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
    else AppDebug::LogError("no scene to open " + option->prefabPath());
}

}  // namespace

// ---- options ----------------------------------------------------------------

std::shared_ptr<RoomCostumeDipslayOption> RoomCostumeDipslayOption::Make(RoomContext* context, int32_t roomId,
                                                                         RoomCostume::OnChangeCostume onChangeCostume) {
    // Uses new because the constructor is protected: std::make_shared could not reach it, while
    // this static member can.
    std::shared_ptr<RoomCostumeDipslayOption> o(new RoomCostumeDipslayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->Context = context;
    o->RoomId = roomId;
    o->OnChangeCostume = std::move(onChangeCostume);
    return o;
}

std::shared_ptr<RoomCostumeChangeDisplayOption> RoomCostumeChangeDisplayOption::Make(
    RoomContext* context, int32_t roomId, int32_t charaId, RoomCostume::OnChangeCostume onChangeCostume) {
    std::shared_ptr<RoomCostumeChangeDisplayOption> o(new RoomCostumeChangeDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->Context = context;
    o->RoomId = roomId;
    o->CharaId = charaId;
    o->OnChangeCostume = std::move(onChangeCostume);
    o->SetValue(ModalController::kTitleKey, std::string(RoomCostume::kChangeTitle));
    // Finds the modal through the option handed to the button callback, so the callbacks need not
    // capture the option that owns their table. It gives null when no controller is attached or it
    // is of another type, and the press then does nothing.
    auto controller = [](const std::shared_ptr<ModalDisplayOption>& option) -> RoomCostumeChangeModalController* {
        return option ? dynamic_cast<RoomCostumeChangeModalController*>(option->modalCtrl.Get()) : nullptr;
    };
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [controller](const std::shared_ptr<ModalDisplayOption>& option) {
            if (auto* m = controller(option)) m->OnCancel();
        },
        false);
    // Pressing done must not hide the modal at once, because OnDone may first have to wait for the
    // server's answer.
    auto done = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [controller](const std::shared_ptr<ModalDisplayOption>& option) {
            if (auto* m = controller(option)) m->OnDone();
        },
        false);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    (*o->action)[BTN_TYPE::DONE] = done;
    cancel->SetModalDisplayOption(o);
    done->SetModalDisplayOption(o);
    return o;
}

// ---- the character list -----------------------------------------------------

void RoomCostumeModalDataView::Init(int32_t charaId, std::function<void(int32_t)> onChange) {
    CharaId = charaId;
    CardViewKit::SetText(txtCharaName, CharaName(charaId));
    if (ButtonComponent* b = btnChangeCostume.Get())
        b->BtnInit([charaId, onChange = std::move(onChange)] {
            if (onChange) onChange(charaId);
        });
    // Read once and captured below, so the costume that is loaded and the costume the figure is
    // made in are the same even if the user data changes meanwhile.
    const int32_t costumeId = WornCostume(charaId);
    // The row can be destroyed while the costume loads, for instance when the list closes. The
    // callback therefore holds a Handle and looks the row up again.
    Handle<RoomCostumeModalDataView> self(this);
    TeamsServices::Get().avatars->SetAvatar(
        costumeId,
        [self, charaId, costumeId] {
            RoomCostumeModalDataView* row = self.Get();
            // Also keeps a row to one figure: if Init ran twice, the second load to finish would
            // find avatar set and stop.
            if (row == nullptr || row->avatar != nullptr) return;
            row->avatar = MakeFigure(charaId, costumeId, row->avatarParent.Get());
        },
        true);
}

// Keeps the order of the deck, unlike the sorted ids of the character select: slots 7, 0, 3 give
// 7, 3. An unknown room or a null deck gives an empty list.
std::vector<int32_t> RoomCostumeModalController::RoomCharaIdsInSlotOrder(int32_t roomId) {
    std::vector<int32_t> ids;
    const auto& decks = UserDataPack::instance().room().userRoomDeckData();
    const auto it = decks.find(roomId);
    if (it == decks.end() || !it->second) return ids;
    for (int32_t id : *it->second)
        if (id != 0) ids.push_back(id);
    return ids;
}

void RoomCostumeModalController::ViewActionInstantiate() {
    opt = GetOption<RoomCostumeDipslayOption>();
    Handle<RoomCostumeModalController> self(this);
    if (ButtonComponent* b = btnClose.Get())
        b->BtnInit([self] {
            // Closing here ends the loop: it opens no other modal and does not call
            // OnChangeCostume.
            if (auto* m = self.Get(); m && !m->IsProcess(false, true, true)) m->HideModal();
        });
    Engine* engine = Engine::current();
    SceneObject* parent = dataViewParent.Get();
    if (opt && engine != nullptr && parent != nullptr) {
        for (int32_t charaId : RoomCharaIdsInSlotOrder(opt->RoomId)) {
            auto* row = engine->templates().Instantiate<RoomCostumeModalDataView>(RoomCostumeModalDataView::kPrefabPath,
                                                                                  parent);
            // A row that cannot be instantiated is left out, and the other characters are still
            // listed.
            if (row == nullptr) continue;
            row->Init(charaId, [self](int32_t id) {
                if (auto* m = self.Get(); m && !m->IsProcess(false, true, true)) m->OpenCostumeChange(id);
            });
            rows.push_back(row);
        }
    }
    ModalController::ViewActionInstantiate();
}

void RoomCostumeModalController::OpenCostumeChange(int32_t charaId) {
    if (!opt) return;
    auto next = RoomCostumeChangeDisplayOption::Make(opt->Context, opt->RoomId, charaId, opt->OnChangeCostume);
    // The lambda owns the next option and captures nothing of this controller, so opening the
    // costume modal does not depend on this one outliving its hiding.
    HideModal([next] { ShowModal(next); });
}

// ---- the costume modal ------------------------------------------------------

void RoomCostumeChangeModalDataView::Init(int32_t id, bool isSelected, bool isWorn,
                                          std::function<void(int32_t)> onSelect) {
    costumeId = id;
    onSelectCostume = std::move(onSelect);
    // The frame follows the current choice and the badge the costume worn when the modal opened.
    // With 5 worn and 8 tapped, row 8 gets the frame while row 5 keeps the badge.
    CardViewKit::SetActive(objSelectFrame, isSelected);
    CardViewKit::SetActive(objSelecting, isWorn);
    CardViewKit::SetText(txtCostumeName, CostumeName(id));
    // Init runs again on every row at each choice. The id test keeps a picture that already shows
    // this costume from being set up anew each time.
    if (CharaCostumeDataView* picture = charaCostume.Get(); picture != nullptr && picture->costumeId != id)
        picture->Init(id);
    Handle<RoomCostumeChangeModalDataView> self(this);
    if (ButtonComponent* b = btnSelectCostume.Get())
        b->BtnInit([self] {
            if (auto* v = self.Get(); v && v->onSelectCostume) v->onSelectCostume(v->costumeId);
        });
}

std::vector<int32_t> RoomCostumeChangeModalController::OwnedCostumeIds(int32_t charaId) {
    std::vector<int32_t> ids;
    const auto& owned = UserDataPack::instance().charaCostume();
    const auto it = owned.find(charaId);
    if (it != owned.end())
        for (const auto& costume : it->second)
            if (costume) ids.push_back(costume->chara_costume_id());
    // std::unique only drops equal neighbours, so the sort has to come first: 12, 5, 12 becomes 5,
    // 12, 12 and then 5, 12.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

AppValue RoomCostumeChangeModalController::ChangeCostumeParams(int32_t charaId, int32_t costumeId) {
    AppValue params = AppValue::NewMap();
    params.map()->set("chara_id", AppValue(charaId));
    params.map()->set("costume_id", AppValue(costumeId));
    return params;
}

void RoomCostumeChangeModalController::ViewActionInstantiate() {
    opt = GetOption<RoomCostumeChangeDisplayOption>();
    if (opt) {
        context = opt->Context;
        // Both start at the worn costume. firstSelectingCostumeId is not changed after this and is
        // what OnDone compares with, while selectingCostumeId follows the taps.
        firstSelectingCostumeId = selectingCostumeId = WornCostume(opt->CharaId);
        Engine* engine = Engine::current();
        SceneObject* parent = dataViewListParent.Get();
        if (engine != nullptr && parent != nullptr) {
            for (int32_t id : OwnedCostumeIds(opt->CharaId)) {
                auto* row = engine->templates().Instantiate<RoomCostumeChangeModalDataView>(
                    RoomCostumeChangeModalDataView::kPrefabPath, parent);
                if (row == nullptr) continue;
                // Set before InitRows, which reads each row's id back from the row itself to pass
                // it to Init and to choose the frame and badge.
                row->costumeId = id;
                rows.push_back(row);
            }
        }
        InitRows();
        ShowAvatar(selectingCostumeId);
    }
    ModalController::ViewActionInstantiate();
}

// Redraws all rows from the two ids instead of tracking which row lost the frame. Handles whose
// row is gone are skipped.
void RoomCostumeChangeModalController::InitRows() {
    Handle<RoomCostumeChangeModalController> self(this);
    auto onSelect = [self](int32_t id) {
        if (auto* m = self.Get(); m && !m->IsProcess(false, true, true)) m->SelectCostume(id);
    };
    for (const auto& handle : rows)
        if (RoomCostumeChangeModalDataView* row = handle.Get())
            row->Init(row->costumeId, row->costumeId == selectingCostumeId, row->costumeId == firstSelectingCostumeId,
                      onSelect);
}

void RoomCostumeChangeModalController::SelectCostume(int32_t costumeId) {
    // Must be set before ShowAvatar, whose load callback compares it with the costume it was
    // started for, and before InitRows, which places the frame by it.
    selectingCostumeId = costumeId;
    ShowAvatar(costumeId);
    InitRows();
}

void RoomCostumeChangeModalController::ShowAvatar(int32_t costumeId) {
    Handle<RoomCostumeChangeModalController> self(this);
    // Taken when the load starts, not when it ends. The opening call finds no figure, so the first
    // one appears without a wave; a choice made before that figure exists does not wave either.
    const bool isChange = avatar != nullptr;
    // With 8 tapped and then 9, a late load of 8 finds selectingCostumeId at 9 and is dropped, so
    // the preview matches the framed row whatever order the loads finish in.
    TeamsServices::Get().avatars->SetAvatar(
        costumeId,
        [self, costumeId, isChange] {
            // A later choice that finished loading first wins.
            if (auto* m = self.Get(); m && m->selectingCostumeId == costumeId) m->MakeAvatar(costumeId, isChange);
        },
        true);
}

void RoomCostumeChangeModalController::MakeAvatar(int32_t costumeId, bool isChange) {
    if (!opt) return;
    SceneObject* root = avatarRoot.Get();
    if (root == nullptr) return;
    // The figure interface has no re-dressing of its own: the preview is made
    // again in the new costume, then waves.
    if (avatar != nullptr) root->DestroyChildren();
    // Replaces the pointer to the figure just destroyed, even when making the new one fails.
    // avatar is then null, and the next choice counts as a first figure, without a wave.
    avatar = MakeFigure(opt->CharaId, costumeId, root);
    if (avatar != nullptr && isChange) avatar->SetAnimation(AvatarAnimationUnit(ANIMATION::WAVE_ONE_HAND, false));
}

void RoomCostumeChangeModalController::OnDone() {
    // ending_ is set once the modal has begun to leave, so a further press cannot call the opener
    // back or open the list a second time.
    if (!opt || ending_ || IsProcess(false, true, true)) return;
    // Nothing is sent when the choice is back at the worn costume, for example after tapping 8 and
    // then 5 again with 5 worn.
    if (selectingCostumeId == firstSelectingCostumeId) {
        HideAndShowCostumeModal(opt->RoomId, opt->CharaId, opt->OnChangeCostume);
        return;
    }
    Handle<RoomCostumeChangeModalController> self(this);
    // The modal stays up until the request succeeds. The tables named here are merged before the
    // callback runs, so the reopened list reads the new costume through WornCostume; a failed
    // request leaves the modal open with the choice intact.
    RoomCharaViewKit::SendChange(
        DEFINE_APP::API::ROOM_CHANGE_CHARA_COSTUME, ChangeCostumeParams(opt->CharaId, selectingCostumeId),
        "user_chara,user_chara_costume", [self] {
            if (auto* m = self.Get(); m && m->opt)
                m->HideAndShowCostumeModal(m->opt->RoomId, m->opt->CharaId, m->opt->OnChangeCostume);
        });
}

void RoomCostumeChangeModalController::OnCancel() {
    if (!opt || ending_ || IsProcess(false, true, true)) return;
    HideAndShowCostumeModal(opt->RoomId, opt->CharaId, opt->OnChangeCostume);
}

void RoomCostumeChangeModalController::HideAndShowCostumeModal(int32_t roomId, int32_t charaId,
                                                               RoomCostume::OnChangeCostume onChangeCostume) {
    ending_ = true;
    // The callback is called before it is moved into the next option, since a moved-from
    // std::function can no longer be relied on to hold it. Passing it along lets every later round
    // of the loop reach the same opener.
    if (onChangeCostume) onChangeCostume(charaId);
    auto list = RoomCostumeDipslayOption::Make(context, roomId, std::move(onChangeCostume));
    HideModal([list] { ShowModal(list); });
}

// ---- templates --------------------------------------------------------------

namespace {

using namespace CardViewKit;

const Color kRowPlate{1, 1, 1, 0.92f};
// Used for the badge on the worn costume's row; the pressable buttons take their colours
// elsewhere.
const Color kButton{0.36f, 0.34f, 0.52f, 1};

// Rows one under the other.
SceneObject* RowList(const char* name, SceneObject* window, float x, float y, float w, float h) {
    SceneObject* list = RoomCharaViewKit::ScrolledList(name, "DataViewParent", window, x, y, w, h);
    // ScrolledList fits the content's height to its layout, so this column is what makes the
    // content grow with its rows and become scrollable.
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childAlignment = TextAnchor::UpperCenter;
    return list;
}

SceneObject* BuildCharaRow(SceneObject* parent) {
    SceneObject* root = Box("RoomCostumeModalDataView", parent, 0, 0, 720, 130);
    auto* row = root->AddComponent<RoomCostumeModalDataView>();
    Panel("Plate", root, 0, 0, 720, 126, kRowPlate);
    SceneObject* avatar = Box("AvatarParent", root, -270, -10, 120, 120);
    // Scales only what hangs under this box, so the figure shrinks while the plate, name and
    // button beside it keep their size.
    avatar->transform()->SetLocalScale({0.4f, 0.4f, 1});
    row->avatarParent = avatar;
    row->txtCharaName = Label("TxtCharaName", root, -20, 0, 320, 40, "", 24, kInk, TextAnchor::MiddleLeft);
    // Spans x 160 to 340 (250 minus and plus 90), clear of the name label, which ends at 140.
    // Widening either one uses up that gap of 20.
    row->btnChangeCostume = FlatButton("BtnChangeCostume", root, 250, 0, 180, 60, "衣装変更", kAccent, 22);
    return root;
}

SceneObject* BuildCharaList(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("RoomCostumeModal", parent);
    auto* ctrl = root->AddComponent<RoomCostumeModalController>();
    SceneObject* w = RoomCharaViewKit::Window(*ctrl, root, 820, 660, 290);
    Label("Caption", w, 0, 240, 760, 36, "衣装を変更するキャラクターを選んでください", 20, kInk);
    ctrl->dataViewParent = RowList("CharaList", w, 0, -10, 740, 440);
    // A plain button wired by the controller's ViewActionInstantiate, not an entry in BtnCompTable
    // like the costume modal's two.
    ctrl->btnClose = FlatButton("BtnClose", w, 0, -280, 260, 64, "閉じる", Color{0.45f, 0.45f, 0.52f, 1}, 24);
    return root;
}

SceneObject* BuildCostumeRow(SceneObject* parent) {
    SceneObject* root = Box("RoomCostumeChangeModalDataView", parent, 0, 0, 460, 110);
    auto* row = root->AddComponent<RoomCostumeChangeModalDataView>();
    Image* plate = Panel("BtnSelectCostume", root, 0, 0, 460, 106, kRowPlate, true);
    row->btnSelectCostume = plate->object()->AddComponent<ButtonComponent>();
    SceneObject* frame = Panel("ObjSelectFrame", root, 0, 0, 466, 112, Color{0.98f, 0.78f, 0.2f, 1})->object();
    // Siblings draw in order, so the frame has to come first to lie behind the plate. It is 6
    // units larger each way (466 by 112 against 460 by 106), which leaves a border of 3 on every
    // side.
    frame->SetAsFirstSibling();
    row->objSelectFrame = frame;
    if (Engine* engine = Engine::current()) {
        // The picture is a template of its own and has to be registered before it can be
        // instantiated inside this row. Without an engine the row is built with no picture, which
        // Init allows for.
        CharaCostumeDataView::RegisterTemplate(engine->templates());
        if (auto* picture =
                engine->templates().Instantiate<CharaCostumeDataView>(CharaCostumeDataView::kPrefabPath, root)) {
            picture->object()->rect()->SetAnchoredPosition({-170, 0});
            picture->object()->transform()->SetLocalScale({0.8f, 0.8f, 1});
            row->charaCostume = picture;
        }
    }
    row->txtCostumeName = Label("TxtCostumeName", root, 20, 0, 240, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    row->objSelecting = Badge("ObjSelecting", root, 170, 30, 90, 28, "着用中", kButton, 16);
    return root;
}

SceneObject* BuildCostumeModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("RoomCostumeChangeModal", parent);
    auto* ctrl = root->AddComponent<RoomCostumeChangeModalController>();
    SceneObject* w = RoomCharaViewKit::Window(*ctrl, root, 1000, 660, 290);
    // The stage spans x -450 to -50 and the list -20 to 460, so both fit the window's half width
    // of 500 with 30 between them.
    Panel("Stage", w, -250, 10, 400, 460, Color{0.88f, 0.9f, 0.96f, 1});
    SceneObject* avatar = Box("AvatarRoot", w, -250, -40, 300, 300);
    avatar->transform()->SetLocalScale({0.8f, 0.8f, 1});
    ctrl->avatarRoot = avatar;
    ctrl->dataViewListParent = RowList("CostumeList", w, 220, 10, 480, 460);
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -170, -280, 260, 64, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    // The keys must match the ones RoomCostumeChangeDisplayOption::Make fills in its action table,
    // CANCEL and DONE, for each button to have its callback.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 170, -280, 260, 64, "決定", kAccent);
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

// Registers both modals and both row parts together, because each modal opens the other and the
// controllers instantiate their rows by path.
void RoomCostumeModalController::RegisterTemplates(TemplateRegistry& templates) {
    RegisterOnce(templates, RoomCostumeModalDataView::kPrefabPath, BuildCharaRow);
    RegisterOnce(templates, RoomCostumeDipslayOption::kPrefabPath, BuildCharaList);
    RegisterOnce(templates, RoomCostumeChangeModalDataView::kPrefabPath, BuildCostumeRow);
    RegisterOnce(templates, RoomCostumeChangeDisplayOption::kPrefabPath, BuildCostumeModal);
}
