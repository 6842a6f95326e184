// The shipped interface laid out on phone screens: every panel of the menu and of the gameplay HUD at 4:3,
// 16:9 and 20:9, with every control on screen, no two controls or boxes overlapping, no text cut off by its
// box, every control large enough for a thumb and marked by an icon or a label. One table holds the panels
// of both scenes; a new panel joins by a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/gfx/font.h"
#include "app/gfx/text_layout.h"
#include "app/scene_view/ui_icons.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_host.h"

namespace {

using platform::Rect;
using platform::SceneObject;

std::string ContentDir() {
  const char* env = std::getenv("LONGSHOT_CONTENT_DIR");
  return env && *env ? env : "content";
}

struct Screen {
  const char* name;
  int width, height;
};
constexpr Screen kScreens[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"20:9", 2340, 1080}};

// What one panel of the game shows: objects switched on (and off) over its scene as it starts, after the
// scene's own panels are all switched off.
struct Panel {
  const char* name;
  std::vector<const char*> on, off;
  float zoom = 0.0f;     // the zoom slider's value (HUD)
  float settle = 0.0f;   // seconds of animation to let run before judging (panels that slide or pop in)
  // A panel kept as a template: made once under the object named `under`, hidden for the other rows. Without
  // a template, `under` names the panel's own object: the names of the row are looked up inside it first.
  const char* instantiate = nullptr;
  const char* under = nullptr;
  // An operation of the panel's own component run first, as a button of the panel would (-1: none).
  const char* operation = nullptr;
  int argument = -1;
};

// A scene and the objects each of its panels starts from switched off.
struct SceneTable {
  const char* scene;
  std::vector<const char*> reset;
  std::vector<Panel> panels;
  const char* resultCanvas = nullptr;  // a canvas whose every child is a panel of its own
  std::vector<const char*> scenery = {};  // backdrops: drawn behind everything, neither read nor pressed
};

const std::vector<SceneTable>& Tables() {
  static const std::vector<SceneTable> tables = {
      {"Jungle",
       {"showCamUI", "InGameUI", "objectiveObject", "BriefPanel", "PauseUI", "ResultCanvas", "ScopeTexture",
        "ScopeZoomSlider", "miniMap", "zoomObjective", "aimText", "highlightarrow", "EnemyAlertedText", "timerBg",
        "healthBar", "joystick"},
       {
           {"start view", {"showCamUI"}, {"InGameUI"}},
           {"objective", {"objectiveObject"}, {"showCamUI", "InGameUI"}},
           {"challenge brief", {"BriefPanel"}, {"showCamUI", "InGameUI"}},
           {"play, every notice up",
            {"InGameUI", "sniperControls", "timerBg", "zoomObjective", "aimText", "highlightarrow", "EnemyAlertedText",
             "healthBar", "miniMap", "joystick"},
            {"showCamUI"}},
           {"scope at 1X", {"InGameUI", "sniperControls", "timerBg", "ScopeTexture", "ScopeZoomSlider", "aimText",
                            "EnemyAlertedText", "healthBar", "joystick"}, {"showCamUI"}, 0.0f},
           {"scope at 11X", {"InGameUI", "sniperControls", "timerBg", "ScopeTexture", "ScopeZoomSlider", "aimText",
                             "EnemyAlertedText", "healthBar", "joystick"}, {"showCamUI"}, 1.0f},
           {"paused", {"PauseUI"}, {"showCamUI", "InGameUI"}},
       },
       "ResultCanvas"},
      {"MainMenu",
       {"mainMenuPanel", "mainmenu3D", "gunSelectionPanel", "gunselection", "gunselectioncanvas", "ModeSelectionPanel",
        "levelSelectPanel", "marketPanel", "rewardCompletePanel", "modeUnlockPanel", "exitPanel", "coinImage",
        "loadingSplash", "loadingSplash2", "fadePanel", "mapLockedImage", "levelLocked"},
       {
           {"main menu", {"mainMenuPanel", "mainmenu3D"}, {}, 0.0f, 2.0f},
           {"mode and map selection", {"ModeSelectionPanel"}, {}, 0.0f, 1.0f},
           {"mode selection, a locked map and level", {"ModeSelectionPanel", "mapLockedImage", "levelLocked"}, {}, 0.0f, 1.0f},
           {"level selection", {"levelSelectPanel"}, {}, 0.0f, 2.0f},
           {"coin shop", {"marketPanel"}, {}, 0.0f, 1.0f},
           {"free coins reward", {"rewardCompletePanel"}, {}, 0.0f, 1.0f},
           {"mode unlock offer", {"modeUnlockPanel"}, {}, 0.0f, 1.0f},
           {"exit panel", {"exitPanel"}, {}, 0.0f, 1.0f},
           {"loading cover", {"loadingSplash"}, {}, 0.0f, 0.5f},
           {"second loading cover", {"loadingSplash2"}, {}, 0.0f, 0.5f},
           // The rifle selection's turntable panel on a fresh install: rifle 1 open, 2 and 3 locked.
           {"rifle selection", {"gunSelectionPanel"}, {}, 0.0f, 1.0f, nullptr, "gunSelectionPanel", "ChangeGun", 0},
           {"rifle selection, a locked rifle", {"gunSelectionPanel"}, {}, 0.0f, 1.0f, nullptr, "gunSelectionPanel", "ChangeGun", 1},
           {"rifle purchase question", {"gunSelectionPanel", "buyConfirmation"}, {}, 0.0f, 1.0f, nullptr, "gunSelectionPanel",
            "ChangeGun", 1},
           {"too few coins", {"gunSelectionPanel", "notEnoughCoins"}, {}, 0.0f, 1.0f, nullptr, "gunSelectionPanel", "ChangeGun", 1},
           {"rifle unlock offer", {"gunSelectionPanel", "weaponUnlockPanel"}, {}, 0.0f, 1.0f, nullptr, "gunSelectionPanel",
            "ChangeGun", 1},
           {"rifle unlocked banner", {"gunSelectionPanel", "unlockText"}, {}, 0.0f, 0.2f, nullptr, "gunSelectionPanel",
            "ChangeGun", 0},
       },
       nullptr,
       {"backdrop", "backdropSky", "backdropHills", "backdropGround", "mainMenuPanelSky", "mainMenuPanelHills", "mainMenuPanelGround", "mainmenu3D", "ModeSelectionPanelSky",
        "ModeSelectionPanelHills", "ModeSelectionPanelGround", "levelSelectPanelSky", "levelSelectPanelHills",
        "levelSelectPanelGround"}},
  };
  return tables;
}

