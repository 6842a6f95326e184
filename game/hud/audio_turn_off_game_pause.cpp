/*
 * Keeps the enabled state of a list of audio sources equal to one flag. The button handler flips
 * the flag and the sprite but touches no source; the next Update carries the change out.
 */
#include "game/hud/audio_turn_off_game_pause.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"

namespace game {

void AudioTurnOffGamePause::Update() {
  // Comparing every frame, not just after a press, also brings back into line a source that
  // something else switched.
  for (const auto& ref : turnAudioOnOrOff) {
    platform::SceneObject* o = ref.Get();
    if (!o) continue;
    // Most frames nothing changes: look without collecting the sources first.
    bool change = false;
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<platform::AudioSource*>(c.get()); s && s->enabled() != Toggle) {
        change = true;
        break;
      }
    if (!change) continue;
    for (platform::AudioSource* s : o->GetComponents<platform::AudioSource>())
      if (s->enabled() != Toggle) s->SetEnabled(Toggle);
  }
}

void AudioTurnOffGamePause::SoundOnOffButtonInGameUI() {
  Toggle = !Toggle;
  if (platform::Image* image = but.Get()) image->sprite = Toggle ? onSprite : offSprite;
}

void AudioTurnOffGamePause::Describe(platform::TypeBuilder<AudioTurnOffGamePause>& t) {
  t.Field("turnAudioOnOrOff", &AudioTurnOffGamePause::turnAudioOnOrOff)
      .Field("offSprite", &AudioTurnOffGamePause::offSprite)
      .Field("onSprite", &AudioTurnOffGamePause::onSprite)
      .Field("but", &AudioTurnOffGamePause::but);
  // Toggle is not among the described fields above, because OnEnable sets it to true anyway.
  t.Call("SoundOnOffButtonInGameUI", &AudioTurnOffGamePause::SoundOnOffButtonInGameUI);
}

}  // namespace game
