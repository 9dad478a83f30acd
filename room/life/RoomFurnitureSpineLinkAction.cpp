/*
 * Runs the shared action between a skeletal furniture piece and the characters who use it.
 * UpdateActionPoint maps the piece's followers to floor cells, and Play pairs idle characters with
 * those cells and sends them walking. When a partner starts the action, the piece plays its own
 * animation, answers with the one for the character and, if its rendering is split, merges the two
 * rectangles for sorting. Rig events are gathered and handled at the end of the frame to drive
 * effects. A break or the end of the animation drops the partner, stops listening and restores the
 * rectangle.
 */
#include "room/life/RoomFurnitureSpineLinkAction.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/RigComponents.h"
#include "room/life/RoomAvatar.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

namespace {

using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
using DRAW_POINT = DEFINE_APP::ROOM::DRAW_POINT;
using ITEM_TYPE = RoomFurnitureSpineAssetContainer::ITEM_ANIMATION_TYPE;
using AVATAR_TYPE = RoomFurnitureSpineAssetContainer::AVATAR_ANIMATION_TYPE;
namespace SPINE_EVENT = DEFINE_APP::ROOM::SPINE_EVENT;

bool IsHighPriority(const RigEvent& e) {
    return std::find(SPINE_EVENT::HIGH_PRIORITY_EVENTS.begin(), SPINE_EVENT::HIGH_PRIORITY_EVENTS.end(), e.name) !=
           SPINE_EVENT::HIGH_PRIORITY_EVENTS.end();
}

std::string Code(DIRECTION d) { return std::string(DEFINE_APP::ROOM::DIRECTION_CODE_LIST[static_cast<size_t>(d)]); }

}  // namespace

// ---- base ------------------------------------------------------------------

RoomContentLinkActionBase::RoomContentLinkActionBase(RoomContext* context, RoomContentBase* content)
    : context(context), content(content) {
    // The pool owns the entries through unique_ptr, so the raw pointers in the other lists stay
    // valid when the pool vector grows.
    for (int i = 0; i < kRoutePoolSize; ++i) {
        routeInfoPool_.push_back(std::make_unique<RouteInfo>());
        freeRouteInfos_.push_back(routeInfoPool_.back().get());
    }
}

RoomContentLinkActionBase::RouteInfo* RoomContentLinkActionBase::TakeRouteInfo() {
    // An empty free list grows the pool by one entry instead of failing, so kRoutePoolSize is a
    // starting size and not a limit.
    if (freeRouteInfos_.empty()) {
        routeInfoPool_.push_back(std::make_unique<RouteInfo>());
        freeRouteInfos_.push_back(routeInfoPool_.back().get());
    }
    RouteInfo* info = freeRouteInfos_.back();
    // Entries come back with their last contents, so each is reset to defaults before it is handed
    // out.
    freeRouteInfos_.pop_back();
    *info = RouteInfo();
    return info;
}

void RoomContentLinkActionBase::ReturnRouteInfos() {
    // The confirmed list holds a subset of the same pointers, so it is only cleared. Returning it
    // as well would put an entry on the free list twice, and two routes would then share it.
    for (RouteInfo* info : routeInfoList) freeRouteInfos_.push_back(info);
    routeInfoList.clear();
    confirmRouteInfoList.clear();
}

void RoomContentLinkActionBase::RefreshCurrent() {
    current_.clear();
    // Only the first actionPointCounter entries are in use; those behind them are spares kept from
    // a layout with more points.
    for (int i = 0; i < actionPointCounter && i < static_cast<int>(actionPoints.size()); ++i)
        current_.push_back(actionPoints[static_cast<size_t>(i)].get());
}

// Only the partner is told here. This side's pointer is cleared in OnBreakLinkActionBase.
void RoomContentLinkActionBase::Break() {
    if (IRoomLinkActionPartner* p = partner) p->OnBreakLinkAction();
}

