/*
 * Fills two text fields over time with lines set on the behaviour. Start launches both routines:
 * one walks the start-screen lines in order, the other shows tips drawn at random, and
 * GameTextLoader launches only the second again. Each routine copies its list first and then looks
 * its text target up afresh whenever it writes, so a missing target skips that write without
 * ending the run.
 */
#include "game/services/loading.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"

namespace game {

void loading::Describe(platform::TypeBuilder<loading>& t) {
  t.Field("Mainmenu", &loading::Mainmenu)
      .Field("ModeSelectionPanel", &loading::ModeSelectionPanel)
      .Field("startScreenText", &loading::startScreenText)
      .Field("gameLoadScreenText", &loading::gameLoadScreenText)
      .Field("startTextObj", &loading::startTextObj)
      .Field("gameLoadTextObj", &loading::gameLoadTextObj)
      .Field("textToShowStartScreenText", &loading::textToShowStartScreenText)
      .Field("textToShowGameLoadScreenText", &loading::textToShowGameLoadScreenText)
      .Call("GameTextLoader", &loading::GameTextLoader);
}

void loading::Start() {
  platform::Engine::Current().clock().SetTimeScale(1.0f);
  StartRoutine(StartScreenSequence());
  StartRoutine(TipSequence());
}

void loading::GameTextLoader() { StartRoutine(TipSequence()); }

platform::Routine loading::StartScreenSequence() {
  // The copy keeps the loop's size and indexes valid even if the member list is changed during a
  // wait.
  const std::vector<std::string> lines = textToShowStartScreenText;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) co_await platform::WaitForSeconds(1.5f);
    if (platform::Text* t = startScreenText.Get()) t->text = lines[i];
  }
}

platform::Routine loading::TipSequence() {
  const std::vector<std::string> tips = textToShowGameLoadScreenText;
  if (tips.empty()) co_return;
  // With two tips, choices is 2, so the draw stays inside the list; the empty list has already
  // left above.
  const int choices = std::min(kTipChoices, static_cast<int>(tips.size()));
  if (choices < kTipChoices)
    platform::LogWarning("%s: loading: %d tips given, four are needed; only those are shown", name().c_str(),
                         static_cast<int>(tips.size()));
  // Writing i + 1 < size avoids subtracting from an unsigned size; five tips give four rounds.
  for (size_t i = 0; i + 1 < tips.size(); ++i) {
    textTimer = platform::Random::Global().Range(0, choices);
    co_await platform::WaitForSeconds(2.0f);
    if (platform::Text* t = gameLoadScreenText.Get()) t->text = tips[static_cast<size_t>(textTimer)];
  }
}

}  // namespace game
