#pragma once
// The world: owns every scene object, the clocks, routines, delayed calls, scenes, templates,
// the logger, the random generator and the platform services of one running game. One world
// per thread: World::Current() is thread-local, and so is all per-world static state
// (WorldLocal), so worlds on different threads share nothing.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/platform/app_info.h"
#include "engine/platform/log.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/random.h"
#include "engine/time/time.h"

namespace engine {

class PreferenceStore;
class AssetStore;
class UrlOpener;

/// A subsystem stepped by the world at fixed points of the frame (UI events, physics, tweens,
/// rendering, audio). Systems are world services that also derive from this.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Frame step 1: platform events.
  virtual void OnInput(World&) {}
  /// Inside every fixed step, after the components' fixed update.
  virtual void OnFixedStep(World&, float /*dt*/) {}
  /// Frame step 5, before late update.
  virtual void OnTweens(World&) {}
  /// Frame step 5, after late update.
  virtual void OnRender(World&) {}
  virtual void OnAudio(World&) {}
  /// An object is being destroyed (its hooks have run); drop anything that refers to it.
  virtual void OnObjectDestroyed(SceneObject&) {}
  /// An object (with what lies below it) is becoming active in the hierarchy; the hooks of
  /// its components run after this.
  virtual void OnObjectActivating(SceneObject&) {}
  /// While the application is in the background and its frames are not stepped
  /// (World::StepSuspended): work that must go on, such as uploads.
  virtual void OnSuspended(World&) {}
  /// Order among systems of the same step; lower first.
  virtual int SystemOrder() const { return 0; }
};

/// How far in from each edge of the screen, in its pixels, the display is covered or cut
/// away (a notch, rounded corners, a home bar): controls belong inside, the picture may go
/// under. All zero on a window or offscreen target.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

/// The display the world draws to (a window, an offscreen target, or none at all).
struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160;
  /// The safe area is the screen less these.
  ScreenInsets safeInsets;
};

struct WorldOptions {
  std::uint64_t seed = 1;
  std::filesystem::path persistentDataPath;  // empty: AppInfo's default for productName
  std::filesystem::path dataPath;            // empty: AppInfo::DefaultContentPath()
  std::string productName;                   // empty: AppInfo's neutral default
  std::string identifier;                    // empty: AppInfo's neutral default
  bool isEditor = false;
  bool logToStderr = false;
};

/// A background scene load whose activation may be held back.
class SceneLoad {
 public:
  /// 0..0.9 while loading; stays at 0.9 until activation is allowed; 1 once done.
  float progress() const { return progress_; }
  /// The scene has been activated.
  bool isDone() const { return done_; }
  /// While false, the load stops at 0.9 and the old scenes stay.
  bool allowSceneActivation = true;
  /// The scene being loaded.
  const std::string& sceneName() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  float progress_ = 0;
  int framesLoaded_ = 0;
  bool done_ = false;
};

using TemplateBuilder = std::function<SceneObject&(World&)>;
using SceneBuilder = std::function<void(World&)>;

