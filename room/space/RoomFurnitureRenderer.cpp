/*
 * Draws furniture pieces: finds a piece's sprites, skeleton and collider outlines in its bundle,
 * puts them on the scene object, and follows the piece's rotation, cell, draw order and colour.
 * RoomFurnitureView::Create instantiates a template and binds its components to the item; the
 * renderers then fill themselves in OnCompleteLoadAssets, and until that has run their other
 * methods have little or nothing to act on. Placement goes through PlaceAt, which writes x and y
 * to both the transform and the item, while Sync carries depth and scale from the item to the
 * transform. Sprite kinds keep one picture per direction; the skeletal kind keeps one skeleton and
 * one collider per direction.
 */
#include "room/space/RoomFurnitureRenderer.h"

#include <algorithm>
#include <cctype>

#include "base/AppDebug.h"
#include "data/define/DefineApp.h"
#include "data/tree/AppJson.h"
#include "data/tree/AppValue.h"
#include "engine/bundle/DataAsset.h"
#include "engine/core/FieldValue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/RigComponents.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/template/TemplateRegistry.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserRoomData.h"
#include "room/space/RoomAssets.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureFloor.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGrid.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomInput.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

using ROTATION = DEFINE_APP::ROOM::ROTATION_TYPE;
using STATE = DEFINE_APP::ROOM::FURNITURE_STATE;

namespace RoomFurnitureRendering {

// The pivot is a fraction of the sprite's size, and the sprite's own pivot is subtracted on x but
// added on y. A 100 by 80 sprite with its own pivot at (50, 40), asked for (0.5, 0), gives (0,
// 40): the height from its lower edge up to its pivot. No sprite gives zero.
Vector2 GetPivotOffset(const Sprite* sprite, Vector2 pivot) {
    if (!sprite) return {0, 0};
    const RectF b = sprite->bounds();
    const Vector2 own = sprite->pivotPixels();
    return {pivot.x * b.width - own.x, pivot.y * b.height + own.y};
}

const RoomAssets* AssetsOf(const RoomContext& context, const RoomFurnitureBase& item) {
    return context.cache().GetRoomAssets(DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(item.itemData().room_item_id()));
}

// Builds a scene object under the parent from template JSON, with asset names looked up in the one
// bundle. The exceptions of parsing and building reach the caller.
SceneObject* BuildTemplate(RoomResourcesCache& cache, const std::string& bundleName, const std::string& json,
                           SceneObject* parent) {
    const TemplateNode node = TemplateNode::FromJson(FieldValue::ParseJson(json));
    TemplateRegistry& templates = parent->engine()->templates();
    // The registry belongs to the engine and is shared, and the resolver holds the cache by
    // reference. It is therefore cleared on both ways out, success and exception, so that a later
    // build cannot resolve names against this bundle. A resolver set before the call is not put
    // back.
    templates.SetAssetResolver([&cache, bundleName](const std::string& name, const std::string&) -> EngineObject* {
        return cache.Get(bundleName, name).Get();
    });
    SceneObject* made = nullptr;
    try {
        made = templates.Build(node, parent);
    } catch (...) {
        templates.SetAssetResolver({});
        throw;
    }
    templates.SetAssetResolver({});
    return made;
}

// True for a piece being moved, being entered or serving as a relation target, provided it stands
// higher than its relation offset: cell.y 3 with relation.y 2 is raised, 2 with 2 is not.
bool IsRaised(const RoomFurnitureBase& item) {
    const bool lifted = item.isStateMove() || item.isStateEntry() || item.isRelationTarget();
    return lifted && item.cell.y - item.relation.y > 0;
}

}  // namespace RoomFurnitureRendering

