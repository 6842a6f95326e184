#pragma once
// LogoIntro: the game's logo over the main menu on the menu's first entry of the run. The logo starts
// transparent; after 1 s it sits at the middle and fades in with its background over 3 s, stays 5 s,
// fades out over 2 s, and 2 s later the intro hides and the menu music starts. On every later menu entry
// the intro hides and the music starts at once. Game time (scaled).
// Relies on: routines, the tweening library (alpha of the two images). Never: plays twice in a run.
#include "game/core/process_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
template <class C>
class TypeBuilder;
class Image;
}  // namespace platform

namespace game {

class LogoIntro final : public platform::Behaviour {
 public:
  static inline bool& GameStart = TheProcessState().logoGameStart;

  platform::Ref<platform::Image> Logo;
  platform::Ref<platform::SceneObject> BG;
  platform::Ref<platform::SceneObject> ParentObject;
  platform::Ref<platform::SceneObject> BGMainMenuSound;

  void Awake() override;
  static void Describe(platform::TypeBuilder<LogoIntro>& t);

 private:
  platform::Routine Intro();
  void Finish();
};

}  // namespace game
