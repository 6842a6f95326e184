/*
 * Animates interface text and stars over time: numbers that count up, text typed letter by letter,
 * and stars shown one after another. Apart from TextCountChanger, which uses a tween, the effects
 * run as routines that wait between steps, so they reach their objects through Ref and look again
 * after a wait. The typewriters split their text with SplitCharacters. StoreObjectiveText only
 * holds the objectives that TypeAutomaticallyNew1 copies when enabled.
 */
#include "game/uifx/text_effects.h"

#include <cmath>
#include <cstdio>

#include "game/hud/ui_controller.h"
#include "game/weapon/zoomed_cam.h"
#include "platform/audio/audio_clip_codec.h"  // clip fields in content
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/render/effects.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tween_values.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;

// A float as the default number text: no decimals when whole, otherwise the shortest form.
std::string PlainNumber(float v) {
  char buf[32];
  // 12 gives "12" and 2.5 gives "2.5"; from 1e9 on, whole values take the %g form too, so 2e9
  // reads 2e+09.
  if (std::floor(v) == v && std::fabs(v) < 1e9f) std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
  else std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

// Cuts UTF-8 text into one string per code point, so a typewriter does not show half a letter. The
// lead byte gives the length: é is C3 A9, and C3 shifted right by 5 is 6, hence 2 bytes.
std::vector<std::string> SplitCharacters(const std::string& story) {
  std::vector<std::string> out;
  for (size_t i = 0; i < story.size();) {
    const auto lead = static_cast<unsigned char>(story[i]);
    // A stray continuation byte counts as length 1, so the loop moves on whatever the input holds.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > story.size()) n = story.size() - i;
    out.push_back(story.substr(i, n));
    i += n;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Lerptext

std::string Lerptext::Format(const std::string& prefix, float value, const std::string& suffix, bool colour) {
  if (!colour) return prefix + PlainNumber(value) + suffix;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
  return "<color=green>" + prefix + "</color><color=red>" + buf + "</color>" + suffix;
}

void Lerptext::OnEnable() {
  if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
  if (!showtext) showtext = GetComponent<platform::Text>();
  if (randomnumber) numberLerp = static_cast<float>(platform::Random::Global().Range(minRandomNumber, maxRandomNumber));
  // Runs after the random pick, so with both flags set the HUD's coin count wins; without a HUD
  // the earlier number stays.
  if (getCoin)
    if (UIController* hud = UIController::instance.Get()) numberLerp = static_cast<float>(hud->coinsToAdd);
  if (playonEnable) LerpScoreText(0.0f, numberLerp, 1.0f, nullptr, textPrefix, textSuffex, true, 0.0f);
}

void Lerptext::LerpScoreText(float start, float end, float totalTime, platform::Text* text, const std::string& prefix,
                             const std::string& suffix, bool soundplay, float waitTime) {
  StartRoutine(Count(start, end, totalTime, Ref<platform::Text>(text), prefix, suffix, soundplay, waitTime));
}

void Lerptext::LerpTextShort(float start, float end, float totalTime) {
  LerpScoreText(start, end, totalTime, nullptr, textPrefix, textSuffex, true, 0.0f);
}

// The strings are taken by value because the routine outlives the call that starts it; references
// to the caller's strings could dangle after the first wait.
platform::Routine Lerptext::Count(float start, float end, float totalTime, Ref<platform::Text> text, std::string prefix,
                                  std::string suffix, bool soundplay, float waitTime) {
  if (!text) text = showtext ? showtext : Ref<platform::Text>(GetComponent<platform::Text>());
  if (!text) co_return;
  co_await platform::WaitForSecondsRealtime(waitTime);
  if (!text) co_return;
  // With nothing to count, the end value goes up at once, without colour or sound; this also keeps
  // a zero or negative range out of the division below.
  if (end <= start) {
    text->text = Format(prefix, end, suffix, false);
    co_return;
  }
  float current = start;
  // A step below 1 would never reach the end; count by ones then.
  const float step = numberIncrement >= 1 ? static_cast<float>(numberIncrement) : 1.0f;
  // Spreads totalTime over the steps: 0 to 100 in 1 s by tens pauses 0.1 s ten times. An uneven
  // range takes longer: 0 to 25 by tens pauses 0.4 s three times, 1.2 s in all.
  const float pause = totalTime * step / (end - start);
  while (current < end) {
    co_await platform::WaitForSecondsRealtime(pause);
    if (!text) co_return;
    current += step;
    text->text = Format(prefix, current, suffix, colorRed);
    if (platform::AudioSource* s = audioSource.Get(); soundplay && s && !s->isPlaying()) s->PlayOneShot(tickSound);
  }
  // The last step can overshoot, reaching 30 for an end of 25; no wait lies between that write and
  // this one, so the overshoot is not drawn.
  text->text = Format(prefix, end, suffix, colorRed);
}

void Lerptext::Describe(platform::TypeBuilder<Lerptext>& t) {
  t.Field("audioSource", &Lerptext::audioSource)
      .Field("tickSound", &Lerptext::tickSound)
      .Field("showtext", &Lerptext::showtext)
      .Field("textPrefix", &Lerptext::textPrefix)
      .Field("textSuffex", &Lerptext::textSuffex)
      .Field("numberLerp", &Lerptext::numberLerp)
      .Field("numberIncrement", &Lerptext::numberIncrement)
      .Field("colorRed", &Lerptext::colorRed)
      .Field("timerToActivate", &Lerptext::timerToActivate)
      .Field("randomnumber", &Lerptext::randomnumber)
      .Field("minRandomNumber", &Lerptext::minRandomNumber)
      .Field("maxRandomNumber", &Lerptext::maxRandomNumber)
      .Field("playonEnable", &Lerptext::playonEnable)
      .Field("getCoin", &Lerptext::getCoin);
}

// ---------------------------------------------------------------------------------------------------
// TextCountChanger

void TextCountChanger::Start() {
  if (!text) text = GetComponent<platform::Text>();
  if (changeOnStart) ChangeText(defFrom, defTo);
}

void TextCountChanger::OnDestroy() { tween_.Kill(); }

void TextCountChanger::ChangeText(int from, int to) {
  if (!text) text = GetComponent<platform::Text>();
  platform::Text* target = text.Get();
  if (!target) {
    platform::LogError("TextCountChanger on %s: no text to count on", name().c_str());
    return;
  }
  // Ends a count still running, or two tweens would write to the same text.
  tween_.Kill();
  target->text = prefix + std::to_string(from);
  // prefix is copied into the setter, so changing it during a count only shows from the next
  // ChangeText. The unscaled clock keeps the count going while game time is paused.
  tween_ = platform::TweenInt(target, from, to, kDuration, [target, p = prefix](int v) { target->text = p + std::to_string(v); })
               .SetEase(platform::Ease::Linear)
               .SetUpdate(platform::UpdateClock::Unscaled)
               .SetLink(this);
}

void TextCountChanger::Describe(platform::TypeBuilder<TextCountChanger>& t) {
  t.Field("text", &TextCountChanger::text)
      .Field("prefix", &TextCountChanger::prefix)
      .Field("defFrom", &TextCountChanger::defFrom)
      .Field("defTo", &TextCountChanger::defTo)
      .Field("changeOnStart", &TextCountChanger::changeOnStart);
}

// ---------------------------------------------------------------------------------------------------
// Typewriters

void AutoType::Start() {
  if (!txt) txt = GetComponent<platform::Text>();
  StartRoutine(Type());
}

platform::Routine AutoType::Type() {
  if (!txt) co_return;
  txt->text.clear();
  for (const std::string& c : SplitCharacters(story)) {
    if (!txt) co_return;
    txt->text += c;
    co_await platform::WaitForSeconds(kLetterPause);
  }
}

void AutoType::Describe(platform::TypeBuilder<AutoType>& t) {
  t.Field("txt", &AutoType::txt).Field("story", &AutoType::story);
}

void TypeAutomaticallyNew::OnEnable() { StartRoutine(Type()); }

platform::Routine TypeAutomaticallyNew::Type() {
  auto* own = GetComponent<platform::Text>();
  if (!own) co_return;
  Ref<platform::Text> text(own);
  text->text.clear();
  // The opening delay uses the scaled wait and the letters the realtime one, so a paused game
  // holds back the start but not typing already under way.
  co_await platform::WaitForSeconds(timer);
  for (const std::string& c : SplitCharacters(story)) {
    if (!text) co_return;
    text->text += c;
    co_await platform::WaitForSecondsRealtime(kLetterPause);
  }
}

void TypeAutomaticallyNew::Describe(platform::TypeBuilder<TypeAutomaticallyNew>& t) {
  t.Field("timer", &TypeAutomaticallyNew::timer).Field("story", &TypeAutomaticallyNew::story).Field("story2", &TypeAutomaticallyNew::story2);
}

void StoreObjectiveText::Describe(platform::TypeBuilder<StoreObjectiveText>& t) {
  t.Field("textToDisplay", &StoreObjectiveText::textToDisplay);
}

void TypeAutomaticallyNew1::OnEnable() {
  count = 0;
  // story is a working copy that Type uses up; the source keeps its list, so each enable starts
  // with the full set. Whatever story held before is dropped.
  if (StoreObjectiveText* o = objectiveText.Get()) story = o->textToDisplay;
  else story.clear();
  for (const auto& t : textObj)
    if (platform::Text* line = t.Get()) line->text.clear();
  if (startAuto) ShowObjectives();
}

void TypeAutomaticallyNew1::ShowObjectives() {
  // Two typing routines at once would mix their letters and both remove entries from story.
  StopRoutine(typing_);
  typing_ = StartRoutine(Type());
}

platform::Routine TypeAutomaticallyNew1::Type() {
  for (size_t i = 0; i < textObj.size(); ++i) {
    // More lines than objectives: the remaining lines stay empty.
    if (story.empty()) co_return;
    const int last = static_cast<int>(story.size()) - 1;
    textIndex = last > 0 ? platform::Random::Global().Range(0, last) : 0;
    const std::string picked = story[static_cast<size_t>(textIndex)];
    const size_t lineIndex = static_cast<size_t>(count);
    for (const std::string& c : SplitCharacters(picked)) {
      if (lineIndex < textObj.size())
        if (platform::Text* line = textObj[lineIndex].Get()) line->text += c;
      co_await platform::WaitForSecondsRealtime(kLetterPause);
    }
    // Once count reaches kLastLine it stays there, and any further objective is added to the end
    // of that line.
    if (count != kLastLine) ++count;
    // Removing the entry keeps it from being picked again in this run.
    story.erase(story.begin() + textIndex);
  }
}

// With a ZoomedCam in the scene, closing is left to its ZoomOut; otherwise the HUD's InGameUI is
// shown and HowToPlayOn called directly.
void TypeAutomaticallyNew1::CloseZoomedCam() {
  platform::SceneManager& scenes = platform::Engine::Current().scenes();
  if (ZoomedCam* cam = scenes.FindObjectOfType<ZoomedCam>()) {
    cam->ZoomOut();
    return;
  }
  if (UIController* hud = UIController::instance.Get()) {
    if (SceneObject* controls = hud->InGameUI.Get()) controls->SetActive(true);
    hud->HowToPlayOn();
  }
}

void TypeAutomaticallyNew1::Describe(platform::TypeBuilder<TypeAutomaticallyNew1>& t) {
  t.Field("timer", &TypeAutomaticallyNew1::timer)
      .Field("textObj", &TypeAutomaticallyNew1::textObj)
      .Field("story", &TypeAutomaticallyNew1::story)
      .Field("objectiveText", &TypeAutomaticallyNew1::objectiveText)
      .Field("count", &TypeAutomaticallyNew1::count)
      .Field("textIndex", &TypeAutomaticallyNew1::textIndex)
      .Field("startAuto", &TypeAutomaticallyNew1::startAuto)
      .Field("story2", &TypeAutomaticallyNew1::story2)
      .Field("count2", &TypeAutomaticallyNew1::count2);
  t.Call("ShowObjectives", &TypeAutomaticallyNew1::ShowObjectives).Call("CloseZoomedCam", &TypeAutomaticallyNew1::CloseZoomedCam);
}

// ---------------------------------------------------------------------------------------------------
// Stars

void starFxController::Start() {
  myStarFxController = this;
  Reset();
}

void starFxController::OnDestroy() {
  // Cleared only if it still points here, since another controller can have put itself there in
  // the meantime.
  if (myStarFxController.Get() == this) myStarFxController = nullptr;
}

void starFxController::Reset() {
  for (size_t i = 0; i < starFX.size() && i < 3; ++i)
    if (SceneObject* s = starFX[i].Get()) s->SetActive(false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}

// Does not call Reset, so for a replay call that first; otherwise stars from the last run are
// already showing and isEnd is still true.
void starFxController::StartStarParticle() {
  myStarFxController = this;
  StartRoutine(Stars());
}

platform::Routine starFxController::Stars() {
  for (size_t i = 0; i < starFX.size(); ++i) {
    // The wait comes before each star, the first included, so the third appears after three
    // spacings.
    co_await platform::WaitForSecondsRealtime(kStarSpacing);
    idStar = static_cast<int32_t>(i);
    if (SceneObject* s = starFX[i].Get()) {
      s->SetActive(true);
      if (auto* fx = s->GetComponentInChildren<platform::ParticleSystem>()) fx->Play();
    }
    // An empty slot still costs its wait and plays the sound. After the second slot idStar is 1,
    // an index, and currentEa is 2, a count.
    PlaySound();
    currentEa = static_cast<int32_t>(i) + 1;
  }
  float wait = 0.0f;
  // Holds the end back by the first star's particle duration, counted from the last star; with no
  // stars or no particle system the wait is 0.
  if (!starFX.empty())
    if (SceneObject* first = starFX.front().Get())
      if (auto* fx = first->GetComponentInChildren<platform::ParticleSystem>(true)) wait = fx->duration;
  co_await platform::WaitForSeconds(wait);
  // Set before the callbacks, so they already find the sequence finished.
  isEnd = true;
  platform::InvokeBoundCalls(particleDoneCallBacks, {}, name() + " starFxController.particleDoneCallBacks");
}

platform::Routine starFxController::PlayStarSound(float StarDelay) {
  co_await platform::WaitForSecondsRealtime(StarDelay);
  PlaySound();
}

void starFxController::PlaySound() {
  if (auto* source = GetComponent<platform::AudioSource>()) source->PlayOneShot(StarSound);
}

void starFxController::Describe(platform::TypeBuilder<starFxController>& t) {
  t.Field("starFX", &starFxController::starFX)
      .Field("delay", &starFxController::delay)
      .Field("StarSound", &starFxController::StarSound)
      .Field("particleDoneCallBacks", &starFxController::particleDoneCallBacks);
  t.Call("StartStarParticle", &starFxController::StartStarParticle)
      .Call("Reset", &starFxController::Reset)
      .RoutineNamed("PlayStarSound", &starFxController::PlayStarSound);
}

}  // namespace game
