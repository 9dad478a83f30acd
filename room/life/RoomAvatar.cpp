/*
 * Runs the room's characters: a manager turns the player's deck into avatars, and each avatar
 * drives a puppet through a state machine whose states are built in Prepare. Taps, speech calls
 * and delayed action points become orders in an avatar's RoomNavigation, which holds one order at
 * a time for the states to carry out. Each frame the manager steps the shared real-time timers and
 * then the current state of each avatar. The manager must be given its context before it creates
 * avatars, and an avatar's view must exist before that avatar's Prepare. Leaving a cell always
 * goes through LinkToGrid while the old cell is still the active one, so that the floor manager
 * and the draw order stay in step.
 */
#include "room/life/RoomAvatar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "data/define/DefineApp.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Physics.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "room/life/AvatarModelRoot.h"
#include "room/life/AvatarSimpleGenerator.h"
#include "room/life/RoomAvatarInput.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/life/RoomAvatarStates.h"
#include "room/life/RoomFurnitureSpineLinkAction.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomContentMenu.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomUtility.h"

// ---- real-time timers ------------------------------------------------------

RoomRealTimers::Id RoomRealTimers::After(float seconds, std::function<void()> action) {
    // Ids count up from 1, which leaves 0 free to mean "no timer" in RoomNavigation::delayTween.
    const Id id = next_++;
    timers_.push_back({id, seconds, std::move(action)});
    return id;
}