namespace {

float PivotY(RoomContext* context, SpriteRenderer* renderer) {
    if (!renderer || !renderer->sprite()) return 0;
    return RoomFurnitureRendering::GetPivotOffset(renderer->sprite().Get(), context->pivot().bottom).y;
}

// A record without paths sets the count to 0, which empties the collider instead of leaving an
// earlier outline in it.
void SetPaths(PolygonCollider2D& collider, const SpriteData& data) {
    const auto& paths = data.paths ? *data.paths : std::vector<SpritePath>{};
    collider.SetPathCount(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) collider.SetPath(static_cast<int>(i), paths[i].path);
}

// The footprint's x centre and lowest bottom corner on the floor.
struct FloorSpot {
    float x = 0;
    float bottomY = 0;
    Vector3 lowCorner;
    // Stays false unless the floor and all three corner cells were found; the placement methods
    // then leave the piece where it is.
    bool valid = false;
};

FloorSpot FloorSpotOf(RoomContext& context, const RoomRect& r) {
    FloorSpot s;
    RoomGridFloorManager* floor = context.gridFloorManager;
    if (!floor) return s;
    // Floor cells are asked for by row, then column; the wall grid takes column, then row.
    RoomGridFloor* leftTop = floor->GetGrid(r.top, r.left);
    RoomGridFloor* rightBottom = floor->GetGrid(r.bottom, r.right);
    RoomGridFloor* leftBottom = floor->GetGrid(r.bottom, r.left);
    if (!leftTop || !rightBottom || !leftBottom) return s;
    // The middle between the footprint's leftmost and rightmost points: -60 and 20 give -20.
    s.x = (leftTop->GetLeft().x + rightBottom->GetRight().x) / 2;
    const Vector3 a = leftBottom->GetBottom(), b = rightBottom->GetBottom();
    // The left-bottom and right-bottom cells can lie at different heights on the screen, so the
    // lower of the two is what the piece stands on.
    s.bottomY = std::min(a.y, b.y);
    s.lowCorner = a.y < b.y ? a : b;
    s.valid = true;
    return s;
}

}  // namespace

// Moves the object in x and y only. Depth is kept because Sync takes it from the item; x and y are
// copied to the item so that both hold the same place.
void RoomFurnitureComponent::PlaceAt(float x, float y) {
    const Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({x, y, p.z});
    if (self_) {
        self_->localPosition.x = x;
        self_->localPosition.y = y;
    }
}

// Sprite kinds.

std::string RoomFurnitureMainRenderer::Key() const {
    const UserRoomItemData& d = self_->itemData();
    return d.room_item_id();
}

// Slot i of SpriteNames belongs to mainRenderers[i], so the two orders must stay the same. Without
// the bundle's record nothing changes, not even the old collider list.
void RoomFurnitureMainRenderer::OnCompleteLoadAssets() {
    const RoomAssets* record = RoomFurnitureRendering::AssetsOf(*context_, *self_);
    if (!record) return;
    const auto names = SpriteNames();
    colliderList.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        SpriteRenderer* r = mainRenderers[i];
        // Skipped slots add no collider, so an index into colliderList is not a slot number.
        // ColliderOf goes through the slot's renderer for that reason.
        if (!r || names[i].empty()) continue;
        const SpriteData* data = record->GetSpriteData(names[i]);
        if (!data) continue;
        // Reuses the collider of an earlier load, so loading again does not stack a second one on
        // the picture.
        auto* collider = r->object()->GetOrAddComponent<PolygonCollider2D>();
        collider->isTrigger = true;
        SetPaths(*collider, *data);
        colliderList.push_back(collider);
        r->SetSprite(data->sprite);
    }
}

PolygonCollider2D* RoomFurnitureMainRenderer::ColliderOf(int slot) const {
    SpriteRenderer* r = mainRenderers[static_cast<size_t>(slot)];
    return r ? r->object()->GetComponent<PolygonCollider2D>() : nullptr;
}

void RoomFurnitureMainRenderer::OnSetDrawOrder(int baseOrder) {
    for (SpriteRenderer* r : mainRenderers)
        if (r) r->SetSortingOrder(baseOrder);
}

// Switches the colliders of all loaded slots, the hidden picture's included. For border and wall
// pieces it is OnChangeCollider that narrows them to the shown side, so it has to come after an
// enabling call.
void RoomFurnitureMainRenderer::OnSetRayCastTarget(bool isEnabled) {
    for (PolygonCollider2D* c : colliderList) c->SetEnabled(isEnabled);
}

void RoomFurnitureMainRenderer::OnSetColor(const Color& color) {
    for (SpriteRenderer* r : mainRenderers)
        if (r) r->SetColor(color);
}

std::array<std::string, 4> RoomFurnitureFloorMainRenderer::SpriteNames() const {
    const UserRoomItemData& d = self_->itemData();
    // A part of a group has its pictures under its sub-item id, other pieces under the room item
    // id. With the key 120 a fully rotating piece asks for lf_120, rf_120, rb_120 and lb_120, in
    // the order of its rotation values 0 to 3.
    const std::string key = d.isGrouped() ? d.subItemId() : d.room_item_id();
    switch (self_->rotationType()) {
        case ROTATION::NONE: return {"lf_" + key, "", "", ""};
        case ROTATION::INVERT: return {"lf_" + key, "rf_" + key, "", ""};
        case ROTATION::ROTATE: return {"lf_" + key, "rf_" + key, "rb_" + key, "lb_" + key};
    }
    return {};
}

