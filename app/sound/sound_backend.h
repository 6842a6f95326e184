#pragma once
// The engine's sound, heard: an AudioBackend (platform/audio) that plays each voice the AudioSystem
// starts on a VoiceOutput (OpenAL on the desktop and the web), by clip name. Volumes arrive with the
// game's mutes already applied (the sound switch sends 0), so muting needs nothing here. Sources placed
// in the world (spatial blend above 0) get quieter with distance from the listener (the main camera):
// full up to kFullVolumeMetres, then falling as kFullVolumeMetres / distance, blended with the flat
// volume by the spatial blend. A clip name we have no sound for is reported once and stays silent.
// Main thread only. Never calls back into the engine.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/sound/openal_player.h"
#include "platform/audio/audio_backend.h"

namespace app {

// What the backend needs from a player; OpenAlOutput is the real one, tests use a recorder.
class VoiceOutput {
 public:
  virtual ~VoiceOutput() = default;
  [[nodiscard]] virtual int FindClip(std::string_view name) const = 0;  // -1 when unknown
  virtual Voice Play(int clip, float volume, bool loop, float pitch) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  [[nodiscard]] virtual bool IsPlaying(Voice voice) const = 0;
};

class OpenAlOutput final : public VoiceOutput {
 public:
  explicit OpenAlOutput(OpenAlPlayer& player) : player_(player) {}
  [[nodiscard]] int FindClip(std::string_view name) const override { return player_.FindClip(name); }
  Voice Play(int clip, float volume, bool loop, float pitch) override { return player_.Play(clip, volume, loop, pitch); }
  void Stop(Voice voice) override { player_.Stop(voice); }
  void SetPaused(Voice voice, bool paused) override { player_.SetPaused(voice, paused); }
  void SetVolume(Voice voice, float volume) override { player_.SetVoiceVolume(voice, volume); }
  [[nodiscard]] bool IsPlaying(Voice voice) const override { return player_.IsPlaying(voice); }

 private:
  OpenAlPlayer& player_;
};

inline constexpr float kFullVolumeMetres = 8.0f;

// How loud a source at `source` is for a listener at `listener` (0..1), with spatialBlend 0..1.
[[nodiscard]] float SpatialGain(const platform::Vec3& listener, const platform::Vec3& source, float spatialBlend) noexcept;

// Synthesizes every procedural clip (synth.h) at `sampleRate` and registers it with the player; returns
// how many were loaded.
int LoadSynthesizedClips(OpenAlPlayer& player, int sampleRate);

class SoundBackend final : public platform::AudioBackend {
 public:
  explicit SoundBackend(VoiceOutput& output) : output_(output) {}

  // Where sounds are heard from this frame (world metres); voices already placed keep their loudness.
  void SetListener(const platform::Vec3& position) noexcept { listener_ = position; }

  void Play(const platform::PlayRequest& request) override;
  void Stop(platform::VoiceId voice) override;
  void SetPaused(platform::VoiceId voice, bool paused) override;
  void SetVolume(platform::VoiceId voice, float volume) override;

  // Voices started and not known to be over.
  [[nodiscard]] size_t voiceCount() const noexcept { return voices_.size(); }

 private:
  struct Entry {
    Voice voice;
    float distanceGain = 1.0f;  // fixed when the voice starts
    bool paused = false;
  };
  void Prune();

  VoiceOutput& output_;
  platform::Vec3 listener_;
  std::unordered_map<platform::VoiceId, Entry> voices_;
  std::unordered_set<std::string> reported_;
};

}  // namespace app
