/*
 * Computes the geometry of image fills and caches the parsed runs of a text, besides registering
 * the content fields of the graphic classes. The fill functions depend on their arguments alone,
 * while Text keeps its cache in mutable members.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/reflect.h"

namespace platform {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Inherits<Graphic>();
  t.Field("sprite", &Image::sprite);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("preserveAspect", &Image::preserveAspect);
}

Rect FilledRect(const Rect& r, FillMethod method, int fillOrigin, float fillAmount) noexcept {
  // With width 200, amount 0.25 and origin 1, the result is 50 wide and starts 150 from the left
  // edge. Any origin other than 1 fills from the left or bottom.
  const float a = Clamp01(fillAmount);
  if (method == FillMethod::Horizontal) {
    const float w = r.width * a;
    return fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
  }
  if (method == FillMethod::Vertical) {
    const float h = r.height * a;
    return fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
  }
  return r;
}

void RadialFillArc(int fillOrigin, bool clockwise, float fillAmount, float* startDegrees, float* sweepDegrees) noexcept {
  // The index is wrapped into 0..3 even for negative origins: -1 becomes 3, which starts at 180
  // degrees.
  static constexpr float kOrigins[] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  *startDegrees = kOrigins[(fillOrigin % 4 + 4) % 4];
  const float sweep = Clamp01(fillAmount) * 360.0f;
  *sweepDegrees = clockwise ? -sweep : sweep;
}

const std::vector<TextRun>& Text::runs() const {
  // The cache is keyed by text, colour and the markup switch. The returned reference shows new
  // content after a later call that parses again.
  if (parsedText_ != text || !(parsedColor_ == color) || parsedRich_ != richText || (runs_.empty() && !text.empty())) {
    parsedText_ = text;
    parsedColor_ = color;
    parsedRich_ = richText;
    if (richText) runs_ = ParseRichText(text, color);
    else runs_ = text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{text, color}};
  }
  return runs_;
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.Inherits<Graphic>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("richText", &Text::richText);
}

}  // namespace platform
