#pragma once
// BotEyes: what the autoplay bot sees of the game, read from the scene and the interface the way a
// player's eyes would take it in: the buttons on the screen with their labels and where a finger can
// press them, the view (which camera shows the world, where it looks, how far it is zoomed), the living
// targets (hit zones tagged "Animal", grouped by animal, with the head zones marked), what lies under the
// crosshair, the look pad, the scope's zoom slider, and the level's hints (BotHint) in the content.
// Buttons are known by their labels, as a player knows them ("FIRE", "SCOPE", "GO"), never by the
// operations bound to them.
// Like a player who knows what is on the screen without searching it anew each moment, the eyes keep a
// list of the scene's cameras, buttons, pads, sliders and hints (shown or not) and look the scene over
// again every kLookAroundFrames frames (LookAround); whether each is shown is read every time.
// Relies on: the engine's scene lookups, UiSystem layout and hit tests, Camera, Collider bounds and
// physics rays, the interface's Button, Slider, TouchPad and Text, and the level's BotHint (pure data).
// Never: changes anything, calls a game component, or reads the game's own state (no GameManager,
// Gun or carmove fields).
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/ref.h"
#include "platform/ui/rect.h"

namespace platform {
class Button;
class Camera;
class Collider;
class Engine;
class SceneObject;
class Slider;
class TouchPad;
class BotHint;
}  // namespace platform

namespace app::bot {

// A button on the screen.
struct SeenButton {
  platform::SceneObject* object = nullptr;
  std::string label;             // its label as shown (the first text at or below it), upper case, trimmed
  platform::Rect rect;           // pixels, origin bottom-left
  bool reachable = false;        // a finger pressing `pressPoint` reaches this button
  platform::Vec2 pressPoint;     // where to press it (the centre when nothing covers it)
  std::string coveredBy;         // the name of what covers its centre, when that is not the button
};

// One hit zone of a living target.
struct SeenZone {
  platform::Collider* collider = nullptr;
  platform::Vec3 center;         // world position of its bounds' centre
  float radius = 0.0f;           // world units: half the smallest edge of its bounds
  bool head = false;             // a head or neck zone, by its name
};

// A living target: the hit zones under one animal.
struct SeenTarget {
  platform::SceneObject* root = nullptr;  // the animal (the nearest ancestor tagged "Animals", else the zone's parent)
  std::vector<SeenZone> zones;
  float distance = 0.0f;                  // world units from the eye to its nearest zone
  // The zone to aim at: the nearest head zone, else the largest zone.
  [[nodiscard]] const SeenZone& AimZone() const;
};

// A special shot a level's content asks for (BotHint).
struct SeenHint {
  platform::SceneObject* hintObject = nullptr;
  platform::SceneObject* target = nullptr;
  platform::Vec3 aimPoint;       // world position to put the crosshair on
  float radius = 0.25f;          // world units the crosshair may be off (the target's size)
  int order = 0;
  int shots = 0;                 // 0: until done
};

// The view the world is seen through.
struct SeenView {
  platform::Camera* camera = nullptr;  // null: no camera shows the world
  bool playerView = false;             // it is the player's own camera (no cutscene, replay or overview)
  platform::Vec3 position, forward, right, up;
  float fieldOfView = 60.0f;           // vertical, degrees
};

class BotEyes {
 public:
  static constexpr int kLookAroundFrames = 15;

  // The player's object is the one tagged `playerTag`.
  explicit BotEyes(platform::Engine& engine, std::string playerTag = "Player");

  // Looks the scene over again for cameras, buttons, pads, sliders and hints (new objects, removed ones).
  void LookAround();

  // Every button shown and accepting presses, in the interface's drawing order.
  [[nodiscard]] std::vector<SeenButton> Buttons() const;

  [[nodiscard]] SeenView View() const;

  // Living targets, nearest first, measured from `eye`.
  [[nodiscard]] std::vector<SeenTarget> LivingTargets(const platform::Vec3& eye) const;
  // Active hints whose target is still there, by order.
  [[nodiscard]] std::vector<SeenHint> Hints() const;

  // The first thing along the view's axis, skipping the player's own body and carcasses (a shot passes
  // through both); null when the ray meets nothing.
  [[nodiscard]] platform::Collider* UnderCrosshair(const SeenView& view) const;
  // True when `collider` is a living target's hit zone.
  [[nodiscard]] static bool IsLivingZone(const platform::Collider& collider);

  // The shown look pad: the touch pad writing the button `buttonName`.
  struct Pad {
    platform::SceneObject* object = nullptr;
    platform::Rect rect;
  };
  [[nodiscard]] Pad LookPad(const std::string& buttonName) const;
  // Whether something is drawn over `object` at `pixels` (an image shown after it, not part of it, not
  // see-through): the rifle's wait indicator dims the fire button this way.
  [[nodiscard]] bool DrawnOver(const platform::SceneObject& object, platform::Vec2 pixels) const;
  // Whether a finger going down at `pixels` lands on `object` (or something inside it).
  [[nodiscard]] bool PressLandsOn(const platform::SceneObject& object, platform::Vec2 pixels) const;

  // The shown vertical slider that accepts presses (the scope's zoom), or null.
  [[nodiscard]] platform::Slider* ZoomSlider() const;

  [[nodiscard]] platform::SceneObject* Player() const;

 private:
  void FindPressPoint(SeenButton& b) const;
  platform::Engine* engine_;
  std::string playerTag_;
  std::vector<platform::Ref<platform::Camera>> cameras_;
  std::vector<platform::Ref<platform::Button>> buttons_;
  std::vector<platform::Ref<platform::TouchPad>> pads_;
  std::vector<platform::Ref<platform::Slider>> sliders_;
  std::vector<platform::Ref<platform::BotHint>> hints_;
};

// Upper case with the surrounding blanks removed (how labels are compared).
[[nodiscard]] std::string NormalizeLabel(const std::string& text);

}  // namespace app::bot
