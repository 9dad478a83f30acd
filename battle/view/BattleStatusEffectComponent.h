#pragma once
// The buff and debuff icons of a unit: each row shows one of the unit's
// changed stats at a time and moves on to the next at whole multiples of
// the switching time (real time), so every unit on screen switches
// together. A glow stands behind the buff row while the unit has a buff.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/ContentsBehaviour.h"

class BattleDeckSlotInfo;
class SpriteAtlasUV;
namespace Performances {
class BattleSupportBuffIconPerformer;
}

class BattleStatusEffectComponent : public ContentsBehaviour {
public:
    enum class STATUS_EFFECT_TYPE : int32_t { ATK_UP = 0, ATK_DOWN, DEF_UP, DEF_DOWN, SPD_UP, SPD_DOWN };
    static const std::map<STATUS_EFFECT_TYPE, std::string>& ICON_SPRITE_NAME_HASH();

    // Set on the view template.
    std::vector<SpriteAtlasUV*> upIconUvList, downIconUvList;
    float switchingDuration = 1.5f;
    Performances::BattleSupportBuffIconPerformer* buffIconPerformer = nullptr;

    void Set(std::shared_ptr<BattleDeckSlotInfo> slotInfo);
    // The unit fell: the glow stops and the rows stop switching.
    void Stop();
    void SetAnimationSpeed(float speed) { animationSpeed_ = speed; }
    bool isStatusEffect() const;

    const std::vector<std::string>& upIconNameList() const { return upIconNameList_; }
    const std::vector<std::string>& downIconNameList() const { return downIconNameList_; }
    int32_t upIconIndex() const { return upIconIndex_; }
    int32_t downIconIndex() const { return downIconIndex_; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Prepare();
    void SetIcon();
    void UpdateNextSwitchingTime();
    float Now() const;

    std::shared_ptr<BattleDeckSlotInfo> slotInfo_;
    float animationSpeed_ = 1.0f;
    std::vector<std::string> upIconNameList_, downIconNameList_;
    int32_t upIconIndex_ = -1, downIconIndex_ = -1;
    float nextSwitchingTime_ = 0;
    bool glowPending_ = false;
};
