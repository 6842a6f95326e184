// Content: scenes and templates read from JSON. Bad content gives one clear error naming the file, the
// object and the field, and loads nothing (no callbacks run on half a scene); references inside a
// copied template point into the copy while references outside keep their target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

// Feeds JSON written to a temporary folder through the content loader and checks either the error
// it gives or the objects it builds. Start writes the scenes and scenes.json and creates a new
// TestHost on that folder. It must run before scenes() or content() is used, because host_ is null
// until then. The tests then load scenes or copy templates and look at lastLoadError, the captured
// log and the fields of Probe. This counter is shared by all Probes and goes up in Awake, so zero
// after a failed load means that no callback ran.
int g_awakes = 0;

enum class Gait { Walk, Run };

}  // namespace

// The specialization has to stand in a namespace that encloses platform, so the unnamed namespace
// is closed for it and reopened afterwards. It must come before Probe::Describe, which needs it to
// describe the gait field.
template <>
struct platform::EnumNames<Gait> {
  // A name's position is the value of its enumerator: "Walk" is 0 and "Run" is 1. Changing the
  // order of one list without the other would make content load the wrong gait.
  static inline const std::vector<std::string> names = {"Walk", "Run"};
};

namespace {

// A component with one field of each kind the loader has to read, from plain numbers to references
// and templates. The defaults matter too, since a test can tell by them that a field was left
// alone.
class Probe final : public platform::Behaviour {
 public:
  Gait gait = Gait::Walk;
  // One byte and unsigned, so the range check can be tested at a narrow width: 255 is accepted and
  // -1 must be refused, not wrapped round to 255.
  uint8_t small = 0;
  float speed = 1.0f;
  int count = 0;
  std::string label;
  bool flag = false;
  std::vector<Vec3> waypoints;
  platform::Color tint;
  // The three references resolve an id differently: to the object itself, to its Transform, or to
  // a Probe on it. The last one can fail even when the object exists.
  Ref<SceneObject> target;
  Ref<Transform> part;
  Ref<Probe> buddy;
  // Holds a template's name. The template is built only when it is passed to Instantiate.
  platform::Prefab bullet;

  void Awake() override { ++g_awakes; }

  // Ties each member to the name used in JSON and in error messages. A member left out here would
  // be an unknown field to the loader, so a new one needs a line of its own.
  static void Describe(platform::TypeBuilder<Probe>& t) {
    t.Field("speed", &Probe::speed)
        .Field("gait", &Probe::gait)
        .Field("small", &Probe::small)
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("flag", &Probe::flag)
        .Field("waypoints", &Probe::waypoints)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("part", &Probe::part)
        .Field("buddy", &Probe::buddy)
        .Field("bullet", &Probe::bullet);
  }
};

// Collects error lines instead of printing them.
class LogCapture {
 public:
  // The sink keeps a pointer to this object, so the destructor must put the previous sink back
  // before the object goes away. Lines of other levels are dropped while it is in place.
  LogCapture() {
    previous_ = platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      if (level == platform::LogLevel::Error) errors.push_back(line);
    });
  }
  ~LogCapture() { platform::SetLogSink(previous_); }
  // Joins the lines so that one search covers everything logged so far, whichever line holds the
  // text.
  [[nodiscard]] std::string All() const {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
  }
  std::vector<std::string> errors;

 private:
  platform::LogSink previous_;
};

// The deer template: a root with a head, the root's Probe pointing at both.
constexpr const char* kDeer = R"({"object": {"id": "root", "name": "Deer",
  "components": [{"type": "TestProbe", "part": "head", "target": "root", "buddy": "head"}],
  "children": [{"id": "head", "position": [0, 1.5, 0.5], "components": [{"type": "TestProbe", "label": "head"}]}]}})";

