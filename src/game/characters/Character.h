#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// A person that can chase the hole.
class Character : public engine::Component {
  SINKHOLE_COMPONENT(Character)
 public:
  bool toFollowHole = false;
  static void Describe(engine::ComponentTypeBuilder<Character>& t) {
    t.Field("toFollowHole", &Character::toFollowHole);
  }
};

}  // namespace game
