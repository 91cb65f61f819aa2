/*
 * Holds a level's settings as plain data, which GameManager::LoadLevel looks up on the template's
 * root and keeps as curLevelDefinition.
 */
#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// The settings of one level, on the root object of its template.
class LevelDefinition : public engine::Component {
  SINKHOLE_COMPONENT(LevelDefinition)
 public:
  bool useHolePowerUp = false;
  bool useMagnetPowerUp = false;
  bool useFreezePowerUp = false;
  bool isOnBoardingLevel = false;
  int onBoardingId = 0;

  // Each setting is listed here by name, so a new member needs its own entry to be described like
  // the others.
  static void Describe(engine::ComponentTypeBuilder<LevelDefinition>& t) {
    t.Field("useHolePowerUp", &LevelDefinition::useHolePowerUp)
        .Field("useMagnetPowerUp", &LevelDefinition::useMagnetPowerUp)
        .Field("useFreezePowerUp", &LevelDefinition::useFreezePowerUp)
        .Field("isOnBoardingLevel", &LevelDefinition::isOnBoardingLevel)
        .Field("onBoardingId", &LevelDefinition::onBoardingId);
  }
};

}  // namespace game
