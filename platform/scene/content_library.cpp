#include "platform/scene/content_library.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>

#include "platform/core/json_depth.h"
#include "platform/core/json_quick.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace platform {

namespace {
bool FileExists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

// The whole file in one read (its size known first); false when it cannot be opened. What cannot be read
// (a folder by the file's name) reads as empty text, which the parser then refuses.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  struct stat st {};
  if (::fstat(fileno(f), &st) == 0 && st.st_size > 0) out.resize(static_cast<size_t>(st.st_size));
  size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
  out.resize(got);
  // A file that grew meanwhile (or one whose size the system does not tell) is read to its end.
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) out.append(chunk, n);
  std::fclose(f);
  return true;
}

// Components whose fields wait until every object of the file exists (references may point forward).
// `file` and `scope` say which text the fields come from: a template's fields name the template's own
// objects, an instance's overrides name the scene's. The strings are kept once in the load's
// `PendingNames` (consecutive components mostly share them); the type name is the content's own text.
struct PendingFields {
  Component* component;
  const json* fields;
  uint32_t objectId;
  std::string_view typeName;
  uint32_t file;
  uint32_t scope;
};

// Strings kept for pending components: the same string as the one kept last is not kept again.
class PendingNames {
 public:
  uint32_t Keep(const std::string& s) {
    if (names_.empty() || names_.back() != s) names_.push_back(s);
    return static_cast<uint32_t>(names_.size() - 1);
  }
  [[nodiscard]] const std::string& operator[](uint32_t i) const { return names_[i]; }

 private:
  std::vector<std::string> names_;
};

struct ParentLink {
  Transform* child;
  std::string parentId;  // full id
  std::string childId;
  std::string file;
};

// An id as written inside an object whose ids carry `prefix` ("@slot:gen" live ids are never prefixed).
std::string Scoped(const std::string& prefix, const std::string& id) {
  return !id.empty() && id[0] == '@' ? id : prefix + id;
}

// Bounds on what one file, one load or one copy may hold. The game's own content stays far inside them
// (a scene nests eight objects deep and makes under a thousand); they exist so that a broken or hostile
// file is an error message instead of a crash, an exhausted stack or an exhausted memory.
constexpr std::size_t kMaxJsonDepth = 256;    // arrays and objects inside one another in one file
constexpr int kMaxObjectDepth = 64;           // objects inside one another, through templates too
constexpr long kMaxObjectsPerLoad = 100000;   // objects one scene load or one copy may make
constexpr int kMaxTemplateNesting = 8;        // templates inside templates

// The keys an object entry may have, found in one walk over the entry (instead of a lookup per key).
struct ObjectKeys {
  const json* id = nullptr;
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* active = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* parent = nullptr;
  const json* children = nullptr;
  const json* components = nullptr;
  const json* templateName = nullptr;
  const json* overrides = nullptr;
  const std::string* unknown = nullptr;  // the first key (in the entry's order) that is none of these

  explicit ObjectKeys(const json& entry) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& k = it.key();
      const json*& slot = Slot(k);
      if (&slot == &unmatched) {
        if (!unknown) unknown = &k;
      } else {
        slot = &it.value();
      }
    }
  }

 private:
  const json* unmatched = nullptr;
  const json*& Slot(std::string_view k) {
    switch (k.size()) {
      case 2: if (k == "id") return id; break;
      case 3: if (k == "tag") return tag; break;
      case 4: if (k == "name") return name; break;
      case 5:
        if (k == "layer") return layer;
        if (k == "scale") return scale;
        break;
      case 6:
        if (k == "active") return active;
        if (k == "parent") return parent;
        break;
      case 8:
        if (k == "position") return position;
        if (k == "rotation") return rotation;
        if (k == "children") return children;
        if (k == "template") return templateName;
        break;
      case 9: if (k == "overrides") return overrides; break;
      case 10: if (k == "components") return components; break;
      default: break;
    }
    return unmatched;
  }
};
}  // namespace

