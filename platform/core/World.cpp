/*
 * Runs the game: it owns the objects, drives components through their life cycle and phases frame
 * by frame, and switches scenes. Destruction has two steps: destroy runs the callbacks and sets
 * flags, and releaseDestroyed later purges the raw-pointer lists and frees the memory. Between the
 * two, phases and queues skip flagged entries, so their pointers stay valid. Scene requests are
 * likewise only recorded during a frame and carried out at its end. Callbacks may create, destroy
 * or schedule at nearly any point, which is why many loops here work on copies, indices or fixed
 * counts.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/services/SystemServices.h"

namespace cc {

namespace {
// Clocks are sums of frame durations; this slack keeps a step or wait from slipping a frame
// because of rounding.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

World::World(WorldSetup setup) : setup_(setup), random_(setup.seed) {}

World::~World() {
  // Components may still talk to subsystems while they are torn down, so the
  // objects go first.
  for (const auto& object : std::vector<std::shared_ptr<GameObject>>(objects_)) {
    // Roots are enough, since destroying one takes its children along. The loop walks a copy
    // because onDestroy may create objects.
    if (!object->parent()) destroy(*object);
  }
  releaseDestroyed();
  // Entries still left own their suspended routine, which has to be destroyed by hand.
  for (RoutineEntry& entry : routines_) {
    if (entry.handle) entry.handle.destroy();
  }
  routines_.clear();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  GameObject& created = *object;
  objects_.push_back(std::move(object));
  if (parent) created.setParent(parent, false);
  return created;
}

void World::destroy(GameObject& object) {
  if (object.destroyed_) return;
  destroyMarked(object);
  anyDestroyed_ = true;
}

void World::destroyMarked(GameObject& object) {
  // Children first, so that a parent's onDestroy sees its children gone.
  const std::vector<GameObject*> children = object.children_;
  for (GameObject* child : children) {
    if (!child->destroyed_) destroyMarked(*child);
  }
  // Set before the components' callbacks, so finds no longer return this object and a nested
  // destroy of it returns at once.
  object.destroyed_ = true;
  // The size is read again on each pass, so a component added by an onDestroy is destroyed too;
  // the shared pointer keeps the current one alive through its callbacks.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    std::shared_ptr<Component> component = object.components_[i];
    destroy(*component);
  }
  object.activeInHierarchy_ = false;
  object.detachFromParent();
  for (const auto& entry : systems_) entry.system->objectDestroyed(object);
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  if (component.activeAndEnabled_) {
    component.activeAndEnabled_ = false;
    component.onDisable();
  }
  // A component that was never awoken gets no onDestroy, so awake and onDestroy stay paired.
  if (component.awoken_) component.onDestroy();
  component.destroyed_ = true;
  component.object_->componentsChanged();
  // Timers and routines are dropped after the callbacks, so that whatever onDisable or onDestroy
  // started goes as well.
  timers_.cancelAll(component);
  stopRoutines(component);
  for (const auto& entry : systems_) entry.system->componentDestroyed(component);
  anyDestroyed_ = true;
}

void World::keepAcrossLoads(GameObject& object) {
  // The flag goes on the root because switchScene tests roots only and destroys whole trees.
  object.root()->persistent_ = true;
}

GameObject* World::find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->destroyed_ && object->activeInHierarchy_ && object->name_ == name) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->destroyed_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) {
      return object.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (!object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag) {
      found.push_back(object.get());
    }
  }
  return found;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> live;
  live.reserve(objects_.size());
  for (const auto& object : objects_) {
    if (!object->destroyed_) live.push_back(object.get());
  }
  return live;
}

Component* World::findComponentByClass(std::string_view className) const {
  for (const auto& object : objects_) {
    if (object->destroyed_) continue;
    if (Component* found = object->componentByClass(className)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- components

void World::registerComponent(Component& component) {
  if (component.phases_ & kPhaseUpdate) updateList_.push_back(&component);
  if (component.phases_ & kPhaseLateUpdate) lateUpdateList_.push_back(&component);
  if (component.phases_ & kPhaseFixedUpdate) fixedUpdateList_.push_back(&component);
  // During a scene build awake waits until the whole scene exists, so it can find objects that are
  // created later in the build. Outside a build it runs right away.
  if (buildDepth_ > 0) {
    awakeQueue_.push_back(&component);
  } else {
    deliverAwake(component);
  }
}

void World::deliverAwake(Component& component) {
  if (component.destroyed_ || component.awoken_) return;
  component.awoken_ = true;
  component.awake();
  // Until awoken_ is set refreshActiveState does nothing, so this call is what delivers the first
  // onEnable, after awake and with any change awake made to the enabled state.
  refreshActiveState(component);
}

void World::refreshActiveState(Component& component) {
  if (!component.awoken_ || component.destroyed_) return;
  const bool now = component.enabled_ && component.object_->activeInHierarchy();
  if (now == component.activeAndEnabled_) return;
  // Stored before the callback, so a callback that toggles the component again compares against
  // the new state.
  component.activeAndEnabled_ = now;
  if (now) {
    // startQueued_ prevents a second queue entry when a component is switched off and on again
    // before its start has run.
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      startQueue_.push_back(&component);
    }
    component.onEnable();
  } else {
    component.onDisable();
  }
}

void World::objectDeactivated(GameObject& object) {
  (void)object;
  // All routines are checked, not just this object's, so those on its descendants stop too. The
  // hierarchy's active flags must be up to date before this call.
  for (RoutineEntry& entry : routines_) {
    if (entry.stopped) continue;
    auto owner = entry.owner.lock();
    if (owner && !owner->object_->activeInHierarchy()) entry.stopped = true;
  }
}

// ---------------------------------------------------------------- frame loop

void World::frame(double realSeconds) {
  inFrame_ = true;
  input_.beginFrame();

  // A NaN or infinite duration counts as zero, and a negative one is clamped to zero, so the
  // clocks never run backwards through this value.
  const double unscaled =
      std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0, Time::kMaximumDeltaTime) : 0.0;
  time_.unscaledDeltaTime_ = unscaled;
  time_.deltaTime_ = unscaled * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += unscaled;
  ++time_.frameCount_;

  runStarts();
  runFixedSteps();
  runStarts();
  input_.deliverQueued();
  runPhase(updateList_, &Component::update);
  timers_.runDue(time_.time_, log());
  runRoutines();
  // Indexed because a frameUpdate may create a subsystem through system(), which can move the
  // vector's storage.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frameUpdate();
  runPhase(lateUpdateList_, &Component::lateUpdate);

  advanceAsyncLoad();
  if (pendingScene_ >= 0) {
    // Cleared before the switch, so that a loadScene made by an awake or a scene listener is kept
    // for the end of the next frame.
    const int next = pendingScene_;
    pendingScene_ = -1;
    switchScene(next);
  }
  releaseDestroyed();
  inFrame_ = false;
}

void World::runStarts() {
  // Start may enable further components; they go into the emptied queue and are started by the
  // next pass, within the same call.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    for (Component* component : batch) {
      // A component disabled before its start is skipped here, and clearing the flag lets it queue
      // again when it is next enabled.
      component->startQueued_ = false;
      if (component->destroyed_ || component->started_ || !component->activeAndEnabled_) continue;
      component->started_ = true;
      component->start();
    }
  }
}

void World::runFixedSteps() {
  time_.fixedAccumulator_ += time_.deltaTime_;
  // Leftover time carries over: from an empty accumulator, 0.05 s of game time runs two steps of
  // 0.02 s and leaves 0.01 s for the next frame. A time scale of zero adds nothing, so no steps
  // come due.
  while (time_.fixedAccumulator_ >= Time::kFixedDeltaTime - kTimeTolerance) {
    time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
    time_.inFixedStep_ = true;
    runPhase(fixedUpdateList_, &Component::fixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) {
      systems_[i].system->fixedStep(Time::kFixedDeltaTime);
    }
    time_.inFixedStep_ = false;
  }
}

void World::runPhase(std::vector<Component*>& list, void (Component::*notification)()) {
  // Components added during the phase join from the next frame on.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // Checked just before each call, since an earlier component in the same phase may have
    // disabled or destroyed this one. One that hasn't started yet is passed over.
    if (!component->destroyed_ && component->activeAndEnabled_ && component->started_) {
      (component->*notification)();
    }
  }
}

// ---------------------------------------------------------------- routines

void World::startRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return;
  if (owner.destroyed_ || !owner.object_->activeInHierarchy()) {
    log().error("Routine couldn't be started: '" + owner.object_->name() + "' is inactive");
    // Release handed over ownership, so a refused routine must be destroyed here; no entry will do
    // it.
    handle.destroy();
    return;
  }
  routines_.push_back({owner.weak_from_this(), handle});
  // The first stretch runs at once, up to the first wait, before startRoutine returns.
  resumeRoutine(routines_.size() - 1);
}

void World::resumeRoutine(size_t index) {
  // While this is set the cleanup passes leave the entry alone: destroying a coroutine that is
  // still executing is undefined.
  routines_[index].running = true;
  Routine::Handle handle = routines_[index].handle;
  handle.resume();
  // The routine may have started others: look the entry up again.
  RoutineEntry& entry = routines_[index];
  entry.running = false;
  if (handle.done()) {
    entry.stopped = true;
  } else {
    armRoutine(entry);
  }
}

void World::armRoutine(RoutineEntry& entry) {
  const Routine::Wait& wait = entry.handle.promise().wait;
  // Deadlines count from the moment of suspension: a wait of 2 game seconds begun at time 5 ends
  // at 7. Scaled and unscaled waits each use their own clock.
  entry.suspendedInFrame = time_.frameCount_;
  switch (wait.kind) {
    case Routine::Wait::Kind::GameSeconds:
      entry.resumeAt = time_.time_ + wait.seconds;
      break;
    case Routine::Wait::Kind::RealSeconds:
      entry.resumeAt = time_.unscaledTime_ + wait.seconds;
      break;
    default:
      entry.resumeAt = 0.0;
      break;
  }
}

bool World::routineReady(const RoutineEntry& entry) const {
  // A routine resumes at most once per frame through this check, so even a wait of zero seconds
  // lasts until the next frame.
  if (entry.suspendedInFrame == time_.frameCount_) return false;
  const Routine::Wait& wait = entry.handle.promise().wait;
  switch (wait.kind) {
    case Routine::Wait::Kind::NextFrame:
      return true;
    case Routine::Wait::Kind::GameSeconds:
      return time_.time_ >= entry.resumeAt - kTimeTolerance;
    case Routine::Wait::Kind::RealSeconds:
      return time_.unscaledTime_ >= entry.resumeAt - kTimeTolerance;
    case Routine::Wait::Kind::Until:
      // The condition is polled each frame the routine is looked at; without one the wait is over.
      return !wait.condition || wait.condition();
  }
  return true;
}

void World::runRoutines() {
  // Routines started by a resumed one are appended and have already run to their first wait, so
  // they are left for the next frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    auto owner = routines_[i].owner.lock();
    if (!owner || owner->destroyed_) {
      routines_[i].stopped = true;
      continue;
    }
    if (routineReady(routines_[i])) resumeRoutine(i);
  }
  std::erase_if(routines_, [](RoutineEntry& entry) {
    if (!entry.stopped || entry.running) return false;
    entry.handle.destroy();
    return true;
  });
}

void World::stopRoutines(const Component& owner) {
  for (RoutineEntry& entry : routines_) {
    // Only flagged, because a routine may be stopping itself; its handle is destroyed later by
    // runRoutines or releaseDestroyed.
    if (entry.owner.lock().get() == &owner) entry.stopped = true;
  }
}

size_t World::runningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const RoutineEntry& e) { return !e.stopped; }));
}

// ---------------------------------------------------------------- scenes

bool World::loadScene(std::string_view name) {
  const int index = scenes().indexOf(name);
  if (index < 0) {
    log().error("Scene '" + std::string(name) +
                "' couldn't be loaded because it is not in the build");
    return false;
  }
  return loadScene(index);
}

bool World::loadScene(int buildIndex) {
  if (!scenes().contains(buildIndex)) {
    log().error("Scene at build position " + std::to_string(buildIndex) +
                " couldn't be loaded because the build has " + std::to_string(scenes().count()) +
                " scenes");
    return false;
  }
  pendingScene_ = buildIndex;
  // An immediate load replaces an asynchronous one in progress; callers still holding it see it as
  // cancelled.
  if (asyncLoad_) {
    asyncLoad_->cancelled_ = true;
    asyncLoad_.reset();
  }
  return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(std::string_view name) {
  const int index = scenes().indexOf(name);
  if (index < 0) {
    log().error("Scene '" + std::string(name) +
                "' couldn't be loaded because it is not in the build");
    return nullptr;
  }
  if (asyncLoad_) asyncLoad_->cancelled_ = true;
  asyncLoad_ = std::make_shared<AsyncLoad>();
  asyncLoad_->sceneName_ = std::string(name);
  asyncLoad_->sceneIndex_ = index;
  return asyncLoad_;
}

void World::reloadScene() {
  loadScene(sceneIndex_);
}

bool World::openScene(int buildIndex, const SceneRegistry::Builder& before) {
  // A switch inside a frame would free objects whose pointers the running phase still holds.
  if (inFrame_) {
    log().error("openScene is for the start of a run; inside a frame use loadScene");
    return false;
  }
  if (!scenes().contains(buildIndex)) {
    log().error("Scene at build position " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  switchScene(buildIndex, before);
  // Frees what was destroyed by awakes and listeners during the build; switchScene has already
  // released the old scene.
  releaseDestroyed();
  return true;
}

void World::onSceneLoaded(Component& owner, std::function<void(const std::string&, int)> listener) {
  sceneListeners_.push_back({owner.weak_from_this(), std::move(listener)});
}

void World::advanceAsyncLoad() {
  if (!asyncLoad_) return;
  AsyncLoad& load = *asyncLoad_;
  load.elapsed_ += time_.unscaledDeltaTime_;
  // With a load time of 0.5 s and 0.25 s elapsed, loaded is 0.5 and progress 0.45. Progress stops
  // at 0.9 until activation is allowed, and a load time of zero or less is complete on the first
  // call.
  const double loaded =
      setup_.asyncLoadSeconds > 0.0 ? load.elapsed_ / setup_.asyncLoadSeconds : 1.0;
  load.progress_ = static_cast<float>(std::min(0.9, 0.9 * loaded));
  if (loaded >= 1.0 - kTimeTolerance && load.allowSceneActivation) {
    load.progress_ = 1.0f;
    load.done_ = true;
    // The frame tests pendingScene_ right after this method, so the switch happens at the end of
    // this same frame.
    pendingScene_ = load.sceneIndex_;
    asyncLoad_.reset();
  }
}

void World::switchScene(int buildIndex, const SceneRegistry::Builder& before) {
  // onDestroy may spawn objects (sparkles of a coin): they go with the old
  // scene too, so pass again until none is left, within reason.
  constexpr int kMaxPasses = 8;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool destroyedAny = false;
    for (const auto& object : std::vector<std::shared_ptr<GameObject>>(objects_)) {
      if (!object->destroyed_ && !object->parent_ && !object->persistent_) {
        destroy(*object);
        destroyedAny = true;
      }
    }
    if (!destroyedAny) break;
  }
  releaseDestroyed();
  buildScene(buildIndex, before);
}

int World::sceneLoadCount(std::string_view name) const {
  const int index = scenes().indexOf(name);
  if (index < 0 || index >= static_cast<int>(loadCounts_.size())) return 0;
  return loadCounts_[static_cast<size_t>(index)];
}

void World::buildScene(int buildIndex, const SceneRegistry::Builder& before) {
  sceneIndex_ = buildIndex;
  sceneName_ = scenes().nameAt(buildIndex);
  // Grown on demand: if the first scene built is at position 2, the counts become 0, 0, 1.
  if (loadCounts_.size() <= static_cast<size_t>(buildIndex)) {
    loadCounts_.resize(static_cast<size_t>(buildIndex) + 1, 0);
  }
  ++loadCounts_[static_cast<size_t>(buildIndex)];
  // While the depth is above zero, registerComponent queues new components instead of awaking
  // them.
  ++buildDepth_;
  if (before) before(*this);
  scenes().builderAt(buildIndex)(*this);
  --buildDepth_;
  std::vector<Component*> created;
  // Awoken in the order they were registered. The depth is back down by now, so components that an
  // awake creates outside another build are awoken on the spot and don't join this list.
  created.swap(awakeQueue_);
  for (Component* component : created) deliverAwake(*component);

  // A copy, since a listener may register others; those first hear of the next load.
  std::vector<SceneListener> listeners = sceneListeners_;
  for (const SceneListener& entry : listeners) {
    auto owner = entry.owner.lock();
    if (owner && !owner->destroyed_) entry.listener(sceneName_, sceneIndex_);
  }
}

void World::releaseDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // The raw-pointer lists are purged before the objects are freed at the end; the other way round
  // they would hold dangling pointers.
  auto gone = [](Component* component) { return component->destroyed_; };
  std::erase_if(updateList_, gone);
  std::erase_if(lateUpdateList_, gone);
  std::erase_if(fixedUpdateList_, gone);
  std::erase_if(startQueue_, gone);
  std::erase_if(awakeQueue_, gone);
  std::erase_if(sceneListeners_, [](const SceneListener& entry) {
    auto owner = entry.owner.lock();
    return !owner || owner->destroyed_;
  });
  std::erase_if(routines_, [](RoutineEntry& entry) {
    auto owner = entry.owner.lock();
    if (!entry.stopped && owner && !owner->destroyed_) return false;
    if (entry.running) return false;
    entry.handle.destroy();
    return true;
  });
  // Also covers components destroyed on their own, whose object lives on.
  for (const auto& object : objects_) {
    std::erase_if(object->components_, [](const std::shared_ptr<Component>& component) {
      return component->destroyed_;
    });
  }
  std::erase_if(objects_,
                [](const std::shared_ptr<GameObject>& object) { return object->destroyed_; });
}

// ---------------------------------------------------------------- input and services

void World::tap(GameObject& object) {
  input_.witness({InputEvent::Kind::Tap, &object, 0.0f});
  // The tap waits in the input queue, and the object may be released by then, so only a weak
  // reference is captured.
  input_.queue([this, target = object.weak_from_this()] {
    if (auto locked = target.lock()) tapNow(*locked);
  });
}

void World::tapNow(GameObject& object) {
  if (object.destroyed_ || !object.activeInHierarchy()) return;
  const std::vector<Component*> components = object.components();
  // One active tap target makes the whole object respond: every active component then gets onTap,
  // not just the target. Without one the tap is dropped.
  const bool hasTarget = std::any_of(components.begin(), components.end(), [](Component* c) {
    return c->isActiveAndEnabled() && c->isTapTarget();
  });
  if (!hasTarget) return;
  for (Component* component : components) {
    // Checked again for each component, because an earlier onTap may have disabled or destroyed
    // it.
    if (!component->destroyed_ && component->activeAndEnabled_) component->onTap();
  }
}

void World::quit() {
  // Only records the request; frame doesn't test it, so whoever calls frame has to look at
  // quitRequested.
  quitRequested_ = true;
  services().quit();
}

}  // namespace cc
