#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/AbstractSingleton.h"
#include "game/flow/LevelCount.h"
#include "game/flow/LevelDefinition.h"

namespace game {

class UIManager;

// Controller of the gameplay scene: loads the stored level with its theme and
// owns the transitions after a result, each ending in a scene reload.
class GameManager : public AbstractSingleton<GameManager> {
  SINKHOLE_COMPONENT(GameManager)
 public:
  static constexpr int kTemplateCount = kLevelCount;
  static constexpr int kBandCount = 4;

  bool isTest = false;
  int testNumber = 1;
  bool isEatStart = false;
  engine::Ref<engine::GameObject> DeathBoundaryObj;
  engine::Ref<engine::GameObject> MagnetObj;
  engine::Ref<engine::PolygonCollider2D> hole2DColider;
  engine::Ref<engine::PolygonCollider2D> ground2DColider;
  engine::Ref<engine::MeshCollider> generatedMeshCollider;
  engine::Ref<engine::Collider> GroundCollider;
  engine::Ref<engine::Transform> levelParent;
  engine::Ref<engine::GameObject> levelObj;
  engine::Ref<LevelDefinition> curLevelDefinition;
  std::vector<engine::Ref<engine::MeshRenderer>> mainMesh;
  std::vector<engine::Ref<engine::MeshRenderer>> boundariesMesh;
  std::vector<std::shared_ptr<engine::Material>> mainMat;
  std::vector<std::shared_ptr<engine::Material>> boundayMat;
  std::string textObj;  // resource path of the floating points text
  engine::Ref<UIManager> uiManager;
  bool isMagnetPowerUp = false;
  bool isFreezePowerUp = false;
  engine::Ref<engine::GameObject> adLoading;
  engine::Ref<engine::Image> adLoadingFill;

  void Start() override;
  void LoadLevel();
  void NextLevel();
  void ResetLevel();
  void Win_Claim_500();
  void CallBack_Claim500();
  void Win_No_Thanks();
  void Lose_Skip();
  void Lose_No_Thanks();
  void CallAd(const std::string& placement);
  engine::Routine ShowAdWithWait(float wait, std::string placement);

  // The power-ups: each request asks for a rewarded video whose reward is its grant.
  void HoleSizePoweUP();
  void MagnetPoweUP();
  void FreezePoweUP();
  // One more growth step each time.
  void _HoleSizePoweUP();
  // Once per attempt: a second grant while it is on changes nothing and sends nothing.
  void _MagnetPoweUP();
  void _FreezePoweUP();

  // Template index for a stored level: the value itself below 60, else a draw from 0 to 58.
  static int TemplateIndexFor(int storedLevel);
  static int BandOf(int templateIndex);

  static void Describe(engine::ComponentTypeBuilder<GameManager>& t);

 private:
  void ApplyTheme(int band);
};

}  // namespace game
