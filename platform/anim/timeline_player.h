#pragma once
// TimelinePlayer: plays a cutscene laid out on a time line of its own. Three kinds of track:
//   activation tracks  an object is active while the time line is inside one of its clips
//                      ([start, end) seconds; a clip that reaches the end keeps it active there), and
//                      inactive outside them;
//   transform tracks   an object's local position, rotation and/or scale follow keys (time, position,
//                      Euler degrees, scale), eased between neighbouring keys, held before the first and
//                      after the last;
//   signals            at a point of time, a list of operations bound by name (BoundCall: target object,
//                      component, operation, argument) runs once as playback passes it.
// and one notification: `onStopped` (bound operations) plus listeners added from code run each time the
// player stops, whether it played out, was stopped or skipped to its end.
//
// Content ("TimelinePlayer"): "playOnAwake" (plays each time it is enabled), "updateMode" ("Normal":
// scaled time, so it stands still at time scale 0; "UnscaledTime": real time), "duration" (seconds; 0
// means the end of the last clip, key or signal), "activation", "transforms", "signals", "onStopped".
//
// Control: Play (from the start; resumes a paused player), Pause (holds time and everything the tracks
// set), Resume, Stop (stops where it is and reports that it stopped), SkipToEnd (applies the tracks at the
// end, as a full play would leave them, then stops and reports it). A skip does not send the signals it
// jumps over unless they are marked "retroactive". A signal may pause or stop the player: playback then
// halts exactly at that signal's time and the rest of the frame's time is not played.
// Disabling the component (or its object) halts a playing time line quietly, without the stopped
// report: a cutscene taken away is not a cutscene that finished.
//
// Timing: it updates after the game's Update (with the animation components), advancing by the frame's
// scaled or real time.
// Relies on: BoundCall (platform/ui/bound_call.h) for signals and the stopped report; Transform and
// SceneObject for the tracks. Never: keeps a raw pointer to a scene object (tracks hold Refs; a target that
// is gone is skipped).
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/anim_types.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/easing.h"
#include "platform/ui/bound_call.h"

namespace platform {

template <class C>
class TypeBuilder;
template <class S>
class StructBuilder;

struct TimelineClip {
  float start = 0.0f;
  float end = 0.0f;
  static void Describe(StructBuilder<TimelineClip>& b);
};

// What an activation track leaves its object at when the player stops.
enum class TimelinePostPlayback { LeaveAsIs, Active, Inactive, Revert };

struct TimelineActivationTrack {
  Ref<SceneObject> target;
  std::vector<TimelineClip> clips;
  TimelinePostPlayback postPlayback = TimelinePostPlayback::LeaveAsIs;
  static void Describe(StructBuilder<TimelineActivationTrack>& b);
};

struct TimelineTransformKey {
  float time = 0.0f;
  Vec3 position{};
  Vec3 rotation{};  // Euler degrees
  Vec3 scale{1.0f, 1.0f, 1.0f};
  static void Describe(StructBuilder<TimelineTransformKey>& b);
};

struct TimelineTransformTrack {
  Ref<SceneObject> target;
  std::vector<TimelineTransformKey> keys;  // in ascending time
  bool position = true;                   // which channels the track drives
  bool rotation = true;
  bool scale = false;
  Ease ease = Ease::Linear;               // between each pair of keys
  static void Describe(StructBuilder<TimelineTransformTrack>& b);
};

struct TimelineSignal {
  float time = 0.0f;
  std::vector<BoundCall> calls;
  bool retroactive = false;  // also sent when a skip jumps over it
  static void Describe(StructBuilder<TimelineSignal>& b);
};

class TimelinePlayer : public Behaviour {
 public:
  enum class State { Stopped, Playing, Paused };

  static void Describe(TypeBuilder<TimelinePlayer>& t);

  // Designer settings (also set from code before playing).
  bool playOnAwake = true;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float duration = 0.0f;  // 0: the end of the last item
  std::vector<TimelineActivationTrack> activation;
  std::vector<TimelineTransformTrack> transforms;
  std::vector<TimelineSignal> signals;
  std::vector<BoundCall> onStopped;

  void Play();
  void Pause();
  void Resume();
  void Stop();
  void SkipToEnd();

  [[nodiscard]] State state() const noexcept { return state_; }
  [[nodiscard]] bool isPlaying() const noexcept { return state_ == State::Playing; }
  [[nodiscard]] bool isPaused() const noexcept { return state_ == State::Paused; }
  [[nodiscard]] double time() const noexcept { return time_; }
  // The length in seconds: `duration`, or the end of the last clip, key or signal.
  [[nodiscard]] double Length() const;
  // How many times the player has stopped (played out, stopped or skipped).
  [[nodiscard]] int stopCount() const noexcept { return stopCount_; }

  // Called with this player each time it stops; returns an id for RemoveStoppedListener.
  int AddStoppedListener(std::function<void(TimelinePlayer&)> listener);
  void RemoveStoppedListener(int id);

  // Plays `seconds` of time line (Update passes the frame's time; tests may call it).
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Begin();
  void ApplyTracks(double t);
  void FinishStop();
  void Remember();
  void SendSignal(const TimelineSignal& s);

  State state_ = State::Stopped;
  double time_ = 0.0;
  int stopCount_ = 0;
  std::vector<bool> sent_;           // per signal: sent in this play
  std::vector<bool> activeBefore_;   // per activation track: the object's own flag before the play
  struct Listener {
    int id;
    std::function<void(TimelinePlayer&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace platform
