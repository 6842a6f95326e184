/*
 * Turns the state held by the advertisement services into rectangle and text operations appended
 * to the caller's list. List order is paint order: banners go first, then the dark cover, the card
 * with its texts and last the close button, so a full-screen advertisement lies over any banner.
 * Rectangles from the services pass through Flip before use, while the card is laid out directly
 * in window pixels as fractions of the screen.
 */
#include "app/scene_view/ad_paint.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/services/ad_network.h"

namespace app {
namespace {

using platform::Color;

// Converts between y-up and y-down; the height is subtracted too because the origin moves from the
// rectangle's bottom edge to its top. On a 720 px screen, y 0 and height 50 give 720 - 0 - 50 =
// 670.
PixelRect Flip(const platform::Rect& r, float screenHeight) {
  return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

void AddRect(std::vector<UiPaintOp>& out, const PixelRect& r, Color c) {
  UiPaintOp op;
  op.kind = UiPaintOp::Kind::Rect;
  op.rect = r;
  op.color = c;
  out.push_back(op);
}

// The whole text travels as one span, with the same colour in the operation, the span and the
// style.
void AddText(std::vector<UiPaintOp>& out, const PixelRect& r, const std::string& text, float sizePx, Color c,
             TextAlignH h = TextAlignH::Center, TextAlignV v = TextAlignV::Middle) {
  UiPaintOp op;
  op.kind = UiPaintOp::Kind::Text;
  op.rect = r;
  op.color = c;
  op.spans.push_back({text, c, false});
  op.style.sizePx = sizePx;
  op.style.color = c;
  op.style.alignH = h;
  op.style.alignV = v;
  op.style.wrap = true;
  op.style.markup = false;
  out.push_back(op);
}

// The four strips lie inside the rectangle and overlap at the corners, so a translucent colour
// would show darker or denser squares there; callers pass opaque ones.
void AddFrame(std::vector<UiPaintOp>& out, const PixelRect& r, float t, Color c) {
  AddRect(out, {r.x, r.y, r.width, t}, c);
  AddRect(out, {r.x, r.Bottom() - t, r.width, t}, c);
  AddRect(out, {r.x, r.y, t, r.height}, c);
  AddRect(out, {r.Right() - t, r.y, t, r.height}, c);
}

const char* KindName(platform::AdFormat f) {
  switch (f) {
    case platform::AdFormat::Interstitial: return "interstitial";
    case platform::AdFormat::Rewarded: return "rewarded video";
    case platform::AdFormat::RewardedInterstitial: return "rewarded interstitial";
    case platform::AdFormat::AppOpen: return "app-open advertisement";
    case platform::AdFormat::Banner: return "banner";
  }
  return "advertisement";
}

}  // namespace

void AddAdvertisements(const platform::AdServices& ads, int widthPx, int heightPx, std::vector<UiPaintOp>& out) {
  const float W = static_cast<float>(widthPx), H = static_cast<float>(heightPx);
  const float s = platform::AdServices::Scale(widthPx, heightPx);
  const Color ink{0.1f, 0.1f, 0.12f, 1.0f};

  for (const platform::BannerOnScreen& b : ads.Banners(widthPx, heightPx)) {
    const PixelRect r = Flip(b.rect, H);
    AddRect(out, r, {0.93f, 0.9f, 0.55f, 1.0f});
    // At least one pixel, so the border survives small scales: 0.4 would give 0.8.
    AddFrame(out, r, std::max(1.0f, 2.0f * s), {0.35f, 0.3f, 0.1f, 1.0f});
    char line[160];
    std::snprintf(line, sizeof line, "Test advertisement (%s network, %d x %d)", platform::AdNetworkName(b.network),
                  b.size.width, b.size.height);
    // The height limit keeps the label inside a low banner: at scale 1 and 20 px height it is 8
    // px, not 12.
    AddText(out, {r.x + 4 * s, r.y, r.width - 8 * s, r.height}, line, std::min(12.0f * s, r.height * 0.4f), ink);
  }

  const auto& f = ads.fullScreen();
  if (!f) return;
  AddRect(out, {0, 0, W, H}, {0.03f, 0.03f, 0.05f, 0.96f});
  const PixelRect card{W * 0.15f, H * 0.2f, W * 0.7f, H * 0.6f};
  AddRect(out, card, {0.2f, 0.45f, 0.75f, 1.0f});
  AddFrame(out, card, 3.0f * s, {0.9f, 0.9f, 0.9f, 1.0f});
  const Color white = Color::White();
  AddText(out, {card.x, card.y + card.height * 0.08f, card.width, card.height * 0.2f}, "Test advertisement", 26.0f * s,
          white);
  AddText(out, {card.x, card.y + card.height * 0.3f, card.width, card.height * 0.15f},
          std::string(KindName(f->format)) + " of the " + platform::AdNetworkName(f->network) + " network", 14.0f * s,
          white);
  std::string status;
  if (f->rewarded) {
    char line[96];
    // Rounding up keeps the count from reaching 0 early: 4.2 shows 5. The small subtraction stops
    // float residue adding a second, so 3.0000005 shows 3.
    if (f->rewardEarned) std::snprintf(line, sizeof line, "Reward earned: close to go back to the game");
    else std::snprintf(line, sizeof line, "Reward in %d s (closing now gives no reward)", static_cast<int>(std::ceil(f->countdown - 1e-6)));
    status = line;
  } else if (!f->closeButtonVisible) {
    status = "The close button comes in a moment";
  }
  if (!status.empty())
    AddText(out, {card.x, card.y + card.height * 0.55f, card.width, card.height * 0.2f}, status, 16.0f * s, white);

  if (f->closeButtonVisible) {
    const PixelRect b = Flip(f->closeButton, H);
    AddRect(out, b, {0.95f, 0.95f, 0.95f, 1.0f});
    AddFrame(out, b, std::max(1.0f, 2.0f * s), ink);
    AddText(out, b, "X", b.height * 0.6f, ink);
  }
}

}  // namespace app