const std::vector<Panel>& Panels() { return Tables()[0].panels; }

bool IsAncestor(const SceneObject* a, const SceneObject* b) {
  for (const platform::Transform* t = b->transform().parent(); t; t = t->parent())
    if (&t->gameObject() == a) return true;
  return false;
}

class HudLayoutTest : public ::testing::Test {
 protected:
  HudLayoutTest() {
    std::vector<std::string> scenes;
    EXPECT_TRUE(host.engine().content().LoadSceneList(scenes, nullptr));
    host.scenes().SetSceneList(scenes);
    Load(Tables()[0]);
    std::string error;
    EXPECT_TRUE(font.LoadFromFile(ContentDir() + "/fonts/DejaVuSans.ttf", &error)) << error;
  }

  void Load(const SceneTable& table) {
    table_ = &table;
    instances_.clear();
    startStates_.clear();
    switchedOff_.clear();
    startOf_.clear();
    EXPECT_TRUE(host.scenes().LoadSceneNow(table.scene)) << host.scenes().lastLoadError();
    host.Step();
  }

  // By name under `root`, switched on or off.
  static SceneObject* FindUnder(SceneObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (platform::Transform* c : root.transform().children())
      if (SceneObject* o = FindUnder(c->gameObject(), name)) return o;
    return nullptr;
  }

