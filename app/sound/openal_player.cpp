// OpenAL playback with a silent fallback.
#include "app/sound/openal_player.h"

#include <type_traits>

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>  // the library is opened on first use
#endif

#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace app {

namespace {

// The OpenAL entry points the player uses. On the desktop the library is opened when the first player
// opens a device, not when the process starts: a run without sound (the headless runner, the tools)
// never loads it, its dependencies or its start-up work. The browser links emscripten's OpenAL.
struct OpenAlEntryPoints {
  // Each type is taken from the OpenAL headers by decltype, which never evaluates its operand, so
  // naming a function here does not by itself make the program link to it.
  decltype(&::alcOpenDevice) alcOpenDevice;
  decltype(&::alcCreateContext) alcCreateContext;
  decltype(&::alcMakeContextCurrent) alcMakeContextCurrent;
  decltype(&::alcDestroyContext) alcDestroyContext;
  decltype(&::alcCloseDevice) alcCloseDevice;
  decltype(&::alGetError) alGetError;
  decltype(&::alGenSources) alGenSources;
  decltype(&::alDeleteSources) alDeleteSources;
  decltype(&::alSourcei) alSourcei;
  decltype(&::alSourcef) alSourcef;
  decltype(&::alGetSourcei) alGetSourcei;
  decltype(&::alSourcePlay) alSourcePlay;
  decltype(&::alSourcePause) alSourcePause;
  decltype(&::alSourceStop) alSourceStop;
  decltype(&::alGenBuffers) alGenBuffers;
  decltype(&::alDeleteBuffers) alDeleteBuffers;
  decltype(&::alBufferData) alBufferData;
  decltype(&::alListenerf) alListenerf;
};

#ifdef __EMSCRIPTEN__
constexpr const char* kOpenAlLibraryName = "emscripten's OpenAL";
const OpenAlEntryPoints* OpenAlLibrary() {
  // The values fill the struct by position, so this list must keep the order of the fields.
  // Swapping two functions of the same signature, such as alSourcePlay and alSourceStop, would
  // still compile.
  static const OpenAlEntryPoints entries{&::alcOpenDevice, &::alcCreateContext, &::alcMakeContextCurrent,
                                         &::alcDestroyContext, &::alcCloseDevice, &::alGetError, &::alGenSources,
                                         &::alDeleteSources, &::alSourcei, &::alSourcef, &::alGetSourcei,
                                         &::alSourcePlay, &::alSourcePause, &::alSourceStop, &::alGenBuffers,
                                         &::alDeleteBuffers, &::alBufferData, &::alListenerf};
  return &entries;
}
#else
constexpr const char* kOpenAlLibraryName = "libopenal.so.1";
// Null when the library or one of its entry points is missing; opened once and kept for the process.
const OpenAlEntryPoints* OpenAlLibrary() {
  // The lambda runs once, on the first call, and its result is kept even when it is null: after a
  // failed load, later Opens stay silent without trying the library again.
  static const OpenAlEntryPoints* const loaded = []() -> const OpenAlEntryPoints* {
    // RTLD_NOW resolves the library's undefined functions here, so a broken dependency shows up as
    // a failed load rather than in the middle of playback.
    void* lib = ::dlopen(kOpenAlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    // Static because its address is returned and used long after the lambda has ended.
    static OpenAlEntryPoints entries{};
    bool all = true;
    // Fills one entry and records whether it was found. The cast takes its type from the slot
    // itself, so only the name string has to match the field.
    const auto find = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(lib, name));
      all = all && slot != nullptr;
    };
    find(entries.alcOpenDevice, "alcOpenDevice");
    find(entries.alcCreateContext, "alcCreateContext");
    find(entries.alcMakeContextCurrent, "alcMakeContextCurrent");
    find(entries.alcDestroyContext, "alcDestroyContext");
    find(entries.alcCloseDevice, "alcCloseDevice");
    find(entries.alGetError, "alGetError");
    find(entries.alGenSources, "alGenSources");
    find(entries.alDeleteSources, "alDeleteSources");
    find(entries.alSourcei, "alSourcei");
    find(entries.alSourcef, "alSourcef");
    find(entries.alGetSourcei, "alGetSourcei");
    find(entries.alSourcePlay, "alSourcePlay");
    find(entries.alSourcePause, "alSourcePause");
    find(entries.alSourceStop, "alSourceStop");
    find(entries.alGenBuffers, "alGenBuffers");
    find(entries.alDeleteBuffers, "alDeleteBuffers");
    find(entries.alBufferData, "alBufferData");
    find(entries.alListenerf, "alListenerf");
    return all ? &entries : nullptr;
  }();
  return loaded;
}
#endif

