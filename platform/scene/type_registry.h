#pragma once
// One registration per component class: its name in content files, its execution order, its designer
// fields (loaded from and saved to content), and the operations and routines other code may start by
// name. Classes describe themselves in a static Describe(TypeBuilder<T>&) defined next to the class;
// the engine's and the game's classes are registered once, explicitly, at start-up. A class's Describe
// runs when its type is first looked up (Find, TypeOf), not when it is registered: a start registers
// some 180 classes and a level uses about a hundred. Main thread only, as the scene is.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // field codecs take and give JSON; the full header stays in .cpp files

#include "platform/scene/behaviour.h"

namespace platform {

class LoadContext;
class SaveContext;

struct FieldInfo {
  std::string name;
  std::string typeName;  // for dumps and error messages
  // Reads the field from JSON; false after reporting through the context.
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> load;
  std::function<nlohmann::json(const Component&, SaveContext&)> save;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  int executionOrder = 0;
  uint8_t phases = kAllPhases;  // per-frame callbacks its behaviours override (BehaviourPhase bits)
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, std::function<void(Behaviour&, const Value&)>> calls;
  std::unordered_map<std::string, std::function<Routine(Behaviour&, const Value&)>> routines;
  std::vector<std::string> bases;  // names of registered base classes whose fields and calls it inherits
  // The class's Describe (order, fields, calls, routines, bases), until the registry has run it.
  void (*describe)(ComponentType&) = nullptr;

  [[nodiscard]] const FieldInfo* FindField(const std::string& n) const;
};

template <class C>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // The type of C under `name` (the one already registered, if C is). Its Describe has not run yet: what
  // the caller sets here comes before what Describe sets.
  template <class C>
  ComponentType& Register(const std::string& name);
  // The registered type, described (its fields, calls and routines filled in); null when unknown.
  [[nodiscard]] const ComponentType* Find(const std::string& name) const;
  [[nodiscard]] const ComponentType* Find(std::type_index type) const;
  [[nodiscard]] const ComponentType* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
  [[nodiscard]] std::vector<std::string> Names() const;

 private:
  ComponentType& Add(ComponentType type);
  // Runs the type's Describe once (and with it its bases'); null stays null.
  static const ComponentType* Described(ComponentType* type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

// Filled by T::Describe. Field() needs the codecs of platform/scene/reflect.h (include it in the .cpp).
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : type_(t) {}
  TypeBuilder& Order(int order) { type_.executionOrder = order; return *this; }

  template <class T>
  TypeBuilder& Field(const char* name, T C::*member);  // defined in reflect.h

  // Inherit the fields and calls of a registered base class (register the base first).
  template <class Base>
  TypeBuilder& Inherits();

  TypeBuilder& Call(const char* name, void (C::*fn)()) {
    type_.calls[name] = [fn](Behaviour& b, const Value&) { (static_cast<C&>(b).*fn)(); };
    return *this;
  }
  TypeBuilder& Call(const char* name, void (C::*fn)(float)) {
    type_.calls[name] = [fn](Behaviour& b, const Value& v) { (static_cast<C&>(b).*fn)(ValueAsFloat(v)); };
    return *this;
  }
  TypeBuilder& Call(const char* name, void (C::*fn)(int)) {
    type_.calls[name] = [fn](Behaviour& b, const Value& v) { (static_cast<C&>(b).*fn)(ValueAsInt(v)); };
    return *this;
  }
  TypeBuilder& RoutineNamed(const char* name, Routine (C::*fn)()) {
    type_.routines[name] = [fn](Behaviour& b, const Value&) { return (static_cast<C&>(b).*fn)(); };
    return *this;
  }
  TypeBuilder& RoutineNamed(const char* name, Routine (C::*fn)(float)) {
    type_.routines[name] = [fn](Behaviour& b, const Value& v) { return (static_cast<C&>(b).*fn)(ValueAsFloat(v)); };
    return *this;
  }
  TypeBuilder& RoutineNamed(const char* name, Routine (C::*fn)(int)) {
    type_.routines[name] = [fn](Behaviour& b, const Value& v) { return (static_cast<C&>(b).*fn)(ValueAsInt(v)); };
    return *this;
  }
  [[nodiscard]] ComponentType& type() { return type_; }

 private:
  ComponentType& type_;
};

template <class C>
ComponentType& TypeRegistry::Register(const std::string& name) {
  if (auto it = byType_.find(std::type_index(typeid(C))); it != byType_.end()) return *it->second;
  ComponentType t;
  t.name = name;
  t.type = std::type_index(typeid(C));
  if constexpr (std::is_base_of_v<Behaviour, C>) t.phases = OverriddenPhases<C>();
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
    t.create = [] { return std::unique_ptr<Component>(new C()); };
  if constexpr (requires(TypeBuilder<C>& b) { C::Describe(b); }) {
    t.describe = [](ComponentType& type) {
      TypeBuilder<C> builder(type);
      C::Describe(builder);
    };
  }
  return Add(std::move(t));
}

template <class C>
template <class Base>
TypeBuilder<C>& TypeBuilder<C>::Inherits() {
  static_assert(std::is_base_of_v<Base, C>);
  const ComponentType* base = TypeRegistry::Global().Find(std::type_index(typeid(Base)));
  if (!base) return *this;
  type_.bases.push_back(base->name);
  for (const FieldInfo& f : base->fields) type_.fields.push_back(f);
  for (const auto& [n, fn] : base->calls) type_.calls.emplace(n, fn);
  for (const auto& [n, fn] : base->routines) type_.routines.emplace(n, fn);
  if (type_.executionOrder == 0) type_.executionOrder = base->executionOrder;
  return *this;
}

}  // namespace platform
