// The menu's choice of map, mode and level: the map and level carousels, the level buttons, the unlock
// rules (unlock_rules.h) applied to the current selection, quick start, the next level, the swipes on the
// carousels and the older picture picker.
#include <cmath>
#include <string>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/level_button.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/unlock_rules.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

namespace game {

using platform::SetActive;

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kNameTravel = 350.0f;   // interface units a map or level name slides
constexpr float kImageTravel = 700.0f;  // interface units a map picture slides

void SetText(const platform::Ref<platform::Text>& t, const std::string& s) {
  if (platform::Text* text = t.Get()) text->text = s;
}

// The arrow on the side of travel pulses: to 1.2 times in 0.1 s and back, twice.
void Pulse(const platform::Ref<platform::SceneObject>& arrow) {
  if (platform::SceneObject* a = arrow.Get())
    platform::Tweens::Scale(a->transform(), 1.2f, 0.1f).SetLoops(2, platform::LoopType::Yoyo);
}

// Places `o` at local x = `from` and slides it to x = `to`.
void Slide(platform::SceneObject* o, float from, float to, platform::Ease ease) {
  // Null is accepted, so the result of ObjectOf can be passed straight in when a widget is not
  // assigned.
  if (!o) return;
  platform::Vec3 p = o->transform().localPosition();
  p.x = from;
  o->transform().SetLocalPosition(p);
  platform::Tweens::LocalMoveX(o->transform(), to, kSlideSeconds).SetEase(ease);
}

template <class C>
platform::SceneObject* ObjectOf(const platform::Ref<C>& r) {
  C* c = r.Get();
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

// Null for an index out of range, and also where the list itself holds a null entry, so callers
// test the result before using it.
MapScripableObject* MainMenuController::CurrentMapRecord() {
  if (currentMap < 0 || currentMap >= static_cast<int32_t>(mapData.size())) return nullptr;
  return mapData[static_cast<size_t>(currentMap)];
}

// Points into the map record itself, not at a copy: what a caller writes through it, such as a
// changed unlock rule, stays in the map data. Null when the map or the mode does not exist.
std::vector<LevelData>* MainMenuController::CurrentLevels() {
  MapScripableObject* map = CurrentMapRecord();
  if (!map || currentMode < 0 || currentMode >= static_cast<int32_t>(map->modes.size())) return nullptr;
  return &map->modes[static_cast<size_t>(currentMode)].levelDescriptions;
}

int MainMenuController::ModeCount() const {
  if (currentMap < 0 || currentMap >= static_cast<int32_t>(mapData.size()) || !mapData[static_cast<size_t>(currentMap)]) return 0;
  return static_cast<int>(mapData[static_cast<size_t>(currentMap)]->modes.size());
}

// The test against ModeCount also covers the map: with a bad index or a null record ModeCount is
// 0, so the lookup below is not reached.
int MainMenuController::LevelCount() const {
  if (currentMode < 0 || currentMode >= ModeCount()) return 0;
  return static_cast<int>(mapData[static_cast<size_t>(currentMap)]->modes[static_cast<size_t>(currentMode)].levelDescriptions.size());
}

std::string MainMenuController::MapLetter() const {
  if (currentMap < 0 || currentMap >= static_cast<int32_t>(mapData.size()) || !mapData[static_cast<size_t>(currentMap)]) return {};
  const std::string& name = mapData[static_cast<size_t>(currentMap)]->mapName;
  return name.empty() ? std::string() : name.substr(0, 1);
}

// Judges the level held in the current selection fields. To ask about another level,
// RefreshModeOffers and ActivateLevelButton set those fields for a moment and put them back
// afterwards.
bool MainMenuController::CheckForLevelUnlocked() { return LevelRuleOpen(mapData, currentMap, currentMode, currentLevel); }

// More than a query: it also refreshes the texts and visibility of the two mode offers.
// ActivateLevelButton calls MapRuleOpen directly and so avoids that side effect.
bool MainMenuController::CheckForMapUnlocked() {
  RefreshModeOffers();
  return MapRuleOpen(mapData, currentMap);
}

// ---------------------------------------------------------------------------------------------------
// Texts of locked maps and levels

std::string MainMenuController::LockedMapText(const MapScripableObject& map) const {
  // A text written in the map data wins over the generated sentence.
  if (!map.mapLockedDiscription.empty()) return map.mapLockedDiscription;
  std::string modeName;
  if (map.modeToCheckForUnlock >= 0 && map.modeToCheckForUnlock < static_cast<int32_t>(map.modes.size()))
    modeName = map.modes[static_cast<size_t>(map.modeToCheckForUnlock)].modeName;
  std::string other;
  if (map.mapToCheckForUnlock >= 0 && map.mapToCheckForUnlock < static_cast<int32_t>(mapData.size()) &&
      mapData[static_cast<size_t>(map.mapToCheckForUnlock)])
    other = mapData[static_cast<size_t>(map.mapToCheckForUnlock)]->displayName;
  // The stored level index counts from 0, so 4 reads "Complete 5 ...". A name whose index was out
  // of range stays empty and the sentence is still built.
  return "Complete " + std::to_string(map.levelToCheckForUnlock + 1) + " " + modeName + " Missions in " + other + " To Unlock";
}

// Three sources in order: the level's own text, the fixed sentence for a level that depends on the
// one before it, then a sentence built from the map and mode named in its rule.
std::string MainMenuController::LockedLevelText(const LevelData& level) const {
  if (!level.levelLockedDiscription.empty()) return level.levelLockedDiscription;
  if (level.checkForPrev) return "Complete Previous Mission";
  std::string modeName, other;
  if (level.mapToCheckForUnlock >= 0 && level.mapToCheckForUnlock < static_cast<int32_t>(mapData.size()) &&
      mapData[static_cast<size_t>(level.mapToCheckForUnlock)]) {
    const MapScripableObject& m = *mapData[static_cast<size_t>(level.mapToCheckForUnlock)];
    other = m.displayName;
    if (level.modeToCheckForUnlock >= 0 && level.modeToCheckForUnlock < static_cast<int32_t>(m.modes.size()))
      modeName = m.modes[static_cast<size_t>(level.modeToCheckForUnlock)].modeName;
  }
  return "Complete " + std::to_string(level.levelToCheckForUnlock + 1) + " " + modeName + " Missions in " + other + " To Unlock";
}

// ---------------------------------------------------------------------------------------------------
// Maps

void MainMenuController::ChangeMap(bool next) {
  const int count = static_cast<int>(mapData.size());
  if (count == 0) return;
  // The outgoing widgets take over the old map's picture and name before currentMap changes, so
  // the old map can slide out while the new one slides in.
  if (const MapScripableObject* m = CurrentMapRecord()) {
    if (platform::Image* img = prevMapImage.Get()) img->sprite = m->mapImage;
    SetText(prevMapName, m->displayName);
  }
  Pulse(next ? nextMapArrow : backMapArrow);
  // Wraps at both ends. The extra + count is needed because % keeps the sign in C++: with 3 maps,
  // going back from 0 gives (-1 % 3 + 3) % 3 = 2.
  currentMap = ((currentMap + (next ? 1 : -1)) % count + count) % count;
  // Going forward, the new name enters from +350 and the old one leaves to -350; going back
  // mirrors both.
  const float side = next ? 1.0f : -1.0f;
  Slide(ObjectOf(prevMapName), 0.0f, -side * kNameTravel, platform::Ease::OutSine);
  if (const MapScripableObject* m = CurrentMapRecord()) SetText(currentMapName, m->displayName);
  Slide(ObjectOf(currentMapName), side * kNameTravel, 0.0f, platform::Ease::InSine);
  Slide(ObjectOf(prevMapImage), 0.0f, -side * kImageTravel, platform::Ease::OutSine);
  if (const MapScripableObject* m = CurrentMapRecord())
    if (platform::Image* img = currentMapImage.Get()) img->sprite = m->mapImage;
  Slide(ObjectOf(currentMapImage), side * kImageTravel, 0.0f, platform::Ease::InSine);
  ChangeMapToIndex(currentMap);
}

void MainMenuController::ChangeMapToIndex(int index) {
  if (index < 0 || index >= static_cast<int>(mapData.size()) || !mapData[static_cast<size_t>(index)]) {
    platform::LogWarning("menu: there is no map %d", index);
    return;
  }
  // Set before the checks below, because CheckForMapUnlocked, ChangeModeSelection and
  // ActivateLevelButton read currentMap and not the index passed in.
  currentMap = index;
  const MapScripableObject& map = *mapData[static_cast<size_t>(index)];
  SetText(currentMapName, map.displayName);
  if (platform::Image* img = currentMapImage.Get()) img->sprite = map.mapImage;
  if (platform::Image* bg = mapBG.Get()) bg->color = map.mapColor;
  // Map 0 is open without asking its rule. An open map starts on mode 2, so a caller that wants
  // another mode must select it after this call, as LoadNextLevel does.
  if (index == 0 || CheckForMapUnlocked()) {
    SetActive(mapLockedImage, false);
    ChangeModeSelection(2);
    return;
  }
  SetActive(mapLockedImage, true);
  SetActive(levelLocked, true);
  SetText(currentMapLockedText, LockedMapText(map));
  SetActive(watchLevelAd, true);
  SetActive(startButton, false);
  // The level buttons must not offer a locked map's levels (they would still show the last map's).
  StartRoutine(ActivateLevelButton());
}

// ---------------------------------------------------------------------------------------------------
// Modes and the level buttons

void MainMenuController::ChangeModeSelection(int mode) {
  for (const auto& m : modeSelection) SetActive(m, false);
  currentMode = mode;
  if (mode >= 0 && mode < static_cast<int>(modeSelection.size())) SetActive(modeSelection[static_cast<size_t>(mode)], true);
  // The mark is the number of levels opened by advertisements, counted from the start of the mode;
  // it can be negative when there is none.
  const int r = UnlockMark(currentMap, mode);
  currentLevel = 0;
  // The level carousel under the map names the mode's first level.
  SetText(currentLevelText, "Level 1");
  if (const std::vector<LevelData>* list = CurrentLevels(); list && !list->empty())
    SetText(currentLevelDescription, list->front().levelDescription);
  // currentLevel is 0 here, so this asks about the mode's first level. The count is tested first
  // so that the rule is not asked about an empty mode. ModeUnlockPopup itself ignores mode 2 and a
  // mode it has already offered.
  if (LevelCount() > 0 && !CheckForLevelUnlocked()) ModeUnlockPopup();
  // Offered while the mark leaves a level to open. With 10 levels, a mark of -1 hides the offer in
  // mode 0 but shows it in mode 2, a mark of 3 shows it in both, and a mark of 10 hides it in
  // both.
  SetActive(watchLevelAd, (r >= 0 || mode == 2) && r < LevelCount());
  if (platform::ScrollRect* s = levelScrollBar.Get()) {
    s->gameObject().SetActive(true);
    s->SetVerticalNormalizedPosition(1.0f);
  }
  if (LevelButton* t = tropyButton.Get()) t->gameObject().SetActive(false);
  // Started last, because the routine saves currentLevel at its start and must find the 0 set
  // above.
  StartRoutine(ActivateLevelButton());
}

// Sets up the buttons one after another, 0.1 s apart, using currentLevel as a scratch index for
// the rule check. The real selection waits in tempCurrentLevel, which is why ChangeLevelToIndex
// writes both fields: a level chosen while this runs is the one restored at the end.
platform::Routine MainMenuController::ActivateLevelButton() {
  tempCurrentLevel = currentLevel;
  for (const auto& ref : levelButtons)
    if (LevelButton* b = ref.Get()) b->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  const int count = LevelCount();
  // A locked map's levels are all locked, whatever their own rules say.
  const bool mapOpen = currentMap == 0 || MapRuleOpen(mapData, currentMap);
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    LevelButton* b = levelButtons[i].Get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    bool open = false;
    if (index < count) {
      b->gameObject().SetActive(true);
      currentLevel = index;
      // Decided before the wait, while currentLevel still equals this index. The first level of
      // mode 2 counts as open whatever its rule says, provided the map is open.
      open = mapOpen && (CheckForLevelUnlocked() || (currentMode == 2 && index == 0));
    } else {
      b->gameObject().SetActive(false);
    }
    co_await platform::WaitForSeconds(0.1f);
    // Fetched again, since the button may have been destroyed during the wait. Buttons beyond the
    // level count are set up too, as locked.
    if (LevelButton* still = levelButtons[i].Get()) still->SetupLevelIcon(!open, index);
  }
  currentLevel = tempCurrentLevel;
}

// ---------------------------------------------------------------------------------------------------
// Levels

void MainMenuController::ChangeLevel(bool next) {
  const int count = LevelCount();
  if (count == 0) return;
  // Takes the old number before currentLevel changes, as this text is the one that slides out.
  SetText(prevLevelText, "Level " + std::to_string(currentLevel + 1));
  Pulse(next ? nextLevelArrow : backLevelArrow);
  // Same wrap as for maps: with 10 levels, going back from index 0 gives 9, shown as "Level 10".
  currentLevel = ((currentLevel + (next ? 1 : -1)) % count + count) % count;
  const float side = next ? 1.0f : -1.0f;
  Slide(ObjectOf(prevLevelText), 0.0f, -side * kNameTravel, platform::Ease::OutSine);
  SetText(currentLevelText, "Level " + std::to_string(currentLevel + 1));
  Slide(ObjectOf(currentLevelText), side * kNameTravel, 0.0f, platform::Ease::InSine);
  ChangeLevelToIndex(currentLevel);
}

void MainMenuController::ChangeLevelToIndex(int levelIndex) {
  std::vector<LevelData>* list = CurrentLevels();
  if (!list || levelIndex < 0 || levelIndex >= static_cast<int>(list->size())) {
    platform::LogWarning("menu: map %d, mode %d has no level %d", currentMap, currentMode, levelIndex);
    return;
  }
  currentLevel = tempCurrentLevel = levelIndex;
  const LevelData& level = (*list)[static_cast<size_t>(levelIndex)];
  SetText(currentLevelText, "Level " + std::to_string(levelIndex + 1));
  SetText(currentLevelDescription, level.levelDescription);
  // Both rules must hold, because a level whose own rule is met can still belong to a locked map.
  if (CheckForLevelUnlocked() && CheckForMapUnlocked()) {
    SetActive(levelLocked, false);
    SetActive(watchLevelAd, true);
    return;
  }
  SetActive(levelLocked, true);
  SetText(currentLevelLockedText, LockedLevelText(level));
  // In mode 2, or once the mode's first level is completed, one advertisement opens the next
  // level, so the counter's parent is hidden. Otherwise the mode itself is still to be opened and
  // the number of advertisements watched is shown instead.
  if (currentMode == 2 || list->front().completed) {
    SetActive(watchLevelAd, true);
    if (platform::Text* t = watchLevelAdText.Get())
      if (platform::Transform* parent = t->transform().parent()) parent->gameObject().SetActive(false);
  } else {
    SetActive(watchLevelAd, false);
    // Must agree with kMode0Ads and kMode1Ads in main_menu_unlocks.cpp, which decide when the mode
    // really opens. Mode 2 does not reach this branch. One advertisement watched in mode 0 reads
    // "1/2".
    const int needed = currentMode == 0 ? 2 : 3;
    SetText(watchLevelAdText, std::to_string(PrefManager::LoadInt(pref_keys::ModeAdsWatched(CurrentMapRecord()->mapName, currentMode), 0)) +
                                  "/" + std::to_string(needed));
  }
  SetActive(startButton, false);
}

// A press on a level button: the earlier button is deselected unless it is the same one, and the
// level is saved before StartLevel runs.
void MainMenuController::ChangeLevel(LevelButton* level) {
  if (!level) return;
  LevelButton* before = currentLevelBtn.Get();
  if (before && before != level) before->DeSelectLevel();
  currentLevelBtn = platform::Ref<LevelButton>(level);
  currentLevel = tempCurrentLevel = level->levelIndex;
  ChangeLevelToIndex(currentLevel);
  PrefManager::SaveInt(pref_keys::kCurrentLevel, currentLevel);
  StartLevel();
}

// Steps to the next level, then the next mode, then the next map, wrapping to map 0 after the
// last. With three modes of 10 levels, level index 9 of mode 2 leads to level 0 of mode 0 on the
// following map.
void MainMenuController::LoadNextLevel() {
  const int modes = ModeCount();
  if (modes == 0 || mapData.empty()) return;
  int k = currentLevel + 1;
  if (k >= LevelCount()) {
    currentLevel = 0;
    k = 0;
    ++currentMode;
    if (currentMode >= 3 || currentMode >= modes) {
      currentMode = 0;
      currentMap = (currentMap + 1) % static_cast<int32_t>(mapData.size());
    }
  }
  // The order matters. ChangeMapToIndex switches an open map to mode 2, so the wanted mode is kept
  // here and selected again; that selection resets the level to 0, so the level comes last.
  const int mode = currentMode;
  ChangeMapToIndex(currentMap);
  ChangeModeSelection(mode);
  ChangeLevelToIndex(k);
}

// Picks the first level not yet completed, or the last one when all are: with levels 0 to 3
// completed out of 10 it starts index 4.
void MainMenuController::StartLevelQuick() {
  std::vector<LevelData>* list = CurrentLevels();
  if (!list || list->empty()) return;
  int pick = static_cast<int>(list->size()) - 1;
  for (size_t i = 0; i < list->size(); ++i)
    if (!(*list)[i].completed) {
      pick = static_cast<int>(i);
      break;
    }
  ChangeLevelToIndex(pick);
  PrefManager::SaveInt(pref_keys::kCurrentLevel, pick);
  StartLevel();
}

// j counts from 1, so clickbut(1) enlarges levels[0] and returns the other pictures to normal
// size. A j that matches no picture leaves them all at normal size and still starts the level.
void MainMenuController::clickbut(int j) {
  for (size_t i = 0; i < levels.size(); ++i)
    if (platform::SceneObject* picture = levels[i].Get())
      picture->transform().SetLocalScale(static_cast<int>(i) + 1 == j ? platform::Vec3{1.2f, 1.2f, 1.2f} : platform::Vec3{1.0f, 1.0f, 1.0f});
  StartLevel();
}

// ---------------------------------------------------------------------------------------------------
// Swipes on the carousels

void MainMenuController::DetectSwipe() {
  platform::Engine* e = engine();
  if (!e) return;
  const platform::Input& in = e->input();
  platform::Vec2 pos = in.mousePosition();
  bool down = in.GetMouseButtonDown(0), up = in.GetMouseButtonUp(0);
  // A touch replaces the mouse values entirely, so one set of variables serves both. A cancelled
  // touch counts as a release.
  if (in.touchCount() > 0) {
    const platform::Touch& t = in.GetTouch(0);
    pos = t.position;
    down = t.phase == platform::TouchPhase::Began;
    up = t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled;
  }
  const platform::UiSystem& ui = e->ui();
  auto inside = [&](const platform::Ref<platform::SceneObject>& area) {
    const platform::SceneObject* a = area.Get();
    return a && a->activeInHierarchy() && ui.ScreenRectOf(*a).Contains(pos);
  };
  const platform::SceneObject* modePanel = ModeSelectionPanel.Get();
  // A swipe must begin on a carousel while the mode panel is visible; where the areas overlap, the
  // map areas win over the level area. The flag remembers which carousel was pressed until the
  // release.
  if (modePanel && modePanel->activeInHierarchy() && down) {
    if (inside(mapArea) || inside(mapArea2)) {
      initialPos = pos;
      isClickedInsideAreaOfGun = true;
    } else if (inside(levelArea)) {
      initialPos = pos;
      isClickedInsideAreaOfLevel = true;
    }
  }
  if (!(isClickedInsideAreaOfGun || isClickedInsideAreaOfLevel) || !up) return;
  const float dx = initialPos.x - pos.x, dy = initialPos.y - pos.y;
  // Ignores taps and drags that are not mainly horizontal. From (300, 200) to (180, 230), dx is
  // 120 and dy is -30, so it counts, and the leftward movement means next.
  if ((dx == 0.0f && dy == 0.0f) || std::fabs(dx) <= std::fabs(dy)) return;
  const bool next = pos.x < initialPos.x;
  if (isClickedInsideAreaOfGun) ChangeMap(next);
  else ChangeLevel(next);
  isClickedInsideAreaOfGun = isClickedInsideAreaOfLevel = false;
}

}  // namespace game
