#pragma once
// Animation events shared by the animator and the legacy clip player: which event points a stretch of
// playback crossed, and the calls by name on the animated object's behaviours. Relies on the type
// registry's per-class call tables; never keeps a pointer to a behaviour beyond one dispatch.
#include <string>
#include <vector>

#include "platform/anim/anim_types.h"

namespace platform {
class Behaviour;
}

namespace platform::detail {

struct FiredEvent {
  std::string name;
  Value arg;
};

// Appends the events whose points lie in [from, to) of normalized time (or [from, to] with
// includeEnd, for a clip that stops at its end this frame). A looping clip repeats its points every
// 1.0; otherwise only the first pass counts. A huge stretch fires at most kMaxEventPasses passes.
inline constexpr int kMaxEventPasses = 64;
void CollectEvents(const std::vector<AnimationEventDef>& events, double from, double to, bool loops, bool includeEnd,
                   std::vector<FiredEvent>& out);

// Calls each event by name (with its argument) on every behaviour of `owner`'s object whose class has
// an operation or routine of that name, enabled or not. An event that nobody receives is reported
// once per name (names already reported are kept in `reported`).
void DispatchEvents(Behaviour& owner, const std::vector<FiredEvent>& events, std::vector<std::string>& reported);

// The procedural pose a state or clip drives: `pose` when given, else the name in lower case.
[[nodiscard]] std::string PoseNameFor(const std::string& pose, const std::string& name);

}  // namespace platform::detail
