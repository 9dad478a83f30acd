#pragma once
// A music clip of the content server ("music_clip/" + name) turned into an
// engine audio clip (".wav" as WAV, anything else as MPEG) and kept in the
// memory cache's streamed or non-streamed list at the chosen level.

#include <functional>
#include <memory>
#include <string>

#include "engine/sound/AudioClip.h"
#include "frame/cache/Cache.h"
#include "net/resource/ResourceAccess.h"

class AudioAccess : public ResourceAccess {
public:
    using ClipCallback = std::function<void(const std::shared_ptr<AudioAccess>&, const AssetRef<AudioClip>&)>;

    static std::shared_ptr<AudioAccess> Create(const std::string& fileName, ClipCallback success, Callback giveup = {},
                                               bool isStreaming = false,
                                               Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL);

    ClipCallback accessSuccess;
    bool isStreaming = false;
    Cache::CACHE_TYPE cacheType = Cache::CACHE_TYPE::PANEL;
    AssetRef<AudioClip> resultData;

    static AudioType AudioTypeOf(const std::string& fileName);

    void BaseSetting() override;
    bool CheckPreLoadData() override;
    void OnSuccess() override;

protected:
    AudioAccess(const std::string& fileName, ClipCallback success, Callback giveup, bool isStreaming,
                Cache::CACHE_TYPE cacheType);
    friend class Access;
};
