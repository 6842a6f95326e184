// LegacyAnimation: clips, play, cross-fade, stop, events and poses (see legacy_animation.h).
#include "platform/anim/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_codecs.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/scene_manager.h"

namespace platform {

// Turns clip definitions into run-time states and moves them through time. EnsureBuilt keeps
// states_ parallel to clips_, so one index serves both, and current_ is such an index. Play,
// CrossFade and Stop change just the states' enabled, time, weight and fade values. Advance then
// moves times and weights by the frame's seconds and hands out the events passed on the way.
// CurrentPose reads the result: the current clip plus the strongest other one still fading.
void LegacyAnimation::Describe(TypeBuilder<LegacyAnimation>& t) {
  t.Order(kAnimationExecutionOrder)
      .Field("clips", &LegacyAnimation::clips_)
      .Field("clip", &LegacyAnimation::clip_)
      .Field("playAutomatically", &LegacyAnimation::playAutomatically_)
      .Field("updateMode", &LegacyAnimation::updateMode_);
}

void LegacyAnimation::AddClip(const LegacyClipDef& clip) { clips_.push_back(clip); }

void LegacyAnimation::AddClip(const std::string& name, float lengthSeconds, WrapMode wrap, const std::string& pose) {
  LegacyClipDef c;
  c.name = name;
  c.length = lengthSeconds;
  c.wrap = wrap;
  c.pose = pose;
  AddClip(c);
}

// Const because lookups call it; states_ is mutable for that reason. State i is built from
// clips_[i], so later edits to an existing definition do not reach its state.
void LegacyAnimation::EnsureBuilt() const {
  // Clips are only ever appended, so the states of earlier clips (and pointers to them) stay.
  while (states_.size() < clips_.size()) {
    const LegacyClipDef& d = clips_[states_.size()];
    LegacyClipState s;
    s.name = d.name;
    // Zero, negative and non-finite lengths become 1 second, because Advance and PhaseOf divide by
    // the length.
    s.length = d.length > 0.0f && std::isfinite(d.length) ? d.length : 1.0f;
    s.wrapMode = d.wrap;
    s.speed = d.speed;
    s.pose = detail::PoseNameFor(d.pose, d.name);
    s.events = d.events;
    states_.push_back(std::move(s));
  }
}

// With duplicate names the first clip wins; a later one cannot be reached by name.
int LegacyAnimation::Find(const std::string& n) const {
  EnsureBuilt();
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == n) return static_cast<int>(i);
  return -1;
}

int LegacyAnimation::FindOrReport(const std::string& n, const char* op) {
  const int i = Find(n);
  // reported_ is shared by Play and CrossFade, so a name that failed in one stays silent in the
  // other.
  if (i < 0 && std::find(reported_.begin(), reported_.end(), n) == reported_.end()) {
    reported_.push_back(n);
    LogWarning("%s: Animation: %s: there is no clip \"%s\"", name().c_str(), op, n.c_str());
  }
  return i;
}

bool LegacyAnimation::HasClip(const std::string& n) const { return Find(n) >= 0; }

