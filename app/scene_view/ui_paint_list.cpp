// Interface state to paint operations.
#include "app/scene_view/ui_paint_list.h"

#include <algorithm>

#include "app/scene_view/ui_icons.h"

#include "platform/core/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/gui.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text_markup.h"
#include "platform/ui/ui_system.h"

namespace app {

using platform::Color;
using platform::Vec2;

namespace {

// Flattens the interface's drawables, then its immediate-mode commands, into one ordered list of
// paint operations. Plain and bar-filled images go through AddSprite, which chooses the
// operation's kind from the sprite name; radial fills and texts build their operations themselves.
// Build sets the screen height before anything is flipped, and the clip state it resets is carried
// from drawable to drawable. The order matters, because a Clip holds for whatever follows it.
bool IsDiscSprite(const std::string& s) { return s == "circle" || s == "disc" || s == "dot" || s == "knob"; }
bool IsPlainSprite(const std::string& s) { return s.empty() || s == "loading_1" || s == "loading_2" || s == "panel"; }

void Alignment(platform::TextAlignment a, TextStyle& style) {
  // Relies on the enum counting along rows of three, left to right and top to bottom: value 5
  // gives column 2 and row 1, so right and middle.
  const int i = static_cast<int>(a);
  style.alignH = i % 3 == 0 ? TextAlignH::Left : i % 3 == 1 ? TextAlignH::Center : TextAlignH::Right;
  style.alignV = i / 3 == 0 ? TextAlignV::Top : i / 3 == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
}

// Pressed and disabled looks of a button's own image.
Color Tint(const Color& c, const platform::Selectable* s) {
  if (!s) return c;
  // Tested before pressed, so a control disabled while held down looks disabled.
  if (!s->IsInteractable()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
  if (s->pressed()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
  return c;
}

}  // namespace

PixelRect UiPaintList::Flip(float x, float y, float w, float h) const noexcept {
  // The incoming y is the bottom edge, measured upwards. On a screen 1080 high, y 100 with height
  // 50 has its top edge at 1080 - 150 = 930.
  return {x, screenHeight_ - (y + h), w, h};
}

void UiPaintList::Build(platform::UiSystem& ui) {
  // The set of reported names is left alone here, so an unknown sprite is logged once in the
  // list's life and not once per build.
  ops_.clear();
  scopeShown_ = false;
  clipping_ = false;
  screenHeight_ = static_cast<float>(ui.screenHeight());
  ui.ForEachDrawable([this](const platform::UiDrawable& d) { AddDrawable(d); });
  // The last drawable may have been a clipped one; without this its rectangle would also cut the
  // commands.
  if (clipping_) {
    ops_.push_back({UiPaintOp::Kind::Unclip});
    clipping_ = false;
  }
  for (const platform::GuiCommand& c : ui.guiCommands()) AddCommand(c);
}

void UiPaintList::AddSprite(const std::string& sprite, const PixelRect& rect, const Color& color, float rotation,
                            Vec2 pivot) {
  // Returning this early also means that a fully transparent scope image does not count as a shown
  // scope.
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  UiPaintOp op;
  op.rect = rect;
  op.color = color;
  op.rotationDegrees = rotation;
  op.pivot = pivot;
  if (sprite == kScopeMaskSprite || sprite == kScopeOverlaySprite) {
    op.kind = UiPaintOp::Kind::Scope;
    scopeShown_ = true;
  } else if (sprite == kCrosshairSprite) {
    op.kind = UiPaintOp::Kind::Crosshair;
  } else if (IsDiscSprite(sprite)) {
    // Start and sweep keep their defaults of 0 and 360 degrees, which gives the whole ellipse.
    op.kind = UiPaintOp::Kind::Arc;
  } else if (IsIconSprite(sprite)) {
    op.kind = UiPaintOp::Kind::Icon;
    op.sprite = sprite;
  } else {
    op.kind = UiPaintOp::Kind::Rect;
    if (!IsPlainSprite(sprite) && reported_.insert(sprite).second)
      platform::LogWarning("interface: no picture is drawn for sprite \"%s\"; it shows as a plain rectangle",
                           sprite.c_str());
  }
  ops_.push_back(std::move(op));
}

void UiPaintList::AddDrawable(const platform::UiDrawable& d) {
  // Clipping changes between drawables (a scroll view's contents are clipped, what follows is not).
  const PixelRect clip = Flip(d.clip.x, d.clip.y, d.clip.width, d.clip.height);
  // Neighbours with the same clip share one operation. A different rectangle simply replaces the
  // current one, with no Unclip between them.
  if (d.clipped && (!clipping_ || clip.x != clip_.x || clip.y != clip_.y || clip.width != clip_.width ||
                    clip.height != clip_.height)) {
    UiPaintOp op;
    op.kind = UiPaintOp::Kind::Clip;
    op.rect = clip;
    ops_.push_back(std::move(op));
    clipping_ = true;
    clip_ = clip;
  } else if (!d.clipped && clipping_) {
    ops_.push_back({UiPaintOp::Kind::Unclip});
    clipping_ = false;
  }

  const PixelRect rect = Flip(d.rect.x, d.rect.y, d.rect.width, d.rect.height);
  // The pivot is a point, so unlike a rectangle it flips without a height.
  const Vec2 pivot{d.pivot.x, screenHeight_ - d.pivot.y};
  if (d.kind == platform::UiDrawable::Kind::Image && d.image) {
    const platform::Image& img = *d.image;
    const Color color = Tint(d.color, d.selectable);
    switch (img.fillMethod) {
      case platform::FillMethod::None:
        AddSprite(img.sprite, rect, color, d.rotationDegrees, pivot);
        break;
      case platform::FillMethod::Horizontal:
      case platform::FillMethod::Vertical: {
        if (img.fillAmount <= 0.0f) break;
        // The part is cut in the interface's own y-up coordinates and flipped afterwards, so a
        // vertical fill keeps its origin. The pivot stays that of the whole image.
        const platform::Rect part = platform::FilledRect(d.rect, img.fillMethod, img.fillOrigin, img.fillAmount);
        AddSprite(img.sprite, Flip(part.x, part.y, part.width, part.height), color, d.rotationDegrees, pivot);
        break;
      }
      case platform::FillMethod::Radial360: {
        if (img.fillAmount <= 0.0f || color.a <= 0.0f) break;
        UiPaintOp op;
        op.kind = UiPaintOp::Kind::Arc;
        op.rect = rect;
        op.color = color;
        platform::RadialFillArc(img.fillOrigin, img.fillClockwise, img.fillAmount, &op.startDegrees, &op.sweepDegrees);
        // A radial fill of a square sprite covers the square's corners too: draw it on the circumscribed
        // ellipse, clipped to the rectangle, unless the sprite is round anyway.
        if (!IsDiscSprite(img.sprite) && op.sweepDegrees != 0.0f) {
          const float grow = 0.41421356f;  // sqrt(2) - 1
          UiPaintOp clipOn;
          clipOn.kind = UiPaintOp::Kind::Clip;
          clipOn.rect = rect;
          if (clipping_) {  // inside a clipped view: both limits hold
            // The overlap runs from the larger left edge to the smaller right edge: an image over
            // 0..100 in a view over 60..200 leaves 60..100. The outer max turns a missing overlap
            // into size 0 instead of a negative one.
            const float x0 = std::max(rect.x, clip_.x), y0 = std::max(rect.y, clip_.y);
            clipOn.rect = {x0, y0, std::max(0.0f, std::min(rect.Right(), clip_.Right()) - x0),
                           std::max(0.0f, std::min(rect.Bottom(), clip_.Bottom()) - y0)};
          }
          // Half of the growth goes to each side, which keeps the centre in place. A 100 pixel
          // square becomes 141.4 wide, the length of its diagonal, so the arc just reaches the
          // corners.
          op.rect = {rect.x - 0.5f * grow * rect.width, rect.y - 0.5f * grow * rect.height, rect.width * (1 + grow),
                     rect.height * (1 + grow)};
          ops_.push_back(clipOn);
          ops_.push_back(std::move(op));
          // The fill's own clip was never written to clip_ or clipping_, so the view's state has
          // to be put back here for the next drawable's comparison to hold.
          if (clipping_) {
            UiPaintOp back;
            back.kind = UiPaintOp::Kind::Clip;
            back.rect = clip_;
            ops_.push_back(back);
          } else {
            ops_.push_back({UiPaintOp::Kind::Unclip});
          }
        } else {
          ops_.push_back(std::move(op));
        }
        break;
      }
    }
    return;
  }
  if (d.kind == platform::UiDrawable::Kind::Text && d.text) {
    if (d.text->text.empty() || d.color.a <= 0.0f || d.fontSizePixels <= 0.0f) return;
    UiPaintOp op;
    op.kind = UiPaintOp::Kind::Text;
    op.rect = rect;
    op.rotationDegrees = d.rotationDegrees;
    op.pivot = pivot;
    op.style.sizePx = d.fontSizePixels;
    op.style.wrap = true;
    // The runs are already parsed, so the text must not go through markup a second time.
    op.style.markup = false;
    Alignment(d.text->alignment, op.style);
    // The group's fade is multiplied into each run's alpha: 0.8 in a group at 0.5 becomes 0.4.
    for (const platform::TextRun& run : d.text->runs())
      op.spans.push_back({run.text, run.color.WithAlpha(run.color.a * d.groupAlpha), run.bold});
    ops_.push_back(std::move(op));
  }
}

void UiPaintList::AddCommand(const platform::GuiCommand& c) {
  const PixelRect rect = Flip(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
  // For a texture the command's name is the sprite; otherwise it is the text itself, parsed for
  // markup below.
  if (c.kind == platform::GuiCommand::Kind::Texture) {
    AddSprite(c.name, rect, c.color, 0.0f, {});
    return;
  }
  if (c.name.empty() || c.color.a <= 0.0f || c.fontSize <= 0.0f) return;
  UiPaintOp op;
  op.kind = UiPaintOp::Kind::Text;
  op.rect = rect;
  op.style.sizePx = c.fontSize;
  op.style.wrap = true;
  op.style.markup = false;
  Alignment(c.alignment, op.style);
  for (const platform::TextRun& run : platform::ParseRichText(c.name, c.color))
    op.spans.push_back({run.text, run.color, run.bold});
  ops_.push_back(std::move(op));
}

}  // namespace app
