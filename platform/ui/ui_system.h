#pragma once
// UiSystem: the interface canvases, their layout, hit testing and the dispatch of presses.
//  - Layout: every interface object's screen rectangle follows from its root Canvas (the whole screen,
//    scaled from the canvas's reference units) and the RectTransforms down to it (rect_transform.h).
//  - Layout groups and content size fitters (layout_group.h) place their children before anything is
//    drawn or hit-tested: UpdateLayout runs at the start of ProcessInput, of HitTest and of
//    ForEachDrawable, and whenever code asks (a scroll view measuring its content). It walks the canvases
//    only while some layout component is enabled, and rewrites a RectTransform only when its place changed.
//  - Drawing order: root canvases by sortOrder (lower first; ties in the order they were first
//    enabled); within a canvas, depth first in child order, a parent before its children, so later
//    siblings are on top. Inactive objects and everything below them are skipped.
//  - Hit testing: the topmost raycast target under a point (images and texts with raycastTarget, touch
//    pads, joysticks), skipping what a CanvasGroup with blocksRaycasts false covers and what a RectMask2D
//    clips away.
//  - ProcessInput (each frame, right after Input::BeginFrame): touches and the mouse (unless the mouse is
//    emulating a touch or is being driven by one) are contacts; a contact that begins goes to the
//    handlers above the topmost target under it (pointer_handler.h): buttons click on a release over the
//    same button, sliders and sticks follow the drag, scroll views take drags past the drag threshold.
//    Then the touch pads and joysticks write their virtual buttons and axes into Input, the Input learns
//    the screen size, and the immediate-mode list (gui.h) is cleared for this frame's repaint.
//  - Queries for the front end: ForEachDrawable (images and texts in drawing order with their screen
//    rectangles and colours times the canvas groups' alpha) and guiCommands().
// Screen coordinates are pixels, origin bottom-left. Main thread only. Draws nothing itself.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/ref.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect.h"

namespace platform {

class Input;
class Canvas;
class Component;
class Behaviour;
class SceneObject;
class Image;
class Text;
class Selectable;
class VirtualInputSource;
struct PointerEvent;
class PointerHandler;

struct UiDrawable {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const SceneObject* object = nullptr;
  const Image* image = nullptr;          // Kind::Image: sprite and fill settings
  const Text* text = nullptr;            // Kind::Text: runs() gives the parsed markup
  Rect rect;                             // pixels
  Color color;                           // the graphic's colour, alpha times the canvas groups' alpha
  float groupAlpha = 1.0f;               // the canvas groups' alpha alone (multiply text runs by it)
  float fontSizePixels = 0.0f;           // Kind::Text
  bool clipped = false;                  // draw only inside `clip`
  Rect clip;                             // pixels
  float rotationDegrees = 0.0f;          // counter-clockwise about `pivot`
  Vec2 pivot;                            // pixels
  const Selectable* selectable = nullptr;  // a button, toggle or slider on the same object, if any
  int canvasSortOrder = 0;
};

class UiSystem {
 public:
  static constexpr int kMouseContactId = -1;  // contact id of the mouse when it is not a touch

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Screen size in pixels; the canvases scale their reference units to it. Default 1280 x 720.
  void SetScreenSize(int width, int height);
  [[nodiscard]] int screenWidth() const noexcept { return width_; }
  [[nodiscard]] int screenHeight() const noexcept { return height_; }
  // While blocked (something drawn over the whole interface, such as a full-screen advertisement, takes
  // the touches), ProcessInput sees no contacts: presses under way are cancelled, none begin.
  void SetInputBlocked(bool blocked) noexcept { inputBlocked_ = blocked; }
  // Sends this frame's presses and releases to the interface (buttons, sliders, touch pads).
  void ProcessInput(Input& input);
  // Pixels a contact must move before a scroll view takes it from a button (default 10).
  void SetDragThreshold(float pixels) noexcept { dragThreshold_ = pixels; }

