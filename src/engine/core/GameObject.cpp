/*
 * Keeps each object's cached active flag in step with its parents and passes component calls on to
 * the world, which acts on them. When activation, parent or enabled state changes, the flags are
 * set first and then the world is told.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(world) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  // Reads the parent's cached flag, which must be right by then; that is why the walk goes from
  // parent to child.
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  world_.RefreshActivation(*this);
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

void GameObject::AddComponent(const std::shared_ptr<Component>& component) {
  // Set before the world is told, as world() and transform() go through this pointer without a
  // check.
  component->object_ = this;
  components_.push_back(component);
  world_.OnComponentAttached(*component);
}

void GameObject::OnParentChanged() {
  RefreshActiveInHierarchy();
  world_.RefreshActivation(*this);
}

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}

void Component::SetEnabled(bool enabled) {
  // A change needs an attached component, since object_ is null until AddComponent.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->world().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyQueued_ && object_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
  world().StopRoutine(id);
}
void Component::StopAllCoroutines() {
  world().StopRoutinesOf(*this);
}
void Component::Invoke(std::string_view method, float delaySeconds) {
  // Copied into a string, as the caller's text may be gone when the delay ends.
  world().InvokeLater(*this, std::string(method), delaySeconds);
}
void Component::CancelInvoke() {
  world().CancelInvokesOf(*this);
}

}  // namespace engine