void RoomContentLinkActionBase::OnBreakLinkActionBase() {
    partner = nullptr;
    if (content) content->ResetDrawOrder();
}

void RoomContentLinkActionBase::OnCompleteActionBase() {
    partner = nullptr;
    if (content) content->ResetDrawOrder();
}

// ---- the skeletal piece's link action --------------------------------------

RoomFurnitureSpineLinkAction::RoomFurnitureSpineLinkAction(RoomContext* context, RoomFurnitureBase* furniture,
                                                           RoomFurnitureSpineContainer* container,
                                                           const RoomFurnitureSpineAssetContainer& assets)
    : RoomContentLinkActionBase(context, furniture),
      self(furniture),
      spineContainer(container),
      spineAssetContainer(assets) {}

// The flag goes down first, so a listener or phase handler that still fires sees it and leaves the
// object alone. The handler is removed only if one is pending, because its id means nothing
// otherwise.
RoomFurnitureSpineLinkAction::~RoomFurnitureSpineLinkAction() {
    *alive_ = false;
    StopListening();
    if (isEventScheduled_)
        if (Engine* engine = Engine::current()) engine->RemovePhaseHandler(spineEventDisposable_);
}

RoomFurnitureFloorSpineRenderer::LinkActionMaker RoomFurnitureSpineLinkAction::Maker() {
    return [](RoomContext* context, RoomFurnitureBase* furniture, RoomFurnitureSpineContainer* container,
              const RoomFurnitureSpineAssetContainer& assets) -> std::unique_ptr<IRoomFurnitureLinkAction> {
        return std::make_unique<RoomFurnitureSpineLinkAction>(context, furniture, container, assets);
    };
}

// The context holds the manager under another type, so the cast may give null; Play treats that
// like having no characters.
RoomAvatarManager* RoomFurnitureSpineLinkAction::avatars() const {
    return context ? dynamic_cast<RoomAvatarManager*>(context->avatarManager) : nullptr;
}

std::string RoomFurnitureSpineLinkAction::AssetName(const std::string& directionCode, const std::string& name,
                                                    DEFINE_APP::CHARA_TYPE charaType) {
    // The type is padded to two digits: code "LF", name "bed" and type 3 give "LF_bed_03.asset".
    return Format("{0}_{1}_{2}.asset", directionCode, name, Format("{0:D2}", static_cast<int>(charaType)));
}

void RoomFurnitureSpineLinkAction::UpdateActionPoint() {
    RoomGridFloorManager* grids = context ? context->gridFloorManager : nullptr;
    // The cells forget the old points before the new ones are worked out.
    if (grids && content) grids->DetachActionPoint(content);
    actionPointCounter = 0;
    // The point objects are reused, so every one is reset, including those that will be left over
    // this time.
    for (auto& p : actionPoints) p->Initialize();
    if (grids != nullptr && spineContainer != nullptr) {
        // The pose is applied before the followers' positions are read below.
        if (spineContainer->skeletonAnimation) spineContainer->skeletonAnimation->ApplyPose();
        std::vector<Vector3> places;
        for (RigPointFollower* follower : spineContainer->actionPoints) {
            if (follower == nullptr) continue;
            const Vector3 world = follower->transform()->position();
            Vector3 local = world;
            // Cells are searched in the room view's own space, so a shifted view does not change
            // which cell is found. Without an offset transform the world position is used as it
            // is.
            if (context->roomViewOffset) local = context->roomViewOffset->InverseTransformPoint(world);
            RoomGridFloor* cell = grids->GetNearGrid({local.x, local.y}, true);
            if (cell == nullptr) continue;
            // Two followers nearest to the same cell make one point. With followers landing on
            // cells A, A and B, the second is skipped and the counter ends at 2.
            bool taken = false;
            for (int i = 0; i < actionPointCounter; ++i) {
                const RoomGridFloor* g = actionPoints[static_cast<size_t>(i)]->grid();
                if (g && g->cell.x == cell->cell.x && g->cell.y == cell->cell.y && g->cell.z == cell->cell.z)
                    taken = true;
            }
            if (taken) continue;
            if (actionPointCounter >= static_cast<int>(actionPoints.size()))
                actionPoints.push_back(std::make_unique<RoomActionPoint>(context, content));
            actionPoints[static_cast<size_t>(actionPointCounter)]->SetGrid(cell);
            // The position is stored only after every skip, so places[i] always belongs to
            // actionPoints[i].
            places.push_back(local);
            ++actionPointCounter;
        }
        for (int i = 0; i < actionPointCounter; ++i) {
            RoomActionPoint& p = *actionPoints[static_cast<size_t>(i)];
            p.accuratePos = places[static_cast<size_t>(i)];
            // The points are valid only in rotations 0 and 1; in the others they keep their cells
            // but are marked unusable.
            p.isValid = self && self->rotation() < 2;
        }
    }
    RefreshCurrent();
    // The cells learn of the points only while the piece is in its waiting state. In any other
    // state they stay detached until this runs again in that state.
    if (grids && content && self && self->isStateWait()) grids->AttachActionPoint(content);
}