// Shows one slot by switching whole objects, so the collider on a picture goes on and off with it
// and this kind needs no OnChangeCollider. An inverting piece shows slot 1 for any rotation other
// than 0; a rotating one uses the rotation as the slot index.
void RoomFurnitureFloorMainRenderer::OnChangeImage() {
    const int rotation = self_->rotation();
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer* r = mainRenderers[static_cast<size_t>(i)];
        if (!r) continue;
        bool active = false;
        switch (self_->rotationType()) {
            case ROTATION::NONE: active = i == 0; break;
            case ROTATION::INVERT: active = rotation == 0 ? i == 0 : i == 1; break;
            case ROTATION::ROTATE: active = i == rotation; break;
        }
        r->object()->SetActive(active);
    }
}

void RoomFurnitureFloorMainRenderer::OnPlacementImage() {
    const FloorSpot s = FloorSpotOf(*context_, self_->rect);
    if (!s.valid) return;
    // Pivot height, lowest corner and height level are added up. With a pivot of 40, a corner at
    // -100, cell.y 2 and a grid unit 16 high, y is 40 - 100 + 32 = -28. The pivot comes from slot
    // 0 whichever slot is shown.
    float y = PivotY(context_, mainRenderers[0]) + s.bottomY + self_->cell.y * context_->gridUnit.height;
    // Lifts a held piece a little more when it is above its base level, on top of the height from
    // cell.y.
    if (RoomFurnitureRendering::IsRaised(*self_)) y += DEFINE_APP::ROOM::FURNITURE_RIDE_UP;
    PlaceAt(s.x, y);
}

std::array<std::string, 4> RoomFurnitureBorderMainRenderer::SpriteNames() const {
    const std::string key = Key();
    return {"lf_" + key, "rf_" + key, "", ""};
}

// Switches the renderers and not their objects, so the colliders stay as they are and
// OnChangeCollider has to switch them by the same rule.
void RoomFurnitureBorderMainRenderer::OnChangeImage() {
    const bool first = self_->rotation() == 0;
    if (mainRenderers[0]) mainRenderers[0]->SetEnabled(first);
    if (mainRenderers[1]) mainRenderers[1]->SetEnabled(!first);
}

void RoomFurnitureBorderMainRenderer::OnChangeCollider() {
    if (!self_->isPrepared()) return;
    const bool first = self_->rotation() == 0;
    if (auto* c = ColliderOf(0)) c->SetEnabled(first);
    if (auto* c = ColliderOf(1)) c->SetEnabled(!first);
}

// Placed like a floor piece, but without the extra lift of a raised one.
void RoomFurnitureBorderMainRenderer::OnPlacementImage() {
    const FloorSpot s = FloorSpotOf(*context_, self_->rect);
    if (!s.valid) return;
    PlaceAt(s.x, PivotY(context_, mainRenderers[0]) + s.bottomY + self_->cell.y * context_->gridUnit.height);
}

std::array<std::string, 4> RoomFurnitureWallMainRenderer::SpriteNames() const {
    const std::string key = Key();
    return {"lf_" + key, "rf_" + key, "", ""};
}

// Without an active cell, or with one that is not a wall cell, the piece counts as being on the
// left wall.
bool RoomFurnitureWallMainRenderer::isLeftWall() const {
    const auto* cell = dynamic_cast<const RoomGridWall*>(self_->activeGrid());
    return cell ? cell->isLeft : true;
}

// The sides cross over: on the left wall slot 1, the rf_ picture, is shown, and on the right wall
// slot 0, the lf_ one. OnChangeCollider and the pivot choice in OnPlacementImage follow the same
// crossing and must change together with it.
void RoomFurnitureWallMainRenderer::OnChangeImage() {
    const bool left = isLeftWall();
    if (mainRenderers[0]) mainRenderers[0]->SetEnabled(!left);
    if (mainRenderers[1]) mainRenderers[1]->SetEnabled(left);
}

void RoomFurnitureWallMainRenderer::OnChangeCollider() {
    if (!self_->isPrepared()) return;
    const bool left = isLeftWall();
    if (auto* c = ColliderOf(0)) c->SetEnabled(!left);
    if (auto* c = ColliderOf(1)) c->SetEnabled(left);
}