class Content : public testing::Test {
 protected:
  // Runs once for the whole suite, because the registry is global and outlives each test's host.
  // The name given here is the one used as "type" in the JSON.
  static void SetUpTestSuite() { platform::TypeRegistry::Global().Register<Probe>("TestProbe"); }
  // The two templates are written before every test, so they are on disk before Start creates an
  // engine. A test that needs more templates adds them before its own call to Start.
  void SetUp() override {
    g_awakes = 0;
    dir_.WriteFile("templates/deer.json", kDeer);
    dir_.WriteFile("templates/bullet.json", R"({"object": {"id": "bullet"}})");
  }
  // Writes scenes/NAME.json with `text` verbatim and starts an engine on the folder.
  void Start(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string list;
    for (const auto& [name, text] : scenes) {
      // Builds the quoted names with commas between them: for Bad and Deep the list becomes "Bad",
      // "Deep".
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
      dir_.WriteFile("scenes/" + name + ".json", text);
    }
    dir_.WriteFile("scenes.json", "{\"scenes\": [" + list + "]}");
    platform::EngineConfig config;
    config.contentDir = dir_.path();
    host_ = std::make_unique<testing_support::TestHost>(config);
    std::vector<std::string> names;
    std::string error;
    // The scene list is read back from the file just written, so the names pass through the loader
    // as they would in the engine. ASSERT_TRUE can be used here because Start returns void.
    ASSERT_TRUE(host_->engine().content().LoadSceneList(names, &error)) << error;
    host_->scenes().SetSceneList(names);
  }
  platform::SceneManager& scenes() { return host_->scenes(); }
  platform::ContentLibrary& content() { return host_->engine().content(); }

  // Declared before host_ so that it is destroyed after it: the engine is gone before its content
  // folder is removed.
  testing_support::TempDir dir_;
  std::unique_ptr<testing_support::TestHost> host_;
};

