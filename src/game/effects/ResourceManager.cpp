/*
 * Shows a collected resource as an icon flying from its place on screen to its counter.
 * CollectResource picks the prefab and the counter icon by resource type, and ExecutePickup makes
 * the clone under the canvas, moves it under the icon and starts the flight. DetectInput is the
 * other way in: it turns a pointer position into a ray and passes what the ray cast yields to
 * CollectResource. Awake settles which manager is the shared instance, and Start fills in the
 * camera that both routes need.
 */
#include "game/effects/ResourceManager.h"

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/EaseField.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectPlacement.h"
#include "game/core/RandomStreams.h"
#include "game/effects/GameResource.h"

namespace game {

void ResourceManager::Describe(engine::ComponentTypeBuilder<ResourceManager>& t) {
  t.Field("targetCamera", &ResourceManager::targetCamera)
      .Field("targetCanvas", &ResourceManager::targetCanvas)
      .Field("coinsIcon", &ResourceManager::coinsIcon)
      .Field("cubeIcon", &ResourceManager::cubeIcon)
      .Field("coinAnimatedPrefab", &ResourceManager::coinAnimatedPrefab)
      .Field("cubeAnimatedPrefab", &ResourceManager::cubeAnimatedPrefab)
      .Field("detectionMode", &ResourceManager::detectionMode)
      .Field("useMouse", &ResourceManager::useMouse)
      .Field("useTouch", &ResourceManager::useTouch)
      .Field("animationDuration", &ResourceManager::animationDuration)
      .Field("animationEase", &ResourceManager::animationEase)
      .Field("gameResource", &ResourceManager::gameResource)
      .Field("coinsText", &ResourceManager::coinsText)
      .Field("cubesText", &ResourceManager::cubesText);
}

// The static reference can still hold a manager that is already marked destroyed, so isDestroyed
// is tested as well and a new manager can take its place.
void ResourceManager::Awake() {
  // Its own rule, not the shared singleton's: the first manager stays, a later one goes.
  if (ResourceManager* live = instance.get(); live && live != this && !live->isDestroyed()) {
    // The whole object goes, with any other components on it; returning here leaves the instance
    // pointing at the first manager.
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

void ResourceManager::Start() {
  if (!targetCamera) targetCamera = engine::Camera::main();
  const char* problem = nullptr;
  // The order of the tests matters: the last one reads the camera, so it may run only once a
  // camera is known to exist.
  if (!targetCamera)
    problem = "Main Camera Not Found;";
  else if (!useMouse && !useTouch)
    problem = "no mouse and touch inputs are Disable";
  else if (detectionMode == DetectionMode::Detect2D && !targetCamera->orthographic)
    problem = "for 2d mode camera projectile mode should be orthographic mode";
  if (!problem) return;
  engine::Log::Write(problem);
  SetEnabled(false);
}

// A null resource is ignored, and a type outside the two cases starts no flight.
void ResourceManager::CollectResource(GameResource* resource) {
  if (!resource) return;
  switch (resource->resourseType) {
    case ResourseType::Coin:
      ExecutePickup(*resource, coinAnimatedPrefab, {}, coinsIcon.get());
      break;
    case ResourseType::Cube:
      ExecutePickup(*resource, cubeAnimatedPrefab, {}, cubeIcon.get());
      break;
  }
}

void ResourceManager::ExecutePickup(GameResource& resource, const std::string& resourceAnimatedPrefab,
                                    const std::string& /*resourceEffectPrefab*/, engine::RectTransform* resourceIcon) {
  engine::Transform* canvas = targetCanvas.get();
  const engine::Camera* camera = targetCamera.get();
  // Everything is checked before the prefab is instantiated, so a missing reference drops the
  // pickup without leaving a stray icon on the canvas.
  if (!canvas || !camera || !resourceIcon || !world().resources) return;
  std::vector<engine::GameObject*> roots;
  try {
    roots = world().resources->Instantiate(world(), resourceAnimatedPrefab, canvas);
  } catch (const engine::ContentError& e) {
    for (const auto& line : e.lines) engine::Log::Write(line);
    return;
  }
  engine::RectTransform* clone = roots.empty() ? nullptr : roots.front()->GetComponent<engine::RectTransform>();
  if (!clone) {
    engine::Log::Write("ResourceManager: " + resourceAnimatedPrefab + " has no RectTransform at its top");
    // All roots are removed, not just the first, since they already sit under the canvas and no
    // tween would ever clean them up.
    for (engine::GameObject* root : roots) world().Destroy(*root);
    return;
  }
  const glm::vec2 screen = camera->screenSize();
  // The viewport point is a fraction of the screen, as anchors are. On a 1000 by 2000 canvas,
  // (0.25, 0.75) with a zero anchored position becomes the offset (-250, 500) from the centre.
  const glm::vec2 viewport = glm::vec2(camera->WorldToViewportPoint(resource.transform().position()));
  // Anchored at the resource's screen point, the clone's local position is its offset from the
  // canvas centre; kept as the anchored position from the centre, it shows over the resource.
  clone->anchorMin = clone->anchorMax = viewport;
  clone->anchoredPosition = engine::LocalPosition(*clone, screen);
  clone->anchorMin = clone->anchorMax = glm::vec2(0.5f);
  // This must come before the tween, whose target of (0, 0) is measured from the clone's parent.
  engine::SetParentKeepingPlacement(*clone, resourceIcon->transform(), screen);

  // Anchored at the icon's centre, flying to (0, 0) lands on it.
  const engine::Ref<engine::GameObject> flying = &clone->gameObject();
  const engine::Ref<engine::Transform> icon = &resourceIcon->transform();
  // These callbacks run in later frames, when the clone or the icon may be gone, so they hold
  // references and test them. The clone is destroyed even if the icon no longer exists.
  engine::TweenAnchoredPosition(*clone, glm::vec2(0.f), animationDuration, animationEase).OnComplete([flying, icon] {
    if (engine::GameObject* f = flying.get()) f->world().Destroy(*f);
    engine::Transform* target = icon.get();
    if (!target) return;
    // Overlapping shakes each end by restoring the icon's scale.
    engine::ShakeScale(*target, 0.1f, glm::vec3(0.1f), 5, 50.f, true, kCosmeticStream).OnComplete([icon] {
      // This assumes the icon rests at scale 1; an icon set up with another scale would end at 1
      // after its first shake.
      if (engine::Transform* t = icon.get()) t->SetLocalScale(glm::vec3(1.f));
    });
  });
}

bool ResourceManager::MouseDetected() const {
  const engine::Input* input = world().services().input;
  return input && input->GetMouseButtonDown(0);
}

bool ResourceManager::TouchDetected() const {
  const engine::Input* input = world().services().input;
  return input && input->touchCount() > 0;
}

void ResourceManager::DetectInput(int startChestAnimationCondition) {
  const engine::Input* input = world().services().input;
  if (!input) return;
  glm::vec2 point;
  if (startChestAnimationCondition == 1) {
    point = input->mousePosition();  // this path does not ask useMouse
  } else {
    // The count is tested before front() is called, which is undefined on an empty list.
    if (!useTouch || input->touchCount() == 0) return;
    point = input->touches().front().position;
  }
  const engine::Camera* camera = targetCamera.get();
  const engine::Ray ray = camera ? camera->ScreenPointToRay(point) : engine::Ray{};
  switch (detectionMode) {
    case DetectionMode::Detect3D:
      if (camera) RayCast3D(ray);
      break;
    case DetectionMode::Detect2D:
      RayCast2D(ray);
      break;
  }
}

void ResourceManager::RayCast3D(const engine::Ray& ray) {
  const auto hit = engine::Physics::Raycast(ray);
  if (!hit || !hit->collider) return;
  // A hit on a collider without a GameResource empties this field, while a ray that hits nothing
  // returns earlier and leaves the old value for RayCast2D.
  gameResource = hit->collider->transform().gameObject().GetComponent<GameResource>();
  if (GameResource* found = gameResource.get()) CollectResource(found);
}

void ResourceManager::RayCast2D(const engine::Ray& /*ray*/) {
  if (GameResource* remembered = gameResource.get()) CollectResource(remembered);
}

}  // namespace game
