#pragma once
// Small components placed in the splash, menu and gameplay scenes.
//   EventCaller      runs its `onenable` bindings each time it is enabled and `ondisable` each time it is
//                    disabled.
//   PlayAudio        Play(): puts `clip` on this object's audio source and plays it.
//   audiodnot        the background music that carries over from the splash to the menu: the first one
//                    survives scene changes (later copies destroy themselves); it goes once a gameplay
//                    scene (build index 2 or later) is active.
//   CaptureScreen    a developer's screenshot key: K (and every frame while `takeShots` is set) saves
//                    "Screenshot" + num + ".png" into the data folder at `resolutionMultiplier` times the
//                    screen's size and counts on in the store key "Screenshot" (from 1). A run that draws
//                    nothing takes no picture and keeps the number.
//   UIPopUpRemover   switches its `hideImageUI` image off each time it is enabled.
// Relies on: BoundCall, AudioSource, the scene list's build indices, DeviceServices (screenshots), the
// preferences store. Never: writes outside the data folder.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/bound_call.h"

namespace platform {
template <class C>
class TypeBuilder;
class Image;
}  // namespace platform

namespace game {

class EventCaller final : public platform::Behaviour {
 public:
  std::vector<platform::BoundCall> onenable;
  std::vector<platform::BoundCall> ondisable;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::TypeBuilder<EventCaller>& t);
};

class PlayAudio final : public platform::Behaviour {
 public:
  platform::AudioClipRef clip;
  void Play();
  static void Describe(platform::TypeBuilder<PlayAudio>& t);
};

class audiodnot final : public platform::Behaviour {
 public:
  static inline platform::Ref<audiodnot> instance;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(platform::TypeBuilder<audiodnot>& t);
};

class CaptureScreen final : public platform::Behaviour {
 public:
  int num = 1;
  bool takeShots = false;
  int resolutionMultiplier = 4;
  void Start() override;
  void Update() override;
  // Takes one picture now (what K does); false when none could be taken.
  bool Capture();
  static void Describe(platform::TypeBuilder<CaptureScreen>& t);
};

class UIPopUpRemover final : public platform::Behaviour {
 public:
  platform::Ref<platform::Image> hideImageUI;
  void OnEnable() override;
  static void Describe(platform::TypeBuilder<UIPopUpRemover>& t);
};

}  // namespace game
