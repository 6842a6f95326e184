/*
 * Turns typed C++ members into load and save functions that work on JSON. A Field call captures a
 * member pointer in two lambdas, and these call Codec<T>, which picks its code at compile time
 * from the member's type. Vectors and records call back into Codec for their parts, so nesting
 * needs no extra code. A failed load reports through LoadContext and returns false, and containers
 * carry on after a failure so that one pass gathers the problems of all their parts. Objects must
 * be bound, and their components added, before fields that refer to them are read.
 */
#pragma once
// Field codecs: how each kind of designer field is read from and written to content JSON. One table
// per component class (TypeBuilder::Field) and per plain record (a struct with a static
// Describe(StructBuilder<S>&)) serves scene loading, template copies and debug dumps alike.
//   bool, int, float, double, string       JSON scalars
//   Vec2, Vec3, Vec4                       [x, y(, z(, w))]
//   Quat                                   Euler degrees [x, y, z]
//   Color                                  [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   enums                                  an integer, or a name when EnumNames<E> is given
//   std::vector<T>                         a JSON array
//   Ref<T>                                 an object id ("player", "deer1/head") or null; for a
//                                          component type, that object's first component of the type
//   Prefab                                 a template name
//   records                                a JSON object of their fields
// Include this only in .cpp files: it brings in the whole JSON library.
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/core/quat.h"
#include "platform/scene/load_context.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace platform {

using nlohmann::json;

// Give an enum names in content: template <> struct EnumNames<MyEnum> { static inline const
// std::vector<std::string> names = {"A", "B"}; };  (names[i] is the value i)
template <class E>
struct EnumNames;

// Declared early because the Describable concept below names it.
template <class S>
class StructBuilder;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// The primary EnumNames template has no definition, so this is false for an enum without a
// specialisation, and such an enum is read as a plain integer.
template <class E>
concept HasEnumNames = requires { EnumNames<E>::names; };
// Only checks that the call would compile; Describe is not run here.
template <class S>
concept Describable = requires(StructBuilder<S>& b) { S::Describe(b); };

bool LoadFloats(const json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx);
std::string JsonTypeName(const json& j);
}  // namespace detail

// Declared before StructBuilder, whose lambdas name Codec<T>. They are instantiated once a
// record's Describe calls Field, so the full definition and the specialisations below must be
// visible by then.
template <class T>
struct Codec;

// Records (plain structs with a Describe). The table is built once per type.
template <class S>
class StructBuilder {
 public:
  // One field with its type erased, so that fields of different types fit in one vector.
  struct Entry {
    std::string name;
    std::function<bool(S&, const json&, LoadContext&)> load;
    std::function<json(const S&, SaveContext&)> save;
  };
  // Returns the builder so that calls can be chained. Entries are saved in the order they were
  // added, and a nested record works because Codec<T> handles it like any other type.
  template <class T>
  StructBuilder& Field(const char* name, T S::*member) {
    entries.push_back({name,
                       [member](S& s, const json& j, LoadContext& c) { return Codec<T>::Load(j, s.*member, c); },
                       [member](const S& s, SaveContext& c) { return Codec<T>::Save(s.*member, c); }});
    return *this;
  }
  std::vector<Entry> entries;

  static const StructBuilder& Table() {
    // A function-local static: Describe runs on first use, and later loads and saves share the
    // finished table.
    static const StructBuilder table = [] {
      StructBuilder b;
      S::Describe(b);
      return b;
    }();
    return table;
  }
};

namespace detail {
// The fields of a described record: every key must name one of its fields.
template <class T>
bool LoadRecordFields(const json& j, T& out, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Error("expected an object, found " + JsonTypeName(j));
  const auto& table = StructBuilder<T>::Table();
  // Fields the JSON leaves out keep the value they already have in `out`, so a record's member
  // initialisers act as its defaults. Fields that loaded before or after a bad one stay written.
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const auto& e : table.entries)
      if (e.name == it.key()) {
        known = true;
        // The load call stands before `&& ok` on purpose. The other way round, one failure would
        // short-circuit the rest, and their errors would not be reported.
        ok = e.load(out, it.value(), ctx) && ok;
      }
    if (!known) ok = ctx.Error("unknown record field \"" + it.key() + "\"");
  }
  return ok;
}

template <class T>
json SaveRecordFields(const T& v, SaveContext& ctx) {
  json o = json::object();
  for (const auto& e : StructBuilder<T>::Table().entries) o[e.name] = e.save(v, ctx);
  return o;
}
}  // namespace detail

