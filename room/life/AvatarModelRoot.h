#pragma once
// The character puppet: one generic skeleton dressed in a costume texture,
// turned to one of four directions (two drawn, two mirrored), playing one
// animation request at a time on track 1 over the direction pose on track 0,
// casting a shadow under its root bone and playing particle effects when its
// animations fire events.
//
// Costume pictures ("avatar/<costume>", texture "000") and the series'
// animations ("animation/avatar/<series>") come from the room bundle cache;
// callers preload them. Whatever cannot be found falls back: the template's
// texture, the template's default animation for the character type, and a
// request whose animation is missing ends at once, so chained animations
// never wait forever.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundle/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/ui/Graphic.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"
#include "room/space/RoomDefine.h"
#include "teams/TeamsServices.h"

class RoomContentEffectPlayer;
class RoomResourcesCache;
class SpriteRenderer;

// The template's default animations and direction poses.
class AvatarDefaultAssetReference : public Component {
public:
    using CHARA_TYPE = DEFINE_APP::CHARA_TYPE;
    using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
    static constexpr int kKindCount = 18;  // NEUTRAL to UNIQUE

    struct Element {
        // The references per character type; a type without its own uses `fine`.
        struct Unit {
            AssetRef<DataAsset> fine, cool, meek, mysterious;
            AssetRef<DataAsset> Get(CHARA_TYPE type) const;
        };
        std::string searchKeyword;
        Unit lf, rf;
        // The right-front variant when inverted, else the left-front one.
        AssetRef<DataAsset> Get(CHARA_TYPE type, bool isInvert) const;
    };

    AssetRef<DataAsset> lfSkin, rfSkin, lbSkin, rbSkin;
    // NEUTRAL to UNIQUE in enum order (the SIGN kind is the "sing" animation).
    std::array<Element, kKindCount> elements;

    // The element of a kind; null for OTHER.
    const Element* Find(ANIMATION type) const;
    const AssetRef<DataAsset>& Pose(DEFINE_APP::ROOM::DIRECTION direction) const;
};

// The shadow under the puppet: follows the root bone along the floor, fades
// out as the root leaves the middle and shrinks as it rises. Positions are
// in the rig's units; `unitScale` of them make one shadow unit.
class AvatarShadow : public ContentsBehaviour {
public:
    static constexpr float SHADOW_VISIBLE_RANGE = 0.8f;
    static constexpr float kMaxHeight = 0.5f;

    Handle<SpriteRenderer> shadow;  // world form (the room)
    Handle<Graphic> shadowGraphic;  // screen form (the character screens)
    Handle<Transform> shadowRoot;
    float unitScale = 100;

    void Prepare(Transform* root);
    // One step of the follow (also run once per frame while enabled).
    void Follow();
    // The alpha and scale for a root at (x, y) shadow units.
    static float AlphaAt(float x);
    static float ScaleAt(float y);

protected:
    void OnCreated() override;
    void OnUpdate() override { Follow(); }
};

// Draws the rig inside a screen canvas (the character screens have no
// camera; their views are canvas graphics), with the rig's material
// override resolved for the texture.
class AvatarRigGraphic : public Graphic {
public:
    Handle<RigPlayer> rig;
    AssetRef<Material> rigMaterial;  // the rig renderer's shared material

    const Texture2D* mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool NeedsRebuild() const override { return true; }

private:
    mutable std::vector<RigPlayer::MeshVertex> scratch_;
};

class AvatarModelRoot : public PrefabBehaviour, public IAvatarModel {
public:
    using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
    using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
    using DRAW_POINT = DEFINE_APP::ROOM::DRAW_POINT;
    static constexpr int32_t kPoseTrack = 0;
    static constexpr int32_t kAnimationTrack = 1;

    // Template parts.
    Handle<RigPlayer> skeletonAnimation;
    Handle<Renderer> meshRenderer;
    Handle<AvatarRigGraphic> canvasGraphic;
    Handle<AvatarShadow> shadow;
    Handle<AvatarDefaultAssetReference> defaultAssets;
    Handle<Transform> rootBone;
    std::vector<Handle<Transform>> emitters;
    std::string sortingLayerName = "Default";

    AvatarInfo avatarInfo;
    DIRECTION currentDirection = DIRECTION::LEFT_FRONT;
    AvatarAnimationUnit currentAnimation;
    int drawOrder = 0;
    AssetRef<Material> costumeMaterial;
    // The bundle cache the costume and animations come from; the process's
    // own when none (tests give theirs).
    RoomResourcesCache* cache = nullptr;

    void Prepare(const AvatarInfo& info);
    void ChangeCostume(const AvatarInfo& info);
    void SetDirection(DIRECTION direction);
    void SetDirection(DIRECTION direction, const AvatarAnimationUnit& unit);
    void SetAnimation(const AvatarAnimationUnit& unit) override;
    void SetDrawOrder(int baseOrder);
    int drawOrderRange();
    int GetDrawPointOrder(DRAW_POINT drawPoint);
    void SetSortingLayer(const std::string& name);
    void SetActiveShadow(bool active);
    // The effect player on its own child object, made on first use.
    RoomContentEffectPlayer* effectPlayer(bool create = true);
    SceneObject* modelObject() override { return object(); }

    // The skeletal events received since the last late step, in arrival order.
    const std::vector<RigEvent>& spineEventList() const { return spineEventList_; }
    // Runs the batched events now (the late step does it once a frame).
    void FlushSpineEvents();

protected:
    void OnLateUpdate() override { FlushSpineEvents(); }
    void OnDestroyed() override;

private:
    AssetRef<DataAsset> ChooseAnimation(const AvatarAnimationUnit& unit) const;
    void OnComplete(const RigTrackEntry& entry);
    void ExecuteEvent(const RigEvent& e);
    RoomResourcesCache& Cache() const;

    Handle<RoomContentEffectPlayer> effectPlayer_;
    std::vector<RigEvent> spineEventList_;
    RigPlayer::ListenerId completeListener_ = 0, eventListener_ = 0;
    bool subscribed_ = false;
};
