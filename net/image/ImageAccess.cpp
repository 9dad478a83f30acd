/*
 * Delivers a downloaded picture as a texture, reusing a cached texture object when that mode is
 * on. Queue hands the access to a picture queue or request queue, CheckPreLoadData decides whether
 * the download can be skipped, and OnSuccess finds or decodes the texture and passes it to the
 * callback. The file name is the cache key in both steps, so they must keep using the same one.
 */
#include "net/image/ImageAccess.h"

#include "data/security/UtilFile.h"
#include "frame/cache/Cache.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"

ImageAccess::ImageAccess(const std::string& name, ImageCallback success, Callback giveup, bool texture2DCash)
    : ResourceAccess(DEFINE_APP::FILE::RESOURCE_TYPE::IMAGE, name, {}, std::move(giveup), false, false),
      accessSuccess(std::move(success)),
      isTexture2DCash(texture2DCash) {}

std::shared_ptr<ImageAccess> ImageAccess::Create(const std::string& fileName, ImageCallback success, Callback giveup,
                                                 bool isTexture2DCash) {
    return Access::Make<ImageAccess>(fileName, std::move(success), std::move(giveup), isTexture2DCash);
}

bool ImageAccess::Queue(const std::shared_ptr<ImageAccess>& access, DEFINE_APP::ACCESS::LOADER_TYPE loader) {
    // The picture queue takes precedence and is not given the loader type.
    if (const auto& queue = NetServices::Get().imageQueue) {
        queue(access);
        return true;
    }
    AccessMonoManager* requests = AccessMonoManager::Current();
    if (requests == nullptr) return false;
    requests->AccessSet(access, loader, false);
    return true;
}

bool ImageAccess::CheckPreLoadData() {
    // Without texture caching the base class's own check decides.
    if (!isTexture2DCash) return Access::CheckPreLoadData();
    if (!Cache::ContainsUnityObject(fileName)) return false;
    // The texture itself is the result; the empty bytes never reach the byte
    // cache (they would blank every later image of this name).
    SetResult(AccessBytes{});
    return true;
}

void ImageAccess::OnSuccess() {
    // With no listener the bytes are not decoded and no texture enters the cache.
    if (!accessSuccess) return;
    AssetRef<Texture2D> texture;
    if (isTexture2DCash) texture = Cache::GetUnityObject<Texture2D>(fileName, "Texture2D");
    // Reached with no texture either because the mode is off or because this is the first load of
    // the name. Only the caching mode stores the new texture, before the callback runs, so a
    // nested request can find it.
    if (!texture) {
        texture = UtilFile::ConversionTexture(result());
        if (isTexture2DCash) Cache::AddUnityObject(fileName, texture, Cache::CACHE_TYPE::PANEL);
    }
    auto self = std::static_pointer_cast<ImageAccess>(shared_from_this());
    accessSuccess(self, texture);
}
