/*
 * Carries a piece through its life in the room. Prepare binds the record and kind,
 * CompleteLoadAssets takes over the bundle's measurements, and Prepared enters the first state.
 * From then on ChangeState ties menu, tint and alignment to the state: selecting, moving and
 * entering first ask the manager to hold the piece, and OnDeselect returns it to rest and releases
 * it. The menu handlers drive these steps, and the parts are told of them in priority order.
 * Pieces riding on this one are reached through relationTree_, which OnDeselect drops.
 */
#include "room/space/RoomFurnitureBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text/Format.h"
#include "engine/core/Transform.h"
#include "model/user/UserDataPack.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomOffset.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

namespace {
constexpr const char* kStorageTitle = "収納";
constexpr const char* kStorageRiderMessage = "倉庫に収納できない家具が含まれていたため、\n収納できませんでした。";
constexpr const char* kStorageConfirmTitle = "収納確認";
constexpr const char* kStorageConfirmMessage = "【{0}】を収納します。\nよろしいですか？";
constexpr const char* kLimitTitle = "設置エラー";
constexpr const char* kLimitMessage = "設置上限に達してます。";
constexpr float kFadeTime = 1.0f;
}  // namespace

// Half a sine wave: at 0.15 s the phase is pi/2 and the scale 1.1. Past 0.3 s the scale is set to
// exactly 1, so no rounding remainder stays on the piece.
void RoomFurnitureSelectReaction::Update(float deltaTime) {
    if (!isRunning) return;
    timer += deltaTime;
    const float phase = timer / ANIMATION_TIME * std::numbers::pi_v<float>;
    if (phase < std::numbers::pi_v<float>) {
        scale = 1 + 0.1f * std::sin(phase);
    } else {
        scale = 1;
        isRunning = false;
    }
}

RoomFurnitureBase::RoomFurnitureBase() { inputTarget_ = this; }
// The order callback given to the effect player holds this flag weakly; once it is cleared or
// freed, the callback answers 0 instead of reaching into the piece.
RoomFurnitureBase::~RoomFurnitureBase() { *alive_ = false; }

RoomFurnitureManager* RoomFurnitureBase::manager() const { return context_ ? context_->furniture : nullptr; }
// Unlike manager() and isOwnerRoom(), the two grid accessors dereference context_ unchecked, so
// they need a prepared piece.
RoomGridFloorManager& RoomFurnitureBase::floorGrid() const { return *context_->gridFloorManager; }
RoomGridWallManager& RoomFurnitureBase::wallGrid() const { return *context_->gridWallManager; }
bool RoomFurnitureBase::isOwnerRoom() const { return context_ && context_->isOwner(); }

void RoomFurnitureBase::PostOrder(const RoomFurnitureRelationNode& node,
                                  const std::function<void(RoomFurnitureBase&)>& action) {
    // A branch whose content is not furniture is skipped, but its own branches are still visited.
    for (const auto& branch : node.branches()) {
        PostOrder(*branch, action);
        if (auto* item = dynamic_cast<RoomFurnitureBase*>(branch->furniture())) action(*item);
    }
}

void RoomFurnitureBase::ForEachComponent(const std::function<void(RoomFurnitureComponentBase&)>& action) {
    for (auto* c : components_) action(*c);
}

void RoomFurnitureBase::AddComponent(RoomFurnitureComponentBase* component) {
    components_.push_back(component);
    // Highest priority first, and equal priorities keep the order they were added in: 0, 5, 0
    // becomes 5, first 0, second 0. This order decides the drawing order, who may veto first and
    // who edits a menu first.
    std::stable_sort(components_.begin(), components_.end(),
                     [](const auto* a, const auto* b) { return a->priority() > b->priority(); });
}

// ---------------------------------------------------------------- creation

void RoomFurnitureBase::Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) {
    // The measurements set here come from the kind and are provisional; CompleteLoadAssets
    // replaces them with the bundle's. The rotation type stays NONE until then, so SetRotation
    // gives 0 before the bundle has arrived. The first state is only remembered here and entered
    // by Prepared.
    itemData_ = std::move(itemData);
    kind_ = itemData_->mstItem();
    if (!kind_) kind_ = std::make_shared<MstRoomItemData>();  // logged by the record; nothing to show
    firstState_ = firstState;
    RoomContentBase::Prepare(context);
    currentState_ = STATE::WAIT;
    adjustMovePos = {0, 0};
    cell = itemData_->cell();
    contentType_ = kind_->content_type;
    rotationType_ = ROTATION_TYPE::NONE;
    rideType_ = kind_->ride_type;
    size = kind_->size();
    offset = RoomUtility::CalculateRoomItemOffset(size, contentType_);
    contentInfo_.contentType = contentType_;
    contentInfo_.size = size;
    contentInfo_.offset = offset;
    ForEachComponent([&](auto& c) { c.OnPrepare(context, this); });
}