// The order of branches matters: bool is an integral type too, so it must be tested before the
// integer branch or true and false would be refused. Types with their own specialisation below
// never get here.
template <class T>
struct Codec {
  static bool Load(const json& j, T& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return ctx.Error("expected true or false, found " + detail::JsonTypeName(j));
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      if (j.is_number_integer()) {
        // A large unsigned value would turn negative as a long long: 18446744073709551615 would
        // become -1 and pass the int range check. Pinning it to the largest long long makes it
        // fail both checks below.
        const bool huge = j.is_number_unsigned() &&
                          j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max());
        const long long v = huge ? std::numeric_limits<long long>::max() : j.get<long long>();
        if constexpr (detail::HasEnumNames<T>) {
          // With three names, 0 to 2 are accepted.
          if (v < 0 || v >= static_cast<long long>(EnumNames<T>::names.size()))
            return ctx.Error("no value " + j.dump() + " (there are " + std::to_string(EnumNames<T>::names.size()) + ")");
        } else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          return ctx.Error("value " + j.dump() + " is out of range");
        }
        out = static_cast<T>(v);
        return true;
      }
      if constexpr (detail::HasEnumNames<T>) {
        if (j.is_string()) {
          const auto& names = EnumNames<T>::names;
          for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) {
              out = static_cast<T>(i);
              return true;
            }
          return ctx.Error("unknown value \"" + j.get<std::string>() + "\"");
        }
      }
      return ctx.Error("expected an enumeration value, found " + detail::JsonTypeName(j));
    } else if constexpr (std::is_integral_v<T>) {
      // JSON 5.0 is stored as a floating-point number, so it is refused here even though its value
      // is whole.
      if (!j.is_number_integer()) return ctx.Error("expected an integer, found " + detail::JsonTypeName(j));
      // Checked against the field's own range: a value that does not fit is an error, not a wrap.
      bool fits;
      // Non-negative and negative values are compared separately, so that no comparison mixes
      // signs. For a uint8_t, 255 fits, 256 does not, and -1 fails because the type is unsigned;
      // for an int8_t, -128 is the lowest accepted.
      if (j.is_number_unsigned()) {
        fits = j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
      } else {
        const long long v = j.get<long long>();
        fits = v >= 0 ? static_cast<unsigned long long>(v) <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
                      : std::is_signed_v<T> && v >= static_cast<long long>(std::numeric_limits<T>::min());
      }
      if (!fits) return ctx.Error("the value " + j.dump() + " is out of range for this field");
      out = j.is_number_unsigned() ? static_cast<T>(j.get<unsigned long long>()) : static_cast<T>(j.get<long long>());
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return ctx.Error("expected a number, found " + detail::JsonTypeName(j));
      // Integers in the JSON are accepted as well, so 3 may be written for 3.0.
      out = static_cast<T>(j.get<double>());
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return ctx.Error("expected a string, found " + detail::JsonTypeName(j));
      out = j.get<std::string>();
      return true;
    } else if constexpr (detail::IsVector<T>::value) {
      using E = typename T::value_type;
      if (!j.is_array()) return ctx.Error("expected an array, found " + detail::JsonTypeName(j));
      // Elements are read into a new vector, so the array replaces the old contents instead of
      // merging with them, and fields left out of a record element take that record's defaults. A
      // value that is not an array leaves `out` alone, but a bad element does not prevent the
      // replacement.
      T result;
      result.resize(j.size());
      bool ok = true;
      for (size_t i = 0; i < j.size(); ++i) {
        // Push and pop must stay paired around each element, or later errors would carry a stale
        // index. Nested vectors stack their indices.
        ctx.PushIndex(i);
        ok = Codec<E>::Load(j[i], result[i], ctx) && ok;
        ctx.PopIndex();
      }
      out = std::move(result);
      return ok;
    } else if constexpr (detail::Describable<T>) {
      return detail::LoadRecordFields(j, out, ctx);
    } else {
      // The condition depends on T, so it fails only when this branch is instantiated for an
      // unsupported type, not whenever the header is included.
      static_assert(sizeof(T) == 0, "no content codec for this field type");
    }
  }

  static json Save(const T& v, SaveContext& ctx) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
                  std::is_same_v<T, std::string>) {
      (void)ctx;
      return json(v);
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (detail::HasEnumNames<T>) {
        // A negative value becomes a huge size_t, so it misses the names and is written as an
        // integer below.
        auto i = static_cast<size_t>(v);
        if (i < EnumNames<T>::names.size()) return json(EnumNames<T>::names[i]);
      }
      return json(static_cast<int>(v));
    } else if constexpr (detail::IsVector<T>::value) {
      json a = json::array();
      for (const auto& e : v) a.push_back(Codec<typename T::value_type>::Save(e, ctx));
      return a;
    } else if constexpr (detail::Describable<T>) {
      return detail::SaveRecordFields(v, ctx);
    }
  }
};

