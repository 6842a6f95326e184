/*
 * Keeps track of where a load is, so that errors can say so, and maps object ids to live objects
 * and back. Codecs move the position with setters and index pushes, and an error joins whatever
 * parts are set. Ids written by SaveContext for unnamed objects use the "@slot:generation" form
 * that LookupExact parses.
 */
#include "platform/scene/load_context.h"

#include <cstdio>

#include "platform/core/strings.h"
#include "platform/scene/scene_object.h"

namespace platform {

bool LoadContext::Error(const std::string& message) {
  std::string where = file_;
  if (!object_.empty()) where += ": object \"" + object_ + "\"";
  if (!component_.empty()) where += ", component " + component_;
  if (!field_.empty()) {
    where += ", field \"" + field_;
    // Indices 2 then 1 under field "path" read as "path[2][1]".
    for (const std::string& i : indexStack_) where += i;
    where += "\"";
  }
  errors_.push_back(where + ": " + message);
  return false;
}

void LoadContext::PushIndex(size_t i) { indexStack_.push_back(Format("[%zu]", i)); }
void LoadContext::PopIndex() {
  if (!indexStack_.empty()) indexStack_.pop_back();
}

SceneObject* LoadContext::Lookup(const std::string& id) const {
  // With scope "deer1/", "head" is sought only as "deer1/head"; live "@" ids skip the scope.
  if (!scope_.empty() && !(!id.empty() && id[0] == '@')) return LookupExact(scope_ + id);
  return LookupExact(id);
}

SceneObject* LoadContext::LookupExact(const std::string& id) const {
  auto it = ids_.find(id);
  if (it != ids_.end()) return it->second;
  if (!id.empty() && id[0] == '@') {
    unsigned slot = 0, gen = 0;
    // The slot may hold a component, which the cast turns into null.
    if (std::sscanf(id.c_str(), "@%u:%u", &slot, &gen) == 2)
      return dynamic_cast<SceneObject*>(Object::Resolve(ObjectId{slot, gen}));
  }
  return nullptr;
}

std::string SaveContext::IdOf(const SceneObject* object) const {
  if (!object) return {};
  auto it = ids_.find(object);
  if (it != ids_.end()) return it->second;
  return Format("@%u:%u", object->Id().index, object->Id().generation);
}

}  // namespace platform
