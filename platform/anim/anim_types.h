#pragma once
// Designer records of the animation components: animator states, parameters, transitions and their
// conditions, legacy clips, and the events a state or clip fires at points of its time. Content loads
// them through the codecs of anim_codecs.h, which check lengths, speeds and times; tests and code may
// build them directly. Plain data: no behaviour and no engine calls here.
#include <string>
#include <vector>

#include "platform/time/value.h"

namespace platform {

template <class S>
class StructBuilder;

// The animation components update after the game's own behaviours (execution order), as the engine
// the game was written for does: a trigger set or a state played in Update shows in the same frame.
inline constexpr int kAnimationExecutionOrder = 1000;

// A content value that may be a boolean, an integer, a number, a string or null (event arguments,
// parameter defaults).
struct AnimValue {
  Value value;
};

// An operation called by name on the behaviours of the animated object when playback crosses `time`.
struct AnimationEventDef {
  float time = 0.0f;  // normalized time in the state or clip, 0..1
  std::string name;   // operation name, e.g. "HitcountIncrement"
  AnimValue arg;      // its one argument ("arg" in content; none by default)
  static void Describe(StructBuilder<AnimationEventDef>& b);
};

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
// If: trigger set / bool true. IfNot: bool false. The rest compare an int or float with `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
// Normal: scaled time (stops while the game is paused). UnscaledTime: real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };
// Once: plays to the end and stops. Loop: repeats. PingPong: forth and back. ClampForever: holds the
// last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct AnimatorStateDef {
  std::string name;       // exact state name the game plays ("RunJumpStart", "IdleAtk1", "Fire")
  float length = 1.0f;    // seconds at speed 1, above 0
  bool loop = false;
  float speed = 1.0f;     // multiplies the animator's speed, 0 or more
  std::string pose;       // procedural pose it drives; empty: the state name in lower case
  std::vector<AnimationEventDef> events;
  static void Describe(StructBuilder<AnimatorStateDef>& b);
};

struct AnimatorParameterDef {
  std::string name;                                  // e.g. "AttackTrigger", "AnimType"
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  AnimValue defaultValue;                            // "default" in content; false / 0 when absent
  static void Describe(StructBuilder<AnimatorParameterDef>& b);
};

struct AnimatorConditionDef {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;  // for Greater, Less, Equals, NotEqual
  static void Describe(StructBuilder<AnimatorConditionDef>& b);
};

inline constexpr const char* kAnyState = "Any";

struct AnimatorTransitionDef {
  std::string from = kAnyState;  // a state name, or "Any" for every state
  std::string to;
  std::vector<AnimatorConditionDef> conditions;  // all must hold; triggers among them are consumed
  bool hasExitTime = false;
  float exitTime = 1.0f;    // normalized time of the source; below 1 on a looping state: each loop
  float duration = 0.25f;   // seconds of animator time the cross-fade lasts (0: a cut)
  float offset = 0.0f;      // normalized time at which the destination starts
  bool canTransitionToSelf = false;  // an "Any" transition may restart the state it leads to
  static void Describe(StructBuilder<AnimatorTransitionDef>& b);
};

struct LegacyClipDef {
  std::string name;      // exact clip name ("IdleCopy", "Shoot", "Reload", "Bolt", "death", ...)
  float length = 1.0f;   // seconds at speed 1, above 0
  WrapMode wrap = WrapMode::Once;
  float speed = 1.0f;    // 0 or more
  std::string pose;      // procedural pose; empty: the clip name in lower case
  std::vector<AnimationEventDef> events;
  static void Describe(StructBuilder<LegacyClipDef>& b);
};

}  // namespace platform
