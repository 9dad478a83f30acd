/*
 * Puts a story actor's picture on stage, computes the scene's colour grading and manages the debug
 * switches' callbacks. For an actor, the pose record is looked up in the master table, its picture
 * name is checked and the load is started; when the load ends, the picture is sized first, then
 * the anchors move, then the picture is stood on the knee anchor. Load callbacks hold handles, not
 * plain pointers, so one that arrives after the view is gone leaves the view alone yet still
 * reports to its caller.
 */
#include "story/player/AdventureActors.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "model/master/story/MstStoryData.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "story/player/StoryNames.h"

std::shared_ptr<MstAdventureActorData> ActorCharaDataView::FindPose(int32_t actorId, int32_t poseId) {
    try {
        auto table = StoryMasterTables::instance().storyActor();
        if (!table) return nullptr;
        // The table is nested, first by actor and then by pose. A gap at either level gives null,
        // and an exception while reading does too, so callers have a single case to handle.
        const auto* poses = table->Find(actorId);
        if (poses == nullptr) return nullptr;
        const auto* row = poses->Find(poseId);
        return row ? *row : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the story actor table could not be read", e);
        return nullptr;
    }
}

void ActorCharaDataView::AddResourceDownload(ResourceDownLoad* list, int32_t actorId, int32_t poseId) {
    std::shared_ptr<MstAdventureActorData> row = FindPose(actorId, poseId);
    // Tested before the list, so a missing pose is logged even when `list` is null.
    if (!row) {
        AppDebug::LogWarning("story actor " + std::to_string(actorId) + " has no pose " + std::to_string(poseId));
        return;
    }
    if (list == nullptr || !StoryNames::CheckName("actor picture", row->image_path)) return;
    list->AddImage(row->image_path, DEFINE_APP::ACCESS::LOADER_TYPE::None);
}

void ActorCharaDataView::Setup(int32_t actorId, int32_t poseId, std::function<void()> completion) {
    // Stored before the load begins, so while it runs, and after a failure, the ids name the
    // requested pose and not the one still shown.
    charaActorId = actorId;
    charaActorPoseId = poseId;
    SetUpActorImage(std::move(completion));
}

void ActorCharaDataView::SetUpActorImage(std::function<void()> completion) {
    Handle<ActorCharaDataView> self(this);
    // Copies, so the callback looks up the pose this load was started for even if Setup has
    // changed the fields by then.
    const int32_t actor = charaActorId;
    const int32_t pose = charaActorPoseId;
    SetCharaImage(actor, pose, [self, actor, pose, completion](bool ok) {
        ActorCharaDataView* view = self.Get();
        if (view != nullptr && ok) {
            if (std::shared_ptr<MstAdventureActorData> row = FindPose(actor, pose)) {
                try {
                    // Both positions are read before either anchor moves. If the second read
                    // throws, neither anchor has changed, and the picture is then stood on the old
                    // knee anchor.
                    const Vector2 face = row->facePos();
                    const Vector2 knee = row->basePos();
                    if (SceneObject* f = view->pointFace.Get()) f->rect()->SetAnchoredPosition(face);
                    if (SceneObject* k = view->pointKnee.Get()) k->rect()->SetAnchoredPosition(knee);
                } catch (const std::exception& e) {
                    AppDebug::LogDropped("story actor " + std::to_string(actor) + " has unreadable anchors", e);
                }
            }
            if (RawImage* sprite = view->charaSprite.Get()) sprite->object()->SetActive(true);
            // Has to come after the anchors are moved, because it copies the knee anchor's current
            // position.
            view->SetImagePositionForKnee();
        }
        // Outside the view check, so a caller waiting on several actors is also told about a
        // failed load or a view that has gone.
        if (completion) completion();
    });
}

