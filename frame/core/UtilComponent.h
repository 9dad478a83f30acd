#pragma once
// Null-safe operations on view objects: every member does nothing when its
// target is missing. (The widget setters — labels, colours, images — come
// with the UI toolkit's widgets.)

#include <cstdint>
#include <string>
#include <vector>

class SceneObject;
class Component;

class UtilComponent {
public:
    static void SetActive(SceneObject* obj, bool active);
    static void SetActive(Component* component, bool active);
    static void SetActive(const std::vector<SceneObject*>& objs, bool active);
    // The engine's deferred destroy of the object (of a component's object).
    static void DestroyObj(SceneObject* obj);
    static void DestroyObj(Component* component);
    // Collects the direct children first, then destroys each.
    static void DestroyChildren(SceneObject* obj);
    // A new object under the parent with local scale zero (used as an
    // invisible position marker).
    static SceneObject* MakeTransform(const std::string& name, SceneObject* parent);
    static SceneObject* MakeRectTransform(const std::string& name, SceneObject* parent);
    // The direct child at that sibling index, or null.
    static SceneObject* GetHierarchyChild(SceneObject* parent, int32_t index);
    // The layer of the object and all its descendants (the object is required).
    static void SetLayer(SceneObject* obj, int32_t layer);
};
