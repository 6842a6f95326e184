#pragma once
// AudioBackend: what the front end implements to make sound (OpenAL on the desktop and the web). The
// AudioSystem tells it when a voice starts, stops, pauses or changes volume; a voice that reaches the
// end of a non-looping clip simply ends on the backend's side. Headless runs have no backend. All
// calls come from the main thread. Never called back into the engine.
#include <cstdint>
#include <string>

#include "platform/core/vec.h"

namespace platform {

using VoiceId = uint64_t;  // 0 is never a voice

struct PlayRequest {
  VoiceId voice = 0;
  std::string clip;           // clip name
  float volume = 1.0f;        // 0..1, already including mutes (0 while muted) and one-shot scale
  float pitch = 1.0f;         // playback rate, 1 = as made
  bool loop = false;
  bool oneShot = false;
  bool paused = false;        // start paused (the listener is paused)
  Vec3 position{};            // world position of the source when it started
  float spatialBlend = 0.0f;  // 0 = flat (interface, voice lines), 1 = placed at `position`
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1, mutes included
};

}  // namespace platform
