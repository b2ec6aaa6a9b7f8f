#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace cc {

class World;

// A scene object: a name, a tag, an active flag, a place in the hierarchy,
// a transform and components. Created and destroyed through the World.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name, uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // Creation order within the run; also the order of notifications.
  uint64_t id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool isDestroyed() const { return destroyed_; }
  // Survives scene loads (see DontDestroyOnLoad).
  bool isPersistent() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents the object; with keepWorldPose its world position, rotation
  // and scale stay as they are. Null makes it a root object.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  GameObject* root();

  template <class T>
  T* addComponent() {
    // Describing the class on first use lets a new run reset its statics.
    (void)classInfoOf<T>();
    auto component = std::make_shared<T>();
    T* raw = component.get();
    attach(std::move(component), phasesOf<T>());
    return raw;
  }

  // The first live component of type T (or derived from it), or null.
  // Components look each other up every frame; the answer is remembered per
  // type until a component is added to the object or destroyed.
  template <class T>
  T* getComponent() const {
    const std::type_info* type = &typeid(T);
    for (const FoundComponent& found : found_) {
      if (found.type == type) return static_cast<T*>(found.component);
    }
    T* first = nullptr;
    for (const auto& component : components_) {
      if (component->isDestroyed()) continue;
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        first = typed;
        break;
      }
    }
    found_.push_back({type, first});
    return first;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (component->isDestroyed()) continue;
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
  }

  // Depth-first, this object first; inactive children only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (GameObject* child : children_) {
      if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  std::vector<Component*> components() const;
  // The first live component whose class is (or derives from) className.
  Component* componentByClass(std::string_view className) const;

 private:
  friend class World;

  struct FoundComponent {
    const std::type_info* type;
    void* component;  // a T* for that type, or null
  };

  void attach(std::shared_ptr<Component> component, uint32_t phases);
  void componentsChanged() { found_.clear(); }
  void refreshActiveInHierarchy();
  void detachFromParent();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  mutable std::vector<FoundComponent> found_;  // see getComponent
};

}  // namespace cc
