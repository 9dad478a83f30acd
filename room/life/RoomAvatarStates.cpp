/*
 * Runs an avatar's behaviour as four states, wait, move, hold and action, that hand over through
 * NextState. Each sets itself up in Start and picks its successor in Terminate, which Update,
 * animation callbacks or timers may call. They share the avatar's RoomNavigation: wait, move or
 * hold begins a request that is on standby, move walks to its target and action carries it out and
 * finishes it. Without a request, random draws choose what comes next.
 */
#include "room/life/RoomAvatarStates.h"

#include <algorithm>
#include <cmath>

#include "base/util/AppRandom.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomOffset.h"

namespace {

Vector2 Center(const RoomGridBase* g) {
    const Vector3 c = g->GetCenter();
    return {c.x, c.y};
}

}  // namespace

bool RoomAvatarStateBase::Chance() const { return AppRandom::Range(0, 2) == 0; }

// ---- wait ------------------------------------------------------------------

void RoomAvatarStateWait::Start() {
    waitTime = AppRandom::Range(MIN_WAIT_TIME, MAX_WAIT_TIME);
    animationUnit = AvatarAnimationUnit(ANIMATION::NEUTRAL, true);
    avatar->PlayAnimation(DIRECTION::LEFT_FRONT, animationUnit);
}

void RoomAvatarStateWait::Update(float deltaTime) {
    timer += deltaTime;
    const RoomGridFloor* cell = avatar->floorCell();
    // An obstructed cell or a request on standby ends the wait at once, whatever time is left.
    if ((cell && !cell->IsEmpty()) || navigation().isStandBy()) {
        Terminate();
        return;
    }
    // The timer keeps running during select mode and while a request is awaited, so a wait that
    // expired meanwhile ends on the first update after both are over.
    if (timer > waitTime && !isSelectMode() && !navigation().isAwaiting()) Terminate();
}

void RoomAvatarStateWait::Terminate() {
    RoomNavigation& nav = navigation();
    RoomGridFloor* cell = avatar->floorCell();
    if (nav.isStandBy()) {
        nav.Begin();
        // A request without a target cell counts as already there. Only a request that is there
        // and has an action skips the walk; the others go through MOVE.
        const bool there = !nav.targetGrid || nav.IsSuccess(cell);
        avatar->NextState(there && nav.isAction() ? STATE::ACTION : STATE::MOVE);
        return;
    }
    if (cell && cell->IsEmpty()) {
        avatar->NextState(Chance() ? STATE::ACTION : STATE::MOVE);
        return;
    }
    // An avatar whose cell is missing or not empty never starts an action here; it is sent to move
    // away.
    avatar->NextState(STATE::MOVE);
}

// ---- move ------------------------------------------------------------------

void RoomAvatarStateMove::Clear() {
    isStarted = isObstacleEscape = isAlignment = false;
    timer = 0;
    targetGrid = nextGrid = latestGrid = nullptr;
    routeGrids.clear();
    routeCursor = 0;
}

// The x axis is compared first, so z matters only when x is equal: from (3, 5) to (2, 6) gives
// LEFT_FRONT. Equal cells also give LEFT_FRONT.
RoomAvatarStateBase::DIRECTION RoomAvatarStateMove::DirectionOf(const RoomGridBase& a, const RoomGridBase& b) {
    if (b.cell.x < a.cell.x) return DIRECTION::LEFT_FRONT;
    if (b.cell.x > a.cell.x) return DIRECTION::RIGHT_BACK;
    if (b.cell.z < a.cell.z) return DIRECTION::RIGHT_FRONT;
    if (b.cell.z > a.cell.z) return DIRECTION::LEFT_BACK;
    return DIRECTION::LEFT_FRONT;
}

