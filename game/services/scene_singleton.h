#pragma once
// The two singleton patterns of the game's components.
//   SceneSingletonPersistent<T>  the first T created in the run becomes Instance() and survives scene
//                                changes (its root object moves to the persistent scene); every later copy
//                                (the same service placed again in a later scene) switches its object off
//                                and destroys it before it does anything. Subclasses put their creation
//                                work in SingletonAwake(), which only the surviving instance runs.
//   SceneSingleton<T>            Instance() finds the T of the loaded scenes on first use and remembers it;
//                                more than one is reported as an error (the first is used).
// Instances are Ref handles, so they read as unset once their object is gone (a scene unloaded, or the
// engine of a test torn down), and OnDestroy clears them explicitly as well.
// Relies on: the scene manager (lookups, DontDestroyOnLoad, deferred Destroy), the type registry for the
// class name in the error. Never: creates a T when none exists.
#include <string>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_registry.h"

namespace game {

template <class T>
class SceneSingletonPersistent : public platform::Behaviour {
 public:
  [[nodiscard]] static T* Instance() noexcept { return instance_.Get(); }
  // True for the copy that became Instance().
  [[nodiscard]] bool IsSingletonInstance() const noexcept { return instance_.Get() == this; }

  void Awake() final {
    if (T* existing = instance_.Get(); existing && existing != this) {
      duplicate_ = true;
      gameObject().SetActive(false);
      manager().Destroy(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    platform::SceneObject& root = transform().root().gameObject();
    if (&root != &gameObject())
      platform::LogWarning("%s: a persistent service should sit on a root object; its root %s is kept instead",
                           name().c_str(), root.name().c_str());
    manager().DontDestroyOnLoad(&root);
    SingletonAwake();
  }

  void OnDestroy() override {
    if (instance_.Get() == this) instance_ = nullptr;
  }

 protected:
  SceneSingletonPersistent() = default;
  virtual void SingletonAwake() {}
  [[nodiscard]] bool IsDuplicate() const noexcept { return duplicate_; }

 private:
  static inline platform::Ref<T> instance_;
  bool duplicate_ = false;
};

template <class T>
class SceneSingleton : public platform::Behaviour {
 public:
  [[nodiscard]] static T* Instance() {
    if (!_instance) {
      std::vector<T*> all = platform::Engine::Current().scenes().template FindObjectsOfType<T>();
      if (!all.empty()) _instance = all.front();
      if (all.size() > 1) {
        const platform::ComponentType* type = platform::TypeRegistry::Global().Find(std::type_index(typeid(T)));
        const std::string typeName = type ? type->name : std::string(typeid(T).name());
        platform::LogError("%s", ("There is more than one " + typeName + " in the scene.").c_str());
      }
    }
    return _instance.Get();
  }

  void OnDestroy() override {
    if (_instance.Get() == this) _instance = nullptr;
  }

 protected:
  SceneSingleton() = default;
  static inline platform::Ref<T> _instance;
};

}  // namespace game
