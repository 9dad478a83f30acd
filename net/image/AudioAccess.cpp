/*
 * Fetches a music clip, decodes it and hands it to the caller, with the clip cache consulted both
 * before the download and at success. CheckPreLoadData answers whether the decoded clip is already
 * in memory; OnSuccess then serves either that clip or one decoded from the downloaded bytes. A
 * clip that fails to decode ends in the give-up callback instead of the success callback.
 */
#include "net/image/AudioAccess.h"

#include "base/AppDebug.h"

AudioAccess::AudioAccess(const std::string& name, ClipCallback success, Callback giveup, bool streaming,
                         Cache::CACHE_TYPE level)
    : ResourceAccess(DEFINE_APP::FILE::RESOURCE_TYPE::MUSIC_CLIP, name, {}, std::move(giveup), false, false),
      accessSuccess(std::move(success)),
      isStreaming(streaming),
      cacheType(level) {}

std::shared_ptr<AudioAccess> AudioAccess::Create(const std::string& fileName, ClipCallback success, Callback giveup,
                                                 bool isStreaming, Cache::CACHE_TYPE cacheType) {
    return Access::Make<AudioAccess>(fileName, std::move(success), std::move(giveup), isStreaming, cacheType);
}

void AudioAccess::BaseSetting() {
    // The base settings go first, so that they cannot overwrite the flag set after them.
    ResourceAccess::BaseSetting();
    isCash = true;
}

AudioType AudioAccess::AudioTypeOf(const std::string& fileName) {
    auto endsWith = [&fileName](const char* ext) {
        const std::string e(ext);
        // The length test guards the subtraction: "a.wav" compares from position 1, while "wav" is
        // shorter than the ending and fails at once. Case matters, so ".WAV" is taken as MPEG.
        return fileName.size() >= e.size() && fileName.compare(fileName.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".wav")) return AudioType::WAV;
    return AudioType::MPEG;  // ".mp3" and anything else
}

// The streaming flag is part of the lookup: a clip is sought only in the list it would be stored
// in.
bool AudioAccess::CheckPreLoadData() { return Cache::ContainsPreLoadAudioClip(fileName, isStreaming); }

void AudioAccess::OnSuccess() {
    const bool cached = CheckPreLoadData();
    // With no listener there is nothing to do for a cached clip or a pure download. Otherwise the
    // clip is still decoded, to fill the cache.
    if (!accessSuccess && (cached || isOnlyDownLoad)) return;
    auto self = std::static_pointer_cast<AudioAccess>(shared_from_this());
    if (cached) {
        resultData = Cache::GetPreLoadAudioClip(fileName, isStreaming).Cast<AudioClip>();
        if (accessSuccess) accessSuccess(self, resultData);
        return;
    }
    // The engine decodes clips from bytes, so no temporary file is needed.
    try {
        resultData = AudioClip::FromBytes(result(), AudioTypeOf(fileName), fileName);
    } catch (const AudioClipError& e) {
        AppDebug::LogError("AudioAccess: " + fileName + ": " + e.what(), AppDebug::LogType::Develop);
        if (giveupCallback) giveupCallback(self);
        return;
    }
    // Stored before the callback, so a callback that asks for the same clip can find it. A failed
    // decode has returned by now and stores nothing.
    Cache::AddPreLoadAudioClip(fileName, resultData, isStreaming, cacheType);
    if (accessSuccess) accessSuccess(self, resultData);
}