void RoomFurnitureSpineLinkAction::ShowHint() {
    if (context) context->PopOkModal(HINT_TITLE, context->isOwner() ? HINT_OWNER : HINT_VISIT);
}

void RoomFurnitureSpineLinkAction::Play() {
    RoomAvatarManager* manager = avatars();
    const auto& points = currentActionPoints();
    // The cell is asked about a particular character, so a point can be open to one and closed to
    // another.
    auto standable = [&](const RoomActionPoint* p, const RoomContentAvatar& a) {
        return p->grid() && p->grid()->IsThrough(a);
    };
    bool anyStandable = false;
    if (manager)
        for (const RoomActionPoint* p : points)
            for (const auto& a : manager->avatarList) anyStandable = anyStandable || standable(p, *a);
    // Busy characters count here too, so the hint means that nobody could ever stand at a point. A
    // missing manager also ends here, which is why it is used below without a check.
    if (points.empty() || !anyStandable) {
        ShowHint();
        return;
    }
    std::vector<RoomContentAvatar*> free;
    for (const auto& a : manager->avatarList)
        if (!a->isBusy() && !a->avatarInfo.isNocta) free.push_back(a.get());
    // Somebody could use the piece but nobody is idle right now, so the press passes without a
    // hint.
    if (free.empty()) return;

    RoomGridFloorManager* grids = context->gridFloorManager;
    // Every idle character is tried against every point it can stand on; the choice between the
    // pairs comes later.
    for (RoomContentAvatar* a : free) {
        for (RoomActionPoint* p : points) {
            if (!standable(p, *a)) continue;
            RouteInfo* info = TakeRouteInfo();
            info->content = a;
            info->actionPoint = p;
            RoomGridFloor* from = a->floorCell();
            auto route = grids ? grids->GetRoute(*a, from, p->grid(), false, false) : std::nullopt;
            if (route && !route->empty()) {
                info->routeStack = *route;
                info->distance = static_cast<int>(route->size());
            } else {
                // An empty or missing route means 0 when the character already stands on the cell,
                // and otherwise -1 for unreachable.
                info->distance = from && from->index == p->grid()->index ? 0 : -1;
            }
            if (info->distance >= 0) {
                routeInfoList.push_back(info);
            } else {
                // An unreachable pair goes straight back, because ReturnRouteInfos only returns
                // what is in routeInfoList.
                freeRouteInfos_.push_back(info);
            }
        }
    }
    if (routeInfoList.empty()) {
        ShowHint();
        return;
    }
    // The sort is stable, so equal distances keep the order of the character list and then of the
    // points.
    std::stable_sort(routeInfoList.begin(), routeInfoList.end(),
                     [](const RouteInfo* a, const RouteInfo* b) { return a->distance < b->distance; });
    useCharaIds.clear();
    useActionPointGridIndexes.clear();
    // The nearest pair wins and uses up both its character and its cell. With A-P1 at 2, B-P1 at
    // 3, A-P2 at 4 and B-P2 at 6, A takes P1, the next two are skipped, and B takes P2. The total
    // distance is not minimized.
    for (RouteInfo* info : routeInfoList) {
        if (useActionPointGridIndexes.size() >= points.size()) break;
        const int32_t chara = info->content->charaId();
        const int cellIndex = info->actionPoint->grid()->index;
        if (std::find(useCharaIds.begin(), useCharaIds.end(), chara) != useCharaIds.end()) continue;
        if (std::find(useActionPointGridIndexes.begin(), useActionPointGridIndexes.end(), cellIndex) !=
            useActionPointGridIndexes.end())
            continue;
        useCharaIds.push_back(chara);
        useActionPointGridIndexes.push_back(cellIndex);
        confirmRouteInfoList.push_back(info);
    }
    // The nearer ones wait, so that all arrive together.
    delayTimes.clear();
    int farthest = 0;
    for (const RouteInfo* info : confirmRouteInfoList) farthest = std::max(farthest, info->distance);
    for (const RouteInfo* info : confirmRouteInfoList) {
        // Each step less than the farthest route costs one walk duration of waiting. For routes of
        // 2 and 6 with a duration of 0.5, the nearer character waits (6 - 2) * 0.5 = 2.0 and the
        // farther one 0.
        const float delay = confirmRouteInfoList.size() > 1
                                ? static_cast<float>(farthest - info->distance) * info->content->GetWalkDuration()
                                : 0.0f;
        delayTimes.push_back(delay);
    }
    for (size_t i = 0; i < confirmRouteInfoList.size(); ++i)
        confirmRouteInfoList[i]->content->navigation->Set(confirmRouteInfoList[i]->actionPoint, delayTimes[i]);
    // Navigation was given the action point and the delay, not the RouteInfo, so the entries can
    // be reused from here on. This also leaves both lists empty for the next Play.
    ReturnRouteInfos();
}

