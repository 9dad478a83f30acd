#pragma once
// Stand-alone puppets for the screens outside the room (the character
// profile, gifts, trust rank-ups, the costume change), the puppet template
// they and the room's avatars are made from, and the teams layer's avatar
// service on top of both.
//
// The template "Prefabs/Parts/Avatar/AvatarModelRoot" ships with the client:
// its skeleton, template texture, direction poses and default animations are
// the files under builtin/Avatar/. Under a screen canvas the puppet draws as
// canvas graphics (those screens have no camera); in the room it draws
// through its renderers.

#include <cstdint>
#include <functional>
#include <string>

#include "data/define/DefineApp.h"
#include "teams/TeamsServices.h"

class AvatarModelRoot;
class RoomResourcesCache;
class RoomResourcesPreload;
class SceneObject;
class TemplateRegistry;

namespace AvatarSimpleGenerator {
// Layer AVATAR, sorting layer "Default", sorting order 1.
AvatarModelRoot* Get(const AvatarInfo& info, SceneObject* parent);
// Loads the puppet template under `parent`, shows and prepares it, moves it
// to `layer` when that is not AVATAR, sets the sorting layer when it is not
// "Default", then the sorting order. The costume's bundles must be cached.
// Null when the template cannot be made (logged).
AvatarModelRoot* Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                     const std::string& sortingLayerName, int32_t sortingOrder, RoomResourcesCache* cache = nullptr);

// Registers the puppet template.
void RegisterTemplate(TemplateRegistry& templates);
}  // namespace AvatarSimpleGenerator

// The character screens' avatar service: preloads through the room's
// preloader and makes puppets with the generator.
class RoomAvatars final : public IAvatars {
public:
    // The process's preloader when none is given.
    explicit RoomAvatars(RoomResourcesPreload* preload = nullptr) : preload_(preload) {}
    void SetAvatar(int32_t costumeId, std::function<void()> onLoadEnded, bool isShowLoader) override;
    IAvatarModel* Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                      DEFINE_APP::SORTING_LAYERS sortingLayer, int32_t sortingOrder) override;

private:
    RoomResourcesPreload* preload_;
};
