#pragma once
// SceneObject: a named object of a scene with a tag, a layer, an active flag, a Transform and its
// components. Create objects with SceneManager::CreateObject (or from content); remove them with
// SceneManager::Destroy, which takes effect at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

class SceneObject final : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
  void SetTag(std::string t);
  [[nodiscard]] bool CompareTag(const std::string& t) const noexcept { return tag_ == t; }
  [[nodiscard]] int layer() const noexcept { return layer_; }
  void SetLayer(int layer);  // 0..31

  [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
  // Activating or deactivating runs OnEnable / OnDisable on the behaviours whose state changes.
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() noexcept { return *transform_; }
  [[nodiscard]] const Transform& transform() const noexcept { return *transform_; }
  [[nodiscard]] Scene& scene() const noexcept { return *scene_; }
  // Marked for removal at the end of this frame (or after its delay). It is still there, and still found
  // by lookups, until then.
  [[nodiscard]] bool IsBeingDestroyed() const noexcept { return destroying_; }
  // Being taken apart right now at the end of the frame (only seen from OnDisable / OnDestroy callbacks):
  // lookups no longer find it.
  [[nodiscard]] bool IsRemoved() const noexcept { return dead_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component of a registered class by name (content loading); null if the name is unknown.
  Component* AddComponentByName(const std::string& typeName);

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first: this object first, then its children in order.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its parents.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const;

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }

 private:
  friend class SceneManager;
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy(bool parentActive);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool dead_ = false;      // removed this frame: about to be freed
  bool inBatch_ = false;   // created inside a batch whose EndBatch has not run yet
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

// Component's shortcuts, defined here where SceneObject is complete.
inline Transform& Component::transform() const noexcept { return object_->transform(); }
inline const std::string& Component::name() const noexcept { return object_->name(); }
inline const std::string& Component::tag() const noexcept { return object_->tag(); }
inline bool Component::CompareTag(const std::string& t) const noexcept { return object_->CompareTag(t); }
template <class T>
T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return object_->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

// Shows or hides the object a handle names; nothing when it is unset or gone.
inline void SetActive(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.Get()) o->SetActive(active);
}

// `root` and its descendants, depth first, the root first and children in order.
inline void CollectHierarchy(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) CollectHierarchy(c->gameObject(), out);
}

}  // namespace platform
