#pragma once
// SorrelCustomCallings: one operation wired to a button or signal in a scene: LevelStartCall() logs the
// level-progression event "LevelProgression" with "Started" = "Level1" straight to the analytics service
// (not through the facade, so it is sent whether or not the facade has said it is ready).
// Relies on: PlatformServices' analytics. Never: does anything else.
#include "platform/scene/behaviour.h"

namespace platform {
template <class C>
class TypeBuilder;
}

namespace game {

class SorrelCustomCallings final : public platform::Behaviour {
 public:
  void LevelStartCall();
  static void Describe(platform::TypeBuilder<SorrelCustomCallings>& t);
};

}  // namespace game