void ActorCharaDataView::SetCharaImage(int32_t actorId, int32_t poseId, std::function<void(bool)> result) {
    // Covers the initial charaActorId of -1. As `result` is not called, a completion given to
    // SetUpActorImage does not run in this case.
    if (actorId < 0) return;
    std::shared_ptr<MstAdventureActorData> row = FindPose(actorId, poseId);
    GameImageView* loader = charaLoader.Get();
    if (!row || loader == nullptr || !StoryNames::CheckName("actor picture", row->image_path)) {
        if (!row)
            AppDebug::LogWarning("story actor " + std::to_string(actorId) + " has no pose " + std::to_string(poseId));
        // Called before this method returns, so the caller's completion can run while Setup is
        // still on the stack.
        if (result) result(false);
        return;
    }
    Handle<ActorCharaDataView> self(this);
    // The loader shows the new texture only on success, so a failed load
    // leaves the previous picture where it was.
    loader->SetWrapMode(TextureWrapMode::Clamp);
    loader->LoadImageName(row->image_path, [self, result](bool ok) {
        ActorCharaDataView* view = self.Get();
        if (view != nullptr && ok) {
            // The size is known only once the texture is loaded. A 1000 x 800 texture gives a
            // picture of 778 x 622.4; if the loader itself is gone the size becomes 0 x 0.
            const Vector2 size = view->charaLoader.Get() ? view->charaLoader.Get()->textureSize : Vector2{0, 0};
            if (RawImage* sprite = view->charaSprite.Get())
                sprite->object()->rect()->SetSizeDelta({size.x * kImageScale, size.y * kImageScale});
        }
        // Comes last, so imageSize() already gives the new size when the caller's code runs.
        if (result) result(ok);
    });
}

Vector2 ActorCharaDataView::GetImagePositionForFace() const {
    SceneObject* f = pointFace.Get();
    return f ? f->rect()->anchoredPosition() : Vector2{0, 0};
}

Vector2 ActorCharaDataView::GetImagePositionForeKnee() const {
    SceneObject* k = pointKnee.Get();
    return k ? k->rect()->anchoredPosition() : Vector2{0, 0};
}

void ActorCharaDataView::SetImagePositionForKnee() {
    if (RawImage* sprite = charaSprite.Get()) sprite->object()->rect()->SetAnchoredPosition(GetImagePositionForeKnee());
}

void ActorCharaDataView::SetImagePositionForFace() {
    if (RawImage* sprite = charaSprite.Get()) {
        RectLayout* r = sprite->object()->rect();
        // Only the height is taken from the face anchor. A picture at (50, -200) with the face
        // anchor at (10, 120) moves to (50, 120).
        r->SetAnchoredPosition({r->anchoredPosition().x, GetImagePositionForFace().y});
    }
}

Vector2 ActorCharaDataView::imageSize() const {
    RawImage* sprite = charaSprite.Get();
    return sprite ? sprite->object()->rect()->sizeDelta() : Vector2{0, 0};
}

namespace {

SceneObject* BuildActor(SceneObject* parent) {
    SceneObject* root = CardViewKit::Box("ActorCharaDataView", parent, 0, 0, 10, 10);
    auto* view = root->AddComponent<ActorCharaDataView>();
    // The picture stands on its bottom centre, so the knee anchor is where
    // its feet are.
    SceneObject* picture = CardViewKit::Box("CharaSprite", root, 0, 0, 10, 10);
    picture->rect()->SetPivot({0.5f, 0.0f});
    auto* raw = picture->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    auto* loader = picture->AddComponent<GameImageView>();
    loader->targetTexture = Handle<RawImage>(raw);
    loader->isLoadingHide = false;
    // Hidden until the first successful load, when SetUpActorImage switches it on.
    picture->SetActive(false);
    view->charaSprite = Handle<RawImage>(raw);
    view->charaLoader = Handle<GameImageView>(loader);
    // Both anchors are siblings of the picture under the same root, which lets their anchored
    // positions be copied to it without conversion.
    view->pointFace = Handle<SceneObject>(CardViewKit::Box("PointFace", root, 0, 0, 1, 1));
    view->pointKnee = Handle<SceneObject>(CardViewKit::Box("PointKnee", root, 0, 0, 1, 1));
    return root;
}

}  // namespace

