#pragma once
#include <cstdint>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Ray.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class GameResource;

// Shows resource pickups: a collected coin or cube flies as an icon from where
// it is on screen into its counter on the interface, which then gives a short
// shake. Purely visual: no counter, text or stored value changes. One manager
// per scene; a second one removes itself when it is created.
class ResourceManager : public engine::Component {
  SINKHOLE_COMPONENT(ResourceManager)
 public:
  enum class ResourseType : int32_t { Coin = 0, Cube = 1 };
  enum class DetectionMode : int32_t { Detect2D = 0, Detect3D = 1 };

  static inline engine::Ref<ResourceManager> instance;  // the live manager

  engine::Ref<engine::Camera> targetCamera;     // unset: the main camera, from the first frame on
  engine::Ref<engine::Transform> targetCanvas;  // flying icons start under it; its pivot at its centre
  engine::Ref<engine::RectTransform> coinsIcon;
  engine::Ref<engine::RectTransform> cubeIcon;
  std::string coinAnimatedPrefab;  // template of the flying coin icon
  std::string cubeAnimatedPrefab;
  DetectionMode detectionMode = DetectionMode::Detect3D;
  bool useMouse = true;
  bool useTouch = true;
  float animationDuration = 0.1f;  // seconds of flight
  engine::Ease animationEase = engine::Ease::InQuad;
  engine::Ref<GameResource> gameResource;  // the one last found by a 3D tap
  // Declared for the counters; nothing reads or writes them.
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> cubesText;
  static inline int coins = 0;
  static inline int cubes = 0;

  void Awake() override;
  // Takes the main camera when none is set, then checks the set-up; the first
  // problem is logged and disables the manager (pickups still work).
  void Start() override;

  void CollectResource(GameResource* resource);
  // The flight of one icon; `resourceEffectPrefab` is accepted and not used.
  void ExecutePickup(GameResource& resource, const std::string& resourceAnimatedPrefab,
                     const std::string& resourceEffectPrefab, engine::RectTransform* resourceIcon);

  // Tap handling, for a caller that wants it (nothing in the game calls these).
  bool MouseDetected() const;
  bool TouchDetected() const;
  // 1: the mouse position; otherwise the first touch, if touch is allowed and there is one.
  void DetectInput(int startChestAnimationCondition);
  void RayCast3D(const engine::Ray& ray);
  void RayCast2D(const engine::Ray& ray);

  static void Describe(engine::ComponentTypeBuilder<ResourceManager>& t);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ResourceManager::ResourseType> {
  using V = game::ResourceManager::ResourseType;
  static constexpr std::pair<V, std::string_view> kNames[] = {{V::Coin, "Coin"}, {V::Cube, "Cube"}};
};

template <>
struct engine::EnumNames<game::ResourceManager::DetectionMode> {
  using V = game::ResourceManager::DetectionMode;
  static constexpr std::pair<V, std::string_view> kNames[] = {{V::Detect2D, "Detect2D"}, {V::Detect3D, "Detect3D"}};
};
