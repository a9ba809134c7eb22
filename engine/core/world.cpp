#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"

namespace engine {

namespace {
// One current world per thread; Scope, the constructor and the destructor change it, and the time
// functions below read it.
thread_local World* g_current = nullptr;
// Ids are shared by the whole process and never handed out twice, so one id can index slots_ in
// any world. Atomic because worlds may live on different threads.
std::atomic<std::size_t> g_nextLocalId{0};
// Slack in seconds for comparing summed times, which rounding can leave a hair short of their
// target.
constexpr double kTimeEpsilon = 1e-6;

// Counts the component hooks under way, so that a hook asking for a scene switch outside a
// frame never has the objects its caller is walking freed under it.
struct HookScope {
  explicit HookScope(int& depth) : depth_(depth) { ++depth_; }
  ~HookScope() { --depth_; }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
  int& depth_;
};

}  // namespace

namespace detail {
std::size_t NextWorldLocalId() {
  return g_nextLocalId.fetch_add(1);
}
std::size_t NextServiceId() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}
double ScaledNow() {
  return World::Get().time().time;
}
double UnscaledNow() {
  return World::Get().time().unscaledTime;
}
std::int64_t FrameNow() {
  return World::Get().time().frameCount;
}
}  // namespace detail

World* World::Current() {
  return g_current;
}
World& World::Get() {
  assert(g_current && "no world is current on this thread");
  return *g_current;
}

World::Scope::Scope(World& w) : previous_(g_current) {
  g_current = &w;
}
World::Scope::~Scope() {
  g_current = previous_;
}

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  previousCurrent_ = g_current;
  g_current = this;
  app_.isEditor = options_.isEditor;
  if (!options_.productName.empty()) app_.productName = options_.productName;
  if (!options_.identifier.empty()) app_.identifier = options_.identifier;
  app_.persistentDataPath = options_.persistentDataPath.empty()
                                ? AppInfo::DefaultPersistentDataPath(app_.productName)
                                : options_.persistentDataPath;
  app_.dataPath =
      options_.dataPath.empty() ? AppInfo::DefaultContentPath() : options_.dataPath;
  app_.resourcesPath = app_.dataPath / "resources";
  log_.SetEchoToStderr(options_.logToStderr);
}

World::~World() {
  // Current while tearing down, so per-world statics reached from hooks are this world's.
  World* outer = g_current;
  g_current = this;
  inFrame_ = false;
  tearingDown_ = true;
  // Tear down like a quitting application: every object's destruction hooks run, then the
  // routines go, then memory, then the services and the per-world statics.
  for (auto& o : objects_)
    if (o->IsAlive() && !o->node().parent()) Destroy(*o);
  FlushDestroyed();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  invokes_.clear();
  objects_.clear();
  ++structureVersion_;
  ordered_.clear();
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  unstarted_.clear();
  queue_->Close();
  systems_ = std::make_shared<const std::vector<WorldSystem*>>();
  // A service's destructor may ask for another: never from the remembered list, which would
  // still hold the ones already gone.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    serviceSlots_.clear();
    services_.erase(*it);
  }
  serviceSlots_.clear();
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
    if (it->ptr) it->destroy(it->ptr);
  slots_.clear();
  prefs_.reset();
  g_current = (outer == this) ? previousCurrent_ : outer;
}

// ---- services ----

PreferenceStore& World::prefs() {
  // Built on first use, so a world that never asks for preferences creates no directory. A failure
  // to create it is not reported here; ec only keeps the call from throwing.
  if (!prefs_) {
    std::error_code ec;
    std::filesystem::create_directories(app_.persistentDataPath, ec);
    prefs_ = std::make_unique<PreferenceStore>(app_.persistentDataPath / "prefs.sqlite", &log_);
  }
  return *prefs_;
}

AssetStore& World::assets() {
  if (!assets_) assets_ = std::make_unique<AssetStore>(app_.resourcesPath, &log_);
  return *assets_;
}

UrlOpener& World::urls() {
  if (!urls_) urls_ = std::make_unique<UrlOpener>();
  return *urls_;
}

