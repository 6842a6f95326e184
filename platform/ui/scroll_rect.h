#pragma once
// ScrollRect: a scroll view. `content` (a child of the viewport, usually taller than it) is moved inside
// `viewport` (this object when not set) by dragging anywhere on the view, past the drag threshold, so
// that presses on buttons inside it still work. verticalNormalizedPosition is 1 with the content's top at
// the viewport's top and 0 with its bottom at the viewport's bottom (horizontal: 0 with the left edges
// together, 1 with the right edges together); ScrollToTop() is vertical position 1. Positions are read
// from and written to the content's anchoredPosition through the current layout (layout groups placed
// first), so they are always what is on screen. Dragging never moves the content beyond its ends.
// Clipping is a RectMask2D's or a Mask's job (put one on the viewport).
//
// Pages (snapToPages): the content's active children are the pages, in child order (left to right for a
// horizontal view, top to bottom for a vertical one; a horizontal view pages horizontally). Page n is
// shown when its centre sits at the viewport's centre; the ends of the drag are the first and last pages
// so shown. On release the view settles on the nearest page, easing over snapDuration seconds of real
// time (it moves while the game is paused); a flick (a release faster than flickSpeed interface units per
// second, measured over the last tenth of a second of the drag) goes on to the next page in the flick's
// direction from where the content stands, so a short flick turns exactly one page. GoToPage / NextPage / PreviousPage ease there too (with
// wrapPages, NextPage on the last page goes to the first and PreviousPage on the first to the last);
// SetPage goes at once. Each change of page is reported once, when it is chosen, to onPageChanged (the
// new page index is the event's value) and to the page listeners.
#include <functional>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/tween/easing.h"
#include "platform/ui/bound_call.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace platform {

template <class C>
class TypeBuilder;

class ScrollRect final : public Behaviour, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;

  bool snapToPages = false;
  float snapDuration = 0.25f;     // seconds of real time
  Ease snapEase = Ease::OutCubic;
  float flickSpeed = 600.0f;      // interface units per second
  bool wrapPages = false;
  std::vector<BoundCall> onPageChanged;

  [[nodiscard]] float verticalNormalizedPosition() const;    // 0..1
  void SetVerticalNormalizedPosition(float v);
  [[nodiscard]] float horizontalNormalizedPosition() const;  // 0..1
  void SetHorizontalNormalizedPosition(float h);
  void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
  void AddListener(std::function<void(Vec2)> callback) { listeners_.push_back(std::move(callback)); }

  // --- Pages ---
  [[nodiscard]] int pageCount() const;
  // The page shown, or being eased to.
  [[nodiscard]] int currentPage() const noexcept { return page_; }
  [[nodiscard]] bool isSettling() const noexcept { return settling_; }
  void GoToPage(int page);   // clamped to the pages there are
  void SetPage(int page);
  void NextPage();
  void PreviousPage();
  void AddPageListener(std::function<void(int)> callback) { pageListeners_.push_back(std::move(callback)); }

  [[nodiscard]] bool WantsDrag() const noexcept override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void Update() override;

  static void Describe(TypeBuilder<ScrollRect>& t);

 private:
  // Screen rectangles of content and viewport and the content's pixels per unit; false without content.
  bool Measure(Rect* contentRect, Rect* viewRect, Vec2* units) const;
  void Notify();
  [[nodiscard]] int PageAxis() const noexcept { return horizontal ? 0 : 1; }
  // For each page, the content's lower (x or y) edge in pixels that shows it.
  [[nodiscard]] std::vector<float> PageEdges() const;
  [[nodiscard]] int NearestPage() const;
  void StartSnap(int page, bool animate);
  void ChoosePage(int page);
  [[nodiscard]] double Now() const;

  std::vector<std::function<void(Vec2)>> listeners_;
  std::vector<std::function<void(int)>> pageListeners_;
  int page_ = 0;
  bool settling_ = false;
  float snapFrom_ = 0.0f, snapTo_ = 0.0f, snapTime_ = 0.0f;  // anchoredPosition along the paging axis
  struct Sample {
    double time;
    float position;  // pixels along the paging axis
  };
  std::vector<Sample> samples_;
};

}  // namespace platform