struct ContentLibrary::Impl {
  ContentLibrary& lib;
  SceneManager& manager;
  Scene& scene;
  LoadContext& ctx;
  std::vector<PendingFields> pending;
  std::vector<ParentLink> parentLinks;  // flat "parent" keys, linked once every object exists
  int templateDepth = 0;
  long objectCount = 0;                    // object entries Measure has met so far in this load
  std::vector<std::string> templateChain;  // the templates Measure is inside, outermost first
  PendingNames pendingIds, pendingFiles, pendingScopes;  // the strings of `pending`

  // Walks a hierarchy before any of it is built, templates included, and refuses it when it nests too
  // deeply or would make too many objects. It skips what is malformed (BuildObject reports that), and
  // recurses only as deep as the limit allows.
  bool Measure(const json& j, const std::string& prefix, int depth) {
    if (!j.is_object()) return true;
    const auto idIt = j.find("id");
    // The entry's full id, made only when it is needed (a message, a template's inner ids).
    const auto fullId = [&] {
      return prefix + (idIt != j.end() && idIt->is_string() ? idIt->get_ref<const std::string&>() : std::string());
    };
    if (depth > kMaxObjectDepth) {
      const std::string id = fullId();
      ctx.SetObject(id.empty() ? "(no id)" : id);
      ctx.SetField("children");
      return ctx.Error("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    // Every entry counts, instances too, so that no shape of nesting escapes the bound.
    if (++objectCount > kMaxObjectsPerLoad) {
      std::string chain;
      for (const std::string& t : templateChain) chain += (chain.empty() ? "" : " > ") + t;
      const std::string id = fullId();
      ctx.SetObject(id.empty() ? "(no id)" : id);
      return ctx.Error("would make more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one load" +
                       (chain.empty() ? std::string() : " (the count passed it inside the templates " + chain + ")"));
    }
    const auto templateIt = j.find("template");
    if (templateIt != j.end()) {
      if (!templateIt->is_string() || static_cast<int>(templateChain.size()) > kMaxTemplateNesting) return true;
      const std::string tname = templateIt->get<std::string>();
      std::string err;
      const json* tj = lib.LoadJson("templates/" + tname + ".json", &err);
      if (!tj || !tj->is_object() || !tj->contains("object")) return true;
      const std::string outerFile = ctx.file();
      ctx.SetFile(lib.root_ + "/templates/" + tname + ".json");
      templateChain.push_back(tname);
      const bool ok = Measure((*tj)["object"], fullId() + "/", depth);
      templateChain.pop_back();
      ctx.SetFile(outerFile);
      if (!ok) return false;
    }
    const auto childrenIt = j.find("children");
    if (childrenIt != j.end() && childrenIt->is_array()) {
      for (const json& child : *childrenIt)
        if (!Measure(child, prefix, depth + 1)) return false;
    }
    return true;
  }

  // Transform, name, tag, layer and active flag of an object entry.
  bool ApplyHeader(SceneObject& o, const ObjectKeys& keys) {
    bool ok = true;
    auto readString = [&](const char* key, const json* v, auto setter) {
      if (!v) return;
      ctx.SetField(key);
      if (v->is_string()) setter(v->get<std::string>());
      else ok = ctx.Error("expected a string");
    };
    readString("name", keys.name, [&](std::string v) { o.SetName(std::move(v)); });
    readString("tag", keys.tag, [&](std::string v) { o.SetTag(std::move(v)); });
    if (keys.layer) {
      ctx.SetField("layer");
      int layer = 0;
      if (Codec<int>::Load(*keys.layer, layer, ctx)) {
        if (layer < 0 || layer > 31) ok = ctx.Error("layers are 0..31");
        else o.SetLayer(layer);
      } else {
        ok = false;
      }
    }
    if (keys.active) {
      ctx.SetField("active");
      bool a = true;
      if (Codec<bool>::Load(*keys.active, a, ctx)) o.SetActive(a);
      else ok = false;
    }
    Transform& t = o.transform();
    if (keys.position) {
      ctx.SetField("position");
      Vec3 p = t.localPosition();
      if (Codec<Vec3>::Load(*keys.position, p, ctx)) t.SetLocalPosition(p);
      else ok = false;
    }
    if (keys.rotation) {
      ctx.SetField("rotation");
      Quat q;
      if (Codec<Quat>::Load(*keys.rotation, q, ctx)) t.SetLocalRotation(q);
      else ok = false;
    }
    if (keys.scale) {
      ctx.SetField("scale");
      Vec3 sc = t.localScale();
      if (Codec<Vec3>::Load(*keys.scale, sc, ctx)) t.SetLocalScale(sc);
      else ok = false;
    }
    return ok;
  }

  bool AddComponents(SceneObject& o, const json& list, const std::string& id, const std::string& prefix) {
    if (!list.is_array()) {
      ctx.SetField("components");
      return ctx.Error("expected an array of components");
    }
    bool ok = true;
    for (const json& c : list) {
      ctx.SetObject(id);
      const auto typeIt = c.is_object() ? c.find("type") : c.end();
      if (typeIt == c.end() || !typeIt->is_string()) {
        ok = ctx.Error("each component needs a \"type\" name");
        continue;
      }
      const std::string& typeName = typeIt->get_ref<const std::string&>();
      ctx.SetComponent(typeName);
      Component* comp = nullptr;
      if (typeName == "Transform") comp = &o.transform();
      else comp = o.AddComponentByName(typeName);
      if (!comp) {
        ok = ctx.Error("unknown component type");
        continue;
      }
      pending.push_back({comp, &c, pendingIds.Keep(id), typeName, pendingFiles.Keep(ctx.file()),
                         pendingScopes.Keep(prefix)});
    }
    return ok;
  }

  bool BuildObject(const json& j, const std::string& prefix, Transform* parent, SceneObject** out) {
    if (!j.is_object()) return ctx.Error("expected an object entry");
    const ObjectKeys keys(j);
    std::string localId;
    if (keys.id) {
      if (!keys.id->is_string()) return ctx.Error("\"id\" must be a string");
      localId = keys.id->get<std::string>();
    }
    const std::string id = prefix + localId;
    ctx.SetObject(id.empty() ? "(no id)" : id);
    if (keys.unknown) {
      ctx.SetField(*keys.unknown);
      return ctx.Error("unknown object key");
    }
    if (!localId.empty() && ctx.LookupExact(id) && templateDepth == 0)
      return ctx.Error("the id is used twice in this file");

    SceneObject* o = nullptr;
    bool ok = true;
    if (keys.templateName) {
      ctx.SetField("template");
      if (!keys.templateName->is_string()) return ctx.Error("expected a template name");
      const std::string tname = keys.templateName->get<std::string>();
      std::string err;
      const json* tj = lib.LoadJson("templates/" + tname + ".json", &err);
      if (!tj) return ctx.Error(err);
      if (!tj->is_object() || !tj->contains("object")) return ctx.Error("template \"" + tname + "\" has no \"object\"");
      if (templateDepth > kMaxTemplateNesting)
        return ctx.Error("templates nest too deeply (a template that contains itself?)");
      ++templateDepth;
      // Inner ids of the template are known as "instanceId/innerId"; the root as the instance id too.
      // Mistakes inside it are reported against the template's own file.
      const std::string outerFile = ctx.file();
      ctx.SetFile(lib.root_ + "/templates/" + tname + ".json");
      ok = BuildObject((*tj)["object"], id + "/", parent, &o) && ok;
      ctx.SetFile(outerFile);
      --templateDepth;
      if (!o) return false;
      ctx.Bind(id, o);
      ctx.SetObject(id);
    } else {
      o = manager.CreateObject(localId.empty() ? "Object" : localId, &scene);
      if (!localId.empty()) o->SetName(localId);
      if (parent) o->transform().SetParent(parent, false);
      if (!id.empty()) ctx.Bind(id, o);
    }
    ok = ApplyHeader(*o, keys) && ok;
    if (keys.parent) {
      ctx.SetField("parent");
      if (!keys.parent->is_string()) ok = ctx.Error("expected an object id");
      else parentLinks.push_back({&o->transform(), Scoped(prefix, keys.parent->get<std::string>()), id, ctx.file()});
    }
    if (keys.components) ok = AddComponents(*o, *keys.components, id, prefix) && ok;
    if (keys.overrides) {
      ctx.SetObject(id);
      ctx.SetField("overrides");
      const json& ov = *keys.overrides;
      if (!ov.is_object()) {
        ok = ctx.Error("expected {\"Type\": {fields}} or {\"childId/Type\": {fields}}");
      } else {
        for (auto it = ov.begin(); it != ov.end(); ++it) {
          const std::string& key = it.key();
          size_t slash = key.rfind('/');
          std::string targetId = slash == std::string::npos ? id : id + "/" + key.substr(0, slash);
          const std::string_view typeName =
              slash == std::string::npos ? std::string_view(key) : std::string_view(key).substr(slash + 1);
          SceneObject* target = ctx.LookupExact(targetId);
          ctx.SetObject(targetId);
          ctx.SetComponent(typeName);
          if (!target) {
            ok = ctx.Error("no such object inside the template instance");
            continue;
          }
          Component* comp = nullptr;
          if (typeName == "Transform") {
            comp = &target->transform();
          } else if (const ComponentType* ct = TypeRegistry::Global().Find(std::string(typeName))) {
            for (const auto& c : target->components()) {
              const Component& candidate = *c;
              if (std::type_index(typeid(candidate)) == ct->type) {
                comp = c.get();
                break;
              }
            }
          }
          if (!comp) {
            ok = ctx.Error("the object has no component of this type to override");
            continue;
          }
          pending.push_back({comp, &it.value(), pendingIds.Keep(targetId), typeName, pendingFiles.Keep(ctx.file()),
                             pendingScopes.Keep(prefix)});
        }
      }
    }
    if (keys.children) {
      ctx.SetObject(id);
      ctx.SetField("children");
      if (!keys.children->is_array()) {
        ok = ctx.Error("expected an array of objects");
      } else {
        for (const json& child : *keys.children) {
          SceneObject* c = nullptr;
          ok = BuildObject(child, prefix, &o->transform(), &c) && ok;
        }
      }
    }
    if (out) *out = o;
    return ok;
  }

  bool LinkParents() {
    bool ok = true;
    const std::string outerFile = ctx.file();
    for (auto& [child, parentId, childId, file] : parentLinks) {
      SceneObject* p = ctx.LookupExact(parentId);
      ctx.SetFile(file);
      ctx.SetObject(childId.empty() ? child->gameObject().name() : childId);
      ctx.SetField("parent");
      if (!p) ok = ctx.Error("refers to \"" + parentId + "\", which is not an object of this file");
      else if (p->transform().IsChildOf(*child)) ok = ctx.Error("would make an object its own ancestor");
      else child->SetParent(&p->transform(), false);
    }
    ctx.SetFile(outerFile);
    return ok;
  }

  bool LoadFields() {
    bool ok = true;
    const std::string outerFile = ctx.file();
    for (const PendingFields& pf : pending) {
      ctx.SetFile(pendingFiles[pf.file]);
      ctx.SetScope(pendingScopes[pf.scope]);
      ctx.SetObject(pendingIds[pf.objectId]);
      ctx.SetComponent(pf.typeName);
      const ComponentType* type = TypeRegistry::Global().TypeOf(*pf.component);
      for (auto it = pf.fields->begin(); it != pf.fields->end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        ctx.SetField(key);
        if (key == "enabled") {
          bool e = true;
          if (!pf.component->IsBehaviour()) ok = ctx.Error("only behaviours can be disabled");
          else if (Codec<bool>::Load(it.value(), e, ctx)) static_cast<Behaviour*>(pf.component)->SetEnabled(e);
          else ok = false;
          continue;
        }
        const FieldInfo* f = type ? type->FindField(key) : nullptr;
        if (!f) {
          ok = ctx.Error("unknown field");
          continue;
        }
        ok = f->load(*pf.component, it.value(), ctx) && ok;
      }
    }
    ctx.SetFile(outerFile);
    ctx.SetScope("");
    return ok;
  }
};

ContentLibrary::ContentLibrary(std::string rootDir) : root_(rootDir.empty() ? DefaultRoot() : std::move(rootDir)) {}
ContentLibrary::~ContentLibrary() = default;

std::string ContentLibrary::DefaultRoot() {
  if (const char* env = std::getenv("LONGSHOT_CONTENT_DIR"); env && *env) return env;
  for (const char* c : {"content", "../content", "../../content", "../../../content"})
    if (FileExists(std::string(c) + "/scenes.json")) return c;
  // Started from elsewhere (a desktop launcher, another folder): the game's own folder and the ones
  // above it, where a build tree or an unpacked copy keeps its content.
  std::error_code failed;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
  for (int up = 0; !failed && up < 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
    const std::filesystem::path candidate = folder / "content";
    if (FileExists((candidate / "scenes.json").string())) return candidate.string();
    if (folder == folder.root_path()) break;
  }
  return "content";
}

const json* ContentLibrary::LoadJson(const std::string& rel, std::string* error) {
  auto it = cache_.find(rel);
  if (it != cache_.end()) return it->second.get();
  const std::string path = root_ + "/" + rel;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    if (error) *error = path + ": file not found";
    return nullptr;
  }
  // Good files are read by the quick reader; anything it declines goes through the full parser below,
  // which finds and describes what is wrong.
  if (json quick; ParseJsonQuick(text, kMaxJsonDepth, quick)) {
    auto& slot = cache_[rel];
    slot = std::make_unique<json>(std::move(quick));
    return slot.get();
  }
  if (const size_t deep = FindJsonNestingPast(text, kMaxJsonDepth); deep != std::string::npos) {
    size_t line = 1;
    for (size_t i = 0; i < deep; ++i)
      if (text[i] == '\n') ++line;
    if (error)
      *error = path + ":" + std::to_string(line) + ": arrays and objects nest more than " +
               std::to_string(kMaxJsonDepth) + " deep";
    return nullptr;
  }
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    // Find where it went wrong for the message: the SAX parser reports the byte position.
    struct Where : nlohmann::json_sax<json> {
      size_t pos = 0;
      std::string what;
      bool null() override { return true; }
      bool boolean(bool) override { return true; }
      bool number_integer(number_integer_t) override { return true; }
      bool number_unsigned(number_unsigned_t) override { return true; }
      bool number_float(number_float_t, const string_t&) override { return true; }
      bool string(string_t&) override { return true; }
      bool binary(binary_t&) override { return true; }
      bool start_object(std::size_t) override { return true; }
      bool key(string_t&) override { return true; }
      bool end_object() override { return true; }
      bool start_array(std::size_t) override { return true; }
      bool end_array() override { return true; }
      bool parse_error(std::size_t p, const std::string&, const nlohmann::detail::exception& ex) override {
        pos = p;
        what = ex.what();
        return false;
      }
    } where;
    json::sax_parse(text, &where, nlohmann::json::input_format_t::json, false);
    size_t line = 1;
    for (size_t i = 0; i < where.pos && i < text.size(); ++i)
      if (text[i] == '\n') ++line;
    if (error) *error = path + ":" + std::to_string(line) + ": malformed JSON (" + where.what + ")";
    return nullptr;
  }
  auto& slot = cache_[rel];
  slot = std::make_unique<json>(std::move(j));
  return slot.get();
}