void RoomFurnitureBase::CompleteLoadAssets(const ContentInfo& contentInfo) {
    // contentType_ keeps the kind's value; the tests below go by it and not by the bundle's
    // content type.
    contentInfo_ = contentInfo;
    rotationType_ = contentInfo.rotationType;
    size = contentInfo.size;
    const bool isWallKind = RoomUtility::IsFurnitureWall(contentType_);  // wall pieces and borders
    offset = isWallKind ? RoomAxis{} : contentInfo.offset;
    // Borders turn by mirroring whatever the bundle says, and they skip the ride type test. For
    // the rest, a NONE piece with size.x 2 loses its ride type, while one with size.x 1 keeps it.
    if (RoomUtility::IsFurnitureBorder(contentType_)) {
        rotationType_ = ROTATION_TYPE::INVERT;
    } else if ((rotationType_ == ROTATION_TYPE::NONE && size.x != 1) || rotationType_ == ROTATION_TYPE::ROTATE) {
        // Only mirrored kinds and one-cell-wide fixed kinds keep their ride type.
        rideType_ = RIDE_TYPE::NONE;
    }
    ForEachComponent([](auto& c) { c.OnCompleteLoadAssets(); });
}

void RoomFurnitureBase::UpdateItemData(const std::string& userItemId) {
    // An empty or unknown id leaves the piece on the record it already has. EntryConfirm relies on
    // this when it is given no id.
    if (userItemId.empty()) return;
    const auto& items = UserDataPack::instance().room().item();
    auto it = items.find(userItemId);
    if (it == items.end()) return;
    itemData_ = it->second;
    cell = itemData_->cell();
    // The prefix is what stands before the first underscore, so "Floor_7_301" is renamed from
    // "Floor"; a name without one is used whole.
    SetObjectNameOf(objectName_.substr(0, objectName_.find('_')));
}

void RoomFurnitureBase::SetObjectNameOf(const std::string& prefix) {
    objectName_ = prefix + "_" + userItemId() + "_" + itemData_->room_item_id();
    if (kind_ && !kind_->custom_name.empty()) objectName_ += " (" + kind_->custom_name + ")";
}

void RoomFurnitureBase::Prepared() {
    // Must come first: RefreshActionPoints does nothing until the piece counts as prepared.
    setPrepared(true);
    ForEachComponent([](auto& c) { c.OnPrepared(); });
    RefreshActionPoints();
    // Prepare left the state at WAIT, so a piece that starts resting skips the switch. A refused
    // selection, move or entry also leaves it in WAIT, and the checks below then treat it as
    // resting.
    if (currentState_ != firstState_) {
        switch (firstState_) {
            case STATE::SELECT: OnSelect(); break;
            case STATE::MOVE: OnMoveStart(); break;
            case STATE::ENTRY: OnEntry(); break;
            case STATE::WAIT: ChangeState(STATE::WAIT); break;
        }
    }
    if (isStateWait() && !IsValidPlace()) {
        // Found resting at a wrong height: stored, and saved with the next
        // room request.
        if (auto* m = manager()) m->Storage(this);
        return;
    }
    if (isStateEntry()) {
        selectReaction_.Play();
        return;
    }
    if (context_ && context_->isSmoothItemEntry) {
        // Alpha goes to 0 at once, so the piece does not flash at full opacity before the first
        // Update.
        fadeTime_ = 0;
        SetColor(0.0f);
    }
}

bool RoomFurnitureBase::IsValidPlace() {
    // Visitors' rooms and pieces that do not stand on the floor are not judged and pass.
    if (!isOwnerRoom() || !RoomUtility::IsFurnitureFloor(this)) return true;
    // The piece is taken off the grid while the height is asked, so that it does not count as its
    // own support, and is linked again afterwards. With a proper height of 1, a border at 2 is
    // accepted, but any other floor piece must be at exactly 1.
    LinkToGrid(false);
    const int h = floorGrid().GetProperHeight(*this);
    LinkToGrid(true);
    return RoomUtility::IsFurnitureBorder(this) ? cell.y >= h : cell.y == h;
}

