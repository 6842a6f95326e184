/*
 * Ties the AudioSource type to its name in the process-wide registry when called.
 */
#include "platform/audio/register_audio.h"

#include "platform/scene/type_registry.h"
#include "platform/audio/audio_source.h"

namespace platform {

void RegisterAudioComponents() { TypeRegistry::Global().Register<AudioSource>("AudioSource"); }

}  // namespace platform
