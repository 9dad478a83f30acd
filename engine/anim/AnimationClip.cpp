/*
 * Loads animation clips from JSON or field data and writes their curve values onto an object tree
 * through a table of named property setters. Loading runs in two stages: plain values are read and
 * checked first, then an asset is built from them, with events put in time order. Sampling takes
 * the given time as it stands, so callers do any wrapping or clamping, and it fires no events. The
 * setter table is shared by all clips, and other code can add to it by name.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/curve/DataRead.h"

AnimationClip::AnimationClip(std::string name) : Asset(AssetType::AnimationClip, std::move(name)) {}

AssetRef<AnimationClip> AnimationClip::Create(std::string name) { return MakeAsset<AnimationClip>(std::move(name)); }

AssetRef<AnimationClip> AnimationClip::FromJson(std::string_view json) {
    FieldValue v = DataRead::ParseObject(json, "animation clip");
    return FromData(v, "clip");
}

AssetRef<AnimationClip> AnimationClip::FromData(const FieldValue& v, const std::string& path) {
    // Read everything first so that a bad file leaves no asset behind.
    return Make(Read(v, path));
}

AssetRef<AnimationClip> AnimationClip::Make(Data d) {
    AssetRef<AnimationClip> clip = Create(d.name);
    clip->length_ = d.length;
    clip->loop_ = d.loop;
    clip->curves = std::move(d.curves);
    // Events go in one at a time through AddEvent, so the data may list them in any order. Curves
    // are moved over whole and keep their order.
    for (AnimationEvent& e : d.events) clip->AddEvent(std::move(e));
    return clip;
}

AnimationClip::Data AnimationClip::Read(const FieldValue& v, const std::string& path) {
    std::string name = DataRead::String(v, "name", path, "");
    // The fallback of -1 marks the length as not set, and length() then works it out from the
    // content.
    float length = static_cast<float>(DataRead::Number(v, "length", path, -1));
    bool loop = DataRead::Bool(v, "loop", path, false);
    std::vector<AnimationCurveBinding> curves;
    if (const FieldValue* list = DataRead::OptionalList(v, "curves", path)) {
        for (size_t i = 0; i < list->items().size(); ++i) {
            const FieldValue& c = list->items()[i];
            // Gives each entry its own location, such as "clip.curves[2]", to pass to the reads
            // below.
            std::string at = path + ".curves[" + std::to_string(i) + "]";
            curves.push_back({DataRead::String(c, "path", at, ""), DataRead::String(c, "property", at),
                              DataRead::Curve(DataRead::List(c, "keys", at), at + ".keys")});
        }
    }
    std::vector<AnimationEvent> events;
    if (const FieldValue* list = DataRead::OptionalList(v, "events", path)) {
        for (size_t i = 0; i < list->items().size(); ++i) {
            const FieldValue& e = list->items()[i];
            std::string at = path + ".events[" + std::to_string(i) + "]";
            AnimationEvent ev;
            ev.time = static_cast<float>(DataRead::Number(e, "time", at));
            ev.functionName = DataRead::String(e, "function", at);
            ev.intParameter = static_cast<int32_t>(DataRead::Integer(e, "int", at, 0));
            ev.floatParameter = static_cast<float>(DataRead::Number(e, "float", at, 0));
            ev.stringParameter = DataRead::String(e, "string", at, "");
            events.push_back(std::move(ev));
        }
    }
    return Data{std::move(name), length, loop, std::move(curves), std::move(events)};
}

float AnimationClip::length() const {
    // Zero counts as a set length; only a negative value leads to the search. With curves ending
    // at 0.5 and 0.8 and an event at 1.2 the result is 1.2, and a clip with no content gives 0.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& c : curves) end = std::max(end, c.curve.endTime());
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound finds the place after any events of equal time, so ties keep the order they were
    // added in. Adding 0.5 to 0, 0.5, 1 inserts at index 2. The search relies on the list being
    // sorted already, so code that edits the public vector directly must keep that order.
    auto it = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(it, std::move(e));
}

void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    if (!root || isDestroyed()) return;
    for (const auto& c : curves) {
        // The path is resolved again on each sample, so objects renamed, added or removed between
        // samples are picked up without any cache to refresh.
        SceneObject* target = c.path.empty() ? root : root->Find(c.path);
        if (!target || target->isDestroyed()) continue;
        const AnimationProperties::Setter* set = AnimationProperties::Find(c.property);
        // Curves apply in list order, so when two drive the same property of one object, the later
        // one is written last.
        if (set) (*set)(target, c.curve.Evaluate(time));
    }
}

void AnimationClip::OnDestroy() {
    curves.clear();
    events.clear();
}

namespace AnimationProperties {
namespace {

using Map = std::map<std::string, Setter, std::less<>>;

// The conditional picks a reference to the component, which is then assigned. Any axis other than
// 0 or 1 writes z.
void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

Map Builtins() {
    Map m;
    const char* axes[] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        // The axis is captured by value because the setter outlives the loop. It reads the whole
        // vector and changes one component, so curves for x and y can be applied separately
        // without disturbing each other.
        m[std::string("localPosition.") + axes[a]] = [a](SceneObject* o, float v) {
            Vector3 p = o->transform()->localPosition();
            SetAxis(p, a, v);
            o->transform()->SetLocalPosition(p);
        };
        m[std::string("localScale.") + axes[a]] = [a](SceneObject* o, float v) {
            Vector3 s = o->transform()->localScale();
            SetAxis(s, a, v);
            o->transform()->SetLocalScale(s);
        };
        m[std::string("localEulerAngles.") + axes[a]] = [a](SceneObject* o, float v) {
            Vector3 e = o->transform()->localEulerAngles();
            SetAxis(e, a, v);
            o->transform()->SetLocalEulerAngles(e);
        };
    }
    for (int a = 0; a < 2; ++a) {
        m[std::string("anchoredPosition.") + axes[a]] = [a](SceneObject* o, float v) {
            // Objects without a rect are left untouched.
            if (RectLayout* r = o->rect()) {
                Vector2 p = r->anchoredPosition();
                (a == 0 ? p.x : p.y) = v;
                r->SetAnchoredPosition(p);
            }
        };
        m[std::string("sizeDelta.") + axes[a]] = [a](SceneObject* o, float v) {
            if (RectLayout* r = o->rect()) {
                Vector2 s = r->sizeDelta();
                (a == 0 ? s.x : s.y) = v;
                r->SetSizeDelta(s);
            }
        };
    }
    m["active"] = [](SceneObject* o, float v) {
        bool on = v > 0.5f;
        // Calls SetActive only on a change, so sampling every frame does not repeat it. A value of
        // exactly 0.5 means inactive.
        if (o->activeSelf() != on) o->SetActive(on);
    };
    return m;
}

Map& Table() {
    // Built on first use, so Register can be called during static initialisation of another source
    // file and still find the built-in names in place.
    static Map table = Builtins();
    return table;
}

}  // namespace

// Registering a name again replaces its setter, built-in ones included.
void Register(const std::string& name, Setter setter) { Table()[name] = std::move(setter); }

const Setter* Find(const std::string& name) {
    auto it = Table().find(name);
    // The pointer stays valid while other names are registered, since std::map does not move its
    // nodes.
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace AnimationProperties
