// Procedural poses. Angles are degrees about the joint's own axes (x: pitch, positive tips the front
// down; y: yaw; z: roll, positive lifts the +x side); phases are 0..1.
#include "app/scene_view/pose_rig.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/mathf.h"

namespace app {

using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kTau = 6.28318531f;
constexpr float kPi = 3.14159265f;

struct RoleName {
  std::string_view name;
  RigRole role;
};
constexpr RoleName kRoles[] = {
    {"model", RigRole::Model}, {"body", RigRole::Body},   {"neck", RigRole::Neck},     {"head", RigRole::Head},
    {"jaw", RigRole::Jaw},     {"tail", RigRole::Tail},   {"leg_fl", RigRole::LegFL},  {"leg_fr", RigRole::LegFR},
    {"leg_bl", RigRole::LegBL}, {"leg_br", RigRole::LegBR}, {"arm_l", RigRole::ArmL},  {"arm_r", RigRole::ArmR},
    {"wing_l", RigRole::WingL}, {"wing_r", RigRole::WingR}, {"bolt", RigRole::Bolt},
};

// Keywords in the order they are tried: "runjumpstart" is a leap, "idleatk1" a strike, "deathrun" a fall.
struct PoseKeyword {
  std::string_view word;
  PoseKind kind;
};
constexpr PoseKeyword kKeywords[] = {
    {"dead", PoseKind::Dead},     {"death", PoseKind::Fall},    {"die", PoseKind::Fall},     {"fall", PoseKind::Fall},
    {"jump", PoseKind::Leap},     {"leap", PoseKind::Leap},     {"attack", PoseKind::Strike}, {"atk", PoseKind::Strike},
    {"strike", PoseKind::Strike}, {"bite", PoseKind::Bite},     {"roar", PoseKind::Roar},    {"recoil", PoseKind::Recoil},
    {"hit", PoseKind::Recoil},    {"shoot", PoseKind::Recoil},  {"fire", PoseKind::Recoil},  {"reload", PoseKind::Reload},
    {"bolt", PoseKind::Bolt},     {"graze", PoseKind::Graze},   {"eat", PoseKind::Graze},    {"fly", PoseKind::Fly},
    {"gallop", PoseKind::Run},    {"trot", PoseKind::Run},      {"chase", PoseKind::Run},    {"run", PoseKind::Run},
    {"walk", PoseKind::Walk},     {"idle", PoseKind::Idle},
};

PoseOffset Turn(float x, float y = 0.0f, float z = 0.0f, Vec3 shift = {}) { return {Quat::Euler(x, y, z), shift}; }

// A swing that repeats once per phase unit, shifted by `lead` of a cycle.
float Cycle(float phase, float lead = 0.0f) { return std::sin(kTau * (phase + lead)); }
// 0 at both ends, 1 in the middle: a one-off motion that returns.
float Hump(float phase) { return std::sin(kPi * platform::Clamp01(phase)); }
// A quick kick that dies away: up to 1 in the first tenth, back to 0 by the end.
float Kick(float phase) {
  phase = platform::Clamp01(phase);
  if (phase < 0.1f) return phase / 0.1f;
  const float t = (1.0f - phase) / 0.9f;
  return t * t;
}
float SmoothStep(float phase) {
  phase = platform::Clamp01(phase);
  return phase * phase * (3.0f - 2.0f * phase);
}

bool IsFrontLeg(RigRole r) { return r == RigRole::LegFL || r == RigRole::LegFR; }
bool IsLeg(RigRole r) { return r == RigRole::LegFL || r == RigRole::LegFR || r == RigRole::LegBL || r == RigRole::LegBR; }
bool IsLeftSide(RigRole r) { return r == RigRole::LegFL || r == RigRole::LegBL || r == RigRole::ArmL || r == RigRole::WingL; }

PoseOffset Idle(RigRole role, float p) {
  switch (role) {
    case RigRole::Tail: return Turn(0, 12.0f * Cycle(p));
    case RigRole::Head: return Turn(3.0f * Cycle(p, 0.25f));
    case RigRole::Body: return Turn(0, 0, 0, {0, 0.01f * Cycle(p), 0});
    default: return {};
  }
}

// Walking: diagonal legs move together (front left with back right).
PoseOffset Walk(RigRole role, float p) {
  const float s = Cycle(p);
  switch (role) {
    case RigRole::LegFL: case RigRole::LegBR: return Turn(28.0f * s);
    case RigRole::LegFR: case RigRole::LegBL: return Turn(-28.0f * s);
    case RigRole::ArmL: return Turn(-15.0f * s);
    case RigRole::ArmR: return Turn(15.0f * s);
    case RigRole::Body: return Turn(0, 0, 2.0f * s, {0, 0.03f * std::fabs(s), 0});
    case RigRole::Head: return Turn(5.0f * Cycle(2.0f * p));
    case RigRole::Neck: return Turn(-3.0f * Cycle(2.0f * p));
    case RigRole::Tail: return Turn(0, 12.0f * s);
    case RigRole::WingL: return Turn(0, 0, -5.0f * s);
    case RigRole::WingR: return Turn(0, 0, 5.0f * s);
    default: return {};
  }
}

// Running: a gallop, front pair and back pair each nearly together, the trunk rocking.
PoseOffset Run(RigRole role, float p) {
  switch (role) {
    case RigRole::LegFL: return Turn(-45.0f * Cycle(p, 0.0f));
    case RigRole::LegFR: return Turn(-45.0f * Cycle(p, 0.08f));
    case RigRole::LegBL: return Turn(-45.0f * Cycle(p, 0.5f));
    case RigRole::LegBR: return Turn(-45.0f * Cycle(p, 0.58f));
    case RigRole::ArmL: return Turn(25.0f * Cycle(p));
    case RigRole::ArmR: return Turn(-25.0f * Cycle(p));
    case RigRole::Body: return Turn(6.0f * Cycle(p, 0.25f), 0, 0, {0, 0.06f * std::fabs(Cycle(p)), 0});
    case RigRole::Neck: return Turn(-6.0f * Cycle(p, 0.25f));
    case RigRole::Head: return Turn(8.0f * Cycle(p));
    case RigRole::Tail: return Turn(-10.0f + 8.0f * Cycle(p), 6.0f * Cycle(p, 0.3f));
    case RigRole::WingL: return Turn(0, 0, -10.0f * Cycle(p));
    case RigRole::WingR: return Turn(0, 0, 10.0f * Cycle(p));
    default: return {};
  }
}

// A lunge: wind up (head back, front rising) over the first 40 %, strike down and forward, recover.
PoseOffset Strike(RigRole role, float p, bool rear) {
  const float wind = SmoothStep(p / 0.4f) * (1.0f - SmoothStep((p - 0.4f) / 0.15f));
  const float hit = SmoothStep((p - 0.4f) / 0.15f) * (1.0f - SmoothStep((p - 0.6f) / 0.4f));
  switch (role) {
    case RigRole::Model: return rear ? Turn(-14.0f * wind + 6.0f * hit) : PoseOffset{};
    case RigRole::Neck: return Turn(-20.0f * wind + 30.0f * hit, 0, 0, {0, 0, 0.08f * hit});
    case RigRole::Head: return Turn(-15.0f * wind + 20.0f * hit);
    case RigRole::Jaw: return Turn(10.0f * wind + 30.0f * hit);
    case RigRole::LegFL: case RigRole::LegFR: return rear ? Turn(-35.0f * wind + 10.0f * hit) : PoseOffset{};
    case RigRole::ArmL: case RigRole::ArmR: return Turn(-40.0f * wind + 30.0f * hit);
    case RigRole::Tail: return Turn(-15.0f * wind, 10.0f * hit);
    default: return {};
  }
}

PoseOffset Roar(RigRole role, float p) {
  const float h = Hump(p);
  const float shake = 4.0f * std::sin(kTau * 6.0f * p) * h;
  switch (role) {
    case RigRole::Neck: return Turn(-18.0f * h);
    case RigRole::Head: return Turn(-20.0f * h, shake);
    case RigRole::Jaw: return Turn(40.0f * h);
    case RigRole::Tail: return Turn(-12.0f * h, shake);
    case RigRole::ArmL: case RigRole::ArmR: return Turn(-25.0f * h);
    case RigRole::WingL: return Turn(0, 0, 30.0f * h);
    case RigRole::WingR: return Turn(0, 0, -30.0f * h);
    default: return {};
  }
}

// A hit or a shot: the figure jerks back and up at once, then settles.
PoseOffset Recoil(RigRole role, float p) {
  const float k = Kick(p);
  switch (role) {
    case RigRole::Model: return Turn(-8.0f * k, 0, 0, {0, 0.02f * k, -0.08f * k});
    case RigRole::Head: return Turn(-12.0f * k);
    case RigRole::Neck: return Turn(-8.0f * k);
    case RigRole::Bolt: return Turn(0, 0, 0, {0, 0, -0.02f * k});
    default: return {};
  }
}

PoseOffset Reload(RigRole role, float p) {
  const float h = Hump(p);
  switch (role) {
    case RigRole::Model: return Turn(6.0f * h, 0, 25.0f * h, {0, -0.05f * h, 0});
    case RigRole::Bolt: return Turn(0, 0, 0, {0, 0, -0.06f * Hump(2.0f * p - 0.5f)});
    default: return {};
  }
}

// Working the bolt: lift, draw back, push forward, close.
PoseOffset Bolt(RigRole role, float p) {
  const float lift = Hump(p);
  const float draw = Hump((p - 0.2f) / 0.6f);
  switch (role) {
    case RigRole::Model: return Turn(3.0f * lift, 0, 10.0f * lift);
    case RigRole::Bolt: return Turn(0, 0, 60.0f * lift, {0, 0, -0.08f * draw});
    default: return {};
  }
}

PoseOffset Leap(RigRole role, float p) {
  const float h = Hump(p);
  switch (role) {
    case RigRole::Model: return Turn(-15.0f * Cycle(0.5f * p), 0, 0, {0, 0.5f * h, 0});
    case RigRole::LegFL: case RigRole::LegFR: return Turn(-50.0f * h);
    case RigRole::LegBL: case RigRole::LegBR: return Turn(45.0f * h);
    case RigRole::Tail: return Turn(-15.0f * h);
    default: return {};
  }
}

// Head down to the grass: the neck reaches forward and down past the level, the front of the trunk dips.
PoseOffset Graze(RigRole role, float p) {
  switch (role) {
    case RigRole::Body: return Turn(6.0f);
    case RigRole::Neck: return Turn(95.0f);
    case RigRole::Head: return Turn(35.0f + 6.0f * Cycle(2.0f * p));
    case RigRole::Jaw: return Turn(8.0f * std::fabs(Cycle(3.0f * p)));
    case RigRole::Tail: return Turn(0, 12.0f * Cycle(p));
    default: return {};
  }
}

PoseOffset Fly(RigRole role, float p) {
  const float s = Cycle(p);
  switch (role) {
    case RigRole::WingL: return Turn(0, 0, -45.0f * s);
    case RigRole::WingR: return Turn(0, 0, 45.0f * s);
    case RigRole::Body: return Turn(0, 0, 0, {0, -0.08f * s, 0});
    case RigRole::LegFL: case RigRole::LegFR: case RigRole::LegBL: case RigRole::LegBR: return Turn(50.0f);
    case RigRole::Tail: return Turn(5.0f * s);
    default: return {};
  }
}

// Falling: the figure rolls onto its left side about its ground pivot while the legs stiffen and the
// head drops; `dead` holds the end of it.
PoseOffset Fall(RigRole role, float p) {
  const float t = SmoothStep(p);
  // A small bounce as it lands.
  const float roll = 90.0f * t - 6.0f * std::sin(kPi * platform::Clamp01((p - 0.7f) / 0.3f));
  if (role == RigRole::Model) return Turn(0, 0, roll);
  if (IsLeg(role)) return Turn((IsFrontLeg(role) ? -25.0f : 25.0f) * t, 0, (IsLeftSide(role) ? 10.0f : -10.0f) * t);
  switch (role) {
    case RigRole::Neck: return Turn(25.0f * t);
    case RigRole::Head: return Turn(20.0f * t);
    case RigRole::Jaw: return Turn(15.0f * t);
    case RigRole::Tail: return Turn(20.0f * t);
    case RigRole::ArmL: case RigRole::ArmR: return Turn(30.0f * t);
    case RigRole::WingL: return Turn(0, 0, -30.0f * t);
    case RigRole::WingR: return Turn(0, 0, 30.0f * t);
    default: return {};
  }
}

}  // namespace