void RoomFurnitureBase::Update(float deltaTime) {
    selectReaction_.Update(deltaTime);
    // A negative fadeTime_ means no fade is running. The alpha follows the elapsed share of one
    // second, 0.25 after a quarter, and is capped at 1 before the fade is switched off.
    if (fadeTime_ >= 0) {
        fadeTime_ += deltaTime;
        const float t = std::min(1.0f, fadeTime_ / kFadeTime);
        SetColor(t);
        if (t >= 1) fadeTime_ = -1;
    }
}

// ---------------------------------------------------------------- orders

int RoomFurnitureBase::partsDrawOrderRange() const {
    int range = 0;
    for (const auto* c : components_) range += c->drawOrderRange();
    return range;
}

int RoomFurnitureBase::effectDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT drawPoint) const {
    // Asks only for a player already made, so measuring the order range never creates one.
    RoomContentEffectPlayer* effects = madeEffectPlayer();
    return effects ? effects->GetDrawOrderRange(drawPoint) : 0;
}

// Back effects, then the parts, then front effects.
int RoomFurnitureBase::drawOrderRange() const {
    using DRAW_POINT = DEFINE_APP::ROOM::DRAW_POINT;
    return effectDrawOrderRange(DRAW_POINT::BACKGROUND) + partsDrawOrderRange() +
           effectDrawOrderRange(DRAW_POINT::FOREGROUND);
}

RoomContentEffectPlayer* RoomFurnitureBase::effectPlayer() {
    if (!RoomUtility::UseSpine(contentType_)) return nullptr;
    if (RoomContentEffectPlayer* made = madeEffectPlayer()) return made;
    SceneObject* view = viewObject();
    if (!view) return nullptr;
    auto* effects = view->AddComponent<RoomContentEffectPlayer>();
    if (context_) effects->cache = &context_->cache();
    // The player sits on the view object and may call back after the piece has gone, so the lambda
    // checks the flag before it uses `this`.
    std::weak_ptr<bool> alive = alive_;
    effects->Prepare(view->transform(), [this, alive](DEFINE_APP::ROOM::DRAW_POINT point) {
        const auto a = alive.lock();
        return a && *a ? GetDrawPointOrder(point) : 0;
    });
    effectPlayer_ = Handle<RoomContentEffectPlayer>(effects);
    return effects;
}

float RoomFurnitureBase::displayHeight() const {
    // With a size of 2 by 4 cells and a unit image 50 high this gives 6 * 0.5 * 50 * 0.5 = 75.
    // Without a context the height is 0.
    const float unit = context_ ? context_->gridUnit.imageSize.y : 0;
    return (size.x + size.z) * 0.5f * unit * 0.5f;
}

int RoomFurnitureBase::GetDrawPointOrder(DEFINE_APP::ROOM::DRAW_POINT drawPoint) const {
    // Every draw point other than BACKGROUND gets the order just above the parts.
    if (drawPoint == DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND) return drawOrder_;
    return drawOrder_ + effectDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND) + partsDrawOrderRange();
}

void RoomFurnitureBase::SetDrawOrder(int baseOrder) {
    RoomContentBase::SetDrawOrder(baseOrder);
    // Orders are handed out as consecutive blocks. With base 100, a background range of 2 and
    // parts of 1 and 3, the parts start at 102 and 103 and the front effects at 106. A part whose
    // drawOrderRange is smaller than what it uses would overlap the next one.
    int order = baseOrder + effectDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND);
    for (auto* c : components_) {
        c->OnSetDrawOrder(order);
        order += c->drawOrderRange();
    }
    if (RoomContentEffectPlayer* effects = madeEffectPlayer()) effects->SetDrawOrder();
}

void RoomFurnitureBase::SetRotation(int rotation) {
    switch (rotationType_) {
        case ROTATION_TYPE::NONE: rotation_ = 0; break;
        case ROTATION_TYPE::INVERT: rotation_ = rotation != 0 ? 1 : 0; break;
        // The second modulo brings negative turns into 0..3: -1 becomes 3, and 4 becomes 0.
        case ROTATION_TYPE::ROTATE: rotation_ = ((rotation % 4) + 4) % 4; break;
    }
}