int RoomFurnitureSpineLinkAction::GetDrawPointOrder(DRAW_POINT drawPoint) {
    return self ? self->GetDrawPointOrder(drawPoint) : 0;
}

AssetRef<DataAsset> RoomFurnitureSpineLinkAction::GetItemAction(DEFINE_APP::CHARA_TYPE charaType) const {
    const auto& link = spineAssetContainer.linkAction;
    if (self == nullptr) return {};
    const std::string id = self->kind().room_item_id;
    const std::string bundle = DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(id);
    RoomResourcesCache& cache = context->cache();
    switch (link.itemAnimationType) {
        case ITEM_TYPE::BUNDLE:
            // This form uses the left-front name in every rotation; only the ASSET form below has
            // a separate name for rotation 1.
            return cache.Get<DataAsset>(bundle, AssetName(Code(DIRECTION::LEFT_FRONT), id, charaType));
        case ITEM_TYPE::ASSET: {
            const std::string& name = self->rotation() == 1 ? link.itemRfAnimationAsset : link.itemLfAnimationAsset;
            // An unset name gives an empty reference, which OnStartLinkAction detects with IsAlive
            // before playing.
            return name.empty() ? AssetRef<DataAsset>() : cache.Get<DataAsset>(bundle, name);
        }
        default: return {};
    }
}

