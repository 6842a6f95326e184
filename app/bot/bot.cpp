#include "app/bot/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/services/platform_services.h"
#include "platform/scene/transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace app::bot {
namespace {

using platform::Vec2;
using platform::Vec3;

// Labels of the buttons that move the game on. Anything else (pause, sound, restart) is never tapped
// by this rule.
const char* const kMoveOnLabels[] = {"BEGIN HUNT", "BEGIN", "GO", "START", "RESUME", "CONTINUE", "NEXT", "OK", "PLAY", "CLAIM", "SKIP",
                                     "YES", "NEXT LEVEL"};
// The rewarded offer of the coin panel: tapped before anything else when the bot watches advertisements.
constexpr const char* kWatchAdLabel = "WATCH AD X5";
constexpr const char* kFireLabel = "FIRE";
constexpr const char* kScopeLabel = "SCOPE";
constexpr int kMaxTapsOnOneButton = 3;  // a button that stays up through this many taps is left alone
constexpr float kFingerMargin = 12.0f;  // pixels the look finger keeps from the screen's edge

bool MovesGameOn(const std::string& label) {
  for (const char* l : kMoveOnLabels)
    if (label == l) return true;
  return false;
}

// "LEVEL n" (n a whole number): a level button of the menu's level selection.
int LevelButtonNumber(const std::string& label) {
  static const std::string head = "LEVEL ";
  if (label.rfind(head, 0) != 0 || label.size() == head.size()) return 0;
  int n = 0;
  for (size_t i = head.size(); i < label.size(); ++i) {
    if (label[i] < '0' || label[i] > '9' || n > 100000) return 0;
    n = n * 10 + (label[i] - '0');
  }
  return n;
}

// Yaw (to the right of +Z, about up) and pitch (up) of a direction, degrees.
Vec2 Angles(const Vec3& direction) {
  const Vec3 d = direction.Normalized();
  return {std::atan2(d.x, d.z) * platform::kRad2Deg, std::asin(platform::Clamp(d.y, -1.0f, 1.0f)) * platform::kRad2Deg};
}

Vec2 AngleChange(Vec2 from, Vec2 to) { return {platform::DeltaAngle(from.x, to.x), to.y - from.y}; }

float Largest(Vec2 v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }

bool Inside(const platform::SceneObject& o, const platform::SceneObject& ancestor) {
  return o.transform().IsChildOf(ancestor.transform());
}

// Things the bot says once per run rather than once per frame.
void WarnOnce(std::vector<std::string>& said, const std::string& line) {
  if (std::find(said.begin(), said.end(), line) != said.end()) return;
  said.push_back(line);
  platform::LogWarning("bot: %s", line.c_str());
}
std::vector<std::string>& Said() {
  static std::vector<std::string> said;
  return said;
}

}  // namespace

const char* Bot::StateName(State s) noexcept {
  switch (s) {
    case State::Starting: return "starting";
    case State::Menu: return "menu";
    case State::Waiting: return "waiting";
    case State::Searching: return "searching";
    case State::Turning: return "turning";
    case State::Aiming: return "aiming";
  }
  return "?";
}

Bot::Bot(platform::Engine& engine, BotSettings settings)
    : engine_(&engine), settings_(std::move(settings)), eyes_(engine) {}

void Bot::BeforeFrame() { hands_.Feed(engine_->input()); }

// ---------------------------------------------------------------------------------------------------
// Looking and deciding

void Bot::AfterFrame() {
  ++frame_;
  const State before = state_;
  Decide();
  if (state_ != before)
    platform::LogInfo("bot: frame %lld: %s -> %s", static_cast<long long>(frame_), StateName(before), StateName(state_));
}