// Set by the first Open that finds the library; every other call runs only while a device is open.
const OpenAlEntryPoints* al = nullptr;

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

OpenAlPlayer::~OpenAlPlayer() { Close(); }

// Brings sound up in stages: library, device, context, sources, then the clips registered so far.
// A failure before the context is current undoes the earlier stages and leaves context_ null,
// which is what Silent() tests.
bool OpenAlPlayer::Open(int sourceCount, const std::string& deviceName) {
  Close();
  al = OpenAlLibrary();
  if (!al) {
    platform::LogWarning("sound: the OpenAL library (%s) cannot be loaded; running silent", kOpenAlLibraryName);
    return false;
  }
  ALCdevice* device = al->alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    if (deviceName.empty()) platform::LogWarning("sound: no audio output device; running silent");
    else platform::LogWarning("sound: cannot open audio device '%s'; running silent", deviceName.c_str());
    return false;
  }
  ALCcontext* context = al->alcCreateContext(device, nullptr);
  if (!context || !al->alcMakeContextCurrent(context)) {
    platform::LogWarning("sound: cannot start OpenAL on the output device; running silent");
    if (context) al->alcDestroyContext(context);
    al->alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  // Clears any error left pending, so that the check in the loop judges only its own alGenSources.
  al->alGetError();
  for (int i = 0; i < sourceCount; ++i) {
    ALuint source = 0;
    al->alGenSources(1, &source);
    if (al->alGetError() != AL_NO_ERROR) break;  // the device's limit: use what we got
    // Source positions are taken relative to the listener; none is ever set here, so each source
    // stays at the listener and its loudness comes from the gains alone.
    al->alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Generation 0 is never handed out by Play, which increments it first, so the first voice on a
    // slot carries 1.
    slots_.push_back({source, 0, 0, false});
  }
  for (Clip& c : clips_) Upload(c);
  // A new context starts at full listener gain, so a mute or master level set earlier has to be
  // applied again.
  ApplyListenerGain();
  return true;
}

// Safe to repeat, and to call when nothing was opened: the OpenAL part runs only with a context.
// Clips keep their samples and ids for the next Open.
void OpenAlPlayer::Close() noexcept {
  if (context_) {
    al->alcMakeContextCurrent(Context(context_));
    // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to
    // a source.
    for (Slot& s : slots_) {
      al->alSourceStop(s.source);
      al->alDeleteSources(1, &s.source);
    }
    for (Clip& c : clips_)
      if (c.buffer) al->alDeleteBuffers(1, &c.buffer);
    // The context must stop being current before it is destroyed, and the device can be closed
    // only after its contexts are gone.
    al->alcMakeContextCurrent(nullptr);
    al->alcDestroyContext(Context(context_));
    al->alcCloseDevice(Device(device_));
  }
  // The handles died with the context; zeroing them makes the next Upload create a buffer instead
  // of trying to delete an old one.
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
    // An id is the clip's index. Clips are never removed, and a replacement reuses its entry, so
    // ids stay valid.
    id = static_cast<int>(clips_.size());
    clips_.push_back({name, {}, 0, 0});
  }
  // Taken after the push_back, which may move the clips to new storage.
  Clip& clip = clips_[static_cast<size_t>(id)];
  clip.pcm = pcm;
  clip.rate = sampleRate;
  if (!Silent()) Upload(clip);
  return id;
}

