/*
 * Registers the character puppet as a template built in code, and makes and sets up instances of
 * it. The longer Get registers the template if needed, instantiates it under the parent, switches
 * it to canvas drawing when the parent sits inside a Canvas, and only then prepares it with the
 * avatar's info and applies layer and order. The build step wires the rig, shadow, bone followers
 * and default animations into the model, which later works through those references. RoomAvatars
 * hands its calls on to the preloader and to the same Get.
 */
#include "room/life/AvatarSimpleGenerator.h"

#include <cmath>

#include "base/AppDebug.h"
#include "data/define/DefinePrefab.h"
#include "engine/asset/Asset.h"
#include "engine/frame/Engine.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/RigComponents.h"
#include "engine/template/BuiltinResources.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "room/life/AvatarModelRoot.h"
#include "room/space/RoomResourcesCache.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;

// The shipped puppet files under builtin/.
constexpr const char* kRigPath = "Avatar/avatar.json";
constexpr const char* kTexturePath = "Avatar/atlas";
// Animation file names of the kinds NEUTRAL to UNIQUE, in enum order.
constexpr const char* kKindNames[AvatarDefaultAssetReference::kKindCount] = {
    "neutral", "walk",  "holding", "release", "turn",      "dance",    "sing", "wave_one_hand", "wave_two_hand",
    "glad",    "angry", "sad",     "enjoy",   "surprised", "applause", "shy",  "happy",         "unique"};

// A file that cannot be read is logged and gives an empty reference, so one bad animation does not
// stop the puppet from being built. The name serves only the log.
AssetRef<DataAsset> BuiltinData(BuiltinResources& builtin, const std::string& path, AssetType type,
                                const std::string& name) {
    // Loaded once per process and kept by the resources' own cache.
    const std::string typeName = type == AssetType::SkeletonData ? "AvatarSkeletonData" : "AvatarAnimationReference";
    try {
        // Both kinds of asset are .json files, so the type name, not the extension, tells the
        // loaders apart.
        return builtin.Load<DataAsset>(path, typeName);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("[AvatarModelRoot] the built-in file \"" + path + "\" (" + name + ") could not be read",
                             e);
        return {};
    }
}

void RegisterBuiltinTypes(BuiltinResources& builtin) {
    // text and stem are captured by value below, since the loaders are called after this function
    // has returned.
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    auto stem = [](const std::string& path) {
        const size_t slash = path.find_last_of('/');
        // "Avatar/pose_lf.json" becomes "pose_lf"; the animation loader then adds ".asset".
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (const size_t dot = name.rfind(".json"); dot != std::string::npos) name.erase(dot);
        return name;
    };
    builtin.RegisterType(
        "AvatarSkeletonData", {".json"}, [text, stem](const std::vector<uint8_t>& bytes, const std::string& path) {
            return Handle<EngineObject>(MakeAsset<DataAsset>(AssetType::SkeletonData, stem(path), text(bytes)).Get());
        });
    builtin.RegisterType(
        "AvatarAnimationReference", {".json"},
        [text, stem](const std::vector<uint8_t>& bytes, const std::string& path) {
            return Handle<EngineObject>(
                MakeAsset<DataAsset>(AssetType::AnimationReference, stem(path) + ".asset", text(bytes)).Get());
        });
}

// A soft oval.
AssetRef<Sprite> ShadowSprite() {
    constexpr int W = 64, H = 20;
    auto tex = Texture2D::Create(W, H, TextureFormat::RGBA32, "avatar_shadow");
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Scales the pixel's centre to the range -1 to 1 on both axes, so the oval becomes a
            // unit circle and d is the squared distance from its middle.
            const float dx = (x + 0.5f - W / 2.0f) / (W / 2.0f), dy = (y + 0.5f - H / 2.0f) / (H / 2.0f);
            const float d = dx * dx + dy * dy;
            // Darkest in the middle and gone at the rim: halfway out d is 0.25 and the alpha 0.45
            // * 0.75, about 0.34.
            tex->SetPixel(x, y, Color{0, 0, 0, d >= 1 ? 0.0f : 0.45f * (1 - d)});
        }
    tex->Apply();
    return Sprite::Create(tex, RectF{0, 0, W, H}, {0.5f, 0.5f}, 1.0f, "avatar_shadow");
}

