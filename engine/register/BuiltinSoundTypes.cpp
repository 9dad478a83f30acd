/*
 * Registers the audio clip loader, which picks the decoder format from the path and names the clip
 * after the file.
 */
#include "engine/register/BuiltinSoundTypes.h"

#include <filesystem>

#include "engine/sound/AudioClip.h"
#include "engine/template/BuiltinResources.h"

void RegisterBuiltinSoundTypes(BuiltinResources& resources) {
    resources.RegisterType("AudioClip", {".wav", ".mp3"},
                           [](const std::vector<uint8_t>& bytes, const std::string& path) {
                               std::filesystem::path p(path);
                               // The content is not examined: exactly ".mp3" selects MPEG, and
                               // whatever else gets here is read as WAV.
                               AudioType type = p.extension() == ".mp3" ? AudioType::MPEG : AudioType::WAV;
                               // A broken file throws AudioClipError; the resources pass it on.
                               return Handle<EngineObject>(AudioClip::FromBytes(bytes, type, p.stem().string()).Get());
                           });
}
