/*
 * Turns raw touch, mouse, scroll and key events into per-frame state that game code polls. The
 * Feed calls only queue; BeginFrame clears the last frame's edges, then applies the events carried
 * over, followed by the new ones. An event that would hide a press or release from the same frame
 * waits in carry_ for the next one, so a quick tap is still seen. A mouse can act as a touch and a
 * touch can drive the pointer. Virtual buttons and axes bypass the queue: BeginFrame resets them,
 * so they must be set again after it.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace platform {

// Default names. MapButton adds further keys to a name, while MapButtonToMouse replaces its single
// mouse button.
Input::Input() {
  MapButton("Jump", Key::Space);
  MapButton("Fire1", Key::LeftControl);
  MapButtonToMouse("Fire1", 0);
  MapButton("Fire2", Key::LeftAlt);
  MapButtonToMouse("Fire2", 1);
  MapButton("Fire3", Key::LeftShift);
  MapButtonToMouse("Fire3", 2);
  MapButton("Submit", Key::Return);
  MapButton("Cancel", Key::Escape);
}

Input::~Input() = default;

// ---------------------------------------------------------------------------------------------------
// Feeding

void Input::FeedTouch(int fingerId, TouchAction action, Vec2 pixels) {
  Event e{Event::Kind::Touch};
  e.id = fingerId;
  e.action = action;
  e.position = pixels;
  fed_.push_back(e);
}

void Input::FeedPointerMove(Vec2 pixels) {
  Event e{Event::Kind::PointerMove};
  e.position = pixels;
  fed_.push_back(e);
  // Tracks the pointer as fed, which runs ahead of pointer_ until BeginFrame. Button events arrive
  // without a position and take it from here.
  fedPointerPosition_ = pixels;
  if (mouseEmulatesTouch_ && fedPrimaryDown_) FeedTouch(kPointerFingerId, TouchAction::Move, pixels);
}

void Input::FeedPointerButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) {
    LogWarning("input: mouse button %d ignored (0 to %d are known)", button, kMouseButtons - 1);
    return;
  }
  Event e{Event::Kind::PointerButton};
  e.id = button;
  e.down = down;
  e.position = fedPointerPosition_;
  fed_.push_back(e);
  // Only a real change of the button makes a touch event, so a repeated press does not put the
  // emulated finger down twice.
  if (button == 0 && mouseEmulatesTouch_ && down != fedPrimaryDown_)
    FeedTouch(kPointerFingerId, down ? TouchAction::Down : TouchAction::Up, fedPointerPosition_);
  if (button == 0) fedPrimaryDown_ = down;
}

void Input::FeedScroll(float notches) {
  Event e{Event::Kind::Scroll};
  e.amount = notches;
  fed_.push_back(e);
}

void Input::FeedKey(Key key, bool down) {
  if (key == Key::None || key == Key::Count) return;
  Event e{Event::Kind::Key};
  e.id = static_cast<int>(key);
  e.down = down;
  fed_.push_back(e);
}

// False means that the name is unknown and nothing was queued.
bool Input::FeedKey(std::string_view keyName, bool down) {
  std::optional<Key> k = KeyFromName(keyName);
  if (!k) return false;
  FeedKey(*k, down);
  return true;
}

void Input::ReleaseAll() {
  // Queued as a marker, because what is held at this point is known only once the events fed
  // before it have been applied.
  fed_.push_back(Event{Event::Kind::ReleaseAll});
  // Lets the next press count as a change, so that it starts a new emulated touch.
  fedPrimaryDown_ = false;
}

// ---------------------------------------------------------------------------------------------------
// The frame

Touch* Input::FindMutable(int fingerId) noexcept {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Touch& Input::GetTouch(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < touches_.size()) return touches_[static_cast<size_t>(index)];
  // Static, so that the returned reference outlives the call. Finger -1 and Canceled mark it as no
  // live touch.
  static const Touch kNone{-1, TouchPhase::Canceled, {}, {}, {}, false};
  LogWarning("input: touch %d asked for, %d touches this frame", index, touchCount());
  return kNone;
}

// The result points into touches_, so do not keep it past the next BeginFrame, which erases and
// appends entries.
const Touch* Input::FindTouch(int fingerId) const noexcept {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  ++frames_;
  // Fingers lifted last frame leave; everyone else starts the frame still.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  // These stayed in the list for one full frame so that the game
                                  // could see the phase.
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pointer_.delta = {};
  pointer_.scroll = 0.0f;
  cursorHidden_ = false;
  for (ButtonState& b : pointer_.buttons) b.down = b.up = false;
  for (ButtonState& k : keys_) k.down = k.up = false;
  for (auto& [name, vb] : virtualButtons_) {
    // Virtual buttons store no edges; comparing this copy with held gives them.
    vb.heldLastFrame = vb.held;
    vb.held = false;
  }
  for (auto& [name, value] : virtualAxes_) value = 0.0f;

  std::vector<Event> events;
  // Empties carry_ first, since ApplyEvents may fill it again. Carried events go ahead of the new
  // ones to keep the order in which they were fed.
  events.swap(carry_);
  events.insert(events.end(), fed_.begin(), fed_.end());
  fed_.clear();
  ApplyEvents(events);
}

// Bookkeeping for one ApplyEvents run. Once an event of a finger or key is deferred, later ones
// for it are deferred too, which keeps their order. Pointer moves and all mouse buttons share one
// flag, because where a click lands depends on the moves around it.
struct Input::FrameChanges {
  std::unordered_map<int, TouchPhase> fingerChange;  // Began, Moved, Ended or Canceled this frame
  std::unordered_set<int> fingerDeferred;
  std::array<bool, kMouseButtons> buttonChanged{};
  bool pointerDeferred = false;
  bool pointerEvent = false;
  std::array<bool, kKeyCount> keyChanged{};
  std::array<bool, kKeyCount> keyDeferred{};
};

void Input::ApplyEvents(std::vector<Event>& list) {
  FrameChanges changes;
  std::unordered_map<int, Vec2> lastPositions;
  // Taken before the events are applied, so several moves add up: from x = 10 to 14 to 20 gives a
  // delta of 10.
  for (const Touch& t : touches_) lastPositions[t.fingerId] = t.position;
  const Vec2 lastPointer = pointer_.position;

  // Made only when there are events: even an empty deque allocates, and most frames have none.
  std::optional<std::deque<Event>> pending;
  if (!list.empty()) pending.emplace(list.begin(), list.end());
  while (pending && !pending->empty()) {
    std::deque<Event>& queue = *pending;
    Event e = queue.front();
    queue.pop_front();
    switch (e.kind) {
      case Event::Kind::Touch: ApplyTouch(e, changes); break;
      case Event::Kind::PointerMove: ApplyPointerMove(e, changes); break;
      case Event::Kind::PointerButton: ApplyPointerButton(e, changes); break;
      case Event::Kind::Scroll:
        pointer_.scroll += e.amount;
        changes.pointerEvent = true;
        break;
      case Event::Kind::Key: ApplyKey(e, changes); break;
      case Event::Kind::ReleaseAll: {
        // Expands into releases of everything held at this point, handled in order right here.
        const std::vector<Event> releases = ReleasesOfEverythingHeld();
        // Goes to the front so that events fed after ReleaseAll are still handled after the
        // releases. A release of something pressed this same frame is deferred like any other.
        queue.insert(queue.begin(), releases.begin(), releases.end());
        break;
      }
    }
  }

  for (Touch& t : touches_) {
    auto it = lastPositions.find(t.fingerId);
    // A finger new this frame gets zero instead of a jump from the origin.
    t.deltaPosition = (it == lastPositions.end() || t.phase == TouchPhase::Began) ? Vec2{} : t.position - it->second;
  }
  // Movement from mouse events; DrivePointerFromTouches replaces it when a finger is in charge.
  pointer_.delta = pointer_.position - lastPointer;
  pointer_.fromTouch = false;
  DrivePointerFromTouches(changes.pointerEvent);
}

// Applies one touch event or defers it. Down, Move and Up fed together take two frames: the first
// shows Began and carries the other two, the second applies the Move and then the Up, and shows
// Ended at the final position.
void Input::ApplyTouch(const Event& e, FrameChanges& changes) {
  if (changes.fingerDeferred.count(e.id)) {
    carry_.push_back(e);
    return;
  }
  Touch* t = FindMutable(e.id);
  auto change = changes.fingerChange.find(e.id);
  const bool began = change != changes.fingerChange.end() && change->second == TouchPhase::Began;
  const bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
  auto defer = [&] {
    changes.fingerDeferred.insert(e.id);
    carry_.push_back(e);
  };
  if (e.action == TouchAction::Down) {
    // The lifted finger's entry stays until the next BeginFrame. Waiting for that keeps a finger
    // id from having two entries in touches_.
    if (ended) {
      defer();
    } else if (t) {  // a second "down" of a finger already down is a move
      if (began) defer();
      else {
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        changes.fingerChange[e.id] = TouchPhase::Moved;
      }
    } else {
      Touch n;
      n.fingerId = e.id;
      n.phase = TouchPhase::Began;
      n.position = n.startPosition = e.position;
      // Marks a touch made from the mouse, so that DrivePointerFromTouches does not feed it back
      // into the pointer.
      n.fromPointer = e.id == kPointerFingerId && mouseEmulatesTouch_;
      touches_.push_back(n);
      changes.fingerChange[e.id] = TouchPhase::Began;
    }
    return;
  }
  if (!t) return;  // a finger nobody put down: nothing to move or lift
  // Applying the event now would overwrite a Began or Ended phase that the game has not seen yet.
  if (began || ended) {
    defer();
    return;
  }
  t->position = e.position;
  t->phase = e.action == TouchAction::Move ? TouchPhase::Moved
             : e.action == TouchAction::Up ? TouchPhase::Ended
                                           : TouchPhase::Canceled;
  changes.fingerChange[e.id] = t->phase;
}

// Moves queue up behind a deferred button event; applied early, they would carry the pointer past
// a click that has not happened yet.
void Input::ApplyPointerMove(const Event& e, FrameChanges& changes) {
  if (changes.pointerDeferred) {
    carry_.push_back(e);
    return;
  }
  pointer_.position = e.position;
  changes.pointerEvent = true;
}

// Allows one change per button and frame. Press, release, press fed together spread over three
// frames, with one edge in each.
void Input::ApplyPointerButton(const Event& e, FrameChanges& changes) {
  const size_t i = static_cast<size_t>(e.id);
  ButtonState& b = pointer_.buttons[i];
  if (changes.pointerDeferred || (changes.buttonChanged[i] && e.down != b.held)) {
    changes.pointerDeferred = true;
    carry_.push_back(e);
    return;
  }
  pointer_.position = e.position;
  changes.pointerEvent = true;
  // No change means no edge, though the position above has still been taken over.
  if (e.down == b.held) return;
  b.held = e.down;
  (e.down ? b.down : b.up) = true;
  changes.buttonChanged[i] = true;
}

// Same rule as for mouse buttons, but deferral is per key, so one key waiting does not hold up the
// others.
void Input::ApplyKey(const Event& e, FrameChanges& changes) {
  const size_t k = static_cast<size_t>(e.id);
  ButtonState& s = keys_[k];
  if (changes.keyDeferred[k] || (changes.keyChanged[k] && e.down != s.held)) {
    changes.keyDeferred[k] = true;
    carry_.push_back(e);
    return;
  }
  // A repeated press of a held key is dropped here, so key repeat gives no second down edge.
  if (e.down == s.held) return;
  s.held = e.down;
  (e.down ? s.down : s.up) = true;
  changes.keyChanged[k] = true;
}

std::vector<Input::Event> Input::ReleasesOfEverythingHeld() const {
  std::vector<Event> releases;
  for (const Touch& t : touches_) {
    // A Cancel for a finger already lifted would be deferred and would hold back that finger's
    // later events with it.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    Event c{Event::Kind::Touch};
    c.id = t.fingerId;
    c.action = TouchAction::Cancel;
    // The current position, so that the release adds no movement.
    c.position = t.position;
    releases.push_back(c);
  }
  for (int b = 0; b < kMouseButtons; ++b)
    if (pointer_.buttons[static_cast<size_t>(b)].held) {
      Event c{Event::Kind::PointerButton};
      c.id = b;
      c.down = false;
      c.position = pointer_.position;
      releases.push_back(c);
    }
  for (int k = 0; k < kKeyCount; ++k)
    if (keys_[static_cast<size_t>(k)].held) {
      Event c{Event::Kind::Key};
      c.id = k;
      c.down = false;
      releases.push_back(c);
    }
  return releases;
}

// Lets one finger act as mouse button 0. The finger is latched when it begins and keeps the
// pointer until it ends or is cancelled; other fingers are ignored meanwhile. Runs after the
// events are applied, because it reads the final phases.
void Input::DrivePointerFromTouches(bool pointerEventThisFrame) {
  if (!touchesDrivePointer_) return;
  bool mouseHeld = false;
  // A button released this frame counts as well, so a finger does not take over in the frame of
  // its up edge.
  for (const ButtonState& b : pointer_.buttons) mouseHeld = mouseHeld || b.held || b.up;
  if (pointerEventThisFrame && !pointerFingerValid_) return;  // a real mouse is in use
  const Touch* driver = pointerFingerValid_ ? FindTouch(pointerFinger_) : nullptr;
  if (!driver) {
    pointerFingerValid_ = false;
    if (mouseHeld) return;
    // Only a finger that begins this frame can take over, so one already resting on the screen
    // does not grab the pointer when the driver lifts.
    for (const Touch& t : touches_)
      if (!t.fromPointer && t.phase == TouchPhase::Began) {
        driver = &t;
        break;
      }
    if (!driver) return;
    pointerFinger_ = driver->fingerId;
    pointerFingerValid_ = true;
  }
  ButtonState& primary = pointer_.buttons[0];
  pointer_.delta = driver->position - pointer_.position;
  // The pointer jumps to a new finger; without this, the jump would show up as movement in "Mouse
  // X" and "Mouse Y".
  if (driver->phase == TouchPhase::Began) pointer_.delta = {};
  pointer_.position = driver->position;
  pointer_.fromTouch = true;
  if (driver->phase == TouchPhase::Began) {
    primary.held = primary.down = true;
  } else if (driver->phase == TouchPhase::Ended || driver->phase == TouchPhase::Canceled) {
    primary.held = false;
    primary.up = true;
    // Frees the latch for a later finger, while the up edge and the last position stay readable
    // this frame.
    pointerFingerValid_ = false;
  }
}

// ---------------------------------------------------------------------------------------------------
// Settings

void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    LogWarning("input: screen size %d x %d ignored", width, height);
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

void Input::MapButton(const std::string& name, Key key) {
  NamedButton& b = named_[name];
  if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) b.keys.push_back(key);
}

void Input::MapButtonToMouse(const std::string& name, int mouseButton) {
  // -1 means no mouse button, which ReadButton skips, so an out-of-range number removes the
  // mapping.
  named_[name].mouseButton = (mouseButton >= 0 && mouseButton < kMouseButtons) ? mouseButton : -1;
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool Input::GetMouseButton(int button) const noexcept {
  return button >= 0 && button < kMouseButtons && pointer_.buttons[static_cast<size_t>(button)].held;
}
bool Input::GetMouseButtonDown(int button) const noexcept {
  return button >= 0 && button < kMouseButtons && pointer_.buttons[static_cast<size_t>(button)].down;
}
bool Input::GetMouseButtonUp(int button) const noexcept {
  return button >= 0 && button < kMouseButtons && pointer_.buttons[static_cast<size_t>(button)].up;
}

// Logs once per kind and name, because queries tend to repeat every frame. The kind is part of the
// key, so a missing axis and a missing button of the same name are both reported.
void Input::ReportUnknown(const char* what, std::string_view name) const {
  std::string key = std::string(what) + ":" + std::string(name);
  if (reported_.insert(key).second) LogWarning("input: no %s named \"%.*s\"", what, static_cast<int>(name.size()), name.data());
}

// Sets *out only when it returns true; the callers test the result before they read through the
// pointer.
bool Input::KeyByName(std::string_view name, const ButtonState** out) const {
  std::optional<Key> k = KeyFromName(name);
  if (!k) {
    ReportUnknown("key", name);
    return false;
  }
  *out = &keys_[Index(*k)];
  return true;
}

bool Input::GetKey(std::string_view keyName) const {
  const ButtonState* s = nullptr;
  return KeyByName(keyName, &s) && s->held;
}
bool Input::GetKeyDown(std::string_view keyName) const {
  const ButtonState* s = nullptr;
  return KeyByName(keyName, &s) && s->down;
}
bool Input::GetKeyUp(std::string_view keyName) const {
  const ButtonState* s = nullptr;
  return KeyByName(keyName, &s) && s->up;
}

// Mouse buttons count too, so a finger driving the pointer also makes this true.
bool Input::anyKey() const noexcept {
  for (const ButtonState& k : keys_)
    if (k.held) return true;
  for (const ButtonState& b : pointer_.buttons)
    if (b.held) return true;
  return false;
}

bool Input::anyKeyDown() const noexcept {
  for (const ButtonState& k : keys_)
    if (k.down) return true;
  for (const ButtonState& b : pointer_.buttons)
    if (b.down) return true;
  return false;
}

// Adds the virtual axis to the built-in one of the same name. Only "Horizontal" and "Vertical" are
// clamped: D held with a virtual 0.8 sums to 1.8 and returns 1. Mouse axes and purely virtual ones
// come back as they are.
float Input::GetAxis(std::string_view name) const {
  float builtIn = 0.0f;
  bool known = true;
  bool clampUnit = false;
  // Two keys for the same side count once, and opposite sides cancel to 0.
  auto keyAxis = [this](Key neg1, Key neg2, Key pos1, Key pos2) {
    float v = 0.0f;
    if (GetKey(neg1) || GetKey(neg2)) v -= 1.0f;
    if (GetKey(pos1) || GetKey(pos2)) v += 1.0f;
    return v;
  };
  if (name == "Mouse X") builtIn = pointer_.delta.x * mouseAxisScale_;
  else if (name == "Mouse Y") builtIn = pointer_.delta.y * mouseAxisScale_;
  else if (name == "Mouse ScrollWheel") builtIn = pointer_.scroll * 0.1f;
  else if (name == "Horizontal") {
    builtIn = keyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow);
    clampUnit = true;
  } else if (name == "Vertical") {
    builtIn = keyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow);
    clampUnit = true;
  } else known = false;

  auto it = virtualAxes_.find(name);
  if (it != virtualAxes_.end()) builtIn += it->second;
  else if (!known) {
    ReportUnknown("axis", name);
    return 0.0f;
  }
  return clampUnit ? Clamp(builtIn, -1.0f, 1.0f) : builtIn;
}

const Input::NamedButton* Input::FindNamed(std::string_view name) const {
  auto it = named_.find(std::string(name));
  return it == named_.end() ? nullptr : &it->second;
}

const Input::VirtualButton* Input::FindVirtualButton(std::string_view name) const {
  auto it = virtualButtons_.find(std::string(name));
  return it == virtualButtons_.end() ? nullptr : &it->second;
}

// Shared lookup behind the three button queries, which differ only in the tests they pass. One
// matching source is enough, so with two mapped keys held, letting go of one reports an up while
// the button still reads as held.
template <class VirtualTest, class KeyTest, class MouseTest>
bool Input::ReadButton(std::string_view name, VirtualTest virtualTest, KeyTest keyTest, MouseTest mouseTest) const {
  const NamedButton* n = FindNamed(name);
  const VirtualButton* v = FindVirtualButton(name);
  if (!n && !v) {
    ReportUnknown("button", name);
    return false;
  }
  if (v && virtualTest(*v)) return true;
  if (n) {
    for (Key k : n->keys)
      if (keyTest(k)) return true;
    if (n->mouseButton >= 0 && mouseTest(n->mouseButton)) return true;
  }
  return false;
}

bool Input::GetButton(std::string_view name) const {
  return ReadButton(
      name, [](const VirtualButton& v) { return v.held; }, [this](Key k) { return GetKey(k); },
      [this](int b) { return GetMouseButton(b); });
}

// The virtual edge compares this frame with the last, so it appears only after SetVirtualButton
// has run for the frame.
bool Input::GetButtonDown(std::string_view name) const {
  return ReadButton(
      name, [](const VirtualButton& v) { return v.held && !v.heldLastFrame; }, [this](Key k) { return GetKeyDown(k); },
      [this](int b) { return GetMouseButtonDown(b); });
}

// Read before this frame's SetVirtualButton calls, a virtual button that is still held would look
// released, since BeginFrame has cleared it.
bool Input::GetButtonUp(std::string_view name) const {
  return ReadButton(
      name, [](const VirtualButton& v) { return !v.held && v.heldLastFrame; }, [this](Key k) { return GetKeyUp(k); },
      [this](int b) { return GetMouseButtonUp(b); });
}

// ---------------------------------------------------------------------------------------------------
// Virtual buttons and axes

void Input::RegisterVirtualButton(const std::string& name) { virtualButtons_.try_emplace(name); }
// Makes the name known, so that GetAxis does not warn about it; registering again keeps the
// current value.
void Input::RegisterVirtualAxis(const std::string& name) { virtualAxes_.try_emplace(name, 0.0f); }

void Input::SetVirtualButton(const std::string& name, bool held) {
  VirtualButton& b = virtualButtons_[name];
  // Several controls may share a name: one reporting false does not undo another's true. Release
  // comes from BeginFrame's reset.
  b.held = b.held || held;
}

// Contributions add up within the frame, and a new name starts from 0.
void Input::AddVirtualAxis(const std::string& name, float value) { virtualAxes_[name] += value; }

bool Input::HasVirtualButton(std::string_view name) const { return FindVirtualButton(name) != nullptr; }
bool Input::HasVirtualAxis(std::string_view name) const { return virtualAxes_.find(name) != virtualAxes_.end(); }

}  // namespace platform
