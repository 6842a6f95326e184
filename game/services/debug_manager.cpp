/*
 * Writes debug lines to the engine log, prefixed with the context object's name when it has one.
 */
#include "game/services/debug_manager.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

void DebugManager::CustomLog(const std::string& message) { platform::LogInfo("%s", message.c_str()); }

void DebugManager::CustomLog(const std::string& message, const platform::Object* context) {
  std::string who;
  if (auto* o = dynamic_cast<const platform::SceneObject*>(context)) who = o->name();
  else if (auto* c = dynamic_cast<const platform::Component*>(context)) who = c->name();
  // A null context, or one of another type, leaves the name empty and the message goes out bare.
  if (who.empty()) CustomLog(message);
  else platform::LogInfo("%s: %s", who.c_str(), message.c_str());
}

}  // namespace game
