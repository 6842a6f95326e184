/*
 * Holds the registered component types and finds them by name or by C++ type. Both lookups go
 * through Described, which completes a type on first use; adding a type or listing names leaves it
 * undescribed.
 */
#include "platform/scene/type_registry.h"

namespace platform {

const FieldInfo* ComponentType::FindField(const std::string& n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

ComponentType& TypeRegistry::Add(ComponentType type) {
  // Each type has its own heap allocation, so the pointers in both maps stay valid when the vector
  // grows.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  ComponentType* t = types_.back().get();
  // A second type under the same name replaces the first in this map, though both remain in types_
  // and byType_.
  byName_[t->name] = t;
  byType_.emplace(t->type, t);
  return *t;
}

const ComponentType* TypeRegistry::Described(ComponentType* type) {
  if (type && type->describe) {
    void (*describe)(ComponentType&) = type->describe;
    type->describe = nullptr;  // before it runs: a Describe that looks its own type up finds it as it stands
    describe(*type);
  }
  return type;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return Described(it == byName_.end() ? nullptr : it->second);
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return Described(it == byType_.end() ? nullptr : it->second);
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& t : types_) names.push_back(t->name);
  return names;
}

}  // namespace platform
