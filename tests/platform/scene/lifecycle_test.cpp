// The lifecycle of behaviours: callbacks in execution order (lower order first, ties in creation
// order), Start exactly once before the first Update however late the behaviour is enabled, enabling
// and disabling through the hierarchy, deferred removal (still there for the rest of the frame, gone
// from every Ref afterwards), delayed removal, and objects that survive a scene change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

using platform::Behaviour;
using platform::Ref;
using platform::SceneObject;

std::vector<std::string> g_log;

// Writes "Name.Callback" for every callback it gets.
template <class Self>
class Recorder : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 protected:
  void Note(const char* what) { g_log.push_back(std::string(Self::kName) + "." + what); }
};

class Early final : public Recorder<Early> {
 public:
  static constexpr const char* kName = "Early";
  static void Describe(platform::TypeBuilder<Early>& t) { t.Order(-10); }
};
class Late final : public Recorder<Late> {
 public:
  static constexpr const char* kName = "Late";
  static void Describe(platform::TypeBuilder<Late>& t) { t.Order(10); }
};
class Plain final : public Recorder<Plain> {
 public:
  static constexpr const char* kName = "Plain";
};

// Does something to another object from inside the frame, then watches what the scene says.
class Actor final : public Behaviour {
 public:
  enum class Act { None, DestroyTarget, EnableTarget, DisableTarget };
  Act act = Act::None;
  int actOnFrame = -1;  // frame count at which to act (in Update)
  Ref<SceneObject> target;
  Behaviour* targetBehaviour = nullptr;
  bool foundAfterDestroy = false, refAliveAfterDestroy = false, lateFound = false;

  void Update() override {
    if (static_cast<int>(manager().clock().frameCount()) != actOnFrame) return;
    switch (act) {
      case Act::DestroyTarget:
        manager().Destroy(target.Get());
        foundAfterDestroy = manager().Find("victim") != nullptr;
        refAliveAfterDestroy = static_cast<bool>(target);
        break;
      case Act::EnableTarget: targetBehaviour->SetEnabled(true); break;
      case Act::DisableTarget: targetBehaviour->SetEnabled(false); break;
      case Act::None: break;
    }
  }
  void LateUpdate() override {
    if (static_cast<int>(manager().clock().frameCount()) == actOnFrame) lateFound = manager().Find("victim") != nullptr;
  }
};

// The persistent-singleton pattern: the first copy survives scene changes, later copies remove
// themselves as they wake.
class Keeper final : public Behaviour {
 public:
  static inline Keeper* instance = nullptr;
  static inline int starts = 0;
  static inline int removed = 0;
  void Awake() override {
    if (instance) {
      manager().Destroy(&gameObject());
      return;
    }
    instance = this;
    manager().DontDestroyOnLoad(&gameObject());
  }
  void Start() override { ++starts; }
  void OnDestroy() override {
    ++removed;
    if (instance == this) instance = nullptr;
  }
};

class Lifecycle : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto& r = platform::TypeRegistry::Global();
    r.Register<Early>("Early");
    r.Register<Late>("Late");
    r.Register<Plain>("Plain");
    r.Register<Keeper>("Keeper");
  }
  void SetUp() override { g_log.clear(); }

  // Writes a content folder with the given scenes ({"name", "objects json"}) and makes them the scene list.
  void UseScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string list;
    for (const auto& [name, objects] : scenes) {
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
      content_.WriteFile("scenes/" + name + ".json", "{\"objects\": " + objects + "}");
    }
    content_.WriteFile("scenes.json", "{\"scenes\": [" + list + "]}");
    platform::EngineConfig config;
    config.contentDir = content_.path();
    host_ = std::make_unique<testing_support::TestHost>(config);
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(host_->engine().content().LoadSceneList(names, &error)) << error;
    host_->scenes().SetSceneList(names);
  }
  testing_support::TestHost& host() {
    if (!host_) host_ = std::make_unique<testing_support::TestHost>();
    return *host_;
  }
  static std::vector<std::string> Take() { return std::exchange(g_log, {}); }

  testing_support::TempDir content_;
  std::unique_ptr<testing_support::TestHost> host_;
};

