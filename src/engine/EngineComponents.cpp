/*
 * Hands the engine's component classes, from physics and rendering to animation, sound and
 * interface, to the registry it is given.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/layout/Grid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Classes are passed as template arguments, so each one's full definition has to be included
// above. A new engine component needs both its header and an Add line here. The function keeps no
// state of its own: the registry belongs to the caller, and a second registry can be filled by
// another call.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Rigidbody>();
  registry.Add<BoxCollider>();
  registry.Add<SphereCollider>();
  registry.Add<CapsuleCollider>();
  registry.Add<CylinderCollider>();
  registry.Add<MeshCollider>();
  registry.Add<PolygonCollider2D>();
  registry.Add<Camera>();
  registry.Add<MeshRenderer>();
  registry.Add<ParticleSystem>();
  registry.Add<Animator>();
  registry.Add<TextMesh>();
  registry.Add<SpriteRenderer>();
  registry.Add<Animation>();
  registry.Add<AudioSource>();
  registry.Add<Canvas>();
  registry.Add<CanvasScaler>();
  registry.Add<RectTransform>();
  registry.Add<Text>();
  registry.Add<Image>();
  registry.Add<Button>();
  registry.Add<FloatingJoystick>();
  registry.Add<Grid>();
}

}  // namespace engine