// The shadow inside a canvas: the oval as a quad.
class AvatarShadowGraphic : public Graphic {
public:
    AssetRef<Texture2D> texture;
    const Texture2D* mainTexture() const override { return texture.Get(); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        // Uses the graphic's own colour, so fading that colour fades the shadow without a new
        // texture.
        const Color32 c = color_.ToColor32();
        // The quad is 128 by 40 around the object's origin, twice the 64 by 20 picture each way.
        const UIVertex q[4] = {
            {{-64, -20, 0}, c, {0, 0}}, {{-64, 20, 0}, c, {0, 1}}, {{64, 20, 0}, c, {1, 1}}, {{64, -20, 0}, c, {1, 0}}};
        vh.AddQuad(q);
    }
};

SceneObject* Follower(const char* name, SceneObject* parent, RigPlayer* rig, const char* bone) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* f = o->AddComponent<RigBoneFollower>();
    f->rig = rig;
    f->boneName = bone;
    // Takes the bone's place but not its turn, so whatever uses this transform does not rotate
    // with the bone.
    f->followRotation = false;
    return o;
}

SceneObject* BuildPuppet(SceneObject* parent) {
    // Needs a current engine; Get checks for one before it instantiates the template.
    Engine* engine = Engine::current();
    BuiltinResources& builtin = engine->builtin();
    // Has to come before the first BuiltinData call, which asks for these types by name.
    RegisterBuiltinTypes(builtin);

    SceneObject* root = SceneObject::Create("AvatarModelRoot", parent);
    root->SetLayer(static_cast<int32_t>(DEFINE_APP::LAYERS::AVATAR));
    auto* model = root->AddComponent<AvatarModelRoot>();

    // The shadow first, so that a canvas draws it under the figure.
    SceneObject* shadowObject = SceneObject::Create("Shadow", root);
    auto* shadowRenderer = shadowObject->AddComponent<SpriteRenderer>();
    AssetRef<Sprite> shadowSprite = ShadowSprite();
    shadowRenderer->SetSprite(shadowSprite);
    auto* shadowGraphic = shadowObject->AddComponent<AvatarShadowGraphic>();
    shadowGraphic->texture = shadowSprite->texture();
    shadowGraphic->SetRaycastTarget(false);
    // Both forms of the shadow are built, with the world form on; Get swaps them when the parent
    // lies in a canvas.
    shadowGraphic->SetEnabled(false);
    auto* shadow = shadowObject->AddComponent<AvatarShadow>();
    shadow->shadow = shadowRenderer;
    shadow->shadowGraphic = shadowGraphic;
    model->shadow = shadow;

    SceneObject* skeleton = SceneObject::Create("Skeleton", root);
    auto* rig = skeleton->AddComponent<RigPlayer>();
    rig->skeletonData = BuiltinData(builtin, kRigPath, AssetType::SkeletonData, "avatar");
    auto* renderer = skeleton->AddComponent<RigMeshRenderer>();
    // One material serves the mesh renderer and the canvas graphic. If the texture fails to load,
    // the material is still used, without a main texture set here.
    auto material = Material::Create();
    try {
        material->setMainTexture(builtin.Load<Texture2D>(kTexturePath, "Texture2D"));
    } catch (const std::exception& e) {
        AppDebug::LogDropped("[AvatarModelRoot] the template texture could not be read", e);
    }
    renderer->SetSharedMaterial(material);
    auto* graphic = skeleton->AddComponent<AvatarRigGraphic>();
    graphic->rig = rig;
    graphic->rigMaterial = material;
    graphic->SetRaycastTarget(false);
    graphic->SetEnabled(false);
    model->skeletonAnimation = rig;
    model->meshRenderer = renderer;
    model->canvasGraphic = graphic;

    // The followers take the rig's pointer, so the rig is made first. The bone names must match
    // those in the rig file.
    SceneObject* rootBone = Follower("RootBone", root, rig, "root");
    model->rootBone = rootBone->transform();
    model->emitters.emplace_back(Follower("Emitter1", root, rig, "emitter1")->transform());

    auto* defaults = root->AddComponent<AvatarDefaultAssetReference>();
    // The two arrays run in step: index 2 reads pose_rb.json into rbSkin. Reordering only one
    // would give directions the wrong pose.
    const char* codes[4] = {"lf", "rf", "rb", "lb"};
    AssetRef<DataAsset>* skins[4] = {&defaults->lfSkin, &defaults->rfSkin, &defaults->rbSkin, &defaults->lbSkin};
    for (int d = 0; d < 4; ++d)
        *skins[d] = BuiltinData(builtin, std::string("Avatar/pose_") + codes[d] + ".json",
                                AssetType::AnimationReference, std::string("pose_") + codes[d]);
    // k counts the kinds in enum order from NEUTRAL, so k = 1 loads lf_walk.json into the second
    // element.
    for (int k = 0; k < AvatarDefaultAssetReference::kKindCount; ++k) {
        auto& element = defaults->elements[static_cast<size_t>(k)];
        element.searchKeyword = kKindNames[k];
        // The shipped set is one for every type; the right-front variant is
        // the same motion, turned by the rig's mirror.
        element.lf.fine = BuiltinData(builtin, std::string("Avatar/animation/lf_") + kKindNames[k] + ".json",
                                      AssetType::AnimationReference, kKindNames[k]);
        element.rf.fine = element.lf.fine;
    }
    model->defaultAssets = defaults;
    return root;
}

}  // namespace

