#pragma once
// Input: the frame's touches, pointer, keys and axes. (Being built.)
namespace platform {

class Input {
 public:
  Input();
  ~Input();
  // Takes the events fed since the last frame as this frame's input state.
  void BeginFrame();
};

}  // namespace platform