void RoomFurnitureWallMainRenderer::OnPlacementImage() {
    RoomGridWallManager* wall = context_->gridWallManager;
    if (!wall) return;
    const RoomRect& r = self_->rect;
    RoomGridWall* leftTop = wall->GetGrid(r.left, r.top);
    RoomGridWall* rightTop = wall->GetGrid(r.right, r.top);
    const bool left = isLeftWall();
    // The height is taken from the outer bottom cell of the footprint: the leftmost on the left
    // wall, the rightmost on the right wall. The lower of that cell's two bottom corners then
    // counts.
    RoomGridWall* base = left ? wall->GetGrid(r.left, r.bottom) : wall->GetGrid(r.right, r.bottom);
    if (!leftTop || !rightTop || !base) return;
    const float x = (leftTop->GetLeftTop().x + rightTop->GetRightTop().x) / 2;
    const float y =
        PivotY(context_, mainRenderers[left ? 1 : 0]) + std::min(base->GetLeftBottom().y, base->GetRightBottom().y);
    PlaceAt(x, y);
}

// Skeletal kind.

bool RoomFurnitureSpineContainer::isSkeletonRenderSeparated() const {
    // A splitter with a single part counts as not separated, because there is then no gap between
    // parts to put a partner into.
    return skeletonRenderSeparator && skeletonRenderSeparator->partCount() > 1;
}

// Finds the references on the object itself and the followers below it, keeping only those whose
// slot or bone name contains the wanted text. They are sorted by name as text, so a name ending in
// 10 comes before one ending in 2.
void RoomFurnitureSpineContainer::CollectReference() {
    skeletonAnimation = object()->GetComponent<RigPlayer>();
    skeletonRenderSeparator = object()->GetComponent<RigSplitter>();
    meshRenderer = object()->GetComponent<RigMeshRenderer>();
    auto points = object()->GetComponentsInChildren<RigPointFollower>(true);
    std::erase_if(points, [](RigPointFollower* p) {
        return p->slotName.find(POINT_FOLLOWER_NAME_ACTION_POINT) == std::string::npos;
    });
    std::stable_sort(points.begin(), points.end(), [](auto* a, auto* b) { return a->slotName < b->slotName; });
    // When nothing matches, the list already held is kept and not emptied; the emitter bones are
    // treated the same way.
    if (!points.empty()) actionPoints = points;
    auto bones = object()->GetComponentsInChildren<RigBoneFollower>(true);
    std::erase_if(bones,
                  [](RigBoneFollower* b) { return b->boneName.find(BONE_FOLLOWER_NAME_EMITTER) == std::string::npos; });
    std::stable_sort(bones.begin(), bones.end(), [](auto* a, auto* b) { return a->boneName < b->boneName; });
    if (!bones.empty()) emitterBones = bones;
}

// Reads the skeletal settings. Text that is not a JSON object throws, which OnCompleteLoadAssets
// catches; a missing key or a value of another type becomes an empty string, 0 or false.
RoomFurnitureSpineAssetContainer RoomFurnitureSpineAssetContainer::FromJson(const std::string& json) {
    const AppValue doc = AppJson::Parse(json);
    const AppMap* m = doc.map();
    if (!m) throw std::runtime_error("the skeletal settings are not a JSON object");
    auto text = [](const AppMap* map, const char* key) {
        const AppValue* v = map ? map->find(key) : nullptr;
        return v && v->text() ? *v->text() : std::string();
    };
    // Accepts any of the three number forms a JSON value may be held in; a fraction is cut off, so
    // 2.9 reads as 2.
    auto number = [](const AppMap* map, const char* key) {
        const AppValue* v = map ? map->find(key) : nullptr;
        if (!v) return 0;
        if (v->int32()) return static_cast<int>(*v->int32());
        if (v->int64()) return static_cast<int>(*v->int64());
        if (v->float64()) return static_cast<int>(*v->float64());
        return 0;
    };
    auto link = [&](const char* key) {
        LinkAction a;
        const AppValue* v = m->find(key);
        const AppMap* l = v ? v->map() : nullptr;
        // A missing or non-object link leaves the default LinkAction.
        if (!l) return a;
        a.itemAnimationType = static_cast<ITEM_ANIMATION_TYPE>(number(l, "itemAnimationType"));
        a.itemLfAnimationAsset = text(l, "itemLfAnimationAsset");
        a.itemRfAnimationAsset = text(l, "itemRfAnimationAsset");
        a.avatarAnimationType = static_cast<AVATAR_ANIMATION_TYPE>(number(l, "avatarAnimationType"));
        a.avatarAnimationName = text(l, "avatarAnimationName");
        a.avatarLfAnimationAsset = text(l, "avatarLfAnimationAsset");
        a.avatarRfAnimationAsset = text(l, "avatarRfAnimationAsset");
        return a;
    };
    RoomFurnitureSpineAssetContainer c;
    const AppValue* skin = m->find("useSkin");
    c.useSkin = skin && skin->boolean() && *skin->boolean();
    c.itemAnimationType = static_cast<ITEM_ANIMATION_TYPE>(number(m, "itemAnimationType"));
    c.animationName = text(m, "animationName");
    c.lfAnimationAsset = text(m, "lfAnimationAsset");
    c.rfAnimationAsset = text(m, "rfAnimationAsset");
    c.linkAction = link("linkAction");
    c.specialLinkAction = link("specialLinkAction");
    return c;
}

