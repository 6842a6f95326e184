#pragma once
// ContentLibrary: the game's data files under the content folder, read once and kept parsed.
//   scenes.json              {"scenes": ["Splash", "MainMenu", ...]}: the scene list (build indices)
//   scenes/NAME.json         {"objects": [ object, ... ]}
//   templates/NAME.json      {"object": object}: a hierarchy the game copies at run time
// An object is {"id", "name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
// "parent" (an id), "children": [...], "components": [{"type": "Name", "enabled": bool, field: value}]}
// or a template instance {"id", "template": "NAME", transform and name overrides, "components": [...]
// added to its root, "overrides": {"Type": {fields}, "childId/Type": {fields}}}. Objects inside an
// instance are known to the file as "instanceId/childId".
// Bad content never crashes: every problem is reported as one line naming the file, object and field,
// and the load fails as a whole.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/quat.h"
#include "platform/scene/prefab.h"

namespace platform {

class Scene;
class SceneManager;
class SceneObject;
class Transform;

class ContentLibrary {
 public:
  explicit ContentLibrary(std::string rootDir);
  ~ContentLibrary();

  // The folder used when none is given: $LONGSHOT_CONTENT_DIR, else "content" in the working directory
  // or up to three folders above it, else "content" in the executable's folder or up to three above.
  [[nodiscard]] static std::string DefaultRoot();
  [[nodiscard]] const std::string& root() const noexcept { return root_; }

  // Parsed JSON of a file under the root (cached); null with `error` set when missing or malformed.
  const nlohmann::json* LoadJson(const std::string& relativePath, std::string* error);
  // Drops every parsed file, so the next use reads the files again (tools that rewrite content between
  // loads, such as the fuzz targets). Nothing may be loading or copying meanwhile.
  void ForgetCachedFiles();
  // Reads scenes.json; the names in order give the build indices.
  bool LoadSceneList(std::vector<std::string>& names, std::string* error);
  // Whether templates/NAME.json is there (a file); it is not read until it is first used.
  [[nodiscard]] bool HasTemplate(const std::string& name);

  // Builds a scene's objects into `into` (call inside a batch, as SceneManager's loader does).
  bool BuildScene(const std::string& sceneName, SceneManager& manager, Scene& into, std::string* error);

  // Live copies. Null (after a log line) when the template is unknown or its content is bad.
  SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  SceneObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
  // Copies a live hierarchy: references inside it point into the copy, references outside keep
  // their target.
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

  // Builds a copy of a template and reads every field without waking anything, then throws the copy away:
  // the template's load problems, one line each (file, object, field), or none when it would copy.
  // Used by the content check; a copy made this way is never seen by the game.
  [[nodiscard]] std::vector<std::string> CheckTemplate(const std::string& name);

  // A readable JSON dump of a live hierarchy with every designer field.
  [[nodiscard]] std::string Dump(const SceneObject& object) const;

 private:
  struct Impl;
  SceneObject* InstantiateJson(const nlohmann::json& objectJson, const std::string& label, Transform* parent,
                               const Vec3* position, const Quat* rotation);
  std::string root_;
  std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> cache_;
};

}  // namespace platform