namespace AvatarSimpleGenerator {

void RegisterTemplate(TemplateRegistry& templates) {
    const std::string path(DEFINE_PREFAB::PARTS::AVATAR::AVATAR_MODEL_ROOT);
    // Get calls this each time; a template already registered under the path stays, so repeated
    // calls change nothing.
    if (templates.Contains(path)) return;
    templates.Register(path, [](SceneObject* parent) { return BuildPuppet(parent); });
}

AvatarModelRoot* Get(const AvatarInfo& info, SceneObject* parent) {
    // With this layer and sorting layer, the longer form leaves the template's own settings alone
    // and sets only the order.
    return Get(info, parent, DEFINE_APP::LAYERS::AVATAR, "Default", 1);
}

AvatarModelRoot* Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                     const std::string& sortingLayerName, int32_t sortingOrder, RoomResourcesCache* cache) {
    Engine* engine = Engine::current();
    if (engine == nullptr || parent == nullptr) return nullptr;
    RegisterTemplate(engine->templates());
    auto* model = engine->templates().Instantiate<AvatarModelRoot>(
        std::string(DEFINE_PREFAB::PARTS::AVATAR::AVATAR_MODEL_ROOT), parent);
    if (model == nullptr) {
        AppDebug::LogError("[AvatarSimpleGenerator] the puppet template could not be made");
        return nullptr;
    }
    // Set before Prepare, because the costume and animations are looked up in this cache.
    model->cache = cache;
    // A screen canvas draws graphics only; the puppet's feet then stand half
    // its height below the parent's centre, so the figure fills the box.
    if (parent->GetComponentInParent<Canvas>() != nullptr) {
        if (Renderer* r = model->meshRenderer.Get()) r->SetEnabled(false);
        if (AvatarRigGraphic* g = model->canvasGraphic.Get()) g->SetEnabled(true);
        if (AvatarShadow* s = model->shadow.Get()) {
            if (SpriteRenderer* r = s->shadow.Get()) r->SetEnabled(false);
            if (Graphic* g = s->shadowGraphic.Get()) g->SetEnabled(true);
        }
        // Without a rig the height is 0 and the puppet stays at the centre. The floor below keeps
        // the offset whole: a height of 301 gives -150.
        const float height = model->skeletonAnimation.Get() ? model->skeletonAnimation->height() : 0;
        model->transform()->SetLocalPosition({0, -std::floor(height / 2), 0});
    }
    model->Show();
    model->Prepare(info);
    // The root is built on the avatar layer, so only a different layer is written, and then to the
    // children as well.
    if (layer != DEFINE_APP::LAYERS::AVATAR) model->object()->SetLayerRecursively(static_cast<int32_t>(layer));
    if (sortingLayerName != EnumName(DEFINE_APP::SORTING_LAYERS::Default)) model->SetSortingLayer(sortingLayerName);
    model->SetDrawOrder(sortingOrder);
    return model;
}

}  // namespace AvatarSimpleGenerator

void RoomAvatars::SetAvatar(int32_t costumeId, std::function<void()> onLoadEnded, bool isShowLoader) {
    // A preloader given to this object wins over the shared one.
    RoomResourcesPreload& preload = preload_ ? *preload_ : RoomResourcesPreload::instance();
    preload.SetAvatar(costumeId, std::move(onLoadEnded), isShowLoader);
}

IAvatarModel* RoomAvatars::Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                               DEFINE_APP::SORTING_LAYERS sortingLayer, int32_t sortingOrder) {
    // The longer Get compares sorting layers by their EnumName text, so the enum is turned into
    // that same text here.
    return AvatarSimpleGenerator::Get(info, parent, layer, std::string(EnumName(sortingLayer)), sortingOrder);
}
