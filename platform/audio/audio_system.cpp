#include "platform/audio/audio_system.h"

namespace platform {
AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;
}  // namespace platform