// The fixed-size vector codecs read into a local array, so a wrong length or a non-number leaves
// the field as it was.
template <>
struct Codec<Vec2> {
  static bool Load(const json& j, Vec2& v, LoadContext& c) {
    float f[2] = {v.x, v.y};
    if (!detail::LoadFloats(j, f, 2, 2, c)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static json Save(const Vec2& v, SaveContext&) { return json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static bool Load(const json& j, Vec3& v, LoadContext& c) {
    float f[3] = {v.x, v.y, v.z};
    if (!detail::LoadFloats(j, f, 3, 3, c)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static json Save(const Vec3& v, SaveContext&) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Vec4> {
  static bool Load(const json& j, Vec4& v, LoadContext& c) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!detail::LoadFloats(j, f, 4, 4, c)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static json Save(const Vec4& v, SaveContext&) { return json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct Codec<Quat> {
  static bool Load(const json& j, Quat& q, LoadContext& c) {
    float f[3] = {0, 0, 0};
    if (!detail::LoadFloats(j, f, 3, 3, c)) return false;
    q = Quat::Euler(f[0], f[1], f[2]);
    return true;
  }
  static json Save(const Quat& q, SaveContext&) {
    // A quaternion does not record the angles it was made from, so those written here can differ
    // from the ones in the content file while describing the same rotation.
    Vec3 e = q.EulerAngles();
    return json::array({e.x, e.y, e.z});
  }
};
template <>
struct Codec<Color> {
  static bool Load(const json& j, Color& col, LoadContext& c);
  // Always written as four numbers, even when the content gave a hex string.
  static json Save(const Color& col, SaveContext&) { return json::array({col.r, col.g, col.b, col.a}); }
};
template <>
struct Codec<Prefab> {
  static bool Load(const json& j, Prefab& p, LoadContext& c);
  // An unset prefab is written as null, not as an empty string.
  static json Save(const Prefab& p, SaveContext&) { return p.IsSet() ? json(p.name) : json(nullptr); }
};

template <class T>
struct Codec<Ref<T>> {
  static bool Load(const json& j, Ref<T>& r, LoadContext& c) {
    if (j.is_null()) {
      r = nullptr;
      return true;
    }
    if (!j.is_string()) return c.Error("expected an object id or null, found " + detail::JsonTypeName(j));
    // The lookup applies the current scope, so inside a template instance "head" means that
    // instance's own object.
    SceneObject* o = c.Lookup(j.get<std::string>());
    if (!o) return c.Error("refers to \"" + j.get<std::string>() + "\", which is not an object of this file");
    if constexpr (std::is_same_v<T, SceneObject>) {
      r = o;
    } else if constexpr (std::is_same_v<T, Transform>) {
      r = &o->transform();
    } else {
      // Finds only components already on the object, so a load has to add components everywhere
      // before it reads references.
      T* comp = o->GetComponent<T>();
      if (!comp) {
        // Used only to name the type in the message; an unregistered type gets the general
        // wording.
        const ComponentType* t = TypeRegistry::Global().Find(std::type_index(typeid(T)));
        return c.Error("object \"" + j.get<std::string>() + "\" has no " + (t ? t->name : std::string("component of the needed type")));
      }
      r = comp;
    }
    return true;
  }
  static json Save(const Ref<T>& r, SaveContext& c) {
    T* t = r.Get();
    // A target that has been removed is saved as null, the same as a reference that was never set.
    if (!t) return json(nullptr);
    if constexpr (std::is_same_v<T, SceneObject>) return json(c.IdOf(t));
    else return json(c.IdOf(&t->gameObject()));
  }
};

// Registers a member of a component class. The lambdas cast Component to C without a check, so the
// registry entry must only be used with components that really are of type C.
template <class C>
template <class T>
TypeBuilder<C>& TypeBuilder<C>::Field(const char* name, T C::*member) {
  FieldInfo f;
  f.name = name;
  f.typeName = typeid(T).name();
  f.load = [member](Component& comp, const json& j, LoadContext& ctx) {
    return Codec<T>::Load(j, static_cast<C&>(comp).*member, ctx);
  };
  f.save = [member](const Component& comp, SaveContext& ctx) {
    return Codec<T>::Save(static_cast<const C&>(comp).*member, ctx);
  };
  // Registering a name again replaces the earlier entry in its place, so names stay unique and the
  // field order does not change.
  for (FieldInfo& existing : type_.fields)
    if (existing.name == f.name) {
      existing = std::move(f);
      return *this;
    }
  type_.fields.push_back(std::move(f));
  return *this;
}

}  // namespace platform