TEST_F(Content, BadContentNamesTheFileObjectAndFieldAndLoadsNothing) {
  struct Case {
    const char* what;
    std::string text;                    // the whole scene file
    std::vector<std::string> mentions;   // each must appear in the error
  };
  // A valid object to put in front of the broken one, with its comma. It shows that a fault in a
  // later object also stops the earlier good one from being created or woken.
  const std::string ok = R"({"id": "fine", "components": [{"type": "TestProbe"}]}, )";
  const Case cases[] = {
      {"malformed JSON", "{\"objects\": [\n  {\"id\": \"a\",\n  ]}", {"Bad.json:3", "malformed JSON"}},
      {"not a scene", R"({"things": []})", {"Bad.json", "\"objects\""}},
      {"unknown component", "{\"objects\": [" + ok + R"({"id": "deer", "components": [{"type": "Bambi"}]}]})",
       {"Bad.json", "object \"deer\"", "Bambi", "unknown component"}},
      {"unknown field", "{\"objects\": [" + ok + R"({"id": "deer", "components": [{"type": "TestProbe", "sped": 2}]}]})",
       {"Bad.json", "object \"deer\"", "TestProbe", "field \"sped\"", "unknown field"}},
      {"wrong type", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "speed": "fast"}]}]})",
       {"Bad.json", "object \"deer\"", "field \"speed\"", "expected a number"}},
      {"integer expected", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "count": 2.5}]}]})",
       {"object \"deer\"", "field \"count\"", "expected an integer"}},
      {"integer too large", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "count": 3000000000}]}]})",
       {"object \"deer\"", "field \"count\"", "3000000000 is out of range"}},
      {"negative into unsigned", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "small": -1}]}]})",
       {"field \"small\"", "out of range"}},
      {"unknown enumeration name", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "gait": "Fly"}]}]})",
       {"field \"gait\"", "unknown value \"Fly\""}},
      {"enumeration number out of range", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "gait": 5}]}]})",
       {"field \"gait\"", "no value 5"}},
      {"wrong element type", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "waypoints": [[0, 0, 0], "x"]}]}]})",
       {"object \"deer\"", "field \"waypoints[1]\"", "expected an array of 3 numbers"}},
      {"bad colour", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "tint": "#12345G"}]}]})",
       {"object \"deer\"", "field \"tint\"", "#12345G"}},
      {"dangling reference", R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "target": "hunter"}]}]})",
       {"Bad.json", "object \"deer\"", "field \"target\"", "hunter"}},
      {"reference to an object without the component",
       R"({"objects": [{"id": "deer", "components": [{"type": "TestProbe", "buddy": "rock"}]}, {"id": "rock"}]})",
       {"object \"deer\"", "field \"buddy\"", "rock", "has no TestProbe"}},
      {"dangling parent", R"({"objects": [{"id": "deer", "parent": "herd"}]})", {"Bad.json", "deer", "field \"parent\"", "herd"}},
      {"unknown object key", R"({"objects": [{"id": "deer", "positon": [0, 0, 0]}]})", {"object \"deer\"", "positon", "unknown object key"}},
      {"layer out of range", R"({"objects": [{"id": "deer", "layer": 40}]})", {"object \"deer\"", "field \"layer\"", "0..31"}},
      {"unknown template instance", R"({"objects": [{"id": "deer", "template": "moose"}]})",
       {"Bad.json", "object \"deer\"", "field \"template\"", "moose.json", "not found"}},
      {"unknown template in a field", R"({"objects": [{"id": "gun", "components": [{"type": "TestProbe", "bullet": "shell"}]}]})",
       {"Bad.json", "object \"gun\"", "field \"bullet\"", "unknown template \"shell\""}},
      {"override of a missing part", R"({"objects": [{"id": "deer", "template": "deer", "overrides": {"tail/TestProbe": {"speed": 2}}}]})",
       {"object \"deer/tail\"", "no such object"}},
      {"id used twice", R"({"objects": [{"id": "deer"}, {"id": "deer"}]})", {"object \"deer\"", "twice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_awakes = 0;
    // Every case gets a new engine on the same folder, with Bad.json overwritten by its own text.
    // An error left by an earlier case therefore cannot satisfy the checks below.
    Start({{"Bad", c.text}});
    LogCapture log;
    EXPECT_FALSE(scenes().LoadSceneNow("Bad"));
    const std::string& error = scenes().lastLoadError();
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "missing \"" << m << "\" in: " << error;
    // Only the first 20 characters are searched for, so the log line may add text around the error
    // or after it.
    EXPECT_NE(log.All().find(error.substr(0, 20)), std::string::npos) << "the error is also logged";
    EXPECT_EQ(g_awakes, 0) << "no callbacks on half a scene";
    EXPECT_TRUE(scenes().activeScene().objects().empty());
    host_->Step(2);  // and the engine keeps running
    // The host is destroyed while the capture is still in place, and before the next case rewrites
    // the files it was reading.
    host_.reset();
  }
}

TEST_F(Content, ATemplateNamedInAFieldIsReadWhenFirstCopiedAndABrokenOneIsReportedThen) {
  // The file is called dud but the id inside is "shell", which separates the two names for the
  // checks below. The doubled comma is on the second line of the text, hence the ":2" in the
  // expected error.
  dir_.WriteFile("templates/dud.json", "{\"object\": {\"id\": \"shell\",\n\"position\": [0, 0,, 1]}}");
  Start({{"Range", R"({"objects": [{"id": "gun", "components": [{"type": "TestProbe", "bullet": "dud"}]},
                                  {"id": "gun2", "components": [{"type": "TestProbe", "bullet": "bullet"}]}]})"}});
  // The scene loads although dud.json is malformed: naming a template in a field requires that the
  // template exists, and its text is not parsed yet.
  ASSERT_TRUE(scenes().LoadSceneNow("Range")) << scenes().lastLoadError();
  // Templates are known by their file name, not by the id of the object inside.
  EXPECT_TRUE(content().HasTemplate("dud"));
  EXPECT_FALSE(content().HasTemplate("shell"));
  LogCapture log;
  EXPECT_NE(content().Instantiate(platform::Prefab{"bullet"}), nullptr);
  // This is the first time the text of dud.json is needed, so the error appears here, as null for
  // the caller and a line in the log.
  EXPECT_EQ(content().Instantiate(platform::Prefab{"dud"}), nullptr);
  EXPECT_NE(log.All().find("templates/dud.json:2: malformed JSON"), std::string::npos) << log.All();
}