AssetRef<DataAsset> RoomFurnitureSpineLinkAction::GetAvatarAction(DIRECTION direction,
                                                                  DEFINE_APP::CHARA_TYPE charaType) const {
    const auto& link = spineAssetContainer.linkAction;
    RoomResourcesCache& cache = context->cache();
    switch (link.avatarAnimationType) {
        case AVATAR_TYPE::STRING:
            // Here the bundle follows the animation name, so different pieces can share it; the
            // ASSET form takes the animation from the piece's own bundle.
            return cache.Get<DataAsset>(
                DEFINE_APP::ROOM::ASSET_BUNDLE::GetAnimationLinkActionAvatar(link.avatarAnimationName),
                AssetName(Code(direction), link.avatarAnimationName, charaType));
        case AVATAR_TYPE::ASSET: {
            if (self == nullptr) return {};
            const std::string& name = self->rotation() == 1 ? link.avatarRfAnimationAsset : link.avatarLfAnimationAsset;
            const std::string bundle = DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(self->kind().room_item_id);
            return name.empty() ? AssetRef<DataAsset>() : cache.Get<DataAsset>(bundle, name);
        }
        default: return {};
    }
}

void RoomFurnitureSpineLinkAction::Listen() {
    RigPlayer* rig = spineContainer ? spineContainer->skeletonAnimation : nullptr;
    // A second call while listening would register the callbacks twice and lose the first ids, so
    // it is ignored.
    if (rig == nullptr || isListening_) return;
    isListening_ = true;
    std::weak_ptr<bool> alive = alive_;
    completeListener_ = rig->AddCompleteListener([this, alive](const RigTrackEntry& entry) {
        if (auto a = alive.lock(); a && *a) OnComplete(entry);
    });
    eventListener_ = rig->AddEventListener([this, alive](const RigTrackEntry&, const RigEvent& e) {
        auto a = alive.lock();
        if (!a || !*a) return;
        // Events are only collected here, because their priority can be settled only once the
        // frame's events are all in. The first one schedules the flush and later ones join it.
        spineEventList_.push_back(e);
        if (isEventScheduled_) return;
        Engine* engine = Engine::current();
        if (engine == nullptr) return;
        isEventScheduled_ = true;
        spineEventDisposable_ = engine->AddPhaseHandler(FramePhase::EndOfFrame, "RoomLinkActionEvents", [this, alive] {
            if (auto b = alive.lock(); b && *b) FlushSpineEvents();
        });
    });
}

void RoomFurnitureSpineLinkAction::StopListening() {
    if (!isListening_) return;
    isListening_ = false;
    if (RigPlayer* rig = spineContainer ? spineContainer->skeletonAnimation : nullptr) {
        rig->RemoveListener(completeListener_);
        rig->RemoveListener(eventListener_);
    }
}

void RoomFurnitureSpineLinkAction::FlushSpineEvents() {
    // The handler is removed as soon as it runs, so each scheduling leads to one flush.
    if (isEventScheduled_) {
        isEventScheduled_ = false;
        if (Engine* engine = Engine::current()) engine->RemovePhaseHandler(spineEventDisposable_);
    }
    std::vector<RigEvent> events;
    // Swapping empties the member list first, so an event raised while these are handled waits for
    // a later flush and does not disturb the loop.
    events.swap(spineEventList_);
    // High-priority events move to the front and both groups keep their order: a, H1, b, H2
    // becomes H1, H2, a, b.
    std::stable_partition(events.begin(), events.end(), IsHighPriority);
    const int rangeBefore = self ? self->drawOrderRange() : 0;
    for (const RigEvent& e : events) {
        if (e.name == SPINE_EVENT::STOP_EFFECT) {
            // Stopping asks only for a player that already exists, since without one there is
            // nothing to stop.
            if (RoomContentEffectPlayer* player = effects(false)) player->Stop(e.stringValue);
            continue;
        }
        const bool plays = e.name == SPINE_EVENT::PLAY_EFFECT, inverts = e.name == SPINE_EVENT::SET_EFFECT_INVERT;
        if (!plays && !inverts && e.name != SPINE_EVENT::SET_EFFECT_INVERT_POSITION) continue;  // not the effects'
        RoomContentEffectPlayer* player = effects(true);
        if (player == nullptr) continue;
        if (plays) player->Play(e.stringValue);
        else if (inverts) player->SetInvert();
        else player->SetInvertPosition();
    }
    // An effect with more renderers than any before it widens the piece:
    // the contents in front move up to make room.
    if (self && self->drawOrderRange() > rangeBefore) self->ResetDrawOrder();
}

