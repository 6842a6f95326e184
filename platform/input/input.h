#pragma once
// Input: the frame's touches, pointer (mouse), keys, named axes and buttons, and the virtual buttons and
// axes that the on-screen touch-input layer (platform/ui: TouchPad, Joystick) sets.
//
// Events are fed between frames by the front end, the scripted-input player or a test (FeedTouch,
// FeedPointerMove, FeedPointerButton, FeedScroll, FeedKey); BeginFrame, called first thing every frame,
// turns them into the frame's state, which then stays the same for the whole frame.
//
// Screen coordinates are pixels with the origin at the BOTTOM-LEFT corner of the screen, x to the right,
// y up (front ends whose windows count from the top flip y: y = height - windowY).
//
// Nothing is lost between frames: a finger, mouse button or key changes state at most once per frame, so
// a press and release that both arrive between two frames are seen as a press in one frame and a release
// in the next; later events of that finger, button or key wait for the following frame in order.
//
// Touches and the mouse meet in two optional ways:
//  - mouse emulates touch (off by default; the desktop front end turns it on): the primary mouse button
//    and drags also appear as a touch with finger id kPointerFingerId, so touch-driven game code (the look
//    pad) works with a mouse;
//  - touches drive the pointer (on by default): when no mouse event arrived this frame, the first touch
//    moves the pointer and presses its primary button, so pointer-driven game code (swipes, "Mouse X")
//    works on a phone.
// Main thread only; never blocks; knows nothing of the interface or the game.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/keys.h"

namespace platform {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
enum class TouchAction : uint8_t { Down, Move, Up, Cancel };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // pixels, origin bottom-left
  Vec2 deltaPosition;  // pixels moved since the last frame (zero in the frame it began)
  Vec2 startPosition;  // pixels, where the finger went down
  bool fromPointer = false;  // the mouse, emulating a touch
};

class Input {
 public:
  static constexpr int kPointerFingerId = 100;  // finger id of the mouse when it emulates a touch
  static constexpr int kMouseButtons = 3;       // 0 primary, 1 secondary, 2 middle

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- Feeding (between frames) ---
  void FeedTouch(int fingerId, TouchAction action, Vec2 pixels);
  void FeedPointerMove(Vec2 pixels);
  void FeedPointerButton(int button, bool down);  // at the last fed pointer position
  void FeedScroll(float notches);                 // wheel notches; positive = away from the user (up)
  void FeedKey(Key key, bool down);
  // False (and nothing fed) when no key has that name.
  bool FeedKey(std::string_view keyName, bool down);
  // The window lost focus: every finger is cancelled and every button and key released (next frame).
  void ReleaseAll();

  // Takes the events fed since the last frame as this frame's state. Called by the frame loop.
  void BeginFrame();
  [[nodiscard]] uint64_t frameCount() const noexcept { return frames_; }  // BeginFrame calls so far

  // --- Settings ---
  // Screen size in pixels (scripts given in screen fractions use it). Default 1280 x 720.
  void SetScreenSize(int width, int height);
  [[nodiscard]] int screenWidth() const noexcept { return screenWidth_; }
  [[nodiscard]] int screenHeight() const noexcept { return screenHeight_; }
  void SetMouseEmulatesTouch(bool on) noexcept { mouseEmulatesTouch_ = on; }
  [[nodiscard]] bool mouseEmulatesTouch() const noexcept { return mouseEmulatesTouch_; }
  void SetTouchesDrivePointer(bool on) noexcept { touchesDrivePointer_ = on; }
  // "Mouse X" / "Mouse Y" per pixel of pointer movement (default 0.1).
  void SetMouseAxisScale(float perPixel) noexcept { mouseAxisScale_ = perPixel; }
  // Named buttons: "Jump" = Space, "Fire1" = Left Ctrl or the primary mouse button, "Fire2" = Left Alt or
  // the secondary one, "Fire3" = Left Shift or the middle one, "Submit" = Return, "Cancel" = Escape.
  // MapButton adds a key to a name (creating the name); mouseButton -1 means none.
  void MapButton(const std::string& name, Key key);
  void MapButtonToMouse(const std::string& name, int mouseButton);

