#pragma once
// AudioSource: a component that plays clips from its object. Its main clip plays with Play (restarting
// it) and is what isPlaying and time describe; PlayOneShot layers extra sounds on top without touching
// `clip`. Stop, Pause and UnPause act on both. A disabled source (or one on an inactive object) plays
// nothing, and disabling or removing a source stops its sounds. playOnAwake plays the clip each time
// the source is enabled.
//
// Content fields: "clip" (a clip name or null), "volume" (0..1), "pitch", "loop", "mute",
// "playOnAwake" (default true), "spatialBlend" (0 flat .. 1 placed), "ignoreListenerPause".
// Sounds run on real time (see AudioSystem): isPlaying stays true for the clip's length in real seconds
// divided by the pitch, whatever the time scale, and is false while paused. Volume and mute apply to
// the sounds already playing; pitch and loop apply from the next Play. Relies on the engine's
// AudioSystem; knows nothing of the front end.
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <class C>
class TypeBuilder;
class AudioSystem;

class AudioSource : public Behaviour {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  [[nodiscard]] const AudioClipRef& clip() const noexcept { return clip_; }
  void SetClip(const AudioClipRef& clip) { clip_ = clip; }  // takes effect at the next Play
  [[nodiscard]] float volume() const noexcept { return volume_; }
  void SetVolume(float volume);  // 0..1 (clamped)
  [[nodiscard]] float pitch() const noexcept { return pitch_; }
  void SetPitch(float pitch) noexcept { pitch_ = pitch; }
  [[nodiscard]] bool loop() const noexcept { return loop_; }
  void SetLoop(bool loop) noexcept { loop_ = loop; }
  [[nodiscard]] bool mute() const noexcept { return mute_; }
  void SetMute(bool mute);
  [[nodiscard]] bool playOnAwake() const noexcept { return playOnAwake_; }
  void SetPlayOnAwake(bool on) noexcept { playOnAwake_ = on; }
  [[nodiscard]] float spatialBlend() const noexcept { return spatialBlend_; }
  void SetSpatialBlend(float blend) noexcept { spatialBlend_ = blend; }
  [[nodiscard]] bool ignoreListenerPause() const noexcept { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool on) noexcept { ignoreListenerPause_ = on; }

  // Plays `clip` from its start (restarting it when it plays). Nothing without a clip.
  void Play();
  // Plays `clip` once at volume × volumeScale (0 or more), beside whatever plays; `clip` is unchanged.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // The main clip or a one-shot is playing (not paused, not over).
  [[nodiscard]] bool isPlaying() const;
  // Seconds into the main clip (0 when it is not playing).
  [[nodiscard]] float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] bool CanPlay(const char* op);
  [[nodiscard]] static AudioSystem& system();
  VoiceId Start(const AudioClipRef& clip, float volume, bool loop, bool oneShot);
  void StopAll();
  void PruneOneShots();
  void PushVolumes();

  // Designer fields.
  AudioClipRef clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0.0f;
  bool ignoreListenerPause_ = false;

  struct OneShot {
    VoiceId voice = 0;
    float scale = 1.0f;  // its volumeScale, kept so that volume changes apply in proportion
  };
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  bool warnedDisabled_ = false;
  bool warnedNoClip_ = false;
};

}  // namespace platform
