#pragma once
// PointerHandler: what an interface component implements to receive presses and drags from UiSystem.
// A press goes to the nearest press handler at or above the topmost raycast target under it; drags go to
// the nearest drag handler there. When the two differ (a button inside a scroll view), moving the contact
// past the drag threshold hands it to the drag handler and the press ends without a click. A click is a
// release over the same press handler that took the press.
// Contacts are touches (by finger id) and the mouse (UiSystem::kMouseContactId). Positions are screen
// pixels, origin bottom-left.
#include "platform/core/vec.h"

namespace platform {

struct PointerEvent {
  int contactId = 0;
  Vec2 position;       // pixels, now
  Vec2 delta;          // pixels moved this frame
  Vec2 pressPosition;  // pixels, where the contact went down
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  [[nodiscard]] virtual bool WantsPress() const noexcept { return false; }
  [[nodiscard]] virtual bool WantsDrag() const noexcept { return false; }
  // Drags begin with the press itself, without waiting for the threshold (sliders, pads, sticks).
  [[nodiscard]] virtual bool DragsAtOnce() const noexcept { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

// A component of the touch-input layer that writes virtual buttons and axes into Input each frame.
class Input;
class VirtualInputSource {
 public:
  virtual ~VirtualInputSource() = default;
  virtual void FeedVirtualInput(Input& input) = 0;
};

}  // namespace platform
