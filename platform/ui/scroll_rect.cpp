/*
 * Scrolls by working in screen pixels and writing the result back as a change of the content's
 * anchoredPosition. Measure supplies fresh rectangles and the pixels per unit; the code that moves
 * the content finds where its lower edge should be, divides the difference by that scale, and
 * Notify passes the new position to listeners. With pages, a drag gathers samples, its end picks a
 * page from them, StartSnap sets up the move and Update eases it frame by frame.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/reflect.h"
#include "platform/ui/ui_system.h"

namespace platform {

bool ScrollRect::Measure(Rect* contentRect, Rect* viewRect, Vec2* units) const {
  RectTransform* c = content.Get();
  Engine* eng = engine();
  if (!c || !eng) return false;
  UiSystem& ui = eng->ui();
  ui.UpdateLayout();  // the content's children where their layout group puts them
  *contentRect = ui.ScreenRectOf(c->gameObject());
  *viewRect = ui.ScreenRectOf(viewport ? viewport->gameObject() : gameObject());
  *units = ui.PixelsPerUnit(c->gameObject());
  // Callers divide by these, so a scale of zero counts as a failed measurement.
  return units->x > 0.0f && units->y > 0.0f;
}

// With y growing upwards, the position is how far the content's bottom hangs below the view's, as
// a share of the hidden height. A view 300 tall at y 100 over content 900 tall at y -200 gives 300
// / 600 = 0.5.
float ScrollRect::verticalNormalizedPosition() const {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return 0.0f;
  const float hidden = c.height - v.height;
  // Nothing is hidden, so the division below would have no usable divisor; the answer is one of
  // the two ends.
  if (hidden <= 0.001f) return v.y > c.y ? 1.0f : 0.0f;
  return Clamp01((v.y - c.y) / hidden);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return;
  const float hidden = c.height - v.height;
  // Content shorter than the view: its top stays at the view's top.
  const float wantBottom = hidden <= 0.0f ? v.yMax() - c.height : v.y - Clamp01(value) * hidden;
  // A relative shift works for whatever anchors and pivot the content has, since moving the pivot
  // moves the edge by the same amount.
  content->anchoredPosition.y += (wantBottom - c.y) / u.y;
  Notify();
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return 0.0f;
  const float hidden = c.width - v.width;
  if (hidden <= 0.001f) return v.x > c.x ? 1.0f : 0.0f;
  return Clamp01((v.x - c.x) / hidden);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return;
  const float hidden = c.width - v.width;
  const float wantLeft = hidden <= 0.0f ? v.x : v.x - Clamp01(value) * hidden;
  content->anchoredPosition.x += (wantLeft - c.x) / u.x;
  Notify();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return;
  if (snapToPages) {
    // The content follows the finger between the first and the last page.
    settling_ = false;
    const int axis = PageAxis();
    samples_.push_back({Now(), axis == 0 ? e.position.x : e.position.y});
    const std::vector<float> edges = PageEdges();
    if (edges.empty()) return;
    // Edges can run in either direction: pages laid out left to right need ever smaller x edges.
    // Taking the minimum and maximum gives the clamp its ends in the right order.
    const auto [lo, hi] = std::minmax_element(edges.begin(), edges.end());
    const float at = axis == 0 ? c.x : c.y;
    const float to = std::clamp(at + (axis == 0 ? e.delta.x : e.delta.y), *lo, *hi);
    (axis == 0 ? content->anchoredPosition.x : content->anchoredPosition.y) += (to - at) / (axis == 0 ? u.x : u.y);
    Notify();
    return;
  }
  // The content follows the finger, then stays within its ends.
  if (vertical && c.height > v.height) {
    const float hidden = c.height - v.height;
    // The lower limit lines up the tops, the upper one the bottoms: with content 900 tall and a
    // view 300 tall at y 100, the bottom stays within -500 to 100.
    const float bottom = Clamp(c.y + e.delta.y, v.y - hidden, v.y);
    content->anchoredPosition.y += (bottom - c.y) / u.y;
  }
  if (horizontal && c.width > v.width) {
    const float hidden = c.width - v.width;
    const float left = Clamp(c.x + e.delta.x, v.x - hidden, v.x);
    content->anchoredPosition.x += (left - c.x) / u.x;
  }
  Notify();
}

void ScrollRect::Notify() {
  if (listeners_.empty()) return;
  const Vec2 at{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  // Iterating over a copy lets a callback add another listener without invalidating the loop; the
  // new one is first called next time.
  const std::vector<std::function<void(Vec2)>> copy = listeners_;
  for (const auto& l : copy) l(at);
}

// ---------------------------------------------------------------------------------------------------
// Pages

double ScrollRect::Now() const { return manager().clock().unscaledTime(); }

// Inactive children are skipped here and in PageEdges alike, so a page index counts active
// children and can differ from the child index.
int ScrollRect::pageCount() const {
  const RectTransform* c = content.Get();
  if (!c) return 0;
  int n = 0;
  for (const Transform* t : c->transform().children())
    if (t->gameObject().activeSelf()) ++n;
  return n;
}

std::vector<float> ScrollRect::PageEdges() const {
  std::vector<float> edges;
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return edges;
  const UiSystem& ui = engine()->ui();
  const int axis = PageAxis();
  const float viewCentre = axis == 0 ? v.center().x : v.center().y;
  const float contentEdge = axis == 0 ? c.x : c.y;
  for (const Transform* t : content->transform().children()) {
    if (!t->gameObject().activeSelf()) continue;
    const Rect r = ui.ScreenRectOf(t->gameObject());
    const float centre = axis == 0 ? r.center().x : r.center().y;
    // Moving the content by the gap between the two centres brings this page to the middle. With
    // the view's centre at 500, the content's edge at 0 and the page's centre at 1500, the edge
    // must go to -1000.
    edges.push_back(contentEdge + (viewCentre - centre));
  }
  return edges;
}

// On a tie the earlier page wins, because the comparison is strict. Without pages the result is 0,
// which StartSnap ignores since it finds no edges.
int ScrollRect::NearestPage() const {
  Rect c, v;
  Vec2 u;
  if (!Measure(&c, &v, &u)) return 0;
  const std::vector<float> edges = PageEdges();
  const float at = PageAxis() == 0 ? c.x : c.y;
  int best = 0;
  for (size_t i = 1; i < edges.size(); ++i)
    if (std::fabs(edges[i] - at) < std::fabs(edges[static_cast<size_t>(best)] - at)) best = static_cast<int>(i);
  return best;
}

void ScrollRect::ChoosePage(int page) {
  if (page == page_) return;
  // Stored before anything is called, so callbacks reading currentPage() see the new page and
  // choosing it again from a callback does nothing.
  page_ = page;
  InvokeBoundCalls(onPageChanged, Value{page}, name() + " (page changed)");
  const std::vector<std::function<void(int)>> copy = pageListeners_;
  for (const auto& l : copy) l(page);
}

void ScrollRect::StartSnap(int page, bool animate) {
  Rect c, v;
  Vec2 u;
  const std::vector<float> edges = PageEdges();
  if (edges.empty() || !Measure(&c, &v, &u)) return;
  // Needs at least one edge, or the upper bound would fall below the lower; the check above
  // ensures that.
  page = std::clamp(page, 0, static_cast<int>(edges.size()) - 1);
  const int axis = PageAxis();
  float& anchored = axis == 0 ? content->anchoredPosition.x : content->anchoredPosition.y;
  // Pixels still to go, turned into units: from edge -700 to -1000 at 2 pixels per unit is a shift
  // of -150.
  const float shift = (edges[static_cast<size_t>(page)] - (axis == 0 ? c.x : c.y)) / (axis == 0 ? u.x : u.y);
  snapFrom_ = anchored;
  snapTo_ = anchored + shift;
  snapTime_ = 0.0f;
  // Update divides by snapDuration, so a duration of zero has to take the immediate path below.
  settling_ = animate && snapDuration > 0.0f && std::fabs(shift) > 1e-4f;
  if (!settling_) {
    anchored = snapTo_;
    Notify();
  }
  // Reported as the easing starts, not on arrival. When the page is unchanged the content still
  // eases back into place, but nothing is reported.
  ChoosePage(page);
}

void ScrollRect::GoToPage(int page) { StartSnap(page, true); }
void ScrollRect::SetPage(int page) { StartSnap(page, false); }

void ScrollRect::NextPage() {
  const int n = pageCount();
  if (n <= 0) return;
  GoToPage(page_ + 1 < n ? page_ + 1 : (wrapPages ? 0 : n - 1));
}

void ScrollRect::PreviousPage() {
  const int n = pageCount();
  if (n <= 0) return;
  GoToPage(page_ > 0 ? page_ - 1 : (wrapPages ? n - 1 : 0));
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!snapToPages) return;
  // A new touch takes over from an easing still under way.
  settling_ = false;
  samples_.clear();
  samples_.push_back({Now(), PageAxis() == 0 ? e.position.x : e.position.y});
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  if (!snapToPages) return;
  const double now = Now();
  samples_.push_back({now, PageAxis() == 0 ? e.position.x : e.position.y});
  // Speed over the last tenth of a second, in interface units per second.
  float speed = 0.0f;
  // The loop runs from the oldest sample, so the first match spans the longest stretch within the
  // window. If the finger rested before release and just the sample added above is recent, speed
  // stays 0 and no flick is seen.
  const Sample& last = samples_.back();
  for (const Sample& s : samples_)
    if (now - s.time <= 0.1 + 1e-6 && last.time - s.time > 1e-6) {
      speed = static_cast<float>((last.position - s.position) / (last.time - s.time));
      break;
    }
  samples_.clear();
  // Dividing by the canvas scale makes flickSpeed mean the same on every resolution: 1000 pixels
  // per second at scale 2 is 500 units, below the default 600.
  if (Engine* eng = engine()) speed /= std::max(1e-6f, eng->ui().CanvasScaleOf(gameObject()));
  int page = NearestPage();
  if (std::fabs(speed) >= flickSpeed) {
    // The finger moving left (or up) brings the next page in: the first page past where the content is.
    Rect c, v;
    Vec2 u;
    const std::vector<float> edges = PageEdges();
    if (!edges.empty() && Measure(&c, &v, &u)) {
      const int axis = PageAxis();
      const float at = axis == 0 ? c.x : c.y;
      const float onward = axis == 0 ? -1.0f : 1.0f;  // how the content's edge moves towards later pages
      const bool forward = (speed > 0.0f) == (axis == 1);
      const int n = static_cast<int>(edges.size());
      // Used when no page lies further on, so a flick past an end settles on that end page.
      page = forward ? n - 1 : 0;
      if (forward) {
        // The half pixel keeps the page already in place from counting as the next. With edges 0,
        // -1000, -2000 and the content at -100, the distances onward are -100, 900, 1900, so page
        // 1 is chosen.
        for (int i = 0; i < n; ++i)
          if ((edges[static_cast<size_t>(i)] - at) * onward > 0.5f) {
            page = i;
            break;
          }
      } else {
        // Searching from the last page down finds the closest earlier one first.
        for (int i = n - 1; i >= 0; --i)
          if ((edges[static_cast<size_t>(i)] - at) * onward < -0.5f) {
            page = i;
            break;
          }
      }
    }
  }
  GoToPage(page);
}

void ScrollRect::Update() {
  if (!settling_ || !content) return;
  snapTime_ += manager().clock().unscaledDeltaTime();
  const float t = std::min(1.0f, snapTime_ / snapDuration);
  float& anchored = PageAxis() == 0 ? content->anchoredPosition.x : content->anchoredPosition.y;
  anchored = snapFrom_ + (snapTo_ - snapFrom_) * Evaluate(snapEase, t);
  if (t >= 1.0f) {
    // Lands on the exact target, free of rounding in the eased value.
    anchored = snapTo_;
    settling_ = false;
  }
  Notify();
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  t.Field("snapToPages", &ScrollRect::snapToPages);
  t.Field("snapDuration", &ScrollRect::snapDuration);
  t.Field("snapEase", &ScrollRect::snapEase);
  t.Field("flickSpeed", &ScrollRect::flickSpeed);
  t.Field("wrapPages", &ScrollRect::wrapPages);
  t.Field("onPageChanged", &ScrollRect::onPageChanged);
  t.Call("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  t.Call("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  t.Call("ScrollToTop", &ScrollRect::ScrollToTop);
  t.Call("GoToPage", &ScrollRect::GoToPage);
  t.Call("SetPage", &ScrollRect::SetPage);
  t.Call("NextPage", &ScrollRect::NextPage);
  t.Call("PreviousPage", &ScrollRect::PreviousPage);
}

}  // namespace platform