// May run again during a walk. It then only swaps the route and the reserved target, and the step
// in progress is finished undisturbed.
void RoomAvatarStateMove::Start() {
    RoomGridFloorManager* grids = floor();
    RoomGridFloor* cell = avatar->floorCell();
    if (grids == nullptr || cell == nullptr) {
        Terminate();
        return;
    }
    // An avatar standing on a cell it may not pass is escaping. Unless a request is running, it
    // heads for the nearest passable cell instead of a freely chosen one.
    isObstacleEscape = !cell->IsThrough(*avatar);
    RoomGridFloor* target = nullptr;
    if (navigation().isRunning()) {
        target = navigation().targetGrid;
    } else if (isObstacleEscape) {
        target = grids->GetNearThroughGrid(avatar, Center(cell), false);
    } else {
        target = grids->GetThroughGrid(*avatar, &manager().occupiedGrids());
    }
    targetGrid = latestGrid = target;
    if (target == nullptr) {
        Terminate();
        return;
    }
    // In mid-step the new route is planned from the cell being entered, so that it joins the
    // current step without a jump.
    RoomGridFloor* from = nextGrid ? nextGrid : cell;
    auto route = grids->GetRoute(*avatar, from, target, isObstacleEscape, true);
    if (!route || route->empty()) {
        Terminate();
        return;
    }
    routeCursor = 0;
    // GetRoute's list is reversed into walking order: a result of C, B, A is walked as A, B, C.
    routeGrids.assign(route->rbegin(), route->rend());
    // Reserved before the first step, since occupiedGrids is what other avatars' free target
    // choice is given.
    manager().SetOccupiedGrid(avatar->charaId(), target);
    if (isStarted) return;  // the walk goes on along the new route at the next step
    isStarted = true;
    nextGrid = routeGrids[routeCursor++];
    if (IsNextStep()) {
        BeginStep();
        animationUnit = AvatarAnimationUnit(ANIMATION::WALK, true);
        duration = DURATION_TIME_WALK;
        Face();
    } else {
        Terminate();
    }
}

// Decides before each step whether the walk goes on, because select mode, requests and other
// avatars can change after the route was planned.
bool RoomAvatarStateMove::IsNextStep() const {
    if (nextGrid == nullptr) return false;
    // An escaping avatar passes every later check, otherwise it could stay stuck on the blocked
    // cell.
    if (isObstacleEscape) return true;
    const RoomNavigation& nav = navigation();
    if (isSelectMode() || nav.isAwaiting() || nav.isStandBy()) return false;
    if (!nav.isRunning()) {
        // Every cell ahead holds an avatar that stands still: wait instead.
        bool allBlocked = true;
        // The search starts at nextGrid, or at the route's beginning if nextGrid isn't on it. With
        // avatars on both remaining cells the walk stops; if only the first is taken, the test
        // below still decides about that cell. A walk for a running request skips this check.
        auto at = std::find(routeGrids.begin(), routeGrids.end(), nextGrid);
        for (auto it = at == routeGrids.end() ? routeGrids.begin() : at; it != routeGrids.end(); ++it)
            if (!(*it)->IsAvatar(avatar)) {
                allBlocked = false;
                break;
            }
        if (allBlocked) return false;
    }
    return nextGrid->IsThrough(*avatar);
}

void RoomAvatarStateMove::BeginStep() {
    // The step starts from the actual position rather than a cell centre, so an avatar left off
    // centre, for example by a link action, doesn't jump.
    from = {avatar->localPosition.x, avatar->localPosition.y};
    to = Center(nextGrid);
    isAlignment = false;
    timer = 0;
}

void RoomAvatarStateMove::Face() {
    const RoomGridBase* cell = avatar->activeGrid();
    const DIRECTION facing = cell ? DirectionOf(*cell, *nextGrid) : DIRECTION::LEFT_FRONT;
    avatar->PlayAnimation(facing, animationUnit);
}

