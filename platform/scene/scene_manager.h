#pragma once
// SceneManager: the loaded scenes, every behaviour's callbacks in execution order, object creation and
// deferred removal, scene changes at the end of the frame, and lookups. The frame loop (Engine) calls
// the Run* phases in order; nothing here changes the object tree while it is being walked.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/time/clock.h"
#include "platform/time/routine_scheduler.h"

namespace platform {

class Engine;

class SceneManager {
 public:
  // Builds a scene's objects from content; returns false (after logging) when the scene cannot be loaded.
  using SceneLoader = std::function<bool(const std::string& sceneName, SceneManager& manager, Scene& into)>;

  explicit SceneManager(const Clock& clock);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The engine that owns this manager (null for a manager on its own): what components reach their
  // systems through.
  void SetOwner(Engine* engine) noexcept { owner_ = engine; }
  [[nodiscard]] Engine* owner() const noexcept { return owner_; }

  // --- Scenes ---
  void SetLoader(SceneLoader loader) { loader_ = std::move(loader); }
  // Scene names by build index.
  void SetSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
  [[nodiscard]] const std::vector<std::string>& sceneList() const noexcept { return sceneList_; }
  [[nodiscard]] int BuildIndexOf(const std::string& name) const noexcept;
  // Queued: the current scene goes and `name` is loaded at the end of this frame. False when the
  // scene is not in the scene list (nothing changes then).
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  void ReloadActiveScene();
  // Loads at once, outside the frame loop (start-up and tests). False when the loader failed.
  bool LoadSceneNow(const std::string& name);
  [[nodiscard]] bool IsLoadPending() const noexcept { return !pendingLoad_.empty(); }
  [[nodiscard]] Scene& activeScene() noexcept { return *active_; }
  [[nodiscard]] Scene& persistentScene() noexcept { return *persistent_; }
  // Called after a scene was loaded and its objects enabled.
  void AddSceneLoadedListener(std::function<void(Scene&)> listener) { loadedListeners_.push_back(std::move(listener)); }
  // Error text of the last failed load ("" when it succeeded).
  [[nodiscard]] const std::string& lastLoadError() const noexcept { return lastLoadError_; }
  void SetLastLoadError(std::string e) { lastLoadError_ = std::move(e); }

  // --- Objects ---
  SceneObject* CreateObject(const std::string& name, Scene* scene = nullptr);
  // Removal at the end of the frame, or once `delaySeconds` of scaled time have passed.
  void Destroy(SceneObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component, float delaySeconds = 0.0f);
  // Moves a root object (with its children) into the persistent scene.
  void DontDestroyOnLoad(SceneObject* object);
  // Inside a batch, new objects and their components get no callbacks until EndBatch, which runs
  // Awake and OnEnable for them in execution order (ties in creation order); content loading and
  // template copies use this. Objects destroyed before EndBatch never wake.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  // Throws away, at once and without callbacks, an object made in the open batch and its children
  // (a template copy that failed half-way). Nothing else may hold it yet.
  void DiscardUnwoken(SceneObject* root);

  // --- Lookups (active objects only unless said). Objects whose removal was asked for this frame are
  // still found until the end of the frame, as every other reference to them still works. ---
  [[nodiscard]] SceneObject* Find(const std::string& name) const;
  // The first active object with the tag. Answers are remembered until the object tree next changes
  // (an object created, removed, activated, deactivated, re-parented or re-tagged), so asking every
  // frame, as health bars and cameras do, costs a hash lookup while nothing changed.
  [[nodiscard]] SceneObject* FindWithTag(const std::string& tag) const;
  [[nodiscard]] std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // The same answers remembered until the object tree or the set of components next changes, for
  // lookups made every frame (the radar's animals, the main camera): no scan and no copy while nothing
  // changed. The reference stays good until the next change. fn(T*) for each of FindObjectsOfType<T>()
  // in its order; fn returns false to stop.
  [[nodiscard]] const std::vector<SceneObject*>& RememberedObjectsWithTag(const std::string& tag) const;
  template <class T, class Fn>
  void ForEachRememberedOfType(Fn&& fn) const;  // fn must not change the tree
  // Changes at every change of the object tree or of the set of components (see above): what was
  // looked up at one value still holds while it stays.
  [[nodiscard]] uint64_t treeVersion() const noexcept { return treeVersion_; }
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class Fn>
  void ForEachObject(Fn&& fn) const;  // every object of every loaded scene, persistent first

  // --- Frame phases, called by the frame loop in this order ---
  void RunFixedUpdate();
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void RunOnGUI();
  void RunEndOfFrame();  // end-of-frame routines, deferred removals, then a queued scene change
  void BroadcastApplicationPause(bool paused);

