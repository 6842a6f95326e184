#pragma once
// Content codec of AudioClipRef: a clip name ("shot") or null (no clip). Names are not checked against
// the clip registry at load time (the registry may be filled later); playing an unknown clip is
// reported then. Include in the .cpp of any component with clip fields, after or instead of reflect.h.
#include "platform/audio/audio_clip.h"
#include "platform/scene/reflect.h"

namespace platform {

template <>
struct Codec<AudioClipRef> {
  static bool Load(const json& j, AudioClipRef& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = AudioClipRef{};
      return true;
    }
    if (!j.is_string()) return ctx.Error("expected a clip name or null, found " + detail::JsonTypeName(j));
    out = AudioClipRef{j.get<std::string>()};
    return true;
  }
  static json Save(const AudioClipRef& c, SaveContext&) { return c.IsSet() ? json(c.name) : json(nullptr); }
};

}  // namespace platform