void RoomAvatarStateMove::Update(float deltaTime) {
    if (nextGrid == nullptr) {
        Terminate();
        return;
    }
    if (timer < duration) {
        timer += deltaTime;
        // The flag keeps the cell change to once per step. A frame longer than the whole step
        // still passes through here before the step is completed below.
        if (!isAlignment && timer >= duration * 0.5f) {
            // From the half-step on the avatar counts as standing there.
            isAlignment = true;
            avatar->Alignment(nextGrid);
            avatar->ReRegisterDrawOrder();
        }
        const float t = std::min(1.0f, timer / duration);
        avatar->SetPosition(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    // Not an else branch, so the step finishes in the same frame in which its time runs out. Time
    // beyond the duration is dropped, as BeginStep restarts the timer at zero.
    if (timer >= duration) {
        avatar->SetPosition(to.x, to.y);
        latestGrid = nextGrid;
        RoomGridFloor* next = nullptr;
        while (routeCursor < routeGrids.size()) {
            RoomGridFloor* g = routeGrids[routeCursor++];
            // A route replanned in mid-step was requested from the cell just reached and may begin
            // with it; stepping onto it again would waste a whole step.
            if (g != latestGrid) {
                next = g;
                break;
            }
        }
        nextGrid = next;
        if (IsNextStep()) {
            BeginStep();
            avatar->SetPosition(from.x, from.y);
            Face();
        } else {
            routeGrids.clear();
            // A null nextGrid marks the walk as over, both for the check below and for the arrival
            // test in Terminate.
            nextGrid = nullptr;
            routeCursor = 0;
        }
    }
    if (nextGrid == nullptr) Terminate();
}

void RoomAvatarStateMove::Terminate() {
    // Start registered the target, but the walk may have stopped short of it, so the entry is
    // renewed from the avatar itself.
    manager().SetOccupiedGrid(avatar);
    RoomNavigation& nav = navigation();
    // Tested before standby, so a request that arrives during select mode is left unbegun.
    if (isSelectMode() || nav.isAwaiting()) {
        avatar->NextState(STATE::WAIT);
        return;
    }
    if (nav.isStandBy()) {
        nav.Begin();
        // Asking for MOVE again starts it anew with the new target.
        Clear();
        avatar->NextState(STATE::MOVE);
        return;
    }
    // Arrival is judged by the last cell reached. The request stays running when ACTION follows,
    // because that state reads from it what to do; otherwise it is finished here.
    if (nav.isRunning() && nextGrid == nullptr) {
        if ((!nav.targetGrid || nav.IsSuccess(latestGrid)) && nav.isAction()) {
            avatar->NextState(STATE::ACTION);
            return;
        }
        nav.Finish();
    }
    avatar->NextState(Chance() ? STATE::ACTION : STATE::WAIT);
}

// ---- hold ------------------------------------------------------------------

void RoomAvatarStateHold::Start() {
    if (RoomGridFloorManager* grids = floor()) grids->SetActive(true);
    avatar->LinkToGrid(false);
    avatar->ForceForeground();
    // Furniture takes no raycasts from here until Terminate switches them on again, so every way
    // out of the hold has to pass through there.
    if (context->furniture) context->furniture->SetRayCastTarget(false);
    avatar->SetPosition(avatar->localPosition.x, avatar->localPosition.y + HOLD_HEIGHT);
    manager().serifManager().Play(avatar, "up", RoomAvatarSerifManager::OVERWRITE_TYPE::SELF);
    // Lifting the avatar drops whatever request it was following.
    if (!navigation().isIdle()) navigation().Finish();
    animationUnit = AvatarAnimationUnit(ANIMATION::HOLDING, true);
    avatar->PlayAnimation(DIRECTION::LEFT_FRONT, animationUnit);
    avatar->SetActiveShadow(false);
    if (const RoomGridBase* cell = avatar->activeGrid()) beforeDragPosition = Center(cell);
}

void RoomAvatarStateHold::Update(float /*deltaTime*/) {
    // After the release OnTouchUp has placed the avatar on its cell, and further smoothing would
    // pull it up to the hold height again.
    if (isRelease) return;
    const RoomGridBase* cell = avatar->activeGrid();
    if (cell == nullptr) return;
    const Vector2 goal{Center(cell).x, Center(cell).y + HOLD_HEIGHT};
    // Covers a tenth of the remaining distance per call, independent of deltaTime. From 0 towards
    // 100 the positions are 10, 19, 27.1 and so on.
    const Vector2 p{0.1f * goal.x + 0.9f * beforeDragPosition.x, 0.1f * goal.y + 0.9f * beforeDragPosition.y};
    avatar->SetPosition(p.x, p.y);
    const float dx = p.x - beforeDragPosition.x, dy = p.y - beforeDragPosition.y;
    // Despite its name, the flag means that the avatar moved more than 1 unit in this call, so the
    // goal was more than 10 units away. Highlight, floor commit and chaser therefore rest once the
    // avatar has nearly settled.
    isGridChanged = std::sqrt(dx * dx + dy * dy) > 1;
    beforeDragPosition = p;
    if (!isGridChanged) return;
    if (auto* floorCell = avatar->floorCell()) floorCell->SetHighlight(*avatar, context->gridColor.permit);
    if (RoomGridFloorManager* grids = floor()) grids->Commit();
    if (context->contentChaser) context->contentChaser->SetTarget(avatar);
}

// Only changes the active cell; Update then glides the avatar there. If no passable cell is found,
// the previous one stays the drop target.
void RoomAvatarStateHold::OnDragging(Vector2 roomPos) {
    RoomGridFloorManager* grids = floor();
    if (grids == nullptr) return;
    // The cell it would drop on; linked only at the drop.
    if (RoomGridFloor* g = grids->GetNearThroughGrid(avatar, roomPos, false)) avatar->SetActiveGrid(g);
}

void RoomAvatarStateHold::OnTouchUp() {
    isRelease = true;
    if (RoomGridFloorManager* grids = floor()) grids->SetActive(false);
    RoomGridBase* cell = avatar->activeGrid();
    avatar->Alignment(cell);
    // Puts the avatar on the cell centre, which also takes away the added HOLD_HEIGHT.
    if (cell) avatar->SetPosition(Center(cell).x, Center(cell).y);
    avatar->ReRegisterDrawOrder();
    manager().SetOccupiedGrid(avatar);
    RoomContentAvatar* self = avatar;
    animationUnit = AvatarAnimationUnit(ANIMATION::RELEASE, false, [self] {
        // The hold ends when the release animation does, not when the finger lifts. The state is
        // checked again because the avatar may have moved on by then.
        if (self->isStateHold()) self->state(STATE::HOLD)->Terminate();
    });
    avatar->PlayAnimation(animationUnit);
    avatar->SetActiveShadow(true);
    manager().serifManager().Play(avatar, "down", RoomAvatarSerifManager::OVERWRITE_TYPE::SELF);
}

void RoomAvatarStateHold::Terminate() {
    if (context->furniture) context->furniture->SetRayCastTarget(true);
    RoomNavigation& nav = navigation();
    if (!isSelectMode()) {
        RoomGridFloor* cell = avatar->floorCell();
        // A drop onto a cell with an unused action point requests the first such point, so the
        // avatar goes on to use it. An existing request or select mode prevents this.
        if (nav.isIdle() && cell) {
            for (RoomActionPoint* p : cell->actionPoints())
                if (!p->isUsing) {
                    nav.Set(p, kDelayedActionSeconds);
                    break;
                }
        }
        // If the delayed request isn't on standby yet, the avatar goes to WAIT, whose Update
        // begins it as soon as it is.
        if (nav.isStandBy()) {
            nav.Begin();
            avatar->NextState(STATE::MOVE);
            return;
        }
    }
    avatar->NextState(STATE::WAIT);
}

// ---- action ----------------------------------------------------------------

const std::vector<RoomAvatarStateBase::ANIMATION>& RoomAvatarStateAction::POSE_ANIMATION_LIST() {
    static const std::vector<ANIMATION> list{
        ANIMATION::TURN,     ANIMATION::DANCE, ANIMATION::SIGN,  ANIMATION::WAVE_ONE_HAND, ANIMATION::WAVE_TWO_HAND,
        ANIMATION::GLAD,     ANIMATION::ANGRY, ANIMATION::SAD,   ANIMATION::ENJOY,         ANIMATION::SURPRISED,
        ANIMATION::APPLAUSE, ANIMATION::SHY,   ANIMATION::HAPPY, ANIMATION::UNIQUE};
    return list;
}

void RoomAvatarStateAction::Clear() {
    // A timer left running could end a later action of the same avatar.
    if (voiceEnd_ != 0) avatar->manager()->timers().Cancel(voiceEnd_);
    voiceEnd_ = 0;
    approachTime_ = -1;
    if (actionPoint) actionPoint->isUsing = false;
    actionPoint = nullptr;
    if (avatar->navigation && avatar->navigation->isRunning()) avatar->navigation->Finish();
    if (IRoomLinkActionOwner* owner = linkActionOwner) {
        // The pointer is emptied before the owner is told, so if the owner calls back into Clear
        // it isn't notified a second time.
        linkActionOwner = nullptr;
        owner->OnBreakLinkAction();
    }
    // Undoes the removal from the draw order made in OnStartLinkAction.
    if (isOverrideDrawOrder) {
        isOverrideDrawOrder = false;
        avatar->ResetDrawOrder();
    }
}

void RoomAvatarStateAction::Start() {
    RoomNavigation& nav = navigation();
    // A running request takes precedence over the lottery, and its action point comes before its
    // animation and its voice line.
    if (nav.isRunning()) {
        if (nav.actionPoint) {
            ExecuteLinkAction(nav.actionPoint);
        } else if (nav.animationUnit) {
            const AvatarAnimationUnit unit = *nav.animationUnit;
            ExecutePose(&unit);
        } else if (!nav.voiceActionType.empty()) {
            ExecuteVoiceAction(nav.voiceActionType);
        } else {
            Terminate();
        }
        return;
    }
    const AvatarActionRate& rate = context->avatarActionRate;
    // The result is the index of the drawn rate, so the cases must keep the order of this list.
    // Index 0, neutral, falls to default and returns to WAIT.
    switch (context->lottery().Execute({rate.neutral, rate.pose, rate.serif, rate.itemLinkAction})) {
        case 1: ExecutePose(nullptr); break;
        case 2: ExecuteVoiceAction("tweet"); break;
        case 3: ExecuteLinkAction(nullptr); break;
        default: Terminate(); break;
    }
}

void RoomAvatarStateAction::ExecutePose(const AvatarAnimationUnit* unit) {
    if (unit) {
        animationUnit.CopyFrom(*unit);
    } else {
        animationUnit.Clear();
        animationUnit.isLoop = false;
        const auto& poses = POSE_ANIMATION_LIST();
        animationUnit.type = avatar->avatarInfo.isNocta
                                 ? ANIMATION::UNIQUE
                                 : poses[static_cast<size_t>(AppRandom::Range(0, static_cast<int>(poses.size())))];
    }
    RoomContentAvatar* self = avatar;
    // Set after the copy, so a callback that came with the given unit is replaced by the one that
    // ends this state.
    animationUnit.onAnimationEnded = [self] {
        if (self->isStateAction()) self->state(STATE::ACTION)->Terminate();
    };
    avatar->PlayAnimation(DIRECTION::LEFT_FRONT, animationUnit);
}

void RoomAvatarStateAction::ExecuteVoiceAction(const std::string& actionType) {
    // With FALSE a line already showing is never interrupted; the action is given up and the
    // avatar waits.
    if (!manager().serifManager().Play(avatar, actionType, RoomAvatarSerifManager::OVERWRITE_TYPE::FALSE)) {
        Terminate();
        return;
    }
    animationUnit.type = ANIMATION::NEUTRAL;
    animationUnit.isLoop = true;
    avatar->PlayAnimation(DIRECTION::LEFT_FRONT, animationUnit);
    RoomContentAvatar* self = avatar;
    // The neutral animation loops and can't signal an end, so a fixed time closes the action,
    // however long the voice lasts.
    voiceEnd_ = manager().timers().After(kVoiceActionSeconds, [this, self] {
        voiceEnd_ = 0;
        if (self->isStateAction()) Terminate();
    });
}

void RoomAvatarStateAction::ExecuteLinkAction(RoomActionPoint* point) {
    if (avatar->avatarInfo.isNocta) {
        Terminate();
        return;
    }
    RoomGridFloor* cell = avatar->floorCell();
    actionPoint = point;
    if (actionPoint == nullptr) {
        // Without a given point, the avatar's own cell is asked for one; having none ends the
        // action.
        if (cell == nullptr || cell->actionPoints().empty() || (actionPoint = cell->GetActionPoint()) == nullptr) {
            Terminate();
            return;
        }
    }
    IRoomLinkActionOwner* owner = manager().linkActionOf ? manager().linkActionOf(actionPoint->content()) : nullptr;
    // The avatar must stand on the point's own cell, and the point must be valid, unused and have
    // an owner ready to act. A point given by a request is held to the same tests.
    if (cell && actionPoint->grid() == cell && cell->IsValidActionPoint(actionPoint) && !actionPoint->isUsing &&
        owner && owner->IsExecuteLinkAction()) {
        // Set before the call because the owner may start or break the action while it runs.
        linkActionOwner = owner;
        RoomLinkActionPartnerArgs args;
        args.contentType = DEFINE_APP::ROOM::CONTENT_TYPE::AVATAR;
        args.charaId = avatar->charaId();
        args.charaType = avatar->avatarInfo.charaType;
        args.rect = avatar->rect;
        owner->OnStartLinkAction(this, args);
        // If the action was ended inside the call, Clear has emptied both pointers; the point must
        // then not be marked as used, as nothing would release it.
        if (linkActionOwner != nullptr && actionPoint != nullptr) {
            const Vector2 exact{actionPoint->accuratePos.x, actionPoint->accuratePos.y};
            const Vector2 centre = Center(cell);
            // A point at the exact cell centre needs no approach. Otherwise Update slides the
            // avatar from where it stands to the accurate position while the action plays.
            if (exact.x != centre.x || exact.y != centre.y) {
                approachFrom_ = {avatar->localPosition.x, avatar->localPosition.y};
                approachTo_ = exact;
                approachTime_ = 0;
            }
            actionPoint->isUsing = true;
            return;
        }
    }
    // The owner's call may already have moved the avatar out of ACTION, and a second Terminate
    // would disturb the state that followed.
    if (avatar->isStateAction()) Terminate();
}

void RoomAvatarStateAction::OnStartLinkAction(const RoomLinkActionOwnerArgs& args) {
    avatar->Face(args.direction);
    isOverrideDrawOrder = args.isOverrideDrawOrder;
    // The flag is stored first so that Clear knows it has to restore the draw order.
    if (isOverrideDrawOrder && context->drawOrder) context->drawOrder->Remove(avatar);
    animationUnit.Clear();
    animationUnit.type = ANIMATION::OTHER;
    animationUnit.isLoop = false;
    animationUnit.spineAnimation = args.animation;
    animationUnit.linkActionOwner = args.owner;
    RoomContentAvatar* self = avatar;
    animationUnit.onAnimationEnded = [self] {
        if (self->isStateAction()) self->state(STATE::ACTION)->Terminate();
    };
    avatar->PlayAnimation(animationUnit);
}

void RoomAvatarStateAction::Update(float deltaTime) {
    // A negative time means that no approach is under way.
    if (approachTime_ < 0) return;
    // Clamping makes t exactly 1 at the end, so the avatar lands on the accurate position before
    // the approach is switched off.
    approachTime_ = std::min(kApproachSeconds, approachTime_ + deltaTime);
    const float t = approachTime_ / kApproachSeconds;
    avatar->SetPosition(approachFrom_.x + (approachTo_.x - approachFrom_.x) * t,
                        approachFrom_.y + (approachTo_.y - approachFrom_.y) * t);
    if (t >= 1) approachTime_ = -1;
}

void RoomAvatarStateAction::Terminate() {
    // Cleaning up before the change of state finishes the running request, so WAIT doesn't begin
    // with it still active.
    Clear();
    avatar->NextState(STATE::WAIT);
}
