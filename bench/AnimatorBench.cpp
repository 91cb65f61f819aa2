// The animators' share of a frame: a crowd of rigs, as the busiest levels
// place, each playing a run cycle (the state with the most channels) or crossfading.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// The controller is parsed once and handed to every rig, so its JSON cost stays outside the timed
// loop. A single bool, Run, drives both transitions, so flipping it is enough to send a rig either
// way. The bone names here have to match the objects built in BM_AnimatorFrame.
const char* kController = R"({
  "parameters": [{"name": "Run", "type": "bool"}],
  "states": [
    {"name": "Idle", "channels": [
      {"bone": "Body", "kind": "bob", "amplitude": 0.004, "frequency": 0.5},
      {"bone": "Head", "kind": "swing", "axis": [0, 1, 0], "amplitude": 8, "frequency": 0.2}]},
    {"name": "Run", "channels": [
      {"bone": "Body", "kind": "pose", "rotation": [10, 0, 0]},
      {"bone": "Body", "kind": "bob", "amplitude": 0.012, "frequency": 5.6},
      {"bone": "Head", "kind": "pose", "rotation": [-8, 0, 0]},
      {"bone": "LegL", "kind": "swing", "amplitude": 40, "frequency": 2.8},
      {"bone": "LegR", "kind": "swing", "amplitude": 40, "frequency": 2.8, "phase": 180},
      {"bone": "ArmL", "kind": "pose", "rotation": [0, 0, -10]},
      {"bone": "ArmL", "kind": "swing", "amplitude": 50, "frequency": 2.8, "phase": 180},
      {"bone": "ArmR", "kind": "pose", "rotation": [0, 0, 10]},
      {"bone": "ArmR", "kind": "swing", "amplitude": 50, "frequency": 2.8}]}],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "is": true}], "blend": 0.15},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Run", "is": false}], "blend": 0.25}]})";

// A frame of `people` rigs; with `toggle` every rig switches state every few frames, so crossfades run too.
void BM_AnimatorFrame(benchmark::State& state) {
  const int people = static_cast<int>(state.range(0));
  const bool toggle = state.range(1) != 0;
  // Declared before the world, which keeps a plain pointer to it, so the registry is destroyed
  // after the world.
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  engine::World world;
  world.registry = &registry;
  const auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kController), "Animators/Bench");
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < people; ++i) {
    engine::GameObject& root = world.CreateObject("Person_" + std::to_string(i));
    engine::GameObject& rig = world.CreateObject("Rig", &root.transform());
    engine::GameObject& body = world.CreateObject("Body", &rig.transform());
    // Head and arms hang under Body and the legs under Rig, so the run pose's 10 degree lean
    // carries the upper parts but not the legs.
    for (const char* bone : {"Head", "ArmL", "ArmR"}) world.CreateObject(bone, &body.transform());
    for (const char* bone : {"LegL", "LegR"}) world.CreateObject(bone, &rig.transform());
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    // Stays true when toggle is off, so the condition for going back to Idle is never met.
    animator.SetBool("Run", true);
    animators.push_back(&animator);
  }
  int frame = 0;
  // One frame at time zero runs before timing starts; the loop then continues from 1/60.
  world.RunFrame(0.0);
  for (auto _ : state) {
    ++frame;
    if (toggle && frame % 8 == 0)
      for (engine::Animator* a : animators) a->SetBool("Run", (frame / 8) % 2 == 0);
    // The argument is the running time, not a delta: frame 30 passes 0.5.
    world.RunFrame(frame / 60.0);
  }
  state.counters["people"] = people;
}
// Arguments are people, then toggle. The run with zero people measures an empty world's frame, the
// baseline to subtract from the other two.
BENCHMARK(BM_AnimatorFrame)->Args({40, 0})->Args({40, 1})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