namespace detail {
/// A number of its own for each service type, counted from 0 in the order first asked for.
std::size_t NextServiceId();
template <class T>
std::size_t ServiceId() {
  static const std::size_t id = NextServiceId();
  return id;
}
}  // namespace detail

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world current on this thread (the most recently constructed one, or the one a
  /// Scope made current); nullptr when none.
  static World* Current();
  /// Current(), which must be set (asserts otherwise).
  static World& Get();
  /// Makes a world current on this thread for its lifetime.
  class Scope {
   public:
    explicit Scope(World& w);
    ~Scope();

   private:
    World* previous_;
  };

  // ---- objects ----
  /// Creates an active object at the root (or under `parent`) in the active scene.
  SceneObject& CreateObject(std::string name, Node* parent = nullptr);
  /// Marks the object (and everything below it) destroyed now; hooks run and memory is freed
  /// at the end of the frame.
  void Destroy(SceneObject& object);
  /// Marks the component destroyed now; its object stays. Already destroyed: nothing.
  void Destroy(Component& component);
  /// Runs the destruction hooks now (memory is still released at the end of the frame).
  void DestroyImmediate(SceneObject& object);
  /// Moves the object to the root and keeps it across scene loads.
  void KeepAcrossScenes(SceneObject& object);

  /// Registers (or replaces) the builder of a named template.
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  /// Builds the template's whole tree, then runs the new components' hooks in execution
  /// order, all before returning. Unknown name: error line, nullptr.
  SceneObject* Instantiate(std::string_view templateName, Node* parent = nullptr);
  /// Runs `build` as one batch: objects made inside get their hooks once it returns.
  void BuildBatch(const std::function<void()>& build);

  // ---- scenes ----
  /// Registers (or replaces) the builder of a named scene.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Replaces the loaded scenes (kept objects survive). Inside a frame, or from a component
  /// hook or a build outside one, it happens at the end of the (next) frame; otherwise at once.
  /// Ignored while the world is torn down. Unknown name: error line, nothing changes.
  void LoadScene(std::string_view name);
  /// Loads in the background; activation waits for `allowSceneActivation`.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  /// The scene loaded last (empty before any).
  const std::string& activeSceneName() const { return activeScene_; }

  // ---- finding ----
  /// The first component of type T on an active object, in creation order. Sees components
  /// of a scene being loaded before their creation hook ran.
  template <class T>
  T* FindFirstOfType() const {
    for (const TypeMatch& m : MatchesOf<T>()) {
      if (!Visible(m, false)) continue;
      return static_cast<T*>(m.cast);
    }
    return nullptr;
  }
  /// Every such component in creation order; inactive objects only when asked for.
  template <class T>
  std::vector<T*> FindAllOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypeMatch& m : MatchesOf<T>())
      if (Visible(m, includeInactive)) out.push_back(static_cast<T*>(m.cast));
    return out;
  }
  /// Calls `f(T&)` for what FindAllOfType would list, in the same order, without making the
  /// list; `f` must not add components or free memory (the matches are walked in place).
  template <class T, class F>
  void ForEachOfType(F&& f, bool includeInactive = false) const {
    for (const TypeMatch& m : MatchesOf<T>())
      if (Visible(m, includeInactive)) f(*static_cast<T*>(m.cast));
  }
  /// Changes whenever an object is made or a component added (and when memory is released):
  /// a search that found nothing need not be repeated while it stays the same.
  std::uint64_t contentVersion() const { return structureVersion_; }
  /// Changes whenever an object's own switch or a parent link changes.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  /// Changes whenever something a UI layout reads may have changed: a rectangle's own values,
  /// the local position of a node watched for layout (Node::WatchForLayout), or an object's
  /// own switch. A layout pass that found everything in place need not run again while this,
  /// the content and parent versions and the screen stay the same.
  std::uint64_t layoutVersion() const { return layoutVersion_; }
  /// Moves layoutVersion and remembers `where` it happened, so that a layout pass can lay out
  /// again only the canvases that hold such places.
  void NoteLayoutChange(const Node& where) {
    ++layoutVersion_;
    if (layoutNoteCount_ > 0 && layoutNotes_[layoutNoteCount_ - 1] == &where) return;
    if (layoutNoteCount_ < kLayoutNotes)
      layoutNotes_[layoutNoteCount_++] = &where;
    else
      layoutNotesOverflowed_ = true;
  }
  /// The places noted since ClearLayoutNotes, each once or more (valid while the content
  /// version stays the same: a node is freed only after it moves).
  std::span<const Node* const> layoutNotes() const { return {layoutNotes_, layoutNoteCount_}; }
  /// More places were noted than the list keeps: count everything as changed.
  bool layoutNotesOverflowed() const { return layoutNotesOverflowed_; }
  void ClearLayoutNotes() { layoutNoteCount_ = 0, layoutNotesOverflowed_ = false; }
  /// Changes whenever a parent link changes.
  std::uint64_t parentVersion() const { return parentVersion_; }
  /// The first active object with this name.
  SceneObject* FindObject(std::string_view name) const;
  /// Live root objects in creation order.
  std::vector<SceneObject*> Roots() const;
  /// Calls `visit(root)` on each live root object in creation order until it returns non-null,
  /// and returns that (a lookup that makes no list). `visit` must not make or free objects.
  template <class Visit>
  SceneObject* FindInRoots(Visit&& visit) const {
    for (const auto& o : objects_)
      if (o->IsAlive() && !o->node().parent())
        if (SceneObject* found = visit(*o)) return found;
    return nullptr;
  }
  /// Live objects, active or not.
  std::size_t ObjectCount() const;

  // ---- time and stepping ----
  /// The clocks (scaled and unscaled time, time scale, fixed step).
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  /// Runs one frame that lasted `unscaledDt` real seconds.
  void Step(float unscaledDt);
  /// Runs frames of `frameDt` until `seconds` of real time have passed.
  void Advance(double seconds, float frameDt = 1.0f / 60.0f);
  /// A Step is running.
  bool inFrame() const { return inFrame_; }

  // ---- application ----
  /// The application goes to the background (true) or returns (false).
  void SetApplicationPaused(bool paused);
  /// In the background, instead of Step: the game does not advance, but the main-thread queue
  /// (answers of requests in flight) is drained and the systems' OnSuspended runs.
  void StepSuspended();
  /// Quitting: every component's OnApplicationQuit runs; the host should stop stepping.
  void Quit();
  /// Quit() has been called.
  bool quitRequested() const { return quitRequested_; }

  // ---- platform services ----
  /// The world's log lines (one switch turns them all off).
  Logger& log() { return log_; }
  /// The one seeded generator of the world.
  Random& random() { return random_; }
  /// The display's size in pixels.
  Screen& screen() { return screen_; }
  /// What the application is and where it runs (paths, editor flag, product name).
  AppInfo& app() { return app_; }
  const AppInfo& app() const { return app_; }
  /// Opened lazily in the persistent data folder.
  PreferenceStore& prefs();
  /// The data assets, read from the data folder.
  AssetStore& assets();
  /// Opens addresses (store pages, links).
  UrlOpener& urls();
  /// Where other threads post work to run on the world's thread between frames.
  const std::shared_ptr<MainThreadQueue>& mainThread() { return queue_; }

  /// A per-world service of type T, created on first use (T(World&) or T()). Services that
  /// derive from WorldSystem are stepped by the frame.
  template <class T>
  T& Service() {
    // By the type's own number first: the frame asks for services many times over, and a
    // lookup by type_index hashes the type's name.
    const std::size_t id = detail::ServiceId<T>();
    if (id < serviceSlots_.size() && serviceSlots_[id]) return *static_cast<T*>(serviceSlots_[id]);
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) {
      RememberService(id, it->second.ptr.get());
      return *static_cast<T*>(it->second.ptr.get());
    }
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&>) {
      made = std::make_unique<T>(*this);
    } else {
      made = std::make_unique<T>();
    }
    T& ref = *made;
    AddService(std::type_index(typeid(T)),
               ServicePtr(made.release(), [](void* p) { delete static_cast<T*>(p); }),
               AsSystem(&ref));
    RememberService(id, &ref);
    return ref;
  }
  /// The service of type T if it was made, else nullptr (never creates one).
  template <class T>
  T* FindService() {
    const std::size_t id = detail::ServiceId<T>();
    if (id < serviceSlots_.size() && serviceSlots_[id]) return static_cast<T*>(serviceSlots_[id]);
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) return nullptr;
    RememberService(id, it->second.ptr.get());
    return static_cast<T*>(it->second.ptr.get());
  }

  /// Slot storage behind WorldLocal.
  void* LocalSlot(std::size_t id, void* (*make)(), void (*destroy)(void*));

  /// Raised whenever an object's own active flag changes (observers: the trace, tools).
  Event<SceneObject&, bool> activeSelfChanged;
  /// Raised when a scene starts replacing the loaded ones, with its name: the old scene is
  /// gone and the new one's builder is about to run, so objects a handler makes belong to the
  /// new scene and wake with it (observers: the trace, tools).
  Event<const std::string&> sceneStarting;

  /// Routines the world still holds (running or waiting); 0 once their owners are gone.
  std::size_t RoutineCount() const;

 private:
  // Entry points behind Component's and SceneObject's own operations (AddComponent, SetActive,
  // enabled, StartRoutine, Invoke...): callers go through those, which check their arguments.
  friend class Component;
  void OnComponentAttached(Component& c);
  void SetObjectActive(SceneObject& o, bool active);
  /// Runs the hooks of a subtree whose activity in the hierarchy just changed.
  void ApplyActivation(SceneObject& root, bool nowActive);
  void SetComponentEnabled(Component& c, bool on);
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(const Component& owner);
  void ScheduleInvoke(Component& owner, std::string_view name, float delay, float rate);
  void CancelInvokes(const Component& owner, std::string_view name, bool all);
  bool IsInvoking(const Component& owner, std::string_view name, bool any) const;

  using ServicePtr = std::unique_ptr<void, void (*)(void*)>;
  struct ServiceEntry {
    ServicePtr ptr;
    WorldSystem* system;
  };
  template <class T>
  static WorldSystem* AsSystem(T* p) {
    if constexpr (std::is_base_of_v<WorldSystem, T>) {
      return p;
    } else {
      return nullptr;
    }
  }
  void AddService(std::type_index type, ServicePtr ptr, WorldSystem* system);
  void RememberService(std::size_t id, void* service) {
    if (id >= serviceSlots_.size()) serviceSlots_.resize(id + 1, nullptr);
    serviceSlots_[id] = service;
  }
  std::shared_ptr<const std::vector<WorldSystem*>> SystemsSnapshot() const;

  struct RoutineEntry {
    std::uint64_t id;
    Routine::Handle handle;
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    bool running = false;
    bool stopped = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    double due;
    float rate;  // > 0: repeating
    std::uint64_t seq;
    bool cancelled = false;
  };
  struct Slot {
    void* ptr = nullptr;
    void (*destroy)(void*) = nullptr;
  };

  void BeginBatch();
  void EndBatch();
  void RunCreationHooks(std::vector<Component*>& comps);
  void ActivateComponent(Component& c);    // creation (once) and enable when due
  void DeactivateComponent(Component& c);  // disable when enabled
  void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out);
  void DestroyNow(SceneObject& o);
  void DestroyComponentNow(Component& c);
  void FlushDestroyed();
  void RunStarts();
  void RunRoutines(bool fixedStep);
  void ResumeRoutine(std::size_t index);
  void RunInvokes();
  void SweepRoutines();
  void DoLoadScene(const std::string& name);
  void AdvanceSceneLoads();
  template <class F>
  void ForEachOrdered(const std::vector<Component*>& list, F&& f);
  /// Drops from the frame's lists what `gone` says is about to be freed.
  template <class P>
  void PruneLists(P&& gone);

  WorldOptions options_;
  Time time_;
  Logger log_;
  Random random_;
  AppInfo app_;
  Screen screen_;
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<UrlOpener> urls_;

  // Searches by type run every frame (cameras, canvases, particles), so each type's matches
  // are remembered until a component is added or memory is released. Liveness and activation
  // are checked per query, since they change without touching the lists.
  struct TypeMatch {
    const Component* component;
    void* cast;  // the component as the queried type (multiple inheritance may move it)
  };
  struct TypeMatches {
    std::uint64_t version = 0;
    std::vector<TypeMatch> list;
  };
  template <class T>
  const std::vector<TypeMatch>& MatchesOf() const {
    TypeMatches& m = typeMatches_[std::type_index(typeid(T))];
    if (m.version != structureVersion_) {
      m.list.clear();
      for (auto& o : objects_)
        for (auto& c : o->components())
          if (auto* t = detail::CastComponent<T>(c.get())) m.list.push_back({c.get(), t});
      m.version = structureVersion_;
    }
    return m.list;
  }
  static bool Visible(const TypeMatch& m, bool includeInactive);
  mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
  std::uint64_t structureVersion_ = 1;  // bumped when an object or component is added or freed
  // Bumped whenever an object's own switch or a parent link changes, so that objects can keep
  // their activeInHierarchy answer between such changes (the frame asks for every component).
  friend class Node;
  friend class SceneObject;
  std::uint64_t hierarchyVersion_ = 1;
  std::uint64_t transformVersion_ = 1;  // bumped whenever a node moves or changes parent
  std::uint64_t layoutVersion_ = 1;
  std::uint64_t parentVersion_ = 1;
  // A fixed list, so that noting a change never allocates; a busy frame overflows it into
  // "everything changed", which is what a pass without the list would assume.
  static constexpr std::size_t kLayoutNotes = 32;
  const Node* layoutNotes_[kLayoutNotes] = {};
  std::size_t layoutNoteCount_ = 0;
  bool layoutNotesOverflowed_ = false;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Component*> ordered_;                    // by (execution order, creation)
  // In the same order: the components that may have each per-frame hook, and the ones whose
  // OnStart has not run yet, so that a frame walks only those.
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, unstarted_;
  std::vector<Component*> scratch_;
  std::vector<SceneObject*> activationObjects_;  // ApplyActivation's stacks
  std::vector<Component*> activationComponents_;
  // The start pass looks at every component that has not started, and most of them wait on
  // hidden objects or are switched off, frame after frame. A component can only become
  // startable when it is added, its creation hook runs, it is switched on (each bumps
  // startsVersion_) or an object is shown or re-parented (hierarchyVersion_), so a pass that
  // started nothing need not be repeated until one of them moves.
  std::uint64_t startsVersion_ = 1;
  std::uint64_t idleStartsVersion_ = 0, idleHierarchyVersion_ = 0;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  bool needsFlush_ = false;

  int batchDepth_ = 0;
  std::vector<Component*> batchComponents_;
  std::vector<SceneObject*> batchObjects_;

  std::unordered_map<std::string, TemplateBuilder> templates_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_ = "Untitled";
  std::string buildingScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;

  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  struct DueInvoke {
    double due;
    std::uint64_t seq;
  };
  std::vector<DueInvoke> dueInvokes_;  // RunInvokes' storage
  std::string invokeName_;
  std::uint64_t nextInvokeSeq_ = 1;

  std::unordered_map<std::type_index, ServiceEntry> services_;
  std::vector<void*> serviceSlots_;  // by detail::ServiceId: the services found or made so far
  std::vector<std::type_index> serviceOrder_;
  std::shared_ptr<const std::vector<WorldSystem*>> systems_ =
      std::make_shared<const std::vector<WorldSystem*>>();
  std::vector<Slot> slots_;

  std::uint64_t nextObjectId_ = 1;
  std::uint64_t nextComponentSeq_ = 1;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  int hookDepth_ = 0;  // creation, enable, disable, destroy, pause and quit hooks under way
  bool tearingDown_ = false;
  bool quitRequested_ = false;
  World* previousCurrent_ = nullptr;
};

namespace detail {
std::size_t NextWorldLocalId();
}

/// Static state that belongs to the current world: each world (hence each thread) has its own
/// T, created on first access. Use for singleton instances and global event lists.
template <class T>
class WorldLocal {
 public:
  WorldLocal() : id_(detail::NextWorldLocalId()) {}
  T& get() const {
    return *static_cast<T*>(World::Get().LocalSlot(
        id_, [] { return static_cast<void*>(new T()); },
        [](void* p) { delete static_cast<T*>(p); }));
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }

 private:
  std::size_t id_;
};

}  // namespace engine