  // By name, switched on or off.
  SceneObject* Find(const std::string& name) {
    SceneObject* found = nullptr;
    host.scenes().ForEachObject([&](SceneObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    return found;
  }

  // The loaded scene's panels: its table's rows, then every switchable panel of its result canvas, as the
  // result flow shows them one at a time (judged once their slide-in is over).
  std::vector<Panel> ScenePanels() {
    std::vector<Panel> out = table_->panels;
    SceneObject* canvas = table_->resultCanvas ? Find(table_->resultCanvas) : nullptr;
    if (!canvas) return out;
    names_.clear();
    for (platform::Transform* c : canvas->transform().children()) names_.push_back(c->gameObject().name());
    for (const std::string& n : names_)
      out.push_back({n.c_str(), {table_->resultCanvas, n.c_str()}, {"showCamUI", "InGameUI"}, 0.0f, 6.0f});
    return out;
  }

  void Show(const Panel& p) {
    // Back to the scene's start state first: what the last row switched off back on, none of the panels up.
    for (SceneObject* o : switchedOff_) o->SetActive(true);
    switchedOff_.clear();
    for (const char* n : table_->reset)
      if (SceneObject* o = Find(n)) o->SetActive(false);
    for (auto& [name, made] : instances_) made->SetActive(false);
    if (p.instantiate) {
      SceneObject*& made = instances_[p.instantiate];
      if (!made) {
        SceneObject* parent = Find(p.under);
        ASSERT_NE(parent, nullptr) << p.under;
        made = host.engine().content().Instantiate(platform::Prefab{p.instantiate}, &parent->transform());
        ASSERT_NE(made, nullptr) << p.instantiate;
        host.Step();
        // Its pop-ups and states start as the template has them; later rows switch them on.
        for (platform::Transform* c : made->transform().children())
          startStates_.emplace_back(&c->gameObject(), c->gameObject().activeSelf());
      }
      made->SetActive(true);
      for (auto& [o, on] : startStates_) o->SetActive(on);
      if (p.operation) {
        bool ran = false;
        for (const auto& c : made->components())
          if (!ran && c->IsBehaviour()) ran = static_cast<platform::Behaviour&>(*c).CallByName(p.operation, platform::Value{p.argument});
        ASSERT_TRUE(ran) << p.operation;
      }
    }
    if (SceneObject* canvas = table_->resultCanvas ? Find(table_->resultCanvas) : nullptr)
      for (platform::Transform* c : canvas->transform().children()) c->gameObject().SetActive(false);
    SceneObject* scope = p.instantiate ? instances_[p.instantiate] : (p.under ? Find(p.under) : nullptr);
    if (!p.instantiate && scope) {
      // The panel shown as its own buttons leave it: from its start state, then the row's operation.
      if (!startOf_.count(scope))
        for (platform::Transform* c : scope->transform().children())
          startOf_[scope].emplace_back(&c->gameObject(), c->gameObject().activeSelf());
      scope->SetActive(true);
      for (auto& [o, on] : startOf_[scope]) o->SetActive(on);
      if (p.operation) {
        bool ran = false;
        for (const auto& c : scope->components())
          if (!ran && c->IsBehaviour()) ran = static_cast<platform::Behaviour&>(*c).CallByName(p.operation, platform::Value{p.argument});
        ASSERT_TRUE(ran) << p.operation;
      }
    }
    const auto lookUp = [&](const char* n) {
      SceneObject* o = scope ? FindUnder(*scope, n) : nullptr;
      return o ? o : Find(n);
    };
    for (const char* n : p.off)
      if (SceneObject* o = lookUp(n); o && o->activeSelf()) {
        o->SetActive(false);
        switchedOff_.push_back(o);
      }
    for (const char* n : p.on) {
      SceneObject* o = lookUp(n);
      ASSERT_NE(o, nullptr) << n;
      o->SetActive(true);
    }
    if (SceneObject* s = Find("ScopeZoomSlider"))
      if (auto* slider = s->GetComponent<platform::Slider>()) slider->SetValue(p.zoom);
    // Panels that slide and scale in on the unscaled clock when shown are judged where they come to rest.
    if (p.settle > 0.0f) host.StepSeconds(p.settle);
  }

  // The boxes a player reads or presses: a control (button, slider) with everything drawn inside it, or a
  // free-standing box with what is drawn inside it. Whole-screen layers (the scope, overlays, the look pad,
  // backdrops) are not boxes.
  struct Box {
    const SceneObject* object;
    Rect rect;
    bool control;
    bool marked = false;  // a label or an icon is drawn inside it
  };
  std::vector<Box> Boxes(const Screen& screen, std::vector<std::string>& cutTexts) {
    platform::UiSystem& ui = host.engine().ui();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const auto fullScreen = [&](const Rect& r) { return r.width >= 0.9f * w && r.height >= 0.9f * h; };
    std::map<const SceneObject*, Box> boxes;
    ui.ForEachDrawable([&](const platform::UiDrawable& d0) {
      // What a mask (a scroll view's viewport) clips away is not on screen; a part of it is.
      platform::UiDrawable d = d0;
      if (d.clipped) {
        d.rect = d.rect.Intersect(d.clip);
        if (d.rect.width <= 0.5f || d.rect.height <= 0.5f) return;
      }
      if (d.color.a <= 0.01f) return;
      for (const SceneObject* o = d.object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const char* n : table_->scenery)
          if (o->name() == n) return;
      if (fullScreen(d0.rect)) {
        // A whole-screen layer that takes presses (a pop-up's dimmer, a cover) hides everything under it.
        if (d.kind == platform::UiDrawable::Kind::Image && d.image && d.image->raycastTarget && d.color.a >= 0.3f)
          boxes.clear();
        return;
      }
      if (d.kind == platform::UiDrawable::Kind::Text) {
        if (!d.text || d.text->text.empty()) return;
        app::TextStyle style;
        style.sizePx = d.fontSizePixels;
        style.wrap = true;
        const platform::Vec2 need = app::MeasureText(font, d.text->text, style, d.rect.width);
        if (need.x > d.rect.width + 1.0f || need.y > d.rect.height + 2.0f)
          cutTexts.push_back("\"" + d.text->text + "\" (" + d.object->name() + ") needs " + std::to_string(need.x) +
                             " x " + std::to_string(need.y) + " px in " + std::to_string(d.rect.width) + " x " +
                             std::to_string(d.rect.height));
      }
      // The box: the control it belongs to, else its highest ancestor that is not a whole-screen layer.
      const SceneObject* owner = d.object;
      const SceneObject* control = nullptr;
      for (const SceneObject* o = d.object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o->GetComponent<platform::Selectable>() && !control) control = o;
      if (control) {
        owner = control;
      } else {
        for (const SceneObject* o = d.object; o->transform().parent();) {
          const SceneObject* up = &o->transform().parent()->gameObject();
          if (fullScreen(ui.ScreenRectOf(*up))) break;
          owner = o = up;
        }
      }
      auto [it, fresh] = boxes.try_emplace(owner, Box{owner, d.rect, control != nullptr});
      const bool mark = d.kind == platform::UiDrawable::Kind::Text
                            ? d.text && !d.text->text.empty()
                            : d.image && (app::IsIconSprite(d.image->sprite) || d.image->sprite == "knob");
      it->second.marked = it->second.marked || mark;
      if (!fresh) {
        Rect& r = it->second.rect;
        const float x0 = std::min(r.x, d.rect.x), y0 = std::min(r.y, d.rect.y);
        const float x1 = std::max(r.xMax(), d.rect.xMax()), y1 = std::max(r.yMax(), d.rect.yMax());
        r = {x0, y0, x1 - x0, y1 - y0};
      }
    });
    std::vector<Box> out;
    for (auto& [o, b] : boxes) out.push_back(b);
    // A slider may be named by a label beside it (a sibling text).
    for (Box& b : out) {
      if (!b.control || b.marked || !b.object->GetComponent<platform::Slider>() || !b.object->transform().parent()) continue;
      for (platform::Transform* sib : b.object->transform().parent()->children()) {
        const auto* t = sib->gameObject().GetComponent<platform::Text>();
        b.marked = b.marked || (t && sib->gameObject().activeInHierarchy() && !t->text.empty());
      }
    }
    return out;
  }

  testing_support::TestHost host;
  app::Font font;
  std::vector<std::string> names_;
  const SceneTable* table_ = nullptr;
  std::map<std::string, SceneObject*> instances_;
  std::vector<std::pair<SceneObject*, bool>> startStates_;
  std::vector<SceneObject*> switchedOff_;
  std::map<SceneObject*, std::vector<std::pair<SceneObject*, bool>>> startOf_;
};

TEST_F(HudLayoutTest, EveryPanelFitsEveryPhoneScreenWithoutOverlapsOrCutText) {
  for (const SceneTable& table : Tables()) {
  Load(table);
  const std::vector<Panel> panels = ScenePanels();
  for (const Screen& screen : kScreens) {
    host.engine().ui().SetScreenSize(screen.width, screen.height);
    const float thumb = 0.06f * static_cast<float>(std::min(screen.width, screen.height));  // about 7 mm
    for (const Panel& panel : panels) {
      SCOPED_TRACE(std::string(table.scene) + ": " + panel.name + " at " + screen.name);
      Show(panel);
      std::vector<std::string> cut;
      const std::vector<Box> boxes = Boxes(screen, cut);
      EXPECT_FALSE(boxes.empty());
      for (const std::string& c : cut) ADD_FAILURE() << "text cut off: " << c;
      for (const Box& b : boxes) {
        const bool inside = b.rect.x >= -0.5f && b.rect.y >= -0.5f && b.rect.xMax() <= screen.width + 0.5f &&
                            b.rect.yMax() <= screen.height + 0.5f;
        EXPECT_TRUE(inside) << b.object->name() << " reaches off the screen: " << b.rect.x << "," << b.rect.y << " "
                            << b.rect.width << "x" << b.rect.height;
        if (!b.control) continue;
        // A control a player touches (a press on it reaches it): big enough for a thumb both ways, and
        // showing what it does. A display such as the health bar takes no presses and is only a box.
        const auto* sel = b.object->GetComponent<platform::Selectable>();
        if (!sel || !sel->IsInteractable()) continue;
        const Rect r = host.engine().ui().ScreenRectOf(*b.object);
        const SceneObject* hit = host.engine().ui().HitTest(b.rect.center());
        if (!hit || (hit != b.object && !IsAncestor(b.object, hit))) continue;
        EXPECT_GE(std::max(r.width, r.height), thumb) << b.object->name() << " is too small for a thumb";
        EXPECT_GE(std::min(r.width, r.height), 0.5f * thumb) << b.object->name() << " is too thin for a thumb";
        EXPECT_TRUE(b.marked) << b.object->name() << " has neither an icon nor a label";
      }
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          const Box &a = boxes[i], &b = boxes[j];
          if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;  // a button on its panel
          const float ox = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.x, b.rect.x);
          const float oy = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.y, b.rect.y);
          EXPECT_FALSE(ox > 0.5f && oy > 0.5f) << a.object->name() << " and " << b.object->name() << " overlap";
        }
    }
  }
  }
}