using Log = std::vector<std::string>;

TEST_F(Lifecycle, SceneLoadRunsEveryCallbackInExecutionOrder) {
  // Late is listed first in the file; the order value still puts Early first.
  UseScenes({{"Level", R"([{"id": "a", "components": [{"type": "Late"}, {"type": "Plain"}]},
                          {"id": "b", "components": [{"type": "Early"}]}])"}});
  ASSERT_TRUE(host().scenes().LoadSceneNow("Level"));
  EXPECT_EQ(Take(), (Log{"Early.Awake", "Early.OnEnable", "Plain.Awake", "Plain.OnEnable", "Late.Awake", "Late.OnEnable"}));
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Early.Start", "Plain.Start", "Late.Start", "Early.Update", "Plain.Update", "Late.Update",
                         "Early.LateUpdate", "Plain.LateUpdate", "Late.LateUpdate"}));
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Early.Update", "Plain.Update", "Late.Update", "Early.LateUpdate", "Plain.LateUpdate", "Late.LateUpdate"}));
}

TEST_F(Lifecycle, BehavioursAddedAtRunTimeStartAndUpdateInExecutionOrder) {
  SceneObject* o = host().Create("o");
  o->AddComponent<Late>();
  o->AddComponent<Early>();
  // Created outside a load, each is woken and enabled as it is added.
  EXPECT_EQ(Take(), (Log{"Late.Awake", "Late.OnEnable", "Early.Awake", "Early.OnEnable"}));
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Early.Start", "Late.Start", "Early.Update", "Late.Update", "Early.LateUpdate", "Late.LateUpdate"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateEvenWhenEnabledLate) {
  SceneObject* o = host().Create("o");
  auto* p = o->AddComponent<Plain>();
  p->SetEnabled(false);
  auto* actor = host().Create("actor")->AddComponent<Actor>();
  actor->targetBehaviour = p;
  host().Step(3);
  EXPECT_EQ(Take(), (Log{"Plain.Awake", "Plain.OnEnable", "Plain.OnDisable"}));

  // Enabled from another behaviour's Update in frame 4: no Start or Update in that frame...
  actor->act = Actor::Act::EnableTarget;
  actor->actOnFrame = 4;
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Plain.OnEnable"}));
  // ...then Start once, right before its first Update.
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Plain.Start", "Plain.Update", "Plain.LateUpdate"}));

  // Off and on again: no second Start.
  p->SetEnabled(false);
  p->SetEnabled(true);
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Plain.OnDisable", "Plain.OnEnable", "Plain.Update", "Plain.LateUpdate"}));
}

TEST_F(Lifecycle, BehavioursOnAnInactiveObjectWakeWhenItIsActivatedAndSleepWithItsParent) {
  SceneObject* parent = host().Create("parent");
  SceneObject* child = host().Create("child");
  child->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  child->AddComponent<Plain>();
  host().Step(2);
  EXPECT_EQ(Take(), Log{});  // nothing runs on an inactive object, not even Awake
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"Plain.Awake", "Plain.OnEnable"}));
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Plain.Start", "Plain.Update", "Plain.LateUpdate"}));
  parent->SetActive(false);
  host().Step(1);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Log{"Plain.OnDisable", "Plain.OnEnable"}));  // no second Awake or Start
}

