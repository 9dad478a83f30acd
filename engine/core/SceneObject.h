#pragma once
// Scene objects: a name, an active flag (self and in the hierarchy), a layer,
// a parent and ordered children, a transform (a RectLayout for UI objects)
// and components looked up by type.
//
// Changing the tree during a pass (an update, a hook, a routine):
// - A component added during a pass does not take part in that pass: its
//   first-frame hook runs at the start of the next fixed-step or update
//   phase (the next frame's, when it was added during updates), then it
//   updates.
// - Destroy takes effect for the engine at once (hooks run, routines stop,
//   no further updates or hooks), but the object stays among its parent's
//   children, findable and readable, until the end-of-frame collection.
// - Activation and deactivation walk the subtree parent first, in sibling
//   order, over a copy of the child list: children added by a hook during the
//   walk are handled by their own activation, children moved away are
//   skipped.
// - Calls on a destroyed object are logged no-ops.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Handle.h"

class Transform;
class RectLayout;
class Engine;

class SceneObject final : public EngineObject {
public:
    enum class TransformKind { Plain, Rect };

    // Creates an object under `parent` (null: a root of the current scene),
    // active, with a plain transform or a RectLayout. Owned by the engine;
    // freed after Destroy once nothing holds it. Needs a current Engine.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr,
                               TransformKind kind = TransformKind::Plain);
    static SceneObject* CreateRect(std::string name, SceneObject* parent = nullptr) {
        return Create(std::move(name), parent, TransformKind::Rect);
    }

    ~SceneObject() override;

    Engine* engine() const { return engine_; }
    Transform* transform() const { return transform_; }
    // The RectLayout, or null for a plain transform.
    RectLayout* rect() const;

    // Activity.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    int32_t layer() const { return layer_; }
    void SetLayer(int32_t layer);
    void SetLayerRecursively(int32_t layer);

    // Survives scene loads (applies to the object's root).
    void SetKeepAcrossScenes(bool keep);
    bool keepAcrossScenes() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    // keepWorldPose: keep the world position, rotation and scale (finite even
    // under a zero-scale parent); otherwise keep the local values.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Whether this object is `other` or below it.
    bool IsChildOf(const SceneObject* other) const;
    // A direct child by name, active or not (first match in sibling order).
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by a path of child names, "Root/Scaler/img"; active or not.
    SceneObject* Find(std::string_view path) const;
    // Path of names from the root ("Canvas/Root/img").
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if (!CheckAlive("AddComponent")) return nullptr;
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first in sibling order;
    // inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&found](const SceneObject* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&out](const SceneObject* o) {
            for (T* t : o->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component, in order (the transform first), destroyed ones included
    // until the collection.
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // Destroys this object, its components and its whole subtree.
    void Destroy() override;
    // Destroys every child.
    void DestroyChildren();

protected:
    void OnCollect() override;
    bool CanFree() const override;

private:
    friend class ObjectTable;
    friend class Engine;
    friend class Component;
    friend class ObjectCloner;

    SceneObject(std::string name, Engine* engine, TransformKind kind);

    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);  // collection of a component
    void Propagate(bool parentActive);
    void DestroyTree();
    void DestroyHooks();
    void ClearParentLink();
    template <class F>
    void VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return;
        VisitImpl(includeInactive, visit);
    }
    template <class F>
    bool VisitImpl(bool includeInactive, F& visit) const {
        if (!visit(this)) return false;
        for (const SceneObject* c : children_) {
            if (!includeInactive && !c->activeInHierarchy_) continue;
            if (!c->VisitImpl(includeInactive, visit)) return false;
        }
        return true;
    }

    Engine* engine_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keepAcrossScenes_ = false;
    bool destroying_ = false;
};