// A locked level button is drawn faded; whatever it fades into must be the level board, not the menu's
// backdrop, whose bands would show through some buttons and not others.
TEST_F(HudLayoutTest, EveryLevelButtonSitsOnAnOpaqueBoardNotOnTheBackdrop) {
  Load(Tables()[1]);
  const auto& panels = Tables()[1].panels;
  const auto levelSelection = std::find_if(panels.begin(), panels.end(), [](const Panel& p) {
    return std::string(p.name) == "level selection";
  });
  ASSERT_NE(levelSelection, panels.end());
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    host.engine().ui().SetScreenSize(screen.width, screen.height);
    Show(*levelSelection);
    // Opaque pictures in drawing order, each marked as the backdrop or not.
    std::vector<std::pair<Rect, bool>> opaque;
    int buttons = 0, locked = 0;
    host.engine().ui().ForEachDrawable([&](const platform::UiDrawable& d) {
      if (d.kind != platform::UiDrawable::Kind::Image || !d.object) return;
      if (d.object->name().rfind("levelButton", 0) == 0 && d.selectable) {
        ++buttons;
        locked += d.selectable->IsInteractable() ? 0 : 1;
        const Rect& b = d.rect;
        bool onBoard = false;
        for (auto it = opaque.rbegin(); it != opaque.rend(); ++it) {
          const Rect& r = it->first;
          if (r.x <= b.x + 0.5f && r.y <= b.y + 0.5f && r.xMax() >= b.xMax() - 0.5f && r.yMax() >= b.yMax() - 0.5f) {
            onBoard = !it->second;
            break;
          }
        }
        EXPECT_TRUE(onBoard) << d.object->name() << " is drawn straight over the backdrop";
        return;
      }
      if (d.color.a < 0.99f) return;
      bool backdrop = false;
      for (const SceneObject* o = d.object; o && !backdrop;
           o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const char* n : Tables()[1].scenery) backdrop = backdrop || o->name() == n;
      opaque.emplace_back(d.rect, backdrop);
    });
    EXPECT_GE(buttons, 10) << "the first map's free-roam level buttons";
    EXPECT_GT(locked, 0) << "a fresh install has locked levels";
  }
}

TEST_F(HudLayoutTest, EveryButtonAndSliderOfThePlayPanelIsOnScreenAndLargeEnoughForAThumb) {
  for (const Screen& screen : kScreens) {
    host.engine().ui().SetScreenSize(screen.width, screen.height);
    Show(Panels()[4]);  // scoped: the zoom slider is up too
    const float thumb = 0.06f * static_cast<float>(std::min(screen.width, screen.height));  // about 7 mm
    for (const char* name : {"pauseButton", "soundButton", "fireButton", "scopeButton", "ScopeZoomSlider"}) {
      SceneObject* o = Find(name);
      ASSERT_NE(o, nullptr) << name;
      ASSERT_TRUE(o->activeInHierarchy()) << name << " at " << screen.name;
      const Rect r = host.engine().ui().ScreenRectOf(*o);
      EXPECT_GE(std::max(r.width, r.height), thumb) << name << " at " << screen.name;
      EXPECT_GE(r.x, 0.0f) << name;
      EXPECT_LE(r.xMax(), static_cast<float>(screen.width)) << name;
    }
  }
}

}  // namespace
