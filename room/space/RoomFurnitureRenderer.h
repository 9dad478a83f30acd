#pragma once
// What a piece of furniture looks like and where it can be touched: the
// renderer parts on its object. The sprite kinds show one picture per
// facing ("lf_", "rf_", "rb_", "lb_" + the kind's id) with a polygon
// collider from the outline paths stored in the bundle's record; the
// skeletal kind shows its skeleton with one collider per facing. Each part
// places itself over the piece's footprint on the grid.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "room/space/RoomFurnitureBase.h"

class PolygonCollider2D;
class RigBoneFollower;
class RigMeshRenderer;
class RigPlayer;
class RigPointFollower;
class RigSplitter;
class RoomActionPoint;
class RoomAssets;
class RoomResourcesCache;
class Sprite;
class SpriteRenderer;
class TemplateRegistry;

namespace RoomFurnitureRendering {
// The y offset of a sprite's pivot from its point at the room's bottom
// pivot: (pivot.x * width - own pivot x, pivot.y * height + own pivot y).
Vector2 GetPivotOffset(const Sprite* sprite, Vector2 pivot);
// The bundle record of a piece's kind; none before its bundle is cached.
const RoomAssets* AssetsOf(const RoomContext& context, const RoomFurnitureBase& item);
// Builds a template stored in a cached bundle; its asset references are
// resolved within that bundle. Throws TemplateError or FieldParseError for
// broken data.
SceneObject* BuildTemplate(RoomResourcesCache& cache, const std::string& bundleName, const std::string& json,
                           SceneObject* parent);
// The floor kinds' placement raise: while the piece is moved or placed, or
// is carried, and it (or what it rides on) stands above the floor.
bool IsRaised(const RoomFurnitureBase& item);
}  // namespace RoomFurnitureRendering

// A part that is also a component on the piece's object.
class RoomFurnitureComponent : public Component, public RoomFurnitureComponentBase {
public:
    int priority() const override { return priority_; }
    void OnPrepare(RoomContext* context, RoomFurnitureBase* item) override {
        context_ = context;
        self_ = item;
        OnPrepare();
    }
    virtual void OnPrepare() {}
    int priority_ = 0;

protected:
    // Moves the part and keeps the piece's position in step (x and y; the
    // depth stays the draw order's).
    void PlaceAt(float x, float y);
    RoomContext* context_ = nullptr;
    RoomFurnitureBase* self_ = nullptr;
};

// The pictures of a sprite kind, by slot: 0 left-front, 1 right-front,
// 2 right-back, 3 left-back.
class RoomFurnitureMainRenderer : public RoomFurnitureComponent {
public:
    std::array<SpriteRenderer*, 4> mainRenderers{};
    std::vector<PolygonCollider2D*> colliderList;

    int drawOrderRange() const override { return 1; }
    void OnPrepare() override { colliderList.clear(); }
    void OnCompleteLoadAssets() override;
    void OnSetDrawOrder(int baseOrder) override;
    void OnSetRayCastTarget(bool isEnabled) override;
    void OnSetColor(const Color& color) override;

protected:
    // The sprite names per slot of this kind (empty: no picture).
    virtual std::array<std::string, 4> SpriteNames() const = 0;
    std::string Key() const;
    // The collider made for a slot, or none.
    PolygonCollider2D* ColliderOf(int slot) const;
};

class RoomFurnitureFloorMainRenderer : public RoomFurnitureMainRenderer {
public:
    void OnChangeImage() override;
    void OnPlacementImage() override;

protected:
    std::array<std::string, 4> SpriteNames() const override;
};

class RoomFurnitureBorderMainRenderer : public RoomFurnitureMainRenderer {
public:
    void OnChangeImage() override;
    void OnChangeCollider() override;
    void OnPlacementImage() override;

protected:
    std::array<std::string, 4> SpriteNames() const override;
};

class RoomFurnitureWallMainRenderer : public RoomFurnitureMainRenderer {
public:
    void OnChangeImage() override;
    void OnChangeCollider() override;
    void OnPlacementImage() override;

protected:
    std::array<std::string, 4> SpriteNames() const override;
    bool isLeftWall() const;
};

// On the root of a skeletal piece's skeleton.
class RoomFurnitureSpineContainer : public Component {
public:
    static constexpr const char* POINT_FOLLOWER_NAME_ACTION_POINT = "ActionPoint";
    static constexpr const char* BONE_FOLLOWER_NAME_EMITTER = "emitter";
    RigPlayer* skeletonAnimation = nullptr;
    RigSplitter* skeletonRenderSeparator = nullptr;
    RigMeshRenderer* meshRenderer = nullptr;
    std::vector<RigPointFollower*> actionPoints;
    std::vector<RigBoneFollower*> emitterBones;

    bool isSkeletonRenderSeparated() const;
    // Takes the references from the skeleton object (done once, as a
    // template is made).
    void CollectReference();
};