TEST_F(Content, BadTemplatesAndUnknownScenesAreErrorsThatNameThem) {
  dir_.WriteFile("templates/broken.json", "{\"object\": {\"id\": \"x\",, }}");
  // Valid JSON with a misspelled field, so this one fails later than broken.json: when the
  // component is read and not when the text is parsed.
  dir_.WriteFile("templates/odd.json", R"({"object": {"id": "x", "components": [{"type": "TestProbe", "sped": 1}]}})");
  Start({{"Herd", R"({"objects": [{"id": "deer1", "template": "odd"}]})"}, {"Camp", R"({"objects": [{"id": "c", "template": "broken"}]})"}});
  LogCapture log;
  EXPECT_FALSE(scenes().LoadSceneNow("Nowhere"));
  EXPECT_NE(scenes().lastLoadError().find("Nowhere"), std::string::npos);
  // An unknown name is refused at once, even by the call that would otherwise put the load off
  // until a later step.
  EXPECT_FALSE(scenes().LoadScene("Nowhere"));

  // A mistake inside a template names the template's file and the instance's part.
  EXPECT_FALSE(scenes().LoadSceneNow("Herd"));
  EXPECT_NE(scenes().lastLoadError().find("templates/odd.json"), std::string::npos) << scenes().lastLoadError();
  // The path is the instance's id in the scene followed by the object's id in the template. It
  // tells the author which use of the template failed, while the file name tells where to correct
  // it.
  EXPECT_NE(scenes().lastLoadError().find("object \"deer1/x\""), std::string::npos) << scenes().lastLoadError();
  EXPECT_NE(scenes().lastLoadError().find("field \"sped\""), std::string::npos) << scenes().lastLoadError();
  EXPECT_FALSE(scenes().LoadSceneNow("Camp"));
  EXPECT_NE(scenes().lastLoadError().find("broken.json:1: malformed JSON"), std::string::npos) << scenes().lastLoadError();

  // Copies at run time: null and a logged error, never half an object.
  log.errors.clear();
  // The failed scene loads logged some of the same texts. The list was cleared just before this,
  // so the searches below can match only what these three copies report.
  EXPECT_EQ(content().Instantiate(platform::Prefab{"moose"}), nullptr);
  EXPECT_EQ(content().Instantiate(platform::Prefab{"odd"}), nullptr);
  EXPECT_EQ(content().Instantiate(platform::Prefab{"broken"}), nullptr);
  EXPECT_NE(log.All().find("moose"), std::string::npos) << log.All();
  EXPECT_NE(log.All().find("field \"sped\""), std::string::npos) << log.All();
  EXPECT_NE(log.All().find("broken.json:1"), std::string::npos) << log.All();
  EXPECT_EQ(g_awakes, 0) << "a failed copy runs no callbacks";
  // The step gives anything half-built or waiting a chance to appear before the scene is checked
  // for being empty.
  host_->Step(1);
  EXPECT_TRUE(scenes().activeScene().objects().empty());
}

// Nested {"id": "n1", "children": [{"id": "n2", ...}]}, `levels` objects deep.
std::string NestedObjects(int levels) {
  // Each level adds one object and one array, so the text nests two JSON levels per object. For 2
  // levels it gives n1 with n2 in its children, and n2 with an empty list.
  std::string open, close;
  for (int i = 1; i <= levels; ++i) {
    open += "{\"id\": \"n" + std::to_string(i) + "\", \"children\": [";
    close += "]}";
  }
  return open + close;
}

