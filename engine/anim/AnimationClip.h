#pragma once
// Animation clips: curves that drive named properties of objects in a tree
// (found by child path from the animated object) and events that call named
// handlers. A clip is an asset; controllers and legacy players share it.
//
// Properties are looked up in AnimationProperties. Built in:
//   "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z",
//   "anchoredPosition.x|y", "sizeDelta.x|y" (rect objects), and "active"
//   (the object is active while the value is above 0.5).
// Other layers register theirs ("CanvasGroup.alpha", "Image.color.a", ...).
//
// Data form (JSON):
//   {"name": "open", "length": 0.5, "loop": false,
//    "curves": [{"path": "Root/Panel", "property": "localScale.x",
//                "keys": [[0, 0], [0.5, 1, 0, 0]]}],
//    "events": [{"time": 0.5, "function": "OnOpened", "int": 0, "float": 0, "string": ""}]}

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/curve/AnimationCurve.h"

class SceneObject;
class FieldValue;

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int32_t intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimationCurveBinding {
    std::string path;      // child path from the animated object; empty: the object itself
    std::string property;  // a registered property name
    AnimationCurve curve;
};

class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name = {});
    static AssetRef<AnimationClip> Create(std::string name = {});
    // Throws DataReadError for malformed data.
    static AssetRef<AnimationClip> FromJson(std::string_view json);
    static AssetRef<AnimationClip> FromData(const FieldValue& data, const std::string& path);

    // The data form read into plain values (throws like FromJson).
    struct Data {
        std::string name;
        float length = -1;
        bool loop = false;
        std::vector<AnimationCurveBinding> curves;
        std::vector<AnimationEvent> events;
    };
    static Data Read(const FieldValue& data, const std::string& path);
    static AssetRef<AnimationClip> Make(Data data);

    // The set length, else the latest key or event time.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    std::vector<AnimationCurveBinding> curves;
    std::vector<AnimationEvent> events;  // kept sorted by time by AddEvent

    void AddCurve(std::string path, std::string property, AnimationCurve curve);
    void AddEvent(AnimationEvent e);

    // Applies every curve at `time` (seconds into the clip) to the tree
    // under `root`. Curves whose path or property is unknown are skipped.
    void SampleAnimation(SceneObject* root, float time) const;

protected:
    void OnDestroy() override;

private:
    float length_ = -1;
    bool loop_ = false;
};

// Named animatable properties.
namespace AnimationProperties {
using Setter = std::function<void(SceneObject* target, float value)>;
void Register(const std::string& name, Setter setter);
// Null for an unknown name.
const Setter* Find(const std::string& name);
}  // namespace AnimationProperties
