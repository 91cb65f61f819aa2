/*
 * Sends the object's Rigidbody to sleep at start; without one it does nothing.
 */
#include "game/props/RigidbodySleep.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RigidbodySleep::Start() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->Sleep();
}

}  // namespace game
