/*
 * Carries objects and behaviours from creation through callbacks to removal. A new behaviour waits
 * in pending_ until MergePending sorts it into behaviours_ and rebuilds the phase lists that the
 * frame walks use. Its callbacks come in the order OnCreated, Awake, OnEnable, Start; the first
 * three run on attaching or at the end of a batch, and Start in RunStarts. Removals and scene
 * loads are queued and carried out by RunEndOfFrame, where DestroyNow runs the callbacks and
 * SweepDead then frees the memory. treeVersion_ ties the remembered lookups to the state of the
 * tree they were made from.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/scene/type_registry.h"

namespace platform {
namespace {
// Behaviour::listIndex_: its place in behaviours_, or with the high bit its place in pending_, so that
// removing one is O(1) even when thousands were created in the same frame.
constexpr size_t kNotListed = static_cast<size_t>(-1);
// The top bit alone: pending slot 5 is stored as 0x8000000000000005 with a 64-bit size_t.
// kNotListed has this bit set too, so it must be tested for first.
constexpr size_t kPendingBit = ~(kNotListed >> 1);
// Lower order goes first and the earlier sequence breaks ties: order -10, sequence 7 comes before
// order 0, sequence 3. Just the four keys are compared, so EndBatch can pass null pointers.
bool Before(const Behaviour* a, const Behaviour* b, int ao, int bo, uint64_t as, uint64_t bs) {
  (void)a;
  (void)b;
  return ao != bo ? ao < bo : as < bs;
}
}  // namespace

// Both scenes exist from the start, so active_ can be dereferenced before the first load. The
// empty name marks this placeholder, and ReloadActiveScene checks for it.
SceneManager::SceneManager(const Clock& clock)
    : clock_(&clock),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>(*this, "", -1)) {}

SceneManager::~SceneManager() {
  // Scenes go without callbacks: the process or test is ending.
  routines_.Clear();
  active_.reset();
  persistent_.reset();
}

// ---------------------------------------------------------------------------------------------------
// Scenes

int SceneManager::BuildIndexOf(const std::string& name) const noexcept {
  // A name listed twice gives the lower index.
  for (size_t i = 0; i < sceneList_.size(); ++i)
    if (sceneList_[i] == name) return static_cast<int>(i);
  return -1;
}

// Records the request for RunEndOfFrame. A later accepted call in the same frame replaces it,
// while a refused one leaves the earlier request standing.
bool SceneManager::LoadScene(const std::string& name) {
  if (BuildIndexOf(name) < 0) {
    LogError("scene \"%s\" is not in the scene list", name.c_str());
    return false;
  }
  pendingLoad_ = name;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
    LogError("no scene with build index %d (the scene list has %zu)", buildIndex, sceneList_.size());
    return false;
  }
  // The index becomes a name now, so replacing the scene list before the end of the frame does not
  // redirect the load to another name.
  pendingLoad_ = sceneList_[static_cast<size_t>(buildIndex)];
  return true;
}

void SceneManager::ReloadActiveScene() {
  if (!active_->name().empty()) pendingLoad_ = active_->name();
}

// Unloads and frees the current scene before returning, so it must not be called from a callback
// or while objects or behaviours are being walked.
bool SceneManager::LoadSceneNow(const std::string& name) {
  if (BuildIndexOf(name) < 0) {
    lastLoadError_ = "scene \"" + name + "\" is not in the scene list";
    LogError("%s", lastLoadError_.c_str());
    return false;
  }
  return DoLoad(name);
}

void SceneManager::UnloadScene(Scene& scene) {
  // OnDisable / OnDestroy may create objects in the scene that is going; they go too (a few rounds at
  // most), so that nothing is freed with the scene while still registered.
  for (int round = 0; round < 8 && !scene.objects_.empty(); ++round) {
    // RootObjects returns its own list and DestroyNow frees nothing, so these pointers hold while
    // callbacks add objects. The memory goes in the sweep after the whole round.
    for (SceneObject* root : scene.RootObjects()) DestroyNow(*root);
    SweepDead();
  }
}

bool SceneManager::DoLoad(std::string name) {
  // Cleared before any callback runs: an OnDestroy or Awake that asks for another scene during
  // this load sets it afresh, and that request survives to the next end of frame.
  pendingLoad_.clear();
  ++treeVersion_;
  UnloadScene(*active_);
  active_ = std::make_unique<Scene>(*this, name, BuildIndexOf(name));
  lastLoadError_.clear();
  bool ok = true;
  // Holding the callbacks back lets an Awake find objects that the loader makes after its own.
  BeginBatch();
  if (!loader_) {
    lastLoadError_ = "no scene loader is set";
    ok = false;
  } else {
    // The loader may leave its own text through SetLastLoadError; the general message below is
    // used when it left none.
    ok = loader_(name, *this, *active_);
  }
  if (!ok) {
    // A scene that failed half-way is thrown away whole: the game never runs on half a scene.
    if (lastLoadError_.empty()) lastLoadError_ = "scene \"" + name + "\" could not be loaded";
    LogError("%s", lastLoadError_.c_str());
    for (auto& o : active_->objects_) o->inBatch_ = false;
    // The batch is closed by hand because EndBatch would wake the objects about to be thrown away.
    // As they have not woken, unloading them calls neither OnDisable nor OnDestroy.
    --batchDepth_;
    UnloadScene(*active_);
    // Drops the ids of objects just freed. Ids that still resolve belong to objects outside the
    // discarded scene and stay listed for a later EndBatch.
    batchObjects_.erase(std::remove_if(batchObjects_.begin(), batchObjects_.end(),
                                       [](ObjectId id) { return Object::Resolve(id) == nullptr; }),
                        batchObjects_.end());
    return false;
  }
  EndBatch();
  // With no outer batch open, listeners see objects that have had Awake and OnEnable but not yet
  // Start, which waits for RunStarts.
  for (auto& l : loadedListeners_) l(*active_);
  // Objects that removed themselves while waking (the second copy of a persistent singleton) go now,
  // before they ever start or update.
  RunRemovals();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Objects

SceneObject* SceneManager::CreateObject(const std::string& name, Scene* scene) {
  Scene& s = scene ? *scene : *active_;
  ++treeVersion_;
  s.objects_.push_back(std::make_unique<SceneObject>(s, name));
  SceneObject* o = s.objects_.back().get();
  // The flag holds back callbacks on attaching, activation and enabling until EndBatch. An id is
  // kept instead of a pointer because the object may be discarded before then.
  if (InBatch()) {
    o->inBatch_ = true;
    batchObjects_.push_back(o->Id());
  }
  return o;
}

// Nested batches act as one: at depth 2 this call just drops to 1, and the outermost call does the
// work. A call without an open batch does nothing.
void SceneManager::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<ObjectId> created;
  // Taking the list away first lets a callback below open and close a batch of its own without
  // touching this one.
  created.swap(batchObjects_);
  std::vector<SceneObject*> objs;
  for (ObjectId id : created)
    if (auto* o = static_cast<SceneObject*>(Object::Resolve(id))) {
      // Cleared for the whole batch before the first callback, so a callback that switches or
      // enables another of these objects takes the normal path.
      o->inBatch_ = false;
      objs.push_back(o);
    }
  ++treeVersion_;
  for (SceneObject* o : objs) {
    // Worked out from activeSelf up the whole parent chain, not from the parents' cached flags, so
    // the order of objs does not matter. One inactive grandparent is enough to make the result
    // false.
    bool active = true;
    for (const Transform* t = &o->transform(); t; t = t->parent()) active = active && t->gameObject().activeSelf();
    o->activeInHierarchy_ = active;
  }
  // Every behaviour of the batch exists with its fields now, active or not.
  std::vector<ObjectId> createdBehaviours;
  // Ids are gathered before any OnCreated runs, as a callback that adds a component would upset a
  // walk over components_.
  for (SceneObject* o : objs)
    for (const auto& c : o->components_)
      if (c->IsBehaviour()) createdBehaviours.push_back(c->Id());
  for (ObjectId id : createdBehaviours)
    if (auto* b = static_cast<Behaviour*>(Object::Resolve(id)); b && !b->destroyed_) b->OnCreated();
  // Wake the batch's behaviours in execution order, as the frame's callbacks run, not file order.
  struct Waking {
    // Resolved again just before waking, since an earlier callback may have removed the behaviour.
    // The sort keys are copied beside it.
    ObjectId id;
    int order;
    uint64_t sequence;
  };
  std::vector<Waking> waking;
  for (SceneObject* o : objs) {
    // Behaviours of an inactive object are left asleep; ActivateComponents wakes them when the
    // object first becomes active.
    if (!o->activeInHierarchy() || o->dead_ || o->destroying_) continue;
    for (const auto& c : o->components_)
      if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c.get());
        waking.push_back({b->Id(), b->order_, b->sequence_});
      }
  }
  std::stable_sort(waking.begin(), waking.end(), [](const Waking& a, const Waking& b) {
    return Before(nullptr, nullptr, a.order, b.order, a.sequence, b.sequence);
  });
  for (const Waking& w : waking) {
    // Re-checked each time: an earlier Awake may have deactivated or removed this one.
    auto* b = static_cast<Behaviour*>(Object::Resolve(w.id));
    if (!b || b->destroyed_) continue;
    SceneObject& o = b->gameObject();
    if (!o.activeInHierarchy() || o.dead_ || o.destroying_) continue;
    // Set before the call, so an Awake that switches its own object off and on is not entered
    // twice. It may also be set already, if an earlier callback enabled this behaviour or
    // activated its object.
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    // Tested after Awake, which may have disabled the behaviour or its object. A disabled
    // behaviour thus gets Awake without OnEnable.
    if (b->enabled_ && !b->destroyed_ && o.activeInHierarchy()) EnableBehaviour(*b);
  }
}

void SceneManager::DiscardUnwoken(SceneObject* root) {
  if (!root || root->dead_) return;
  DestroyNow(*root);  // nothing in it has woken, so no callback runs
  // The freed ids remain in batchObjects_; EndBatch skips them because they no longer resolve.
  SweepDead();
}

void SceneManager::OnComponentAttached(SceneObject& object, Component& component) {
  ++treeVersion_;  // lookups by type see the new component
  if (!component.IsBehaviour()) return;
  auto& b = static_cast<Behaviour&>(component);
  // A type without a registry entry gets order 0 and all phases, so none of its callbacks is
  // missed.
  const ComponentType* t = TypeRegistry::Global().TypeOf(b);
  b.order_ = t ? t->executionOrder : 0;
  b.phases_ = t ? t->phases : static_cast<uint8_t>(kAllPhases);
  b.sequence_ = nextSequence_++;
  // Must be taken before the push: with two entries waiting, this one gets the pending bit plus 2,
  // its own slot.
  b.listIndex_ = kPendingBit | pending_.size();
  pending_.push_back(&b);
  if (object.inBatch_) return;  // the batch's end announces it, with its fields read
  b.OnCreated();
  // On an inactive object the behaviour has had OnCreated, but Awake waits for ActivateComponents.
  if (b.destroyed_ || !object.activeInHierarchy()) return;
  b.awoken_ = true;
  b.Awake();
  if (b.enabled_ && !b.destroyed_ && object.activeInHierarchy()) EnableBehaviour(b);
}

// enabledCalled_ pairs OnEnable with OnDisable. It is set before the callback, so enabling again
// from inside OnEnable does nothing, and disabling there does reach OnDisable.
void SceneManager::EnableBehaviour(Behaviour& b) {
  if (b.enabledCalled_ || b.destroyed_) return;
  b.enabledCalled_ = true;
  b.OnEnable();
  // Switching off and on before the first Start queues the id twice; RunStarts skips the second
  // because started_ is set by then.
  if (!b.started_) startQueue_.push_back(b.Id());
}

void SceneManager::DisableBehaviour(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  // Stopped before the callback, so a routine begun inside OnDisable outlives this call. The
  // destroy paths call StopAll again for that reason.
  routines_.StopAll(&b);
  b.OnDisable();
}

void SceneManager::ActivateComponents(SceneObject& o) {
  // By index: a callback may add components to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    // Growth of components_ moves the owning pointers, not the components, so c stays good when a
    // callback adds one.
    Component* c = o.components_[i].get();
    if (!c->IsBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->destroyed_) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    if (b->enabled_ && o.activeInHierarchy()) EnableBehaviour(*b);
  }
}

void SceneManager::DeactivateComponents(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->IsBehaviour()) DisableBehaviour(*static_cast<Behaviour*>(c));
  }
}

void SceneManager::OnBehaviourEnabledChanged(Behaviour& b) {
  SceneObject& o = b.gameObject();
  // Here the enabled_ field alone records the change; EndBatch or ActivateComponents reads it when
  // the behaviour's turn comes.
  if (o.inBatch_ || b.destroyed_ || !o.activeInHierarchy()) return;
  if (b.enabled_) {
    // Happens when an earlier Awake in EndBatch enables a behaviour whose turn has not come.
    // EndBatch then finds awoken_ set and does not repeat the call.
    if (!b.awoken_) {
      b.awoken_ = true;
      b.Awake();
    }
    EnableBehaviour(b);
  } else {
    DisableBehaviour(b);
  }
}

// Works from the top down, so an object's callbacks run before its children's, and they run just
// where the effective state changed.
void SceneManager::Propagate(SceneObject& o, bool parentActive) {
  ++treeVersion_;
  bool was = o.activeInHierarchy_;
  o.RefreshActiveInHierarchy(parentActive);
  bool now = o.activeInHierarchy_;
  if (was != now && !o.inBatch_ && !o.dead_) {
    if (now) ActivateComponents(o);
    else DeactivateComponents(o);
  }
  std::vector<Transform*> children = o.transform().children();  // callbacks may re-parent
  // The field is read again for each child instead of using now, because a callback may have
  // switched this object meanwhile.
  for (Transform* c : children) Propagate(c->gameObject(), o.activeInHierarchy_);
}

void SceneManager::OnActiveChanged(SceneObject& root) {
  const Transform* p = root.transform().parent();
  // An object without a parent counts as having an active one, so its own switch decides.
  Propagate(root, p ? p->gameObject().activeInHierarchy() : true);
}

void SceneManager::MoveToScene(SceneObject& object, Scene& to) {
  Scene& from = *object.scene_;
  ++treeVersion_;
  // Two different vectors are involved, so the push leaves the iterator valid, and the erase then
  // removes an emptied slot. The object goes to the end of the new scene's list.
  if (&from != &to) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &object; });
    if (it != from.objects_.end()) {
      to.objects_.push_back(std::move(*it));
      from.objects_.erase(it);
      object.scene_ = &to;
    }
  }
  for (Transform* c : object.transform().children()) MoveToScene(c->gameObject(), to);
}

void SceneManager::OnParentChanged(SceneObject& object) {
  if (const Transform* p = object.transform().parent()) {
    Scene& target = p->gameObject().scene();
    // Parent and child must share a scene, or unloading one scene would free half a hierarchy.
    // Parenting under a persistent object therefore makes the whole subtree survive scene changes.
    if (&target != &object.scene()) MoveToScene(object, target);
  }
  OnActiveChanged(object);
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    LogWarning("%s: only root objects can survive scene changes", object->name().c_str());
    return;
  }
  MoveToScene(*object, *persistent_);
}

void SceneManager::Destroy(SceneObject* object, float delaySeconds) {
  if (!object || object->dead_) return;
  // Set for immediate removal alone: an object in a batch then does not wake, while one with a
  // delay lives normally until its time.
  if (delaySeconds <= 0.0f) object->destroying_ = true;
  // Minus infinity is due at whatever time the clock shows. With a delay of 0.5 at time 12.0,
  // removal comes at the first RunRemovals at or after 12.5. Asking twice is harmless, as the
  // second entry finds the object dead or gone.
  destroyQueue_.push_back({object->Id(), delaySeconds <= 0.0f ? -std::numeric_limits<double>::infinity()
                                                             : clock_->time() + delaySeconds});
}

void SceneManager::Destroy(Component* component, float delaySeconds) {
  if (!component) return;
  // Nothing is marked on the component, so a behaviour keeps getting its frame callbacks until
  // RunRemovals reaches it.
  destroyQueue_.push_back({component->Id(), delaySeconds <= 0.0f ? -std::numeric_limits<double>::infinity()
                                                                : clock_->time() + delaySeconds});
}

void SceneManager::UnregisterBehaviour(Behaviour& b) {
  if (b.listIndex_ == kNotListed) return;
  if (b.listIndex_ & kPendingBit) {
    const size_t i = b.listIndex_ & ~kPendingBit;
    // The slot is emptied, not erased, because later entries hold their own index. needsCompact_
    // is not needed here: a non-empty pending_ already makes MergePending run.
    if (i < pending_.size() && pending_[i] == &b) pending_[i] = nullptr;
  } else if (b.listIndex_ < behaviours_.size() && behaviours_[b.listIndex_] == &b) {
    behaviours_[b.listIndex_] = nullptr;
    needsCompact_ = true;
  }
  b.listIndex_ = kNotListed;
}

// Runs the callbacks and marks the subtree dead, but leaves the memory to SweepDead, so pointers
// held by callers up the stack stay good.
void SceneManager::DestroyNow(SceneObject& object) {
  if (object.dead_) return;
  ++treeVersion_;
  // Set before the callbacks, so one that leads back to this object returns at the check above.
  object.dead_ = true;
  object.destroying_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (!c->IsBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(c);
    DisableBehaviour(*b);
    routines_.StopAll(b);
    CancelDelayedCalls(b->Id(), nullptr);
    // A behaviour that never had Awake gets no OnDestroy. destroyed_ is set first to keep the
    // callback from running twice.
    if (b->awoken_ && !b->destroyed_) {
      b->destroyed_ = true;
      b->OnDestroy();
    }
    b->destroyed_ = true;
    UnregisterBehaviour(*b);
  }
  std::vector<Transform*> children = object.transform().children();
  for (Transform* c : children) DestroyNow(c->gameObject());
}

void SceneManager::DestroyComponentNow(Component& c) {
  SceneObject& o = c.gameObject();
  // The Transform carries the object's place in the hierarchy, which the rest of this class reads
  // without a check.
  if (&c == &o.transform()) {
    LogWarning("%s: a Transform cannot be removed from its object", o.name().c_str());
    return;
  }
  if (c.IsBehaviour()) {
    auto& b = static_cast<Behaviour&>(c);
    DisableBehaviour(b);
    routines_.StopAll(&b);
    CancelDelayedCalls(b.Id(), nullptr);
    if (b.awoken_ && !b.destroyed_) {
      b.destroyed_ = true;
      b.OnDestroy();
    }
    b.destroyed_ = true;
    UnregisterBehaviour(b);
  }
  // Searched for after the callbacks, since OnDestroy may have added components. The erase frees
  // c, so nothing below may touch it.
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
  ++treeVersion_;  // lookups by type no longer see it
}

void SceneManager::SweepDead() {
  for (Scene* s : {persistent_.get(), active_.get()}) {
    bool any = false;
    for (auto& o : s->objects_)
      if (o->dead_) {
        any = true;
        Transform& t = o->transform();
        // Applies to the topmost object of a dead subtree, whose living parent would otherwise
        // keep a pointer to freed memory.
        if (t.parent() && !t.parent()->gameObject().dead_) t.DetachFromParent();
      }
    if (!any) continue;
    // Free children before parents is not needed: a dead object's subtree is all dead.
    std::vector<std::unique_ptr<SceneObject>> keep;
    // The dead leave the scene's list before they are freed, and their links are cut first, so
    // destruction order does not matter. The living keep their relative order.
    std::vector<std::unique_ptr<SceneObject>> gone;
    keep.reserve(s->objects_.size());
    ++treeVersion_;
    for (auto& o : s->objects_) (o->dead_ ? gone : keep).push_back(std::move(o));
    s->objects_.swap(keep);
    for (auto& o : gone) {
      o->transform().parent_ = nullptr;
      o->transform().children_.clear();
    }
    gone.clear();
  }
}

// ---------------------------------------------------------------------------------------------------
// Lookups

SceneObject* SceneManager::Find(const std::string& name) const {
  // The active scene is searched first, the reverse of ForEachObject, so its object wins over a
  // persistent one of the same name.
  for (Scene* s : {active_.get(), persistent_.get()})
    for (const auto& o : s->objects_)
      if (!o->dead_ && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

SceneObject* SceneManager::FindWithTag(const std::string& tag) const {
  TagLookup& memo = tagLookups_[tag];
  if (memo.version == treeVersion_ + 1) return memo.hit;  // +1: a fresh entry (version 0) never matches
  memo.hit = nullptr;
  for (Scene* s : {active_.get(), persistent_.get()}) {
    for (const auto& o : s->objects_)
      if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) {
        memo.hit = o.get();
        break;
      }
    if (memo.hit) break;
  }
  // At tree version 41 this stores 42; after one change the test looks for 43 and scans again. A
  // miss is remembered too, as a null hit.
  memo.version = treeVersion_ + 1;
  return memo.hit;
}

std::vector<SceneObject*> SceneManager::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (Scene* s : {active_.get(), persistent_.get()})
    for (const auto& o : s->objects_)
      if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

const std::vector<SceneObject*>& SceneManager::RememberedObjectsWithTag(const std::string& tag) const {
  // Elements of an unordered_map stay put when it grows, so looking up another tag does not
  // disturb a list already handed out. Asking for this tag after a change refills the same vector.
  ListLookup& memo = tagListLookups_[tag];
  if (memo.version != treeVersion_ + 1) {
    memo.objects.clear();
    for (Scene* s : {active_.get(), persistent_.get()})
      for (const auto& o : s->objects_)
        if (!o->dead_ && o->activeInHierarchy() && o->tag() == tag) memo.objects.push_back(o.get());
    memo.version = treeVersion_ + 1;
  }
  return memo.objects;
}

size_t SceneManager::behaviourCount() const noexcept {
  size_t n = 0;
  for (Behaviour* b : pending_)
    if (b) ++n;
  for (Behaviour* b : behaviours_)
    if (b) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------------
// Frame phases

void SceneManager::MergePending() {
  if (!needsCompact_ && pending_.empty()) return;
  // Nulls must go before the sort, whose comparison dereferences its arguments.
  pending_.erase(std::remove(pending_.begin(), pending_.end(), nullptr), pending_.end());
  std::vector<Behaviour*> merged;
  merged.reserve(behaviours_.size() + pending_.size());
  std::stable_sort(pending_.begin(), pending_.end(), [](const Behaviour* a, const Behaviour* b) {
    return Before(a, b, a->order_, b->order_, a->sequence_, b->sequence_);
  });
  // Merges two sorted lists: orders 0, 0, 10 with pending -5, 5 give -5, 0, 0, 5, 10.
  size_t j = 0;
  for (Behaviour* b : behaviours_) {
    if (!b) continue;
    while (j < pending_.size() && Before(pending_[j], b, pending_[j]->order_, b->order_, pending_[j]->sequence_, b->sequence_))
      merged.push_back(pending_[j++]);
    merged.push_back(b);
  }
  while (j < pending_.size()) merged.push_back(pending_[j++]);
  pending_.clear();
  behaviours_.swap(merged);
  // Positions have shifted, so each index is rewritten, which also clears the pending bit of the
  // newcomers. The phase lists hold the same positions and must be rebuilt with them.
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
  needsCompact_ = false;
  for (int p = 0; p < kPhaseCount; ++p) {
    phaseLists_[p].clear();
    for (size_t i = 0; i < behaviours_.size(); ++i)
      if (behaviours_[i]->phases_ & (1u << p)) phaseLists_[p].push_back(static_cast<uint32_t>(i));
  }
}

template <class Fn>
void SceneManager::ForEachBehaviour(BehaviourPhase phase, Fn&& fn) {
  // By index over the list as it was: behaviours added meanwhile wait in pending_, and removed ones
  // leave a null in behaviours_ until the next merge, so the indices of the phase's list stay valid.
  // Only the behaviours whose class overrides the phase's callback are listed for it. A behaviour takes
  // part while its OnEnable stands (it is enabled, awake and active in the hierarchy); that flag lives
  // on the behaviour itself, so the walk does not visit every object.
  int p = 0;
  while ((1u << p) != phase) ++p;
  // phase must have exactly one bit set, whose position picks the list: a value of 4 gives list 2.
  const std::vector<uint32_t>& list = phaseLists_[p];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[list[i]];
    if (b && b->started_ && b->enabledCalled_) fn(*b);
  }
}

void SceneManager::RunFixedUpdate() {
  MergePending();
  ForEachBehaviour(kPhaseFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}

void SceneManager::RunStarts() {
  MergePending();
  // In execution order (the HUD starts before the level controller), ties in creation order. A Start
  // that enables further behaviours queues them for the next round of this same phase.
  for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
    std::vector<ObjectId> queue;
    // Emptied before any Start runs, so new requests collect for the next round. Whatever is left
    // after 64 rounds stays queued for the next call.
    queue.swap(startQueue_);
    std::vector<Behaviour*> starting;
    for (ObjectId id : queue) {
      auto* b = static_cast<Behaviour*>(Object::Resolve(id));
      // An entry that is disabled by now is dropped; enabling it again queues it anew.
      if (b && !b->started_ && b->enabledCalled_ && b->isActiveAndEnabled()) starting.push_back(b);
    }
    std::stable_sort(starting.begin(), starting.end(), [](const Behaviour* a, const Behaviour* b) {
      return Before(a, b, a->order_, b->order_, a->sequence_, b->sequence_);
    });
    std::vector<ObjectId> ids;
    ids.reserve(starting.size());
    for (Behaviour* b : starting) ids.push_back(b->Id());
    for (ObjectId id : ids) {
      // Re-checked each time: an earlier Start may have disabled this one.
      auto* b = static_cast<Behaviour*>(Object::Resolve(id));
      if (!b || b->started_ || !b->enabledCalled_ || !b->isActiveAndEnabled()) continue;
      // Set before the call, so a Start that disables and re-enables its own behaviour does not
      // queue it again.
      b->started_ = true;
      b->Start();
    }
  }
}

// No merge happens here: a behaviour created during a Start may be started in that same phase, yet
// gets its first Update after the next merge.
void SceneManager::RunUpdate() { ForEachBehaviour(kPhaseUpdate, [](Behaviour& b) { b.Update(); }); }
void SceneManager::RunLateUpdate() { ForEachBehaviour(kPhaseLateUpdate, [](Behaviour& b) { b.LateUpdate(); }); }
void SceneManager::RunOnGUI() { ForEachBehaviour(kPhaseOnGUI, [](Behaviour& b) { b.OnGUI(); }); }

void SceneManager::BroadcastApplicationPause(bool paused) {
  ForEachBehaviour(kPhaseApplicationPause, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void SceneManager::CancelDelayedCalls(ObjectId owner, const std::string* name) {
  // Entries are blanked instead of erased, because a delayed call may cancel others while
  // RunDelayedCalls is walking by index. A null name matches all of the owner's calls.
  for (DelayedCall& c : delayedCalls_)
    if (c.owner == owner && (!name || c.name == *name)) c.owner = ObjectId{};
}

bool SceneManager::HasDelayedCall(ObjectId owner, const std::string& name) const {
  for (const DelayedCall& c : delayedCalls_)
    if (c.owner == owner && c.name == name) return true;
  return false;
}

void SceneManager::RunDelayedCalls() {
  // The count is fixed up front, so calls added during the pass wait for the next one.
  const size_t n = delayedCalls_.size();
  const double now = clock_->time();
  for (size_t i = 0; i < n; ++i) {
    if (delayedCalls_[i].owner.IsNull() || delayedCalls_[i].due > now) continue;
    DelayedCall call = delayedCalls_[i];  // copy: the call may add more
    auto* b = static_cast<Behaviour*>(Object::Resolve(call.owner));
    if (call.repeat >= 0.0f && b) {
      // Counts from the old due time, so the rhythm does not drift: due 10.0 with repeat 0.5, run
      // at 10.2, is next due at 10.5. Updating before the call lets the callback cancel its own
      // repetition.
      delayedCalls_[i].due += call.repeat > 0.0f ? call.repeat : 1e-6;
    } else {
      delayedCalls_[i].owner = ObjectId{};
    }
    // The object must be active, but the behaviour may be disabled. A single call falling due
    // while the object is inactive is used up without running.
    if (b && !b->destroyed_ && b->gameObject().activeInHierarchy()) b->CallByName(call.name);
  }
  delayedCalls_.erase(std::remove_if(delayedCalls_.begin(), delayedCalls_.end(),
                                     [](const DelayedCall& c) { return c.owner.IsNull(); }),
                      delayedCalls_.end());
}

void SceneManager::RunRemovals() {
  // Removals whose time has come; OnDestroy may ask for more, which go in the same frame.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    const double now = clock_->time();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (const PendingDestroy& d : destroyQueue_) (d.due <= now ? due : later).push_back(d);
    if (due.empty()) break;
    // Put back before the callbacks, so their requests join the queue for the next round. When
    // nothing is due the queue is left as it was.
    destroyQueue_.swap(later);
    for (const PendingDestroy& d : due) {
      Object* target = Object::Resolve(d.id);
      if (!target) continue;
      if (auto* o = dynamic_cast<SceneObject*>(target)) DestroyNow(*o);
      else if (auto* c = dynamic_cast<Component*>(target)) {
        // A component of a dead object has already had its callbacks from DestroyNow and is freed
        // with the object in the sweep.
        if (!c->gameObject().dead_) DestroyComponentNow(*c);
      }
    }
    SweepDead();
  }
}

void SceneManager::RunEndOfFrame() {
  // Routines go first so that a removal or scene change they ask for still happens this frame.
  // Loading goes last, which also catches requests made by OnDestroy.
  routines_.ResumeEndOfFrame(*clock_);
  RunRemovals();
  if (!pendingLoad_.empty()) DoLoad(pendingLoad_);  // DoLoad takes its own copy of the name
}

}  // namespace platform
