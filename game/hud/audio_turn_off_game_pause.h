#pragma once
// AudioTurnOffGamePause: the in-game sound switch next to the HUD controller. Each time it is enabled the
// sound is on; every frame the audio sources on the listed objects are enabled when it is on and disabled
// when off; the sound button flips it and shows the matching sprite. Not persisted: every level starts
// with sound on.
// Relies on: AudioSource and Image. Never: touches sources outside its list.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Image;
}

namespace game {

class AudioTurnOffGamePause final : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::SceneObject>> turnAudioOnOrOff;
  bool Toggle = true;  // sound on
  std::string offSprite, onSprite;
  platform::Ref<platform::Image> but;  // the sound button's image

  void OnEnable() override { Toggle = true; }
  void Update() override;

  void SoundOnOffButtonInGameUI();
  [[nodiscard]] bool InGameAudioToggle() const noexcept { return Toggle; }

  static void Describe(platform::TypeBuilder<AudioTurnOffGamePause>& t);
};

}  // namespace game
