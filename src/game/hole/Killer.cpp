/*
 * Scores an object when it enters this trigger and destroys it when it leaves, finding it from the
 * touching collider through Collectables::Owning.
 */
#include "game/hole/Killer.h"

#include "engine/automation/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/hole/Collectables.h"
#include "game/hole/Scalar.h"

namespace game {

void Killer::Describe(engine::ComponentTypeBuilder<Killer>& t) {
  t.Field("scalar", &Killer::scalar);
}

void Killer::Start() {
  // Overrides whatever position the scene gave it.
  transform().SetPosition({0.f, -5.f, 0.f});
}

void Killer::OnTriggerEnter(engine::Collider& other) {
  Collectables* item = Collectables::Owning(other);
  if (!item || item->isEffect) return;
  // Marked before anything is counted, so an object with several colliders adds its points, trace
  // line and sound once.
  item->isEffect = true;
  Scalar* counter = scalar.get();
  // The total written to the trace below already includes these points, because the counter is
  // updated first.
  if (counter) counter->CalculateProgress(item->Point);
  if (auto* trace = world().services().trace)
    trace->Write("count", {{"object", item->gameObject().name},
                           {"points", item->Point},
                           {"total", counter ? counter->TotalPoints : 0.f}});
  item->SoundPlay();
}

void Killer::OnTriggerExit(engine::Collider& other) {
  Collectables* item = Collectables::Owning(other);
  if (!item) return;
  world().Destroy(item->gameObject());
  SoundManagerQuorin::Instance()->PlayGulpSound();
}

}  // namespace game
