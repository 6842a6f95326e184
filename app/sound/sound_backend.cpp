// The AudioBackend over a voice output.
#include "app/sound/sound_backend.h"

#include <algorithm>

#include "app/sound/synth.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace app {

// At 16 m the placed gain is 8 / 16 = 0.5; with a blend of 0.5 the result is 1 + (0.5 - 1) * 0.5 =
// 0.75. Testing for the near range first also avoids dividing by a distance of 0.
float SpatialGain(const platform::Vec3& listener, const platform::Vec3& source, float spatialBlend) noexcept {
  const float blend = platform::Clamp01(spatialBlend);
  const float distance = (source - listener).Length();
  const float placed = distance <= kFullVolumeMetres ? 1.0f : kFullVolumeMetres / distance;
  return 1.0f + (placed - 1.0f) * blend;
}

int LoadSynthesizedClips(OpenAlPlayer& player, int sampleRate) {
  int loaded = 0;
  for (const SynthClipInfo& info : SynthClips()) {
    const std::string name(info.name);
    if (player.LoadClip(name, Synthesize(name, sampleRate), sampleRate) >= 0) ++loaded;
  }
  return loaded;
}

void SoundBackend::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // A paused voice does not report as playing, so without the flag it would be dropped and could
    // never be resumed.
    if (!it->second.paused && !output_.IsPlaying(it->second.voice)) it = voices_.erase(it);
    else ++it;
  }
}

void SoundBackend::Play(const platform::PlayRequest& request) {
  // Ended voices are cleared out only once 64 entries have gathered, so voiceCount() may include
  // finished sounds.
  if (voices_.size() >= 64) Prune();
  const int clip = output_.FindClip(request.clip);
  if (clip < 0) {
    // insert is true only for a name not seen before, which limits the warning to once per clip.
    if (reported_.insert(request.clip).second)
      platform::LogWarning("sound: no sound made for clip '%s'; it plays silent", request.clip.c_str());
    return;
  }
  Entry entry;
  entry.distanceGain = SpatialGain(listener_, request.position, request.spatialBlend);
  entry.voice = output_.Play(clip, platform::Clamp01(request.volume) * entry.distanceGain, request.loop,
                             request.pitch > 0.0f ? request.pitch : 1.0f);
  if (!entry.voice.Valid()) return;  // silent output
  if (request.paused) {
    output_.SetPaused(entry.voice, true);
    entry.paused = true;
  }
  voices_[request.voice] = entry;
}

void SoundBackend::Stop(platform::VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  output_.Stop(it->second.voice);
  voices_.erase(it);
}

void SoundBackend::SetPaused(platform::VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  output_.SetPaused(it->second.voice, paused);
  it->second.paused = paused;
}

void SoundBackend::SetVolume(platform::VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The distance gain from the start is applied again: a volume of 0.5 on a voice with gain 0.75
  // plays at 0.375.
  output_.SetVolume(it->second.voice, platform::Clamp01(volume) * it->second.distanceGain);
}

}  // namespace app