  // --- Touches (in the order they began) ---
  [[nodiscard]] const std::vector<Touch>& touches() const noexcept { return touches_; }
  [[nodiscard]] int touchCount() const noexcept { return static_cast<int>(touches_.size()); }
  // The touch at `index` (0..touchCount()-1); outside that range a still, finger -1 touch (and a log line).
  [[nodiscard]] const Touch& GetTouch(int index) const;
  // The touch of this finger in this frame, or null.
  [[nodiscard]] const Touch* FindTouch(int fingerId) const noexcept;

  // --- Pointer ---
  [[nodiscard]] Vec2 mousePosition() const noexcept { return pointer_.position; }  // pixels
  [[nodiscard]] Vec2 mouseDelta() const noexcept { return pointer_.delta; }        // pixels this frame
  [[nodiscard]] float mouseScrollDelta() const noexcept { return pointer_.scroll; } // notches this frame
  [[nodiscard]] bool GetMouseButton(int button) const noexcept;
  [[nodiscard]] bool GetMouseButtonDown(int button) const noexcept;
  [[nodiscard]] bool GetMouseButtonUp(int button) const noexcept;
  // True when this frame's pointer state came from the first touch rather than from a mouse.
  [[nodiscard]] bool pointerDrivenByTouch() const noexcept { return pointer_.fromTouch; }

  // --- Keys ---
  [[nodiscard]] bool GetKey(Key key) const noexcept { return keys_[Index(key)].held; }
  [[nodiscard]] bool GetKeyDown(Key key) const noexcept { return keys_[Index(key)].down; }
  [[nodiscard]] bool GetKeyUp(Key key) const noexcept { return keys_[Index(key)].up; }
  // By name; an unknown name reads false and is reported once.
  [[nodiscard]] bool GetKey(std::string_view keyName) const;
  [[nodiscard]] bool GetKeyDown(std::string_view keyName) const;
  [[nodiscard]] bool GetKeyUp(std::string_view keyName) const;
  [[nodiscard]] bool anyKey() const noexcept;
  [[nodiscard]] bool anyKeyDown() const noexcept;
  // The device's back key (Escape) went down this frame.
  [[nodiscard]] bool BackKeyDown() const noexcept { return GetKeyDown(Key::Escape); }

  // --- Axes and buttons by name ---
  // "Mouse X", "Mouse Y": pointer movement this frame x the mouse axis scale; "Mouse ScrollWheel": wheel
  // notches x 0.1 (positive up); "Horizontal": A / Left = -1, D / Right = +1; "Vertical": S / Down = -1,
  // W / Up = +1 (keys are not smoothed: GetAxis equals GetAxisRaw). Virtual axes of the same name add to
  // these, and "Horizontal" / "Vertical" stay within [-1, 1]. A name that is neither built in nor a
  // registered virtual axis reads 0 and is reported once.
  [[nodiscard]] float GetAxis(std::string_view name) const;
  [[nodiscard]] float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
  // Mapped keys and mouse buttons, or a virtual button of that name, held / went down / went up.
  [[nodiscard]] bool GetButton(std::string_view name) const;
  [[nodiscard]] bool GetButtonDown(std::string_view name) const;
  [[nodiscard]] bool GetButtonUp(std::string_view name) const;

  // --- Virtual buttons and axes (the touch-input layer) ---
  // Registration makes a name known (reads 0 / false rather than being reported). Values are set every
  // frame after BeginFrame (which clears them), so a source that stops setting them reads released / 0.
  void RegisterVirtualButton(const std::string& name);
  void RegisterVirtualAxis(const std::string& name);
  void SetVirtualButton(const std::string& name, bool held);  // held this frame (ORed over sources)
  void AddVirtualAxis(const std::string& name, float value);  // summed over sources this frame
  [[nodiscard]] bool HasVirtualButton(std::string_view name) const;
  [[nodiscard]] bool HasVirtualAxis(std::string_view name) const;

