#pragma once
// Base of everything a Ref<T> can point at (scene objects and components). Each live Object owns a slot
// in a process-wide table; the slot's generation rises when the object goes away, so every handle that
// still names the old generation reads as gone. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  [[nodiscard]] constexpr bool IsNull() const noexcept { return index == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] ObjectId Id() const noexcept { return id_; }
  // The live object that owns `id`, or null once it is gone.
  [[nodiscard]] static Object* Resolve(ObjectId id) noexcept;
  // How many objects are alive (diagnostics and leak checks in tests).
  [[nodiscard]] static size_t LiveCount() noexcept;

 private:
  ObjectId id_;
};

}  // namespace platform