TEST_F(Content, ContentTooDeepOrTooLargeIsAnErrorNamingTheFileAndObject) {
  // Eight templates, each holding ten instances of the next: 10^8 objects if it were built.
  for (int t = 0; t < 8; ++t) {
    // bomb0 to bomb6 each have ten children that are instances of the next template. The children
    // of bomb7 are plain objects, so the chain ends and is large without being circular.
    std::string children;
    for (int k = 0; k < 10; ++k)
      children += std::string(k ? ", " : "") + "{\"id\": \"c" + std::to_string(k) + "\"" +
                  (t < 7 ? ", \"template\": \"bomb" + std::to_string(t + 1) + "\"" : "") + "}";
    dir_.WriteFile("templates/bomb" + std::to_string(t) + ".json",
                   "{\"object\": {\"id\": \"b\", \"children\": [" + children + "]}}");
  }
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;
  };
  // Two depth limits are tested apart. 2000 nested objects make about 4000 JSON levels and hit the
  // limit of 256 while parsing. 65 objects make only 132 levels (2 outside plus 2 each), so they
  // parse and then hit the limit of 64 objects. The bomb is shallow in both senses and is stopped
  // by the number of objects.
  const Case cases[] = {
      {"2000 nested children", "{\"objects\": [" + NestedObjects(2000) + "]}", {"Bad.json:1", "nest more than 256 deep"}},
      {"30000 nested arrays", "{\"objects\": " + std::string(30000, '[') + std::string(30000, ']') + "}",
       {"Bad.json:1", "nest more than 256 deep"}},
      {"objects 65 deep", "{\"objects\": [" + NestedObjects(65) + "]}",
       {"Bad.json", "object \"n65\"", "nest more than 64 deep"}},
      {"a template bomb", R"({"objects": [{"id": "bomb", "template": "bomb0"}]})",
       {"templates/bomb", "more than 100000 objects", "bomb0 > bomb1 > bomb2 > bomb3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_awakes = 0;
    // The second scene is exactly 64 objects deep, the largest depth allowed. It guards against a
    // limit that is one too strict, and shows that the engine still loads after the failure.
    Start({{"Bad", c.text}, {"Deep", "{\"objects\": [" + NestedObjects(64) + "]}"}});
    LogCapture log;
    EXPECT_FALSE(scenes().LoadSceneNow("Bad"));
    const std::string& error = scenes().lastLoadError();
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "missing \"" << m << "\" in: " << error;
    EXPECT_TRUE(scenes().activeScene().objects().empty());
    // As deep as allowed still loads.
    EXPECT_TRUE(scenes().LoadSceneNow("Deep")) << scenes().lastLoadError();
    host_.reset();
  }
  // A copy at run time is held to the same bound.
  Start({{"Empty", R"({"objects": []})"}});
  ASSERT_TRUE(scenes().LoadSceneNow("Empty"));
  LogCapture log;
  // The copy must stop at the bound and remove what it had already built, which the empty scene
  // after the step confirms.
  EXPECT_EQ(content().Instantiate(platform::Prefab{"bomb0"}), nullptr);
  EXPECT_NE(log.All().find("more than 100000 objects"), std::string::npos) << log.All();
  host_->Step(1);
  EXPECT_TRUE(scenes().activeScene().objects().empty());
}

TEST_F(Content, AFailedSceneLoadLeavesTheEngineUsable) {
  Start({{"Good", R"({"objects": [{"id": "a", "components": [{"type": "TestProbe"}]}]})"},
         {"Bad", R"({"objects": [{"id": "a", "components": [{"type": "Bambi"}]}]})"}});
  LogCapture log;
  ASSERT_TRUE(scenes().LoadSceneNow("Good"));
  // True means only that the scene is known and the load is scheduled. The file is read during the
  // next step, so its error can be seen after Step and not here.
  ASSERT_TRUE(scenes().LoadScene("Bad"));
  host_->Step(1);
  EXPECT_NE(scenes().lastLoadError().find("Bambi"), std::string::npos);
  // The object from Good is gone as well: a failed load leaves an empty scene, not the previous
  // one.
  EXPECT_TRUE(scenes().activeScene().objects().empty());
  ASSERT_TRUE(scenes().LoadScene("Good"));
  host_->Step(1);
  // A successful load clears the old error, so an empty string can be taken to mean that the last
  // load worked.
  EXPECT_EQ(scenes().lastLoadError(), "");
  EXPECT_NE(scenes().Find("a"), nullptr);
}

TEST_F(Content, SceneFieldsHierarchyAndFlagsAreRead) {
  // The gun refers to "muzzle" before that object appears in the text, and "scope" names its
  // parent from the top level. Both require ids to be resolved after the objects have been read,
  // not line by line.
  Start({{"Level", R"({"objects": [
      {"id": "gun", "tag": "Weapon", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "TestProbe", "speed": 4.5, "count": 3, "label": "rifle", "flag": true, "gait": "Run", "small": 255,
                       "waypoints": [[0, 0, 0], [1, 2, 3]], "tint": "#FF8000", "target": "muzzle", "bullet": "bullet",
                       "enabled": false}],
       "children": [{"id": "muzzle", "position": [0, 0, 1]}]},
      {"id": "sleeper", "active": false, "components": [{"type": "TestProbe"}]},
      {"id": "scope", "parent": "gun", "position": [0, 1, 0]}]})"}});
  ASSERT_TRUE(scenes().LoadSceneNow("Level")) << scenes().lastLoadError();
  SceneObject* gun = scenes().Find("gun");
  ASSERT_NE(gun, nullptr);
  auto* p = gun->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(gun->tag(), "Weapon");
  EXPECT_EQ(gun->layer(), 8);
  // A turn of 90 degrees about y takes forward from +z to +x, which also shows that the file gives
  // angles in degrees.
  EXPECT_NEAR(gun->transform().forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(p->speed, 4.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->gait, Gait::Run);
  EXPECT_EQ(p->small, 255);
  EXPECT_EQ(p->label, "rifle");
  EXPECT_TRUE(p->flag);
  ASSERT_EQ(p->waypoints.size(), 2u);
  EXPECT_EQ(p->waypoints[1], (Vec3{1, 2, 3}));
  // The green part of #FF8000 is hexadecimal 80, which is 128, so the channel becomes 128 / 255,
  // about 0.502.
  EXPECT_NEAR(p->tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(p->target.Get(), scenes().Find("muzzle"));
  EXPECT_EQ(p->bullet.name, "bullet");
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(g_awakes, 1) << "Awake runs for a disabled behaviour on an active object, not on an inactive one";
  // Children: nested and by "parent".
  Transform* scope = gun->transform().Find("scope");
  ASSERT_NE(scope, nullptr);
  EXPECT_NEAR(scope->position().y, 4.0f, 1e-5f);  // local (0, 1, 0) under a parent scaled 2 at y 2
  EXPECT_NE(gun->transform().Find("muzzle"), nullptr);
  // Find does not return inactive objects, so null is expected here although the sleeper was
  // loaded.
  EXPECT_EQ(scenes().Find("sleeper"), nullptr);
  // Dump writes an object back as text under the same field names, so the speed read from the file
  // has to appear in it.
  EXPECT_NE(content().Dump(*gun).find("\"speed\": 4.5"), std::string::npos) << content().Dump(*gun);
}

TEST_F(Content, TemplateInstancesInASceneKeepTheirReferencesInsideEachInstance) {
  // A scene object also called "head" must not catch the instances' references.
  Start({{"Herd", R"({"objects": [
      {"id": "head"},
      {"id": "deer1", "template": "deer", "name": "deer1", "position": [5, 0, 0]},
      {"id": "deer2", "template": "deer", "name": "deer2",
       "overrides": {"TestProbe": {"speed": 3, "target": "hunter"}, "head/TestProbe": {"label": "big head", "buddy": "deer1/head"}},
       "components": [{"type": "TestProbe", "label": "added", "target": "deer2/head"}]},
      {"id": "hunter"}]})"}});
  ASSERT_TRUE(scenes().LoadSceneNow("Herd")) << scenes().lastLoadError();
  SceneObject* deer1 = scenes().Find("deer1");
  SceneObject* deer2 = scenes().Find("deer2");
  // Both pointers are used from here on, so the test has to stop if either instance is missing.
  ASSERT_TRUE(deer1 && deer2);
  Transform* head1 = deer1->transform().Find("head");
  Transform* head2 = deer2->transform().Find("head");
  ASSERT_TRUE(head1 && head2);
  // The head has x = 0 inside the template, so its world x is that of its instance, 5.
  EXPECT_NEAR(head1->position().x, 5.0f, 1e-5f);

  auto* p1 = deer1->GetComponent<Probe>();
  // The template names its own parts "root" and "head". In each instance those ids must lead to
  // that instance's objects, even though the scene has a "head" of its own.
  EXPECT_EQ(p1->part.Get(), head1);
  EXPECT_EQ(p1->target.Get(), deer1);
  EXPECT_EQ(p1->buddy.Get(), head1->gameObject().GetComponent<Probe>());

  const std::vector<Probe*> probes2 = deer2->GetComponents<Probe>();
  // The template's Probe comes first and the one added by the scene second. The indexes below rely
  // on that order.
  ASSERT_EQ(probes2.size(), 2u);
  EXPECT_EQ(probes2[0]->part.Get(), head2);
  EXPECT_EQ(probes2[0]->speed, 3.0f);                       // overridden
  EXPECT_EQ(probes2[0]->target.Get(), scenes().Find("hunter"));  // an override speaks the scene's ids
  EXPECT_EQ(probes2[1]->label, "added");
  // "deer2/head" is how a scene reaches a part inside an instance; a plain "head" would mean the
  // scene's own object.
  EXPECT_EQ(probes2[1]->target.Get(), &head2->gameObject());
  auto* headProbe2 = head2->gameObject().GetComponent<Probe>();
  EXPECT_EQ(headProbe2->label, "big head");
  // An override can also point from one instance into another: the head of deer2 now refers to the
  // Probe on the head of deer1.
  EXPECT_EQ(headProbe2->buddy.Get(), head1->gameObject().GetComponent<Probe>());
  EXPECT_EQ(head1->gameObject().GetComponent<Probe>()->label, "head");  // the other copy is untouched
}

TEST_F(Content, RunTimeCopiesOfATemplateAreIndependentAndWakeWhenComplete) {
  Start({{"Empty", R"({"objects": []})"}});
  SceneObject* a = content().Instantiate(platform::Prefab{"deer"}, Vec3{1, 0, 0}, platform::Quat::Identity());
  SceneObject* b = content().Instantiate(platform::Prefab{"deer"}, Vec3{2, 0, 0}, platform::Quat::Euler(0, 90, 0));
  ASSERT_TRUE(a && b);
  // Two copies with two Probes each. Awake has already run when Instantiate returns, with no step
  // in between.
  EXPECT_EQ(g_awakes, 4);
  // The name comes from the template's "name", not from its id "root" or its file name.
  EXPECT_EQ(a->name(), "Deer");
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->part.Get(), a->transform().Find("head"));
  EXPECT_EQ(pb->part.Get(), b->transform().Find("head"));
  EXPECT_EQ(pb->target.Get(), b);
  // The head sits 0.5 along z in the template. Turned by 90 degrees that becomes 0.5 along x, and
  // 2 + 0.5 = 2.5.
  EXPECT_NEAR(b->transform().Find("head")->position().x, 2.5f, 1e-5f);  // the head's 0.5 forward, turned right
  // Changes one copy alone. The other must still have the default speed of 1, which shows that the
  // copies share no component.
  pa->speed = 9;
  EXPECT_EQ(pb->speed, 1.0f);
  // Under a parent, the given pose is still the world pose.
  SceneObject* holder = host_->Create("holder");
  holder->transform().SetLocalPosition({0, 10, 0});
  // The holder is at y = 10. If the pose were taken as local, the copy would end up at y = 10;
  // keeping it at the world height 0 needs a local y of -10.
  SceneObject* c = content().Instantiate(platform::Prefab{"deer"}, Vec3{0, 0, 3}, platform::Quat::Identity(), &holder->transform());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->transform().parent(), &holder->transform());
  EXPECT_NEAR(c->transform().position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(c->transform().position().z, 3.0f, 1e-5f);
}

