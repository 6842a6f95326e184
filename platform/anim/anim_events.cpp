// Event crossings and their dispatch by name (see anim_events.h).
#include "platform/anim/anim_events.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace platform::detail {

// Picks the points by comparing absolute normalized times, so a looping state's ever-growing time
// works unchanged. The half-open range keeps a point on a frame boundary from firing twice: an
// event at 0.5 is left out of [0.4, 0.5) and taken by [0.5, 0.6).
void CollectEvents(const std::vector<AnimationEventDef>& events, double from, double to, bool loops, bool includeEnd,
                   std::vector<FiredEvent>& out) {
  if (events.empty() || !(to > from || (includeEnd && to >= from))) return;
  if (!loops) {
    for (const AnimationEventDef& e : events) {
      const double t = e.time;
      // Copies the name and argument, so the list stays usable if a receiver changes the graph
      // during dispatch.
      if (t >= from && (t < to || (includeEnd && t <= to))) out.push_back({e.name, e.arg.value});
    }
    return;
  }
  // Passes k = floor(from) .. : event point e.time + k.
  const double firstPass = std::floor(from);
  for (int pass = 0; pass < kMaxEventPasses; ++pass) {
    const double base = firstPass + pass;
    if (base > to) break;
    for (const AnimationEventDef& e : events) {
      const double t = base + e.time;
      // For a stretch from 0.9 to 1.2, an event at 0.1 fails in pass 0 (0.1 is before 0.9) and
      // fires in pass 1 as 1.1.
      if (t >= from && (t < to || (includeEnd && t <= to))) out.push_back({e.name, e.arg.value});
    }
  }
}

void DispatchEvents(Behaviour& owner, const std::vector<FiredEvent>& events, std::vector<std::string>& reported) {
  if (events.empty()) return;
  // Handles, not pointers: a receiver may add or remove components while it runs.
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : owner.gameObject().components())
    if (c->IsBehaviour()) receivers.emplace_back(static_cast<Behaviour*>(c.get()));
  const TypeRegistry& registry = TypeRegistry::Global();
  for (const FiredEvent& e : events) {
    bool received = false;
    for (const Ref<Behaviour>& r : receivers) {
      Behaviour* b = r.Get();
      if (!b) continue;
      const ComponentType* type = registry.TypeOf(*b);
      // The class tables are checked before the call, so a behaviour without that name is skipped
      // quietly and does not count as a receiver.
      if (!type || (!type->calls.count(e.name) && !type->routines.count(e.name))) continue;
      received = true;
      b->CallByName(e.name, e.arg);
    }
    if (!received && std::find(reported.begin(), reported.end(), e.name) == reported.end()) {
      reported.push_back(e.name);
      LogWarning("%s: animation event \"%s\" has no receiver on this object", owner.name().c_str(), e.name.c_str());
    }
  }
}

std::string PoseNameFor(const std::string& pose, const std::string& name) {
  std::string p = pose.empty() ? name : pose;
  // Only the fallback is lowered ("RunJumpStart" gives "runjumpstart"); a given pose keeps its
  // case. The cast is needed because tolower is undefined for negative char values.
  if (pose.empty())
    for (char& ch : p) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return p;
}

}  // namespace platform::detail
