/*
 * Builds a scene object around its Transform, which the constructor puts first in the component
 * list, and passes later changes on to the scene's manager. Tag, active flag and component list
 * are updated before the manager hears of them, so it sees the new state. Creation by type name
 * ends in the same Attach as the AddComponent template.
 */
#include "platform/scene/scene_object.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto t = std::unique_ptr<Transform>(new Transform());
  // Set by hand, since the Transform does not go through Attach and the manager gets no
  // OnComponentAttached for it.
  t->object_ = this;
  transform_ = t.get();
  components_.reserve(4);  // most objects have at most three components beside their Transform
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Components go in reverse order of addition; the Transform last.
  while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  // Still clamps where NDEBUG removes the assert: 40 becomes 31, -3 becomes 0.
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void SceneObject::SetTag(std::string t) {
  if (tag_ == t) return;
  tag_ = std::move(t);
  ++scene_->manager().treeVersion_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->manager().OnActiveChanged(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->manager().OnComponentAttached(*this, ref);
}

Component* SceneObject::AddComponentByName(const std::string& typeName) {
  const ComponentType* t = TypeRegistry::Global().Find(typeName);
  // A registered type can lack a creator, as an abstract class does.
  if (!t || !t->create) return nullptr;
  std::unique_ptr<Component> c = t->create();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
}

}  // namespace platform
