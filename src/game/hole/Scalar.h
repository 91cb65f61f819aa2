#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace game {

class Player;

// The progress counter: points toward the next growth and the level's total.
class Scalar : public engine::Component {
  SINKHOLE_COMPONENT(Scalar)
 public:
  engine::Ref<Player> player;
  engine::Ref<engine::Image> fillImage;
  std::vector<int> pointsForScale;
  int pointsForWin = 0;
  float Points = 0.f;
  float TotalPoints = 0.f;
  int CurrentLevel = 0;
  engine::Ref<engine::ParticleSystem> eatFX;

  void Start() override;
  void Update() override;
  void CalculateProgress(int increaser);
  void UpdateValue();
  // The threshold of the current step; none once every step is done.
  const int* CurrentThreshold() const;

  static void Describe(engine::ComponentTypeBuilder<Scalar>& t);
};

}  // namespace game
