#pragma once
#include "engine/render/ParticleShapes.h"

namespace game {

// The game's burst effects by particle system kind: "eat" (a pop of bits out of the
// ground), "grow" (a ring sweeping outward), "fireworks" (several bursts in the air),
// "starburst" (rings of sparks in the object's x-y plane), "confetti" (chips and
// streamers over the whole screen), "sparkle" (pale glints drifting up).
void AddParticleShapes(engine::ParticleShapes& shapes);

}  // namespace game
