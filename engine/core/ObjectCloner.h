#pragma once
// Cloning a live object tree: every object, transform values, active flags,
// layers and components (through their field tables) are copied; every
// reference inside the copy that points into the original tree (objects and
// components) is remapped to the copy, references outside it are kept. The
// copy is built under the engine's hidden staging parent and then moved under
// `parent`, so hooks run only once the copy is complete.

#include <stdexcept>
#include <string>
#include <unordered_map>

class SceneObject;
class EngineObject;

class CloneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ObjectCloner {
public:
    // The copy, named as the original. Throws CloneError for a component type
    // that cannot be copied (no ENGINE_COMPONENT_FIELDS).
    static SceneObject* Clone(const SceneObject* original, SceneObject* parent = nullptr, bool keepWorldPose = false);

    // Rewrites every reference field of a record: targets found in the map are
    // replaced by their mapped object.
    static void RemapReferences(const class FieldTable& table, void* record,
                                const std::unordered_map<const EngineObject*, EngineObject*>& map);
};
