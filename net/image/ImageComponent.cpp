/*
 * Loads one picture at a time onto a raw image, a sprite renderer or a plain renderer, from the
 * content server, a packed archive or an asset bundle. LoadImage first ends the load before it,
 * then starts the new one; ApplyTexture and LoadError are the two ways a load ends, and both clear
 * the running state before calling back. Late results are checked against the current load, since
 * a new request may have replaced theirs. Outside the texture cache mode the component destroys
 * the texture it replaces, so such a texture must not be used elsewhere.
 */
#include "net/image/ImageComponent.h"

#include <exception>

#include "base/AppDebug.h"
#include "net/access/NetServices.h"
#include "data/security/UtilFile.h"
#include "engine/render/Material.h"
#include "net/access/AccessMonoManager.h"
#include "net/bundle/AssetBundleManager.h"
#include "net/sound/CriFileManager.h"
#include "net/sound/CriSoundBinding.h"

namespace {
auto& Archive() { return NetServices::Get().imageArchiveReader; }
}  // namespace

void ImageComponent::OnCreated() {
    destoryEmmidiate = false;
    isDestroyedFlag = false;
    // The renderer on objTarget is a fallback, looked up only when no drawing target has been
    // assigned.
    if (!targetTexture && !targetSpRenderer && !objRenderer) {
        if (SceneObject* o = objTarget.Get()) objRenderer = Handle<Renderer>(o->GetComponent<Renderer>());
    }
}

void ImageComponent::OnDestroyed() {
    // Set first, because the steps below end in setIsAccess, which must then leave the loader and
    // target objects alone.
    isDestroyedFlag = true;
    if (imgAccess) {
        // The give-up callback leads to LoadError, which resets imgAccess; the local copy keeps
        // the access alive until AccessCancel returns.
        auto running = imgAccess;
        running->AccessCancel(true);
    }
    // Cancelling an access has already used up its callback. One that is still here belongs to an
    // archive read, which has no access to cancel.
    if (callback_) LoadError();
    DestroyTexture();
}

SceneObject* ImageComponent::targetObject() const {
    if (RawImage* r = targetTexture.Get()) return r->object();
    if (Renderer* r = objRenderer.Get()) return r->object();
    if (SpriteRenderer* r = targetSpRenderer.Get()) return r->object();
    return nullptr;
}

void ImageComponent::setIsAccess(bool value) {
    isAccess_ = value;
    // The end of a load forgets its name, so ApplyTexture has to copy the name before it calls
    // this.
    if (!value) loadingFileName.reset();
    if (isDestroyedFlag) return;
    if (SceneObject* loader = objLoader.Get()) loader->SetActive(value);
    // The target is the inverse of the loader: hidden during the load and shown at its end, after
    // a failure too.
    if (isLoadingHide) {
        if (SceneObject* target = targetObject()) target->SetActive(!value);
    }
}

