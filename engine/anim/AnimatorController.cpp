/*
 * Builds an animator controller from JSON text and answers lookups of its states and parameters.
 * FromJson reads parameters, then clips, then layers, because conditions are checked against the
 * parameters and states against the clip names read before them. Until the last check has passed
 * it works on a local controller and plain clip data; the controller and clip assets that callers
 * receive come after that. State lookups go through PathMatches, so a transition or default may
 * use a short name or a full path.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/curve/DataRead.h"

namespace {

// Compares piece by piece, without building the joined string. With layer "Base Layer" (10
// characters) and state "Start" (5), a path must be 16 long with its dot at index 10. The size
// test has to come first: it keeps the index and both substr calls within the text.
bool PathMatches(const std::string& layer, const std::string& state, std::string_view nameOrPath) {
    if (nameOrPath == state) return true;
    return nameOrPath.size() == layer.size() + 1 + state.size() && nameOrPath.substr(0, layer.size()) == layer &&
           nameOrPath[layer.size()] == '.' && nameOrPath.substr(layer.size() + 1) == state;
}

AnimatorParameterType ParseType(const std::string& s, const std::string& at) {
    if (s == "Float") return AnimatorParameterType::Float;
    if (s == "Int") return AnimatorParameterType::Int;
    if (s == "Bool") return AnimatorParameterType::Bool;
    if (s == "Trigger") return AnimatorParameterType::Trigger;
    throw DataReadError(at + ": unknown parameter type \"" + s + "\"");
}

AnimatorConditionMode ParseMode(const std::string& s, const std::string& at) {
    if (s == "If") return AnimatorConditionMode::If;
    if (s == "IfNot") return AnimatorConditionMode::IfNot;
    if (s == "Greater") return AnimatorConditionMode::Greater;
    if (s == "Less") return AnimatorConditionMode::Less;
    if (s == "Equals") return AnimatorConditionMode::Equals;
    if (s == "NotEqual") return AnimatorConditionMode::NotEqual;
    throw DataReadError(at + ": unknown condition mode \"" + s + "\"");
}

// The controller passed in must already hold its parameters, since conditions are looked up there.
// Destinations are left unchecked here, because the layer's later states are not read yet;
// FromJson tests them once the layer is complete. A null list, meaning the key was absent, gives
// no transitions.
std::vector<AnimatorTransition> ParseTransitions(const FieldValue* list, const std::string& at,
                                                 const AnimatorController& c) {
    std::vector<AnimatorTransition> out;
    if (!list) return out;
    for (size_t i = 0; i < list->items().size(); ++i) {
        const FieldValue& t = list->items()[i];
        // The position travels with the text, for instance
        // "controller.layers[0].states[2].transitions[1]", so that an error names the exact
        // element.
        std::string p = at + "[" + std::to_string(i) + "]";
        AnimatorTransition tr;
        tr.destination = DataRead::String(t, "to", p);
        tr.hasExitTime = DataRead::Bool(t, "hasExitTime", p, false);
        tr.exitTime = static_cast<float>(DataRead::Number(t, "exitTime", p, 1));
        if (const FieldValue* conds = DataRead::OptionalList(t, "conditions", p)) {
            for (size_t j = 0; j < conds->items().size(); ++j) {
                const FieldValue& cv = conds->items()[j];
                std::string cp = p + ".conditions[" + std::to_string(j) + "]";
                AnimatorCondition cond;
                cond.parameter = DataRead::String(cv, "parameter", cp);
                if (!c.FindParameter(cond.parameter))
                    throw DataReadError(cp + ": unknown parameter \"" + cond.parameter + "\"");
                cond.mode = ParseMode(DataRead::String(cv, "mode", cp), cp);
                cond.threshold = static_cast<float>(DataRead::Number(cv, "threshold", cp, 0));
                tr.conditions.push_back(std::move(cond));
            }
        }
        out.push_back(std::move(tr));
    }
    return out;
}

}  // namespace

// The pointer leads into the states vector, so adding or removing states may leave it dangling.
const AnimatorState* AnimatorLayer::Find(std::string_view nameOrPath) const {
    int32_t i = IndexOf(nameOrPath);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// The first match wins: if two states share a name, the later one cannot be reached by name.
int32_t AnimatorLayer::IndexOf(std::string_view nameOrPath) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (PathMatches(name, states[i].name, nameOrPath)) return static_cast<int32_t>(i);
    return -1;
}

// Gives -1 just for a layer without states. An unknown default name falls back to state 0;
// FromJson rejects such a name, but the fields are public and code can set them directly.
int32_t AnimatorLayer::defaultIndex() const {
    if (states.empty()) return -1;
    int32_t i = defaultState.empty() ? 0 : IndexOf(defaultState);
    return i < 0 ? 0 : i;
}

AnimatorController::AnimatorController(std::string name) : Asset(AssetType::AnimatorController, std::move(name)) {}

AssetRef<AnimatorController> AnimatorController::Create(std::string name) {
    return MakeAsset<AnimatorController>(std::move(name));
}

// Returns the first parameter of that name. The pointer is good until the parameters vector
// changes.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

AssetRef<AnimatorController> AnimatorController::FromJson(std::string_view json) {
    FieldValue v = DataRead::ParseObject(json, "animator controller");
    // Built on a plain object first: a bad file leaves no asset behind.
    AnimatorController c(DataRead::String(v, "name", "controller", ""));
    if (const FieldValue* list = DataRead::OptionalList(v, "parameters", "controller")) {
        for (size_t i = 0; i < list->items().size(); ++i) {
            const FieldValue& p = list->items()[i];
            std::string at = "controller.parameters[" + std::to_string(i) + "]";
            AnimatorParameter param;
            param.name = DataRead::String(p, "name", at);
            param.type = ParseType(DataRead::String(p, "type", at), at);
            // The default is read in the form its type calls for, and the other default fields
            // keep their zero values. A trigger has none, so a "default" given for one is ignored.
            switch (param.type) {
                case AnimatorParameterType::Float:
                    param.defaultFloat = static_cast<float>(DataRead::Number(p, "default", at, 0));
                    break;
                case AnimatorParameterType::Int:
                    param.defaultInt = static_cast<int32_t>(DataRead::Integer(p, "default", at, 0));
                    break;
                case AnimatorParameterType::Bool: param.defaultBool = DataRead::Bool(p, "default", at, false); break;
                case AnimatorParameterType::Trigger: break;
            }
            c.parameters.push_back(std::move(param));
        }
    }
    // These two lists run in step: index k in both is the same clip, and later also its place in
    // the finished controller's clips.
    std::vector<AnimationClip::Data> clipData;
    std::vector<std::string> clipNames;
    if (const FieldValue* list = DataRead::OptionalList(v, "clips", "controller"))
        for (size_t i = 0; i < list->items().size(); ++i) {
            std::string at = "controller.clips[" + std::to_string(i) + "]";
            clipNames.push_back(DataRead::String(list->items()[i], "name", at));
            clipData.push_back(AnimationClip::Read(list->items()[i], at));
        }
    // A state's clip is noted by position, because the clip asset does not exist yet. Positions
    // stay right when the vectors are moved into the final controller, where pointers to states
    // would be fragile.
    struct PendingClip {
        size_t layer, state, clip;
    };
    std::vector<PendingClip> pending;
    const FieldValue& layers = DataRead::List(v, "layers", "controller");
    for (size_t li = 0; li < layers.items().size(); ++li) {
        const FieldValue& l = layers.items()[li];
        std::string at = "controller.layers[" + std::to_string(li) + "]";
        AnimatorLayer layer;
        layer.name = DataRead::String(l, "name", at, "Base Layer");
        layer.defaultState = DataRead::String(l, "default", at, "");
        const FieldValue& states = DataRead::List(l, "states", at);
        for (size_t si = 0; si < states.items().size(); ++si) {
            const FieldValue& s = states.items()[si];
            std::string sp = at + ".states[" + std::to_string(si) + "]";
            AnimatorState st;
            st.name = DataRead::String(s, "name", sp);
            st.tag = DataRead::String(s, "tag", sp, "");
            st.speed = static_cast<float>(DataRead::Number(s, "speed", sp, 1));
            std::string clip = DataRead::String(s, "clip", sp, "");
            if (!clip.empty()) {
                // Where clip names repeat, the first clip of that name is taken.
                size_t ci = 0;
                while (ci < clipNames.size() && clipNames[ci] != clip) ++ci;
                if (ci == clipNames.size()) throw DataReadError(sp + ": unknown clip \"" + clip + "\"");
                pending.push_back({li, si, ci});
            }
            st.transitions = ParseTransitions(DataRead::OptionalList(s, "transitions", sp), sp + ".transitions", c);
            layer.states.push_back(std::move(st));
        }
        layer.anyStateTransitions = ParseTransitions(DataRead::OptionalList(l, "anyState", at), at + ".anyState", c);
        // This waits for the whole layer because a transition may point forward, as when state 0
        // "Idle" goes to "Open" at index 1. The layer's name must be set by now too, or full paths
        // would not match.
        for (const AnimatorState& st : layer.states)
            for (const AnimatorTransition& t : st.transitions)
                if (layer.IndexOf(t.destination) < 0)
                    throw DataReadError(at + ": state \"" + st.name + "\" goes to unknown state \"" + t.destination +
                                        "\"");
        for (const AnimatorTransition& t : layer.anyStateTransitions)
            if (layer.IndexOf(t.destination) < 0)
                throw DataReadError(at + ": any-state transition to unknown state \"" + t.destination + "\"");
        if (!layer.defaultState.empty() && layer.IndexOf(layer.defaultState) < 0)
            throw DataReadError(at + ": unknown default state \"" + layer.defaultState + "\"");
        c.layers.push_back(std::move(layer));
    }
    // Clips are assets: make them only once everything else has been read.
    AssetRef<AnimatorController> out = Create(c.name());
    out->parameters = std::move(c.parameters);
    out->layers = std::move(c.layers);
    // Making the clips in file order keeps the noted positions valid for the next loop. States
    // that name the same clip share one asset.
    for (AnimationClip::Data& d : clipData) out->clips.push_back(AnimationClip::Make(std::move(d)));
    for (const PendingClip& p : pending) out->layers[p.layer].states[p.state].clip = out->clips[p.clip];
    return out;
}

// Both the states and the clips list hold clip handles. Letting go of both is what allows the
// handle count of a clip to reach zero and the unload pass to take it.
void AnimatorController::OnDestroy() {
    layers.clear();
    parameters.clear();
    clips.clear();
}