TEST_F(Content, LiveCopiesRemapReferencesInsideAndKeepReferencesOutside) {
  Start({{"Empty", R"({"objects": []})"}});
  SceneObject* hunter = host_->Create("hunter");
  SceneObject* rifle = host_->Create("rifle");
  SceneObject* muzzle = host_->Create("muzzle");
  muzzle->transform().SetParent(&rifle->transform());
  muzzle->transform().SetLocalPosition({0, 0, 1});
  auto* rp = rifle->AddComponent<Probe>();
  auto* mp = muzzle->AddComponent<Probe>();
  // part and buddy point inside the rifle's hierarchy, while target points at the hunter outside
  // it. The copy has to treat the two kinds differently.
  rp->part = &muzzle->transform();
  rp->buddy = mp;
  rp->target = hunter;
  rp->speed = 7;
  rp->waypoints = {{1, 2, 3}};
  // Disabled so the test can show that the copy takes over the enabled flag along with the
  // described fields.
  mp->SetEnabled(false);
  mp->target = rifle;  // points at the copy's root once copied

  // This overload copies a live object with its present field values, not a template from a file.
  SceneObject* copy = content().Instantiate(*rifle, Vec3{10, 0, 0}, platform::Quat::Identity());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, rifle);
  Transform* copyMuzzle = copy->transform().Find("muzzle");
  ASSERT_NE(copyMuzzle, nullptr);
  auto* cp = copy->GetComponent<Probe>();
  auto* cmp = copyMuzzle->gameObject().GetComponent<Probe>();
  // References within the copied hierarchy now lead to the matching parts of the copy. Had they
  // been copied as they stood, changes made through the copy would reach the original's muzzle.
  EXPECT_EQ(cp->part.Get(), copyMuzzle);
  EXPECT_EQ(cp->buddy.Get(), cmp);
  // The hunter was not copied, so the reference keeps its target and both rifles share the one
  // hunter.
  EXPECT_EQ(cp->target.Get(), hunter);
  EXPECT_EQ(cmp->target.Get(), copy);
  EXPECT_EQ(cp->speed, 7.0f);
  EXPECT_EQ(cp->waypoints, rp->waypoints);
  EXPECT_FALSE(cmp->enabled());
  // The muzzle's local x is 0, so it stands at the x given for the root of the copy, 10.
  EXPECT_NEAR(copyMuzzle->position().x, 10.0f, 1e-5f);
  EXPECT_EQ(rp->part.Get(), &muzzle->transform());  // the original is untouched
  // A copy of a copy still points at the hunter.
  SceneObject* again = content().Instantiate(*copy);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<Probe>()->target.Get(), hunter);
  EXPECT_EQ(again->GetComponent<Probe>()->part.Get(), again->transform().Find("muzzle"));
}

}  // namespace