void World::AddService(std::type_index type, ServicePtr ptr, WorldSystem* system) {
  services_.emplace(type, ServiceEntry{std::move(ptr), system});
  serviceOrder_.push_back(type);
  if (system) {
    // A new list, so that a pass walking the old one (a hook made this system) keeps it.
    auto systems = std::make_shared<std::vector<WorldSystem*>>(*systems_);
    auto pos = std::upper_bound(
        systems->begin(), systems->end(), system,
        [](WorldSystem* a, WorldSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
    systems->insert(pos, system);
    systems_ = std::move(systems);
  }
}

// Gives this world its own instance of a per-world static, made on the first request. The matching
// destroy function is kept beside the untyped pointer, because the destructor no longer knows the
// type.
void* World::LocalSlot(std::size_t id, void* (*make)(), void (*destroy)(void*)) {
  if (id >= slots_.size()) slots_.resize(id + 1);
  Slot& s = slots_[id];
  if (!s.ptr) {
    s.ptr = make();
    s.destroy = destroy;
  }
  return s.ptr;
}

std::shared_ptr<const std::vector<WorldSystem*>> World::SystemsSnapshot() const {
  // A hook may create the first instance of another system: a pass walks the list as it was
  // when the pass began, which adding a system replaces rather than changes.
  return systems_;
}

// ---- objects ----

bool World::Visible(const TypeMatch& m, bool includeInactive) {
  const Component& c = *m.component;
  // Dead components and objects stay in memory until the flush, so they are ruled out even when
  // inactive ones are wanted.
  if (!c.IsAlive()) return false;
  const SceneObject& o = c.sceneObject();
  return o.IsAlive() && (includeInactive || o.activeInHierarchy());
}

SceneObject& World::CreateObject(std::string name, Node* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *obj;
  o.id_ = nextObjectId_++;
  o.scene_ = buildingScene_.empty() ? activeScene_ : buildingScene_;
  if (parent) {
    o.node_.parent_ = parent;
    parent->children_.push_back(&o.node_);
    ++hierarchyVersion_;
    ++parentVersion_;
    o.scene_ = parent->sceneObject().scene_;
  }
  if (batchDepth_ > 0) {
    o.inBatch_ = true;
    batchObjects_.push_back(&o);
  }
  objects_.push_back(std::move(obj));
  ++structureVersion_;
  // Made under an object destroyed earlier in the frame: it goes with its parent.
  if (parent && !parent->sceneObject().IsAlive()) Destroy(o);
  return o;
}

void World::OnComponentAttached(Component& c) {
  ++structureVersion_;
  c.seq_ = nextComponentSeq_++;
  c.order_ = c.ExecutionOrder();
  // Its table of operations callable by name, made now (with the object, in a frame that makes
  // things anyway) rather than at the first call, an animation event in a steady frame.
  c.callables();
  SceneObject& o = c.sceneObject();
  // Added to an object that is already destroyed (say by a hook of one of its components that
  // ran a moment ago): it goes with its object, without hooks, and is freed with it.
  if (!o.IsAlive()) c.MarkDead();
  auto insert = [&c](std::vector<Component*>& list) {
    auto pos =
        std::upper_bound(list.begin(), list.end(), &c, [](const Component* a, const Component* b) {
          return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
        });
    list.insert(pos, &c);
  };
  insert(ordered_);
  insert(unstarted_);
  ++startsVersion_;
  if (c.hooks_ & kFixedUpdateHook) insert(fixedUpdates_);
  if (c.hooks_ & kUpdateHook) insert(updates_);
  if (c.hooks_ & kLateUpdateHook) insert(lateUpdates_);
  if (o.inBatch_) {
    batchComponents_.push_back(&c);
    return;
  }
  if (o.IsAlive() && o.activeInHierarchy()) ActivateComponent(c);
}

// Brings a component up to its present state: OnCreate once in its life, then OnEnable if it is
// enabled and its object active. Calling it again without a change does nothing, so callers need
// not check first.
void World::ActivateComponent(Component& c) {
  if (!c.IsAlive() || !c.owner_->IsAlive()) return;
  HookScope hooks(hookDepth_);
  if (!c.created_) {
    // Set before the hook, so that a hook which leads back here does not run OnCreate twice.
    c.created_ = true;
    ++startsVersion_;
    c.OnCreate();
    // OnCreate may have destroyed its own component or object; then OnEnable must not follow.
    if (!c.IsAlive() || !c.owner_->IsAlive()) return;
  }
  // Tested after OnCreate, which may have disabled the component or deactivated the object.
  // enableApplied_ pairs the hooks: OnDisable runs only after an OnEnable.
  if (c.enabled_ && !c.enableApplied_ && c.owner_->activeInHierarchy()) {
    c.enableApplied_ = true;
    c.OnEnable();
  }
}

void World::DeactivateComponent(Component& c) {
  if (c.enableApplied_) {
    HookScope hooks(hookDepth_);
    c.enableApplied_ = false;
    c.OnDisable();
  }
}

// Depth first, each parent before its children; activation and destruction hooks follow this
// order.
void World::CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Node* child : o.node_.children_) CollectSubtree(child->sceneObject(), out);
}

