#pragma once
// UiSystem: the interface canvases, their layout and pointer hit testing. (Being built.)
namespace platform {

class Input;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  // Screen size in pixels; the canvases scale their reference units to it.
  void SetScreenSize(int width, int height);
  // Sends this frame's presses and releases to the interface (buttons, sliders, touch pads).
  void ProcessInput(Input& input);
};

}  // namespace platform
