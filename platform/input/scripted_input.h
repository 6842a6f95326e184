#pragma once
// ScriptedInput: plays a text file of taps, drags, holds, keys and scrolls into Input, frame by frame
// (the headless runner's --script, tests, benchmarks). The format, one command per line:
//
//   # a comment; blank lines are ignored; a "#" after a command starts a comment too
//   at FRAME tap X Y                      finger down at FRAME, up at FRAME+1
//   at FRAME hold X Y FRAMES              finger down at FRAME, up at FRAME+FRAMES
//   at FRAME drag X1 Y1 X2 Y2 FRAMES      down at (X1,Y1) at FRAME, moves in FRAMES equal steps to reach
//                                         (X2,Y2) at FRAME+FRAMES, up there at FRAME+FRAMES+1
//   at FRAME click X Y                    mouse move and primary button down at FRAME, up at FRAME+1
//   at FRAME key NAME [FRAMES]            key down at FRAME, up at FRAME+FRAMES (default 1); NAME as in
//                                         keys.h, spaces written with "_" ("left_shift") or quoted
//                                         ("\"left shift\"")
//   at FRAME scroll DY                    wheel notches at FRAME (positive = up)
//
// FRAME is a frame number counted from 0 (the events of "at F" are fed just before frame F runs, so
// frame F sees them; frame F is the (F+1)-th call of Engine::Frame), or "+N" for N frames after the
// previous command's FRAME. FRAMES is a whole number of at least 1.
// Positions are fractions of the screen from its BOTTOM-LEFT corner: "0.5 0.5" is the centre, "0.9 0.5"
// the middle of the right edge's neighbourhood. They may also be written as percentages ("90% 50%") or as
// pixels with a "px" suffix ("1150px 360px"); a plain number outside 0..1 is an error (write "px" for
// pixels). Fractions become pixels with the Input's screen size at the moment they are fed.
// Each gesture gets its own finger id: the lowest id not held by another gesture at that time, from 0,
// as phones number their fingers.
//
// Parsing reports every bad line as "FILE:LINE: message" and loads nothing from a file with errors.
// Relies on Input only; never reads the clock.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/keys.h"

namespace platform {

class Input;

class ScriptedInput {
 public:
  // A position as written: a screen fraction, or pixels.
  struct Point {
    float x = 0.0f, y = 0.0f;
    bool xPixels = false, yPixels = false;
  };
  struct Event {
    enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, PointerMove, PointerDown, PointerUp, Key, Scroll };
    uint64_t frame = 0;
    Kind kind = Kind::TouchDown;
    int finger = 0;
    Point point;
    Key key = Key::None;
    bool down = false;
    float amount = 0.0f;
    int line = 0;  // the script line it came from
  };

  // Replaces the script with `text`. False with every error in `errors` (one "SOURCE:LINE: ..." each);
  // the old script is kept then.
  bool Parse(std::string_view text, const std::string& sourceName, std::vector<std::string>* errors);
  // Reads and parses a file. False when it cannot be read or has errors.
  bool Load(const std::string& path, std::vector<std::string>* errors);

  // Feeds every event scheduled at or before `frameNumber` that has not been fed yet.
  void Feed(Input& input, uint64_t frameNumber);
  // Starts again from the first event.
  void Rewind() noexcept { next_ = 0; }

  [[nodiscard]] const std::vector<Event>& events() const noexcept { return events_; }
  [[nodiscard]] bool empty() const noexcept { return events_.empty(); }
  // Frame of the last event (0 for an empty script); after feeding it the script is done.
  [[nodiscard]] uint64_t lastFrame() const noexcept { return events_.empty() ? 0 : events_.back().frame; }
  [[nodiscard]] bool finished() const noexcept { return next_ >= events_.size(); }

 private:
  std::vector<Event> events_;  // sorted by frame, in script order within a frame
  size_t next_ = 0;
};

}  // namespace platform