void World::SetObjectActive(SceneObject& o, bool active) {
  if (o.activeSelf_ == active) return;
  bool was = o.activeInHierarchy();
  o.activeSelf_ = active;
  ++hierarchyVersion_;
  NoteLayoutChange(o.node_);  // what is shown below it is laid out again
  bool now = o.activeInHierarchy();
  if (was != now) ApplyActivation(o, now);
  activeSelfChanged.Raise(o, active);
}

void World::ApplyActivation(SceneObject& root, bool nowActive) {
  if (root.inBatch_ || !root.IsAlive()) return;
  if (nowActive)
    for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems)
      s->OnObjectActivating(root);
  // The subtree and each object's components go on shared scratch stacks (hooks may switch
  // other objects, which stack theirs above ours), read by index since those pushes may move
  // the storage; so a switch allocates nothing once the stacks have grown.
  const std::size_t subBase = activationObjects_.size();
  CollectSubtree(root, activationObjects_);
  const std::size_t subEnd = activationObjects_.size();
  auto activeBelowRoot = [&root](SceneObject* o) {
    for (Node* n = &o->node_; n && n != &root.node_; n = n->parent_)
      if (!n->sceneObject().activeSelf_) return false;
    return true;
  };
  for (std::size_t i = subBase; i < subEnd; ++i) {
    SceneObject* o = activationObjects_[i];
    if (!o->IsAlive() || o->inBatch_ || !activeBelowRoot(o)) continue;
    // A copy: hooks may add components to the object.
    const std::size_t compBase = activationComponents_.size();
    for (auto& c : o->components_) activationComponents_.push_back(c.get());
    const std::size_t compEnd = activationComponents_.size();
    for (std::size_t k = compBase; k < compEnd; ++k) {
      Component* c = activationComponents_[k];
      if (nowActive) {
        ActivateComponent(*c);
      } else {
        StopRoutinesOf(*c);
        DeactivateComponent(*c);
      }
    }
    activationComponents_.resize(compBase);
  }
  activationObjects_.resize(subBase);
}

void World::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  ++startsVersion_;
  if (c.owner_->inBatch_ || !c.IsAlive()) return;
  if (on) {
    if (c.owner_->activeInHierarchy()) ActivateComponent(c);
  } else {
    DeactivateComponent(c);
  }
}

// Marks the whole subtree dead at once, so searches and passes skip it from now on, while hooks
// and release wait for FlushDestroyed. Only the top object is queued, and a second call returns
// early.
void World::Destroy(SceneObject& object) {
  if (!object.IsAlive()) return;
  std::vector<SceneObject*> sub;
  CollectSubtree(object, sub);
  for (SceneObject* o : sub) {
    o->MarkDead();
    for (auto& c : o->components_) c->MarkDead();
  }
  pendingDestroy_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  component.MarkDead();
  pendingComponentDestroy_.push_back(&component);
}

void World::DestroyImmediate(SceneObject& object) {
  // Tests torn_ rather than IsAlive, so an object already queued by Destroy can still be torn down
  // now. Its memory stays until the next flush.
  if (object.torn_) return;
  Destroy(object);
  pendingDestroy_.erase(std::remove(pendingDestroy_.begin(), pendingDestroy_.end(), &object),
                        pendingDestroy_.end());
  DestroyNow(object);
}