TEST_F(Lifecycle, RemovalWaitsForTheEndOfTheFrameThenEveryRefReadsGone) {
  SceneObject* victim = host().Create("victim");
  victim->AddComponent<Plain>();
  SceneObject* child = host().Create("victim child");
  child->transform().SetParent(&victim->transform());
  Ref<SceneObject> victimRef = victim;
  Ref<SceneObject> childRef = child;
  Ref<Plain> plainRef = victim->GetComponent<Plain>();
  auto* actor = host().Create("actor")->AddComponent<Actor>();
  actor->target = victim;
  actor->act = Actor::Act::DestroyTarget;
  actor->actOnFrame = 2;
  host().Step(1);
  Take();

  host().Step(1);
  // Asked for in Update: still findable and alive for the rest of that frame.
  EXPECT_TRUE(actor->foundAfterDestroy);
  EXPECT_TRUE(actor->refAliveAfterDestroy);
  EXPECT_TRUE(actor->lateFound);
  EXPECT_EQ(Take(), (Log{"Plain.Update", "Plain.LateUpdate", "Plain.OnDisable", "Plain.OnDestroy"}));
  // Gone afterwards, children too.
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(plainRef);
  EXPECT_TRUE(victimRef.WasAssigned());
  EXPECT_EQ(host().scenes().Find("victim"), nullptr);
  EXPECT_EQ(host().scenes().Find("victim child"), nullptr);
  host().Step(1);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(Lifecycle, DestroyWithADelayWaitsForScaledTime) {
  struct Case {
    float timeScale;
    float delay;
    int framesBefore;  // frames of 1/60 s after which it must still be there
    int framesAfter;   // further frames after which it must be gone (-1: never)
  };
  const Case cases[] = {{1.0f, 1.0f, 59, 2}, {0.5f, 0.5f, 59, 2}, {0.0f, 0.1f, 120, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
    testing_support::TestHost h;
    h.clock().SetTimeScale(c.timeScale);
    SceneObject* o = h.Create("later");
    Ref<SceneObject> ref = o;
    h.scenes().Destroy(o, c.delay);
    EXPECT_FALSE(o->IsBeingDestroyed());
    h.Step(c.framesBefore);
    EXPECT_TRUE(ref);
    if (c.framesAfter >= 0) {
      h.Step(c.framesAfter);
      EXPECT_FALSE(ref);
    }
  }
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  SceneObject* o = host().Create("o");
  Ref<Plain> p = o->AddComponent<Plain>();
  host().Step(1);
  Take();
  host().scenes().Destroy(p.Get());
  EXPECT_TRUE(p);
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Plain.Update", "Plain.LateUpdate", "Plain.OnDisable", "Plain.OnDestroy"}));
  EXPECT_FALSE(p);
  EXPECT_EQ(o->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(host().scenes().Find("o"), o);
  host().scenes().Destroy(&o->transform());  // refused with a warning: the object keeps its Transform
  host().Step(1);
  EXPECT_EQ(host().scenes().Find("o"), o);
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneChangeAndTheRestGetOnDestroy) {
  UseScenes({{"First", R"([{"id": "keeper", "components": [{"type": "Early"}]},
                          {"id": "local", "components": [{"type": "Late"}]}])"},
             {"Second", R"([{"id": "newcomer", "components": [{"type": "Plain"}]}])"}});
  ASSERT_TRUE(host().scenes().LoadSceneNow("First"));
  host().Step(1);
  Ref<SceneObject> keeper = host().scenes().Find("keeper");
  Ref<SceneObject> local = host().scenes().Find("local");
  ASSERT_TRUE(keeper && local);
  host().scenes().DontDestroyOnLoad(keeper.Get());
  EXPECT_EQ(&keeper->scene(), &host().scenes().persistentScene());
  Take();

  // Queued during the frame, carried out at its end: the old scene goes, the new one is enabled.
  ASSERT_TRUE(host().scenes().LoadScene("Second"));
  EXPECT_EQ(host().scenes().activeScene().name(), "First");
  host().Step(1);
  EXPECT_EQ(host().scenes().activeScene().name(), "Second");
  EXPECT_EQ(host().scenes().activeScene().buildIndex(), 1);
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(local);
  EXPECT_EQ(Take(), (Log{"Early.Update", "Late.Update", "Early.LateUpdate", "Late.LateUpdate", "Late.OnDisable",
                         "Late.OnDestroy", "Plain.Awake", "Plain.OnEnable"}));
  host().Step(1);
  EXPECT_EQ(Take(), (Log{"Plain.Start", "Early.Update", "Plain.Update", "Early.LateUpdate", "Plain.LateUpdate"}));
  EXPECT_EQ(host().scenes().Find("keeper"), keeper.Get());

  // Reloading and loading by build index work the same way; an unknown scene changes nothing.
  EXPECT_FALSE(host().scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(host().scenes().LoadScene(7));
  ASSERT_TRUE(host().scenes().LoadScene(0));
  host().Step(1);
  EXPECT_EQ(host().scenes().activeScene().name(), "First");
  EXPECT_TRUE(keeper);
  host().scenes().ReloadActiveScene();
  Ref<SceneObject> firstLocal = host().scenes().Find("local");
  host().Step(1);
  EXPECT_FALSE(firstLocal);
  EXPECT_NE(host().scenes().Find("local"), nullptr);
}

TEST_F(Lifecycle, ALaterCopyOfAPersistentSingletonGoesBeforeItEverStarts) {
  UseScenes({{"Menu", R"([{"id": "music", "components": [{"type": "Keeper"}]}])"}});
  Keeper::instance = nullptr;
  Keeper::starts = Keeper::removed = 0;
  ASSERT_TRUE(host().scenes().LoadSceneNow("Menu"));
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  host().Step(1);
  EXPECT_EQ(Keeper::starts, 1);
  for (int visit = 0; visit < 2; ++visit) {
    host().scenes().ReloadActiveScene();
    host().Step(1);
    EXPECT_EQ(Keeper::removed, visit + 1);  // the copy in the reloaded scene went at once
    host().Step(1);
    EXPECT_EQ(Keeper::starts, 1) << "the copy never started";
    EXPECT_EQ(Keeper::instance, first);
  }
  EXPECT_EQ(host().scenes().FindObjectsOfType<Keeper>().size(), 1u);
  // Loading outside the frame loop clears such copies before the first frame too.
  ASSERT_TRUE(host().scenes().LoadSceneNow("Menu"));
  EXPECT_EQ(Keeper::removed, 3);
  host().Step(1);
  EXPECT_EQ(Keeper::starts, 1);
  host_.reset();
  Keeper::instance = nullptr;
}

TEST_F(Lifecycle, LookupsFindByNameTagAndTypeAcrossTheLoadedScenes) {
  SceneObject* a = host().Create("deer");
  a->SetTag("Animals");
  SceneObject* b = host().Create("boar");
  b->SetTag("Animals");
  SceneObject* head = host().Create("head");
  head->SetTag("Animal");
  head->transform().SetParent(&a->transform());
  head->AddComponent<Plain>();
  SceneObject* kept = host().Create("kept");
  host().scenes().DontDestroyOnLoad(kept);
  kept->AddComponent<Plain>();

  EXPECT_EQ(host().scenes().Find("boar"), b);
  EXPECT_EQ(host().scenes().Find("kept"), kept);
  EXPECT_EQ(host().scenes().FindGameObjectsWithTag("Animals"), (std::vector<SceneObject*>{a, b}));
  EXPECT_EQ(host().scenes().FindWithTag("Animal"), head);
  EXPECT_EQ(host().scenes().FindObjectsOfType<Plain>().size(), 2u);
  EXPECT_EQ(a->GetComponentInChildren<Plain>(), head->GetComponent<Plain>());
  EXPECT_EQ(head->GetComponentInParent<platform::Transform>(), &head->transform());
  EXPECT_EQ(a->transform().Find("head"), &head->transform());

  // Inactive objects are skipped unless asked for.
  a->SetActive(false);
  EXPECT_EQ(host().scenes().Find("head"), nullptr);
  EXPECT_EQ(host().scenes().FindWithTag("Animal"), nullptr);
  EXPECT_EQ(host().scenes().FindObjectsOfType<Plain>().size(), 1u);
  EXPECT_EQ(host().scenes().FindObjectsOfType<Plain>(true).size(), 2u);
  EXPECT_EQ(a->GetComponentInChildren<Plain>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Plain>(true), head->GetComponent<Plain>());
}

}  // namespace

// Tag lookups are remembered between changes of the object tree; each row changes the tree one way and
// asks again, so a remembered answer that outlived its change shows up as the wrong object.
TEST_F(Lifecycle, TagLookupsFollowEveryChangeOfTheTree) {
  SceneObject* cam = host().Create("cam");
  cam->SetTag("MainCamera");
  SceneObject* rig = host().Create("rig");
  SceneObject* spare = nullptr;
  struct Row {
    const char* change;
    std::function<void()> apply;
    std::function<SceneObject*()> expected;
  };
  const std::vector<Row> rows = {
      {"nothing changed", [] {}, [&] { return cam; }},
      {"the camera deactivated", [&] { cam->SetActive(false); }, [] { return nullptr; }},
      {"a second camera created", [&] { spare = host().Create("spare"); spare->SetTag("MainCamera"); }, [&] { return spare; }},
      {"the first camera back on", [&] { cam->SetActive(true); }, [&] { return cam; }},
      {"the first camera re-tagged", [&] { cam->SetTag("Untagged"); }, [&] { return spare; }},
      {"the spare put under an inactive rig", [&] { rig->SetActive(false); spare->transform().SetParent(&rig->transform()); }, [] { return nullptr; }},
      {"the rig back on", [&] { rig->SetActive(true); }, [&] { return spare; }},
      {"the spare removed", [&] { host().scenes().Destroy(spare); host().Step(1); }, [] { return nullptr; }},
      {"the first camera tagged again", [&] { cam->SetTag("MainCamera"); }, [&] { return cam; }},
  };
  for (const Row& row : rows) {
    row.apply();
    EXPECT_EQ(host().scenes().FindWithTag("MainCamera"), row.expected()) << "after: " << row.change;
    EXPECT_EQ(host().scenes().FindWithTag("MainCamera"), row.expected()) << "asked twice after: " << row.change;
  }
}

// The main camera and the remembered lists by tag are kept between changes too: the same kind of table,
// with cameras added and removed as components as well as objects.
TEST_F(Lifecycle, TheMainCameraAndRememberedListsFollowEveryChangeOfCamerasAndTags) {
  SceneObject* first = host().Create("first");
  auto* firstCam = first->AddComponent<platform::Camera>();
  SceneObject* second = host().Create("second");
  platform::Camera* secondCam = nullptr;
  SceneObject* deer = host().Create("deer");
  deer->SetTag("Animals");
  struct Row {
    const char* change;
    std::function<void()> apply;
    std::function<platform::Camera*()> main;
    size_t animals;
  };
  const std::vector<Row> rows = {
      {"one untagged camera", [] {}, [&] { return firstCam; }, 1},
      {"a camera added to a tagged object",
       [&] {
         second->SetTag("MainCamera");
         secondCam = second->AddComponent<platform::Camera>();
       },
       [&] { return secondCam; }, 1},
      {"the tagged camera disabled", [&] { secondCam->SetEnabled(false); }, [&] { return firstCam; }, 1},
      {"it is enabled again", [&] { secondCam->SetEnabled(true); }, [&] { return secondCam; }, 1},
      {"its component removed",
       [&] {
         host().scenes().Destroy(secondCam);
         host().Step(1);
       },
       [&] { return firstCam; }, 1},
      {"a second animal tagged", [&] { second->SetTag("Animals"); }, [&] { return firstCam; }, 2},
      {"the first camera's object deactivated", [&] { first->SetActive(false); }, [] { return nullptr; }, 2},
      {"the first animal removed",
       [&] {
         host().scenes().Destroy(deer);
         host().Step(1);
       },
       [] { return nullptr; }, 1},
  };
  for (const Row& row : rows) {
    row.apply();
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(platform::Camera::main(), row.main()) << "after: " << row.change << " (ask " << ask << ")";
      EXPECT_EQ(host().scenes().RememberedObjectsWithTag("Animals"), host().scenes().FindGameObjectsWithTag("Animals"))
          << "after: " << row.change;
      EXPECT_EQ(host().scenes().RememberedObjectsWithTag("Animals").size(), row.animals) << "after: " << row.change;
    }
  }
}
