/*
 * Works out where interface objects lie in screen pixels, routes touches and mouse presses to
 * them, and lists what to draw. BuildLayout walks down from the root canvases into a flat Layout,
 * whose drawables and targets are in drawing order and refer to nodes by index; hit tests read the
 * targets backwards. ProcessInput runs a frame: it settles the layout components, dispatches
 * contacts, cancels vanished ones and then feeds the virtual sources. The frame layout is built on
 * demand and reused until the next frame or until a layout pass changes something.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_engine.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_input.h"

namespace platform {

// One contact's state in this frame, in a form shared by touches and the mouse, so Dispatch needs
// no separate path for either.
struct UiSystem::ContactInput {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position, delta;
};

namespace {

Vec2 Xy(const Vec3& v) { return {v.x, v.y}; }

// The layout walks every interface object each time it is built, so it tells the (final) interface
// classes apart by their exact type rather than by dynamic_cast.
template <class T>
bool Is(const Component& c) {
  // An exact type comparison would miss derived classes, so it is allowed only for classes that
  // cannot have them.
  static_assert(std::is_final_v<T>);
  return typeid(c) == typeid(T);
}

template <class T>
const T* Find(const SceneObject& o) {
  for (const auto& c : o.components())
    if (Is<T>(*c)) return static_cast<const T*>(c.get());
  return nullptr;
}

bool IsRaycastSource(const Component& c) { return Is<TouchPad>(c) || Is<Joystick>(c); }

// Decides which components can be drawn. A new graphic class has to be added here and in
// ForEachDrawable, or it is passed over.
const Graphic* AsGraphic(const Component& c) {
  if (Is<Image>(c)) return static_cast<const Image*>(&c);
  if (Is<Text>(c)) return static_cast<const Text*>(&c);
  return nullptr;
}

// With several controls on one object, the first in component order wins.
const Selectable* SelectableOn(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (Is<Button>(*c)) return static_cast<const Button*>(c.get());
    if (Is<Toggle>(*c)) return static_cast<const Toggle*>(c.get());
    if (Is<Slider>(*c)) return static_cast<const Slider*>(c.get());
  }
  return nullptr;
}

const Canvas* EnabledCanvasOn(const SceneObject& o) {
  for (const auto& c : o.components())
    if (Is<Canvas>(*c) && static_cast<const Canvas&>(*c).isActiveAndEnabled()) return static_cast<const Canvas*>(c.get());
  return nullptr;
}

// Degrees about z, without the trigonometry for the usual unrotated element.
float RotationZ(const Transform& t) {
  const Quat& q = t.localRotation();
  // A zero vector part means no rotation, whatever the sign of w.
  if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
  return t.localEulerAngles().z;
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(int width, int height) {
  // The previous size stays in force, so later layouts still have a positive width and height to
  // work with.
  if (width <= 0 || height <= 0) {
    LogWarning("interface: screen size %d x %d ignored", width, height);
    return;
  }
  width_ = width;
  height_ = height;
}

// ---------------------------------------------------------------------------------------------------
// Registration

void UiSystem::RegisterCanvas(Canvas& canvas) {
  // The number is given once and kept through disabling and enabling, so canvases with equal
  // sortOrder do not swap places when one is toggled. Zero marks a canvas not yet numbered.
  if (canvas.registration_ == 0) canvas.registration_ = nextRegistration_++;
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
  // Also sweeps out references whose canvas no longer exists.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                  canvases_.end());
}

void UiSystem::RegisterVirtualSource(Behaviour& source) {
  // A source listed twice would be fed twice a frame and would add its axis values double.
  for (const Ref<Behaviour>& s : sources_)
    if (s.Get() == &source) return;
  sources_.emplace_back(&source);
}

void UiSystem::UnregisterVirtualSource(Behaviour& source) {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [&](const Ref<Behaviour>& s) { return !s || s.Get() == &source; }),
                 sources_.end());
}

void UiSystem::RegisterLayoutComponent(Behaviour& component) {
  for (const Ref<Behaviour>& s : layoutComponents_)
    if (s.Get() == &component) return;
  layoutComponents_.emplace_back(&component);
}

void UiSystem::UnregisterLayoutComponent(Behaviour& component) {
  layoutComponents_.erase(std::remove_if(layoutComponents_.begin(), layoutComponents_.end(),
                                         [&](const Ref<Behaviour>& s) { return !s || s.Get() == &component; }),
                          layoutComponents_.end());
}

// Runs the layout components and returns how many changes they made. The position queries, hit
// tests and drawing call it first, so they see settled rectangles. Although const, it prunes the
// component list and can discard the cached frame layout.
int UiSystem::UpdateLayout() const {
  layoutComponents_.erase(std::remove_if(layoutComponents_.begin(), layoutComponents_.end(),
                                         [](const Ref<Behaviour>& s) { return !s; }),
                          layoutComponents_.end());
  if (layoutComponents_.empty()) return 0;
  // Only the subtrees that hold layout components are walked: from each outermost one down.
  std::vector<SceneObject*> objects;
  // Two layout components on one object put it in this list twice; `done` below filters out the
  // repeat.
  for (const Ref<Behaviour>& ref : layoutComponents_) {
    Behaviour* b = ref.Get();
    if (b && b->isActiveAndEnabled()) objects.push_back(&b->gameObject());
  }
  const auto listed = [&](const SceneObject* o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); };
  std::unordered_set<const SceneObject*> relevant;
  // Collects each object with its ancestors. The climb stops at the first one already present,
  // since its own ancestors were added along with it.
  for (const SceneObject* o : objects)
    for (const Transform* t = &o->transform(); t && relevant.insert(&t->gameObject()).second; t = t->parent()) {
    }
  // Named so that it lives until the function returns, across the layout calls below. `relevant`
  // is declared earlier and therefore outlives it.
  const RelevantObjects only(relevant);
  int changes = 0;
  std::vector<SceneObject*> done;
  for (SceneObject* o : objects) {
    if (std::find(done.begin(), done.end(), o) != done.end()) continue;
    done.push_back(o);
    bool outermost = true;
    const SceneObject* canvasObject = nullptr;
    // The whole parent chain is walked without stopping early, so canvasObject ends up as the
    // topmost enabled canvas, not the nearest.
    for (const Transform* t = o->transform().parent(); t; t = t->parent()) {
      if (listed(&t->gameObject())) outermost = false;
      if (EnabledCanvasOn(t->gameObject())) canvasObject = &t->gameObject();
    }
    if (!canvasObject && EnabledCanvasOn(*o)) canvasObject = o;
    // An object below another listed one is left to the pass that starts at the outermost. Without
    // a canvas there is no screen size to lay out against.
    if (!outermost || !canvasObject) continue;
    const Canvas* canvas = EnabledCanvasOn(*canvasObject);
    const float scale = canvas->ScaleFor(width_, height_);
    // The screen in canvas units: 1920 x 1080 pixels at scale 2 is 960 x 540.
    const Vec2 screen{static_cast<float>(width_) / scale, static_cast<float>(height_) / scale};
    if (o == canvasObject) {
      changes += LayoutSubtree(*o, screen);
    } else {
      // Only the parent's size is wanted here; the object's own size is dropped.
      Vec2 parentSize;
      (void)SizeUnder(*canvasObject, screen, *o, &parentSize);
      changes += LayoutFrom(*o, parentSize);
    }
  }
  // Rectangles may have moved, so the next FrameLayout call has to rebuild.
  if (changes > 0) frameLayoutBuilt_ = false;
  return changes;
}

// ---------------------------------------------------------------------------------------------------
// Layout

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    bool nested = false;
    // A canvas below another enabled canvas is reached by Visit from there; listing it as a root
    // too would draw it twice.
    for (const Transform* t = c->transform().parent(); t && !nested; t = t->parent())
      nested = EnabledCanvasOn(t->gameObject()) != nullptr;
    if (!nested) roots.push_back(c);
  }
  // Lower sortOrder comes first and is thus drawn underneath; equal values fall back to
  // registration order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->registrationOrder() < b->registrationOrder();
  });
  return roots;
}

// Computes one object's rectangle and scales by the same steps as Visit, but along its parent
// chain only. Null outputs are skipped. It returns false and writes nothing when no enabled canvas
// is at or above the object.
bool UiSystem::Chain(const SceneObject& object, Rect* rect, Vec2* ownUnits, Vec2* childUnits, float* canvasScale) const {
  UpdateLayout();
  // From the object up to the topmost enabled canvas; asked every frame by the HUD, so the usual
  // depths fit in place and only a deeper chain allocates.
  constexpr size_t kInPlace = 32;
  const SceneObject* inPlace[kInPlace];
  std::vector<const SceneObject*> deeper;
  size_t depth = 0;
  // The depth is counted first, so the right buffer is chosen before it is filled.
  for (const Transform* t = &object.transform(); t; t = t->parent()) ++depth;
  if (depth > kInPlace) deeper.resize(depth);
  const SceneObject** chain = depth > kInPlace ? deeper.data() : inPlace;
  size_t rootIndex = static_cast<size_t>(-1);
  size_t at = 0;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain[at++] = &t->gameObject();
    // Overwritten at each enabled canvas on the way up, which leaves the topmost one.
    if (EnabledCanvasOn(t->gameObject())) rootIndex = at - 1;
  }
  if (rootIndex == static_cast<size_t>(-1)) return false;
  const Canvas* root = EnabledCanvasOn(*chain[rootIndex]);
  const float scale = root->ScaleFor(width_, height_);
  // Starts from the full screen, because a root canvas ignores its own RectTransform.
  Rect r{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
  Vec2 units{scale, scale};
  Vec2 own = units;
  // Goes from just below the root down to the object at index 0. When the object is the root
  // itself, the loop does not run and the result is the whole screen at canvas scale.
  for (size_t i = rootIndex; i-- > 0;) {
    const SceneObject& o = *chain[i];
    // Trails `units` by one step: `own` is the scale the object itself is measured in, `units` the
    // scale its children get.
    own = units;
    if (const RectTransform* rt = Find<RectTransform>(o)) {
      const Transform& tr = o.transform();
      Vec2 next;
      r = LayoutRect(r, units, *rt, Xy(tr.localPosition()), Xy(tr.localScale()), &next);
      units = next;
    }
  }
  if (rect) *rect = r;
  if (ownUnits) *ownUnits = own;
  if (childUnits) *childUnits = units;
  if (canvasScale) *canvasScale = scale;
  return true;
}

Rect UiSystem::ScreenRectOf(const SceneObject& object) const {
  Rect r;
  return Chain(object, &r, nullptr, nullptr, nullptr) ? r : Rect{};
}

Vec2 UiSystem::PixelsPerUnit(const SceneObject& object) const {
  // These ones remain as the answer when the object is under no enabled canvas.
  Vec2 u{1.0f, 1.0f};
  Chain(object, nullptr, &u, nullptr, nullptr);
  return u;
}

Vec2 UiSystem::ChildPixelsPerUnit(const SceneObject& object) const {
  Vec2 u{1.0f, 1.0f};
  Chain(object, nullptr, nullptr, &u, nullptr);
  return u;
}

float UiSystem::CanvasScaleOf(const SceneObject& object) const {
  float s = 1.0f;
  Chain(object, nullptr, nullptr, nullptr, &s);
  return s;
}

// Clearing keeps the vectors' capacity, so rebuilding into the same Layout seldom has to allocate.
void UiSystem::BuildLayout(Layout& out) const {
  out.nodes.clear();
  out.drawables.clear();
  out.targets.clear();
  for (Canvas* canvas : RootCanvases()) {
    const float scale = canvas->ScaleFor(width_, height_);
    // A parent with no object behind it, so that Visit can treat a root canvas like any other
    // node.
    Node screen;
    screen.rect = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    screen.childUnits = {scale, scale};
    screen.sortOrder = canvas->sortOrder;
    Visit(out, canvas->gameObject(), screen, true, {scale, scale});
  }
}

// Adds the object and then its children, depth first. This order is the drawing order: a child
// comes after its parent and a later sibling after an earlier one. Alpha, raycast blocking, clip
// and rotation pass down through the node.
void UiSystem::Visit(Layout& out, SceneObject& object, const Node& parent, bool isRoot, Vec2 rootUnits) const {
  // Drops the whole subtree, so nothing below an inactive object is drawn or hit.
  if (!object.activeInHierarchy() || object.IsBeingDestroyed()) return;
  Node n;
  n.object = &object;
  n.alpha = parent.alpha;
  n.blocks = parent.blocks;
  n.clipped = parent.clipped;
  n.clip = parent.clip;
  n.sortOrder = parent.sortOrder;
  const Transform& tr = object.transform();
  // Angles add up along the chain: 10 degrees inside 20 gives 30. A root canvas's own rotation is
  // ignored.
  n.rotation = parent.rotation + (isRoot ? 0.0f : RotationZ(tr));
  const RectTransform* rt = Find<RectTransform>(object);
  if (isRoot) {
    // An overlay canvas covers the screen whatever its own rectangle says.
    n.rect = parent.rect;
    n.childUnits = rootUnits;
  } else if (rt) {
    n.rect = LayoutRect(parent.rect, parent.childUnits, *rt, Xy(tr.localPosition()), Xy(tr.localScale()), &n.childUnits);
  } else {
    n.rect = parent.rect;
    n.childUnits = parent.childUnits;
  }
  n.pivot = n.rect.center();
  // Kept apart from the node, because a mask limits the children and not the object that carries
  // it.
  bool childClipped = n.clipped, hideGraphic = false;
  Rect childClip = n.clip;
  // The pivot is a fraction of the rectangle: x 100, width 200 and pivot 0.25 give 150.
  if (rt) n.pivot = {n.rect.x + n.rect.width * rt->pivot.x, n.rect.y + n.rect.height * rt->pivot.y};

  // Groups and masks are settled before any graphic is listed, so their position among the
  // components does not matter to the graphics beside them.
  for (const auto& c : object.components()) {
    if (Is<CanvasGroup>(*c)) {
      auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->isActiveAndEnabled()) continue;
      // Such a group replaces what was inherited; otherwise alphas multiply, so 0.5 inside 0.5
      // gives 0.25, and one blocking group above is enough to shut out raycasts.
      if (g->ignoreParentGroups) {
        n.alpha = g->alpha;
        n.blocks = g->blocksRaycasts;
      } else {
        n.alpha *= g->alpha;
        n.blocks = n.blocks && g->blocksRaycasts;
      }
    } else if ((Is<RectMask2D>(*c) && static_cast<const RectMask2D&>(*c).isActiveAndEnabled()) ||
               (Is<Mask>(*c) && static_cast<const Mask&>(*c).isActiveAndEnabled())) {
      // The mask's own graphic is drawn unclipped by itself (it is the clip), its children inside it.
      childClipped = true;
      // Nested masks narrow each other: children show only where all the clips overlap.
      childClip = n.clipped ? n.clip.Intersect(n.rect) : n.rect;
      if (Is<Mask>(*c)) hideGraphic = hideGraphic || !static_cast<const Mask&>(*c).showMaskGraphic;
    }
  }
  const size_t index = out.nodes.size();
  out.nodes.push_back(n);
  for (const auto& c : object.components()) {
    if (!c->IsBehaviour() || !static_cast<const Behaviour&>(*c).enabled()) continue;
    if (const Graphic* g = AsGraphic(*c)) {
      // Hiding the mask graphic affects drawing alone; it can still be a raycast target.
      if (!hideGraphic) out.drawables.push_back({index, c.get()});
      if (g->raycastTarget && n.blocks) out.targets.push_back({index, c.get()});
    } else if (n.blocks && IsRaycastSource(*c)) {
      out.targets.push_back({index, c.get()});
    }
  }
  Node copy = out.nodes[index];  // the vector grows below
  copy.clipped = childClipped;
  copy.clip = childClip;
  for (Transform* child : object.transform().children()) Visit(out, child->gameObject(), copy, false, rootUnits);
}

// ---------------------------------------------------------------------------------------------------
// Hit testing

const UiSystem::Entry* UiSystem::HitEntry(const Layout& layout, Vec2 p) const {
  // Backwards through the drawing order, so the object drawn last, on top, is found first.
  for (size_t i = layout.targets.size(); i-- > 0;) {
    const Entry& e = layout.targets[i];
    const Node& n = layout.nodes[e.node];
    // A part cut off by a mask cannot be hit, even though the rectangle reaches there.
    if (n.clipped && !n.clip.Contains(p)) continue;
    if (n.rect.width <= 0.0f || n.rect.height <= 0.0f) continue;
    if (n.rect.Contains(p)) return &e;
  }
  return nullptr;
}

// Builds its own layout in scratch_ and leaves the cached frame layout alone, so it can be called
// at any point of a frame.
SceneObject* UiSystem::HitTest(Vec2 pixels) {
  UpdateLayout();
  BuildLayout(scratch_);
  const Entry* e = HitEntry(scratch_, pixels);
  return e ? scratch_.nodes[e->node].object : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Presses

const UiSystem::Layout& UiSystem::FrameLayout() {
  if (!frameLayoutBuilt_) {
    BuildLayout(frameLayout_);
    frameLayoutBuilt_ = true;
  }
  return frameLayout_;
}

void UiSystem::ProcessInput(Input& input) {
  input.SetScreenSize(width_, height_);
  gui_.clear();
  frameLayoutBuilt_ = false;  // built on the first hit test of this frame, if there is one
  UpdateLayout();

  std::vector<ContactInput> frame;
  // With input blocked, `frame` stays empty, and the sweep below then cancels the contacts that
  // were still down.
  if (!inputBlocked_)
    for (const Touch& t : input.touches()) frame.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
  // The mouse is left out when it already appears as a touch or is itself moved by one, so a
  // single press is not counted twice.
  if (!inputBlocked_ && !input.mouseEmulatesTouch() && !input.pointerDrivenByTouch()) {
    ContactInput m{kMouseContactId, TouchPhase::Stationary, input.mousePosition(), input.mouseDelta()};
    bool present = true;
    if (input.GetMouseButtonDown(0)) m.phase = TouchPhase::Began;
    else if (input.GetMouseButtonUp(0)) m.phase = TouchPhase::Ended;
    else if (input.GetMouseButton(0)) m.phase = (m.delta.x != 0.0f || m.delta.y != 0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    else present = false;
    if (present) frame.push_back(m);
  }

  // Mark and sweep: Dispatch sets `seen` again for contacts that are still reported, and the rest
  // are cancelled below.
  for (Contact& c : contacts_) c.seen = false;
  for (const ContactInput& c : frame) Dispatch(c);
  // A contact whose finger vanished without a release is cancelled.
  for (size_t i = 0; i < contacts_.size();) {
    if (!contacts_[i].seen) {
      // Copied and erased before EndContact, because handlers run inside it and should find the
      // contact gone. The index is not advanced, as the next contact has moved into this place.
      Contact gone = contacts_[i];
      contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(i));
      EndContact(gone, ContactInput{gone.id, TouchPhase::Canceled, gone.pressPosition, {}}, true);
    } else {
      ++i;
    }
  }

  // A copy: a source may add or remove sources while it feeds (kept between frames to keep its buffer).
  sourcesScratch_.assign(sources_.begin(), sources_.end());
  for (const Ref<Behaviour>& s : sourcesScratch_) {
    Behaviour* b = s.Get();
    // Checked at the moment of feeding, since a source fed earlier in the loop may have disabled
    // or destroyed this one.
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* v = dynamic_cast<VirtualInputSource*>(b)) v->FeedVirtualInput(input);
  }
}

// Finds an object's active handlers for presses or for drags. It is asked again before each kind
// of event instead of being stored, so handlers disabled or destroyed in between drop out.
std::vector<PointerHandler*> UiSystem::Handlers(const Ref<SceneObject>& object, bool press) {
  std::vector<PointerHandler*> out;
  SceneObject* o = object.Get();
  if (!o) return out;
  for (const auto& comp : o->components()) {
    if (!comp->IsBehaviour()) continue;
    auto* b = static_cast<Behaviour*>(comp.get());
    auto* h = dynamic_cast<PointerHandler*>(b);
    if (h && b->isActiveAndEnabled() && (press ? h->WantsPress() : h->WantsDrag())) out.push_back(h);
  }
  return out;
}

// Moves one contact through its life: Began goes to Press, Ended and Canceled go to EndContact,
// and anything between either continues a drag or waits for the threshold to start one.
void UiSystem::Dispatch(const ContactInput& c) {
  auto it = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& k) { return k.id == c.id; });
  if (c.phase == TouchPhase::Began) {
    if (it != contacts_.end()) {  // a stale press of the same finger: end it first
      Contact old = *it;
      contacts_.erase(it);
      EndContact(old, c, true);
    }
    Press(c);
    return;
  }
  if (it == contacts_.end()) return;  // went down before the interface knew of it
  it->seen = true;
  const PointerEvent e{c.id, c.position, c.delta, it->pressPosition};
  const bool moved = c.delta.x != 0.0f || c.delta.y != 0.0f;
  if (c.phase == TouchPhase::Ended || c.phase == TouchPhase::Canceled) {
    // Taken out of the list before handlers run, as they might change contacts_ and leave `it`
    // dangling.
    Contact done = *it;
    contacts_.erase(it);
    // The movement of the final frame still reaches the drag handlers before the release.
    if (done.dragging && moved)
      for (PointerHandler* d : Handlers(done.drag, false)) d->OnDrag(e);
    EndContact(done, c, c.phase == TouchPhase::Canceled);
    return;
  }
  if (it->dragging) {
    if (moved) {
      const Ref<SceneObject> drag = it->drag;
      for (PointerHandler* d : Handlers(drag, false)) d->OnDrag(e);
    }
    return;
  }
  // Measured from the press position, so slow movement adds up: with a threshold of 10, steps of 4
  // pixels start the drag on the third frame, at 12.
  if (!it->drag || Vec2::Distance(c.position, it->pressPosition) < dragThreshold_) return;
  // Past the threshold the drag handlers (a scroll view) take the contact; a press elsewhere ends
  // without a click.
  it->dragging = true;
  // Copies, because the handlers called below may change contacts_ and invalidate `it`.
  const Ref<SceneObject> press = it->press, drag = it->drag;
  if (press.Get() != drag.Get()) {
    // Cleared so that EndContact does not send these handlers a second pointer-up.
    it->press = nullptr;
    it->eligibleForClick = false;
    for (PointerHandler* p : Handlers(press, true)) p->OnPointerUp(e);
  }
  // Begin is followed by a drag at once, so this frame's movement is not lost.
  for (PointerHandler* d : Handlers(drag, false)) {
    d->OnBeginDrag(e);
    d->OnDrag(e);
  }
}

void UiSystem::Press(const ContactInput& c) {
  Contact k;
  k.id = c.id;
  k.pressPosition = c.position;
  // Without this the sweep in ProcessInput would cancel the new contact in the same frame.
  k.seen = true;
  const Layout& layout = FrameLayout();
  if (const Entry* hit = HitEntry(layout, c.position)) {
    // The nearest object at or above the hit with press handlers takes the press; likewise for drags.
    for (const Transform* t = &layout.nodes[hit->node].object->transform(); t && (!k.press || !k.drag); t = t->parent()) {
      // Press and drag can settle on different objects: in a button inside a scroll view, the
      // button may take the press and the view the drag.
      const Ref<SceneObject> here(&t->gameObject());
      if (!k.press && !Handlers(here, true).empty()) k.press = here;
      if (!k.drag && !Handlers(here, false).empty()) k.drag = here;
    }
  }
  bool atOnce = false;
  // Skipping the threshold is possible only when one object takes both; otherwise the press would
  // lose its chance to become a click.
  if (k.drag && k.drag.Get() == k.press.Get())
    for (PointerHandler* d : Handlers(k.drag, false)) atOnce = atOnce || d->DragsAtOnce();
  k.dragging = atOnce;
  const Ref<SceneObject> press = k.press, drag = k.drag;
  // Recorded before the handlers run, and also when nothing was hit, in which case later movement
  // has no target.
  contacts_.push_back(k);
  const PointerEvent e{c.id, c.position, {}, c.position};
  for (PointerHandler* p : Handlers(press, true)) p->OnPointerDown(e);
  if (atOnce)
    for (PointerHandler* d : Handlers(drag, false)) d->OnBeginDrag(e);
}

// Finishes a contact the caller has already removed: pointer-up first, then a click if it
// qualifies, then the end of a drag. A cancelled contact gets the first and last but no click.
void UiSystem::EndContact(Contact& k, const ContactInput& c, bool canceled) {
  const PointerEvent e{k.id, c.position, {}, k.pressPosition};
  const std::vector<PointerHandler*> press = Handlers(k.press, true);
  for (PointerHandler* p : press) p->OnPointerUp(e);
  if (!press.empty() && !canceled && k.eligibleForClick) {
    // A click needs the release over the object that took the press (or something inside it).
    bool inside = false;
    const Layout& layout = FrameLayout();
    if (const Entry* hit = HitEntry(layout, c.position))
      for (const Transform* t = &layout.nodes[hit->node].object->transform(); t && !inside; t = t->parent())
        inside = &t->gameObject() == k.press.Get();
    // The handlers are looked up again because OnPointerUp may have disabled or destroyed some of
    // them.
    if (inside)
      for (PointerHandler* p : Handlers(k.press, true)) p->OnPointerClick(e);
  }
  if (k.dragging)
    for (PointerHandler* d : Handlers(k.drag, false)) d->OnEndDrag(e);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void UiSystem::ForEachDrawable(const std::function<void(const UiDrawable&)>& fn) {
  Layout layout;
  layout.nodes.swap(scratch_.nodes);  // reuse the storage (fn may call HitTest, which uses scratch_)
  layout.drawables.swap(scratch_.drawables);
  layout.targets.swap(scratch_.targets);
  UpdateLayout();
  BuildLayout(layout);
  for (const Entry& e : layout.drawables) {
    const Node& n = layout.nodes[e.node];
    // The cast holds because Visit lists only components accepted by AsGraphic.
    auto* g = static_cast<const Graphic*>(e.component);
    UiDrawable d;
    d.object = n.object;
    d.rect = n.rect;
    d.groupAlpha = n.alpha;
    // Group alpha is already multiplied in here, 0.8 inside a group of 0.5 giving 0.4, so a
    // renderer using this colour must not apply groupAlpha again.
    d.color = g->color.WithAlpha(g->color.a * n.alpha);
    d.clipped = n.clipped;
    d.clip = n.clip;
    d.rotationDegrees = n.rotation;
    d.pivot = n.pivot;
    d.canvasSortOrder = n.sortOrder;
    d.selectable = SelectableOn(*n.object);
    if (Is<Image>(*e.component)) {
      d.kind = UiDrawable::Kind::Image;
      d.image = static_cast<const Image*>(e.component);
    } else if (Is<Text>(*e.component)) {
      auto* txt = static_cast<const Text*>(e.component);
      d.kind = UiDrawable::Kind::Text;
      d.text = txt;
      // Font size is in interface units and follows the vertical scale: 24 at 1.5 pixels per unit
      // is 36 pixels.
      d.fontSizePixels = txt->fontSize * n.childUnits.y;
    } else {
      continue;
    }
    fn(d);
  }
  // Hands the grown buffers back for the next call, replacing whatever a HitTest inside `fn` left
  // in scratch_.
  scratch_.nodes.swap(layout.nodes);
  scratch_.drawables.swap(layout.drawables);
  scratch_.targets.swap(layout.targets);
}

}  // namespace platform
