// Interface painting.
#include "app/scene_view/ui_renderer.h"

#include <algorithm>

#include "app/scene_view/ui_icons.h"
#include "platform/core/log.h"
#include "platform/scene/content_library.h"

namespace app {

namespace {

// Replays the collected paint list through the interface painter, in list order, between Begin and
// End. Init has to succeed first, and Paint draws whatever the last collection left in the list
// without rebuilding it. Rotation is set afresh for each operation, while a clip stays on until a
// later operation changes it. Scopes, crosshairs and bold text have no single painter call and are
// put together here from several.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

bool UiRenderer::Init(const std::string& contentDir, std::string* error) {
  if (!painter_.Init(error)) return false;
  std::string fontError;
  const std::string bundled = (contentDir.empty() ? platform::ContentLibrary::DefaultRoot() : contentDir) + "/fonts/DejaVuSans.ttf";
  if (!font_.LoadFromFile(bundled, &fontError)) {
    std::string systemError;
    // The second attempt has its own error string, so the log can give the reason for both
    // failures.
    if (!font_.LoadFromFile(kSystemFont, &systemError))
      platform::LogError("interface: no font (%s; %s); texts will not show", fontError.c_str(), systemError.c_str());
  }
  return true;
}

void UiRenderer::Shutdown() noexcept { painter_.Shutdown(); }

void UiRenderer::Paint(int widthPx, int heightPx) {
  painter_.Begin(widthPx, heightPx);
  for (const UiPaintOp& op : list_.ops()) {
    // Either branch sets the rotation, so one operation's turn cannot carry over to the next.
    if (op.rotationDegrees != 0.0f) painter_.SetRotation(op.rotationDegrees, op.pivot);
    else painter_.ClearRotation();
    switch (op.kind) {
      case UiPaintOp::Kind::Rect:
        painter_.FillRect(op.rect, op.color);
        break;
      case UiPaintOp::Kind::Arc:
        painter_.FillArc(op.rect, op.color, op.startDegrees, op.sweepDegrees);
        break;
      case UiPaintOp::Kind::Scope: {
        const float radius = 0.5f * std::min(op.rect.width, op.rect.height);
        ScopeStyle style;
        style.ring = {0.02f, 0.02f, 0.02f, op.color.a};
        // The ring scales with the glass but never gets thinner than 2 pixels: radius 400 gives
        // 14, radius 40 would give 1.4 and is raised to 2.
        style.ringWidthPx = std::max(2.0f, radius * 0.035f);
        style.crosshairWidthPx = 0.0f;
        style.vignette = 0.55f;
        const platform::Vec2 centre{op.rect.x + 0.5f * op.rect.width, op.rect.y + 0.5f * op.rect.height};
        // Drawn after the mask to lie on top of it, and shortened by the ring's width so that it
        // ends at the ring's inner edge.
        painter_.ScopeMask(centre, radius, style);
        // The reticle belongs to the glass, so it is there at every zoom.
        PaintScopeReticle(painter_, centre, radius - style.ringWidthPx, {0.01f, 0.01f, 0.01f, 0.95f * op.color.a});
        break;
      }
      case UiPaintOp::Kind::Icon:
        PaintIcon(painter_, op.sprite, op.rect, op.color);
        break;
      case UiPaintOp::Kind::Crosshair: {
        // A duplex reticle: thick posts from the edge, thin lines towards the middle, a small gap there.
        const PixelRect& r = op.rect;
        const float cx = r.x + 0.5f * r.width, cy = r.y + 0.5f * r.height;
        const float hw = 0.5f * r.width, hh = 0.5f * r.height;
        const float thick = std::max(2.0f, 0.012f * std::min(r.width, r.height));
        const float thin = std::max(1.0f, thick / 3.0f);
        const float postX = 0.4f * hw, postY = 0.4f * hh, gapX = 0.06f * hw, gapY = 0.06f * hh;
        for (float side : {-1.0f, 1.0f}) {
          // The first pass draws the left and top arms, the second the right and bottom ones.
          // Rectangles start at their left or top edge, so the two passes begin at different ends
          // of the arm.
          const float xPost = side < 0 ? r.x : cx + postX, yPost = side < 0 ? r.y : cy + postY;
          painter_.FillRect({xPost, cy - 0.5f * thick, hw - postX, thick}, op.color);
          painter_.FillRect({cx - 0.5f * thick, yPost, thick, hh - postY}, op.color);
          const float xThin = side < 0 ? cx - postX : cx + gapX, yThin = side < 0 ? cy - postY : cy + gapY;
          painter_.FillRect({xThin, cy - 0.5f * thin, postX - gapX, thin}, op.color);
          painter_.FillRect({cx - 0.5f * thin, yThin, thin, postY - gapY}, op.color);
        }
        painter_.FillRect({cx - 0.5f * thin, cy - 0.5f * thin, thin, thin}, op.color);
        break;
      }
      case UiPaintOp::Kind::Text: {
        spans_.clear();
        bool anyBold = false;
        for (const UiSpan& s : op.spans) {
          // Pushed in the order of op.spans, because the bold pass matches the two lists by index.
          spans_.push_back({s.text, s.color});
          anyBold = anyBold || s.bold;
        }
        painter_.DrawSpans(font_, spans_, op.rect, op.style);
        if (anyBold) {
          // Bold runs are drawn a second time a little to the right; the others are hidden in that pass.
          for (size_t i = 0; i < spans_.size(); ++i)
            if (!op.spans[i].bold) spans_[i].color.a = 0.0f;
          const float shift = std::max(0.6f, op.style.sizePx / 28.0f);
          // The regular runs stay in the list with alpha 0 because their widths place the bold
          // ones. The rectangle moves without changing its width, so lines wrap as in the first
          // pass.
          painter_.DrawSpans(font_, spans_, {op.rect.x + shift, op.rect.y, op.rect.width, op.rect.height}, op.style);
        }
        break;
      }
      case UiPaintOp::Kind::Clip:
        painter_.SetClip(op.rect);
        break;
      case UiPaintOp::Kind::Unclip:
        painter_.ClearClip();
        break;
    }
  }
  painter_.ClearRotation();
  painter_.End();
}

}  // namespace app
