#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Ray.h"
#include "engine/render/Camera.h"

namespace game {

class OnChangePosition;
class GameManager;
class UIManager;

// The hole avatar the player drags over the ground; it also owns the three
// ways a level ends.
class Player : public engine::Component {
  SINKHOLE_COMPONENT(Player)
 public:
  Player() { Enlist(); }  // found every frame by the autopilot and the drop probe
  bool isBoundaryLevel = false;
  std::vector<engine::Ref<engine::GameObject>> allSkins;
  float moveSpeed = 1.f;
  engine::Ref<OnChangePosition> holeScript;
  engine::Ref<engine::GameObject> joystick;
  bool isWin = false;
  bool isFail = false;
  engine::Ref<engine::Transform> leftEye;
  engine::Ref<engine::Transform> rightEye;
  engine::Ref<UIManager> uiManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::Camera> cam;
  glm::vec3 offset{0.f};
  glm::vec3 exactPosition{0.f};
  float fixedY = 0.f;
  engine::Plane groundPlane;
  engine::Ref<engine::GameObject> particleSystem;
  glm::vec2 Xval{-2.5f, 2.5f};
  glm::vec2 Zval{-4.75f, 4.75f};

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows the skin stored under "Skin".
  void ChangeSkin();

  // The three outcomes; only the first call of a level has any effect.
  void OnLevelWin();
  void OnLevelFail();
  void OnLevelFailBoundary();
  void AutoMoveToNextLevel();
  void _ResetLevel();
  void _ResetLevelFail();
  void ShowMrecWithDelay();

  static void Describe(engine::ComponentTypeBuilder<Player>& t);

 private:
  // The outcome guard: sets the flag and traces the result; false when a level already ended.
  bool BeginOutcome(const char* result, bool win, int& storedLevel, std::string& levelName);
  void HideHud();
  void ShowResultScreen(engine::Ref<engine::GameObject> screen, float delay, std::shared_ptr<engine::AudioClip> clip);
  bool RayToGround(glm::vec3& hit) const;
  void DriveEyes();
};

}  // namespace game
