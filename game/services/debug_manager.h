#pragma once
// DebugManager: the game's one switchable debug line. CustomLog goes to the engine log at info level,
// which is silent unless the log is verbose (--verbose, or a test that asks), so a released game prints
// nothing while a developer can follow the flow.
// Relies on: platform/core/log.h. Never: stops the game or shows anything to the player.
#include <string>

namespace platform {
class Object;
}

namespace game {

class DebugManager {
 public:
  static void CustomLog(const std::string& message);
  // `context` names what the line is about (its object's name is added when it is a scene object or
  // component).
  static void CustomLog(const std::string& message, const platform::Object* context);
};

}  // namespace game
