#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {

class Random;
class Resources;
class SceneManager;
class TweenSystem;
class ComponentRegistry;

// What the world calls once per fixed step after the components' FixedUpdate:
// simulate, write moved bodies back to transforms, then deliver trigger calls.
class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  virtual void Step(float dt) = 0;
};

// Owns every object and runs the frame. Phase order (one place, on purpose):
//   1. clocks advance; the outside SDKs' results due by now are delivered (after
//      the frame's scripted input, before anything of the game runs, so a result
//      is seen by the whole frame); then the start-of-frame hooks (the interface's
//      input: clicks fire and a press on a button is claimed before any gameplay step).
//      While the app is in the background the frame ends here (after the
//      end-of-frame hooks): no component, physics, routine, delayed-call or
//      tween step runs and scaled time stands still;
//   2. first-frame steps of components whose creation step ran before this frame;
//   3. fixed physics steps from the accumulator: FixedUpdate, simulate, triggers
//      (before Update, so gameplay sees this frame's contacts);
//   4. Update;
//   5. delayed calls, then routines (they resume after the frame's Update, so a
//      wait started in Update cannot fire in the same frame);
//   6. tweens (after gameplay wrote this frame's targets);
//   7. LateUpdate (followers such as cameras read final placements);
//   8. destroy queue, then a pending scene load (nothing dies mid-iteration).
// Then, only for a frame that is drawn, whoever draws it calls PrepareToDraw (the
// renderer does): what only the picture reads is built from the frame's final state.
class World {
 public:
  // `services` outlives the world; without one the world has its own empty set.
  explicit World(Services* services = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game code runs in; set by the constructor, cleared by the destructor.
  static World* Current();

  // --- objects ---
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame, children included.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Removes at once: used by scene loads and at shutdown.
  void DestroyImmediate(GameObject& object);
  void KeepAcrossLoads(GameObject& object);
  bool IsKeptAcrossLoads(const GameObject& object) const;
  void DestroyAllExceptKept();
  void DestroyAll();
  std::vector<GameObject*> RootObjects() const;
  GameObject* FindByPath(std::string_view path) const;  // "Canvas/HUD/Fill" among active-or-not roots

  template <class T>
  T* FindFirstActive() const {
    for (Component* c : components_)
      if (auto* match = dynamic_cast<T*>(c); match && !c->isDestroyed() && c->gameObject().activeInHierarchy())
        return match;
    return nullptr;
  }

  // The active and enabled components of exactly type T that enlisted themselves, in
  // creation order (the order a walk of the scene meets them in): no walk needed. Do not
  // enable or disable components of that type while going through it.
  template <class T>
  class RosterView {
   public:
    explicit RosterView(const std::vector<Component*>* list) : list_(list) {}
    struct Iterator {
      std::vector<Component*>::const_iterator at;
      T* operator*() const { return static_cast<T*>(*at); }
      Iterator& operator++() { return ++at, *this; }
      bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    Iterator begin() const { return {list_ ? list_->begin() : Empty().begin()}; }
    Iterator end() const { return {list_ ? list_->end() : Empty().end()}; }
    bool empty() const { return !list_ || list_->empty(); }

   private:
    static const std::vector<Component*>& Empty() {
      static const std::vector<Component*> none;
      return none;
    }
    const std::vector<Component*>* list_;
  };
  template <class T>
  RosterView<T> Roster() const {
    auto it = rosters_.find(std::type_index(typeid(T)));
    return RosterView<T>(it == rosters_.end() ? nullptr : &it->second);
  }

  // The first component on T's roster that is not on its way out.
  template <class T>
  T* FirstOnRoster() const {
    for (T* c : Roster<T>())
      if (!c->isDestroyed()) return c;
    return nullptr;
  }

  // Creation steps of a batch created together (a template instance): all
  // objects and components exist before the first Awake runs.
  void BeginBatch();
  void EndBatch();

  // --- frame ---
  // One frame at the given unscaled clock (seconds since start; the first frame's delta is 0).
  void RunFrame(double unscaledNow);
  // The phase before a frame is drawn, called by whoever draws it (the renderer does, first):
  // the components that enlisted for drawing build what only the picture reads, in creation
  // order. Frames nobody draws (`run`, the bench, autoplay) never pay for it; a component
  // that moved twice between drawn frames builds once.
  void PrepareToDraw();
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // Every write of the time scale goes here, so the trace sees it.
  void SetTimeScale(float scale);
  bool paused() const { return services_->app.inBackground(); }

  // --- routines and delayed calls ---
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(RoutineId id) const;
  void InvokeLater(Component& owner, std::string method, float delaySeconds);
  void CancelInvokesOf(const Component& owner);

  // --- services (owned elsewhere, set up by the application or a test) ---
  Services& services() const { return *services_; }
  Random* random = nullptr;
  Resources* resources = nullptr;
  PhysicsBackend* physics = nullptr;
  const ComponentRegistry* registry = nullptr;
  std::string dataDirectory;  // the persistent data folder (settings.sqlite and every file the game writes)
  SceneManager& scenes() { return *scenes_; }
  TweenSystem& tweens() { return *tweens_; }

  // Called right after the clocks advance (the interface's input).
  std::vector<std::function<void()>> startOfFrameHooks;
  // Called at the very end of every frame (the trace's per-frame records).
  std::vector<std::function<void()>> endOfFrameHooks;

  // Bumped by every change of what is in the scene and how it hangs together: an object
  // created, re-parented, activated, deactivated or destroyed, a component added, enabled,
  // disabled or destroyed. What is gathered from the hierarchy (the interface layout)
  // is gathered again only when this moved. No two worlds of a process share a version, so a
  // kept gathering cannot mistake a new world at a freed one's address for the old one.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  static uint64_t NextHierarchyVersion();

  // Internal lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnLeavingParent(GameObject& object);  // before it is taken from its parent (re-parented)
  void RefreshActivation(GameObject& object);
  void RefreshComponent(Component& component);

 private:
  struct RunningRoutine;
  struct PendingInvoke;

  // A change of the hierarchy at `object`: a new hierarchyVersion, taken by it and every parent.
  void NoteHierarchyChange(GameObject& object);
  void RunStarts();
  void RunFixedSteps();
  void RunInvokes();
  void RunRoutines();
  void FlushDestroyQueue();
  void DestroyNow(GameObject& object);
  void CompactComponents();
  void DeliverDisable(Component& component);
  // The components that may have `step` (a Component step bit), in creation order, into `phase_`.
  const std::vector<Component*>& PhaseSnapshot(uint8_t step);
  // Calls `call` on each started, active and enabled one of them.
  template <class Call>
  void RunPhase(uint8_t step, Call call);
  void ResumeRoutine(RunningRoutine& routine);
  void QueueDestroyRecursive(GameObject& object);
  uint64_t NextFrameNumber() const;

  std::unique_ptr<Services> ownServices_;  // only when none was handed in
  Services* services_;
  Time time_;
  double fixedAccumulator_ = 0.0;
  uint64_t nextObjectId_ = 1;
  uint64_t nextComponentIndex_ = 1;
  uint64_t hierarchyVersion_ = NextHierarchyVersion();
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; compacted after destruction
  // Per step (FixedUpdate, Update, LateUpdate), the components that have it of their own or were not yet
  // called, in creation order; one that left a step is taken off its list at that step's next phase.
  std::vector<Component*> stepped_[3];
  uint8_t leftSteps_ = 0;          // the steps some component left since their lists were last cleaned
  std::vector<Component*> phase_;  // one phase's snapshot, reused every phase
  std::unordered_map<std::type_index, std::vector<Component*>> rosters_;
  std::vector<Component*> drawn_;  // active and enabled components that enlisted for drawing, in creation order
  bool componentsDirty_ = false;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int batchDepth_ = 0;
  int destroyDepth_ = 0;
  bool firstFrame_ = true;
  bool inFrame_ = false;  // inside RunFrame
  std::vector<std::shared_ptr<GameObject>> graveyard_;
  std::vector<Ref<GameObject>> batchObjects_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<PendingInvoke> invokes_;
  RoutineId nextRoutineId_ = 1;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TweenSystem> tweens_;
};

}  // namespace engine
