#pragma once
// Component: something attached to a SceneObject. Components are created only through
// SceneObject::AddComponent and removed only through SceneManager::Destroy (deferred to the end of the
// frame), so a raw pointer to one is valid within the frame it was obtained in; keep a Ref<T> across frames.
#include <string>

#include "platform/scene/object.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;
template <class C>
class TypeBuilder;  // a class's content description: static void Describe(TypeBuilder<C>&)

class Component : public Object {
 public:
  ~Component() override = default;

  [[nodiscard]] SceneObject& gameObject() const noexcept { return *object_; }
  [[nodiscard]] Transform& transform() const noexcept;
  [[nodiscard]] const std::string& name() const noexcept;
  [[nodiscard]] const std::string& tag() const noexcept;
  [[nodiscard]] bool CompareTag(const std::string& t) const noexcept;
  // The engine whose scene holds this component (null for a scene manager no engine owns): the way a
  // component reaches the engine's systems (physics, input, interface, audio, clock).
  [[nodiscard]] Engine* engine() const noexcept;

  template <class T>
  [[nodiscard]] T* GetComponent() const;
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  // A plain component is never a behaviour; Behaviour overrides this.
  [[nodiscard]] virtual bool IsBehaviour() const noexcept { return false; }

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  SceneObject* object_ = nullptr;
};

}  // namespace platform
