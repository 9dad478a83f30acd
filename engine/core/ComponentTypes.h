#pragma once
// Component types by name, for templates in data form ("type": "Image"). The
// code that defines a component registers it once at start-up.

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/SceneObject.h"

class Component;
class FieldTable;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(SceneObject*)> add;
};

class ComponentTypes {
public:
    template <class T>
    static void Register(std::string name) {
        ComponentType t;
        t.name = name;
        t.type = typeid(T);
        t.add = [](SceneObject* o) -> Component* { return o->AddComponent<T>(); };
        Add(std::move(t));
    }
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    // The registered name of a component's dynamic type, or "".
    static std::string NameOf(const Component& component);

private:
    static void Add(ComponentType type);
};
