#pragma once
// Plays clips through OpenAL: opens the default output device, keeps each clip in a buffer and plays it
// on a pool of sources (a new sound takes a free source, else the oldest one-shot, else the oldest loop).
// When there is no device (a machine without a sound card, a browser that has not allowed audio yet) it
// says so once and runs silent: every call still works, nothing plays, nothing crashes. OpenAL has one
// current context per process, so keep one player open at a time. Not thread-safe; call from the main loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A playing sound; it goes stale once its source is reused, and stale voices are ignored.
struct Voice {
  int slot = -1;
  uint32_t generation = 0;
  [[nodiscard]] bool Valid() const noexcept { return slot >= 0; }
};

class OpenAlPlayer {
 public:
  OpenAlPlayer() = default;
  ~OpenAlPlayer();
  OpenAlPlayer(const OpenAlPlayer&) = delete;
  OpenAlPlayer& operator=(const OpenAlPlayer&) = delete;

  // Opens the named output device, or the system's default when the name is empty. True when sound is
  // live; false means silent mode (already reported).
  bool Open(int sourceCount = 24, const std::string& deviceName = {});
  void Close() noexcept;
  [[nodiscard]] bool Silent() const noexcept { return context_ == nullptr; }

  // Registers a mono 16-bit clip under `name` (replacing one of that name) and returns its id, or -1 for
  // an empty clip or a rate <= 0. The samples are kept, so clips registered while silent (or before a
  // later Open) are uploaded when a device opens; ids stay valid either way.
  int LoadClip(const std::string& name, const std::vector<int16_t>& pcm, int sampleRate);
  [[nodiscard]] int FindClip(std::string_view name) const;
  // Length of a registered clip in seconds, 0 for an unknown id.
  [[nodiscard]] float ClipSeconds(int clip) const;

  // volume 0..1 (clamped), pitch > 0 (1 = as recorded). Returns an invalid voice when silent or the id is bad.
  Voice Play(int clip, float volume = 1.0f, bool loop = false, float pitch = 1.0f);
  void Stop(Voice voice);
  // Holds a voice where it is (it keeps its source) or lets it go on from there.
  void SetPaused(Voice voice, bool paused);
  void StopAll();
  [[nodiscard]] bool IsPlaying(Voice voice) const;
  void SetVoiceVolume(Voice voice, float volume);

  // Master switch and level (0..1); muting keeps sounds running, unheard.
  void SetMuted(bool muted);
  [[nodiscard]] bool Muted() const noexcept { return muted_; }
  void SetMasterVolume(float volume);

 private:
  struct Clip {
    std::string name;
    std::vector<int16_t> pcm;
    int rate = 0;
    unsigned buffer = 0;  // 0 while silent
  };
  struct Slot {
    unsigned source = 0;
    uint32_t generation = 0;
    uint64_t started = 0;  // play order, for picking what to steal
    bool looping = false;
  };
  [[nodiscard]] const Slot* Live(Voice voice) const;
  [[nodiscard]] bool SourcePlaying(const Slot& slot) const;
  [[nodiscard]] bool SourceBusy(const Slot& slot) const;  // playing or paused
  void ApplyListenerGain();
  void Upload(Clip& clip);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  std::vector<Clip> clips_;
  std::vector<Slot> slots_;
  uint64_t playCounter_ = 0;
  bool muted_ = false;
  float master_ = 1.0f;
};

}  // namespace app