// How many sorting steps the piece takes up: 1 until it is prepared, then its number of separated
// parts, plus the partner's steps while one is attached. Two parts and a partner of 3 make 5.
int RoomFurnitureFloorSpineRenderer::drawOrderRange() const {
    if (!self_ || !self_->isPrepared()) return 1;
    int range = spineContainer && spineContainer->isSkeletonRenderSeparated()
                    ? spineContainer->skeletonRenderSeparator->partCount()
                    : 1;
    if (linkAction_ && linkAction_->hasPartner()) range += linkAction_->partnerDrawOrderRange();
    return range;
}

// Builds the skeleton once; a later load finds spineContainer set and keeps it. If the build fails
// the error is logged and the piece stays without a skeleton, which the other methods accept by
// testing for null.
void RoomFurnitureFloorSpineRenderer::CreateSkeleton(const RoomAssets& record) {
    if (spineContainer || !record.spinePrefab || !root) return;
    SceneObject* made = nullptr;
    try {
        made = RoomFurnitureRendering::BuildTemplate(
            context_->cache(), DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(self_->itemData().room_item_id()),
            record.spinePrefab->json(), root);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("[RoomFurnitureFloorSpineRenderer] the skeleton of " + self_->itemData().room_item_id(), e,
                             AppDebug::LogType::Develop);
        return;
    }
    if (!made) return;
    made->SetLayerRecursively(static_cast<int32_t>(DEFINE_APP::LAYERS::ROOM));
    // Clears whatever offset, turn or scale the template's root carries, so that the skeleton sits
    // exactly on the root object, which OnPlacementImage positions.
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalRotation(Quaternion{});
    made->transform()->SetLocalScale({1, 1, 1});
    spineContainer = made->GetComponent<RoomFurnitureSpineContainer>();
    // A template with its own container keeps the references it came with; only one added here has
    // to collect them.
    if (!spineContainer) {
        spineContainer = made->AddComponent<RoomFurnitureSpineContainer>();
        spineContainer->CollectReference();
    }
}

// Replaces the old collider holders with one per direction: 1, 2 or 4 by rotation type.
// OnChangeImage picks them by index, so the order must be that of the directions.
void RoomFurnitureFloorSpineRenderer::CreateColliders(const RoomAssets& record) {
    for (PolygonCollider2D* c : colliderList) c->object()->Destroy();
    colliderList.clear();
    const int count = self_->rotationType() == ROTATION::NONE ? 1 : self_->rotationType() == ROTATION::INVERT ? 2 : 4;
    for (int i = 0; i < count; ++i) {
        const std::string code(DEFINE_APP::ROOM::DIRECTION_CODE_LIST[static_cast<size_t>(i)]);
        SceneObject* holder = SceneObject::Create(code + "_collider", object());
        holder->SetLayer(static_cast<int32_t>(DEFINE_APP::LAYERS::ROOM));
        // A disabled picture with the default sorting: what the room's caster
        // reads for skeletal pieces.
        holder->AddComponent<SpriteRenderer>()->SetEnabled(false);
        auto* collider = holder->AddComponent<PolygonCollider2D>();
        collider->isTrigger = true;
        if (record.spriteDataList) {
            for (const SpriteData& data : *record.spriteDataList) {
                // The first sprite record whose name contains the direction's code and an
                // underscore gives the outline.
                if (data.sprite && data.sprite->name().find(code + "_") != std::string::npos) {
                    SetPaths(*collider, data);
                    break;
                }
            }
        }
        // Added even when no outline was found, since leaving one out would shift the indices of
        // the directions after it.
        colliderList.push_back(collider);
    }
}