void ActorCharaDataView::RegisterTemplate(TemplateRegistry& templates) {
    // A path that is already registered keeps its builder, so repeated calls change nothing.
    if (!templates.Contains(kTemplatePath)) templates.Register(kTemplatePath, BuildActor);
}

const FieldTable& ActorCharaDataView::Fields() {
    static const FieldTable table = FieldTableOf<ActorCharaDataView>("ActorCharaDataView")
                                        .Add("charaSprite", &ActorCharaDataView::charaSprite)
                                        .Add("charaLoader", &ActorCharaDataView::charaLoader)
                                        .Add("pointFace", &ActorCharaDataView::pointFace)
                                        .Add("pointKnee", &ActorCharaDataView::pointKnee)
                                        .Add("charaActorId", &ActorCharaDataView::charaActorId)
                                        .Add("charaActorPoseId", &ActorCharaDataView::charaActorPoseId);
    return table;
}

// ---- colour grading --------------------------------------------------------

Color AdventureSceneRenderer::Grade(Color c, float saturation, Color blend) {
    // Clamped, so a value above 1 counts as 1 and cannot push colours beyond the original.
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    // The weights add up to 1, so a pure grey, white or black passes through the saturation step
    // unchanged.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // Pure red (1, 0, 0) at saturation 0.5 has a grey of 0.299 and becomes (0.6495, 0.1495,
    // 0.1495).
    Color out{grey + (c.r - grey) * s, grey + (c.g - grey) * s, grey + (c.b - grey) * s, c.a};
    // The blend colour's alpha is only the mixing weight; the result keeps the alpha of `c`.
    // Blending the red above with blue (0, 0, 1) at alpha 0.5 gives (0.32475, 0.07475, 0.57475).
    const float a = std::clamp(blend.a, 0.0f, 1.0f);
    out.r += (blend.r - out.r) * a;
    out.g += (blend.g - out.g) * a;
    out.b += (blend.b - out.b) * a;
    return out;
}

void AdventureSceneRenderer::OnUpdate() {
    Material* m = materialColorGrading.Get();
    if (m == nullptr) return;
    // The property names must match those of the grading material's shader.
    m->SetFloat("saturation", colorGradingSaturation);
    m->SetColor("blendColor", colorGradingBlendColor);
}

const FieldTable& AdventureSceneRenderer::Fields() {
    static const FieldTable table = FieldTableOf<AdventureSceneRenderer>("AdventureSceneRenderer")
                                        .Add("colorGradingSaturation", &AdventureSceneRenderer::colorGradingSaturation)
                                        .Add("colorGradingBlendColor", &AdventureSceneRenderer::colorGradingBlendColor);
    return table;
}

// ---- debug parameters ------------------------------------------------------

void DebugAdventureParam::ClearCallback() {
    // Drops the listeners only; the switches keep their values, and later setters still store
    // theirs because Set tests the callback first. A callback added to the class needs a line here
    // too.
    isDebugLoadCallback = nullptr;
    debugScriptPathCallback = nullptr;
    sceneIdCallback = nullptr;
    isActorDrawPositionCallback = nullptr;
    isGridDrawBgCallback = nullptr;
    isGridDrawActorCallback = nullptr;
    isGridDrawUiCallback = nullptr;
}

#ifdef APP_DEBUG_ADVENTURE
DebugAdventureManager& DebugAdventureManager::instance() {
    // Created on first use, together with a default parameter block, so `param` is filled before a
    // DebugAdventureParamSetting exists.
    static DebugAdventureManager manager;
    return manager;
}

// Shares the block and does not copy it, so later changes through either side are seen by both.
// With several settings the last one created wins, and callbacks registered on the earlier block
// stay behind with it.
void DebugAdventureParamSetting::OnCreated() { DebugAdventureManager::instance().param = param; }
#endif
