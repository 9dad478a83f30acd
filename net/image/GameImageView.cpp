/*
 * Turns picture types and ids into file names and passes them to the image component's loader,
 * with a variant that hides the target until a picture is on it. The typed loads look up a format
 * string and fill in the ids, while LoadImageFormat takes the format from the caller. The
 * mirroring widget polls another view each frame and copies its picture only when it differs.
 */
#include "net/image/GameImageView.h"

#include <stdexcept>

#include "base/text/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

// The reference points into the table itself, so no string is copied. A type without an entry
// throws, and in LoadImage that happens before a running load is disturbed.
const std::string& GameImageView::FormatOf(IMAGE_TYPE type) {
    const auto& table = DEFINE_APP::FILE::FORMAT_IMAGE_NAMES();
    auto it = table.find(type);
    if (it == table.end())
        throw std::out_of_range("no image name format for image type " + std::to_string(static_cast<int>(type)));
    return it->second;
}

std::string GameImageView::GetImageFileName(IMAGE_TYPE type, int64_t id) { return Format(FormatOf(type), id); }
std::string GameImageView::GetImageFileName(IMAGE_TYPE type, int64_t id, int64_t subId) {
    return Format(FormatOf(type), id, subId);
}
std::string GameImageView::GetImageFileName(IMAGE_TYPE type, int64_t id, int64_t subId, int64_t subId2) {
    return Format(FormatOf(type), id, subId, subId2);
}
std::string GameImageView::GetImageFileName(IMAGE_TYPE type, const std::string& id) {
    return Format(FormatOf(type), id);
}

void GameImageView::LoadImageName(const std::string& fileName, LoadCallback callback) {
    ImageComponent::LoadImage(fileName, false, std::move(callback));
}
void GameImageView::LoadImageNameOrHide(const std::string& fileName, LoadCallback callback) {
    SceneObject* target = targetObject();
    // An empty name stops here: the loader is not called, and the target is hidden before the
    // caller hears false.
    if (fileName.empty()) {
        if (target != nullptr) target->SetActive(false);
        if (callback) callback(false);
        return;
    }
    // The flag keeps the target hidden while the load runs; the loader
    // shows it again at the end, which the callback corrects on a failure.
    isLoadingHide = true;
    // The view may be destroyed before the load ends, so it is reached through a handle. The
    // caller's callback runs even when the view is gone.
    Handle<GameImageView> self(this);
    LoadImageName(fileName, [self, callback = std::move(callback)](bool loaded) {
        // Also needed on success: when the wanted picture is already the current one, LoadImage
        // answers true at once without touching the target, and this call is what shows a target
        // hidden earlier by an empty name. It comes before the callback, so the caller can still
        // change the visibility.
        if (GameImageView* v = self.Get())
            if (SceneObject* t = v->targetObject()) t->SetActive(loaded);
        if (callback) callback(loaded);
    });
}

void GameImageView::LoadImage(IMAGE_TYPE type, int64_t id, LoadCallback callback) {
    LoadImageName(GetImageFileName(type, id), std::move(callback));
}
void GameImageView::LoadImage(IMAGE_TYPE type, int64_t id, int64_t subId, LoadCallback callback) {
    LoadImageName(GetImageFileName(type, id, subId), std::move(callback));
}
void GameImageView::LoadImageFormat(const std::string& format, int64_t id) { LoadImageName(Format(format, id)); }
void GameImageView::LoadImageFormat(const std::string& format, int64_t id, int64_t subId) {
    LoadImageName(Format(format, id, subId));
}

void TraceGameImageView::OnUpdate() {
    GameImageView* target = traceTarget.Get();
    // While the target is loading, the mirror keeps the picture it has.
    if (target == nullptr || target->isAccess()) return;
    AssetRef<Texture2D> source;
    // A target drawn by a sprite renderer leaves the source null here; the last branch below
    // copies its sprite directly.
    if (RawImage* raw = target->targetTexture.Get()) {
        source = raw->texture();
    } else if (Renderer* r = target->objRenderer.Get()) {
        if (AssetRef<Material> m = r->sharedMaterial()) source = m->mainTexture();
    }
    if (Image* img = texture.Get()) {
        // A new sprite is made only when the texture changes, not every frame. A null source
        // leaves the old sprite in place.
        if (img->mainTexture() != source.Get() && source) {
            Texture2D* t = source.Get();
            // The sprite covers the whole texture with its pivot in the centre: a 256 by 128
            // texture gives the rectangle 0, 0, 256, 128.
            img->SetSprite(Sprite::Create(source,
                                          RectF{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                                          Vector2{0.5f, 0.5f}, 100.0f));
        }
    } else if (Renderer* r = traceRenderer.Get()) {
        AssetRef<Material> m = r->material();
        // Unlike the image branch, this one passes a null source on, so the mirror loses its
        // texture when the target has none.
        if (m && !(m->mainTexture() == source.Get())) m->SetTexture("_MainTex", source);
    } else if (SpriteRenderer* sr = spriteRenderer.Get()) {
        if (SpriteRenderer* from = target->targetSpRenderer.Get())
            if (!(sr->sprite() == from->sprite().Peek())) sr->SetSprite(from->sprite());
    }
}
