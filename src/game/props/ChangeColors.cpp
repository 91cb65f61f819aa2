/*
 * Hides every variant in Awake and then shows a single one; with randomizing off or no variants,
 * the prop stays as authored.
 */
#include "game/props/ChangeColors.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/RandomStreams.h"

namespace game {

void ChangeColors::Describe(engine::ComponentTypeBuilder<ChangeColors>& t) {
  t.Field("isRandomizeColors", &ChangeColors::isRandomizeColors).Field("colors", &ChangeColors::colors);
}

void ChangeColors::Awake() {
  if (!isRandomizeColors || colors.empty()) return;
  for (auto& variant : colors)
    if (auto* o = variant.get()) o->SetActive(false);
  engine::Random* random = world().random;
  // The draw covers 0 to size - 1, and the first variant stands in without a random source.
  const int pick = random ? random->Range(random->Stream(kCosmeticStream), 0, static_cast<int>(colors.size())) : 0;
  if (auto* o = colors[pick].get()) o->SetActive(true);
}

}  // namespace game