// Needs an open context. Replaces the clip's buffer with one made from its samples; on failure the
// buffer stays 0 and Play refuses the clip.
void OpenAlPlayer::Upload(Clip& clip) {
  if (clip.buffer) {
    for (Slot& s : slots_) {  // a source may still hold the old buffer
      ALint held = 0;
      al->alGetSourcei(s.source, AL_BUFFER, &held);
      if (static_cast<ALuint>(held) == clip.buffer) {
        // OpenAL does not let a playing or paused source change its buffer, so it is stopped first
        // and then detached.
        al->alSourceStop(s.source);
        al->alSourcei(s.source, AL_BUFFER, 0);
      }
    }
    al->alDeleteBuffers(1, &clip.buffer);
    clip.buffer = 0;
  }
  al->alGetError();
  al->alGenBuffers(1, &clip.buffer);
  // The size is in bytes: 22050 mono samples are 44100 bytes.
  al->alBufferData(clip.buffer, AL_FORMAT_MONO16, clip.pcm.data(), static_cast<ALsizei>(clip.pcm.size() * sizeof(int16_t)),
               clip.rate);
  if (ALenum err = al->alGetError(); err != AL_NO_ERROR) {
    platform::LogError("sound: OpenAL refused clip '%s' (error 0x%x)", clip.name.c_str(), static_cast<unsigned>(err));
    al->alDeleteBuffers(1, &clip.buffer);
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
  // One sample per frame, so 11025 samples at 22050 Hz last 0.5 s. The rate cannot be 0, because
  // LoadClip rejects that.
  return static_cast<float>(c.pcm.size()) / static_cast<float>(c.rate);
}

bool OpenAlPlayer::SourcePlaying(const Slot& slot) const {
  ALint state = AL_STOPPED;
  al->alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool OpenAlPlayer::SourceBusy(const Slot& slot) const {
  ALint state = AL_STOPPED;
  al->alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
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
  // Pass 0 looks at one-shots, pass 1 at every slot. With loops started 3rd and 5th and a one-shot
  // started 7th, the one-shot is taken although it is the newest; with the loops alone, the 3rd
  // is. Paused voices count as busy but can be taken here too.
  for (int pass = 0; pass < 2 && pick < 0; ++pass) {
    uint64_t oldest = UINT64_MAX;
    for (size_t i = 0; i < slots_.size(); ++i)
      if ((pass == 1 || !slots_[i].looping) && slots_[i].started < oldest) {
        oldest = slots_[i].started;
        pick = static_cast<int>(i);
      }
  }
  Slot& s = slots_[static_cast<size_t>(pick)];
  // A stolen source may be playing or paused, and its buffer can be changed only once it is
  // stopped.
  al->alSourceStop(s.source);
  al->alSourcei(s.source, AL_BUFFER, static_cast<ALint>(c.buffer));
  al->alSourcef(s.source, AL_GAIN, platform::Clamp01(volume));
  al->alSourcef(s.source, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
  al->alSourcei(s.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  al->alSourcePlay(s.source);
  // Makes every voice handed out earlier for this slot stale, so its owner can no longer stop or
  // change the new sound.
  ++s.generation;
  s.started = ++playCounter_;
  s.looping = loop;
  return {pick, s.generation};
}

// The gate for all calls that take a voice: null when silent, out of range or reused. A sound that
// has merely ended is still live until its slot is played again.
const OpenAlPlayer::Slot* OpenAlPlayer::Live(Voice voice) const {
  if (Silent() || voice.slot < 0 || static_cast<size_t>(voice.slot) >= slots_.size()) return nullptr;
  const Slot& s = slots_[static_cast<size_t>(voice.slot)];
  return s.generation == voice.generation ? &s : nullptr;
}

void OpenAlPlayer::Stop(Voice voice) {
  if (const Slot* s = Live(voice)) al->alSourceStop(s->source);
}

void OpenAlPlayer::SetPaused(Voice voice, bool paused) {
  const Slot* s = Live(voice);
  if (!s) return;
  ALint state = AL_STOPPED;
  al->alGetSourcei(s->source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) al->alSourcePause(s->source);
  // Resumes only from a pause. alSourcePlay would restart a playing source from the beginning and
  // replay one that has finished.
  if (!paused && state == AL_PAUSED) al->alSourcePlay(s->source);
}

void OpenAlPlayer::StopAll() {
  // While silent there are no slots, so the unset entry points are never touched.
  for (const Slot& s : slots_) al->alSourceStop(s.source);
}

bool OpenAlPlayer::IsPlaying(Voice voice) const {
  const Slot* s = Live(voice);
  return s && SourcePlaying(*s);
}

void OpenAlPlayer::SetVoiceVolume(Voice voice, float volume) {
  if (const Slot* s = Live(voice)) al->alSourcef(s->source, AL_GAIN, platform::Clamp01(volume));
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
  // master_ is left alone by muting, so unmuting restores the level. While silent the values are
  // only stored, and Open applies them.
  if (!Silent()) al->alListenerf(AL_GAIN, muted_ ? 0.0f : master_);
}

}  // namespace app