void Bot::Decide() {
  // A full-screen advertisement covers the game: close it as a player would, and nothing else.
  if (adPlayer_.AfterFrame(engine_->services().ads(), hands_)) return HoldStill(State::Waiting);
  if (frame_ % BotEyes::kLookAroundFrames == 0) eyes_.LookAround();
  if (frame_ >= nextButtonLook_) LookOverButtons();
  if (MoveGameOn()) return;

  const SeenView view = eyes_.View();
  const float timeScale = engine_->clock().timeScale();
  // A cutscene, the overview, the replay of the final shot, slow motion or a pause: hands off.
  if (!view.camera || !view.playerView || std::fabs(timeScale - 1.0f) > 1e-3f) return HoldStill(State::Waiting);
  // The rifle's controls are hidden (a panel is up, the level is over).
  if (!Button(kFireLabel)) return HoldStill(State::Waiting);

  wideFieldOfView_ = std::max(wideFieldOfView_, view.fieldOfView);
  const Aim aim = ChooseAim(view);
  if (!aim.valid) return HoldStill(State::Searching);
  Turn(view, aim);
}

void Bot::LookOverButtons() {
  nextButtonLook_ = frame_ + kButtonLookEvery;
  buttons_.clear();
  for (SeenButton& b : eyes_.Buttons())
    buttons_.push_back({platform::Ref<platform::SceneObject>(b.object), b.label, b.rect, b.reachable, b.pressPoint, b.coveredBy});
}

const Bot::KnownButton* Bot::Button(const std::string& label) const {
  for (const KnownButton& b : buttons_) {
    const platform::SceneObject* o = b.object.Get();
    if (b.label == label && o && o->activeInHierarchy()) return &b;
  }
  return nullptr;
}

bool Bot::MoveGameOn() {
  // A button that went away and came back is a new occasion to tap it.
  menuTapCounts_.erase(std::remove_if(menuTapCounts_.begin(), menuTapCounts_.end(),
                                      [](const auto& c) {
                                        const platform::SceneObject* o = c.first.Get();
                                        return !o || !o->activeInHierarchy();
                                      }),
                       menuTapCounts_.end());
  if (frame_ < nextMenuTap_) return false;
  // The topmost such button: the interface draws later buttons over earlier ones.
  const KnownButton* pick = nullptr;
  bool pickIsAd = false;
  for (const KnownButton& b : buttons_) {
    const platform::SceneObject* o = b.object.Get();
    const bool ad = settings_.watchAds && b.label == kWatchAdLabel;
    // Through the menu a won level goes back to the menu, and the menu hands out the next one.
    const bool moves = settings_.viaMenu ? (MovesGameOn(b.label) && b.label != "NEXT LEVEL") || b.label == "MENU" : MovesGameOn(b.label);
    if (!o || !o->activeInHierarchy() || !(moves || ad)) continue;
    if (!b.reachable) {
      WarnOnce(Said(), "the \"" + b.label + "\" button is covered by " + b.coveredBy + "; a finger cannot reach it");
      continue;
    }
    const auto tapped = std::find_if(menuTapCounts_.begin(), menuTapCounts_.end(),
                                     [&](const auto& c) { return c.first.Get() == o; });
    if (tapped != menuTapCounts_.end() && tapped->second >= kMaxTapsOnOneButton) continue;
    if (pickIsAd && !ad) continue;  // the offer goes first
    pick = &b;
    pickIsAd = ad;
  }
  // On the map page: past the maps this run has finished first.
  if (settings_.viaMenu && pick && pick->label == "PLAY" && mapShown_ < MapsDone()) {
    for (const KnownButton& b : buttons_)
      if (b.label == ">" && b.reachable && b.object.Get() && b.object.Get()->activeInHierarchy()) {
        pick = &b;
        ++mapShown_;
        break;
      }
  }
  if (!pick && settings_.viaMenu) {
    bool isLevel = false;
    pick = NextLevelButton(isLevel);
    if (pick && isLevel && eyes_.PressLandsOn(*pick->object.Get(), pick->pressPoint)) {
      std::vector<std::string>& tapped = levelButtonsTapped_ ? *levelButtonsTapped_ : ownLevelButtonsTapped_;
      tapped.push_back(LevelKey(pick->label));
    }
  }
  if (!pick || !eyes_.PressLandsOn(*pick->object.Get(), pick->pressPoint)) return false;
  hands_.ReleaseAll();
  hands_.Tap(pick->pressPoint);
  menuTaps_.push_back(pick->label);
  platform::LogInfo("bot: frame %lld: taps \"%s\" at %.0f,%.0f", static_cast<long long>(frame_), pick->label.c_str(),
                    pick->pressPoint.x, pick->pressPoint.y);
  auto tapped = std::find_if(menuTapCounts_.begin(), menuTapCounts_.end(),
                             [&](const auto& c) { return c.first.Get() == pick->object.Get(); });
  if (tapped == menuTapCounts_.end()) menuTapCounts_.push_back({pick->object, 1});
  else ++tapped->second;
  nextMenuTap_ = frame_ + kMenuTapPause;
  nextButtonLook_ = frame_ + 2;  // look again once the tap has landed
  look_.Reset();
  haveLast_ = false;
  state_ = State::Menu;
  return true;
}