RigRole RigRoleFromName(std::string_view objectName) noexcept {
  for (const RoleName& r : kRoles)
    if (r.name == objectName) return r.role;
  return RigRole::None;
}

namespace {
// Whether `text` holds `word` (lower case) in any case; no copy of the text is made, since every posed
// part of every figure asks each frame.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) noexcept {
  if (word.size() > text.size()) return false;
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < word.size() && std::tolower(static_cast<unsigned char>(text[at + i])) == word[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}
}  // namespace

PoseKind PoseKindFromName(std::string_view poseName) noexcept {
  if (poseName.empty()) return PoseKind::None;
  for (const PoseKeyword& k : kKeywords)
    if (ContainsIgnoringCase(poseName, k.word)) return k.kind;
  return PoseKind::None;
}

PoseOffset SamplePose(RigRole role, PoseKind pose, float phase) {
  if (role == RigRole::None || !std::isfinite(phase)) return {};
  const float wrapped = phase - std::floor(phase);
  const float once = platform::Clamp01(phase);
  switch (pose) {
    case PoseKind::None: return {};
    case PoseKind::Idle: return Idle(role, wrapped);
    case PoseKind::Walk: return Walk(role, wrapped);
    case PoseKind::Run: return Run(role, wrapped);
    case PoseKind::Strike: return Strike(role, once, true);
    case PoseKind::Bite: return Strike(role, once, false);
    case PoseKind::Roar: return Roar(role, once);
    case PoseKind::Recoil: return Recoil(role, once);
    case PoseKind::Reload: return Reload(role, once);
    case PoseKind::Bolt: return Bolt(role, once);
    case PoseKind::Leap: return Leap(role, once);
    case PoseKind::Graze: return Graze(role, wrapped);
    case PoseKind::Fly: return Fly(role, wrapped);
    case PoseKind::Fall: return Fall(role, once);
    case PoseKind::Dead: return Fall(role, 1.0f);
  }
  return {};
}

PoseOffset SamplePose(RigRole role, const platform::PoseSample& sample) {
  return SamplePose(role, sample, PoseKindFromName(sample.pose), PoseKindFromName(sample.previousPose));
}

PoseOffset SamplePose(RigRole role, const platform::PoseSample& sample, PoseKind pose, PoseKind previousPose) {
  const PoseOffset now = SamplePose(role, pose, sample.phase);
  const float w = platform::Clamp01(sample.previousWeight);
  if (sample.previousPose.empty() || w <= 0.0f) return now;
  const PoseOffset before = SamplePose(role, previousPose, sample.previousPhase);
  return {Quat::Slerp(now.rotation, before.rotation, w), Vec3::Lerp(now.translation, before.translation, w)};
}

}  // namespace app
