#pragma once
// View templates by path ("Prefabs/Scenes/Scene_ugui"). A template is either
// a builder (C++ that creates the tree and wires its fields) or a data form
// (a TemplateNode tree whose component fields are filled through the field
// tables). Instantiate builds the copy under a hidden inactive parent, so that
// no hook runs before every field is wired, then moves it under the asked
// parent; the copy is named as the template's root.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldValue.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class SceneObject;
class Component;
class Engine;
class EngineObject;
struct FieldType;

class TemplateNotFound : public std::runtime_error {
public:
    explicit TemplateNotFound(const std::string& path)
        : std::runtime_error("no template at path \"" + path + "\""), path_(path) {}
    const std::string& templatePath() const { return path_; }

private:
    std::string path_;
};

// A template whose data cannot be built (unknown component type, bad field,
// reference to nothing).
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data form of one object of a template.
struct TemplateNode {
    std::string name;
    bool active = true;
    int32_t layer = 0;
    bool rect = false;
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};
    // Rect layout (when rect).
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100}, anchoredPosition{};
    struct ComponentData {
        std::string type;   // registered component type name
        FieldValue fields;  // a map by field name
    };
    std::vector<ComponentData> components;
    std::vector<TemplateNode> children;

    // From its JSON form:
    // {"name": "Row", "active": true, "layer": 5, "rect": true,
    //  "position": [x, y, z], "rotation": [x, y, z, w], "scale": [x, y, z],
    //  "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
    //  "sizeDelta": [x, y], "anchoredPosition": [x, y],
    //  "components": [{"type": "Image", "fields": {...}}], "children": [...]}
    // In fields, a reference is {"ref": "Child/Path"} (an object; "" is the
    // root), {"ref": "Child/Path", "component": "Image"} (a component) or
    // {"asset": "name", "type": "Sprite"} (through the asset resolver).
    // Throws TemplateError.
    static TemplateNode FromJson(const FieldSource& json);
};

class TemplateRegistry {
public:
    using Builder = std::function<SceneObject*(SceneObject* parent)>;
    // Finds an asset for a template's {"asset", "type"} reference.
    using AssetResolver = std::function<EngineObject*(const std::string& name, const std::string& type)>;

    explicit TemplateRegistry(Engine& engine) : engine_(engine) {}

    // A builder creates the template's tree under the parent it is given and
    // answers its root.
    void Register(std::string path, Builder builder);
    void Register(std::string path, TemplateNode data);
    bool Contains(const std::string& path) const { return entries_.count(path) != 0; }
    void Remove(const std::string& path) { entries_.erase(path); }
    void SetAssetResolver(AssetResolver resolver) { assetResolver_ = std::move(resolver); }

    // A copy of the template under `parent` (null: a scene root). Throws
    // TemplateNotFound for an unknown path and TemplateError for bad data.
    SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);
    template <class T>
    T* Instantiate(const std::string& path, SceneObject* parent = nullptr);

    // Builds a data-form tree (used for templates from bundles as well).
    SceneObject* Build(const TemplateNode& data, SceneObject* parent);

private:
    struct Entry {
        Builder builder;
        std::shared_ptr<const TemplateNode> data;
    };
    Engine& engine_;
    std::unordered_map<std::string, Entry> entries_;
    AssetResolver assetResolver_;
};

template <class T>
T* TemplateRegistry::Instantiate(const std::string& path, SceneObject* parent) {
    SceneObject* root = Instantiate(path, parent);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}
