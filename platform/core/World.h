#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"

namespace cc {

class AdNetworks;
class KeyValueStore;
class SystemServices;

// What a world is made with; everything here outlives the world.
struct WorldSetup {
  const SceneRegistry* scenes = nullptr;
  KeyValueStore* store = nullptr;
  SystemServices* services = nullptr;
  Log* log = nullptr;
  uint64_t seed = 1;
  // How long (unscaled seconds) an asynchronous scene load takes to load.
  double asyncLoadSeconds = 0.5;
  // The ad networks' clients; none means no network ever has an ad.
  AdNetworks* ads = nullptr;
};

// One run of the game: the loaded scene and the persistent objects, the
// clocks, timers, routines and subsystems, and the frame loop.
//
// A frame (frame(seconds)) runs these phases in order:
//   1. input begins: the back key latched for this frame
//   2. clocks advance (the frame is clamped to Time::kMaximumDeltaTime)
//   3. start: pending start notifications
//   4. physics: while a 0.02 s step of game time is due: fixedUpdate of the
//      components, then each subsystem's fixedStep (physics moves bodies and
//      sends trigger and collision notifications)
//   5. start again, for components enabled during the physics phase
//   6. input: queued taps, clicks and slider moves are delivered
//   7. update
//   8. timers: due delayed calls
//   9. routines: routines whose wait is over resume
//  10. subsystems' frameUpdate (tweens, audio)
//  11. lateUpdate
//  12. end of frame: asynchronous load progress, a pending scene switch
//      (every non-persistent object destroyed, the new scene built and
//      awoken, scene-loaded listeners told), destroyed objects released.
class World {
 public:
  explicit World(WorldSetup setup);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- objects
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Marks the object, its children and their components destroyed at once
  // (every reference reads empty from now on); memory goes at frame end.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Keeps the object's root across scene loads.
  void keepAcrossLoads(GameObject& object);

  // Active objects only, exact name; the first created wins. The type finds
  // below take enabled components on active objects (also while the scene is
  // still being awoken) unless includeInactive is set.
  GameObject* find(std::string_view name) const;
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Live objects in creation order.
  std::vector<GameObject*> objects() const;

  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      for (T* component : object->getComponents<T>()) {
        if (includeInactive || component->enabled()) return component;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      for (T* component : object->getComponents<T>()) {
        if (includeInactive || component->enabled()) found.push_back(component);
      }
    }
    return found;
  }
  // The first component of the class, active or not (for scripts and tools).
  Component* findComponentByClass(std::string_view className) const;

  // ---- time and the frame loop
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void frame(double realSeconds);

  // ---- scenes
  // Immediate loads switch at the end of the current frame; the last request
  // of a frame wins. Unknown scenes log an error and change nothing.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  void reloadScene();
  // Builds a scene now, outside the frame loop: the start of a run. `before`
  // builds objects of the caller's ahead of the scene's own and awakes them
  // with it, as if an earlier scene had left them (a run started straight
  // in a later scene).
  bool openScene(int buildIndex, const SceneRegistry::Builder& before = nullptr);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const { return sceneIndex_; }
  // How many times the scene was built in this world (the run's first scene
  // included); 0 for a name that isn't in the build.
  int sceneLoadCount(std::string_view name) const;
  bool isSceneSwitchPending() const { return pendingScene_ >= 0; }
  // Told after every scene load, for as long as `owner` lives.
  void onSceneLoaded(Component& owner, std::function<void(const std::string&, int)> listener);

  // ---- timers and routines (usually reached through Component)
  Timers& timers() { return timers_; }
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);
  size_t runningRoutineCount() const;

  // ---- input
  Input& input() { return input_; }
  // Queues a tap on the object's collider for the next input phase.
  void tap(GameObject& object);

  // ---- services
  KeyValueStore& store() const { return *setup_.store; }
  SystemServices& services() const { return *setup_.services; }
  AdNetworks* adNetworks() const { return setup_.ads; }
  Log& log() const { return *setup_.log; }
  Random& random() { return random_; }
  const SceneRegistry& scenes() const { return *setup_.scenes; }
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // The subsystem of type T, created on first use.
  template <class T>
  T& system() {
    for (const auto& existing : systems_) {
      if (existing.type == std::type_index(typeid(T))) return static_cast<T&>(*existing.system);
    }
    auto created = std::make_unique<T>(*this);
    T& reference = *created;
    systems_.push_back({std::type_index(typeid(T)), std::move(created)});
    return reference;
  }
  template <class T>
  T* findSystem() const {
    for (const auto& existing : systems_) {
      if (existing.type == std::type_index(typeid(T)))
        return static_cast<T*>(existing.system.get());
    }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;

  struct RoutineEntry {
    std::weak_ptr<Component> owner;
    Routine::Handle handle;
    double resumeAt = 0.0;
    uint64_t suspendedInFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  struct SceneListener {
    std::weak_ptr<Component> owner;
    std::function<void(const std::string&, int)> listener;
  };
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<Subsystem> system;
  };

  // Called by GameObject and Component.
  void registerComponent(Component& component);
  void refreshActiveState(Component& component);
  void objectDeactivated(GameObject& object);

  void deliverAwake(Component& component);
  void runStarts();
  void runFixedSteps();
  void runPhase(std::vector<Component*>& list, void (Component::*notification)());
  void runRoutines();
  bool routineReady(const RoutineEntry& entry) const;
  void armRoutine(RoutineEntry& entry);
  void resumeRoutine(size_t index);
  void destroyMarked(GameObject& object);
  void advanceAsyncLoad();
  void switchScene(int buildIndex, const SceneRegistry::Builder& before = nullptr);
  void buildScene(int buildIndex, const SceneRegistry::Builder& before);
  void releaseDestroyed();
  void tapNow(GameObject& object);

  WorldSetup setup_;
  Time time_;
  Timers timers_;
  Input input_;
  Random random_;

  std::vector<std::shared_ptr<GameObject>> objects_;
  uint64_t nextObjectId_ = 1;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> fixedUpdateList_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> awakeQueue_;
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;

  std::vector<RoutineEntry> routines_;
  std::vector<SceneListener> sceneListeners_;
  std::vector<SystemEntry> systems_;

  std::string sceneName_;
  int sceneIndex_ = -1;
  std::vector<int> loadCounts_;  // by build position
  int pendingScene_ = -1;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace cc