  // --- The system pointer ---
  // A request, renewed every frame it holds (BeginFrame clears it), to hide the desktop's pointer; the
  // front end reads it after the frame. Phones have no pointer and ignore it.
  void HideCursorThisFrame() noexcept { cursorHidden_ = true; }
  [[nodiscard]] bool cursorHidden() const noexcept { return cursorHidden_; }

 private:
  struct Event {
    enum class Kind : uint8_t { Touch, PointerMove, PointerButton, Scroll, Key, ReleaseAll } kind;
    int id = 0;  // finger, mouse button or key
    TouchAction action = TouchAction::Down;
    bool down = false;
    Vec2 position;
    float amount = 0.0f;
  };
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  struct PointerState {
    Vec2 position, delta;
    float scroll = 0.0f;
    std::array<ButtonState, kMouseButtons> buttons{};
    bool fromTouch = false;
  };
  struct NamedButton {
    std::vector<Key> keys;
    int mouseButton = -1;
  };
  struct VirtualButton {
    bool held = false, heldLastFrame = false;
  };

  static size_t Index(Key k) noexcept { return static_cast<size_t>(k); }
  Touch* FindMutable(int fingerId) noexcept;
  // What one frame's events changed so far, so that a second change of the same thing waits a frame.
  struct FrameChanges;
  void ApplyEvents(std::vector<Event>& events);
  void ApplyTouch(const Event& e, FrameChanges& changes);
  void ApplyPointerMove(const Event& e, FrameChanges& changes);
  void ApplyPointerButton(const Event& e, FrameChanges& changes);
  void ApplyKey(const Event& e, FrameChanges& changes);
  [[nodiscard]] std::vector<Event> ReleasesOfEverythingHeld() const;
  // A named or virtual button, read through `virtualTest`, `keyTest` and `mouseTest` (held, down or up).
  template <class VirtualTest, class KeyTest, class MouseTest>
  [[nodiscard]] bool ReadButton(std::string_view name, VirtualTest virtualTest, KeyTest keyTest,
                                MouseTest mouseTest) const;
  void DrivePointerFromTouches(bool pointerEventThisFrame);
  void ReportUnknown(const char* what, std::string_view name) const;
  [[nodiscard]] bool KeyByName(std::string_view name, const ButtonState** out) const;
  [[nodiscard]] const NamedButton* FindNamed(std::string_view name) const;
  [[nodiscard]] const VirtualButton* FindVirtualButton(std::string_view name) const;

  std::vector<Event> fed_;    // since the last frame
  std::vector<Event> carry_;  // waiting for a later frame
  std::vector<Touch> touches_;
  PointerState pointer_;
  std::array<ButtonState, kKeyCount> keys_{};
  std::unordered_map<std::string, NamedButton> named_;
  std::unordered_map<std::string, VirtualButton> virtualButtons_;
  std::map<std::string, float, std::less<>> virtualAxes_;  // looked up by string_view without a copy
  mutable std::unordered_set<std::string> reported_;

  Vec2 fedPointerPosition_;   // where the mouse was at the last fed event (for button events)
  bool fedPrimaryDown_ = false;
  int pointerFinger_ = -1;    // the touch driving the pointer, -1 for none
  bool pointerFingerValid_ = false;
  int screenWidth_ = 1280, screenHeight_ = 720;
  bool mouseEmulatesTouch_ = false;
  bool touchesDrivePointer_ = true;
  float mouseAxisScale_ = 0.1f;
  uint64_t frames_ = 0;
  bool cursorHidden_ = false;
};

}  // namespace platform
