#pragma once
// LegacyAnimation: the old clip player, named "Animation" in content. Named clips with lengths, wrap
// modes and speeds; Play (stops the others at once), CrossFade (fades the clip in and the others out
// over seconds), Stop, IsPlaying, the current clip's time, and a default clip played automatically
// when the component is enabled. Clips drive procedural poses (see CurrentPose) and may fire animation
// events, calls by name on the behaviours of the object.
//
// Content fields: "clips" (records in anim_types.h), "clip" (the default clip), "playAutomatically",
// "updateMode".
//
// Timing. Each frame (after the game's Update callbacks) every playing clip advances by the frame's
// scaled time (real time with UnscaledTime) × its speed; fades run on the same clock, unaffected by clip
// speeds. Play and CrossFade of a clip that is already playing do not rewind it. A Once clip stops at
// its end and holds its last frame: its normalized time then reads 1 (not 0) until it plays again, so a
// check such as "normalized time above 0.9" never misses a clip that ended between two frames.
// Loop, PingPong and ClampForever clips keep playing; their time keeps growing.
// Unknown clips are reported once per name and ignored. A disabled player holds its clips and pose.
#include <deque>
#include <string>
#include <vector>

#include "platform/anim/anim_events.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/pose_sample.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <class C>
class TypeBuilder;

// One clip of a player at run time. Valid while its player lives; take it again each frame.
struct LegacyClipState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  WrapMode wrapMode = WrapMode::Once;
  float speed = 1.0f;   // the game may change it (slow motion of one animal); below 0 counts as 0
  double time = 0.0;    // seconds played (unwrapped: a loop's time keeps growing)
  float weight = 0.0f;  // 0..1 share of the pose
  bool enabled = false; // playing (fading out counts as playing)
  std::string pose;
  std::vector<AnimationEventDef> events;

  [[nodiscard]] float normalizedTime() const noexcept { return static_cast<float>(time / length); }
  void SetNormalizedTime(float t) noexcept { time = static_cast<double>(t) * length; }

  // Fade in progress (set by CrossFade).
  float fadeTarget = 0.0f;  // weight it moves to
  float fadeRate = 0.0f;    // weight per second; 0 = no fade
};

class LegacyAnimation : public Behaviour {
 public:
  static constexpr float kDefaultFadeSeconds = 0.3f;

  static void Describe(TypeBuilder<LegacyAnimation>& t);

  void AddClip(const LegacyClipDef& clip);
  void AddClip(const std::string& name, float lengthSeconds, WrapMode wrap, const std::string& pose = "");
  [[nodiscard]] bool HasClip(const std::string& name) const;
  [[nodiscard]] LegacyClipState* State(const std::string& name);
  [[nodiscard]] const LegacyClipState* State(const std::string& name) const;

  // The default clip (what Play() plays, and playAutomatically); the game also uses it as "the clip it
  // is working with".
  [[nodiscard]] const std::string& clip() const noexcept { return clip_; }
  void SetClip(const std::string& name) { clip_ = name; }
  [[nodiscard]] bool playAutomatically() const noexcept { return playAutomatically_; }
  void SetPlayAutomatically(bool on) noexcept { playAutomatically_ = on; }
  [[nodiscard]] AnimatorUpdateMode updateMode() const noexcept { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) noexcept { updateMode_ = mode; }

  bool Play();  // the default clip
  // Plays `name` at full weight and stops every other clip. False (reported once) for an unknown clip.
  bool Play(const std::string& name);
  // Fades `name` in and every other playing clip out over `fadeSeconds` of animation time; clips that
  // reach weight 0 stop. A stopped clip starts from its beginning.
  bool CrossFade(const std::string& name, float fadeSeconds = kDefaultFadeSeconds);
  void Stop();                         // every clip stops and rewinds
  void Stop(const std::string& name);  // that clip stops and rewinds
  [[nodiscard]] bool IsPlaying(const std::string& name) const;
  [[nodiscard]] bool isPlaying() const;  // any clip

  // The clip last played or faded into ("" before any).
  [[nodiscard]] const std::string& currentClipName() const;
  [[nodiscard]] float normalizedTime() const;  // of the current clip
  [[nodiscard]] float time() const;            // seconds, of the current clip
  // Speed of one clip (0 or more); false for an unknown clip.
  bool SetSpeed(const std::string& name, float speed);

  [[nodiscard]] PoseSample CurrentPose() const;

  // Runs `seconds` of animation time (Update passes the frame's time; tests may call it).
  void Advance(float seconds);

  void OnEnable() override;
  void Update() override;

 private:
  void EnsureBuilt() const;
  [[nodiscard]] int Find(const std::string& name) const;
  int FindOrReport(const std::string& name, const char* op);
  [[nodiscard]] float PhaseOf(const LegacyClipState& s) const;

  // Designer fields.
  std::vector<LegacyClipDef> clips_;
  std::string clip_;
  bool playAutomatically_ = true;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

  // Run time: one state per clip, appended as clips are added (a deque keeps State pointers stable).
  mutable std::deque<LegacyClipState> states_;
  int current_ = -1;
  std::vector<std::string> reported_;
  std::vector<std::string> reportedEvents_;
};

}  // namespace platform