// The level selection's hunts, in the order the bot goes through them (the menu opens on free roam).
const char* const kModeTabs[] = {"FREE ROAM", "ANIMAL HUNT", "DINO HUNT"};
bool IsModeTab(const std::string& label) {
  for (const char* t : kModeTabs)
    if (label == t) return true;
  return false;
}

const Bot::KnownButton* Bot::NextLevelButton(bool& isLevel) {
  isLevel = false;
  const std::vector<std::string>& tapped = levelButtonsTapped_ ? *levelButtonsTapped_ : ownLevelButtonsTapped_;
  bool selectionShown = false;
  const KnownButton* close = nullptr;
  for (const KnownButton& b : buttons_) {
    const platform::SceneObject* o = b.object.Get();
    if (!o || !o->activeInHierarchy()) continue;
    if (IsModeTab(b.label)) selectionShown = true;
    if (b.label == "CLOSE" && b.reachable) close = &b;
  }
  if (!selectionShown) {
    levelButtonsSeenSince_ = -1;
    return nullptr;
  }
  // A locked hunt's pop-up: closed, as a player who does not want its advertisement would.
  if (close) return close;
  const KnownButton* pick = nullptr;
  int pickNumber = 0;
  for (const KnownButton& b : buttons_) {
    const platform::SceneObject* o = b.object.Get();
    const int n = LevelButtonNumber(b.label);
    if (n == 0 || !o || !o->activeInHierarchy() || b.rect.width <= 1.0f || !b.reachable) continue;
    if (std::find(tapped.begin(), tapped.end(), LevelKey(b.label)) != tapped.end()) continue;
    if (!pick || n < pickNumber) {
      pick = &b;
      pickNumber = n;
    }
  }
  if (pick) {
    levelButtonsSeenSince_ = -1;
    isLevel = true;
    return pick;
  }
  // Every open level of this hunt has been played: once that has held a while (the buttons pop in one
  // after another), the next hunt; after the last, the menu has nothing new to hand out.
  if (levelButtonsSeenSince_ < 0) levelButtonsSeenSince_ = frame_;
  if (frame_ - levelButtonsSeenSince_ < kOutOfLevelsFrames) return nullptr;
  if (std::find(tabsTried_.begin(), tabsTried_.end(), tab_) == tabsTried_.end()) tabsTried_.push_back(tab_);
  for (const char* t : kModeTabs) {
    if (std::find(tabsTried_.begin(), tabsTried_.end(), t) != tabsTried_.end()) continue;
    for (const KnownButton& b : buttons_)
      if (b.label == t && b.reachable && b.object.Get() && b.object.Get()->activeInHierarchy()) {
        tab_ = t;
        levelButtonsSeenSince_ = -1;
        return &b;
      }
  }
  // This map is finished: the next one, through the level selection's BACK and the carousel.
  int& done = mapsDone_ ? *mapsDone_ : ownMapsDone_;
  if (done <= mapShown_) done = mapShown_ + 1;
  if (done >= mapCount_) {
    outOfLevels_ = true;
    return nullptr;
  }
  tabsTried_.clear();
  tab_ = kModeTabs[0];
  for (const KnownButton& b : buttons_)
    if (b.label == "BACK" && b.reachable && b.object.Get() && b.object.Get()->activeInHierarchy()) return &b;
  return nullptr;
}