void World::DestroyNow(SceneObject& root) {
  if (root.torn_) return;
  HookScope hooks(hookDepth_);
  std::vector<SceneObject*> sub;
  CollectSubtree(root, sub);
  for (SceneObject* o : sub) {
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      StopRoutinesOf(*c);
      CancelInvokes(*c, {}, true);
      if (c->created_) {
        DeactivateComponent(*c);
        c->OnDestroy();
      }
    }
  }
  root.node_.DetachFromParent();
  for (SceneObject* o : sub) {
    for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems)
      s->OnObjectDestroyed(*o);
    o->torn_ = true;
  }
  needsFlush_ = true;
}

void World::DestroyComponentNow(Component& c) {
  HookScope hooks(hookDepth_);
  StopRoutinesOf(c);
  CancelInvokes(c, {}, true);
  if (c.created_) {
    DeactivateComponent(c);
    c.OnDestroy();
  }
  auto& list = c.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // Ownership moves to deadComponents_, because the ordered lists still point at the component
      // until FlushDestroyed prunes them.
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      ++structureVersion_;
      break;
    }
  }
  needsFlush_ = true;
}

template <class P>
void World::PruneLists(P&& gone) {
  // remove_if keeps the remaining components in order, so the lists need no new sort.
  for (auto* list : {&ordered_, &fixedUpdates_, &updates_, &lateUpdates_, &unstarted_})
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
}

void World::FlushDestroyed() {
  // Hooks may destroy further objects; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (SceneObject* o : objs) DestroyNow(*o);
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps)
      if (!c->owner_->torn_) DestroyComponentNow(*c);
  }
  if (!needsFlush_) return;
  needsFlush_ = false;
  ++structureVersion_;  // memory of torn objects and components is released below
  SweepRoutines();
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(),
                     [](const InvokeEntry& e) { return e.cancelled || !e.ownerLife->alive; }),
      invokes_.end());
  PruneLists([](const Component* c) {
    return !c->IsAlive() && (c->owner_->torn_ || c->owner_->IsAlive());
  });
  // Components destroyed on their own are no longer on their object; drop them from the order.
  if (!deadComponents_.empty()) {
    PruneLists([this](const Component* c) {
      for (auto& d : deadComponents_)
        if (d.get() == c) return true;
      return false;
    });
    deadComponents_.clear();
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<SceneObject>& o) { return o->torn_; }),
                 objects_.end());
}

void World::KeepAcrossScenes(SceneObject& object) {
  // Scene switches destroy from the roots down, so a kept object must be a root or it would go
  // with its parent.
  if (object.node_.parent_) object.node_.SetParent(nullptr, true);
  std::vector<SceneObject*> sub;
  CollectSubtree(object, sub);
  for (SceneObject* o : sub) {
    o->kept_ = true;
    o->scene_ = "DontDestroyOnLoad";
  }
}

// ---- templates and batches ----

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool World::HasTemplate(std::string_view name) const {
  return templates_.count(std::string(name)) != 0;
}

void World::BeginBatch() {
  ++batchDepth_;
}

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  auto objs = std::move(batchObjects_);
  batchObjects_.clear();
  auto comps = std::move(batchComponents_);
  batchComponents_.clear();
  for (SceneObject* o : objs) o->inBatch_ = false;
  std::stable_sort(comps.begin(), comps.end(),
                   [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  RunCreationHooks(comps);
}

void World::RunCreationHooks(std::vector<Component*>& comps) {
  for (Component* c : comps) {
    if (!c->IsAlive() || !c->owner_->IsAlive()) continue;
    if (c->owner_->activeInHierarchy()) ActivateComponent(*c);
  }
}

void World::BuildBatch(const std::function<void()>& build) {
  BeginBatch();
  build();
  EndBatch();
}

SceneObject* World::Instantiate(std::string_view templateName, Node* parent) {
  auto it = templates_.find(std::string(templateName));
  if (it == templates_.end()) {
    log_.Error("No template named '" + std::string(templateName) + "'.");
    return nullptr;
  }
  BeginBatch();
  SceneObject& root = it->second(*this);
  // Attached before the batch ends, so OnCreate already sees the final parent, and an inactive
  // parent keeps the hooks from running.
  if (parent) root.node().SetParent(parent, false);
  EndBatch();
  // A creation hook may have destroyed the new object; callers must expect null here as well as
  // for an unknown name.
  return root.IsAlive() ? &root : nullptr;
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
  return scenes_.count(std::string(name)) != 0;
}

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    log_.Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name.");
    return;
  }
  if (tearingDown_) return;  // there is no frame left to show it in
  // Asked for inside a frame, by a hook or by a build: whoever called it may still be walking
  // objects the switch would free, so it waits for the end of the (next) frame.
  if (inFrame_ || hookDepth_ > 0 || batchDepth_ > 0) {
    // Only one request is held: a later call before the switch replaces the earlier one.
    pendingScene_ = std::string(name);
    return;
  }
  DoLoadScene(std::string(name));
  FlushDestroyed();
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    log_.Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name.");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = std::string(name);
  sceneLoads_.push_back(load);
  return load;
}

