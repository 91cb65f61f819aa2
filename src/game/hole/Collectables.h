#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace game {

class OnChangePosition;
class Player;
class Character;
class GameManager;

// Something the hole can swallow: it registers its colliders for the ground
// switch, may be held still until eating starts, keeps people upright, and
// carries its points and swallow sound.
class Collectables : public engine::Component {
  SINKHOLE_COMPONENT(Collectables)
 public:
  Collectables() { Enlist(); }  // the drop probe and the autopilot visit every one each frame
  std::shared_ptr<engine::AudioClip> soundClip;
  std::vector<std::shared_ptr<engine::AudioClip>> soundClips;
  bool isCharacter = false;
  bool isStaticForSecond = false;
  bool isStaticRotationForSecond = false;
  bool isStaticExceptY = false;
  engine::Ref<OnChangePosition> holeScript;
  engine::Ref<Player> player;
  std::vector<engine::Ref<engine::Collider>> cols;
  int Point = 1;
  engine::Ref<Character> character;
  bool isEffect = false;
  glm::quat startRot{1.f, 0.f, 0.f, 0.f};
  engine::Ref<GameManager> gameManager;
  bool doRotate = false;
  int WeaponNumber = 0;
  // Set by the hole once the object has gone through the opening: it collides with neither ground.
  bool isThroughOpening = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  void StopCharacter();
  void StartCharacter();
  void SoundPlay();
  static bool AreRotationsAlmostEqual(const glm::quat& a, const glm::quat& b, float maxDegreesDifference);
  static float AngleBetween(const glm::quat& a, const glm::quat& b);
  // The swallowable object a collider belongs to: its parent's, else its own object's.
  static Collectables* Owning(const engine::Collider& collider);

  static void Describe(engine::ComponentTypeBuilder<Collectables>& t);

 private:
  engine::Routine Opening();
  // Finds the hole and its avatar and keeps every collider of the object off the cut ground.
  void TakeThePlainGround();
  engine::Routine HoldA();
  engine::Routine HoldB();
};

}  // namespace game