// ---------------------------------------------------------------- states

void RoomFurnitureBase::ChangeState(STATE next) {
    const STATE previous = currentState_;
    // The state is written before the early return. During multiple selection this is all that
    // happens: no menu, no alignment, and the parts are not told. Otherwise OpenMenu and the steps
    // below already see the new state.
    currentState_ = next;
    if ((context_ && context_->isMultipleSelect) || next == previous) return;
    switch (next) {
        case STATE::WAIT:
            SelectSettings(false);
            Alignment(activeGrid());
            break;
        case STATE::SELECT:
            OpenMenu(GetSelectMenuItems());
            SelectSettings(true);
            Alignment(activeGrid());
            break;
        case STATE::MOVE:
            OpenMenu(GetMoveMenuItems());
            SelectSettings(true);
            Alignment(activeGrid());
            break;
        case STATE::ENTRY:
            SelectSettings(true);
            StartEntry();
            break;
    }
    ForEachComponent([&](auto& c) { c.OnChangeState(next); });
}

void RoomFurnitureBase::FollowInView() {
    if (context_ && context_->contentChaser && (isPrepared() || isStateEntry()))
        context_->contentChaser->SetTarget(this);
}

void RoomFurnitureBase::RefreshActionPoints() {
    if (linkAction_ && isPrepared()) linkAction_->UpdateActionPoints();
}

void RoomFurnitureBase::SelectSettings(bool isSelect) {
    if (isSelect) {
        FollowInView();
        // A character using the piece stops however the piece is picked: a
        // tap, a long press straight into moving, or a placement.
        if (linkAction_) linkAction_->BreakLinkAction();
        selectReaction_.Play();
    }
    // The manager's icon is shared, so a picked piece claims it and a deselected one gives it up.
    // It starts hidden either way; ShowPlacement turns it on when the place is bad.
    if (auto* m = manager()) {
        m->ngIcon().Set(isSelect ? this : nullptr);
        m->ngIcon().Show(false);
    }
    if (!isOwnerRoom()) return;
    const auto& colors = context_->gridColor;
    // A picked piece takes the permit colour on the floor level and the ride colour from height 1
    // upwards.
    SetColor(!isSelect ? colors.normal : cell.y < 1 ? colors.permit : colors.ride);
}

void RoomFurnitureBase::OnSelect() {
    RoomFurnitureManager* m = manager();
    if (!m) return;
    // In this mode a tap toggles the piece and bypasses the parts' vetoes, the hold and the sound.
    if (context_->isMultipleSelect) {
        if (isStateSelect()) {
            MultipleDeselect();
        } else {
            MultipleSelect();
        }
        if (m->isMultipleStorageMode()) m->UpdateMultipleStorageState();
        return;
    }
    // The parts are asked before the manager, so a veto leaves the hold untouched. Sound and state
    // change follow only when both agree.
    for (auto* c : components_)
        if (!c->IsSelect()) return;
    if (!m->Hold(this, false)) return;
    if (context_->views) context_->views->PlaySe(SE_SELECT);
    ChangeState(STATE::SELECT);
}

void RoomFurnitureBase::OnMoveStart() {
    RoomFurnitureManager* m = manager();
    if (!m) return;
    for (auto* c : components_)
        if (!c->IsMoveStart()) return;
    if (!m->Hold(this, true)) return;
    if (context_->views) context_->views->PlaySe(SE_SELECT);
    ChangeState(STATE::MOVE);
}

void RoomFurnitureBase::OnEntry() {
    RoomFurnitureManager* m = manager();
    // Entry asks only the manager; the parts have no veto here.
    if (m && m->Hold(this, true)) ChangeState(STATE::ENTRY);
}

void RoomFurnitureBase::OnDeselect() {
    CloseMenu();
    // The loaded height is restored before the piece is linked again, so the grid does not receive
    // a height altered during editing.
    size.y = contentInfo_.size.y;
    // Must run while relationTree_ still exists: the tint it resets reaches the riders through the
    // tree, and they would otherwise keep the editing colour.
    ChangeState(STATE::WAIT);
    isStartedRelation_ = false;
    relationTree_.reset();
    RefreshActionPoints();
    LinkToGrid(true);
    if (auto* m = manager()) m->Release();
}

