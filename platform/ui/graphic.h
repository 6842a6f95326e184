#pragma once
// Graphic, Image and Text: the interface elements the front end draws.
//   Graphic  colour (times the canvas groups' alpha when drawn) and raycastTarget: whether presses stop
//            here (the topmost raycast target under a press receives it, and hands it to the nearest
//            button, slider, toggle, scroll view, touch pad or joystick at or above it).
//   Image    a sprite by name (empty: a plain rectangle of the colour) with an optional fill: none,
//            horizontal, vertical or radial over 360 degrees, from a fill origin, clockwise or not, by
//            fillAmount 0..1. Raycast target by default.
//   Text     a string with colour markup (platform/ui/text_markup.h), font size in interface units,
//            alignment in its rectangle. Not a raycast target by default, so labels never swallow presses
//            meant for what lies under them.
// These hold state only; UiSystem lays them out and lists them, the front end draws them.
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_markup.h"

namespace platform {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  static void Describe(TypeBuilder<Graphic>& t);

 protected:
  Graphic() = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
template <>
struct EnumNames<FillMethod> {
  static inline const std::vector<std::string> names = {"None", "Horizontal", "Vertical", "Radial360"};
};

class Image final : public Graphic {
 public:
  std::string sprite;                 // sprite name; empty draws a plain rectangle
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;            // 0..1
  bool preserveAspect = false;

  static void Describe(TypeBuilder<Image>& t);
};

// The part of `rect` a horizontal or vertical fill shows (the whole rect for None and Radial360).
[[nodiscard]] Rect FilledRect(const Rect& rect, FillMethod method, int fillOrigin, float fillAmount) noexcept;
// The arc a radial fill shows: it starts at *startDegrees (counter-clockwise from the +x axis, so the
// bottom origin is 270) and sweeps *sweepDegrees (negative when clockwise; fillAmount x 360 in size).
void RadialFillArc(int fillOrigin, bool clockwise, float fillAmount, float* startDegrees, float* sweepDegrees) noexcept;

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
template <>
struct EnumNames<TextAlignment> {
  static inline const std::vector<std::string> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 14.0f;  // interface units
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;    // interpret colour markup

  // The text in runs of one style (markup parsed; parsed again only when the text or colour changed).
  [[nodiscard]] const std::vector<TextRun>& runs() const;

  static void Describe(TypeBuilder<Text>& t);

 private:
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable Color parsedColor_{-1, -1, -1, -1};
  mutable bool parsedRich_ = false;
};

}  // namespace platform
