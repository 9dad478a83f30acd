#pragma once
// The number that pops up on a unit when it is hit or healed. It destroys
// itself: a damage number after 1 s ÷ speed (real time), a healing number
// after 1.8 s ÷ speed.

#include <cstdint>

#include "engine/render/Color.h"
#include "frame/core/PrefabBehaviour.h"

class Text;
class SceneObject;

class BattleValueTextEffect : public PrefabBehaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Battle/BattleValueTextEffect";

    SceneObject* root = nullptr;  // scaled by the size of a damage number
    Text* txtValue = nullptr;
    Color damageColor = Color::white();
    Color recoveryColor = Color::white();

    void InitDamage(int32_t value, float speed);
    void InitRecovery(int32_t value, float speed);

private:
    void SetValue(int32_t value, Color color);
};
