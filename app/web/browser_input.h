#pragma once
// The browser's input in the engine's terms, as pure functions and one small table, so that they build
// and are tested on the desktop too:
//   KeyFromDomCode   KeyboardEvent.code ("KeyA", "Digit1", "Space", "ArrowUp", "ShiftLeft", "F1") to the
//                    engine's key;
//   CssToScreen      a position in the canvas's CSS pixels (top-left origin) to the engine's screen pixels
//                    (bottom-left origin, canvas pixels at the device pixel ratio);
//   FingerIds        the browser's touch identifiers (any numbers, never reused within a page) to the
//                    engine's finger ids: the lowest free one from 0, so every finger on the glass has its
//                    own id and the mouse's finger (Input::kPointerFingerId) is never taken.
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/keys.h"

namespace app::web {

[[nodiscard]] platform::Key KeyFromDomCode(std::string_view code) noexcept;

[[nodiscard]] platform::Vec2 CssToScreen(double cssX, double cssY, double cssWidth, double cssHeight, int canvasWidth,
                                         int canvasHeight) noexcept;

class FingerIds {
 public:
  static constexpr int kMaxFingers = 10;
  // The finger id of a touch that begins; -1 when kMaxFingers fingers are down already (the touch is
  // ignored). A touch the table already has keeps its finger.
  int Begin(long browserId);
  // The finger id of a touch on the glass; -1 for one that is not (it began while the table was full).
  [[nodiscard]] int Find(long browserId) const;
  // As Find, and the finger is free again.
  int End(long browserId);
  void Clear() { slots_.clear(); }
  [[nodiscard]] int down() const noexcept;

 private:
  struct Slot {
    long browserId = 0;
    bool used = false;
  };
  std::vector<Slot> slots_;  // index = finger id
};

}  // namespace app::web
