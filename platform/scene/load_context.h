#pragma once
// What a field codec needs while content is read or written: where it is (file, object, component,
// field) for error messages, how object ids map to live objects, and where errors go.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/object.h"

namespace platform {

class SceneObject;
class ContentLibrary;

class LoadContext {
 public:
  LoadContext(std::string file, ContentLibrary* library) : file_(std::move(file)), library_(library) {}

  // Records "file: object "id", component C, field "f": message". Always returns false.
  bool Error(const std::string& message);
  [[nodiscard]] const std::vector<std::string>& errors() const noexcept { return errors_; }
  [[nodiscard]] bool ok() const noexcept { return errors_.empty(); }

  // The file the text being read comes from (a template's own file while its objects are read).
  // The setters copy into the context's own strings, whose room is kept from one object to the next: a
  // load sets them for every object, component and field it reads.
  void SetFile(std::string_view file) { file_.assign(file); }
  void SetObject(std::string_view id) { object_.assign(id); component_.clear(); field_.clear(); }
  void SetComponent(std::string_view c) { component_.assign(c); field_.clear(); }
  void SetField(std::string_view f) { field_.assign(f); }
  void PushIndex(size_t i);   // "field[3]"
  void PopIndex();

  // Object ids of this file. "@<slot>:<generation>" names a live object outside the copied hierarchy.
  // Objects of a template instance are bound as "instanceId/innerId"; while the template's own fields
  // are read the scope is "instanceId/", so that the template's ids mean its own objects in each copy.
  void Bind(const std::string& id, SceneObject* object) { ids_[id] = object; }
  void SetScope(std::string_view prefix) { scope_.assign(prefix); }
  [[nodiscard]] const std::string& scope() const noexcept { return scope_; }
  // An id as the text being read means it (within the scope).
  [[nodiscard]] SceneObject* Lookup(const std::string& id) const;
  // A full id, whatever the scope.
  [[nodiscard]] SceneObject* LookupExact(const std::string& id) const;
  [[nodiscard]] ContentLibrary* library() const noexcept { return library_; }
  [[nodiscard]] const std::string& file() const noexcept { return file_; }

 private:
  std::string file_;
  ContentLibrary* library_;
  std::string object_, component_, field_;
  std::string scope_;
  std::vector<std::string> indexStack_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<std::string> errors_;
};

class SaveContext {
 public:
  // Objects inside the hierarchy being saved get short ids; anything else is saved as a live reference.
  void Name(const SceneObject* object, std::string id) { ids_[object] = std::move(id); }
  [[nodiscard]] std::string IdOf(const SceneObject* object) const;

 private:
  std::unordered_map<const SceneObject*, std::string> ids_;
};

}  // namespace platform