LegacyClipState* LegacyAnimation::State(const std::string& n) {
  const int i = Find(n);
  return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

const LegacyClipState* LegacyAnimation::State(const std::string& n) const {
  const int i = Find(n);
  return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

bool LegacyAnimation::Play() {
  if (clip_.empty()) {
    if (std::find(reported_.begin(), reported_.end(), std::string()) == reported_.end()) {
      reported_.push_back(std::string());
      LogWarning("%s: Animation: Play: no default clip is set", name().c_str());
    }
    return false;
  }
  return Play(clip_);
}

bool LegacyAnimation::Play(const std::string& n) {
  const int idx = FindOrReport(n, "Play");
  if (idx < 0) return false;
  for (size_t i = 0; i < states_.size(); ++i) {
    LegacyClipState& s = states_[i];
    if (static_cast<int>(i) == idx) {
      // A clip that is running or fading out keeps its time. A Once clip that reached its end is
      // no longer enabled, so it starts over here.
      if (!s.enabled) s.time = 0.0;
      s.enabled = true;
      s.weight = 1.0f;
      // Ends a fade in progress; otherwise Advance would go on pulling the weight towards the old
      // target.
      s.fadeRate = 0.0f;
    } else {
      s.enabled = false;
      s.weight = 0.0f;
      s.time = 0.0;
      s.fadeRate = 0.0f;
    }
  }
  current_ = idx;
  return true;
}

bool LegacyAnimation::CrossFade(const std::string& n, float fadeSeconds) {
  // Written as a negated comparison so that NaN also takes the immediate switch, like zero and
  // negative times.
  if (!(fadeSeconds > 0.0f) || !std::isfinite(fadeSeconds)) return Play(n);
  const int idx = FindOrReport(n, "CrossFade");
  if (idx < 0) return false;
  // The rate covers the whole 0..1 range: a 0.5 s fade gives 2 per second, so a clip that starts
  // at weight 0.4 is full after 0.3 s.
  const float rate = 1.0f / fadeSeconds;
  for (size_t i = 0; i < states_.size(); ++i) {
    LegacyClipState& s = states_[i];
    if (static_cast<int>(i) == idx) {
      // A clip caught while fading out keeps its time and weight and turns round from there,
      // without a jump.
      if (!s.enabled) {
        s.time = 0.0;
        s.weight = 0.0f;
        s.enabled = true;
      }
      s.fadeTarget = 1.0f;
      s.fadeRate = rate;
    } else if (s.enabled) {
      s.fadeTarget = 0.0f;
      s.fadeRate = rate;
    }
  }
  current_ = idx;
  return true;
}

// current_ is kept, so the current clip still has its name and CurrentPose shows its pose at phase
// 0.
void LegacyAnimation::Stop() {
  EnsureBuilt();
  for (LegacyClipState& s : states_) {
    s.enabled = false;
    s.weight = 0.0f;
    s.time = 0.0;
    s.fadeRate = 0.0f;
  }
}

void LegacyAnimation::Stop(const std::string& n) {
  if (LegacyClipState* s = State(n)) {
    s->enabled = false;
    s->weight = 0.0f;
    s->time = 0.0;
    s->fadeRate = 0.0f;
  }
}

bool LegacyAnimation::IsPlaying(const std::string& n) const {
  const LegacyClipState* s = State(n);
  return s && s->enabled;
}

bool LegacyAnimation::isPlaying() const {
  EnsureBuilt();
  for (const LegacyClipState& s : states_)
    if (s.enabled) return true;
  return false;
}

const std::string& LegacyAnimation::currentClipName() const {
  static const std::string kNone;
  return current_ < 0 ? kNone : states_[static_cast<size_t>(current_)].name;
}

float LegacyAnimation::normalizedTime() const {
  return current_ < 0 ? 0.0f : states_[static_cast<size_t>(current_)].normalizedTime();
}

float LegacyAnimation::time() const {
  return current_ < 0 ? 0.0f : static_cast<float>(states_[static_cast<size_t>(current_)].time);
}

bool LegacyAnimation::SetSpeed(const std::string& n, float speed) {
  LegacyClipState* s = State(n);
  if (!s) return false;
  // Speed 0 freezes the clip but leaves it enabled, so it still counts as playing.
  s->speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
  return true;
}

void LegacyAnimation::OnEnable() {
  // A clip still running when the component is enabled again is not interrupted.
  if (playAutomatically_ && !clip_.empty() && !isPlaying()) Play(clip_);
}

void LegacyAnimation::Update() {
  const Clock& clock = manager().clock();
  Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

void LegacyAnimation::Advance(float seconds) {
  EnsureBuilt();
  const float dt = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  // Events are dispatched after the loop, so a handler that plays, stops or adds clips cannot
  // disturb the iteration.
  std::vector<detail::FiredEvent> fired;
  for (LegacyClipState& s : states_) {
    if (!s.enabled) continue;
    const double before = s.time;
    // Checked again because State hands out a writable pointer, which bypasses SetSpeed.
    const float speed = std::isfinite(s.speed) && s.speed > 0.0f ? s.speed : 0.0f;
    s.time += static_cast<double>(dt) * speed;
    const double len = s.length;
    const bool loops = s.wrapMode == WrapMode::Loop || s.wrapMode == WrapMode::PingPong;
    // With length 2, time 1.9 and a step of 0.2, the time passes 2: events from 0.95 to 1 are
    // collected and the time is set to exactly 2.
    if (s.wrapMode == WrapMode::Once && s.time >= len) {
      // The end: fire what lies up to it, hold the last frame, stop.
      detail::CollectEvents(s.events, before / len, 1.0, false, true, fired);
      s.time = len;
      s.enabled = false;
      s.weight = 0.0f;
      s.fadeRate = 0.0f;
      continue;
    }
    // Collected before the fade step, so a clip that fades out in this frame still delivers its
    // events.
    detail::CollectEvents(s.events, before / len, s.time / len, loops, false, fired);
    if (s.fadeRate > 0.0f) {
      // Uses dt without the clip's speed, so even a frozen clip fades out on schedule.
      s.weight = MoveTowards(s.weight, s.fadeTarget, s.fadeRate * dt);
      if (s.weight == s.fadeTarget) s.fadeRate = 0.0f;
      if (s.fadeTarget <= 0.0f && s.weight <= 0.0f) {
        s.enabled = false;  // faded out: stopped and rewound
        s.time = 0.0;
      }
    }
  }
  detail::DispatchEvents(*this, fired, reportedEvents_);
}

float LegacyAnimation::PhaseOf(const LegacyClipState& s) const {
  const double t = s.time / s.length;
  switch (s.wrapMode) {
    // The whole loops are removed in double precision before narrowing; 2.25 lengths played gives
    // phase 0.25.
    case WrapMode::Loop: return static_cast<float>(t - std::floor(t));
    case WrapMode::PingPong: return PingPong(static_cast<float>(t), 1.0f);
    case WrapMode::Once:
    case WrapMode::ClampForever: return Clamp01(static_cast<float>(t));
  }
  return 0.0f;
}

PoseSample LegacyAnimation::CurrentPose() const {
  EnsureBuilt();
  PoseSample pose;
  if (current_ < 0) return pose;
  const LegacyClipState& cur = states_[static_cast<size_t>(current_)];
  pose.pose = cur.pose;
  pose.phase = PhaseOf(cur);
  // The strongest other clip still playing is the one being faded out.
  const LegacyClipState* prev = nullptr;
  for (size_t i = 0; i < states_.size(); ++i) {
    const LegacyClipState& s = states_[i];
    if (static_cast<int>(i) == current_ || !s.enabled || s.weight <= 0.0f) continue;
    // On equal weights the earlier clip stays chosen.
    if (!prev || s.weight > prev->weight) prev = &s;
  }
  if (prev) {
    pose.previousPose = prev->pose;
    pose.previousPhase = PhaseOf(*prev);
    const float curWeight = cur.enabled ? cur.weight : 0.0f;
    // The share is relative to both clips: weights 0.25 and 0.75 give 0.25. The divisor is above
    // zero because the loop skips weights of 0 or less.
    pose.previousWeight = Clamp01(prev->weight / (prev->weight + curWeight));
  }
  return pose;
}

}  // namespace platform
