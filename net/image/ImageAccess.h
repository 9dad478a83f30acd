#pragma once
// An image of the content server ("image/" + name) turned into a texture.
// Its bytes are kept in the PANEL byte cache; with isTexture2DCash the
// texture object itself is kept at PANEL and reused, so a cached texture is
// handed over without any download or file read.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "net/resource/ResourceAccess.h"

class ImageAccess : public ResourceAccess {
public:
    using ImageCallback = std::function<void(const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>&)>;

    static std::shared_ptr<ImageAccess> Create(const std::string& fileName, ImageCallback success, Callback giveup = {},
                                               bool isTexture2DCash = false);
    // Queues the access where pictures go: the services' picture queue when
    // one is set, else the current request queue on `loader`, not forced.
    // False when there is neither (nothing is queued).
    static bool Queue(const std::shared_ptr<ImageAccess>& access,
                      DEFINE_APP::ACCESS::LOADER_TYPE loader = DEFINE_APP::ACCESS::LOADER_TYPE::None);

    ImageCallback accessSuccess;
    bool isTexture2DCash = false;

    bool CheckPreLoadData() override;
    void OnSuccess() override;
    bool isDecodeOnMainThread() const override { return true; }

protected:
    ImageAccess(const std::string& fileName, ImageCallback success, Callback giveup, bool isTexture2DCash);
    friend class Access;
};