void ImageComponent::LoadImage(const std::string& name, bool isCriFile, LoadCallback callback) {
    // The same name is not started twice. Empty names are left out of this test and the next, so
    // they do not count as a match.
    if (loadingFileName && !loadingFileName->empty() && *loadingFileName == name) return;
    if (currentFileName && !currentFileName->empty() && *currentFileName == name) {
        if (callback) callback(true);
        return;
    }
    if (imgAccess) {
        auto running = imgAccess;
        running->AccessCancel(true);  // its give-up runs the error steps
    }
    if (callback_) {
        // A superseded archive read cannot be cancelled: its caller hears
        // false now, and its result is dropped when it arrives.
        LoadCallback previous = std::move(callback_);
        callback_ = nullptr;
        try {
            previous(false);
        } catch (const std::exception& e) {
            AppDebug::LogDropped("a superseded image's callback failed", e, AppDebug::LogType::Develop);
        }
    }
    textureSize = Vector2{0, 0};
    callback_ = std::move(callback);
    setIsAccess(true);
    isError = false;
    loadingFileName = name;
    if (RawImage* raw = targetTexture.Get()) {
        // The size is noted before the new picture changes it through SetNativeSize.
        if (RectLayout* rt = raw->rectTransform()) {
            defaultTextureWidth = rt->sizeDelta().x;
            defaultTextureHeight = rt->sizeDelta().y;
        }
    }
    Handle<ImageComponent> self(this);
    if (isCriFile) {
        auto success = [self, name](const std::vector<uint8_t>& bytes) {
            ImageComponent* c = self.Get();
            // The component may be gone, or may have moved on to another name, by the time the
            // bytes arrive.
            if (c == nullptr || !c->IsCurrentLoad(name)) return;
            c->destoryEmmidiate = false;
            c->ApplyTexture(UtilFile::ConversionTexture(bytes));
        };
        auto error = [self, name] {
            ImageComponent* c = self.Get();
            if (c == nullptr || !c->IsCurrentLoad(name)) return;
            c->LoadError();
        };
        // The archive reader from the services wins over the sound system's file manager. With
        // neither, the error step runs at once, so the caller still hears false.
        if (Archive()) {
            Archive()(name, success, error);
        } else if (CriFileManager* files = CriSoundBinding::fileManager()) {
            files->GetBinary(name, success, error);
        } else {
            AppDebug::LogError("ImageComponent: no packed-archive reader for " + name, AppDebug::LogType::Develop);
            error();
        }
        return;
    }
    auto access = ImageAccess::Create(
        name,
        [self, name](const std::shared_ptr<ImageAccess>& a, const AssetRef<Texture2D>& texture) {
            ImageComponent* c = self.Get();
            // Comparing the access as well as the name tells apart two loads of the same picture,
            // one of them cancelled.
            if (c == nullptr || c->imgAccess != a || !c->IsCurrentLoad(name)) return;
            c->destoryEmmidiate = false;
            c->ApplyTexture(texture);
        },
        [self](const std::shared_ptr<Access>& a) {
            ImageComponent* c = self.Peek();
            if (c == nullptr || c->imgAccess.get() != a.get()) return;
            c->LoadError();
        },
        isTexture2DCash);
    // Must be set before queueing: both callbacks compare against imgAccess and would ignore an
    // answer that came during the Queue call.
    imgAccess = access;
    if (!ImageAccess::Queue(access)) {
        AppDebug::LogError("ImageComponent: no request queue for " + name, AppDebug::LogType::Develop);
        LoadError();
    }
}

void ImageComponent::LoadImageAssetBundle(const std::string& bundleName, const std::string& objName) {
    Handle<ImageComponent> self(this);
    AssetBundleManager::instance().Load<Texture2D>(
        bundleName, objName,
        [self](const AssetRef<Texture2D>& texture) {
            ImageComponent* c = self.Get();
            if (c == nullptr) return;
            c->ApplyTexture(texture);
            // Set after ApplyTexture, because DestroyTexture inside it clears the flag.
            c->destoryEmmidiate = true;
        },
        {}, false, Cache::CACHE_TYPE::PANEL);
}