void RoomRealTimers::Cancel(Id id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

// False from inside a timer's own action as well, because Step removes the entry before it runs
// the action.
bool RoomRealTimers::IsPending(Id id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

// Works in two passes: the first counts down and notes the due ids, the second looks each id up
// again and fires it. A timer of 0.5 s stepped by 0.3 s has 0.2 left, then falls to -0.1 and fires
// on the second step. A timer added by an action starts counting on the next Step.
void RoomRealTimers::Step(float unscaledDeltaTime) {
    std::vector<Id> due;
    for (Timer& t : timers_) {
        t.remaining -= unscaledDeltaTime;
        if (t.remaining <= 0) due.push_back(t.id);
    }
    // A fired action may add or cancel timers; each runs once.
    for (Id id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        // An action that fired earlier in this same step may have cancelled this one.
        if (it == timers_.end()) continue;
        // The action is moved out and its entry erased before the call: the action may call After,
        // which can reallocate the vector and leave the iterator dangling.
        auto action = std::move(it->action);
        timers_.erase(it);
        if (action) action();
    }
}

// ---- orders ----------------------------------------------------------------

RoomNavigation::~RoomNavigation() { StopDelay(); }

// The delayed action captures the navigation's this pointer, so a pending one has to be cancelled
// before the navigation dies; the destructor calls this for that reason.
void RoomNavigation::StopDelay() {
    if (delayTween != 0 && timers_) timers_->Cancel(delayTween);
    delayTween = 0;
}

// Leaves currentState alone; each caller sets the state that fits what comes next.
void RoomNavigation::ClearOrder() {
    StopDelay();
    targetGrid = nullptr;
    animationUnit.reset();
    voiceActionType.clear();
    actionPoint = nullptr;
}

void RoomNavigation::Set(const std::string& type) {
    ClearOrder();
    voiceActionType = type;
    currentState = STATE::STANDBY;
}

void RoomNavigation::Set(DEFINE_APP::AVATAR::ANIMATION animationType) {
    ClearOrder();
    animationUnit = AvatarAnimationUnit(animationType, false);
    currentState = STATE::STANDBY;
}

// A null point still ends in STANDBY, but with nothing ordered, so isAction() is false.
void RoomNavigation::Set(RoomActionPoint* point) {
    ClearOrder();
    actionPoint = point;
    targetGrid = point ? point->grid() : nullptr;
    currentState = STATE::STANDBY;
}

// Until the delay ends the point lives only in the timer's closure: actionPoint and targetGrid
// stay null and the state is AWAITING. The point is held by raw pointer and must still exist when
// the timer fires. Unlike StopDelay, this needs timers_ to be set.
void RoomNavigation::Set(RoomActionPoint* point, float delaySeconds) {
    ClearOrder();
    currentState = STATE::AWAITING;
    delayTween = timers_->After(delaySeconds, [this, point] {
        // The timer has already left the list when this runs, so its id is dropped before Set
        // clears the old order.
        delayTween = 0;
        Set(point);
    });
}

void RoomNavigation::Finish() {
    ClearOrder();
    currentState = STATE::IDLE;
}

// Cells are compared by index and not by address. Without a target, or with a null grid, the
// answer is false.
bool RoomNavigation::IsSuccess(const RoomGridBase* grid) const {
    return targetGrid && grid && targetGrid->index == grid->index;
}

// ---- the puppet in the room ------------------------------------------------

namespace {

// Adapts the real model to the interface the avatar talks to. The model belongs to the scene and
// can go before the avatar does, so it is held through a Handle and looked up on each call; once
// it is gone the setters do nothing.
class ModelRootPuppet final : public IAvatarPuppet {
public:
    explicit ModelRootPuppet(AvatarModelRoot* model) : model_(model) {}
    void SetDirection(DIRECTION d) override {
        if (auto* m = model_.Get()) m->SetDirection(d);
    }
    void SetAnimation(const AvatarAnimationUnit& unit) override {
        if (auto* m = model_.Get()) m->SetAnimation(unit);
    }
    void SetActiveShadow(bool active) override {
        if (auto* m = model_.Get()) m->SetActiveShadow(active);
    }
    void SetDrawOrder(int baseOrder) override {
        if (auto* m = model_.Get()) m->SetDrawOrder(baseOrder);
    }
    int drawOrderRange() override {
        auto* m = model_.Get();
        // The same range of 2 that RoomContentAvatar reports when it has no puppet.
        return m ? m->drawOrderRange() : 2;
    }
    void ChangeCostume(const AvatarInfo& info) override {
        if (auto* m = model_.Get()) m->ChangeCostume(info);
    }

private:
    Handle<AvatarModelRoot> model_;
};

}  // namespace

// ---- the avatar ------------------------------------------------------------

RoomContentAvatar::RoomContentAvatar(RoomAvatarManager* manager, const AvatarInfo& info)
    : avatarInfo(info), manager_(manager) {}

// Defined here because the header only forward-declares RoomAvatarStateBase, and destroying the
// unique_ptrs in stateProcess_ needs the complete type.
RoomContentAvatar::~RoomContentAvatar() = default;

std::string RoomContentAvatar::contentName() const {
    auto chara = avatarInfo.mstChara();
    return chara ? chara->charaFullName() : std::string();
}

int RoomContentAvatar::drawOrderRange() const { return puppet_ ? puppet_->drawOrderRange() : 2; }

// Null when the avatar has no active cell or stands on a grid that is not a floor cell.
RoomGridFloor* RoomContentAvatar::floorCell() const { return dynamic_cast<RoomGridFloor*>(activeGrid()); }

// Null for NONE and before Prepare has filled the table, which is why callers test the result.
RoomAvatarStateBase* RoomContentAvatar::state(STATE s) const {
    auto it = stateProcess_.find(s);
    return it == stateProcess_.end() ? nullptr : it->second.get();
}

// Needs a context and a manager that are not null. The cell is settled before the states are built
// and started, so WAIT begins on an avatar that is already placed whenever a cell was found.
void RoomContentAvatar::Prepare(RoomContext* context) {
    RoomContentBase::Prepare(context);
    setContentType(CONTENT_TYPE::AVATAR);
    navigation = std::make_unique<RoomNavigation>(context, this, &manager_->timers());
    size = {1, DEFINE_APP::AVATAR::AVATAR_GRID_SIZE_HEIGHT, 1};
    // A puppet given through SetPuppet wins; the model is wrapped only when none was given.
    // ownPuppet_ owns the wrapper, while puppet_ is just the pointer in use.
    if (modelRoot != nullptr && puppet_ == nullptr) {
        ownPuppet_ = std::make_unique<ModelRootPuppet>(modelRoot);
        puppet_ = ownPuppet_.get();
    }

    RoomGridFloorManager* grids = context->gridFloorManager;
    RoomGridFloor* cell = grids ? grids->GetThroughGrid(*this) : nullptr;
    if (cell == nullptr && grids != nullptr) {
        // Nowhere to stand: wait on the cell nearest the centre until a cell frees up.
        const float cx = (context->roomSize.x - 1) * 0.5f, cz = (context->roomSize.z - 1) * 0.5f;
        // Squared distances are enough for comparing. In a room 10 cells wide the centre is 4.5,
        // so cells 4 and 5 are equally near along that axis; the strict comparison keeps whichever
        // comes first in the list.
        float best = std::numeric_limits<float>::max();
        for (const auto& g : grids->cells()) {
            const float d = (g->cell.x - cx) * (g->cell.x - cx) + (g->cell.z - cz) * (g->cell.z - cz);
            if (d < best) {
                best = d;
                cell = g.get();
            }
        }
        AppDebug::Log("[RoomContentAvatar] no walkable cell for chara " + std::to_string(charaId()) +
                      "; it waits on the cell nearest the centre");
    }
    // With no cell at all this does nothing, and the avatar is prepared without an active grid.
    Alignment(cell);

    stateProcess_[STATE::WAIT] = std::make_unique<RoomAvatarStateWait>(this, context);
    stateProcess_[STATE::MOVE] = std::make_unique<RoomAvatarStateMove>(this, context);
    stateProcess_[STATE::HOLD] = std::make_unique<RoomAvatarStateHold>(this, context);
    stateProcess_[STATE::ACTION] = std::make_unique<RoomAvatarStateAction>(this, context);
    for (auto& [s, process] : stateProcess_) process->Clear();
    // The input component is reused if the object already carries one, then bound to this avatar.
    // Headless avatars skip this and are driven through OnClick, OnHold, OnDrag and OnTouchUp
    // directly.
    if (sceneObject != nullptr) {
        auto* input = sceneObject->GetComponent<RoomAvatarInputModule>();
        if (input == nullptr) input = sceneObject->AddComponent<RoomAvatarInputModule>();
        input->Prepare(context, this);
    }

    currentState = STATE::WAIT;
    stateProcess_[STATE::WAIT]->Start();
    setPrepared(true);
}

// Going to the state already running restarts it: Start is called again without a Clear.
// currentState changes before Start, so a Start that looks at the avatar, or moves on to yet
// another state, sees the new value.
void RoomContentAvatar::NextState(STATE next) {
    if (next != currentState) {
        if (RoomAvatarStateBase* s = state(currentState)) s->Clear();
    }
    currentState = next;
    if (RoomAvatarStateBase* s = state(currentState)) s->Start();
}

void RoomContentAvatar::Update(float deltaTime) {
    if (currentState == STATE::NONE) return;
    if (RoomAvatarStateBase* s = state(currentState)) s->Update(deltaTime);
}

// Leaves the grid and draw order, lets the current state clean up, then parks in NONE, where
// Update returns at once. The scene object is not touched; the manager's onDestroyView handles it
// afterwards.
void RoomContentAvatar::Destroy() {
    LinkToGrid(false);
    if (RoomAvatarStateBase* s = state(currentState)) s->Clear();
    currentState = STATE::NONE;
}

void RoomContentAvatar::ChangeCostume(const AvatarInfo& info) {
    avatarInfo = info;
    if (puppet_) puppet_->ChangeCostume(info);
}

// Changes x and y only; the z of localPosition is kept.
void RoomContentAvatar::SetPosition(float x, float y) {
    localPosition.x = x;
    localPosition.y = y;
    if (sceneObject != nullptr) sceneObject->transform()->SetLocalPosition(localPosition);
}

void RoomContentAvatar::UpdateRect() {
    RoomUtility::CreateRect(rect, *this, cell);
    drawRect = rect;
}

// The order matters: the first LinkToGrid must run while activeGrid() is still the old cell, and
// the rect must be rebuilt for the new cell before the avatar is attached and sorted again. A null
// grid leaves the avatar where it is.
void RoomContentAvatar::Alignment(RoomGridBase* grid) {
    if (grid == nullptr) return;
    LinkToGrid(false);
    SetActiveGrid(grid);
    UpdateRect();
    LinkToGrid(true);
    const Vector3 c = grid->GetCenter();
    SetPosition(c.x, c.y);
}

// Does nothing until there is an active cell, so the detach at the start of the very first
// Alignment is harmless.
void RoomContentAvatar::LinkToGrid(bool isAttach) {
    if (activeGrid() == nullptr || context_ == nullptr) return;
    RoomGridFloorManager* grids = context_->gridFloorManager;
    RoomContentDrawOrder* order = context_->drawOrder;
    if (isAttach) {
        if (grids) grids->Attach(this);
        ReRegisterDrawOrder();
    } else {
        if (grids) grids->Detach(this);
        if (order) order->Remove(this);
    }
}

void RoomContentAvatar::ReRegisterDrawOrder() {
    RoomContentDrawOrder* order = context_ ? context_->drawOrder : nullptr;
    if (order == nullptr) return;
    order->Remove(this);
    order->AddTarget(RoomContentDrawOrder::LAYER_TYPE::NORMAL, this, order->isPrecisely());
}

// The position is sent to the scene object again after the base call, so that any change the base
// makes to localPosition shows on screen.
void RoomContentAvatar::SetDrawOrder(int baseOrder) {
    RoomContentBase::SetDrawOrder(baseOrder);
    if (sceneObject != nullptr) sceneObject->transform()->SetLocalPosition(localPosition);
    if (puppet_) puppet_->SetDrawOrder(baseOrder);
}

void RoomContentAvatar::Face(DIRECTION direction) {
    if (puppet_) puppet_->SetDirection(direction);
}

void RoomContentAvatar::PlayAnimation(const AvatarAnimationUnit& unit) {
    if (puppet_) {
        puppet_->SetAnimation(unit);
        return;
    }
    // The callback runs inside this call, so a state must have its own fields ready before it asks
    // for a one-shot. A looping unit never reports an end here.
    if (!unit.isLoop && unit.onAnimationEnded) unit.onAnimationEnded();
}

void RoomContentAvatar::PlayAnimation(DIRECTION direction, const AvatarAnimationUnit& unit) {
    Face(direction);
    PlayAnimation(unit);
}

void RoomContentAvatar::SetActiveShadow(bool active) {
    if (puppet_) puppet_->SetActiveShadow(active);
}

void RoomContentAvatar::OnClick() { manager_->OnClickAvatar(this); }

// Ignored while already held, where it would restart HOLD, and in select mode, where a touch is
// meant to pick an avatar. Any selected furniture is let go first.
void RoomContentAvatar::OnHold() {
    if (isStateHold() || manager_->isAvatarSelectMode()) return;
    if (context_ && context_->furniture) context_->furniture->Deselect();
    NextState(STATE::HOLD);
}

void RoomContentAvatar::OnDrag(Vector2 roomPos) {
    if (RoomAvatarStateBase* s = state(currentState)) s->OnDragging(roomPos);
}

void RoomContentAvatar::OnTouchUp() {
    if (RoomAvatarStateBase* s = state(currentState)) s->OnTouchUp();
}

// ---- the manager -----------------------------------------------------------

namespace {

// Returns the five slots as they stand, with 0 for the empty ones; CreateAvatars skips those. When
// the room status or its deck is missing the list is empty, which makes CreateAvatars remove the
// avatars it has.
std::vector<int32_t> PlayerDeck() {
    std::vector<int32_t> ids;
    auto& room = UserDataPack::instance().room();
    const auto& status = room.userRoomStatusData();
    if (!status) return ids;
    const auto& decks = room.roomDeckData();
    auto it = decks.find(status->main_room_id());
    if (it == decks.end() || !it->second) return ids;
    const UserRoomDeckData& d = *it->second;
    return {d.slot_no1(), d.slot_no2(), d.slot_no3(), d.slot_no4(), d.slot_no5()};
}

std::optional<int32_t> PlayerCostume(int32_t charaId) {
    const auto& charas = UserDataPack::instance().chara();
    auto it = charas.find(charaId);
    if (it == charas.end() || !it->second) return std::nullopt;
    return it->second->chara_costume_id();
}

}  // namespace

// Fills in the sources that read the player's data; they are public members and can be replaced
// before CreateAvatars is called.
RoomAvatarManager::RoomAvatarManager() : random_(std::random_device{}()) {
    deck.charaIds = PlayerDeck;
    deck.costumeOf = PlayerCostume;
    // Yields null for null content, for content whose entity is not furniture, and for furniture
    // whose link action is not an IRoomLinkActionOwner.
    linkActionOf = [](RoomContentBase* content) -> IRoomLinkActionOwner* {
        auto* furniture = dynamic_cast<RoomFurnitureBase*>(content ? content->entity() : nullptr);
        return furniture ? dynamic_cast<IRoomLinkActionOwner*>(furniture->linkAction()) : nullptr;
    };
}

RoomAvatarManager::~RoomAvatarManager() {
    for (auto& a : avatarList) {
        a->Destroy();
        if (onDestroyView) onDestroyView(*a);
    }
    // Emptied here and not left to member destruction: avatarList is declared before timers_ and
    // would be destroyed after it, yet each avatar's navigation cancels its delay through timers_
    // as it goes.
    avatarList.clear();
}

namespace {

// A box over the puppet's body, on the skeleton's own object so that the
// room's caster orders it by the figure's draw order (a character in front
// of a piece wins the touch) and the touch bubbles up to the avatar's input.
void AddHitArea(AvatarModelRoot& model) {
    RigPlayer* rig = model.skeletonAnimation.Get();
    if (rig == nullptr) return;
    constexpr float kDefaultHeight = 230;  // the generic puppet, feet to crown
    const float height = rig->height() > 0 ? rig->height() : kDefaultHeight;
    auto* box = rig->object()->GetOrAddComponent<BoxCollider2D>();
    // The width follows the height: at the default 230 the box is 103.5 wide, and the offset of
    // 115 lifts its centre so that its lower edge sits at the feet.
    box->size = {height * 0.45f, height};
    box->offset = {0, height / 2};
}

}  // namespace

// Only installs the two view callbacks, so it has to be called before CreateAvatars; avatars that
// already exist get no view. The parent is held through a Handle, but effectParent is a plain
// pointer and must still be alive whenever an avatar is made.
void RoomAvatarManager::UseSceneViews(SceneObject* parent, Transform* effectParent) {
    Handle<SceneObject> root(parent);
    onCreateView = [this, root, effectParent](RoomContentAvatar& avatar) {
        SceneObject* p = root.Get();
        if (p == nullptr) return;
        SceneObject* o = SceneObject::Create("RoomContentAvatar", p);
        o->SetLayer(static_cast<int32_t>(DEFINE_APP::LAYERS::ROOM));
        avatar.sceneObject = o;
        AvatarModelRoot* model = AvatarSimpleGenerator::Get(avatar.avatarInfo, o, DEFINE_APP::LAYERS::ROOM, "Default",
                                                            0, context_ ? context_->resourcesCache : nullptr);
        // The avatar keeps its empty scene object and runs without a puppet, so its one-shot
        // animations end at once.
        if (model == nullptr) return;
        avatar.modelRoot = model;
        if (effectParent != nullptr)
            if (RoomContentEffectPlayer* effects = model->effectPlayer()) effects->SetDefaultParent(effectParent);
        const float s = context_ ? context_->displayScale.content : 1;
        model->transform()->SetLocalScale({s, s, 1});
        AddHitArea(*model);
    };
    onDestroyView = [root](RoomContentAvatar& avatar) {
        // The views are the parent's children: once it is gone (the scene torn
        // down before the room) they are gone with it.
        if (avatar.sceneObject != nullptr && root.Get() != nullptr) avatar.sceneObject->Destroy();
        avatar.sceneObject = nullptr;
        avatar.modelRoot = nullptr;
    };
}

void RoomAvatarManager::Prepare(RoomContext* context) {
    context_ = context;
    occupiedGridHash_.clear();
    occupiedGrids_.clear();
    avatarList.clear();
    if (context_) {
        context_->avatarManager = this;
        // A maker that is already set in the context is kept.
        if (!context_->makeLinkAction) context_->makeLinkAction = RoomFurnitureSpineLinkAction::Maker();
    }
}

// Works in three passes: remove the avatars that left, drop the ids already present, make the
// rest. With avatars 1, 2, 3 and a deck of 2, 3, 0, 5, 0, avatar 1 is destroyed, 2 and 3 stay
// untouched with their current costume, the zeros are skipped and 5 is appended, provided it is a
// held character.
void RoomAvatarManager::CreateAvatars() {
    if (context_ == nullptr) return;
    std::vector<int32_t> ids = deck.charaIds ? deck.charaIds() : std::vector<int32_t>{};
    // Runs backwards so that erasing entry i does not shift the entries still to be visited; the
    // test before the decrement also copes with an empty list.
    for (size_t i = avatarList.size(); i-- > 0;) {
        RoomContentAvatar& a = *avatarList[i];
        if (std::find(ids.begin(), ids.end(), a.charaId()) != ids.end()) continue;
        // A leaving avatar takes its words with it: the balloon must not
        // follow a gone character.
        if (serifManager_ && serifManager_->serifIndicator().avatar() == &a) serifManager_->serifIndicator().Clear();
        a.Destroy();
        if (onDestroyView) onDestroyView(a);
        avatarList.erase(avatarList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::erase_if(ids, [this](int32_t id) {
        return std::any_of(avatarList.begin(), avatarList.end(), [id](const auto& a) { return a->charaId() == id; });
    });
    for (int32_t id : ids) {
        if (id == 0) continue;
        const std::optional<int32_t> costume = deck.costumeOf ? deck.costumeOf(id) : std::nullopt;
        if (!costume) continue;  // not a held character
        auto avatar = std::make_unique<RoomContentAvatar>(this, AvatarInfo(id, *costume));
        // The view comes first because Prepare wraps modelRoot in a puppet and puts the input
        // component on sceneObject. The avatar joins the list only after Prepare is done.
        if (onCreateView) onCreateView(*avatar);
        avatar->Prepare(context_);
        avatarList.push_back(std::move(avatar));
    }
}

void RoomAvatarManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Timers go first, so a delayed order that comes due is already in STANDBY when the avatar's
    // state runs in the same frame.
    timers_.Step(unscaledDeltaTime);
    // An avatar's state may change the list only through CreateAvatars, which
    // runs outside this loop.
    for (size_t i = 0; i < avatarList.size(); ++i) avatarList[i]->Update(deltaTime);
}

// Switches the scene objects only; Update does not look at isActive_.
void RoomAvatarManager::SetActive(bool active) {
    if (isActive_ == active) return;
    isActive_ = active;
    for (auto& a : avatarList)
        if (a->sceneObject) a->sceneObject->SetActive(active);
}

void RoomAvatarManager::SetOccupiedGrid(RoomContentAvatar* avatar) {
    if (avatar == nullptr) return;
    SetOccupiedGrid(avatar->charaId(), avatar->floorCell());
}

// Keeps one reserved cell per character: the hash says which cell a character holds, and the
// vector lists the cells for occupiedGrids(). Moving from cell A to cell B takes A out of the list
// and adds B. A null grid changes nothing, so the earlier reservation stays.
void RoomAvatarManager::SetOccupiedGrid(int32_t charaId, RoomGridFloor* grid) {
    if (grid == nullptr) return;
    RoomGridFloor* before = nullptr;
    if (auto it = occupiedGridHash_.find(charaId); it != occupiedGridHash_.end()) before = it->second;
    occupiedGridHash_[charaId] = grid;
    // Same cell as before: it is already in the list, and adding it again would leave a duplicate.
    if (before && before->index == grid->index) return;
    if (before) std::erase(occupiedGrids_, before);
    occupiedGrids_.push_back(grid);
}

// Made on first use. CreateAvatars tests the pointer itself, so that removing an avatar does not
// create the speech manager just to clear it.
RoomAvatarSerifManager& RoomAvatarManager::serifManager() {
    if (!serifManager_) serifManager_ = std::make_unique<RoomAvatarSerifManager>(this);
    return *serifManager_;
}

RoomContentAvatar* RoomAvatarManager::GetNavigationTarget() {
    std::vector<RoomContentAvatar*> candidates;
    for (auto& a : avatarList)
        if (serifManager().IsPlay(a.get(), RoomAvatarSerifManager::OVERWRITE_TYPE::FALSE))
            candidates.push_back(a.get());
    if (candidates.empty()) return nullptr;
    // The index relies on Range leaving out its upper bound: with 3 candidates it has to give 0, 1
    // or 2. The empty case has already returned.
    return candidates[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(candidates.size())))];
}

// When no avatar may speak the order is dropped, not kept for later.
void RoomAvatarManager::SetNavigationSerif(const std::string& actionType) {
    if (RoomContentAvatar* a = GetNavigationTarget()) a->navigation->Set(actionType);
}

void RoomAvatarManager::OnClickAvatar(RoomContentAvatar* avatar) {
    if (avatar == nullptr) return;
    // The tap line is ordered in either mode and, like any Set, replaces the order the avatar was
    // holding, a delayed one included. The avatar must have been prepared, since navigation is
    // created there.
    avatar->navigation->Set(std::string(AppVoiceManager::ROOM::ACTION_TYPE::TAP));
    if (!isAvatarSelectMode_) return;
    if (playSe) {
        const auto& cues = DEFINE_APP::SE_CUE_NAME();
        if (auto it = cues.find(DEFINE_APP::SE_ID::DONE); it != cues.end()) playSe(it->second);
    }
    if (onSelectAvatar_) onSelectAvatar_(avatar);
    // Otherwise the mode stays on and further taps keep calling the callback until EndSelectMode
    // or CloseSelectMode.
    if (isEndWhenSelected_) EndSelectMode();
}

// Swaps the main menu for a content menu with a single cancel entry. Without a context the mode is
// still on and taps still select, but there is no menu to cancel from.
void RoomAvatarManager::StartSelectMode(const std::string& menuDetail, bool isEndWhenSelected,
                                        std::function<void(RoomContentAvatar*)> onSelectAvatar,
                                        std::function<void()> onCancelSelectAvatar) {
    isAvatarSelectMode_ = true;
    isEndWhenSelected_ = isEndWhenSelected;
    onSelectAvatar_ = std::move(onSelectAvatar);
    onCancelSelectAvatar_ = std::move(onCancelSelectAvatar);
    if (context_ && context_->mainMenu) context_->mainMenu->SetActive(false);
    if (context_ == nullptr) return;
    std::vector<RoomContentMenuItem> items;
    items.emplace_back(DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE::CANCEL, 0, [this] {
        CloseSelectMode();
        return true;
    });
    contentMenu_ = context_->OpenContentMenu(std::move(items), "", false);
    if (contentMenu_) contentMenu_->SetDetailText(menuDetail);
}

void RoomAvatarManager::EndSelectMode() {
    if (contentMenu_) {
        // The member is cleared before Close, so a call that comes back here while the menu is
        // closing finds nothing left to close.
        IRoomContentMenu* menu = contentMenu_;
        contentMenu_ = nullptr;
        menu->Close();
    }
    isAvatarSelectMode_ = false;
    if (context_ && context_->mainMenu) context_->mainMenu->SetActive(true);
    isEndWhenSelected_ = false;
    onSelectAvatar_ = nullptr;
    // Dropped without being called: ending the mode is not a cancel. CloseSelectMode is the path
    // that reports one.
    onCancelSelectAvatar_ = nullptr;
}

void RoomAvatarManager::CloseSelectMode() {
    // Taken out first because EndSelectMode clears the member. It is called last, so the callback
    // finds the mode over and the main menu back, and may start a new selection.
    auto onCancel = std::move(onCancelSelectAvatar_);
    EndSelectMode();
    if (onCancel) onCancel();
}
