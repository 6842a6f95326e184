/*
 * Follows one level from outside by reading, after a frame, the newly logged analytics events and
 * then the HUD's texts. The log alone sets the start, result and next-level flags; the HUD alone
 * sets the kill and head-shot counts. The HUD's text objects are found by a periodic search and
 * kept, while their content is read again at each call, so a rise in the counter can be matched
 * with the banner showing then.
 */
#include "app/bot/level_watch.h"

#include <cctype>

#include "app/bot/bot_eyes.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/platform_services.h"
#include "platform/ui/graphic.h"

namespace app::bot {
namespace {

constexpr int kSearchEveryFrames = 30;  // how often the HUD is looked over for a counter not yet seen

std::string PlainText(const platform::Text& text) {
  std::string plain;
  for (const platform::TextRun& run : text.runs()) plain += run.text;
  return plain;
}

}  // namespace

LevelWatch::LevelWatch(platform::Engine& engine, std::string levelName, size_t firstEvent)
    : engine_(&engine), levelName_(std::move(levelName)), nextEvent_(firstEvent) {}

int LevelWatch::ParseKillCounter(const std::string& text) {
  // Digits, blanks, "/", blanks, digits; nothing else.
  size_t i = 0;
  // Six digits at most keep the value within an int; a seventh stays unread and fails the check
  // that follows, so "1234567/9" gives -1.
  auto digits = [&](int& value) {
    const size_t from = i;
    value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - from < 6)
      value = value * 10 + (text[i++] - '0');
    return i > from;
  };
  auto blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  int kills = 0, of = 0;
  blanks();
  if (!digits(kills)) return -1;
  blanks();
  if (i >= text.size() || text[i] != '/') return -1;
  ++i;
  blanks();
  if (!digits(of)) return -1;
  blanks();
  return i == text.size() ? kills : -1;
}

void LevelWatch::AfterFrame() {
  ReadAnalytics();
  ReadHud();
}

void LevelWatch::ReadAnalytics() {
  if (!platform::PlatformServices::HasCurrent()) return;
  const std::vector<platform::AnalyticsEvent>& events = engine_->services().analytics().events();
  // The stand-in drops its oldest half when its memory fills; never read past the end.
  if (nextEvent_ > events.size()) nextEvent_ = 0;
  for (; nextEvent_ < events.size(); ++nextEvent_) {
    const std::string& name = events[nextEvent_].name;
    // Any level's start counts here, a retry of this one included, but only after a result, so
    // this level's opening start does not.
    if (result_ != Result::None && name.rfind("LevelStart", 0) == 0) nextStarted_ = true;
    if (name == "LevelStart" + levelName_) started_ = true;
    // The first result after the start stands; later ones are passed over.
    if (result_ != Result::None || !started_) continue;
    if (name == "LevelCompleted" + levelName_) result_ = Result::Won;
    else if (name == "LevelFailed" + levelName_) result_ = Result::Lost;
  }
}

void LevelWatch::ReadHud() {
  platform::SceneManager& scenes = engine_->scenes();
  // The count begins at 0, so the first call searches.
  const bool search = --framesUntilSearch_ <= 0;
  if (search) framesUntilSearch_ = kSearchEveryFrames;

  if (!counter_ && search) {
    // The shown text that reads "K / N".
    for (platform::Text* t : scenes.FindObjectsOfType<platform::Text>())
      if (t->isActiveAndEnabled() && ParseKillCounter(PlainText(*t)) >= 0) {
        counter_ = t;
        break;
      }
  }
  if (!bannersFound_ && search) {
    // Whether a banner is up is asked at the kill, not here.
    for (platform::Text* t : scenes.FindObjectsOfType<platform::Text>(true))
      if (NormalizeLabel(PlainText(*t)).find("HEADSHOT") != std::string::npos) banners_.emplace_back(&t->gameObject());
    bannersFound_ = !banners_.empty();
  }
  platform::Text* t = counter_.Get();
  const int k = t ? ParseKillCounter(PlainText(*t)) : -1;
  // An unreadable counter (-1) or a lower one changes nothing. A jump from 2 to 4 with the banner
  // up adds two head shots.
  if (k > kills_) {
    // The banner comes up in the frame of the kill it belongs to.
    bool banner = false;
    for (const auto& b : banners_)
      if (const platform::SceneObject* o = b.Get(); o && o->activeInHierarchy()) banner = true;
    if (banner) headShots_ += k - kills_;
    kills_ = k;
  }
}

}  // namespace app::bot