void World::DoLoadScene(const std::string& name) {
  for (auto& o : objects_)
    if (o->IsAlive() && !o->kept_ && !o->node_.parent_) Destroy(*o);
  // The old scene's destruction hooks run before the new scene wakes.
  auto objs = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (SceneObject* o : objs) DestroyNow(*o);
  activeScene_ = name;
  buildingScene_ = name;
  BeginBatch();
  sceneStarting.Raise(name);
  scenes_[name](*this);
  EndBatch();
  buildingScene_.clear();
}

void World::AdvanceSceneLoads() {
  // A background load reaches 0.9 after a frame, then waits for its activation. The scene is
  // only built when it is activated, so the loading frames stand for a load's shape, not for
  // work; there is one because a slow device (a phone's browser at 30 fps) pays each in wall
  // time before the game shows.
  constexpr int kLoadFrames = 1;
  for (std::size_t i = 0; i < sceneLoads_.size(); ++i) {
    // A copy of the shared pointer and an index loop, because hooks in DoLoadScene may append
    // loads and move the vector's storage.
    auto load = sceneLoads_[i];
    if (load->framesLoaded_ < kLoadFrames) {
      ++load->framesLoaded_;
      // The fraction first, so that the last loading frame gives exactly 0.9f (0.9f * 1 / 1 is
      // a little below it, and a caller waiting for progress >= 0.9 would wait forever).
      load->progress_ = 0.9f * (static_cast<float>(load->framesLoaded_) / kLoadFrames);
      continue;
    }
    // The load stays at 0.9 for as long as its holder withholds activation. Otherwise a load
    // requested during frame 10 reaches 0.9 at the end of 10 and is built at the end of 11.
    if (!load->allowSceneActivation) continue;
    DoLoadScene(load->scene_);
    load->progress_ = 1.0f;
    load->done_ = true;
  }
  sceneLoads_.erase(std::remove_if(sceneLoads_.begin(), sceneLoads_.end(),
                                   [](const auto& l) { return l->done_; }),
                    sceneLoads_.end());
}

// ---- finding ----

SceneObject* World::FindObject(std::string_view name) const {
  // Objects are held in creation order, so among equal names the oldest active one is found.
  for (auto& o : objects_)
    if (o->IsAlive() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o->IsAlive() && !o->node_.parent_) out.push_back(o.get());
  return out;
}

std::size_t World::ObjectCount() const {
  std::size_t n = 0;
  for (auto& o : objects_)
    if (o->IsAlive()) ++n;
  return n;
}

// ---- frame ----

template <class F>
void World::ForEachOrdered(const std::vector<Component*>& list, F&& f) {
  scratch_ = list;
  for (Component* c : scratch_) {
    // The component's own flags first: they cost no pointer chase.
    if (!c->started_ || !c->enabled_ || !c->IsAlive() || !c->owner_->activeInHierarchy()) continue;
    f(*c);
  }
}

void World::RunStarts() {
  if (unstarted_.empty()) return;
  // If the last pass started nothing and neither counter has moved since, no waiting component can
  // have become ready.
  if (idleStartsVersion_ == startsVersion_ && idleHierarchyVersion_ == hierarchyVersion_) return;
  scratch_ = unstarted_;
  bool anyStarted = false;
  for (Component* c : scratch_) {
    if (c->started_ || !c->created_ || !c->enabled_ || !c->IsAlive() ||
        !c->owner_->activeInHierarchy())
      continue;
    // Set before the hook, so OnStart cannot run twice. ForEachOrdered skips components without
    // this flag, which is why OnStart comes before any update.
    c->started_ = true;
    anyStarted = true;
    c->OnStart();
  }
  if (anyStarted) {
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
  } else {
    // Remembered only after a pass that started nothing; after real starts, the next pass looks
    // again.
    idleStartsVersion_ = startsVersion_;
    idleHierarchyVersion_ = hierarchyVersion_;
  }
}