  [[nodiscard]] RoutineScheduler& routines() noexcept { return routines_; }
  [[nodiscard]] const Clock& clock() const noexcept { return *clock_; }
  [[nodiscard]] size_t behaviourCount() const noexcept;

  // --- Used by SceneObject and Behaviour ---
  void OnComponentAttached(SceneObject& object, Component& component);
  void OnActiveChanged(SceneObject& root);
  void OnParentChanged(SceneObject& object);
  void OnBehaviourEnabledChanged(Behaviour& b);
  [[nodiscard]] bool InBatch() const noexcept { return batchDepth_ > 0; }

  // Delayed calls by name (Behaviour::Invoke).
  struct DelayedCall {
    ObjectId owner;
    std::string name;
    double due = 0.0;       // scaled seconds
    float repeat = -1.0f;   // < 0: once
  };
  void AddDelayedCall(DelayedCall call) { delayedCalls_.push_back(std::move(call)); }
  void CancelDelayedCalls(ObjectId owner, const std::string* name);
  [[nodiscard]] bool HasDelayedCall(ObjectId owner, const std::string& name) const;
  void RunDelayedCalls();

 private:
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void Propagate(SceneObject& object, bool parentActive);
  void ActivateComponents(SceneObject& object);
  void DeactivateComponents(SceneObject& object);
  void MoveToScene(SceneObject& object, Scene& to);
  void SweepDead();
  void RunRemovals();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void UnregisterBehaviour(Behaviour& b);
  void MergePending();
  void UnloadScene(Scene& scene);
  bool DoLoad(std::string name);  // by value: the queued name it is often given is cleared inside
  template <class Fn>
  void ForEachBehaviour(BehaviourPhase phase, Fn&& fn);

  const Clock* clock_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<std::string> sceneList_;
  SceneLoader loader_;
  std::string pendingLoad_;
  std::string lastLoadError_;
  std::vector<std::function<void(Scene&)>> loadedListeners_;

  std::vector<Behaviour*> behaviours_;   // sorted by (order, sequence); null = removed
  std::vector<Behaviour*> pending_;      // attached since the last merge
  bool needsCompact_ = false;
  // For each per-frame phase, the indices into behaviours_ of those whose class overrides its callback
  // (rebuilt by MergePending whenever behaviours_ changes shape).
  std::vector<uint32_t> phaseLists_[kPhaseCount];
  // Bumped at every change of the object tree that a lookup could see; remembered tag lookups made at
  // an older value are stale.
  uint64_t treeVersion_ = 0;
  struct TagLookup {
    uint64_t version = 0;
    SceneObject* hit = nullptr;
  };
  mutable std::unordered_map<std::string, TagLookup> tagLookups_;
  struct ListLookup {
    uint64_t version = 0;
    std::vector<SceneObject*> objects;
  };
  mutable std::unordered_map<std::string, ListLookup> tagListLookups_;
  struct TypeLookup {
    uint64_t version = 0;
    std::vector<Component*> found;  // each a T of the type it is keyed by
  };
  mutable std::unordered_map<std::type_index, TypeLookup> typeLookups_;
  friend class SceneObject;  // re-tagging bumps the tree version
  uint64_t nextSequence_ = 1;
  std::vector<ObjectId> startQueue_;

  struct PendingDestroy {
    ObjectId id;
    double due;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<DelayedCall> delayedCalls_;

  int batchDepth_ = 0;
  std::vector<ObjectId> batchObjects_;
  Engine* owner_ = nullptr;
};

template <class Fn>
void SceneManager::ForEachObject(Fn&& fn) const {
  for (const auto& o : persistent_->objects()) fn(*o);
  for (const auto& o : active_->objects()) fn(*o);
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (found || o.IsRemoved() || (!includeInactive && !o.activeInHierarchy())) return;
    found = o.GetComponent<T>();
  });
  return found;
}

template <class T, class Fn>
void SceneManager::ForEachRememberedOfType(Fn&& fn) const {
  TypeLookup& memo = typeLookups_[std::type_index(typeid(T))];
  if (memo.version != treeVersion_ + 1) {  // +1: a fresh entry (version 0) never matches
    memo.found.clear();
    ForEachObject([&](SceneObject& o) {
      if (o.IsRemoved() || !o.activeInHierarchy()) return;
      for (T* t : o.GetComponents<T>()) memo.found.push_back(t);
    });
    memo.version = treeVersion_ + 1;
  }
  for (Component* c : memo.found)
    if (!fn(static_cast<T*>(c))) return;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject([&](SceneObject& o) {
    if (o.IsRemoved() || (!includeInactive && !o.activeInHierarchy())) return;
    for (T* t : o.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

}  // namespace platform
