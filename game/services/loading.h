#pragma once
// loading: the texts of the loading screens.
//   start screen  the lines of `textToShowStartScreenText` one after another, 1.5 s of game time apart,
//                 each shown once, in `startScreenText`;
//   tips          (lines − 1) times: wait 2 s of game time, then show a tip drawn at random from the first
//                 four lines of `textToShowGameLoadScreenText` in `gameLoadScreenText`. Four lines are
//                 needed; with fewer, the draw keeps to the lines there are (and says so once).
// At start it sets the time scale to 1 and runs both; GameTextLoader() runs the tips again (the menu
// calls it when a level is being loaded).
// Relies on: routines on scaled time, platform::Random. Never: shows an index outside its lines.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
template <class C>
class TypeBuilder;
class Text;
}  // namespace platform

namespace game {

class loading final : public platform::Behaviour {
 public:
  static constexpr int kTipChoices = 4;  // tips are drawn from the first four lines

  platform::Ref<platform::SceneObject> Mainmenu;
  platform::Ref<platform::SceneObject> ModeSelectionPanel;
  platform::Ref<platform::Text> startScreenText;
  platform::Ref<platform::Text> gameLoadScreenText;
  platform::Ref<platform::SceneObject> startTextObj;
  platform::Ref<platform::SceneObject> gameLoadTextObj;
  std::vector<std::string> textToShowStartScreenText;
  std::vector<std::string> textToShowGameLoadScreenText;
  int textTimer = 0;

  void Start() override;
  void GameTextLoader();

  static void Describe(platform::TypeBuilder<loading>& t);

 private:
  platform::Routine StartScreenSequence();
  platform::Routine TipSequence();
};

}  // namespace game
