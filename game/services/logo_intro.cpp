/*
 * Runs the logo's fade-in and fade-out once, then hands over to the menu by hiding the parent
 * object and switching the music object on. Awake picks the path: the first time it starts the
 * Intro routine, afterwards it goes straight to Finish, where both paths end.
 */
#include "game/services/logo_intro.h"

#include "platform/scene/reflect.h"
#include "platform/tween/tween_values.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {

void Fade(platform::Graphic* g, float to, float seconds) {
  if (!g) return;
  platform::TweenFloat(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, seconds);
}

platform::Graphic* ImageOf(const platform::Ref<platform::SceneObject>& o) {
  platform::SceneObject* s = o.Get();
  return s ? s->GetComponent<platform::Image>() : nullptr;
}

}  // namespace

void LogoIntro::Describe(platform::TypeBuilder<LogoIntro>& t) {
  t.Field("Logo", &LogoIntro::Logo)
      .Field("BG", &LogoIntro::BG)
      .Field("ParentObject", &LogoIntro::ParentObject)
      .Field("BGMainMenuSound", &LogoIntro::BGMainMenuSound);
}

void LogoIntro::Awake() {
  if (!GameStart) {
    Finish();
    return;
  }
  // GameStart refers to process-wide state, so clearing it here makes later instances skip the
  // intro too.
  GameStart = false;
  if (platform::Image* logo = Logo.Get()) logo->color.a = 0.0f;
  StartRoutine(Intro());
}

platform::Routine LogoIntro::Intro() {
  co_await platform::WaitForSeconds(1.0f);
  if (platform::Image* logo = Logo.Get()) logo->transform().SetLocalPosition({0, 0, 0});
  Fade(Logo.Get(), 1.0f, 3.0f);
  Fade(ImageOf(BG), 1.0f, 3.0f);
  // The wait starts together with the 3 s fade-in, so the logo stands fully visible for about 2 s.
  co_await platform::WaitForSeconds(5.0f);
  Fade(Logo.Get(), 0.0f, 2.0f);
  Fade(ImageOf(BG), 0.0f, 2.0f);
  co_await platform::WaitForSeconds(2.0f);
  Finish();
}

void LogoIntro::Finish() {
  if (platform::SceneObject* p = ParentObject.Get()) p->SetActive(false);
  if (platform::SceneObject* m = BGMainMenuSound.Get()) m->SetActive(true);
}

}  // namespace game
