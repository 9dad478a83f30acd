#pragma once
// Animator controllers as data: parameters, and layers of states with tags,
// clips and transitions. A state's full path is "<layer name>.<state name>"
// ("Base Layer.Start").
//
// Data form (JSON):
//   {"name": "modal",
//    "parameters": [{"name": "ModalFlg", "type": "Int", "default": 0},
//                   {"name": "isStart", "type": "Trigger"}],
//    "clips": [<clip data, see AnimationClip.h>],
//    "layers": [{"name": "Base Layer", "default": "Idle",
//                "states": [{"name": "Idle", "tag": "", "clip": "idle", "speed": 1,
//                            "transitions": [{"to": "Open", "hasExitTime": false, "exitTime": 1,
//                                             "conditions": [{"parameter": "ModalFlg",
//                                                             "mode": "Equals", "threshold": 1}]}]}],
//                "anyState": [<transitions>]}]}
// Types: Float, Int, Bool, Trigger. Modes: If, IfNot (bools and triggers),
// Greater, Less (numbers), Equals, NotEqual (ints).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/asset/Asset.h"

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    std::string tag;
    AssetRef<AnimationClip> clip;  // none: an empty state of one second
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    // By short name or full path; null when missing.
    const AnimatorState* Find(std::string_view nameOrPath) const;
    int32_t IndexOf(std::string_view nameOrPath) const;
    int32_t defaultIndex() const;
};

class AnimatorController : public Asset {
public:
    explicit AnimatorController(std::string name = {});
    static AssetRef<AnimatorController> Create(std::string name = {});
    // Throws DataReadError for malformed data (unknown types, modes,
    // parameters, destinations or clips included). Clips named by states
    // come from the "clips" list.
    static AssetRef<AnimatorController> FromJson(std::string_view json);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Owned clips (those of the data form).
    std::vector<AssetRef<AnimationClip>> clips;

    const AnimatorParameter* FindParameter(std::string_view name) const;

protected:
    void OnDestroy() override;
};