void RoomFurnitureBase::OnDragStart(Vector2 pos) {
    if (RoomGridBase* grid = activeGrid()) {
        const Vector3 c = grid->GetCenter();
        // The gap between touch and cell centre: centre (100, 40) and touch (90, 45) give (10,
        // -5). Adding it to a touch position keeps the piece from jumping under the finger.
        adjustMovePos = {c.x - pos.x, c.y - pos.y};
    }
}

void RoomFurnitureBase::OnTouchEnd() { adjustMovePos = {0, 0}; }

void RoomFurnitureBase::OnRelationSelect(RoomFurnitureBase& parent, bool isEnabled, STATE /*stateId*/) {
    isRelationTarget_ = isEnabled;
    // The rider's cell relative to its parent: (5, 1, 3) on (4, 0, 3) gives (1, 1, 0). It is
    // zeroed when the relation ends.
    relation =
        isEnabled ? RoomAxis{cell.x - parent.cell.x, cell.y - parent.cell.y, cell.z - parent.cell.z} : RoomAxis{};
}

void RoomFurnitureBase::Rotation() {
    switch (rotationType_) {
        case ROTATION_TYPE::NONE: SetRotation(0); break;
        case ROTATION_TYPE::INVERT: SetRotation(rotation_ == 0 ? 1 : 0); break;
        // SetRotation wraps the value, so a turn from 3 goes back to 0.
        case ROTATION_TYPE::ROTATE: SetRotation(rotation_ + 1); break;
    }
    Alignment(activeGrid());
}

void RoomFurnitureBase::MoveConfirm() {
    Alignment(activeGrid());
    OnDeselect();
    // Cleared only after the piece has settled: with the move confirmed, there is no earlier cell
    // to return to.
    setBeforeGrid(nullptr);
    // Recorded last, when the piece is aligned and linked at its final cell.
    if (context_) context_->history().Move(userItemId(), *this);
}

void RoomFurnitureBase::MultipleSelect() {
    ChangeState(STATE::SELECT);
    // ChangeState sets no tint during multiple selection, so it is done here. A piece that cannot
    // be stored is still added to the selection but shows the reject colour.
    SetColor(isStorable() ? context_->gridColor.permit : context_->gridColor.reject);
    if (auto* m = manager()) m->AddMultipleSelectItem(this);
}

void RoomFurnitureBase::MultipleDeselect() {
    ChangeState(STATE::WAIT);
    SetColor(Color::white());
    if (auto* m = manager()) m->RemoveMultipleSelectItem(this);
    isStartedRelation_ = false;
    size.y = contentInfo_.size.y;
}

void RoomFurnitureBase::OnActionWithAvatar() {
    if (auto* m = manager()) m->Deselect();
    if (linkAction_) linkAction_->PlayLinkAction();
}

const std::vector<RoomActionPoint*>* RoomFurnitureBase::actionPoints() const {
    return linkAction_ ? linkAction_->actionPointsOfPlacement() : nullptr;
}

void RoomFurnitureBase::OnStartClippingMode() {
    if (menu_ && isStateSelect()) menu_->SetEnabledItem(MENU::ACTION, false);
}

void RoomFurnitureBase::OnEndClippingMode() {
    if (menu_ && isStateSelect()) menu_->SetEnabledItem(MENU::ACTION, true);
}

// ---------------------------------------------------------------- storage

void RoomFurnitureBase::DropBundleWhenLast() {
    RoomFurnitureManager* m = manager();
    // Other placed pieces of the same item still use the bundle, so it stays until the manager
    // counts none.
    if (!m || m->GetSamePlacementItemCount(itemData_->room_item_id()) > 0) return;
    if (m->resourcesCache)
        m->resourcesCache->Remove(DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(itemData_->room_item_id()), true);
}

void RoomFurnitureBase::OnStorage() {
    if (context_) context_->history().Add(userItemId(), DEFINE_APP::ROOM::HISTORY_TYPE::STORAGE);
    LinkToGrid(false);
    // The parts hear of the storing first and of the deletion second; the bundle is considered
    // only after both, when they have had their chance to let go of its assets.
    ForEachComponent([](auto& c) { c.OnStorage(); });
    OnDelete();
    DropBundleWhenLast();
}