std::string Bot::LevelKey(const std::string& label) const { return "map " + std::to_string(mapShown_) + "/" + tab_ + "/" + label; }

void Bot::HoldStill(State why) {
  hands_.ReleaseAll();
  look_.Reset();
  haveLast_ = false;
  state_ = why;
}

Bot::Aim Bot::ChooseAim(const SeenView& view) {
  Aim aim;
  // A special shot the level names comes first.
  for (const SeenHint& h : eyes_.Hints()) {
    auto done = std::find_if(hintShots_.begin(), hintShots_.end(), [&](const auto& s) { return s.first.Get() == h.hintObject; });
    if (h.shots > 0 && done != hintShots_.end() && done->second >= h.shots) continue;
    aim.valid = true;
    aim.point = h.aimPoint;
    aim.radius = h.radius;
    aim.target = h.target;
    aim.hint = h.hintObject;
    if (target_.Get() != h.target) {
      target_ = h.target;
      targetSince_ = frame_;
      haveLast_ = false;
    }
    return aim;
  }

  const std::vector<SeenTarget> targets = eyes_.LivingTargets(view.position);
  if (targets.empty()) return aim;
  if (frame_ >= skippedUntil_) skipped_.clear();
  auto skipped = [&](const platform::SceneObject* root) {
    return std::find_if(skipped_.begin(), skipped_.end(), [&](const auto& r) { return r.Get() == root; }) != skipped_.end();
  };

  const SeenTarget* pick = nullptr;
  for (const SeenTarget& t : targets)
    if (t.root == target_.Get()) pick = &t;
  if (pick && frame_ - targetSince_ > kGiveUpTargetAfter && targets.size() > 1) {
    // Too long on this one (out of reach behind something?): the next nearest for a while.
    skipped_.emplace_back(pick->root);
    skippedUntil_ = frame_ + kGiveUpTargetAfter;
    pick = nullptr;
  }
  if (!pick)
    for (const SeenTarget& t : targets)
      if (!skipped(t.root)) {
        pick = &t;
        break;
      }
  if (!pick) pick = &targets.front();
  if (pick->root != target_.Get()) {
    target_ = pick->root;
    targetSince_ = frame_;
    haveLast_ = false;
  }
  const SeenZone& zone = pick->AimZone();
  aim.valid = true;
  aim.point = zone.center;
  aim.radius = zone.radius;
  aim.target = pick->root;
  aim.zone = zone.collider;
  return aim;
}

// ---------------------------------------------------------------------------------------------------
// Acting

void Bot::Turn(const SeenView& view, const Aim& aim) {
  const Vec3 toPoint = aim.point - view.position;
  const Vec2 viewAngles = Angles(view.forward);
  const Vec2 aimAngles = Angles(toPoint) + Vec2{0.0f, settings_.aimOffsetDegrees};

  LookControl::Reading r;
  r.view = viewAngles;
  r.error = AngleChange(viewAngles, aimAngles);
  if (haveLast_) {
    r.viewRate = AngleChange(lastView_, viewAngles);
    r.targetRate = AngleChange(lastAimAngles_, aimAngles);
  }
  lastView_ = viewAngles;
  lastAimAngles_ = aimAngles;
  haveLast_ = true;
  r.fieldOfView = view.fieldOfView;
  r.zoomed = view.fieldOfView < 0.75f * wideFieldOfView_;

  const Vec2 move = look_.Step(r);
  state_ = look_.mode() == LookControl::Mode::Track ? State::Aiming : State::Turning;

  if (!hands_.lookDown()) {
    // A finger going down on the pad in the same frame as a tap could be taken for the look finger:
    // the rifle's controls wait a frame.
    const bool gripped = GripLookPad(move.SqrLength() > 0.0f ? move : lastLookMove_);
    look_.Moved({});
    if (gripped) return;
  } else if (move.SqrLength() > 0.0f) {
    const Vec2 next = hands_.lookPosition() + move;
    const float w = static_cast<float>(engine_->ui().screenWidth()), h = static_cast<float>(engine_->ui().screenHeight());
    if (next.x < kFingerMargin || next.y < kFingerMargin || next.x > w - kFingerMargin || next.y > h - kFingerMargin) {
      hands_.LookUp();  // out of room: lift, and grip again on the next frame
      look_.Moved({});
    } else {
      hands_.LookMove(move);
      look_.Moved(move);
      lastLookMove_ = move;
    }
  }

  const float error = Largest(r.error);
  Scope(view, aim, error);
  MaybeFire(view, aim, error, Largest(r.viewRate - r.targetRate));
}