void World::Step(float unscaledDt) {
  Scope scope(*this);
  inFrame_ = true;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDt;
  time_.unscaledTime += unscaledDt;
  float scaled = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;

  // 1. platform events
  queue_->Drain();
  for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems) s->OnInput(*this);

  // 2. fixed steps
  fixedAccumulator_ += scaled;
  const double fixedDt = time_.fixedDeltaTime;
  while (fixedDt > 0 && fixedAccumulator_ + kTimeEpsilon >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    time_.fixedTime += fixedDt;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    RunStarts();
    ForEachOrdered(fixedUpdates_, [](Component& c) { c.OnFixedUpdate(); });
    for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems)
      s->OnFixedStep(*this, time_.fixedDeltaTime);
    RunRoutines(true);
    time_.inFixedStep = false;
    time_.deltaTime = scaled;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  // 3. start and update
  RunStarts();
  ForEachOrdered(updates_, [](Component& c) { c.OnUpdate(); });

  // 4. routines, then delayed calls
  RunRoutines(false);
  RunInvokes();

  // 5. tweens, late update, render, audio
  for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems) s->OnTweens(*this);
  ForEachOrdered(lateUpdates_, [](Component& c) { c.OnLateUpdate(); });
  for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems) s->OnRender(*this);
  for (const auto systems = SystemsSnapshot(); WorldSystem * s : *systems) s->OnAudio(*this);

  // 6. end of frame
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    DoLoadScene(name);
    FlushDestroyed();
  }
  AdvanceSceneLoads();
  FlushDestroyed();
  inFrame_ = false;
}

void World::Advance(double seconds, float frameDt) {
  // The tolerance avoids an extra frame: fifty steps of 0.02f sum to about 0.99999998, which
  // counts as one second.
  double target = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < target && !quitRequested_) Step(frameDt);
}

void World::SetApplicationPaused(bool paused) {
  Scope scope(*this);
  // A scene asked for by a pause hook is held until the end of a frame, as others in the copied
  // list still have to be called.
  HookScope hooks(hookDepth_);
  // A copy of its own: this may be called from a hook while a frame pass walks scratch_.
  const std::vector<Component*> comps = ordered_;
  for (Component* c : comps)
    if (c->IsAlive() && c->created_ && c->owner_->activeInHierarchy())
      c->OnApplicationPause(paused);
}

void World::StepSuspended() {
  Scope scope(*this);
  queue_->Drain();
  for (const auto systems = SystemsSnapshot(); WorldSystem * sys : *systems)
    sys->OnSuspended(*this);
}

void World::Quit() {
  Scope scope(*this);
  if (quitRequested_) return;
  // Set before the hooks, so a hook that calls Quit returns at once. Components on inactive
  // objects are told too, unlike for a pause.
  quitRequested_ = true;
  HookScope hooks(hookDepth_);
  // A copy of its own: a hook may quit while a frame pass walks scratch_.
  const std::vector<Component*> comps = ordered_;
  for (Component* c : comps)
    if (c->IsAlive() && c->created_) c->OnApplicationQuit();
  app_.isPlaying = false;
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  if (!owner.IsAlive() || !owner.sceneObject().activeInHierarchy()) {
    log_.Warning("Routine couldn't be started because the object '" + owner.name() +
                 "' is inactive.");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint64_t id = nextRoutineId_++;
  // The life token outlives the component, so later passes can tell that the owner is gone without
  // touching its pointer.
  routines_.push_back({id, h, &owner, owner.lifeToken()});
  // The routine runs to its first wait before this returns, so the handle may already belong to a
  // finished one.
  ResumeRoutine(routines_.size() - 1);
  return RoutineHandle{id};
}

void World::ResumeRoutine(std::size_t index) {
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  // Cleared so that the wait just completed cannot carry over to the next suspension.
  h.promise().wait = RoutineWait{};
  h.resume();
  // Entries are only appended while a routine runs, so the index still holds.
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (h.done()) {
    e.stopped = true;
    // An exception ends only its routine: it is thrown again here to read its message, then
    // logged.
    if (auto err = h.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        log_.Error(std::string("Exception in a routine of '") + e.owner->name() +
                   "': " + ex.what());
      } catch (...) {
        log_.Error("Exception in a routine of '" + e.owner->name() + "'.");
      }
    }
  }
}

