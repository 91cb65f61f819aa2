#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "../hole/HoleFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Character.h"
#include "game/characters/SimpleCharacter.h"
#include "game/flow/GameManager.h"
#include "game/hole/Player.h"
#include "game/ui/UIManager.h"

// The hole avatar (HoleFixture's `player`) at the origin, the interface and game-flow singletons, a
// magnet object and real physics without gravity or ground, so a person moves
// only by its own steps and pulls. People are built in code.
// Public, so the scripted steps of a table of cases can reach it.
class CharacterFixture : public HoleFixture {
 public:
  using HoleFixture::player;

  void SetUp() override {
    HoleFixture::SetUp();
    physics = std::make_unique<engine::PhysicsScene>(world);
    player = &world.CreateObject("Player").AddComponent<game::Player>();
    ui = &world.CreateObject("UIManager").AddComponent<game::UIManager>();
    panel = &world.CreateObject("Panel");
    panel->SetActive(false);
    ui->panelToBlockInput.push_back(panel);
    gm = &world.CreateObject("GameManager").AddComponent<game::GameManager>();
    magnet = &world.CreateObject("Magnet");
    gm->MagnetObj = magnet;
    idle = Controller("Idle");
    floating = Controller("Floating");
  }
  void TearDown() override {
    world.DestroyAll();  // bodies leave the physics scene before it goes
    physics.reset();
    world.physics = nullptr;
    HoleFixture::TearDown();
  }

  // Bool "Run" and trigger "Float", as the people's controllers have them.
  static std::shared_ptr<engine::AnimatorController> Controller(const char* name) {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Run", "type": "bool"}, {"name": "Float", "type": "trigger"}],
      "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Float"}],
      "transitions": [{"from": "Any", "to": "Float", "conditions": [{"param": "Float"}]},
                      {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "is": true}]},
                      {"from": "Run", "to": "Idle", "conditions": [{"param": "Run", "is": false}]}]})"),
                                                std::string("Animators/") + name);
  }

  // A person's root: a weightless body with a small collider and its animator (before its behaviour).
  engine::GameObject& Body(const glm::vec3& at) {
    engine::GameObject& o = world.CreateObject("Person");
    o.transform().SetPosition(at);
    o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    o.AddComponent<engine::SphereCollider>().radius = 0.05f;
    o.AddComponent<engine::Animator>().SetRuntimeAnimatorController(idle);
    return o;
  }
  game::Character& Person(bool chaser, const glm::vec3& at, float followSpeed) {
    engine::GameObject& o = Body(at);
    engine::GameObject& spike = world.CreateObject("IceSpike", &o.transform());
    spike.SetActive(false);
    auto& c = o.AddComponent<game::Character>();
    c.player = player;
    c.toFollowHole = chaser;
    c.animator = o.GetComponent<engine::Animator>();
    c.followSpeed = followSpeed;
    c.iceSPike = &spike;
    physics->Sync();
    return c;
  }
  game::SimpleCharacter& Simple(const glm::vec3& at, float followSpeed) {
    engine::GameObject& o = Body(at);
    auto& c = o.AddComponent<game::SimpleCharacter>();
    c.animator = o.GetComponent<engine::Animator>();
    c.controller = floating;
    c.followSpeed = followSpeed;
    physics->Sync();
    return c;
  }
  static engine::Rigidbody& BodyOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::Rigidbody>(); }
  static engine::Animator& AnimatorOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::Animator>(); }

  std::unique_ptr<engine::PhysicsScene> physics;  // after the world in HoleFixture, so it is torn down by hand
  game::UIManager* ui = nullptr;
  game::GameManager* gm = nullptr;
  engine::GameObject* panel = nullptr;  // blocks input while active
  engine::GameObject* magnet = nullptr;
  std::shared_ptr<engine::AnimatorController> idle;
  std::shared_ptr<engine::AnimatorController> floating;
};
