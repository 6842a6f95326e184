// AudioSystem: clip registry, voices on the real-time clock, mutes, the play record, the backend.
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"

namespace platform {

// Models each voice as a small stopwatch on the engine's real-time clock, so nothing has to tick:
// whether a sound is over is worked out when someone asks. StartVoice fixes the clip's length,
// records the play and passes it to the backend. Later pause, volume and mute changes update the
// voice first and reach the backend only when the outcome differs. Finished voices may stay in the
// map until Prune runs, so lookups test Ended as well as presence.
AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

// ---------------------------------------------------------------------------------------------------
// Clips

bool AudioSystem::RegisterClip(const std::string& name, float lengthSeconds) {
  if (name.empty()) {
    LogError("audio: a clip needs a name");
    return false;
  }
  if (!std::isfinite(lengthSeconds) || lengthSeconds <= 0.0f) {
    LogError("audio: clip \"%s\": length must be above 0 seconds (got %g)", name.c_str(), static_cast<double>(lengthSeconds));
    return false;
  }
  // Replacing a clip affects later plays only, as each voice keeps its own copy of the length.
  clips_[name] = AudioClip{name, lengthSeconds};
  return true;
}

bool AudioSystem::LoadClips(const nlohmann::json& list, const std::string& fileLabel, std::string* error) {
  // Logs the message, fills the optional error and returns false, so each check can return it
  // directly.
  auto fail = [&](const std::string& message) {
    const std::string line = fileLabel + ": " + message;
    LogError("%s", line.c_str());
    if (error) *error = line;
    return false;
  };
  if (!list.is_object() || !list.contains("clips") || !list["clips"].is_array())
    return fail("expected {\"clips\": [{\"name\": ..., \"length\": seconds}, ...]}");
  // Entries gather here and reach the registry only after the whole list has passed, so a bad
  // entry changes nothing.
  std::vector<AudioClip> loaded;
  const nlohmann::json& arr = list["clips"];
  for (size_t i = 0; i < arr.size(); ++i) {
    const nlohmann::json& e = arr[i];
    const std::string where = "clips[" + std::to_string(i) + "]";
    if (!e.is_object()) return fail(where + ": expected an object");
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
      return fail(where + ": \"name\" must be a non-empty string");
    const std::string name = e["name"].get<std::string>();
    if (!e.contains("length") || !e["length"].is_number())
      return fail(where + " (\"" + name + "\"): \"length\" must be a number of seconds");
    const double len = e["length"].get<double>();
    if (!std::isfinite(len) || len <= 0.0) return fail(where + " (\"" + name + "\"): \"length\" must be above 0");
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "name" && it.key() != "length")
        return fail(where + " (\"" + name + "\"): unknown field \"" + it.key() + "\"");
    // Only repeats within this list are refused; a name registered earlier is replaced.
    for (const AudioClip& c : loaded)
      if (c.name == name) return fail(where + ": clip \"" + name + "\" is listed twice");
    loaded.push_back({name, static_cast<float>(len)});
  }
  for (const AudioClip& c : loaded) clips_[c.name] = c;
  return true;
}

bool AudioSystem::LoadClipList(ContentLibrary& content, std::string* error) {
  std::string err;
  const nlohmann::json* j = content.LoadJson(kClipListFile, &err);
  if (!j) {
    LogError("audio: %s", err.c_str());
    if (error) *error = err;
    return false;
  }
  return LoadClips(*j, content.root() + "/" + kClipListFile, error);
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

float AudioSystem::ClipLength(const std::string& name) const {
  if (const AudioClip* c = FindClip(name)) return c->length;
  // Remembers reported names, so an unknown clip played every frame logs one warning.
  if (std::find(reportedClips_.begin(), reportedClips_.end(), name) == reportedClips_.end()) {
    reportedClips_.push_back(name);
    LogWarning("audio: clip \"%s\" is not registered; it plays as %g s", name.c_str(),
               static_cast<double>(kUnknownClipSeconds));
  }
  return kUnknownClipSeconds;
}

// ---------------------------------------------------------------------------------------------------
// Voices

double AudioSystem::Now() const { return Engine::HasCurrent() ? Engine::Current().clock().unscaledTime() : 0.0; }

// The two holds are independent: lifting the listener pause does not wake a voice its own source
// paused.
bool AudioSystem::ShouldRun(const Voice& v) const noexcept {
  return !v.sourcePaused && !(listenerPaused_ && !v.ignoreListenerPause);
}

// Banked seconds plus the current run, before pitch. With 2 s banked and a run begun at 10.0, the
// answer at 10.5 is 2.5.
double AudioSystem::Played(const Voice& v) const { return v.played + (v.running ? Now() - v.runningSince : 0.0); }

bool AudioSystem::Ended(const Voice& v) const {
  if (v.loop) return false;
  // Pitch scales progress: a 1.2 s clip at pitch 2 ends after 0.6 s. The absolute value lets a
  // negative pitch end too, while pitch 0 never gets there.
  return Played(v) * std::fabs(v.pitch) >= v.length;
}

float AudioSystem::EffectiveVolume(const Voice& v) const noexcept {
  return (muted_ || v.sourceMuted) ? 0.0f : Clamp01(v.volume);
}

void AudioSystem::Reconcile(VoiceId id, Voice& v) {
  const bool run = ShouldRun(v);
  // A second hold on a voice already held changes nothing, so time is not banked twice and the
  // backend is not told again.
  if (run == v.running) return;
  const double now = Now();
  // Pausing banks the finished run; resuming starts a new one, so the time spent paused never
  // counts.
  if (v.running) v.played += now - v.runningSince;
  else v.runningSince = now;
  v.running = run;
  if (backend_) backend_->SetPaused(id, !run);
}

void AudioSystem::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Ended(it->second)) it = voices_.erase(it);
    else ++it;
  }
}

