#pragma once
// Canvas, CanvasGroup and RectMask2D: the interface's roots and the switches that act on whole subtrees.
//   Canvas       a screen-space overlay: its object covers the whole screen, and its reference resolution
//                (interface units) is scaled to the screen. With ScaleWithScreenSize the scale blends the
//                width ratio and the height ratio in log space by matchWidthOrHeight (0 = follow the
//                width, 1 = follow the height, 0.5 = halfway); with ConstantPixelSize it is scaleFactor.
//                Root canvases draw in sortOrder (lower first; ties in the order they were first enabled),
//                a Canvas inside another one is laid out and drawn as part of its parent.
//   CanvasGroup  alpha multiplies the colour alpha of everything below it; interactable false makes the
//                buttons, toggles and sliders below it refuse presses; blocksRaycasts false lets presses
//                pass through everything below it. Nested groups combine unless ignoreParentGroups.
//   RectMask2D   its rectangle clips what lies below it, for drawing (the front end scissors) and for
//                presses alike (scroll views use one on their viewport).
//   Mask         the same rectangular clip, on an object that usually carries the panel's own Image (a
//                carousel's frame, the level list's box); showMaskGraphic false keeps that image from
//                being drawn (it still takes presses, so drags on the empty frame reach the scroll view).
//                Masks nest: a child of a masked object is clipped to both rectangles.
// Canvases register themselves with the UiSystem while enabled; none of these draws anything.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

class Canvas final : public Behaviour {
 public:
  enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };

  Vec2 referenceResolution{1280.0f, 720.0f};  // interface units of the full screen (before matching)
  float matchWidthOrHeight = 0.5f;            // 0..1
  int sortOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;                   // pixels per unit with ConstantPixelSize

  // Pixels per interface unit on a screen of this size.
  [[nodiscard]] float ScaleFor(int screenWidth, int screenHeight) const noexcept;
  // Order among canvases with the same sortOrder (first enabled first).
  [[nodiscard]] uint64_t registrationOrder() const noexcept { return registration_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Canvas>& t);

 private:
  friend class UiSystem;
  uint64_t registration_ = 0;  // 0 until first enabled
};

class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(TypeBuilder<CanvasGroup>& t);
};

class RectMask2D final : public Behaviour {
 public:
  static void Describe(TypeBuilder<RectMask2D>& t);
};

class Mask final : public Behaviour {
 public:
  bool showMaskGraphic = true;

  static void Describe(TypeBuilder<Mask>& t);
};

template <>
struct EnumNames<Canvas::ScaleMode> {
  static inline const std::vector<std::string> names = {"ScaleWithScreenSize", "ConstantPixelSize"};
};

// Whether selectables on `object` may be used, as far as the canvas groups above it say.
[[nodiscard]] bool GroupsAllowInteraction(const SceneObject& object) noexcept;

}  // namespace platform