// The result can be null either way, so callers check it. Stopping and resetting pass false;
// playing and inverting pass true.
RoomContentEffectPlayer* RoomFurnitureSpineLinkAction::effects(bool create) const {
    if (self == nullptr) return nullptr;
    return create ? self->effectPlayer() : self->madeEffectPlayer();
}

void RoomFurnitureSpineLinkAction::OnStartLinkAction(IRoomLinkActionPartner* p, const RoomLinkActionPartnerArgs& args) {
    OnStartLinkActionBase(p);
    if (RoomContentEffectPlayer* player = effects(false)) player->ResetInvert();
    // For other kinds of partner only the base start and the invert reset apply; no animation is
    // played and no answer is sent.
    if (args.contentType != DEFINE_APP::ROOM::CONTENT_TYPE::AVATAR) return;
    // Listening starts before the animation is set, so that its first events are not missed.
    Listen();
    RigPlayer* rig = spineContainer ? spineContainer->skeletonAnimation : nullptr;
    // The animation is set on track 0 without looping, which is exactly what OnComplete waits for.
    if (AssetRef<DataAsset> item = GetItemAction(args.charaType); item.IsAlive() && rig)
        rig->SetAnimation(0, item, false);
    const DIRECTION direction = self && self->rotation() == 1 ? DIRECTION::RIGHT_FRONT : DIRECTION::LEFT_FRONT;
    AssetRef<DataAsset> avatarAnimation = GetAvatarAction(direction, args.charaType);

    isOverrideDrawOrder = spineContainer && spineContainer->isSkeletonRenderSeparated();
    if (isOverrideDrawOrder && self) {
        // The piece and the character sort as one; the first merge's rectangle is kept.
        if (!isRectMerged_) beforeRect = self->rect;
        isRectMerged_ = true;
        RoomUtility::MergeContentsRect(self->rect, args.rect);
    }
    // The answer goes out even if the avatar animation could not be found; the reference is then
    // empty.
    RoomLinkActionOwnerArgs answer;
    answer.owner = this;
    answer.animation = avatarAnimation;
    answer.direction = direction;
    answer.isOverrideDrawOrder = isOverrideDrawOrder;
    p->OnStartLinkAction(answer);
    // The order is worked out last, when the merged rectangle is in place and the partner has had
    // its answer.
    if (self) self->ResetDrawOrder();
}

void RoomFurnitureSpineLinkAction::RestoreRect() {
    // Both the break and the completion call this. Clearing the flag makes a second call do
    // nothing, so an old rectangle is not written over a newer one.
    if (!isOverrideDrawOrder) return;
    isOverrideDrawOrder = false;
    if (isRectMerged_ && self) self->rect = beforeRect;
    isRectMerged_ = false;
}

void RoomFurnitureSpineLinkAction::OnBreakLinkAction() {
    OnBreakLinkActionBase();
    // Listening stops before the track is emptied, so the change cannot be taken for a normal
    // completion.
    StopListening();
    if (RigPlayer* rig = spineContainer ? spineContainer->skeletonAnimation : nullptr) rig->SetEmptyAnimation(0, 0);
    RestoreRect();
    if (RoomContentEffectPlayer* player = effects(false)) {
        player->Stop();
        player->ResetInvert();
    }
}

void RoomFurnitureSpineLinkAction::OnComplete(const RigTrackEntry& entry) {
    // Other tracks do not decide the end of the action, and a looping entry completes on every
    // round, so only a one-shot entry on track 0 counts.
    if (entry.trackIndex() != 0 || entry.loop()) return;
    // Unlike a break, a normal end leaves the track and any running effects as they are.
    OnCompleteActionBase();
    StopListening();
    RestoreRect();
}
