#pragma once
// AudioSystem: the engine's side of sound. It keeps the registry of clips (name -> length), the voices
// that are playing (started by AudioSource), the global mute (the game's sound switch) and the listener
// pause, a record of every play for headless tests and the bot, and hands the actual sound to the
// front end's AudioBackend when there is one.
//
// Time: sounds play in real time, as on the device: a clip of 1.2 s stays playing for 1.2 s of real time
// (divided by its pitch) whatever the game's time scale; only a pause (of the source or of the
// listener) holds it. The clock is the running engine's (read at the start of each frame).
// Mute: a muted play (global mute or the source's own) still counts as playing and is recorded with
// muted = true; the backend gets it at volume 0 and hears it when the mute lifts mid-sound.
// Owned by the Engine (Engine::Current().audio()). Main thread only. Never throws; bad clip lists and
// unknown clips are reported in the log.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // clip lists arrive as parsed content

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/object.h"

namespace platform {

class ContentLibrary;

struct PlayRecord {
  uint64_t frame = 0;        // engine frame count when it started
  double time = 0.0;         // real seconds since start-up
  double scaledTime = 0.0;   // game seconds since start-up
  std::string clip;
  std::string source;        // name of the source's object
  float volume = 1.0f;       // 0..1: source volume × one-shot scale (before mutes)
  bool oneShot = false;
  bool loop = false;
  bool muted = false;        // silenced by the global mute or the source's mute when it started
};

// What an AudioSource asks for.
struct VoiceStart {
  std::string clip;
  ObjectId source;            // the AudioSource
  std::string sourceName;     // its object's name, for the record
  float volume = 1.0f;        // 0..1 (source volume × one-shot scale)
  bool sourceMuted = false;
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
  bool ignoreListenerPause = false;
  Vec3 position{};
  float spatialBlend = 0.0f;
};

class AudioSystem {
 public:
  static constexpr float kUnknownClipSeconds = 1.0f;  // length assumed for a clip nobody registered
  static constexpr size_t kMaxRecords = 100000;        // the oldest half goes when the record is full

  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // --- Clips ---
  // Adds or replaces a clip. False (and a log line) for an empty name or a length not above 0.
  bool RegisterClip(const std::string& name, float lengthSeconds);
  // {"clips": [{"name": "shot", "length": 1.2}, ...]}: all or nothing; `error` names the file and entry.
  bool LoadClips(const nlohmann::json& list, const std::string& fileLabel, std::string* error);
  // The game's clip list, kClipListFile under the content folder (the front end makes a sound for each
  // name). False with `error` set when the file is missing or bad.
  static constexpr const char* kClipListFile = "audio/clips.json";
  bool LoadClipList(ContentLibrary& content, std::string* error);
  [[nodiscard]] const AudioClip* FindClip(const std::string& name) const;
  // Seconds; kUnknownClipSeconds for a clip nobody registered.
  [[nodiscard]] float ClipLength(const std::string& name) const;
  [[nodiscard]] size_t clipCount() const noexcept { return clips_.size(); }

  // --- Global switches ---
  void SetMuted(bool muted);
  [[nodiscard]] bool muted() const noexcept { return muted_; }
  // Holds every voice (except those of sources that ignore it), as a paused game menu may.
  void SetListenerPaused(bool paused);
  [[nodiscard]] bool listenerPaused() const noexcept { return listenerPaused_; }
  // Not owned; null for none (headless). Set it before sounds start: voices already playing stay unheard.
  void SetBackend(AudioBackend* backend) noexcept { backend_ = backend; }
  [[nodiscard]] AudioBackend* backend() const noexcept { return backend_; }

  // --- Record (every play, in order) ---
  [[nodiscard]] const std::vector<PlayRecord>& plays() const noexcept { return plays_; }
  void ClearRecord() noexcept { plays_.clear(); }
  [[nodiscard]] uint64_t droppedRecords() const noexcept { return dropped_; }

  // --- Voices (AudioSource uses these) ---
  VoiceId StartVoice(const VoiceStart& start);
  void StopVoice(VoiceId voice);
  void SetVoicePaused(VoiceId voice, bool paused);
  void SetVoiceVolume(VoiceId voice, float volume, bool sourceMuted);
  // Playing: started, not stopped, not at its end (a paused voice is still "alive" but not playing).
  [[nodiscard]] bool IsVoiceAlive(VoiceId voice) const;
  [[nodiscard]] bool IsVoicePaused(VoiceId voice) const;
  // Seconds into its clip (wrapped for loops).
  [[nodiscard]] float VoiceTime(VoiceId voice) const;
  [[nodiscard]] size_t liveVoiceCount() const;

 private:
  struct Voice {
    std::string clip;
    ObjectId source;
    float length = kUnknownClipSeconds;
    float pitch = 1.0f;
    float volume = 1.0f;
    bool sourceMuted = false;
    bool loop = false;
    bool sourcePaused = false;
    bool ignoreListenerPause = false;
    double played = 0.0;         // real seconds played before the current run
    double runningSince = 0.0;   // real time the current run began (when running)
    bool running = true;
  };
  [[nodiscard]] double Now() const;
  [[nodiscard]] bool ShouldRun(const Voice& v) const noexcept;
  void Reconcile(VoiceId id, Voice& v);  // after a pause flag changed
  [[nodiscard]] double Played(const Voice& v) const;
  [[nodiscard]] bool Ended(const Voice& v) const;
  [[nodiscard]] float EffectiveVolume(const Voice& v) const noexcept;
  void Prune();

  std::unordered_map<std::string, AudioClip> clips_;
  mutable std::vector<std::string> reportedClips_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 1;
  bool muted_ = false;
  bool listenerPaused_ = false;
  AudioBackend* backend_ = nullptr;
  std::vector<PlayRecord> plays_;
  uint64_t dropped_ = 0;
};

}  // namespace platform