bool ContentLibrary::LoadSceneList(std::vector<std::string>& names, std::string* error) {
  const json* j = LoadJson("scenes.json", error);
  if (!j) return false;
  if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
    if (error) *error = root_ + "/scenes.json: expected {\"scenes\": [names]}";
    return false;
  }
  names.clear();
  for (const json& n : (*j)["scenes"]) {
    if (!n.is_string()) {
      if (error) *error = root_ + "/scenes.json: scene names must be strings";
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  return true;
}

void ContentLibrary::ForgetCachedFiles() { cache_.clear(); }

bool ContentLibrary::HasTemplate(const std::string& name) {
  // Whether the file is there: a scene names many templates in its fields (a rifle's bullet, a spawner's
  // animal) that it may never copy, and reading them all would lengthen every level's start. A template
  // is read when it is first copied, which reports a broken one (file, line, message) as before.
  const std::string rel = "templates/" + name + ".json";
  if (cache_.count(rel) != 0) return true;
  struct stat st {};
  return ::stat((root_ + "/" + rel).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ContentLibrary::BuildScene(const std::string& sceneName, SceneManager& manager, Scene& into, std::string* error) {
  const std::string rel = "scenes/" + sceneName + ".json";
  std::string err;
  const json* j = LoadJson(rel, &err);
  if (!j) {
    if (error) *error = err;
    return false;
  }
  LoadContext ctx(root_ + "/" + rel, this);
  Impl impl{*this, manager, into, ctx, {}, {}, 0};
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    ctx.Error("expected {\"objects\": [...]}");
  } else {
    for (const json& o : (*j)["objects"])
      if (!impl.Measure(o, "", 1)) break;
    if (ctx.ok()) {
      for (const json& o : (*j)["objects"]) impl.BuildObject(o, "", nullptr, nullptr);
      impl.LinkParents();
    }
    if (ctx.ok()) impl.LoadFields();
  }
  if (!ctx.ok()) {
    std::string all;
    for (size_t i = 0; i < ctx.errors().size() && i < 20; ++i) all += (i ? "\n" : "") + ctx.errors()[i];
    if (error) *error = all;
    return false;
  }
  return true;
}

SceneObject* ContentLibrary::InstantiateJson(const json& objectJson, const std::string& label, Transform* parent,
                                             const Vec3* position, const Quat* rotation) {
  SceneManager& manager = Engine::Current().scenes();
  Scene& scene = parent ? parent->gameObject().scene() : manager.activeScene();
  LoadContext ctx(label, this);
  Impl impl{*this, manager, scene, ctx, {}, {}, 0};
  manager.BeginBatch();
  SceneObject* root = nullptr;
  if (impl.Measure(objectJson, "", 1)) {
    impl.BuildObject(objectJson, "", nullptr, &root);
    impl.LinkParents();
  }
  if (ctx.ok()) impl.LoadFields();
  if (!ctx.ok()) {
    for (const std::string& e : ctx.errors()) LogError("%s", e.c_str());
    // Nothing in the copy has woken yet: it goes at once, without callbacks, and is never seen.
    if (root) manager.DiscardUnwoken(root);
    manager.EndBatch();
    return nullptr;
  }
  if (parent) root->transform().SetParent(parent, false);
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  manager.EndBatch();
  return root;
}

std::vector<std::string> ContentLibrary::CheckTemplate(const std::string& name) {
  std::string err;
  const json* j = LoadJson("templates/" + name + ".json", &err);
  if (!j) return {err};
  const std::string label = root_ + "/templates/" + name + ".json";
  if (!j->is_object() || !j->contains("object")) return {label + ": expected {\"object\": {...}}"};
  SceneManager& manager = Engine::Current().scenes();
  LoadContext ctx(label, this);
  Impl impl{*this, manager, manager.activeScene(), ctx, {}, {}, 0};
  manager.BeginBatch();
  SceneObject* root = nullptr;
  if (impl.Measure((*j)["object"], "", 1)) {
    impl.BuildObject((*j)["object"], "", nullptr, &root);
    impl.LinkParents();
  }
  if (ctx.ok()) impl.LoadFields();
  if (root) manager.DiscardUnwoken(root);
  manager.EndBatch();
  return ctx.errors();
}

SceneObject* ContentLibrary::Instantiate(const Prefab& prefab, Transform* parent) {
  std::string err;
  const json* j = LoadJson("templates/" + prefab.name + ".json", &err);
  if (!j || !j->is_object() || !j->contains("object")) {
    LogError("cannot copy template \"%s\": %s", prefab.name.c_str(), err.empty() ? "it has no \"object\"" : err.c_str());
    return nullptr;
  }
  return InstantiateJson((*j)["object"], root_ + "/templates/" + prefab.name + ".json", parent, nullptr, nullptr);
}

SceneObject* ContentLibrary::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                         Transform* parent) {
  std::string err;
  const json* j = LoadJson("templates/" + prefab.name + ".json", &err);
  if (!j || !j->is_object() || !j->contains("object")) {
    LogError("cannot copy template \"%s\": %s", prefab.name.c_str(), err.empty() ? "it has no \"object\"" : err.c_str());
    return nullptr;
  }
  return InstantiateJson((*j)["object"], root_ + "/templates/" + prefab.name + ".json", parent, &position, &rotation);
}

namespace {
void NameTree(const SceneObject& o, SaveContext& ctx, int& counter) {
  ctx.Name(&o, "o" + std::to_string(counter++));
  for (const Transform* c : o.transform().children()) NameTree(c->gameObject(), ctx, counter);
}

json SaveTree(const SceneObject& o, SaveContext& ctx) {
  json j = json::object();
  j["id"] = ctx.IdOf(&o);
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  j["position"] = Codec<Vec3>::Save(o.transform().localPosition(), ctx);
  j["rotation"] = Codec<Quat>::Save(o.transform().localRotation(), ctx);
  j["scale"] = Codec<Vec3>::Save(o.transform().localScale(), ctx);
  json comps = json::array();
  for (const auto& c : o.components()) {
    if (c.get() == &o.transform()) continue;
    const ComponentType* t = TypeRegistry::Global().TypeOf(*c);
    if (!t) continue;  // unregistered helpers are not part of content
    json cj = json::object();
    cj["type"] = t->name;
    if (c->IsBehaviour()) cj["enabled"] = static_cast<const Behaviour&>(*c).enabled();
    for (const FieldInfo& f : t->fields) cj[f.name] = f.save(*c, ctx);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json children = json::array();
  for (const Transform* ch : o.transform().children()) children.push_back(SaveTree(ch->gameObject(), ctx));
  j["children"] = std::move(children);
  return j;
}
}  // namespace

SceneObject* ContentLibrary::Instantiate(const SceneObject& original, Transform* parent) {
  SaveContext sc;
  int counter = 0;
  NameTree(original, sc, counter);
  json j = SaveTree(original, sc);
  Vec3 p = original.transform().position();
  Quat r = original.transform().rotation();
  return InstantiateJson(j, "copy of " + original.name(), parent, &p, &r);
}

SceneObject* ContentLibrary::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                         Transform* parent) {
  SaveContext sc;
  int counter = 0;
  NameTree(original, sc, counter);
  json j = SaveTree(original, sc);
  return InstantiateJson(j, "copy of " + original.name(), parent, &position, &rotation);
}

std::string ContentLibrary::Dump(const SceneObject& object) const {
  SaveContext sc;
  int counter = 0;
  NameTree(object, sc, counter);
  return SaveTree(object, sc).dump(2);
}

bool Codec<Prefab>::Load(const json& j, Prefab& p, LoadContext& c) {
  if (j.is_null()) {
    p = {};
    return true;
  }
  if (!j.is_string()) return c.Error("expected a template name");
  p.name = j.get<std::string>();
  if (c.library() && !c.library()->HasTemplate(p.name)) return c.Error("unknown template \"" + p.name + "\"");
  return true;
}

}  // namespace platform
