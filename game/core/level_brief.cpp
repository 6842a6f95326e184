/*
 * Picks the briefing for the level being played and writes it into a text when the object is
 * enabled, falling back to the shared brief.
 */
#include "game/core/level_brief.h"

#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"

namespace game {

const std::string& LevelBrief::BriefFor(int32_t mode, int32_t level) const noexcept {
  // The first entry with both numbers equal and a non-empty brief wins, so a matching entry left
  // blank still falls through to the shared brief.
  for (const ForLevel& entry : levels)
    if (entry.mode == mode && entry.level == level && !entry.brief.empty()) return entry.brief;
  return brief;
}

void LevelBrief::OnEnable() {
  platform::Text* t = text.Get();
  if (!t) {
    platform::LogWarning("LevelBrief on %s: no text to write the brief into", name().c_str());
    return;
  }
  const GameManager* gm = GameManager::instance.Get();
  const std::string& said = gm ? BriefFor(gm->currentMode, gm->currentLevelData) : brief;
  // An empty result leaves the text as it was.
  if (!said.empty()) t->text = said;
}

void LevelBrief::ForLevel::Describe(platform::StructBuilder<ForLevel>& b) {
  b.Field("mode", &ForLevel::mode).Field("level", &ForLevel::level).Field("brief", &ForLevel::brief);
}

void LevelBrief::Describe(platform::TypeBuilder<LevelBrief>& t) {
  t.Field("text", &LevelBrief::text).Field("brief", &LevelBrief::brief).Field("levels", &LevelBrief::levels);
}

}  // namespace game