bool Bot::GripLookPad(Vec2 towards) {
  const BotEyes::Pad pad = eyes_.LookPad(settings_.lookPadButton);
  if (!pad.object) {
    WarnOnce(Said(), "no look pad \"" + settings_.lookPadButton + "\" is shown; the view cannot be turned");
    return false;
  }
  // Put the finger down on the side away from where it has to go, so the stroke has room.
  const Vec2 c = pad.rect.center();
  const Vec2 dir = towards.SqrLength() > 0.0f ? towards.Normalized() : Vec2{};
  const Vec2 reach{pad.rect.width * 0.3f, pad.rect.height * 0.3f};
  const Vec2 preferred{c.x - dir.x * reach.x, c.y - dir.y * reach.y};
  const Vec2 candidates[] = {preferred, c, {c.x, c.y - reach.y}, {c.x, c.y + reach.y}, {c.x - reach.x, c.y}, {c.x + reach.x, c.y}};
  for (const Vec2& p : candidates)
    if (eyes_.PressLandsOn(*pad.object, p)) {
      hands_.LookDown(p);
      return true;
    }
  WarnOnce(Said(), "the look pad is covered everywhere the bot tried");
  return false;
}

bool Bot::Press(const KnownButton& button, const char* what) {
  if (button.reachable) {
    // Seen a few frames ago: make sure nothing has come over it since.
    const platform::SceneObject* o = button.object.Get();
    if (!o || !eyes_.PressLandsOn(*o, button.pressPoint)) return false;
    hands_.Tap(button.pressPoint);
    return true;
  }
  // A phone's player could not press it either: the level will show as stuck, and the log says why.
  WarnOnce(Said(), std::string("the ") + what + " button is covered by " + button.coveredBy + "; a finger cannot reach it");
  return false;
}

void Bot::Scope(const SeenView& view, const Aim& aim, float errorDegrees) {
  const KnownButton* scope = Button(kScopeLabel);
  if (!scope) return;
  const float distance = (aim.point - view.position).Length();
  const bool zoomed = view.fieldOfView < 0.75f * wideFieldOfView_;
  const bool want = distance > settings_.scopeDistance;
  if (frame_ >= nextScopeTap_ && frame_ > lastTap_ + 1) {
    // Up once the target is roughly in view; down to turn quickly toward one far to the side.
    const bool raise = want && !zoomed && errorDegrees < 0.25f * view.fieldOfView;
    const bool lower = zoomed && (!want || errorDegrees > 0.6f * view.fieldOfView);
    if (raise || lower) {
      if (scope->reachable) {
        platform::LogInfo("bot: frame %lld: taps \"SCOPE\" to %s it", static_cast<long long>(frame_), raise ? "raise" : "lower");
        if (Press(*scope, kScopeLabel)) {
          lastTap_ = frame_;
          look_.Reset();
          if (raise) scopeGiveUpAt_ = frame_ + kScopeWait;
        }
      } else {
        WarnOnce(Said(), "the SCOPE button is covered by " + scope->coveredBy + "; shooting without the scope");
      }
      nextScopeTap_ = frame_ + 45;
      return;
    }
  }
  if (!zoomed || !want || frame_ < nextSliderTap_ || frame_ <= lastTap_ + 1) return;
  platform::Slider* slider = eyes_.ZoomSlider();
  if (!slider) return;
  const float wanted = ZoomFor(distance);
  nextSliderTap_ = frame_ + 30;
  if (std::fabs(slider->normalizedValue() - wanted) < kZoomTolerance) return;
  const Vec2 p = SliderPoint(*slider, wanted);
  if (!eyes_.PressLandsOn(slider->gameObject(), p)) {
    WarnOnce(Said(), "the scope's zoom slider is covered; the zoom stays where it is");
    return;
  }
  platform::LogInfo("bot: frame %lld: sets the zoom to %.2f for %.0f units", static_cast<long long>(frame_), wanted, distance);
  hands_.Tap(p);
  lastTap_ = frame_;
}

