// OpenAL playback with a silent fallback.
#include "app/sound/openal_player.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace app {

namespace {
ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

OpenAlPlayer::~OpenAlPlayer() { Close(); }

bool OpenAlPlayer::Open(int sourceCount, const std::string& deviceName) {
  Close();
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    if (deviceName.empty()) platform::LogWarning("sound: no audio output device; running silent");
    else platform::LogWarning("sound: cannot open audio device '%s'; running silent", deviceName.c_str());
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    platform::LogWarning("sound: cannot start OpenAL on the output device; running silent");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  alGetError();
  for (int i = 0; i < sourceCount; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // the device's limit: use what we got
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    slots_.push_back({source, 0, 0, false});
  }
  for (Clip& c : clips_) Upload(c);
  ApplyListenerGain();
  return true;
}

void OpenAlPlayer::Close() noexcept {
  if (context_) {
    alcMakeContextCurrent(Context(context_));
    for (Slot& s : slots_) {
      alSourceStop(s.source);
      alDeleteSources(1, &s.source);
    }
    for (Clip& c : clips_)
      if (c.buffer) alDeleteBuffers(1, &c.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
  }
  for (Clip& c : clips_) c.buffer = 0;
  slots_.clear();
  context_ = device_ = nullptr;
}

int OpenAlPlayer::LoadClip(const std::string& name, const std::vector<int16_t>& pcm, int sampleRate) {
  if (pcm.empty() || sampleRate <= 0) {
    platform::LogError("sound: clip '%s' is empty or has no sample rate", name.c_str());
    return -1;
  }
  int id = FindClip(name);
  if (id < 0) {
    id = static_cast<int>(clips_.size());
    clips_.push_back({name, {}, 0, 0});
  }
  Clip& clip = clips_[static_cast<size_t>(id)];
  clip.pcm = pcm;
  clip.rate = sampleRate;
  if (!Silent()) Upload(clip);
  return id;
}

void OpenAlPlayer::Upload(Clip& clip) {
  if (clip.buffer) {
    for (Slot& s : slots_) {  // a source may still hold the old buffer
      ALint held = 0;
      alGetSourcei(s.source, AL_BUFFER, &held);
      if (static_cast<ALuint>(held) == clip.buffer) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
      }
    }
    alDeleteBuffers(1, &clip.buffer);
    clip.buffer = 0;
  }
  alGetError();
  alGenBuffers(1, &clip.buffer);
  alBufferData(clip.buffer, AL_FORMAT_MONO16, clip.pcm.data(), static_cast<ALsizei>(clip.pcm.size() * sizeof(int16_t)),
               clip.rate);
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    platform::LogError("sound: OpenAL refused clip '%s' (error 0x%x)", clip.name.c_str(), static_cast<unsigned>(err));
    alDeleteBuffers(1, &clip.buffer);
    clip.buffer = 0;
  }
}

int OpenAlPlayer::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

float OpenAlPlayer::ClipSeconds(int clip) const {
  if (clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return 0.0f;
  const Clip& c = clips_[static_cast<size_t>(clip)];
  return static_cast<float>(c.pcm.size()) / static_cast<float>(c.rate);
}

bool OpenAlPlayer::SourcePlaying(const Slot& slot) const {
  ALint state = AL_STOPPED;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool OpenAlPlayer::SourceBusy(const Slot& slot) const {
  ALint state = AL_STOPPED;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

Voice OpenAlPlayer::Play(int clip, float volume, bool loop, float pitch) {
  if (Silent() || slots_.empty() || clip < 0 || static_cast<size_t>(clip) >= clips_.size()) return {};
  const Clip& c = clips_[static_cast<size_t>(clip)];
  if (!c.buffer) return {};
  // A free source first; else the oldest one-shot; else the oldest loop.
  int pick = -1;
  for (size_t i = 0; i < slots_.size() && pick < 0; ++i)
    if (!SourceBusy(slots_[i])) pick = static_cast<int>(i);
  for (int pass = 0; pass < 2 && pick < 0; ++pass) {
    uint64_t oldest = UINT64_MAX;
    for (size_t i = 0; i < slots_.size(); ++i)
      if ((pass == 1 || !slots_[i].looping) && slots_[i].started < oldest) {
        oldest = slots_[i].started;
        pick = static_cast<int>(i);
      }
  }
  Slot& s = slots_[static_cast<size_t>(pick)];
  alSourceStop(s.source);
  alSourcei(s.source, AL_BUFFER, static_cast<ALint>(c.buffer));
  alSourcef(s.source, AL_GAIN, platform::Clamp01(volume));
  alSourcef(s.source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
  alSourcei(s.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(s.source);
  ++s.generation;
  s.started = ++playCounter_;
  s.looping = loop;
  return {pick, s.generation};
}

const OpenAlPlayer::Slot* OpenAlPlayer::Live(Voice voice) const {
  if (Silent() || voice.slot < 0 || static_cast<size_t>(voice.slot) >= slots_.size()) return nullptr;
  const Slot& s = slots_[static_cast<size_t>(voice.slot)];
  return s.generation == voice.generation ? &s : nullptr;
}

void OpenAlPlayer::Stop(Voice voice) {
  if (const Slot* s = Live(voice)) alSourceStop(s->source);
}

void OpenAlPlayer::SetPaused(Voice voice, bool paused) {
  const Slot* s = Live(voice);
  if (!s) return;
  ALint state = AL_STOPPED;
  alGetSourcei(s->source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(s->source);
  if (!paused && state == AL_PAUSED) alSourcePlay(s->source);
}

void OpenAlPlayer::StopAll() {
  for (const Slot& s : slots_) alSourceStop(s.source);
}

bool OpenAlPlayer::IsPlaying(Voice voice) const {
  const Slot* s = Live(voice);
  return s && SourcePlaying(*s);
}

void OpenAlPlayer::SetVoiceVolume(Voice voice, float volume) {
  if (const Slot* s = Live(voice)) alSourcef(s->source, AL_GAIN, platform::Clamp01(volume));
}

void OpenAlPlayer::SetMuted(bool muted) {
  muted_ = muted;
  ApplyListenerGain();
}

void OpenAlPlayer::SetMasterVolume(float volume) {
  master_ = platform::Clamp01(volume);
  ApplyListenerGain();
}

void OpenAlPlayer::ApplyListenerGain() {
  if (!Silent()) alListenerf(AL_GAIN, muted_ ? 0.0f : master_);
}

}  // namespace app
