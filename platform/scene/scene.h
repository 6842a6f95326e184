#pragma once
// Scene: the objects loaded from one scene file (or the persistent scene that survives scene changes).
// It owns its objects; the hierarchy between them lives in their Transforms.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"

namespace platform {

class SceneManager;

class Scene {
 public:
  Scene(SceneManager& manager, std::string name, int buildIndex) : manager_(&manager), name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] int buildIndex() const noexcept { return buildIndex_; }  // -1 for the persistent scene
  [[nodiscard]] SceneManager& manager() const noexcept { return *manager_; }
  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& objects() const noexcept { return objects_; }
  [[nodiscard]] std::vector<SceneObject*> RootObjects() const;

 private:
  friend class SceneManager;
  SceneManager* manager_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
};

}  // namespace platform
