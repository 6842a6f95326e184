#pragma once
// Text effects: interface texts that are not set at once.
//   Lerptext              counts a number up on a text in steps, with a tick sound (the long-shot banner)
//   TextCountChanger      counts an integer from one value to another in half a second (coin amounts)
//   AutoType              types its story out on scaled time (stands still while paused)
//   TypeAutomaticallyNew  types its story out on real time after a scaled wait (briefings)
//   TypeAutomaticallyNew1 types the level's objective lines, picked from StoreObjectiveText
//   starFxController      pops the result stars in one after another, then calls its callbacks
// The count-ups and the typing of the last two run on real time, so they work on paused result screens.
// Relies on: the interface Text, AudioSource, ParticleSystem, the tweening module, the engine's routines.
// Never: keeps game state beyond its own sequences.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/bound_call.h"

namespace platform {
class AudioSource;
class Text;
}  // namespace platform

namespace game {

// The characters of `story` in order, each a whole UTF-8 character (what a typewriter adds per step).
std::vector<std::string> SplitCharacters(const std::string& story);

class Lerptext final : public platform::Behaviour {
 public:
  static constexpr const char* kDefaultPrefix = "GREAT SHOT!\n DISTANCE ";
  static constexpr const char* kDefaultSuffix = " METERS";

  platform::Ref<platform::AudioSource> audioSource;
  platform::AudioClipRef tickSound;
  platform::Ref<platform::Text> showtext;
  std::string textPrefix = kDefaultPrefix;
  std::string textSuffex = kDefaultSuffix;
  float numberLerp = 0.0f;
  int32_t numberIncrement = 5;
  bool colorRed = true;
  float timerToActivate = 0.0f;  // not read
  bool randomnumber = false;
  int32_t minRandomNumber = 0, maxRandomNumber = 0;
  bool playonEnable = false;
  bool getCoin = false;

  void OnEnable() override;

  // Counts from `start` to `end` over about `totalTime` real seconds on `text` (this one's own when null),
  // after `waitTime` real seconds.
  void LerpScoreText(float start, float end, float totalTime, platform::Text* text, const std::string& prefix,
                     const std::string& suffix, bool soundplay, float waitTime);
  void LerpTextShort(float start, float end, float totalTime);

  // The text written for `value`: with markup (prefix green, number red, no decimals) or plain.
  [[nodiscard]] static std::string Format(const std::string& prefix, float value, const std::string& suffix, bool colour);

  static void Describe(platform::TypeBuilder<Lerptext>& t);

 private:
  platform::Routine Count(float start, float end, float totalTime, platform::Ref<platform::Text> text, std::string prefix,
                          std::string suffix, bool soundplay, float waitTime);
};

class TextCountChanger final : public platform::Behaviour {
 public:
  static constexpr float kDuration = 0.5f;  // real seconds

  platform::Ref<platform::Text> text;
  std::string prefix;
  int32_t defFrom = 0, defTo = 0;
  bool changeOnStart = false;

  void Start() override;
  void OnDestroy() override;
  // Counts from `from` to `to` in half a second of real time (runs while paused).
  void ChangeText(int from, int to);

  static void Describe(platform::TypeBuilder<TextCountChanger>& t);

 private:
  platform::Tween tween_;
};

class AutoType final : public platform::Behaviour {
 public:
  static constexpr float kLetterPause = 0.05f;  // scaled seconds

  platform::Ref<platform::Text> txt;
  std::string story;

  void Start() override;
  static void Describe(platform::TypeBuilder<AutoType>& t);

 private:
  platform::Routine Type();
};

class TypeAutomaticallyNew final : public platform::Behaviour {
 public:
  static constexpr float kLetterPause = 0.03f;  // real seconds

  float timer = 0.0f;  // scaled seconds before the typing
  std::string story;
  std::string story2 = "Zide";  // not read

  void OnEnable() override;
  static void Describe(platform::TypeBuilder<TypeAutomaticallyNew>& t);

 private:
  platform::Routine Type();
};

// The objective strings of a level (scene content).
class StoreObjectiveText final : public platform::Behaviour {
 public:
  std::vector<std::string> textToDisplay;
  static void Describe(platform::TypeBuilder<StoreObjectiveText>& t);
};

class TypeAutomaticallyNew1 final : public platform::Behaviour {
 public:
  static constexpr float kLetterPause = 0.015f;  // real seconds
  static constexpr int32_t kLastLine = 3;        // later texts go to the fourth line

  float timer = 0.0f;  // not read
  std::vector<platform::Ref<platform::Text>> textObj;
  std::vector<std::string> story;  // the texts still to show
  platform::Ref<StoreObjectiveText> objectiveText;
  int32_t count = 0;
  int32_t textIndex = 0;
  bool startAuto = true;
  std::string story2 = "Zide";  // not read
  int32_t count2 = 0;           // not read

  void OnEnable() override;
  void ShowObjectives();
  // Ends the level-start view: the scope camera's fly-in when the scene has one, else the HUD's controls
  // and its objective panel.
  void CloseZoomedCam();

  static void Describe(platform::TypeBuilder<TypeAutomaticallyNew1>& t);

 private:
  platform::Routine Type();
  platform::RoutineHandle typing_;
};

class starFxController final : public platform::Behaviour {
 public:
  static constexpr float kStarSpacing = 0.2f;  // real seconds between two stars

  // The last started instance (the level controller's win flow plays it).
  static inline platform::Ref<starFxController> myStarFxController;

  std::vector<platform::Ref<platform::SceneObject>> starFX;  // a particle effect each
  float delay = 0.0f;
  platform::AudioClipRef StarSound;
  std::vector<platform::BoundCall> particleDoneCallBacks;
  int32_t ea = 0, currentEa = 0, idStar = 0;
  float currentDelay = 0.0f;
  bool isEnd = false;

  void Start() override;
  void OnDestroy() override;
  void StartStarParticle();
  void Reset();
  platform::Routine PlayStarSound(float StarDelay);

  static void Describe(platform::TypeBuilder<starFxController>& t);

 private:
  platform::Routine Stars();
  void PlaySound();
};

}  // namespace game
