#pragma once
// Content codecs of the animation records (anim_types.h): enum names, the loose AnimValue, and record
// loaders that also check what would break playback (a state or clip of length 0, a negative speed, an
// event outside 0..1, a transition with neither condition nor exit time), so bad content fails its
// load with one line naming the file, object and field. Include only in the animation .cpp files
// (it brings in the JSON library through reflect.h).
#include <cmath>
#include <string>

#include "platform/anim/anim_types.h"
#include "platform/scene/reflect.h"

namespace platform {

template <>
struct EnumNames<AnimatorParameterType> {
  static inline const std::vector<std::string> names = {"Trigger", "Bool", "Int", "Float"};
};
template <>
struct EnumNames<AnimatorConditionMode> {
  static inline const std::vector<std::string> names = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};
template <>
struct EnumNames<AnimatorUpdateMode> {
  static inline const std::vector<std::string> names = {"Normal", "UnscaledTime"};
};
template <>
struct EnumNames<WrapMode> {
  static inline const std::vector<std::string> names = {"Once", "Loop", "PingPong", "ClampForever"};
};

template <>
struct Codec<AnimValue> {
  static bool Load(const json& j, AnimValue& out, LoadContext& ctx);
  static json Save(const AnimValue& v, SaveContext& ctx);
};

namespace detail {

bool CheckEvents(const std::vector<AnimationEventDef>& events, const std::string& owner, LoadContext& ctx);
bool CheckState(const AnimatorStateDef& s, LoadContext& ctx);
bool CheckParameter(const AnimatorParameterDef& p, LoadContext& ctx);
bool CheckTransition(const AnimatorTransitionDef& t, LoadContext& ctx);
bool CheckClip(const LegacyClipDef& c, LoadContext& ctx);

template <class T, bool (*Check)(const T&, LoadContext&)>
struct CheckedRecordCodec {
  static bool Load(const json& j, T& out, LoadContext& ctx) {
    T loaded;
    if (!LoadRecordFields(j, loaded, ctx)) return false;
    if (!Check(loaded, ctx)) return false;
    out = std::move(loaded);
    return true;
  }
  static json Save(const T& v, SaveContext& ctx) { return SaveRecordFields(v, ctx); }
};

}  // namespace detail

template <>
struct Codec<AnimatorStateDef> : detail::CheckedRecordCodec<AnimatorStateDef, detail::CheckState> {};
template <>
struct Codec<AnimatorParameterDef> : detail::CheckedRecordCodec<AnimatorParameterDef, detail::CheckParameter> {};
template <>
struct Codec<AnimatorTransitionDef> : detail::CheckedRecordCodec<AnimatorTransitionDef, detail::CheckTransition> {};
template <>
struct Codec<LegacyClipDef> : detail::CheckedRecordCodec<LegacyClipDef, detail::CheckClip> {};

}  // namespace platform
