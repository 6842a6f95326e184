/*
 * Turns a text script of timed taps, holds, drags, clicks, key presses and scrolls into low-level
 * events sorted by frame, then replays them into Input. Each line becomes either plain events or a
 * one-finger gesture; fingers get their ids only after the last line, since overlaps depend on the
 * whole script. The new list replaces the old one only when no line failed. Feed then moves a
 * cursor forward through it, so frame numbers should not go backwards. Positions keep their script
 * units until they are fed, when the current screen size turns fractions into pixels.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/strings.h"
#include "platform/input/input.h"

namespace platform {
namespace {

// Splits a line into words; a double-quoted word may hold spaces. "#" outside quotes ends the line.
bool Words(std::string_view line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    // A quote opens a quoted word only at the start of a word; later in a word it is an ordinary
    // character. An empty pair of quotes still yields an (empty) word, and text right after the
    // closing quote begins a new word.
    if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "a quoted word is not closed";
        return false;
      }
      word = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') word.push_back(line[i++]);
    }
    out.push_back(word);
  }
  return true;
}

// Reads one coordinate and notes its unit: "0.5" and "50%" both give 0.5 with `pixels` false,
// while "640px" gives 640 with `pixels` true. The suffix is cut off first so that ParseFloat sees
// only the number.
bool ParseCoordinate(const std::string& word, float& value, bool& pixels, std::string& error) {
  std::string_view w = word;
  pixels = false;
  float scale = 1.0f;
  if (EndsWith(w, "px")) {
    pixels = true;
    w.remove_suffix(2);
  } else if (EndsWith(w, "%")) {
    scale = 0.01f;
    w.remove_suffix(1);
  }
  if (!ParseFloat(w, value)) {
    error = "expected a position (a screen fraction 0..1, a percentage such as 50% or pixels such as 640px), found \"" + word + "\"";
    return false;
  }
  value *= scale;
  // Checked after scaling, so the limit for percentages is 100%.
  if (!pixels && (value < 0.0f || value > 1.0f)) {
    error = "position \"" + word + "\" is outside the screen (fractions run 0..1; write px for pixels)";
    return false;
  }
  // Pixels have no upper limit here, because the screen size is not consulted until Feed.
  if (pixels && value < 0.0f) {
    error = "position \"" + word + "\" is negative";
    return false;
  }
  return true;
}

// Reads w[at] and w[at + 1] without a bounds check, so callers run WordCount first. The axes carry
// separate units: "50% 100px" is a valid point.
bool ParsePoint(const std::vector<std::string>& w, size_t at, ScriptedInput::Point& p, std::string& error) {
  return ParseCoordinate(w[at], p.x, p.xPixels, error) && ParseCoordinate(w[at + 1], p.y, p.yPixels, error);
}

// The minimum of 1 puts a release at least one frame after its press.
bool ParseCount(const std::string& word, const char* what, int& out, std::string& error) {
  if (!ParseInt(word, out) || out < 1) {
    error = std::string("expected ") + what + " (a whole number of at least 1), found \"" + word + "\"";
    return false;
  }
  return true;
}

// Starts from a copy of b to take over its unit flags, then blends the bare numbers. That is
// meaningful only when a and b share units on each axis, which ParseDrag checks beforehand.
ScriptedInput::Point Lerp(const ScriptedInput::Point& a, const ScriptedInput::Point& b, float t) {
  ScriptedInput::Point p = b;
  p.x = a.x + (b.x - a.x) * t;
  p.y = a.y + (b.y - a.y) * t;
  return p;
}

// A gesture of one finger, before finger ids are given out.
struct Gesture {
  uint64_t start = 0, end = 0;  // frame of the down and of the up
  std::vector<ScriptedInput::Event> events;
};


using Event = ScriptedInput::Event;

// What the lines of a script come to: events that need no finger, and touch gestures in script order.
struct ParsedScript {
  std::vector<Event> plain;
  std::vector<Gesture> gestures;
};

// The words after "at FRAME": the action and its arguments. False with `error` set on a bad line.
bool WordCount(const std::vector<std::string>& w, size_t minWords, size_t maxWords, const char* usage,
               std::string& error) {
  // The limits count the whole line, including "at", the frame and the action, so "tap X Y" needs
  // 5 words. w[2] must exist; ParseLine makes sure of it.
  if (w.size() >= minWords && w.size() <= maxWords) return true;
  error = std::string("\"") + w[2] + "\" takes: " + usage;
  return false;
}

// "tap X Y", "hold X Y FRAMES" (a finger), "click X Y" (the mouse).
bool ParsePress(const std::vector<std::string>& w, const Event& base, ParsedScript& out, std::string& error) {
  const std::string& action = w[2];
  const bool hold = action == "hold";
  if (!WordCount(w, hold ? 6 : 5, hold ? 6 : 5, hold ? "X Y FRAMES" : "X Y", error)) return false;
  ScriptedInput::Point p;
  if (!ParsePoint(w, 3, p, error)) return false;
  // A tap is a hold of one frame: down in frame F, up in F + 1.
  int frames = 1;
  if (hold && !ParseCount(w[5], "a number of frames", frames, error)) return false;
  if (action == "click") {
    // The move must be fed before the press, because a button event carries no position and Input
    // uses the last pointer position it was given.
    Event move = base;
    move.kind = Event::Kind::PointerMove;
    move.point = p;
    Event down = move;
    down.kind = Event::Kind::PointerDown;
    Event up = move;
    up.kind = Event::Kind::PointerUp;
    up.frame = base.frame + 1;
    out.plain.push_back(move);
    out.plain.push_back(down);
    out.plain.push_back(up);
    return true;
  }
  Gesture g;
  g.start = base.frame;
  // "at 10 hold 0.5 0.5 30" goes down in frame 10 and up in frame 40.
  g.end = base.frame + static_cast<uint64_t>(frames);
  Event down = base;
  down.kind = Event::Kind::TouchDown;
  down.point = p;
  Event up = down;
  up.kind = Event::Kind::TouchUp;
  up.frame = g.end;
  g.events = {down, up};
  out.gestures.push_back(std::move(g));
  return true;
}

// "drag X1 Y1 X2 Y2 FRAMES": a finger down, a move each frame, up one frame after the last move.
bool ParseDrag(const std::vector<std::string>& w, const Event& base, ParsedScript& out, std::string& error) {
  if (!WordCount(w, 8, 8, "X1 Y1 X2 Y2 FRAMES", error)) return false;
  ScriptedInput::Point a, b;
  int frames = 1;
  if (!ParsePoint(w, 3, a, error) || !ParsePoint(w, 5, b, error) ||
      !ParseCount(w[7], "a number of frames", frames, error))
    return false;
  if (a.xPixels != b.xPixels || a.yPixels != b.yPixels) {
    error = "a drag's two points must use the same units (both fractions or both px)";
    return false;
  }
  Gesture g;
  g.start = base.frame;
  // "at 10 drag 0 0 1 0 4" goes down in frame 10, moves in frames 11 to 14 through x = 0.25, 0.5,
  // 0.75 and 1, and lifts in frame 15. The extra frame keeps the last move apart from the lift.
  g.end = base.frame + static_cast<uint64_t>(frames) + 1;
  Event down = base;
  down.kind = Event::Kind::TouchDown;
  down.point = a;
  g.events.push_back(down);
  // k starts at 1 because the down event already stands at point a; k = frames gives t = 1, the
  // end point.
  for (int k = 1; k <= frames; ++k) {
    Event move = base;
    move.kind = Event::Kind::TouchMove;
    move.frame = base.frame + static_cast<uint64_t>(k);
    move.point = Lerp(a, b, static_cast<float>(k) / static_cast<float>(frames));
    g.events.push_back(move);
  }
  Event up = base;
  up.kind = Event::Kind::TouchUp;
  up.frame = g.end;
  up.point = b;
  g.events.push_back(up);
  out.gestures.push_back(std::move(g));
  return true;
}

// "key NAME [FRAMES]": held for FRAMES frames (1 unless given).
bool ParseKeyPress(const std::vector<std::string>& w, const Event& base, ParsedScript& out, std::string& error) {
  if (!WordCount(w, 4, 5, "NAME [FRAMES]", error)) return false;
  // A key name has to be a single word, so it is written left_shift or in quotes. Unquoted, "key
  // left shift" would read "left" as the left arrow and then reject "shift" as a frame count.
  std::string name = w[3];
  std::replace(name.begin(), name.end(), '_', ' ');
  std::optional<Key> key = KeyFromName(name);
  if (!key) {
    error = "unknown key \"" + w[3] + "\"";
    return false;
  }
  int frames = 1;
  if (w.size() == 5 && !ParseCount(w[4], "a number of frames", frames, error)) return false;
  Event down = base;
  down.kind = Event::Kind::Key;
  down.key = *key;
  down.down = true;
  Event up = down;
  up.down = false;
  // "at 5 key space 3" presses in frame 5 and releases in frame 8.
  up.frame = base.frame + static_cast<uint64_t>(frames);
  out.plain.push_back(down);
  out.plain.push_back(up);
  return true;
}

// "scroll DY": wheel notches.
bool ParseScroll(const std::vector<std::string>& w, const Event& base, ParsedScript& out, std::string& error) {
  if (!WordCount(w, 4, 4, "DY", error)) return false;
  // Negative and fractional amounts are accepted; positive scrolls up, as in FeedScroll.
  float dy = 0.0f;
  if (!ParseFloat(w[3], dy)) {
    error = "expected a number of wheel notches, found \"" + w[3] + "\"";
    return false;
  }
  Event e = base;
  e.kind = Event::Kind::Scroll;
  e.amount = dy;
  out.plain.push_back(e);
  return true;
}

// "at FRAME" or "at +N" (after the previous line's frame). False with `error` set.
bool ParseFrame(const std::string& word, uint64_t previousFrame, uint64_t& frame, std::string& error) {
  int value = 0;
  // "+0" repeats the previous line's frame. A lone "+" falls through to the absolute form and is
  // rejected there.
  if (word.size() > 1 && word[0] == '+') {
    if (!ParseInt(std::string_view(word).substr(1), value) || value < 0) {
      error = "expected a frame offset such as +30, found \"" + word + "\"";
      return false;
    }
    frame = previousFrame + static_cast<uint64_t>(value);
    return true;
  }
  if (!ParseInt(word, value) || value < 0) {
    error = "expected a frame number (0 or more, or +N), found \"" + word + "\"";
    return false;
  }
  // An absolute frame may be earlier than the previous line's, since Parse sorts the events
  // afterwards.
  frame = static_cast<uint64_t>(value);
  return true;
}

// One line into `out`; blank lines add nothing. False with `error` set.
bool ParseLine(std::string_view line, int lineNumber, uint64_t& previousFrame, ParsedScript& out, std::string& error) {
  std::vector<std::string> w;
  if (!Words(line, w, error)) return false;
  if (w.empty()) return true;
  if (w[0] != "at") {
    error = "expected \"at FRAME ACTION ...\", found \"" + w[0] + "\"";
    return false;
  }
  // From here on w[1] and w[2] exist, which the action parsers rely on.
  if (w.size() < 3) {
    error = "expected a frame number and an action after \"at\"";
    return false;
  }
  Event base;
  if (!ParseFrame(w[1], previousFrame, base.frame, error)) return false;
  base.line = lineNumber;
  const std::string& action = w[2];
  bool ok = false;
  if (action == "tap" || action == "hold" || action == "click") ok = ParsePress(w, base, out, error);
  else if (action == "drag") ok = ParseDrag(w, base, out, error);
  else if (action == "key") ok = ParseKeyPress(w, base, out, error);
  else if (action == "scroll") ok = ParseScroll(w, base, out, error);
  else error = "unknown action \"" + action + "\" (expected tap, hold, drag, click, key or scroll)";
  // The next "+N" counts from this line's start, not from the end of its gesture: after "at 10
  // hold 0.5 0.5 30", "at +5" begins in frame 15 while that finger is still down.
  if (ok) previousFrame = base.frame;
  return ok;
}

// Finger ids: in order of the down frame, the lowest id whose previous gesture has lifted before it.
void AssignFingers(std::vector<Gesture>& gestures) {
  // Sorts indices rather than the gestures, which stay in script order; gestures that start in the
  // same frame receive ids in script order.
  std::vector<size_t> order(gestures.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return gestures[a].start < gestures[b].start; });
  std::vector<uint64_t> busyUntil;  // per finger id: the frame of its last up
  std::vector<bool> used;
  for (size_t gi : order) {
    Gesture& g = gestures[gi];
    int id = -1;
    // The comparison is strict, so a finger never lifts and lands again in one frame, where line
    // order could put the new down before the old up. Taps at frames 10 and 11 use fingers 0 and
    // 1, because the first lifts in 11; a tap at 12 gets finger 0 again.
    for (size_t f = 0; f < busyUntil.size(); ++f)
      if (!used[f] || busyUntil[f] < g.start) {
        id = static_cast<int>(f);
        break;
      }
    if (id < 0) {
      id = static_cast<int>(busyUntil.size());
      busyUntil.push_back(0);
      used.push_back(false);
    }
    busyUntil[static_cast<size_t>(id)] = g.end;
    used[static_cast<size_t>(id)] = true;
    for (Event& e : g.events) e.finger = id;
  }
}

}  // namespace

bool ScriptedInput::Parse(std::string_view text, const std::string& sourceName, std::vector<std::string>* errors) {
  ParsedScript parsed;
  std::vector<std::string> found;
  uint64_t previousFrame = 0;
  int lineNumber = 0;
  size_t pos = 0;
  // With <=, text that is empty or ends in a newline yields one last blank line, which adds
  // nothing. At the end of the text `pos` becomes size + 1 and the loop stops.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // A bad line does not stop the loop, so one run reports the errors of the whole script.
    std::string error;
    if (!ParseLine(line, lineNumber, previousFrame, parsed, error))
      found.push_back(sourceName + ":" + std::to_string(lineNumber) + ": " + error);
  }
  // Returns before events_ and next_ are touched, so a failed parse leaves the previously loaded
  // script and its replay position as they were.
  if (!found.empty()) {
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return false;
  }

  AssignFingers(parsed.gestures);
  // Every event in frame order; within a frame, in the order of the script lines, downs of a line
  // before its ups.
  std::vector<Event> all;
  for (const Gesture& g : parsed.gestures) all.insert(all.end(), g.events.begin(), g.events.end());
  all.insert(all.end(), parsed.plain.begin(), parsed.plain.end());
  // The sort must be stable: a click's move and press have the same frame and line, and only their
  // insertion order keeps the move first.
  std::stable_sort(all.begin(), all.end(), [](const Event& a, const Event& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    return a.line < b.line;
  });
  events_ = std::move(all);
  next_ = 0;
  return true;
}

bool ScriptedInput::Load(const std::string& path, std::vector<std::string>* errors) {
  // Binary mode leaves line endings as they are; Words skips the carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errors) errors->push_back(path + ": cannot be read");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The path serves as the source name, so messages read "path:line: error".
  return Parse(ss.str(), path, errors);
}

void ScriptedInput::Feed(Input& input, uint64_t frameNumber) {
  const float w = static_cast<float>(input.screenWidth());
  const float h = static_cast<float>(input.screenHeight());
  // On a 1280 x 720 screen the fractions (0.5, 0.25) become (640, 180), measured from the
  // bottom-left; px values pass through unscaled.
  auto pixels = [&](const Point& p) { return Vec2{p.xPixels ? p.x : p.x * w, p.yPixels ? p.y : p.y * h}; };
  // An event is fed once, at the first call whose frame number reaches it. If calls skip frames,
  // the overdue events are fed together in order, and Input spreads repeated changes of one
  // finger, button or key over the following frames.
  while (next_ < events_.size() && events_[next_].frame <= frameNumber) {
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Event::Kind::TouchDown: input.FeedTouch(e.finger, TouchAction::Down, pixels(e.point)); break;
      case Event::Kind::TouchMove: input.FeedTouch(e.finger, TouchAction::Move, pixels(e.point)); break;
      case Event::Kind::TouchUp: input.FeedTouch(e.finger, TouchAction::Up, pixels(e.point)); break;
      case Event::Kind::PointerMove: input.FeedPointerMove(pixels(e.point)); break;
      case Event::Kind::PointerDown: input.FeedPointerButton(0, true); break;
      case Event::Kind::PointerUp: input.FeedPointerButton(0, false); break;
      case Event::Kind::Key: input.FeedKey(e.key, e.down); break;
      case Event::Kind::Scroll: input.FeedScroll(e.amount); break;
    }
  }
}

}  // namespace platform