void World::RunRoutines(bool fixedStep) {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || e.running) continue;
    if (!e.ownerLife->alive || !e.owner->sceneObject().activeInHierarchy()) {
      e.stopped = true;
      continue;
    }
    RoutineWait& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::FixedStep:
        ready = fixedStep;
        break;
      case RoutineWait::Kind::None:
        ready = !fixedStep;
        break;
      case RoutineWait::Kind::ScaledUntil:
        ready = !fixedStep && time_.time + kTimeEpsilon >= w.until;
        break;
      case RoutineWait::Kind::UnscaledUntil:
        ready = !fixedStep && time_.unscaledTime + kTimeEpsilon >= w.until;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = !fixedStep && time_.frameCount > w.frame;
        break;
      case RoutineWait::Kind::Until:
        ready = !fixedStep && w.condition();
        break;
      case RoutineWait::Kind::While:
        ready = !fixedStep && !w.condition();
        break;
      case RoutineWait::Kind::Routine: {
        if (fixedStep) break;
        ready = true;
        for (auto& other : routines_)
          if (other.id == w.other.id && !other.stopped) ready = false;
        break;
      }
    }
    if (ready) ResumeRoutine(i);
  }
  SweepRoutines();
}

// Frees the frames of stopped routines. If one is still on the stack, the whole sweep is put off
// to a later call.
void World::SweepRoutines() {
  for (auto& e : routines_)
    if (e.running) return;  // never free a frame that is on the stack
  for (auto& e : routines_) {
    if (!e.stopped && !e.ownerLife->alive) e.stopped = true;
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& e) { return !e.handle; }),
                  routines_.end());
}

void World::StopRoutine(RoutineHandle h) {
  if (!h) return;
  // Only marks it. A routine may stop itself this way: it runs on to its next wait and is not
  // resumed after that.
  for (auto& e : routines_)
    if (e.id == h.id) e.stopped = true;
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner == &owner) e.stopped = true;
}

std::size_t World::RoutineCount() const {
  std::size_t n = 0;
  for (auto& e : routines_)
    if (!e.stopped) ++n;
  return n;
}

// ---- delayed calls ----

void World::ScheduleInvoke(Component& owner, std::string_view name, float delay, float rate) {
  if (!owner.HasCallable(name)) {
    log_.Warning("Trying to Invoke method: " + owner.TypeName() + "." + std::string(name) +
                 " couldn't be called.");
    return;
  }
  invokes_.push_back({&owner, owner.lifeToken(), std::string(name),
                      time_.time + static_cast<double>(delay), rate, nextInvokeSeq_++});
}

void World::CancelInvokes(const Component& owner, std::string_view name, bool all) {
  for (auto& e : invokes_)
    if (e.owner == &owner && (all || e.name == name)) e.cancelled = true;
}

bool World::IsInvoking(const Component& owner, std::string_view name, bool any) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == &owner && (any || e.name == name)) return true;
  return false;
}

void World::RunInvokes() {
  // Kept storage (this runs once a frame, never inside itself): a frame with calls due
  // allocates nothing once warm.
  std::vector<DueInvoke>& due = dueInvokes_;
  due.clear();
  for (auto& e : invokes_)
    if (!e.cancelled && e.ownerLife->alive && time_.time + kTimeEpsilon >= e.due)
      due.push_back({e.due, e.seq});
  std::sort(due.begin(), due.end(), [](const DueInvoke& a, const DueInvoke& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const DueInvoke& d : due) {
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> life;
    std::string& name = invokeName_;
    for (auto& e : invokes_) {
      if (e.seq != d.seq) continue;
      if (e.cancelled || !e.ownerLife->alive) break;
      owner = e.owner;
      life = e.ownerLife;
      name = e.name;
      if (e.rate > 0) {
        e.due += e.rate;
      } else {
        e.cancelled = true;
      }
      break;
    }
    if (owner && life->alive) owner->CallByName(name);
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(),
                     [](const InvokeEntry& e) { return e.cancelled || !e.ownerLife->alive; }),
      invokes_.end());
}

}  // namespace engine
