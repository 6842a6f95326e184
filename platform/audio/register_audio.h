#pragma once
// Registers the audio components: "AudioSource".
namespace platform {
void RegisterAudioComponents();
}
