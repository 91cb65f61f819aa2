#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

// Per-axis locks, as bit flags.
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body; the colliders on its object and on child objects without
// a body of their own make up its shape.
class Rigidbody : public Component {
  SINKHOLE_COMPONENT(Rigidbody)
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  float drag = 0.f;
  float angularDrag = 0.05f;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& v);
  // These two also reach a body added since the last physics step.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // Kinematic bodies: reach this placement at the next physics step.
  void MovePosition(const glm::vec3& position);

  void OnEnable() override;
  void OnDisable() override;

  uint32_t physicsId = 0;  // set by the physics scene

  static void Describe(ComponentTypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag);
  }

 private:
  float mass_ = 1.f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = kConstraintsNone;
};

}  // namespace engine