void ImageComponent::ApplyTexture(const AssetRef<Texture2D>& texture) {
    // Taken before setIsAccess clears the loading name. A bundle picture applied with no load
    // running leaves the current name unset, so a later request for the previous file loads it
    // again.
    currentFileName = loadingFileName;
    // The old texture has to be destroyed while the target still refers to it, before the new one
    // is assigned.
    if (!isTexture2DCash) DestroyTexture();
    Texture2D* tex = texture.Get();
    if (tex != nullptr) {
        tex->setWrapMode(wrapMode);
        textureSize = Vector2{static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    }
    if (RawImage* raw = targetTexture.Get()) {
        raw->SetTexture(texture);
        raw->SetNativeSize();
        RectLayout* rt = raw->rectTransform();
        // One side keeps its native length, cut to whole units, and the other follows from
        // aspectRatio (width over height). With a native size of 400 by 300 and a ratio of 2,
        // WIDTH gives 400 by 200 and HEIGHT gives 600 by 300.
        if (isFitSize && rt != nullptr) {
            const Vector2 native = rt->sizeDelta();
            if (fitPattern == FIT_PATTERN::WIDTH) {
                const float w = static_cast<float>(static_cast<int>(native.x));
                rt->SetSizeDelta(Vector2{w, w / aspectRatio});
            } else if (fitPattern == FIT_PATTERN::HEIGHT) {
                const float h = static_cast<float>(static_cast<int>(native.y));
                rt->SetSizeDelta(Vector2{h * aspectRatio, h});
            }
        }
        // Any keepAspect mode returns to the native size, so it overrides the fitted size from
        // above.
        if (keepAspect != KEEP_ASPECT::NONE) {
            raw->SetNativeSize();
            if (rt != nullptr && (keepAspect == KEEP_ASPECT::WIDTH || keepAspect == KEEP_ASPECT::HEIGHT))
                rt->SetPivot(Vector2{0, 1});
        }
    } else if (SpriteRenderer* sr = targetSpRenderer.Get()) {
        if (tex != nullptr) {
            sr->SetSprite(Sprite::Create(
                texture, RectF{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                Vector2{0.5f, 0.5f}, pixelsPerUnit));
        }
    } else if (Renderer* r = objRenderer.Get()) {
        if (AssetRef<Material> m = r->material()) m->SetTexture("_MainTex", texture);
    }
    isFirstLoad = false;
    setIsAccess(false);
    isError = false;
    imgAccess.reset();
    if (callback_) {
        // The callback is moved out and the member cleared before the call, because the callback
        // may start another load that stores its own. The access and loading state are cleared by
        // then for the same reason.
        LoadCallback done = std::move(callback_);
        callback_ = nullptr;
        done(true);
    }
}

void ImageComponent::LoadError() {
    setIsAccess(false);
    isError = true;
    imgAccess.reset();
    if (callback_) {
        LoadCallback done = std::move(callback_);
        callback_ = nullptr;
        // This also runs during cancelling and destruction, so an exception from the callback is
        // logged and the remaining steps go on.
        try {
            done(false);
        } catch (const std::exception& e) {
            AppDebug::LogDropped("a cancelled image's callback failed", e, AppDebug::LogType::Develop);
        }
    }
}

void ImageComponent::DestroyTexture() {
    // Until a picture has been applied, the target shows one that this component did not load,
    // which must survive.
    if (isFirstLoad) return;
    if (RawImage* raw = targetTexture.Get()) {
        if (!isTexture2DCash) DestroyAsset(raw->texture());
    } else if (SpriteRenderer* sr = targetSpRenderer.Get()) {
        // ApplyTexture makes a sprite for this component alone, so the sprite is destroyed even in
        // cache mode, where the texture is shared and stays.
        if (Sprite* s = sr->sprite().Get()) {
            if (!isTexture2DCash) DestroyAsset(s->texture());
            s->Destroy();
        }
    } else if (Renderer* r = objRenderer.Get()) {
        if (AssetRef<Material> m = r->material(); m && !isTexture2DCash) DestroyAsset(m->mainTexture());
    }
    destoryEmmidiate = false;
}

// Shows a group of pictures together once all have loaded. The lists are taken by value, because
// the routine outlives the call that starts it.
Routine ImageComponent::WaitForImageLoading(std::vector<Handle<ImageComponent>> components,
                                            std::vector<Handle<SceneObject>> hideObjects, Handle<SceneObject> loader) {
    for (auto& h : components) {
        if (ImageComponent* c = h.Get()) {
            // Otherwise setIsAccess would show each target as its own load ended, ahead of the
            // others.
            c->isLoadingHide = false;
            if (SceneObject* t = c->targetObject()) t->SetActive(false);
        }
    }
    for (auto& o : hideObjects)
        if (SceneObject* p = o.Get()) p->SetActive(false);
    if (SceneObject* l = loader.Get()) l->SetActive(true);
    for (auto& h : components) {
        Handle<ImageComponent> current = h;
        // Waiting one after another takes only as long as the slowest load, since they all run
        // meanwhile. A destroyed component counts as finished.
        auto loading = [current] {
            ImageComponent* c = current.Get();
            return c != nullptr && c->isAccess();
        };
        co_await WaitWhile(loading);
        // The first failure ends the wait: the loader goes away, while the pictures and the other
        // objects stay hidden.
        if (ImageComponent* c = current.Get(); c != nullptr && c->isError) {
            if (SceneObject* l = loader.Get()) l->SetActive(false);
            co_return;
        }
    }
    for (auto& h : components)
        if (ImageComponent* c = h.Get())
            if (SceneObject* t = c->targetObject()) t->SetActive(true);
    for (auto& o : hideObjects)
        if (SceneObject* p = o.Get()) p->SetActive(true);
    if (SceneObject* l = loader.Get()) l->SetActive(false);
}
