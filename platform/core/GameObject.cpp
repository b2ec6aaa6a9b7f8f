/*
 * Keeps the object tree, each object's component list and the cached activeInHierarchy_ flag
 * consistent. setActive and setParent change the tree or the own flag, then
 * refreshActiveInHierarchy carries the result down through components and children. attach gives a
 * component its owner before the world registers it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace cc {

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(world), name_(std::move(name)), id_(id) {}

bool GameObject::isPersistent() const {
  const GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top->persistent_;
}

GameObject* GameObject::root() {
  GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  // The parent's cached flag is already current here, because each object updates its own before
  // visiting its children.
  const bool now = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
  // Children depend on this flag alone, so an unchanged value ends the walk.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a notification may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The shared pointer holds the component through a notification that may alter the list.
    std::shared_ptr<Component> component = components_[i];
    world_.refreshActiveState(*component);
  }
  if (!now) world_.objectDeactivated(*this);
  // Iterates over a copy, since notifications may re-parent children; the check below skips those
  // that have left or been destroyed.
  const std::vector<GameObject*> children = children_;
  for (GameObject* child : children) {
    if (!child->destroyed_ && child->parent_ == this) child->refreshActiveInHierarchy();
  }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_ || destroyed_) return;
  // Walks up from the new parent; meeting this object there would close a loop, and root() would
  // never end.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      world_.log().error("GameObject '" + name_ + "' can't become a child of its own child '" +
                         parent->name_ + "'");
      return;
    }
  }
  if (parent && parent->destroyed_) return;
  // The world pose is read before detaching, while the old parent still determines it.
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  const glm::vec3 scale = transform_.lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    transform_.setPosition(position);
    transform_.setRotation(rotation);
    const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
    transform_.setLocalScale(scale / parentScale);
  }
  refreshActiveInHierarchy();
}

void GameObject::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> live;
  live.reserve(components_.size());
  for (const auto& component : components_) {
    if (!component->isDestroyed()) live.push_back(component.get());
  }
  return live;
}

Component* GameObject::componentByClass(std::string_view className) const {
  for (const auto& component : components_) {
    if (!component->isDestroyed() && component->classInfo().isA(className)) {
      return component.get();
    }
  }
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> component, uint32_t phases) {
  component->object_ = this;
  component->phases_ = phases;
  Component& raw = *component;
  components_.push_back(std::move(component));
  // Drops remembered lookups, including null answers that the new component may now satisfy.
  componentsChanged();
  world_.registerComponent(raw);
}

}  // namespace cc
