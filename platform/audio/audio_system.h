#pragma once
// AudioSystem: clips and what the sources play. (Being built.)
namespace platform {

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
};

}  // namespace platform
