// What the layout groups cost a menu frame: a canvas shaped like the main menu's busiest panels (a level
// list of 40 buttons in a grid that grows with them inside a masked scroll view, two page carousels of 6
// cards each in rows, every button with a label and an icon), laid out with nothing changed, laid out after
// one button is hidden, and listed for drawing. Run by hand in a Release build: ./ui_bench
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace {

using platform::SceneObject;
using platform::Vec2;

// Building a Menu does all the setup, so each benchmark makes its own before the timed loop. The
// engine is a member and owns the scene, which means hideMe is valid only as long as the Menu
// lives.
struct Menu {
  platform::Engine engine;
  SceneObject* hideMe = nullptr;
  int made = 0;

  // A null parent leaves the object at the scene root. The running counter keeps names distinct:
  // o0, o1 and so on.
  SceneObject* Rect(SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    SceneObject* o = engine.scenes().CreateObject("o" + std::to_string(made++));
    if (parent) o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<platform::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    return o;
  }
  SceneObject* Button(SceneObject* parent) {
    SceneObject* b = Rect(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 120});
    b->AddComponent<platform::Image>();
    b->AddComponent<platform::Button>();
    // The right side of an assignment is evaluated first, so made is read before this label's own
    // Rect raises it. The first carousel button is o2 and reads LEVEL 3; its label and icon take
    // o3 and o4, so the next one reads LEVEL 6.
    Rect(b, {0, 0}, {1, 0.4f}, {0, 0})->AddComponent<platform::Text>()->text = "LEVEL " + std::to_string(made);
    Rect(b, {0.5f, 0.7f}, {0.5f, 0.7f}, {40, 40})->AddComponent<platform::Image>()->sprite = "lock";
    return b;
  }
  SceneObject* Carousel(SceneObject* canvas, float y0, float y1) {
    SceneObject* view = Rect(canvas, {0, y0}, {1, y1}, {0, 0});
    view->AddComponent<platform::Image>();
    view->AddComponent<platform::Mask>();
    SceneObject* content = Rect(view, {0, 0}, {0, 1}, {0, 0});
    content->GetComponent<platform::RectTransform>()->pivot = {0, 0.5f};
    content->AddComponent<platform::HorizontalLayoutGroup>()->spacing = 40;
    content->AddComponent<platform::ContentSizeFitter>()->horizontalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    // Replaces the 180 by 120 that Button sets. Six cards of 600 and five gaps of 40 need 3800
    // units, more than the 2340 screen width, so the row has something to scroll.
    for (int i = 0; i < 6; ++i) Button(content)->GetComponent<platform::RectTransform>()->sizeDelta = {600, 200};
    auto* s = view->AddComponent<platform::ScrollRect>();
    s->content = content->GetComponent<platform::RectTransform>();
    s->horizontal = true;
    s->vertical = false;
    s->snapToPages = true;
    return view;
  }

  Menu() {
    platform::RegisterUiComponents();
    engine.ui().SetScreenSize(2340, 1080);
    SceneObject* canvas = engine.scenes().CreateObject("canvas");
    canvas->AddComponent<platform::Canvas>();
    Carousel(canvas, 0.7f, 0.95f);
    Carousel(canvas, 0.45f, 0.68f);
    SceneObject* list = Rect(canvas, {0.1f, 0.02f}, {0.9f, 0.43f}, {0, 0});
    list->AddComponent<platform::Image>();
    list->AddComponent<platform::Mask>();
    SceneObject* grid = Rect(list, {0, 1}, {1, 1}, {0, 0});
    grid->GetComponent<platform::RectTransform>()->pivot = {0.5f, 1};
    auto* g = grid->AddComponent<platform::GridLayoutGroup>();
    g->cellSize = {180, 120};
    g->spacing = {20, 20};
    g->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    grid->AddComponent<platform::ContentSizeFitter>()->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    // hideMe ends up as the last of the 40 buttons. Five columns give 8 rows, 8 x 120 + 7 x 20 =
    // 1100 units high, and 39 buttons still need 8 rows, so toggling that one leaves the row count
    // alone.
    for (int i = 0; i < 40; ++i) hideMe = Button(grid);
    // Settles the first full layout here, so the timed loops don't pay for it.
    engine.ui().UpdateLayout();
  }
};

void BM_Layout_MenuNothingChanged(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) benchmark::DoNotOptimize(menu.engine.ui().UpdateLayout());
}
BENCHMARK(BM_Layout_MenuNothingChanged);

// The first pass hides the button and the next shows it again, so the reported time averages both
// directions and includes SetActive itself.
void BM_Layout_MenuOneButtonToggled(benchmark::State& state) {
  Menu menu;
  bool on = true;
  for (auto _ : state) {
    on = !on;
    menu.hideMe->SetActive(on);
    benchmark::DoNotOptimize(menu.engine.ui().UpdateLayout());
  }
}
BENCHMARK(BM_Layout_MenuOneButtonToggled);

void BM_Layout_MenuListedForDrawing(benchmark::State& state) {
  Menu menu;
  size_t n = 0;
  // The callback only counts, which leaves the walk over the drawables as the measured cost.
  for (auto _ : state) menu.engine.ui().ForEachDrawable([&](const platform::UiDrawable&) { ++n; });
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_Layout_MenuListedForDrawing);

}  // namespace
