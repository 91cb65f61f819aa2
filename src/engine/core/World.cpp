/*
 * Runs the frame and the life of every object in a scene. Objects are held by shared pointers,
 * while the step lists, rosters and draw list hold raw component pointers, so a component must
 * leave those lists before it is freed. RefreshComponent turns state into Awake, OnEnable and
 * OnDisable and queues Start; RunFrame then walks a snapshot of each phase. Destroy only marks and
 * queues, and FlushDestroyQueue does the removal once no phase is iterating.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/automation/Trace.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The counter is raised before it is returned, so the first version is 1 and 0 never names a
// state.
uint64_t World::NextHierarchyVersion() {
  static uint64_t last = 0;  // worlds live on one thread
  return ++last;
}

namespace {
World* gCurrent = nullptr;
// Slack for rounding in summed times: without it a step or wait that falls short by a hair would
// slip a whole frame.
constexpr double kTimeEpsilon = 1e-6;

// Sorts a list that is mostly ascending runs: merged run by run while they are few, sorted otherwise.
template <class T>
void SortFewRuns(std::vector<T>& list) {
  // Eight descents mean nine runs, which are still merged; a ninth descent ends the count early
  // and picks the full sort.
  constexpr size_t kMostRuns = 8;
  size_t descents = 0;
  for (size_t i = 1; i < list.size() && descents <= kMostRuns; ++i) descents += list[i] < list[i - 1];
  if (descents > kMostRuns) return std::sort(list.begin(), list.end());
  // Everything before runEnd is sorted already. For 1 4 7 2 9 the first pass merges an empty front
  // with 1 4 7, the second merges in 2 9 and gives 1 2 4 7 9.
  for (auto runEnd = list.begin(); runEnd != list.end();) {
    const auto next = std::is_sorted_until(runEnd, list.end());
    std::inplace_merge(list.begin(), runEnd, next);
    runEnd = next;
  }
}

// A component enabled again returns to its old place instead of the end: index 4 put into 2, 5, 9
// lands before 5. The list must already be in creation order for the search to hold.
void InsertInCreationOrder(std::vector<Component*>& list, Component& c) {
  list.insert(
      std::upper_bound(list.begin(), list.end(), &c,
                       [](const Component* a, const Component* b) { return a->creationIndex() < b->creationIndex(); }),
      &c);
}
}  // namespace

// Kept behind a unique_ptr, so references to it survive when a running routine starts another and
// routines_ grows. An empty handle marks an ended routine, whose entry stays until RunRoutines
// sweeps it out.
struct World::RunningRoutine {
  RoutineId id;
  Ref<Component> owner;
  Routine::Handle handle;
  // Scaled time at which the current wait began.
  double waitStart = 0.0;
  uint64_t resumeFrame = 0;  // the first frame whose routine phase may resume it
  // True while the body is on the call stack. A coroutine may only be destroyed while suspended,
  // so a stop in that time sets stopRequested and ResumeRoutine carries it out.
  bool executing = false;
  bool stopRequested = false;
};

struct World::PendingInvoke {
  Ref<Component> owner;
  std::function<void(Component&)> call;
  // In scaled time, so a time scale of 0 holds the call back.
  double due;
  uint64_t firstFrame;  // the first frame that may run it
};

// The services are set up first because services_ may point into ownServices_; this leans on the
// order in which the header declares the members.
World::World(Services* services)
    : ownServices_(services ? nullptr : std::make_unique<Services>()),
      services_(services ? services : ownServices_.get()),
      scenes_(std::make_unique<SceneManager>(*this)),
      tweens_(std::make_unique<TweenSystem>()) {
  gCurrent = this;
}

// Objects go first, while services, scenes and tweens still exist for their OnDisable and
// OnDestroy. A coroutine handle does not free its frame by itself, so those left over are
// destroyed by hand.
World::~World() {
  DestroyAll();
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  // A world built later may have taken the place already; it must not be cleared then.
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() {
  return gCurrent;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
  // The Transform is wired up by hand rather than through OnComponentAttached, so it gets no
  // creation index here and enters no step list.
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->id_ = nextObjectId_++;
  auto transform = std::make_shared<Transform>();
  transform->object_ = object.get();
  object->transform_ = transform.get();
  object->components_.push_back(transform);
  objects_.push_back(object);
  if (parent) {
    transform->parent_ = parent;
    parent->children_.push_back(transform.get());
    object->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  // Noted after the parent link is set, so that the new parents are stamped too.
  NoteHierarchyChange(*object);
  if (batchDepth_ > 0) batchObjects_.push_back(object.get());
  return *object;
}

// The index comes first because rosters, the draw list and the start order all sort by it. It is
// the highest so far, so appending keeps the step lists in creation order.
void World::OnComponentAttached(Component& component) {
  component.creationIndex_ = nextComponentIndex_++;
  NoteHierarchyChange(*component.object_);
  components_.push_back(&component);
  for (std::vector<Component*>& list : stepped_) list.push_back(&component);
  if (batchDepth_ == 0) RefreshComponent(component);
}

void World::BeginBatch() {
  ++batchDepth_;
}

// Batches nest; only the outermost end runs the creation steps.
void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Creation steps in creation order, now that every object of the batch exists.
  auto batch = std::move(batchObjects_);
  // The list is emptied before any creation step runs, so a batch opened by an Awake collects into
  // a fresh one.
  batchObjects_.clear();
  for (auto& ref : batch) {
    GameObject* object = ref.get();
    if (!object || object->destroyQueued_) continue;
    auto components = object->components_;  // a creation step may add components
    for (auto& c : components) RefreshComponent(*c);
  }
}

// Stamps the object and its parents up to the root, and leaves siblings alone: a change at C in
// A/B/C marks C, B and A. Comparing one object's subtreeVersion_ therefore covers everything below
// it.
void World::NoteHierarchyChange(GameObject& object) {
  hierarchyVersion_ = NextHierarchyVersion();
  for (Transform* t = object.transform_; t; t = t->parent_) t->gameObject().subtreeVersion_ = hierarchyVersion_;
}

// The old parents can only be reached while the link still stands; a root has none to stamp.
void World::OnLeavingParent(GameObject& object) {
  if (Transform* parent = object.transform_->parent_) NoteHierarchyChange(parent->gameObject());
}

void World::RefreshActivation(GameObject& object) {
  NoteHierarchyChange(object);  // activated, deactivated or re-parented
  if (batchDepth_ > 0) return;
  // Components and children are walked as copies because the callbacks may add, remove or
  // re-parent. The object's own components come before its children's.
  auto components = object.components_;
  for (auto& c : components) RefreshComponent(*c);
  auto children = object.transform_->children_;
  for (Transform* child : children) RefreshActivation(child->gameObject());
}

// Compares the wanted state with what was already delivered (awoken_, enableDelivered_), so a
// repeated call with nothing changed sends no second Awake, OnEnable or OnDisable.
void World::RefreshComponent(Component& c) {
  NoteHierarchyChange(*c.object_);  // enabled, disabled or attached
  if (batchDepth_ > 0 || c.TypeName() == Transform::kTypeName) return;
  const bool active = !c.destroyQueued_ && c.object_->activeInHierarchy();
  if (active && !c.awoken_) {
    // Set before the call, so a refresh caused from within Awake does not run Awake again.
    c.awoken_ = true;
    c.Awake();
  }
  // Read after Awake, which may have changed it: a component that switches itself off there gets
  // no OnEnable.
  const bool shouldBeEnabled = active && c.enabled_ && !c.destroyQueued_;
  if (shouldBeEnabled && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    // Listed before OnEnable runs, so that code already finds the component on its roster. The key
    // is the dynamic type, which is why a roster holds exactly one type.
    if (c.enlisted_) InsertInCreationOrder(rosters_[std::type_index(typeid(c))], c);
    if (c.drawn_) InsertInCreationOrder(drawn_, c);
    c.OnEnable();
    // startQueued_ keeps a component toggled several times before its Start from queueing twice;
    // started_ keeps Start to one run.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else if (!shouldBeEnabled && c.enableDelivered_) {
    DeliverDisable(c);
  }
  // Routines stop when the object leaves the scene (enabled or not), never because the component is disabled.
  if (!c.object_->activeInHierarchy()) StopRoutinesOf(c);
}

// The flag and the lists are updated before OnDisable, so a refresh from inside it delivers
// nothing twice and the roster no longer shows the component.
void World::DeliverDisable(Component& c) {
  c.enableDelivered_ = false;
  if (c.enlisted_) std::erase(rosters_[std::type_index(typeid(c))], &c);
  if (c.drawn_) std::erase(drawn_, &c);
  c.OnDisable();
}

// Only marks; no callback runs here. Children are not queued themselves, since DestroyNow reaches
// them from the top object.
void World::QueueDestroyRecursive(GameObject& object) {
  NoteHierarchyChange(object);
  object.destroyQueued_ = true;
  for (auto& c : object.components_) c->destroyQueued_ = true;
  for (Transform* child : object.transform_->children_) QueueDestroyRecursive(child->gameObject());
}

void World::Destroy(GameObject& object) {
  if (object.destroyQueued_) return;
  QueueDestroyRecursive(object);
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  // An object cannot do without its Transform, so destroying that destroys the whole object.
  if (&component == component.object_->transform_) return Destroy(*component.object_);
  if (component.destroyQueued_) return;
  NoteHierarchyChange(*component.object_);
  component.destroyQueued_ = true;
  componentDestroyQueue_.push_back(&component);
}

// Children go before their parent. destroyDepth_ counts the nested calls, including those made
// from callbacks, and only the outermost one frees memory.
void World::DestroyNow(GameObject& object) {
  ++destroyDepth_;
  QueueDestroyRecursive(object);
  // A copy, because each child detaches itself from this list as it goes.
  auto children = object.transform_->children_;
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (auto& c : object.components_) {
    // OnDestroy goes only to a component that was awoken. Delayed calls are cancelled last, so one
    // scheduled in OnDisable or OnDestroy is dropped as well.
    if (c->enableDelivered_) DeliverDisable(*c);
    if (c->awoken_) c->OnDestroy();
    StopRoutinesOf(*c);
    CancelInvokesOf(*c);
  }
  object.transform_->DetachFromParent();
  object.RefreshActiveInHierarchy();  // a root now, as it is freed
  componentsDirty_ = true;
  // Freed only once the component list no longer points at it.
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  if (it != objects_.end()) {
    graveyard_.push_back(*it);
    objects_.erase(it);
  }
  // Compacting reads destroyQueued_ through the raw pointers, so it must come before the graveyard
  // lets the objects go. Doing it once per outermost call spares a pass for each child.
  if (--destroyDepth_ == 0) {
    CompactComponents();
    graveyard_.clear();
  }
}

void World::DestroyImmediate(GameObject& object) {
  DestroyNow(object);
}

void World::CompactComponents() {
  if (!componentsDirty_) return;
  // This also takes out components still waiting in componentDestroyQueue_; their later erase
  // simply finds nothing.
  std::erase_if(components_, [](Component* c) { return c->destroyQueued_; });
  for (std::vector<Component*>& list : stepped_) std::erase_if(list, [](Component* c) { return c->destroyQueued_; });
  componentsDirty_ = false;
}

// A list is cleaned only when some component left that step. The result is a copy because
// callbacks may append to the list, and phase_ is shared, so no phase may begin inside another.
const std::vector<Component*>& World::PhaseSnapshot(uint8_t step) {
  std::vector<Component*>& list = stepped_[step == Component::kFixedUpdateStep ? 0
                                           : step == Component::kUpdateStep    ? 1
                                                                               : 2];
  if (leftSteps_ & step) {
    std::erase_if(list, [step](Component* c) { return !(c->steps_ & step); });
    leftSteps_ &= ~step;
  }
  phase_.assign(list.begin(), list.end());
  return phase_;
}

template <class Call>
void World::RunPhase(uint8_t step, Call call) {
  // The snapshot holds raw pointers and relies on components staying allocated until the phase
  // ends, which is why Destroy only queues.
  for (Component* c : PhaseSnapshot(step)) {
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    call(*c);
    if (!(c->steps_ & step)) leftSteps_ |= step;  // it keeps the default: off its list next time
  }
}

void World::FlushDestroyQueue() {
  // Repeats until both queues are empty, since OnDisable and OnDestroy may queue more.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->enableDelivered_) DeliverDisable(*c);
      if (c->awoken_) c->OnDestroy();
      StopRoutinesOf(*c);
      CancelInvokesOf(*c);
      // The owner is fetched before its component goes. The raw lists are cleared first, because
      // the last erase gives up the object's hold on the component.
      GameObject& owner = *c->object_;
      std::erase(components_, c);
      for (std::vector<Component*>& list : stepped_) std::erase(list, c);
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
}

void World::KeepAcrossLoads(GameObject& object) {
  // The mark sits on the root, so keeping one child keeps its whole tree.
  object.transform_->root()->gameObject().keptAcrossLoads_ = true;
}

bool World::IsKeptAcrossLoads(const GameObject& object) const {
  return object.transform_->root()->gameObject().keptAcrossLoads_;
}

void World::DestroyAllExceptKept() {
  // RootObjects returns its own list, so DestroyNow may erase from objects_ during the loop.
  for (GameObject* root : RootObjects())
    if (!root->keptAcrossLoads_) DestroyNow(*root);
}

void World::DestroyAll() {
  for (GameObject* root : RootObjects()) DestroyNow(*root);
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform_->parent_) roots.push_back(o.get());
  return roots;
}

// "Canvas/HUD/Fill" splits into the root name "Canvas" and "HUD/Fill", which is searched below it.
// If a root of that name lacks the rest, the next one of the same name is tried. Roots queued for
// destruction are skipped.
GameObject* World::FindByPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform_->parent_ || o->destroyQueued_ || o->name != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform_->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// ---------------------------------------------------------------- frame

void World::RunFrame(double unscaledNow) {
  const float unscaledDelta = firstFrame_ ? 0.f : static_cast<float>(unscaledNow - time_.unscaledTime);
  firstFrame_ = false;
  inFrame_ = true;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime = unscaledNow;
  services_->dispatcher.Deliver(unscaledNow);  // may send the app to the background (a full-screen ad)
  // Tested after the delivery, which may have changed the answer. unscaledTime has already moved
  // on, so background frames do not pile up into one large delta later.
  if (paused()) {
    time_.deltaTime = 0.f;
    for (auto& hook : startOfFrameHooks) hook();
    for (auto& hook : endOfFrameHooks) hook();
    ++time_.frameCount;
    inFrame_ = false;
    return;
  }
  // The cap applies before the scale: a 2 s hitch with a maximum of 0.1 and a scale of 0.5 gives
  // 0.05.
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  // Saved because the fixed steps overwrite deltaTime; it is put back before Update.
  const float frameDelta = time_.deltaTime;

  for (auto& hook : startOfFrameHooks) hook();
  RunStarts();
  fixedAccumulator_ += frameDelta;
  RunFixedSteps();
  time_.deltaTime = frameDelta;

  // A snapshot: components added during Update start next frame.
  RunPhase(Component::kUpdateStep, [](Component& c) { c.Update(); });

  RunInvokes();
  RunRoutines();
  tweens_->Update(time_.deltaTime);

  RunPhase(Component::kLateUpdateStep, [](Component& c) { c.LateUpdate(); });

  FlushDestroyQueue();
  scenes_->ProcessPendingLoad();
  // A second flush, so that whatever the load queued for destruction goes in this frame too.
  FlushDestroyQueue();
  for (auto& hook : endOfFrameHooks) hook();
  // Raised after the hooks, which still see this frame's number. Between frames it is thus already
  // the number of the next frame, as NextFrameNumber expects.
  ++time_.frameCount;
  inFrame_ = false;
}

void World::PrepareToDraw() {
  // A snapshot, as for every phase; one that is switched off on the way is skipped.
  phase_.assign(drawn_.begin(), drawn_.end());
  for (Component* c : phase_)
    if (c->isActiveAndEnabled()) c->PrepareToDraw();
}

void World::SetTimeScale(float scale) {
  // The frame's delta is worked out once, early in RunFrame, so a change made after that shows
  // from the next frame on.
  time_.timeScale = scale;
  if (Trace* trace = services_->trace) trace->Write("time_scale", {{"value", scale}});
}

void World::RunStarts() {
  // Only components queued before this frame began; later ones start next frame.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  // Started in creation order. Components queue as they are made, so the queue is a few runs in
  // that order (a level's objects made in one go, and the odd one enabled again later): a few runs
  // are merged, in one pass each, where a sort of a level's thousand would take many. The queue's
  // own references guard against a Start destroying components later in it.
  std::vector<std::pair<uint64_t, size_t>> order;
  // Pairs compare by creation index first; the second number leads back to the queue entry.
  order.reserve(queue.size());
  for (size_t i = 0; i < queue.size(); ++i)
    if (const Component* c = queue[i].get()) order.emplace_back(c->creationIndex_, i);
  SortFewRuns(order);
  for (const auto& [index, position] : order) {
    Component* c = queue[position].get();
    if (!c) continue;
    // Cleared before the checks, so a component that is off right now can queue again when it is
    // next enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued at its next OnEnable
    c->started_ = true;
    c->Start();
  }
}

void World::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 stays for the next frame. The
  // slack may leave the accumulator a hair below zero, which the next frame makes up.
  while (fixedAccumulator_ + kTimeEpsilon >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    // Code in FixedUpdate that reads deltaTime gets the step length, not the frame's.
    time_.deltaTime = time_.fixedDeltaTime;
    RunPhase(Component::kFixedUpdateStep, [](Component& c) { c.FixedUpdate(); });
    if (physics) physics->Step(time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
}

// ---------------------------------------------------------------- routines and delayed calls

uint64_t World::NextFrameNumber() const {
  // A wait started during a frame never ends in that frame; one started between frames may end in the next.
  return inFrame_ ? time_.frameCount + 1 : time_.frameCount;
}

// Returns 0 when nothing was started; ids begin at 1, so 0 never names a routine. A body without a
// wait has already ended when its id is returned.
RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid() || owner.destroyQueued_) return 0;
  auto running = std::make_unique<RunningRoutine>();
  running->id = nextRoutineId_++;
  running->owner = &owner;
  running->handle = routine.Release();
  const RoutineId id = running->id;
  RunningRoutine& ref = *running;
  routines_.push_back(std::move(running));
  ResumeRoutine(ref);  // runs up to its first wait at once
  return id;
}

void World::ResumeRoutine(RunningRoutine& r) {
  r.executing = true;
  r.handle.resume();
  r.executing = false;
  auto& promise = r.handle.promise();
  // Rethrown only to read its message: a failing routine is logged and ended, and the frame goes
  // on.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Write(std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::Write("routine failed");
    }
    r.stopRequested = true;
  }
  // The body is suspended or finished here, so a stop asked for while it ran can now be carried
  // out.
  if (r.handle.done() || r.stopRequested) {
    r.handle.destroy();
    r.handle = {};
    return;
  }
  // Taken after the resume, because the wait that counts is the one the body has just begun.
  r.waitStart = time_.time;
  r.resumeFrame = NextFrameNumber();
}

// An unknown or ended id does nothing. The entry itself stays in place, since RunRoutines may be
// going through the list by index.
void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id != id || !r->handle) continue;
    if (r->executing) {
      r->stopRequested = true;
    } else {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_) {
    if (!r->handle || r->owner.get() != &owner) continue;
    if (r->executing) {
      r->stopRequested = true;
    } else {
      r->handle.destroy();
      r->handle = {};
    }
  }
}

// A routine that stops itself still counts as running until its body returns control.
bool World::IsRoutineRunning(RoutineId id) const {
  for (const auto& r : routines_)
    if (r->id == id) return static_cast<bool>(r->handle);
  return false;
}

void World::RunRoutines() {
  const size_t count = routines_.size();  // routines started now wait for a later frame
  // Walked by index because a resumed routine may append to routines_ and move its storage.
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = *routines_[i];
    if (!r.handle) continue;
    Component* owner = r.owner.get();
    if (!owner || owner->destroyQueued_) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    if (time_.frameCount < r.resumeFrame) continue;
    auto& promise = r.handle.promise();
    bool ready = true;
    switch (promise.wait) {
      case Routine::promise_type::Wait::Frame:
        break;
      case Routine::promise_type::Wait::Seconds:
        // A wait of 0.5 begun at 10.0 is over once time reaches 10.5, less the slack.
        ready = time_.time + kTimeEpsilon >= r.waitStart + promise.seconds;
        break;
    }
    if (ready) ResumeRoutine(r);
  }
  // Swept only after the loop, when no reference to an entry is in use.
  std::erase_if(routines_, [](const auto& r) { return !r->handle; });
}

// The name is looked up now rather than when the call falls due, so an unknown one is logged at
// once and nothing is scheduled.
void World::InvokeLater(Component& owner, std::string method, float delaySeconds) {
  const ComponentType* type = registry ? registry->Find(owner.TypeName()) : nullptr;
  // The empty iterator only gives `found` a type when there is no component type; `!type` is
  // tested first, so it is never compared.
  auto found = type ? type->methods.find(method) : decltype(type->methods.end()){};
  if (!type || found == type->methods.end()) {
    Log::Write("Invoke: " + std::string(owner.TypeName()) + " has no operation " + method);
    return;
  }
  // With a delay of 0, a call made during frame 7 runs in frame 8.
  invokes_.push_back({&owner, found->second, time_.time + delaySeconds, NextFrameNumber()});
}

void World::CancelInvokesOf(const Component& owner) {
  std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.owner.get() == &owner; });
}

void World::RunInvokes() {
  // Collect first: a delayed call may schedule or cancel others.
  std::vector<PendingInvoke> due;
  std::vector<PendingInvoke> later;
  for (auto& p : invokes_) {
    if (!p.owner) continue;
    if (p.firstFrame <= time_.frameCount && time_.time + kTimeEpsilon >= p.due)
      due.push_back(std::move(p));
    else
      later.push_back(std::move(p));
  }
  // Stored before any call runs, so calls scheduled from within one join the waiting list instead
  // of this round.
  invokes_ = std::move(later);
  // Calls due at the same time keep the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  for (auto& p : due)
    if (Component* c = p.owner.get(); c && !c->destroyQueued_) p.call(*c);
}

}  // namespace engine