float Bot::ZoomFor(float distance) {
  // Farther targets, more magnification: nothing extra at 25 units, all of it at 100.
  return platform::Clamp((distance - 25.0f) / 75.0f, 0.0f, 1.0f);
}

Vec2 Bot::SliderPoint(const platform::Slider& slider, float value) const {
  const platform::Rect rect = engine_->ui().ScreenRectOf(slider.gameObject());
  const float along = slider.direction == platform::Slider::Direction::TopToBottom ? 1.0f - value : value;
  return {rect.center().x, rect.y + along * rect.height};
}

bool Bot::OnAimedThing(const platform::Collider* under, const Aim& aim) const {
  if (!under) return false;
  if (aim.hint) return aim.target && Inside(under->gameObject(), *aim.target);
  if (!BotEyes::IsLivingZone(*under)) return false;
  if (under == aim.zone) return true;
  // After a while on one target, any of its living zones will do.
  return frame_ - targetSince_ > kAnyZoneAfter && aim.target && Inside(under->gameObject(), *aim.target);
}

bool Bot::ScopeReady(const SeenView& view, const Aim& aim) {
  const KnownButton* scope = Button(kScopeLabel);
  const float distance = (aim.point - view.position).Length();
  if (!scope || !scope->reachable || distance <= settings_.scopeDistance) return true;
  const bool zoomed = view.fieldOfView < 0.75f * wideFieldOfView_;
  // The scope it asked for has not come up: wait for it, but not for ever.
  if (!zoomed) return frame_ > scopeGiveUpAt_;
  scopeGiveUpAt_ = INT64_MAX;
  // Up: the zoom set for the distance first, when a finger can reach the slider.
  platform::Slider* slider = eyes_.ZoomSlider();
  if (!slider) return true;
  const float wanted = ZoomFor(distance);
  if (std::fabs(slider->normalizedValue() - wanted) < kZoomTolerance) return true;
  return !eyes_.PressLandsOn(slider->gameObject(), SliderPoint(*slider, wanted));
}

void Bot::MaybeFire(const SeenView& view, const Aim& aim, float errorDegrees, float relativeRateDegrees) {
  if (!settings_.fire || frame_ < nextShot_ || frame_ <= lastTap_ + 1) return;
  if (!ScopeReady(view, aim)) return;
  const KnownButton* fire = Button(kFireLabel);
  if (!fire) return;
  const float distance = std::max(0.01f, (aim.point - view.position).Length());
  const float size = std::atan2(aim.radius, distance) * platform::kRad2Deg;  // the aim point's angular radius
  // The shot leaves a frame or two after the tap: the view must hold on the point meanwhile.
  if (relativeRateDegrees > std::max(0.25f * size, 0.01f)) return;
  if (settings_.fireOnlyOnTarget) {
    if (!OnAimedThing(eyes_.UnderCrosshair(view), aim)) return;
  } else if (errorDegrees > std::max(0.5f * size, 0.05f)) {
    return;
  }
  // The rifle shows its wait over the fire button: a player waits for it to clear.
  const platform::SceneObject* fireObject = fire->object.Get();
  if (fireObject && eyes_.DrawnOver(*fireObject, fire->rect.center())) return;
  if (!Press(*fire, kFireLabel)) return;
  lastTap_ = frame_;
  ++shots_;
  platform::LogInfo("bot: frame %lld: fires (shot %d) at %.1f units", static_cast<long long>(frame_), shots_, distance);
  nextShot_ = frame_ + kShotPause;
  if (aim.hint) {
    auto s = std::find_if(hintShots_.begin(), hintShots_.end(), [&](const auto& h) { return h.first.Get() == aim.hint; });
    if (s == hintShots_.end()) hintShots_.push_back({platform::Ref<platform::SceneObject>(aim.hint), 1});
    else ++s->second;
  }
}

}  // namespace app::bot
