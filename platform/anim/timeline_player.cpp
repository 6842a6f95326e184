// TimelinePlayer: activation, transform and signal tracks on one time line (see timeline_player.h).
#include "platform/anim/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_codecs.h"
#include "platform/core/log.h"
#include "platform/core/quat.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"

namespace platform {

// Plays activation, transform and signal tracks against one clock, time_, which starts at zero in
// Begin. Update feeds frame time to Advance, which stops at each due signal, puts the tracks at
// that moment, sends the signal, and goes on to the frame's end. ApplyTracks works out the scene
// from the given time alone, so it can jump to any point. Normal endings, Stop and SkipToEnd meet
// in FinishStop, which applies the post-playback states and then notifies listeners. Signals may
// call back into the player, so state_ is checked again after they are sent.
template <>
struct EnumNames<TimelinePostPlayback> {
  static inline const std::vector<std::string> names = {"LeaveAsIs", "Active", "Inactive", "Revert"};
};

namespace detail {
namespace {

// NaN and infinity fail; zero passes.
bool FiniteTime(float t) { return std::isfinite(t) && t >= 0.0f; }

bool CheckTimelineClip(const TimelineClip& c, LoadContext& ctx) {
  if (!FiniteTime(c.start) || !FiniteTime(c.end)) return ctx.Error("a clip's start and end must be 0 or more seconds");
  // Equal start and end are accepted. Such a clip covers no time, so ApplyTracks turns it on just
  // when it sits at the end of the time line.
  if (c.end < c.start) return ctx.Error("a clip ends before it starts");
  return true;
}

bool CheckTransformTrack(const TimelineTransformTrack& t, LoadContext& ctx) {
  if (t.keys.empty()) return ctx.Error("a transform track needs at least one key");
  for (size_t i = 0; i < t.keys.size(); ++i) {
    if (!FiniteTime(t.keys[i].time)) return ctx.Error("a key's time must be 0 or more seconds");
    // Length takes the last key as the latest, and ApplyTracks scans in order, so both need sorted
    // keys. Equal times are allowed and make a jump to the later key.
    if (i > 0 && t.keys[i].time < t.keys[i - 1].time) return ctx.Error("transform keys must be in ascending time");
  }
  return true;
}

bool CheckSignal(const TimelineSignal& s, LoadContext& ctx) {
  if (!FiniteTime(s.time)) return ctx.Error("a signal's time must be 0 or more seconds");
  return true;
}

}  // namespace
}  // namespace detail

template <>
struct Codec<TimelineClip> : detail::CheckedRecordCodec<TimelineClip, detail::CheckTimelineClip> {};
template <>
struct Codec<TimelineTransformTrack> : detail::CheckedRecordCodec<TimelineTransformTrack, detail::CheckTransformTrack> {};
template <>
struct Codec<TimelineSignal> : detail::CheckedRecordCodec<TimelineSignal, detail::CheckSignal> {};

void TimelineClip::Describe(StructBuilder<TimelineClip>& b) {
  b.Field("start", &TimelineClip::start).Field("end", &TimelineClip::end);
}

void TimelineActivationTrack::Describe(StructBuilder<TimelineActivationTrack>& b) {
  b.Field("target", &TimelineActivationTrack::target)
      .Field("clips", &TimelineActivationTrack::clips)
      .Field("postPlayback", &TimelineActivationTrack::postPlayback);
}

void TimelineTransformKey::Describe(StructBuilder<TimelineTransformKey>& b) {
  b.Field("time", &TimelineTransformKey::time)
      .Field("position", &TimelineTransformKey::position)
      .Field("rotation", &TimelineTransformKey::rotation)
      .Field("scale", &TimelineTransformKey::scale);
}

void TimelineTransformTrack::Describe(StructBuilder<TimelineTransformTrack>& b) {
  b.Field("target", &TimelineTransformTrack::target)
      .Field("keys", &TimelineTransformTrack::keys)
      .Field("position", &TimelineTransformTrack::position)
      .Field("rotation", &TimelineTransformTrack::rotation)
      .Field("scale", &TimelineTransformTrack::scale)
      .Field("ease", &TimelineTransformTrack::ease);
}

void TimelineSignal::Describe(StructBuilder<TimelineSignal>& b) {
  b.Field("time", &TimelineSignal::time).Field("calls", &TimelineSignal::calls).Field("retroactive", &TimelineSignal::retroactive);
}

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
  t.Order(kAnimationExecutionOrder)
      .Field("playOnAwake", &TimelinePlayer::playOnAwake)
      .Field("updateMode", &TimelinePlayer::updateMode)
      .Field("duration", &TimelinePlayer::duration)
      .Field("activation", &TimelinePlayer::activation)
      .Field("transforms", &TimelinePlayer::transforms)
      .Field("signals", &TimelinePlayer::signals)
      .Field("onStopped", &TimelinePlayer::onStopped)
      .Call("Play", &TimelinePlayer::Play)
      .Call("Pause", &TimelinePlayer::Pause)
      .Call("Resume", &TimelinePlayer::Resume)
      .Call("Stop", &TimelinePlayer::Stop)
      .Call("SkipToEnd", &TimelinePlayer::SkipToEnd);
}

