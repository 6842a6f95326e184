#pragma once
// Ref<T>: a handle to a scene object or component that reads as null once its target is removed.
// Components keep Refs to one another across frames, never raw pointers.
#include "platform/scene/object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}  // NOLINT

  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: upcast like a pointer

  // The target, or null when there is none or it is gone.
  [[nodiscard]] T* Get() const noexcept { return static_cast<T*>(Object::Resolve(id_)); }
  [[nodiscard]] T* operator->() const noexcept { return Get(); }
  [[nodiscard]] T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  [[nodiscard]] bool operator==(const Ref& o) const noexcept { return Get() == o.Get(); }
  [[nodiscard]] bool operator==(const T* p) const noexcept { return Get() == p; }
  [[nodiscard]] ObjectId Id() const noexcept { return id_; }
  // True when the handle was set to something at some point (even if that is gone now).
  [[nodiscard]] bool WasAssigned() const noexcept { return !id_.IsNull(); }

 private:
  ObjectId id_;
};

}  // namespace platform