// The order matters: the link action is made from the skeleton's container and the parsed
// settings, so both come before it. Settings that cannot be read are logged and the load goes on
// with those held before.
void RoomFurnitureFloorSpineRenderer::OnCompleteLoadAssets() {
    const RoomAssets* record = RoomFurnitureRendering::AssetsOf(*context_, *self_);
    if (!record) return;
    CreateSkeleton(*record);
    if (record->spineAssetContainer) {
        try {
            spineAssetContainer = RoomFurnitureSpineAssetContainer::FromJson(record->spineAssetContainer->json());
        } catch (const std::exception& e) {
            AppDebug::LogDropped("[RoomFurnitureFloorSpineRenderer] the skeletal settings", e,
                                 AppDebug::LogType::Develop);
        }
    }
    skeletonAnimation = spineContainer ? spineContainer->skeletonAnimation : nullptr;
    CreateColliders(*record);
    // The factory is handed over by RoomFurnitureView::Create after binding, so it has to be in
    // place before the assets complete.
    if (makeLinkAction) linkAction_ = makeLinkAction(context_, self_, spineContainer, spineAssetContainer);
    // The item gets a plain pointer while this renderer keeps the link action, so the item may use
    // it only as long as the renderer holds it.
    if (self_) self_->SetLinkAction(linkAction_.get());
}

void RoomFurnitureFloorSpineRenderer::OnSetDrawOrder(int baseOrder) {
    if (!spineContainer) return;
    if (spineContainer->meshRenderer) spineContainer->meshRenderer->SetSortingOrder(baseOrder);
    if (!spineContainer->isSkeletonRenderSeparated()) return;
    auto parts = spineContainer->skeletonRenderSeparator->partRenderers();
    // The current sorting orders tell which part is at the back, so the parts are sorted by them
    // before new ones are given. The back part gets the lower number again, which keeps the result
    // the same on the next call.
    std::stable_sort(parts.begin(), parts.end(),
                     [](RigMeshRenderer* a, RigMeshRenderer* b) { return a->sortingOrder() < b->sortingOrder(); });
    parts[0]->SetSortingOrder(baseOrder);
    if (parts.size() < 2) return;
    if (linkAction_ && linkAction_->hasPartner()) {
        // The partner is drawn between the two parts. With a base of 10 and a partner range of 3,
        // the back part gets 10, the partner starts at 11 and the front part gets 15.
        linkAction_->OnOverrideSetDrawOrder(baseOrder + 1);
        // The partner's range plus two above the base, one more than the
        // range needs; kept, since the characters' orders were tuned to it.
        parts[1]->SetSortingOrder(baseOrder + linkAction_->partnerDrawOrderRange() + 2);
    } else {
        parts[1]->SetSortingOrder(baseOrder + 1);
    }
}

void RoomFurnitureFloorSpineRenderer::OnSetRayCastTarget(bool isEnabled) {
    for (PolygonCollider2D* c : colliderList) c->SetEnabled(isEnabled);
}

void RoomFurnitureFloorSpineRenderer::OnSetColor(const Color& color) {
    if (skeletonAnimation) skeletonAnimation->SetColor(color);
}

// Skin names are the direction codes in capitals, so a code lf asks for the skin LF. An unknown
// direction or a skin the skeleton lacks leaves the current one on.
void RoomFurnitureFloorSpineRenderer::SetSkin(int direction) {
    if (!skeletonAnimation) return;
    const auto& codes = DEFINE_APP::ROOM::DIRECTION_CODE_HASH();
    auto it = codes.find(static_cast<DEFINE_APP::ROOM::DIRECTION>(direction));
    if (it == codes.end()) return;
    std::string name(it->second);
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (skeletonAnimation->HasSkin(name)) skeletonAnimation->SetSkin(name);
}

// Does nothing until both the skeleton and the colliders exist, so a rotation set before loading
// shows only when this is called again afterwards.
void RoomFurnitureFloorSpineRenderer::OnChangeImage() {
    if (!skeletonAnimation || colliderList.empty()) return;
    const int rotation = self_->rotation();
    auto activate = [&](int index) {
        for (size_t i = 0; i < colliderList.size(); ++i)
            colliderList[i]->object()->SetActive(static_cast<int>(i) == index);
    };
    switch (self_->rotationType()) {
        case ROTATION::ROTATE:
            activate(rotation);
            SetSkin(rotation);
            break;
        case ROTATION::INVERT:
            // An inverting piece is mirrored by its x scale and not drawn from a second skeleton:
            // rotation 1 gives scale -1, collider 1 and skin 1, rotation 0 gives scale 1, collider
            // 0 and skin 0.
            skeletonAnimation->SetScaleX(rotation % 2 != 0 ? -1.0f : 1.0f);
            activate(rotation == 0 ? 0 : 1);
            SetSkin(rotation != 0 ? 1 : 0);
            break;
        case ROTATION::NONE:
            activate(0);
            SetSkin(0);
            break;
    }
}

