/*
 * Casts a ray from the pointer into the scene each frame and snaps the point it hits to the centre
 * of a grid cell. The preview moves to that centre, and a press in the same frame hands the same
 * centre to PlaceTile, so the tile lands where the preview stands. When the ray hits nothing, the
 * preview keeps its last place and clicks are ignored.
 */
#include "game/placement/_TestPlacementManager.h"

#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

void _TestPlacementManager::Describe(engine::ComponentTypeBuilder<_TestPlacementManager>& t) {
  t.Field("m_hexGrid", &_TestPlacementManager::m_hexGrid)
      .Field("m_hexLandPrefab", &_TestPlacementManager::m_hexLandPrefab)
      .Field("m_groundMask", &_TestPlacementManager::m_groundMask)
      .Field("m_hexPreview", &_TestPlacementManager::m_hexPreview);
}

void _TestPlacementManager::Update() {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Input* input = world().services().input;
  const engine::Grid* grid = m_hexGrid.get();
  if (!camera || !input || !grid) return;
  const engine::Ray ray = camera->ScreenPointToRay(input->mousePosition());
  // The ray has no length limit; only the layer mask narrows what it can hit.
  const auto hit = engine::Physics::Raycast(ray, std::numeric_limits<float>::infinity(), m_groundMask);
  if (!hit) return;
  const glm::vec3 centre = grid->GetCellCenterWorld(grid->WorldToCell(hit->point));
  if (engine::GameObject* preview = m_hexPreview.get()) preview->transform().SetPosition(centre);
  if (input->GetMouseButtonDown(0)) PlaceTile(centre);
}

void _TestPlacementManager::PlaceTile(const glm::vec3& centre) {
  if (!world().resources) return;
  try {
    // One template may yield several root objects; each is put on the same centre with the
    // identity rotation (w = 1).
    for (engine::GameObject* tile : world().resources->Instantiate(world(), m_hexLandPrefab, &transform()))
      tile->transform().SetPositionAndRotation(centre, glm::quat(1.f, 0.f, 0.f, 0.f));
  } catch (const engine::ContentError& e) {
    for (const auto& line : e.lines) engine::Log::Write(line);
  }
}

}  // namespace game