void RoomFurnitureBase::OnDelete() {
    ForEachComponent([](auto& c) { c.OnDelete(); });
}

bool RoomFurnitureBase::isTreeStorable() const {
    // One piece that cannot be stored, this one or any rider, makes the whole tree unstorable.
    bool ok = isStorable();
    if (relationTree_) PostOrder(*relationTree_, [&](RoomFurnitureBase& rider) { ok = ok && rider.isStorable(); });
    return ok;
}

// ---------------------------------------------------------------- looks

void RoomFurnitureBase::SetColor(float alpha) {
    // Only the opacity changes; the red, green and blue of the current colour are kept.
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void RoomFurnitureBase::SetColor(const Color& c) {
    setColor(c);
    ForEachComponent([&](auto& part) { part.OnSetColor(c); });
    if (relationTree_) PostOrder(*relationTree_, [&](RoomFurnitureBase& rider) { rider.SetColor(c); });
}

void RoomFurnitureBase::ChangeImage() {
    ForEachComponent([](auto& c) { c.OnChangeImage(); });
}
void RoomFurnitureBase::ChangeCollider() {
    ForEachComponent([](auto& c) { c.OnChangeCollider(); });
}
void RoomFurnitureBase::PlacementImage() {
    ForEachComponent([](auto& c) { c.OnPlacementImage(); });
}
void RoomFurnitureBase::SetRayCastTarget(bool isEnabled) {
    isRayCastTarget_ = isEnabled;
    ForEachComponent([&](auto& c) { c.OnSetRayCastTarget(isEnabled); });
}

bool RoomFurnitureBase::IsClockwiseRect() const {
    const RoomGridBase* grid = activeGrid();
    const int cx = grid ? grid->cell.x : cell.x;
    const int cz = grid ? grid->cell.z : cell.z;
    // Compares the distance to the left-top corner with that to the right-bottom corner. In a rect
    // from 0 to 10 both ways, cell (2, 8) gives 4 <= 16, true, and (8, 2) gives 16 <= 4, false. A
    // tie is true.
    return (cx - rect.left) + (rect.top - cz) <= (rect.right - cx) + (cz - rect.bottom);
}

Vector2 RoomFurnitureBase::ScreenCentreInRoom() const {
    if (!context_ || !context_->roomViewOffset) return {0, 0};
    // The world origin is taken as the centre of the screen and converted into the room view's own
    // space.
    const Vector3 p = context_->roomViewOffset->InverseTransformPoint({0, 0, 0});
    return {p.x, p.y};
}

bool RoomFurnitureBase::isPlacementOk(bool ok) {
    // A resting or merely selected piece gets its result back unchanged. While moving at the
    // limit, a good place enables the button but still returns false, so the caller can show the
    // place as refused.
    if (isMoving() && menu_) {
        menu_->SetEnabledItem(MENU::CONFIRM, ok);
        menu_->SetEnabledItem(MENU::SERIAL_CONFIRM, ok && isEnabledSerialConfirm_);
        // Confirm stays enabled at the furniture limit: pressing it says so.
        if (auto* m = manager()) ok = ok && !m->IsItemPlacementLimit(this);
    }
    return ok;
}

void RoomFurnitureBase::ShowPlacement(bool ok, const std::vector<RoomGridBase*>& cells) {
    if (auto* m = manager()) m->ngIcon().Show(!ok);
    const auto& colors = context_->gridColor;
    for (RoomGridBase* grid : cells) grid->SetHighlight(*this, colors.GetProper(this, ok));
    SetColor(!ok ? colors.reject : cell.y < 1 ? colors.permit : colors.ride);
}

// ---------------------------------------------------------------- menus

RoomContentMenuItem RoomFurnitureBase::Item(MENU type, int priority, bool (RoomFurnitureBase::*handler)()) {
    // The handler holds a bare `this`, so the menu must be closed before the piece is destroyed.
    return RoomContentMenuItem(type, priority, [this, handler] { return (this->*handler)(); });
}

RoomFurnitureBase::MenuItems RoomFurnitureBase::AskParts(MenuItems items,
                                                         MenuItems (RoomFurnitureComponentBase::*hook)(MenuItems)) {
    // Each part receives the list as the previous one left it, so a later part can undo or extend
    // an earlier one's change.
    for (auto* c : components_) items = (c->*hook)(std::move(items));
    return items;
}

void RoomFurnitureBase::OpenMenu(MenuItems items) {
    // The old menu goes first, so the piece never has two open; the parts get OnCloseMenu even
    // when there was none.
    CloseMenu();
    if (!context_) return;
    menu_ = context_->OpenContentMenu(std::move(items), contentName(), true);
    if (menu_ && context_->isClippingMode() && isStateSelect()) menu_->SetEnabledItem(MENU::ACTION, false);
    ForEachComponent([&](auto& c) { c.OnOpenMenu(menu_); });
}

void RoomFurnitureBase::CloseMenu() {
    if (menu_) menu_->Close();
    menu_ = nullptr;
    ForEachComponent([](auto& c) { c.OnCloseMenu(); });
}

void RoomFurnitureBase::StartEntry() {
    OpenMenu(GetEntryMenuItems());
    int stored = 0;
    // Placing in series takes two stored records of this item, one for this piece and one for the
    // next. With one the flag is false; counting stops at the second because more would not change
    // the answer.
    for (const auto& [id, record] : UserDataPack::instance().room().item()) {
        if (record->isStorage() && record->room_item_id() == itemData_->room_item_id() && ++stored >= 2) break;
    }
    isEnabledSerialConfirm_ = stored >= 2;
}

bool RoomFurnitureBase::OnSelectMenuMove() {
    OnMoveStart();
    return true;
}

bool RoomFurnitureBase::OnSelectMenuInformation() {
    OnDeselect();
    // A visitor's view gets no record, only the kind.
    if (context_->views) context_->views->ShowItemInformation(isOwnerRoom() ? itemData_.get() : nullptr, *kind_);
    return true;
}

bool RoomFurnitureBase::OnSelectMenuStorage() {
    RoomFurnitureManager* m = manager();
    IRoomViews* views = context_->views;
    if (!m || !views) return false;
    // A full storage refuses the piece unless its kind is unsaleable. Each refusal here returns
    // false, which leaves the menu open.
    if (context_->storageCount >= m->storageMax() && !kind_->is_unsaleable) {
        context_->PopFullStorageModal();
        return false;
    }
    // The riders are copied out of the tree now, because OnDeselect can drop the tree before the
    // player has answered.
    std::vector<RoomFurnitureBase*> riders;
    if (relationTree_) PostOrder(*relationTree_, [&](RoomFurnitureBase& r) { riders.push_back(&r); });
    for (auto* r : riders) {
        if (!r->isStorable()) {
            views->PopOkModal(kStorageTitle, kStorageRiderMessage);
            return false;
        }
    }
    for (auto* c : components_)
        if (!c->IsStorage()) return false;
    RoomContext* context = context_;
    // Nothing is stored until the player agrees; declining only deselects the piece.
    views->ShowTwoBtnModal(
        kStorageConfirmTitle, Format(kStorageConfirmMessage, contentName()), "収納", "キャンセル",
        [this, m, context, riders] {
            if (context->isClippingMode() && context->mainMenu) context->mainMenu->RefreshClipping();
            m->Storage(this);
            for (auto* r : riders) m->Storage(r);
        },
        [this] { OnDeselect(); });
    return true;
}

bool RoomFurnitureBase::OnSelectMenuMultipleStorage() {
    RoomFurnitureManager* m = manager();
    if (!m) return false;
    // The exact opposite of the refusal in OnSelectMenuStorage: 100 stored of 100 is refused,
    // unless the kind is unsaleable.
    if (context_->storageCount < m->storageMax() || kind_->is_unsaleable) {
        m->StartMultipleStorage();
        return true;
    }
    context_->PopFullStorageModal();
    return false;
}

bool RoomFurnitureBase::OnSelectMenuAction() {
    OnActionWithAvatar();
    return true;
}

bool RoomFurnitureBase::OnMoveMenuCancel() {
    // Height and rotation are put back before the alignment, since the piece must be laid on its
    // old cell in its old shape. The old cell is forgotten only once it has been used.
    cell.y = beforeCellY();
    SetRotation(beforeRotation());
    Alignment(beforeGrid());
    OnDeselect();
    setBeforeGrid(nullptr);
    return true;
}

bool RoomFurnitureBase::OnMoveMenuRotation() {
    Rotation();
    // False keeps the menu open, so the piece can be turned again.
    return false;
}

namespace {
// True means the caller must stop. The player is told why here, because the confirm button stays
// enabled at the limit.
bool LimitReached(RoomFurnitureBase* item, RoomContext* context) {
    RoomFurnitureManager* m = context ? context->furniture : nullptr;
    if (!m || !m->IsItemPlacementLimit(item)) return false;
    if (context->views) context->views->PopOkModal(kLimitTitle, kLimitMessage);
    return true;
}
}  // namespace

bool RoomFurnitureBase::OnMoveMenuConfirm() {
    if (LimitReached(this, context_)) return false;
    MoveConfirm();
    return true;
}

bool RoomFurnitureBase::OnEntryMenuConfirm() {
    if (LimitReached(this, context_)) return false;
    IRoomItemEntryHandler* handler = context_->currentItemEntryHandler;
    // The position goes into the record first, because the handler is given that record and
    // reports back through one of the three callbacks. They hold a bare `this`, so the piece must
    // live until the answer.
    itemData_->Move(cell.x, cell.y, cell.z, rotation_);
    if (!handler) return true;
    handler->EntryConfirm([this](const std::string& id) { EntryConfirm(id); }, [this] { EntryCancel(); },
                          [this] { EntryFailed(); }, *itemData_);
    return true;
}

bool RoomFurnitureBase::OnEntryMenuStorage() {
    if (IRoomItemEntryHandler* handler = context_->currentItemEntryHandler)
        handler->EntryStorage([this] { EntryStorage(); }, [this] { EntryCancel(); }, [this] { EntryFailed(); },
                              *itemData_);
    return true;
}

bool RoomFurnitureBase::OnEntryMenuCancel() {
    // Reopen comes before EntryFailed, which clears the context's handler and ends by having the
    // piece destroyed.
    if (IRoomItemEntryHandler* handler = context_->currentItemEntryHandler) handler->Reopen();
    EntryFailed();
    return true;
}

bool RoomFurnitureBase::OnEntryMenuSerialConfirm() {
    if (LimitReached(this, context_)) return false;
    IRoomItemEntryHandler* handler = context_->currentItemEntryHandler;
    if (!handler || handler->entryType() != DEFINE_APP::ROOM::ENTRY_TYPE::STORAGE) return true;
    RoomFurnitureManager* m = manager();
    const std::string kindId = itemData_->room_item_id();
    itemData_->Move(cell.x, cell.y, cell.z, rotation_);
    // No id is passed, so the piece keeps the record it was placed from. EntryConfirm clears the
    // context's handler, which is why the local copy is used for the next entry and for Reopen.
    EntryConfirm({});
    // The next stored piece of this kind, in the order of the player's table.
    for (const auto& [id, record] : UserDataPack::instance().room().item()) {
        if (record->room_item_id() == kindId && record->isStorage()) {
            if (m) m->Entry(id, handler);
            return true;
        }
    }
    handler->Reopen();
    return true;
}

void RoomFurnitureBase::EntryConfirm(const std::string& userItemId) {
    // The record is bound before all else, so the manager and both history entries see the final
    // id.
    UpdateItemData(userItemId);
    context_->currentItemEntryHandler = nullptr;
    if (auto* m = manager()) m->AddManageItem(this);
    MoveConfirm();
    context_->history().Add(this->userItemId(), DEFINE_APP::ROOM::HISTORY_TYPE::ENTRY);
}

// The piece is still in ENTRY, so ChangeState would do nothing; the menu is opened directly to let
// the player go on.
void RoomFurnitureBase::EntryCancel() { OpenMenu(GetEntryMenuItems()); }

void RoomFurnitureBase::EntryStorage() {
    CloseMenu();
    context_->currentItemEntryHandler = nullptr;
    if (auto* m = manager()) m->Storage(this);
}

void RoomFurnitureBase::EntryFailed() {
    // A piece that fails here was not added to the manager's items, which happens in EntryConfirm,
    // so its draw order, hold, parts and bundle are given up one by one. DestroyItem must stay
    // last, as nothing may touch the piece after it.
    CloseMenu();
    context_->currentItemEntryHandler = nullptr;
    if (context_->drawOrder) context_->drawOrder->Remove(this);
    RoomFurnitureManager* m = manager();
    if (m) m->Release();
    OnDelete();
    DropBundleWhenLast();
    if (m) m->DestroyItem(this);
}