// Same footprint cells as FloorSpotOf, but the point q is the skeleton's middle, half its height
// above the lowest corner, and the sprite pivot plays no part.
void RoomFurnitureFloorSpineRenderer::OnPlacementImage() {
    if (!skeletonAnimation) return;
    RoomGridFloorManager* floor = context_->gridFloorManager;
    if (!floor) return;
    const RoomRect& r = self_->rect;
    RoomGridFloor* leftTop = floor->GetGrid(r.top, r.left);
    RoomGridFloor* rightBottom = floor->GetGrid(r.bottom, r.right);
    RoomGridFloor* leftBottom = floor->GetGrid(r.bottom, r.left);
    if (!leftTop || !rightBottom || !leftBottom) return;
    const float H = skeletonAnimation->height();
    const Vector3 a = leftBottom->GetBottom(), b = rightBottom->GetBottom();
    Vector2 q{(leftTop->GetLeft().x + rightBottom->GetRight().x) / 2,
              std::min(a.y, b.y) + H / 2 + self_->cell.y * context_->gridUnit.height};
    if (RoomFurnitureRendering::IsRaised(*self_)) q.y += DEFINE_APP::ROOM::FURNITURE_RIDE_UP;
    const Vector3 low = a.y < b.y ? a : b;
    const Vector2 d{low.x - q.x, low.y - q.y};
    // The object's origin goes to the footprint's lowest corner, and the colliders move the
    // opposite way so that they stay centred on q. With q at (0, 40) and the corner at (10, 0), d
    // is (10, -40): the object goes to (10, 0) and the colliders sit at (-10, 40) inside it.
    for (PolygonCollider2D* c : colliderList) c->object()->transform()->SetLocalPosition({-d.x, -d.y, 0});
    PlaceAt(q.x + d.x, q.y + d.y);
}

// The drawn piece.

namespace {

using CONTENT_TYPE = DEFINE_APP::ROOM::CONTENT_TYPE;

// Makes the picture objects in the slot order lf, rf, rb, lb, the order SpriteNames relies on.
// Kinds with two pictures leave the last two slots unfilled, which is why the renderers test each
// slot before using it.
template <class R>
R* BuildPictures(SceneObject* root, int count) {
    auto* renderer = root->AddComponent<R>();
    static constexpr const char* kSlots[] = {"lf", "rf", "rb", "lb"};
    for (int i = 0; i < count; ++i) {
        SceneObject* picture = SceneObject::Create(kSlots[i], root);
        renderer->mainRenderers[static_cast<size_t>(i)] = picture->AddComponent<SpriteRenderer>();
    }
    return renderer;
}

SceneObject* BuildPiece(SceneObject* parent, const char* name, CONTENT_TYPE type) {
    SceneObject* root = SceneObject::Create(name, parent);
    root->SetLayer(static_cast<int32_t>(DEFINE_APP::LAYERS::ROOM));
    switch (type) {
        case CONTENT_TYPE::FURNITURE_FLOOR: BuildPictures<RoomFurnitureFloorMainRenderer>(root, 4); break;
        case CONTENT_TYPE::FURNITURE_BORDER: BuildPictures<RoomFurnitureBorderMainRenderer>(root, 2); break;
        case CONTENT_TYPE::FURNITURE_WALL: BuildPictures<RoomFurnitureWallMainRenderer>(root, 2); break;
        case CONTENT_TYPE::FURNITURE_FLOOR_SPINE: {
            auto* spine = root->AddComponent<RoomFurnitureFloorSpineRenderer>();
            // An empty holder: CreateSkeleton builds the skeleton under it once the bundle is
            // loaded.
            spine->root = SceneObject::Create("root", root);
            break;
        }
        default: break;  // a group: its parts carry the pictures
    }
    root->AddComponent<RoomFurnitureInputModule>();
    // The children were made without a layer of their own, so the root's layer is passed down
    // here, after all of them exist.
    for (SceneObject* child : root->children()) child->SetLayerRecursively(root->layer());
    return root;
}

const char* TemplateOf(CONTENT_TYPE type) {
    switch (type) {
        case CONTENT_TYPE::FURNITURE_FLOOR: return "Prefabs/Parts/Room/RoomFurnitureFloor";
        case CONTENT_TYPE::FURNITURE_WALL: return "Prefabs/Parts/Room/RoomFurnitureWall";
        case CONTENT_TYPE::FURNITURE_GROUP: return "Prefabs/Parts/Room/RoomFurnitureGroup";
        case CONTENT_TYPE::FURNITURE_BORDER: return "Prefabs/Parts/Room/RoomFurnitureBorder";
        case CONTENT_TYPE::FURNITURE_FLOOR_SPINE: return "Prefabs/Parts/Room/RoomFurnitureFloorSpine";
        default: return "";
    }
}

// Ties the object's furniture components to the item, each registered before it is prepared. The
// touch target may be another piece than the item: for a part of a group it is the group, so
// touching a part acts on the whole.
void Bind(RoomContext* context, RoomFurnitureBase& item, SceneObject* object, RoomFurnitureBase* touchTarget) {
    for (RoomFurnitureComponent* part : object->GetComponents<RoomFurnitureComponent>()) {
        item.AddComponent(part);
        part->OnPrepare(context, &item);
    }
    if (auto* input = object->GetComponent<RoomFurnitureInputModule>()) input->Prepare(context, touchTarget);
}

}  // namespace

