#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A named thing in the scene: a transform plus components. The world owns
// every object; everyone else holds a Ref.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return world_; }
  Transform& transform() const { return *transform_; }
  uint64_t id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  // The object and all its parents are active (kept as they change: every component's step asks).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroyed() const { return destroyQueued_; }
  // The world's hierarchyVersion at the latest change of the hierarchy in or under this object
  // (one under it created, moved in or out, activated, deactivated or destroyed, a component of
  // one added, enabled, disabled or destroyed), for what gathers from one part of the scene.
  uint64_t subtreeVersion() const { return subtreeVersion_; }
  bool CompareTag(std::string_view t) const { return tag == t; }
  // "Parent/Child" from the root of the hierarchy.
  std::string Path() const;

  // Adds a component; its creation step runs at once when the object is active.
  template <class T>
  T& AddComponent() {
    auto component = std::make_shared<T>();
    T& ref = *component;
    AddComponent(std::static_pointer_cast<Component>(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get()); match && !c->isDestroyed()) return match;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get()); match && !c->isDestroyed()) out.push_back(match);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // Adds an already made component (content loading); same lifecycle rules.
  void AddComponent(const std::shared_ptr<Component>& component);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void OnParentChanged();
  // Takes activeInHierarchy anew from this object and its parent, and so for every descendant.
  void RefreshActiveInHierarchy();

  World& world_;
  uint64_t id_ = 0;
  uint64_t subtreeVersion_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool keptAcrossLoads_ = false;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy())
    if (T* c = GetComponent<T>()) return c;
  for (Transform* child : transform_->children())
    if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || activeInHierarchy())
    for (T* c : GetComponents<T>()) out.push_back(c);
  for (Transform* child : transform_->children())
    for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
  return out;
}

}  // namespace engine