  // --- Layout queries (always from the current state of the objects) ---
  // The object's rectangle in pixels (layout groups applied first); an empty rectangle when it is under no
  // enabled canvas.
  [[nodiscard]] Rect ScreenRectOf(const SceneObject& object) const;
  // Pixels per unit of the object's own anchoredPosition and sizeDelta (its parent's scale).
  [[nodiscard]] Vec2 PixelsPerUnit(const SceneObject& object) const;
  // Pixels per unit of the object's children's numbers (its own scale included).
  [[nodiscard]] Vec2 ChildPixelsPerUnit(const SceneObject& object) const;
  [[nodiscard]] bool RectangleContainsScreenPoint(const SceneObject& object, Vec2 pixels) const {
    return ScreenRectOf(object).Contains(pixels);
  }
  // The root canvas's pixels per reference unit for `object` (1 when it is under no canvas).
  [[nodiscard]] float CanvasScaleOf(const SceneObject& object) const;

  // --- Hit testing ---
  // The object of the topmost raycast target under the point, or null (nothing of the interface there).
  [[nodiscard]] SceneObject* HitTest(Vec2 pixels);
  [[nodiscard]] bool IsOverInterface(Vec2 pixels) { return HitTest(pixels) != nullptr; }

  // --- Drawing ---
  void ForEachDrawable(const std::function<void(const UiDrawable&)>& fn);
  [[nodiscard]] const std::vector<GuiCommand>& guiCommands() const noexcept { return gui_; }
  void AddGuiCommand(GuiCommand command) { gui_.push_back(std::move(command)); }

  // --- Layout groups ---
  // Lays out every enabled layout group and content size fitter now; the number of RectTransforms moved.
  // Const because the queries below run it too (it changes the scene's RectTransforms, not this system's
  // answers): a rectangle asked for is always where the groups put it.
  int UpdateLayout() const;

  // --- Registration (the components call these when enabled and disabled) ---
  void RegisterLayoutComponent(Behaviour& component);
  void UnregisterLayoutComponent(Behaviour& component);
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  void RegisterVirtualSource(Behaviour& source);
  void UnregisterVirtualSource(Behaviour& source);

 private:
  struct Node {
    SceneObject* object = nullptr;
    Rect rect;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    float rotation = 0.0f;
    Vec2 pivot;
    Vec2 childUnits;
    int sortOrder = 0;
  };
  struct Entry {
    size_t node = 0;
    Component* component = nullptr;
  };
  struct Layout {
    std::vector<Node> nodes;
    std::vector<Entry> drawables;  // graphics in drawing order
    std::vector<Entry> targets;    // raycast targets in drawing order
  };
  struct Contact {
    int id = 0;
    Ref<SceneObject> press;  // the object whose press handlers took the press
    Ref<SceneObject> drag;   // the object whose drag handlers get the drags
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = true;
    bool seen = false;
  };
  struct ContactInput;

  void BuildLayout(Layout& out) const;
  void Visit(Layout& out, SceneObject& object, const Node& parent, bool isRoot, Vec2 rootUnits) const;
  [[nodiscard]] std::vector<Canvas*> RootCanvases() const;
  // Walks from the root canvas down to `object`; false when it is under no enabled canvas.
  bool Chain(const SceneObject& object, Rect* rect, Vec2* ownUnits, Vec2* childUnits, float* canvasScale) const;
  [[nodiscard]] const Entry* HitEntry(const Layout& layout, Vec2 p) const;
  const Layout& FrameLayout();
  // The enabled press (or drag) handlers on the object, in component order.
  static std::vector<PointerHandler*> Handlers(const Ref<SceneObject>& object, bool press);
  void Dispatch(const ContactInput& c);
  void Press(const ContactInput& c);
  void EndContact(Contact& contact, const ContactInput& c, bool canceled);

  int width_ = 1280, height_ = 720;
  bool inputBlocked_ = false;
  float dragThreshold_ = 10.0f;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Behaviour>> sources_;
  mutable std::vector<Ref<Behaviour>> layoutComponents_;
  std::vector<Ref<Behaviour>> sourcesScratch_;  // ProcessInput's copy of sources_
  std::vector<Contact> contacts_;
  std::vector<GuiCommand> gui_;
  Layout frameLayout_;  // built at most once per ProcessInput, for its hit tests
  mutable bool frameLayoutBuilt_ = false;
  Layout scratch_;      // storage reused by HitTest and ForEachDrawable
  uint64_t nextRegistration_ = 1;
};

}  // namespace platform
