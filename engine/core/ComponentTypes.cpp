#include "engine/core/ComponentTypes.h"

#include <memory>
#include <vector>

namespace {
struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
Registry& Types() {
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

void ComponentTypes::Add(ComponentType type) {
    Registry& r = Types();
    auto it = r.byName.find(type.name);
    if (it != r.byName.end()) {
        r.byType.erase(it->second->type);
        *it->second = std::move(type);
        r.byType[it->second->type] = it->second;
        return;
    }
    r.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    ComponentType* t = r.types.back().get();
    r.byName[t->name] = t;
    r.byType[t->type] = t;
}

const ComponentType* ComponentTypes::Find(const std::string& name) {
    auto it = Types().byName.find(name);
    return it == Types().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
    auto it = Types().byType.find(type);
    return it == Types().byType.end() ? nullptr : it->second;
}

std::string ComponentTypes::NameOf(const Component& component) {
    const ComponentType* t = Find(std::type_index(typeid(component)));
    return t != nullptr ? t->name : std::string();
}
