// AudioSource: main clip, one-shots, pause and mute on the AudioSystem's voices (see audio_source.h).
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine.h"

namespace platform {

// Plays one replaceable main sound and layered one-shots, holding only their voice ids while the
// AudioSystem keeps their timing and state. Play and PlayOneShot pass through CanPlay, then Start,
// which copies the current settings into a voice request. An id can outlast its sound, so queries
// ask the system whether the voice is still alive. Volume and mute changes reach sounding voices
// through PushVolumes, and disabling or destroying the source ends them through StopAll.
void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause_);
}

AudioSystem& AudioSource::system() { return Engine::Current().audio(); }

void AudioSource::SetVolume(float volume) {
  // NaN or infinity becomes silence, since clamping alone is no sure guard against NaN.
  volume_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  PushVolumes();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushVolumes();
}

void AudioSource::PushVolumes() {
  // With no engine running the fields still change, and the next Start reads them.
  if (!Engine::HasCurrent()) return;
  AudioSystem& s = system();
  if (main_) s.SetVoiceVolume(main_, Clamp01(volume_), mute_);
  // The clamp comes after the scale: volume 0.5 with scale 3 plays at 1, and lowering the volume
  // to 0.2 gives 0.6.
  for (const OneShot& o : oneShots_) s.SetVoiceVolume(o.voice, Clamp01(volume_ * o.scale), mute_);
}

bool AudioSource::CanPlay(const char* op) {
  if (isActiveAndEnabled()) return true;
  // Warns once per disabled spell; OnEnable clears the flag.
  if (!warnedDisabled_) {
    warnedDisabled_ = true;
    LogWarning("%s: AudioSource.%s: the source is disabled or its object inactive; nothing plays", name().c_str(), op);
  }
  return false;
}

VoiceId AudioSource::Start(const AudioClipRef& clip, float volume, bool loop, bool oneShot) {
  VoiceStart v;
  v.clip = clip.name;
  v.source = Id();
  v.sourceName = name();
  v.volume = volume;
  v.sourceMuted = mute_;
  v.pitch = pitch_;
  v.loop = loop;
  v.oneShot = oneShot;
  v.ignoreListenerPause = ignoreListenerPause_;
  v.position = transform().position();
  v.spatialBlend = spatialBlend_;
  return system().StartVoice(v);
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem& s = system();
  if (main_) s.StopVoice(main_);
  // Cleared before the clip check, so Play without a clip still ends the old sound and leaves no
  // stale id.
  main_ = 0;
  // Play also lifts a pause of the one-shots that are still sounding.
  for (const OneShot& o : oneShots_) s.SetVoicePaused(o.voice, false);
  if (!clip_.IsSet()) return;
  main_ = Start(clip_, Clamp01(volume_), loop_, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip.IsSet()) {
    if (!warnedNoClip_) {
      warnedNoClip_ = true;
      LogWarning("%s: AudioSource.PlayOneShot without a clip", name().c_str());
    }
    return;
  }
  // Finished one-shots leave the list here, so it doesn't grow with each shot fired.
  PruneOneShots();
  // A negative or non-finite scale becomes 0: the shot still starts and is recorded, but silently.
  const float scale = std::isfinite(volumeScale) && volumeScale > 0.0f ? volumeScale : 0.0f;
  oneShots_.push_back({Start(clip, Clamp01(volume_ * scale), false, true), scale});
}

void AudioSource::PruneOneShots() {
  AudioSystem& s = system();
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return !s.IsVoiceAlive(o.voice); }),
                  oneShots_.end());
}

void AudioSource::StopAll() {
  if (!Engine::HasCurrent()) return;
  AudioSystem& s = system();
  if (main_) s.StopVoice(main_);
  main_ = 0;
  for (const OneShot& o : oneShots_) s.StopVoice(o.voice);
  oneShots_.clear();
}

void AudioSource::Stop() { StopAll(); }

// Holds only the voices known now. No pause flag is kept here, so a one-shot started afterwards
// sounds at once.
void AudioSource::Pause() {
  AudioSystem& s = system();
  if (main_) s.SetVoicePaused(main_, true);
  for (const OneShot& o : oneShots_) s.SetVoicePaused(o.voice, true);
}

void AudioSource::UnPause() {
  AudioSystem& s = system();
  if (main_) s.SetVoicePaused(main_, false);
  for (const OneShot& o : oneShots_) s.SetVoicePaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
  if (!Engine::HasCurrent()) return false;
  const AudioSystem& s = system();
  // A paused voice still counts as alive, hence the separate pause test.
  auto sounding = [&](VoiceId v) { return v && s.IsVoiceAlive(v) && !s.IsVoicePaused(v); };
  if (sounding(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return sounding(o.voice); });
}

float AudioSource::time() const {
  if (!main_ || !Engine::HasCurrent()) return 0.0f;
  const AudioSystem& s = system();
  return s.IsVoiceAlive(main_) ? s.VoiceTime(main_) : 0.0f;
}

void AudioSource::OnEnable() {
  warnedDisabled_ = false;
  if (playOnAwake_ && clip_.IsSet()) Play();
}

void AudioSource::OnDisable() { StopAll(); }

// Harmless after OnDisable: by then the id is 0 and the list empty.
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace platform
