#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class World;

// The scenes of the build, by name and build position. A builder creates the
// scene's objects; the world delivers their awake notifications when it
// returns.
class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;

  // Appends a scene at the next build position; returns that position.
  int add(std::string name, Builder builder);

  int count() const { return static_cast<int>(scenes_.size()); }
  // -1 when the name isn't in the build.
  int indexOf(std::string_view name) const;
  const std::string& nameAt(int index) const { return scenes_.at(index).name; }
  const Builder& builderAt(int index) const { return scenes_.at(index).builder; }
  bool contains(int index) const { return index >= 0 && index < count(); }

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  std::vector<Scene> scenes_;
};

// An asynchronous scene load in progress. progress() runs from 0 to 0.9
// while the scene loads; when loading has ended and activation is allowed it
// becomes 1, isDone() turns true and the scene replaces the current one at
// the end of that frame.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class World;

  std::string sceneName_;
  int sceneIndex_ = -1;
  double elapsed_ = 0.0;
  float progress_ = 0.0f;
  bool done_ = false;
  bool cancelled_ = false;
};

}  // namespace cc
