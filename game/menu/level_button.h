#pragma once
// LevelButton: one level of the level selection's grid. SetupLevelIcon shows it locked (the padlock, and
// the button refuses presses) or open, captions it "LEVEL n" and pops it in: scale zero, then after 0.1 s
// of real time to full size in 0.1 s, whatever the time scale. A press on an open button selects and
// starts its level through the menu controller; a locked button does nothing.
// Relies on: MainMenuController::instance, the interface's Text and Button, the tweening module.
// Never: decides by itself whether its level is open.
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
template <class C>
class TypeBuilder;
}

namespace game {

class LevelButton final : public platform::Behaviour {
 public:
  static constexpr float kPopDelaySeconds = 0.1f;  // real time
  static constexpr float kPopSeconds = 0.1f;

  platform::Ref<platform::SceneObject> lockImg;       // the padlock
  platform::Ref<platform::SceneObject> selectionImg;  // the selection frame (may be unset)
  platform::Ref<platform::SceneObject> text;          // its child text shows the caption (may be unset)
  int32_t levelIndex = 0;
  bool unlocked = false;

  void SetupLevelIcon(bool locked, int lvl);
  void SelectLevel();
  void DeSelectLevel();

  static void Describe(platform::TypeBuilder<LevelButton>& t);

 private:
  platform::Routine PopIn();
};

}  // namespace game