// A positive finite duration wins even when tracks run past it. Otherwise the latest content
// counts: a clip ending at 4, a last key at 6 and a signal at 5 give 6. It is worked out on each
// call, so changes to the tracks take effect.
double TimelinePlayer::Length() const {
  if (duration > 0.0f && std::isfinite(duration)) return duration;
  double end = 0.0;
  for (const TimelineActivationTrack& a : activation)
    for (const TimelineClip& c : a.clips) end = std::max(end, static_cast<double>(c.end));
  for (const TimelineTransformTrack& tr : transforms)
    if (!tr.keys.empty()) end = std::max(end, static_cast<double>(tr.keys.back().time));
  for (const TimelineSignal& s : signals) end = std::max(end, static_cast<double>(s.time));
  return end;
}

int TimelinePlayer::AddStoppedListener(std::function<void(TimelinePlayer&)> listener) {
  // Ids count upwards and are not handed out again after a removal.
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void TimelinePlayer::RemoveStoppedListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Must run before ApplyTracks touches the targets, or Revert would bring back a state the time
// line itself had set.
void TimelinePlayer::Remember() {
  activeBefore_.assign(activation.size(), false);
  for (size_t i = 0; i < activation.size(); ++i)
    if (SceneObject* o = activation[i].target.Get()) activeBefore_[i] = o->activeSelf();
}

void TimelinePlayer::Begin() {
  time_ = 0.0;
  // Cleared on each start so that a replay sends its signals again.
  sent_.assign(signals.size(), false);
  Remember();
  state_ = State::Playing;
  // Shows the opening state at once; signals at time 0 wait for the first Advance.
  ApplyTracks(0.0);
}

void TimelinePlayer::Play() {
  if (state_ == State::Paused) {
    Resume();
    return;
  }
  if (state_ == State::Playing) return;
  Begin();
  // A time line with nothing on it is over as soon as it starts.
  if (Length() <= 0.0) Advance(0.0);
}

void TimelinePlayer::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void TimelinePlayer::Resume() {
  if (state_ == State::Paused) state_ = State::Playing;
}

// Also ends a paused time line. Transforms stay where they are and unsent signals are dropped, but
// post-playback states and listeners still run.
void TimelinePlayer::Stop() {
  if (state_ == State::Stopped) return;
  FinishStop();
}

void TimelinePlayer::SkipToEnd() {
  // Starting first records the active states that Revert needs.
  if (state_ == State::Stopped) Begin();
  const double end = Length();
  for (size_t i = 0; i < signals.size(); ++i) {
    // Signals already sent, and those not marked retroactive, are passed over. The rest go out in
    // list order, not time order.
    if (sent_[i] || !signals[i].retroactive) continue;
    sent_[i] = true;
    SendSignal(signals[i]);
  }
  if (state_ == State::Stopped) return;  // a retroactive signal stopped it
  time_ = end;
  // Comes before FinishStop so that the post-playback setting has the last word on active states.
  ApplyTracks(end);
  FinishStop();
}

void TimelinePlayer::FinishStop() {
  // Set first, so a listener that calls Play gets a fresh start and one that calls Stop does
  // nothing.
  state_ = State::Stopped;
  for (size_t i = 0; i < activation.size(); ++i) {
    SceneObject* o = activation[i].target.Get();
    if (!o) continue;
    switch (activation[i].postPlayback) {
      case TimelinePostPlayback::LeaveAsIs: break;
      case TimelinePostPlayback::Active: o->SetActive(true); break;
      case TimelinePostPlayback::Inactive: o->SetActive(false); break;
      case TimelinePostPlayback::Revert:
        // Tracks added since Begin have no remembered state and are left alone.
        if (i < activeBefore_.size()) o->SetActive(activeBefore_[i]);
        break;
    }
  }
  ++stopCount_;
  // Copies: a listener may add or remove listeners, or destroy this player's object.
  const std::vector<Listener> listeners = listeners_;
  const std::vector<BoundCall> calls = onStopped;
  // Built before the listeners run, because name() needs the player to be alive.
  const std::string owner = name() + ": TimelinePlayer stopped";
  for (const Listener& l : listeners) l.fn(*this);
  InvokeBoundCalls(calls, Value{}, owner);
}

void TimelinePlayer::SendSignal(const TimelineSignal& s) {
  // A copy, so a call that changes the signals does not alter the list being run.
  const std::vector<BoundCall> calls = s.calls;
  InvokeBoundCalls(calls, Value{}, name() + ": TimelinePlayer signal at " + std::to_string(s.time) + " s");
}

void TimelinePlayer::ApplyTracks(double t) {
  const double end = Length();
  for (const TimelineActivationTrack& a : activation) {
    SceneObject* o = a.target.Get();
    if (!o) continue;
    bool on = false;
    for (const TimelineClip& c : a.clips) {
      const double s = c.start;
      const double e = c.end;
      // A clip covers its start but not its end, except at the end of the time line. With clips
      // 0-2 and 2-4, t = 2 shows the second alone and t = 4 keeps it on instead of switching it
      // off in the last step.
      if (t >= s && (t < e || (t >= end && e >= end))) on = true;
    }
    if (o->activeSelf() != on) o->SetActive(on);
  }
  for (const TimelineTransformTrack& tr : transforms) {
    SceneObject* o = tr.target.Get();
    if (!o || tr.keys.empty()) continue;
    const auto& keys = tr.keys;
    // The first key after t; before the first key and after the last one the nearest key holds.
    size_t hi = 0;
    while (hi < keys.size() && keys[hi].time <= t) ++hi;
    // With keys at 1 and 3 and t = 2, hi is 1, so a is the first key, b the second, and the ease
    // gets 0.5. When one key holds, a and b are the same and p stays 0.
    const TimelineTransformKey* a = &keys[hi == 0 ? 0 : hi - 1];
    const TimelineTransformKey* b = hi == 0 || hi == keys.size() ? a : &keys[hi];
    float p = 0.0f;
    if (b != a && b->time > a->time) p = Evaluate(tr.ease, static_cast<float>((t - a->time) / (b->time - a->time)));
    Transform& x = o->transform();
    if (tr.position) x.SetLocalPosition(Vec3::LerpUnclamped(a->position, b->position, p));
    if (tr.rotation) x.SetLocalRotation(Quat::SlerpUnclamped(Quat::Euler(a->rotation), Quat::Euler(b->rotation), p));
    if (tr.scale) x.SetLocalScale(Vec3::LerpUnclamped(a->scale, b->scale, p));
  }
}

void TimelinePlayer::Advance(double seconds) {
  if (state_ != State::Playing) return;
  // The negated test also turns NaN into 0.
  if (!(seconds >= 0.0)) seconds = 0.0;
  const double end = Length();
  const double from = time_;
  const double to = std::min(end, from + seconds);
  const bool reachesEnd = to >= end;
  // Signals in [from, to), and those at the very end when it is reached, in time order.
  std::vector<size_t> due;
  for (size_t i = 0; i < signals.size(); ++i) {
    if (sent_[i]) continue;
    const double st = signals[i].time;
    // A signal exactly at the step's end waits for the next step, which starts there, so it is
    // neither lost nor doubled.
    if (st >= from && (st < to || (reachesEnd && st <= end))) due.push_back(i);
  }
  // Stable, so signals at the same time keep their list order.
  std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return signals[a].time < signals[b].time; });
  for (size_t i : due) {
    const double st = std::min(static_cast<double>(signals[i].time), end);
    time_ = st;
    // The signal's calls see the scene as it is at the signal's time, not at the frame's end.
    ApplyTracks(st);
    // If the first of two signals at 2 s pauses the player, the step after Resume starts at 2
    // again; this mark keeps the first from repeating while the second is still sent.
    sent_[i] = true;
    SendSignal(signals[i]);
    if (state_ != State::Playing) return;  // paused or stopped by the signal: it holds right here
  }
  time_ = to;
  ApplyTracks(to);
  if (reachesEnd) FinishStop();
}

void TimelinePlayer::OnEnable() {
  // OnDisable leaves the player stopped, so enabling it again starts from the beginning.
  if (playOnAwake) Play();
}

// FinishStop is not run, so post-playback states are not applied. Resume has no effect afterwards;
// Play starts over.
void TimelinePlayer::OnDisable() {
  // Taken away mid-play: it halts without reporting a finish.
  state_ = State::Stopped;
}

void TimelinePlayer::Update() {
  const Clock& clock = manager().clock();
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

}  // namespace platform