VoiceId AudioSystem::StartVoice(const VoiceStart& start) {
  Prune();
  // Ids only count up, so a stale id held by a source finds nothing instead of someone else's
  // sound.
  const VoiceId id = nextVoice_++;
  Voice v;
  v.clip = start.clip;
  v.source = start.source;
  v.length = ClipLength(start.clip);
  v.pitch = std::isfinite(start.pitch) ? start.pitch : 1.0f;
  v.volume = std::isfinite(start.volume) ? Clamp01(start.volume) : 0.0f;
  v.sourceMuted = start.sourceMuted;
  v.loop = start.loop;
  v.ignoreListenerPause = start.ignoreListenerPause;
  v.runningSince = Now();
  // Must follow the ignoreListenerPause copy, which it reads. A voice born under a listener pause
  // has nothing banked, and Reconcile sets its start time on release.
  v.running = ShouldRun(v);

  if (plays_.size() >= kMaxRecords) {
    // Dropping half at once, 50000 of 100000, spares shifting the whole vector on each later play.
    const size_t drop = plays_.size() / 2;
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  PlayRecord r;
  if (Engine::HasCurrent()) {
    const Clock& clock = Engine::Current().clock();
    r.frame = clock.frameCount();
    r.time = clock.unscaledTime();
    r.scaledTime = clock.time();
  }
  r.clip = start.clip;
  r.source = start.sourceName;
  // The record keeps the level before mutes, with the mute noted separately; the backend request
  // below gets the effective level.
  r.volume = v.volume;
  r.oneShot = start.oneShot;
  r.loop = start.loop;
  r.muted = muted_ || start.sourceMuted;
  plays_.push_back(std::move(r));

  if (backend_) {
    PlayRequest req;
    req.voice = id;
    req.clip = start.clip;
    req.volume = EffectiveVolume(v);
    req.pitch = v.pitch;
    req.loop = v.loop;
    req.oneShot = start.oneShot;
    req.paused = !v.running;
    req.position = start.position;
    req.spatialBlend = Clamp01(start.spatialBlend);
    backend_->Play(req);
  }
  // Moves the voice away, so it has to come after the last read of it.
  voices_.emplace(id, std::move(v));
  return id;
}

void AudioSystem::StopVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Read before the erase invalidates the iterator. A sound past its end is already over on the
  // backend, so no Stop is sent.
  const bool wasAudible = !Ended(it->second);
  voices_.erase(it);
  if (backend_ && wasAudible) backend_->Stop(voice);
}

void AudioSystem::SetVoicePaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second)) return;
  it->second.sourcePaused = paused;
  Reconcile(voice, it->second);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume, bool sourceMuted) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || Ended(it->second)) return;
  Voice& v = it->second;
  // Comparing effective levels keeps muted changes quiet: going from 0.5 to 0.8 while muted is
  // stored but not sent, and SetMuted sends 0.8 later.
  const float before = EffectiveVolume(v);
  v.volume = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  v.sourceMuted = sourceMuted;
  const float after = EffectiveVolume(v);
  if (backend_ && after != before) backend_->SetVolume(voice, after);
}

bool AudioSystem::IsVoiceAlive(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !Ended(it->second);
}

bool AudioSystem::IsVoicePaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.running && !Ended(it->second);
}

float AudioSystem::VoiceTime(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return 0.0f;
  const Voice& v = it->second;
  // After 1 s at pitch 2 the position is 2.0: a looping 1.2 s clip reports 0.8, a single play is
  // capped at 1.2.
  const double pos = Played(v) * std::fabs(v.pitch);
  if (v.loop) return static_cast<float>(std::fmod(pos, static_cast<double>(v.length)));
  return static_cast<float>(std::min(pos, static_cast<double>(v.length)));
}

size_t AudioSystem::liveVoiceCount() const {
  size_t n = 0;
  // Paused voices count as live; finished ones awaiting Prune do not.
  for (const auto& [id, v] : voices_)
    if (!Ended(v)) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------------
// Global switches

void AudioSystem::SetMuted(bool muted) {
  if (muted == muted_) return;
  Prune();
  // Levels are taken before the flag flips, so voices silent either way, such as those muted by
  // their source, cause no backend call.
  std::vector<std::pair<VoiceId, float>> before;
  for (const auto& [id, v] : voices_) before.emplace_back(id, EffectiveVolume(v));
  muted_ = muted;
  if (!backend_) return;
  for (const auto& [id, was] : before) {
    const float now = EffectiveVolume(voices_.at(id));
    if (now != was) backend_->SetVolume(id, now);
  }
}

void AudioSystem::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  // Finished voices go first, or Reconcile would tell the backend to pause sounds that are already
  // over.
  Prune();
  listenerPaused_ = paused;
  for (auto& [id, v] : voices_) Reconcile(id, v);
}

}  // namespace platform