// The animation settings of a skeletal piece, from its bundle record.
struct RoomFurnitureSpineAssetContainer {
    enum class ITEM_ANIMATION_TYPE { NONE = 0, ASSET = 1, BUNDLE = 2 };
    enum class AVATAR_ANIMATION_TYPE { NONE = 0, STRING = 1, ASSET = 2 };
    struct LinkAction {
        ITEM_ANIMATION_TYPE itemAnimationType = ITEM_ANIMATION_TYPE::NONE;
        std::string itemLfAnimationAsset, itemRfAnimationAsset;
        AVATAR_ANIMATION_TYPE avatarAnimationType = AVATAR_ANIMATION_TYPE::NONE;
        std::string avatarAnimationName;
        std::string avatarLfAnimationAsset, avatarRfAnimationAsset;
        std::array<std::string, 2> itemAnimationAssets() const { return {itemLfAnimationAsset, itemRfAnimationAsset}; }
        std::array<std::string, 2> avatarAnimationAssets() const {
            return {avatarLfAnimationAsset, avatarRfAnimationAsset};
        }
    };
    bool useSkin = false;
    ITEM_ANIMATION_TYPE itemAnimationType = ITEM_ANIMATION_TYPE::NONE;
    std::string animationName;
    std::string lfAnimationAsset, rfAnimationAsset;
    LinkAction linkAction;
    LinkAction specialLinkAction;

    // From the record's JSON; absent fields keep their defaults. Throws
    // std::runtime_error for text that is not a JSON object.
    static RoomFurnitureSpineAssetContainer FromJson(const std::string& json);
};

// A furniture action with characters, as the skeletal renderer sees it. The
// characters' part makes it.
class IRoomFurnitureLinkAction {
public:
    virtual ~IRoomFurnitureLinkAction() = default;
    virtual bool hasPartner() const = 0;
    virtual int partnerDrawOrderRange() const = 0;
    // The acting character draws from this order.
    virtual void OnOverrideSetDrawOrder(int baseOrder) = 0;
    // What the piece asks of it: recompute its action points (after the
    // piece was prepared, deselected or aligned), start it (the ACTION menu
    // item), end the running character's part (the piece was selected), and
    // the points of the current placement for the cells.
    virtual void UpdateActionPoints() {}
    virtual void PlayLinkAction() {}
    virtual void BreakLinkAction() {}
    virtual const std::vector<RoomActionPoint*>* actionPointsOfPlacement() const { return nullptr; }
};

class RoomFurnitureFloorSpineRenderer : public RoomFurnitureComponent {
public:
    using LinkActionMaker = std::function<std::unique_ptr<IRoomFurnitureLinkAction>(
        RoomContext*, RoomFurnitureBase*, RoomFurnitureSpineContainer*, const RoomFurnitureSpineAssetContainer&)>;

    SceneObject* root = nullptr;
    RoomFurnitureSpineContainer* spineContainer = nullptr;
    RoomFurnitureSpineAssetContainer spineAssetContainer;
    RigPlayer* skeletonAnimation = nullptr;
    std::vector<PolygonCollider2D*> colliderList;
    // Makes the piece's furniture action; none until the characters' part
    // gives one.
    LinkActionMaker makeLinkAction;

    int drawOrderRange() const override;
    void OnPrepare() override { colliderList.clear(); }
    void OnCompleteLoadAssets() override;
    void OnSetDrawOrder(int baseOrder) override;
    void OnSetRayCastTarget(bool isEnabled) override;
    void OnSetColor(const Color& color) override;
    void OnChangeImage() override;
    void OnPlacementImage() override;
    IRoomFurnitureLinkAction* linkAction() const { return linkAction_.get(); }
    void SetLinkAction(std::unique_ptr<IRoomFurnitureLinkAction> action) { linkAction_ = std::move(action); }
    // The skin of a facing ("LF", "RF", "RB", "LB"), set only when the
    // skeleton has it.
    void SetSkin(int direction);

private:
    void CreateSkeleton(const RoomAssets& record);
    void CreateColliders(const RoomAssets& record);
    std::unique_ptr<IRoomFurnitureLinkAction> linkAction_;
};

// The drawn piece: its object made from the kind's template, the renderer
// parts handed to the piece, the input module on the object and its depth
// kept in step. Group parts get objects of their own under the group's.
class RoomFurnitureView : public Component {
public:
    static void RegisterTemplates(TemplateRegistry& templates);
    // Makes the piece's object under `parent` (room space).
    static RoomFurnitureView* Create(RoomContext* context, RoomFurnitureBase& item, SceneObject* parent);
    RoomFurnitureBase* item() const { return item_; }
    // Follows the piece: depth, fade, bounce.
    void Sync();

protected:
    void OnLateUpdate() override { Sync(); }

private:
    RoomFurnitureBase* item_ = nullptr;
    RoomContext* context_ = nullptr;
};
