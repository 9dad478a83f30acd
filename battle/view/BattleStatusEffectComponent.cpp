/*
 * Turns a unit's status flags into two lists of icon names and steps through them. Set stores the
 * slot, computes the next switching time and lets Prepare rebuild both lists and show a first
 * icon; OnUpdate then starts the glow and steps the rows when that time is reached. Stop clears
 * the lists, after which SetIcon does nothing and a glow still waiting to start is dropped.
 */
#include "battle/view/BattleStatusEffectComponent.h"

#include <cmath>

#include "battle/sim/BattleDeckSlotInfo.h"
#include "battle/sim/BattleUtility.h"
#include "battle/view/BattleIconArt.h"
#include "battle/view/BattlePerformers.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "net/atlas/SpriteAtlas.h"

using Flag = BattleUtility::StatusEffectFlag;

const std::map<BattleStatusEffectComponent::STATUS_EFFECT_TYPE, std::string>&
BattleStatusEffectComponent::ICON_SPRITE_NAME_HASH() {
    using T = STATUS_EFFECT_TYPE;
    static const std::map<T, std::string> table = {{T::ATK_UP, "buff_attack"},  {T::ATK_DOWN, "debuff_attack"},
                                                   {T::DEF_UP, "buff_defense"}, {T::DEF_DOWN, "debuff_defense"},
                                                   {T::SPD_UP, "buff_speed"},   {T::SPD_DOWN, "debuff_speed"}};
    return table;
}

void BattleStatusEffectComponent::OnCreated() {
    if (buffIconPerformer != nullptr) buffIconPerformer->object()->SetActive(false);
}

float BattleStatusEffectComponent::Now() const {
    const Engine* e = object() != nullptr ? object()->engine() : nullptr;
    return e != nullptr ? e->time().realtimeSinceStartup() : 0.0f;
}

// A fallen unit counts as having no effect, so its icons stop switching even if flags remain set.
bool BattleStatusEffectComponent::isStatusEffect() const {
    return slotInfo_ && slotInfo_->isAlive() && slotInfo_->statusEffectFlag() != 0;
}

void BattleStatusEffectComponent::Set(std::shared_ptr<BattleDeckSlotInfo> slotInfo) {
    slotInfo_ = std::move(slotInfo);
    UpdateNextSwitchingTime();
    if (isStatusEffect()) {
        Prepare();
    } else if (slotInfo_ && slotInfo_->isAlive()) {
        // A living unit whose changes were reset (a continue refills and
        // resets the party) has nothing to show; a fallen one keeps its last
        // icons under its cover.
        Stop();
        for (auto* list : {&upIconUvList, &downIconUvList})
            for (SpriteAtlasUV* uv : *list) BattleIconArt::Show(uv, "");
    }
}

void BattleStatusEffectComponent::Prepare() {
    upIconNameList_.clear();
    downIconNameList_.clear();
    const auto& names = ICON_SPRITE_NAME_HASH();
    const uint32_t flags = static_cast<uint32_t>(slotInfo_->statusEffectFlag());
    using T = STATUS_EFFECT_TYPE;
    // The order of the pairs is the order in which the icons take turns: with attack and speed
    // raised, the row alternates buff_attack and buff_speed.
    for (auto [bit, type] : {std::pair{Flag::ATK_UP, T::ATK_UP}, {Flag::DEF_UP, T::DEF_UP}, {Flag::SPD_UP, T::SPD_UP}})
        if (flags & bit) upIconNameList_.push_back(names.at(type));
    for (auto [bit, type] :
         {std::pair{Flag::ATK_DOWN, T::ATK_DOWN}, {Flag::DEF_DOWN, T::DEF_DOWN}, {Flag::SPD_DOWN, T::SPD_DOWN}})
        if (flags & bit) downIconNameList_.push_back(names.at(type));
    // Both rows are blanked first because SetIcon skips an empty list and would leave its old icon
    // standing.
    for (auto* list : {&upIconUvList, &downIconUvList})
        for (SpriteAtlasUV* uv : *list) BattleIconArt::Show(uv, "");
    SetIcon();
    // The glow starts a frame later, once the icons it stands behind show.
    glowPending_ = true;
}

void BattleStatusEffectComponent::SetIcon() {
    auto step = [](const std::vector<std::string>& names, int32_t& index, std::vector<SpriteAtlasUV*>& uvs) {
        if (names.empty()) return;
        // The index survives Prepare and is checked against the new size: index 2 with one name
        // left goes to 0. It starts at -1, so the first step shows entry 0.
        index = index + 1 >= static_cast<int32_t>(names.size()) ? 0 : index + 1;
        for (SpriteAtlasUV* uv : uvs) BattleIconArt::Show(uv, names[static_cast<size_t>(index)]);
    };
    step(upIconNameList_, upIconIndex_, upIconUvList);
    step(downIconNameList_, downIconIndex_, downIconUvList);
}

void BattleStatusEffectComponent::UpdateNextSwitchingTime() {
    const float a = switchingDuration / animationSpeed_;
    const float t = Now();
    // Rounds up to the next multiple of the period. With 1.5 s at speed 1 and t = 10, fmod gives 1
    // and the switch comes at 10.5; at t = 9 it gives 0 and a full period follows, again 10.5.
    nextSwitchingTime_ = a > 0 ? t + (a - std::fmod(t, a)) : t;
}

void BattleStatusEffectComponent::OnUpdate() {
    if (glowPending_) {
        glowPending_ = false;
        // A glow that is already active is left running, so setting the unit again does not
        // restart it.
        if (!upIconNameList_.empty() && buffIconPerformer != nullptr && !buffIconPerformer->object()->activeSelf()) {
            buffIconPerformer->object()->SetActive(true);
            buffIconPerformer->Initialize();
            buffIconPerformer->SetSpeed(animationSpeed_);
        }
    }
    if (isStatusEffect() && Now() >= nextSwitchingTime_) {
        SetIcon();
        UpdateNextSwitchingTime();
    }
}

void BattleStatusEffectComponent::Stop() {
    if (buffIconPerformer != nullptr && buffIconPerformer->object()->activeSelf()) {
        buffIconPerformer->Stop();
        buffIconPerformer->object()->SetActive(false);
    }
    upIconNameList_.clear();
    downIconNameList_.clear();
}
