#include "platform/scene/scene.h"

namespace platform {

Scene::~Scene() {
  // Children before parents does not matter here: nothing runs callbacks any more, but detach first
  // so that no Transform points at a freed parent while the objects go.
  for (auto& o : objects_) {
    o->transform().parent_ = nullptr;
    o->transform().children_.clear();
  }
  objects_.clear();
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  return roots;
}

}  // namespace platform
