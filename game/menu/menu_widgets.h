#pragma once
// The menu's small components:
//   matchcoins     shows the player's coins ("totalcoins") on its own Text, every frame
//   levelsBox      an older level picker: its panel hides when the box is enabled and opens on a press
//   SetLevelImage  the older picture picker: an open level's picture chosen writes "CurrentSceneOne" and
//                  starts the level through the menu controller
// Relies on: PrefManager, MainMenuController::instance, the interface's Text, AudioSource.
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class Text;
template <class C>
class TypeBuilder;
}  // namespace platform

namespace game {

class LevelButton;

class matchcoins final : public platform::Behaviour {
 public:
  void Update() override;
  static void Describe(platform::TypeBuilder<matchcoins>&) {}
};

class levelsBox final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> levels;  // the level panel

  void OnEnable() override;
  void EnableLevels();
  static void Describe(platform::TypeBuilder<levelsBox>& t);
};

class SetLevelImage final : public platform::Behaviour {
 public:
  int32_t levelToLoad = 1;

  void SetImage(LevelButton* level);
  void PlayAudio(const platform::AudioClipRef& clip);
  static void Describe(platform::TypeBuilder<SetLevelImage>& t);
};

}  // namespace game
