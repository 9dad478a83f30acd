#pragma once
// What the chara screens need from layers above them: the room's avatar
// (preloading a costume's resources, making the animated figure and
// playing its animations). Filled by the start-up wiring; the default is a
// placeholder that says what replaces it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/LayerServices.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppGame.h"
#include "engine/bundle/DataAsset.h"
#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class SceneObject;
class Text;

class MstCharaData;
class MstCharaCostumeData;
// The room's furniture side of a link action (defined by the room); a unit
// that belongs to one borrows it.
class IRoomLinkActionOwner;

// Who a puppet shows. The character type and the monster-form flag come from
// the master records; a missing row logs a line and leaves the defaults, so
// the puppet plays the template's animations instead of failing.
struct AvatarInfo {
    AvatarInfo() = default;
    AvatarInfo(int32_t charaId, int32_t costumeId);

    // The master records by id; none (and a logged line) when missing.
    std::shared_ptr<MstCharaData> mstChara() const;
    std::shared_ptr<MstCharaCostumeData> mstCostume() const;

    int32_t charaId = 0;
    int32_t costumeId = 0;
    DEFINE_APP::CHARA_TYPE charaType{};
    bool isNocta = false;
};

// One animation request. A unit that does not loop runs onAnimationEnded
// once when it ends; `spineAnimation` is the asset played (given for OTHER,
// filled in by the puppet otherwise).
struct AvatarAnimationUnit {
    AvatarAnimationUnit() = default;
    explicit AvatarAnimationUnit(DEFINE_APP::AVATAR::ANIMATION type, bool isLoop = true,
                                 std::function<void()> onAnimationEnded = {})
        : type(type), onAnimationEnded(std::move(onAnimationEnded)), isLoop(isLoop) {}
    // An explicit animation asset (kind OTHER).
    explicit AvatarAnimationUnit(AssetRef<DataAsset> animation)
        : type(DEFINE_APP::AVATAR::ANIMATION::OTHER), spineAnimation(std::move(animation)) {}

    void Clear() { *this = AvatarAnimationUnit(); }
    void CopyFrom(const AvatarAnimationUnit& other) { *this = other; }

    DEFINE_APP::AVATAR::ANIMATION type = DEFINE_APP::AVATAR::ANIMATION::NEUTRAL;
    std::function<void()> onAnimationEnded;
    bool isLoop = true;
    AssetRef<DataAsset> spineAnimation;
    IRoomLinkActionOwner* linkActionOwner = nullptr;
};

// A chara's animated figure, owned by its scene object.
class IAvatarModel {
public:
    virtual ~IAvatarModel() = default;
    virtual void SetAnimation(const AvatarAnimationUnit& unit) = 0;
    virtual SceneObject* modelObject() = 0;
};

class IAvatars {
public:
    virtual ~IAvatars() = default;
    // Preloads what the costume's avatar needs (with the loader when asked),
    // then runs onLoadEnded when given.
    virtual void SetAvatar(int32_t costumeId, std::function<void()> onLoadEnded, bool isShowLoader) = 0;
    // Makes the figure under `parent` in the render layer, sorting layer and
    // order; null when it cannot be made.
    virtual IAvatarModel* Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                              DEFINE_APP::SORTING_LAYERS sortingLayer, int32_t sortingOrder) = 0;
};

// The placeholder figure: a plate naming the chara and the animation that
// plays; an animation that does not loop ends after kOneShotSeconds of game
// time.
class PlaceholderAvatarModel : public ContentsBehaviour, public IAvatarModel {
public:
    static constexpr float kOneShotSeconds = 1.2f;
    Handle<Text> txtState;
    AvatarInfo info;
    DEFINE_APP::LAYERS layer = DEFINE_APP::LAYERS::UI;
    DEFINE_APP::SORTING_LAYERS sortingLayer = DEFINE_APP::SORTING_LAYERS::Default;
    int32_t sortingOrder = 0;
    DEFINE_APP::AVATAR::ANIMATION animation = DEFINE_APP::AVATAR::ANIMATION::NEUTRAL;
    std::vector<DEFINE_APP::AVATAR::ANIMATION> played;

    void SetAnimation(const AvatarAnimationUnit& unit) override;
    SceneObject* modelObject() override { return object(); }

private:
    int32_t generation_ = 0;
};

class StandinAvatars final : public IAvatars, public IStandin {
public:
    void SetAvatar(int32_t costumeId, std::function<void()> onLoadEnded, bool isShowLoader) override;
    IAvatarModel* Get(const AvatarInfo& info, SceneObject* parent, DEFINE_APP::LAYERS layer,
                      DEFINE_APP::SORTING_LAYERS sortingLayer, int32_t sortingOrder) override;
    std::string_view standinReplacedBy() const override {
        return "room (RoomResourcesPreload.SetAvatar, AvatarSimpleGenerator and AvatarModelRoot)";
    }
    static StandinAvatars& Instance();
};

struct TeamsServices : LayerServices<TeamsServices> {
    IAvatars* avatars = nullptr;

    static void FillDefaults(TeamsServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