void RoomFurnitureView::RegisterTemplates(TemplateRegistry& templates) {
    for (CONTENT_TYPE type :
         {CONTENT_TYPE::FURNITURE_FLOOR, CONTENT_TYPE::FURNITURE_WALL, CONTENT_TYPE::FURNITURE_GROUP,
          CONTENT_TYPE::FURNITURE_BORDER, CONTENT_TYPE::FURNITURE_FLOOR_SPINE}) {
        const std::string path = TemplateOf(type);
        // The object's name is the last part of the path: Prefabs/Parts/Room/RoomFurnitureWall
        // gives RoomFurnitureWall. The builder copies name and type, because it runs long after
        // this loop has ended.
        const std::string name = path.substr(path.rfind('/') + 1);
        templates.Register(path, [name, type](SceneObject* p) { return BuildPiece(p, name.c_str(), type); });
    }
}

// Makes the drawn object of an item and links the two both ways. A content type without a
// furniture template gets no view, so the caller must expect null.
RoomFurnitureView* RoomFurnitureView::Create(RoomContext* context, RoomFurnitureBase& item, SceneObject* parent) {
    TemplateRegistry& templates = parent->engine()->templates();
    const char* standard = TemplateOf(item.contentType());
    if (!*standard) return nullptr;
    // The templates are registered together on first need, so finding one of them stands for all
    // five.
    if (!templates.Contains(standard)) RegisterTemplates(templates);
    // A kind's own template when the room has one, else its content type's.
    const std::string path = templates.Contains(item.templatePath()) ? item.templatePath() : standard;
    SceneObject* object = templates.Instantiate(path, parent);
    object->SetName(item.objectName().empty() ? object->name() : item.objectName());
    auto* view = object->AddComponent<RoomFurnitureView>();
    item.setViewObject(object);
    view->item_ = &item;
    view->context_ = context;
    Bind(context, item, object, &item);
    if (auto* spine = object->GetComponent<RoomFurnitureFloorSpineRenderer>();
        spine && context && !spine->makeLinkAction)
        spine->makeLinkAction = context->makeLinkAction;
    if (auto* group = dynamic_cast<RoomFurnitureGroup*>(&item)) {
        for (const auto& part : group->parts()) {
            // Parts are drawn with the floor template, as children of the group's object, so they
            // move and scale with it. They get no view of their own; Sync runs for the group
            // alone.
            SceneObject* partObject = templates.Instantiate(TemplateOf(CONTENT_TYPE::FURNITURE_FLOOR), object);
            partObject->SetName(part->objectName());
            Bind(context, *part, partObject, &item);
        }
    }
    // Run once right away so that depth and scale are correct before the first regular update.
    view->Sync();
    return view;
}

void RoomFurnitureView::Sync() {
    // A destroyed item stays allocated until the manager's next LateUpdate, so the view can still
    // ask it here.
    if (!item_ || item_->isDestroyed()) return;
    // The item is advanced first, since the depth and the reaction scale read below may change in
    // its update.
    item_->Update(Engine::currentTime().deltaTime());
    Vector3 p = transform()->localPosition();
    // Only depth comes from the item; x and y are already on the transform from PlaceAt.
    p.z = item_->localPosition.z;
    transform()->SetLocalPosition(p);
    const float s = item_->selectReaction().scale;
    transform()->SetLocalScale({s, s, 1});
    item_->setActiveInScene(object()->activeInHierarchy());
}
