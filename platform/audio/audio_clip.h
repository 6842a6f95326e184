#pragma once
// AudioClip: a named sound and its length. The clips themselves are made by the front end (synthesized
// at start-up); the engine only knows names and lengths, registered in the AudioSystem. Content refers
// to a clip by name through AudioClipRef (a string in content, or null for none; its codec is in
// audio_clip_codec.h).
#include <string>

namespace platform {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds of real time at pitch 1
};

struct AudioClipRef {
  std::string name;  // empty: no clip

  AudioClipRef() = default;
  AudioClipRef(std::string n) : name(std::move(n)) {}         // NOLINT: a clip is named like a string
  AudioClipRef(const char* n) : name(n ? n : "") {}           // NOLINT
  [[nodiscard]] bool IsSet() const noexcept { return !name.empty(); }
  bool operator==(const AudioClipRef&) const = default;
};

}  // namespace platform
