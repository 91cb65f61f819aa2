/*
 * Judges each frame how the swallowable objects fare against the ground surface, the hole's
 * opening and the board's edges. EndOfFrame drives it: a new Player object resets the level,
 * ReadBoard refreshes the surroundings, and each Collectables on the roster is either recorded by
 * Watch when first seen or judged by Check. Watch takes the shapes and the starting rotation once;
 * Check keeps the latest heights, speed and flags in the same entry. AtOutcome comes last, because
 * it relies on the heights and sunk flags that Check has left.
 */
#include "game/automation/DropProbe.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/automation/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "game/flow/GameManager.h"
#include "game/hole/Collectables.h"
#include "game/hole/OnChangePosition.h"
#include "game/hole/Player.h"

namespace game {

namespace {

// The lowest and highest world height of one collider.
glm::vec2 HeightSpan(const glm::mat4& toWorld, bool sphere, const glm::vec3& half) {
  // Turning a sphere leaves its height span as it is, so its centre is enough; half.x is already
  // scaled to the world radius in Watch.
  if (sphere) {
    const float y = glm::vec3(toWorld[3]).y;
    return {y - half.x, y + half.x};
  }
  glm::vec2 span{1e9f, -1e9f};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the signs: i = 5 is binary 101 and gives +x, -y, +z.
    const glm::vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    const float y = glm::vec3(toWorld * glm::vec4(corner, 1.f)).y;
    span = {std::min(span.x, y), std::max(span.y, y)};
  }
  return span;
}

// The tolerance is 5% of the larger value: 1.0 and 0.96 count as equal, 1.0 and 0.9 do not.
// Neither value may be negative.
bool NearlyEqual(float a, float b) {
  return std::abs(a - b) <= 0.05f * std::max(a, b);
}

}  // namespace

// Only the up axes are compared, so a turn about the object's own up axis counts as no tilt. The
// clamp keeps a rounding error just above 1 from making acos return NaN.
float DropProbe::TiltDegrees(const glm::quat& from, const glm::quat& to) {
  const glm::vec3 a = glm::normalize(from) * glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 b = glm::normalize(to) * glm::vec3(0.f, 1.f, 0.f);
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f)));
}

void DropProbe::EndOfFrame() {
  Player* player = world_.FirstOnRoster<Player>();
  if (!player) return;
  if (player != player_.get()) StartLevel(player);
  ReadBoard();
  const float dt = world_.time().deltaTime;
  // The roster goes in creation order, as object ids mostly do: the entry after the last one is
  // usually the next item's, with no search.
  auto next = watched_.begin();
  for (Collectables* item : world_.Roster<Collectables>()) {
    const uint64_t id = item->gameObject().id();
    auto found = next != watched_.end() && next->first == id ? next : watched_.find(id);
    if (found == watched_.end()) {
      Watch(*item);
      continue;
    }
    Check(found->second, dt);
    // Watch may insert into the map between two checks; std::map keeps its iterators valid through
    // that, so the saved position still holds.
    next = std::next(found);
  }
  if (world_.hierarchyVersion() != hierarchySeen_) {  // an object can only be gone after a change of the hierarchy
    hierarchySeen_ = world_.hierarchyVersion();
    // What an object has added to the tally stays there when its entry goes.
    std::erase_if(watched_, [](const auto& entry) { return !entry.second.item; });
  }
  if (!outcomeSeen_ && (player->isWin || player->isFail)) {
    outcomeSeen_ = true;
    AtOutcome();
  }
}

void DropProbe::StartLevel(Player* player) {
  player_ = player;
  outcomeSeen_ = false;
  watched_.clear();
  tally_ = {};
}

void DropProbe::ReadBoard() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (engine::MeshCollider* cut = gm->generatedMeshCollider.get()) surfaceY_ = cut->transform().position().y;
  if (engine::PolygonCollider2D* ground = gm->ground2DColider.get()) {
    // The bounds start inside out so that the first point sets both. A point's y is world z, which
    // is how Check compares it.
    boardMin_ = glm::vec2(1e9f), boardMax_ = glm::vec2(-1e9f);
    for (const glm::vec2& p : ground->Path(0)) boardMin_ = glm::min(boardMin_, p), boardMax_ = glm::max(boardMax_, p);
  }
  // Without a hole outline the radius stays 0, no footprint is below it, and nothing can count as
  // wedged.
  openingRadius_ = 0.f;
  const OnChangePosition* hole = player_ ? player_->holeScript.get() : nullptr;
  const engine::PolygonCollider2D* outline = hole ? hole->hole2DColider.get() : nullptr;
  if (hole && outline) {
    float unit = 0.f;
    // The farthest outline point sets the radius: a point 0.5 from the origin, with local scale 2
    // and initialScale 1, gives 1.
    for (const glm::vec2& p : outline->Path(0)) unit = std::max(unit, glm::length(p));
    openingRadius_ = unit * hole->transform().localScale().x * hole->initialScale;
  }
}

void DropProbe::Watch(Collectables& item) {
  Watched w;
  w.item = &item;
  w.name = item.gameObject().name;
  w.startRotation = item.transform().rotation();
  const glm::mat4 toObject = item.transform().worldToLocalMatrix();
  glm::vec2 footMin{1e9f}, footMax{-1e9f};
  bool allRound = true;
  for (engine::Collider* c : item.gameObject().GetComponentsInChildren<engine::Collider>()) {
    if (c->isTrigger) continue;
    Shape s;
    const glm::vec3 scale = glm::abs(c->transform().lossyScale());
    const glm::mat4 place = toObject * c->transform().localToWorldMatrix();
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
      s.sphere = true;
      s.half = glm::vec3(sphere->radius * std::max({scale.x, scale.y, scale.z}));
      s.local = glm::translate(glm::mat4(1.f), glm::vec3(place * glm::vec4(sphere->center, 1.f)));
    } else {
      // A capsule is measured as a box with its height along y: radius 0.5 and height 2 give 1 by
      // 2 by 1. Other collider types add no shape, and Check passes over an object without shapes.
      glm::vec3 size{0.f};
      if (auto* box = dynamic_cast<engine::BoxCollider*>(c))
        size = box->size;
      else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c))
        size = {2.f * capsule->radius, capsule->height, 2.f * capsule->radius};
      else
        continue;
      allRound = false;
      s.half = size * 0.5f;
      s.local = place * glm::translate(glm::mat4(1.f), c->center);
      const bool cube = NearlyEqual(size.x, size.y) && NearlyEqual(size.y, size.z) && NearlyEqual(scale.x, scale.y) &&
                        NearlyEqual(scale.y, scale.z);
      w.looksAlikeTurned = w.looksAlikeTurned || cube;
    }
    w.shapes.push_back(s);
    // The footprint in the object's own axes: what has to pass through the opening.
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner{i & 1 ? s.half.x : -s.half.x, i & 2 ? s.half.y : -s.half.y, i & 4 ? s.half.z : -s.half.z};
      const glm::vec3 p = glm::vec3(s.local * glm::vec4(corner, 1.f));
      footMin = glm::min(footMin, glm::vec2(p.x, p.z)), footMax = glm::max(footMax, glm::vec2(p.x, p.z));
    }
  }
  w.looksAlikeTurned = w.looksAlikeTurned || (allRound && !w.shapes.empty());
  w.footprint = w.shapes.empty() ? 0.f : 0.5f * glm::length(footMax - footMin);
  w.lastCentre = item.transform().position();
  watched_.emplace(item.gameObject().id(), std::move(w));
}

void DropProbe::Check(Watched& w, float dt) {
  Collectables* item = w.item.get();
  if (!item || w.shapes.empty()) return;
  const engine::Transform& t = item->transform();
  if (t.changeVersion() != w.measuredVersion) {
    w.measuredVersion = t.changeVersion();
    const glm::mat4& toWorld = t.localToWorldMatrix();
    w.span = {1e9f, -1e9f};
    for (const Shape& s : w.shapes) {
      const glm::vec2 h = HeightSpan(toWorld * s.local, s.sphere, s.half);
      w.span = {std::min(w.span.x, h.x), std::max(w.span.y, h.y)};
    }
    const glm::vec3 origin = glm::vec3(toWorld[3]);
    // The height is the middle of the colliders' span rather than the origin's, so an object with
    // its pivot at its foot does not count as sunk too early.
    w.centre = {origin.x, 0.5f * (w.span.x + w.span.y), origin.z};
  }
  const glm::vec2 span = w.span;
  const glm::vec3 centre = w.centre;
  w.lowest = span.x;
  // A frame in which no time passes gives speed 0; the dt test below keeps it from counting as
  // slow.
  const float speed = dt > 0.f ? glm::length(centre - w.lastCentre) / dt : 0.f;
  w.lastCentre = centre;

  if (!w.sunk && centre.y < surfaceY_ - kSunkDepth) {
    w.sunk = true;
    ++tally_.sunk;
  }
  if (w.sunk && !w.roseBack && span.x > surfaceY_ - kBelowTolerance) {
    w.roseBack = true;
    ++tally_.roseBack;
    Report(w, "rose_back");
  }
  const bool partlyBelow = span.x < surfaceY_ - kBelowTolerance && span.y > surfaceY_;
  // One frame that fails the test starts the count anew: at 0.02 s a frame, it takes about 50 slow
  // frames in a row to be wedged.
  if (partlyBelow && w.footprint < openingRadius_ && speed < kWedgedSpeed && dt > 0.f)
    w.slowSeconds += dt;
  else
    w.slowSeconds = 0.f;
  if (!w.wedged && w.slowSeconds > kWedgedSeconds) {
    w.wedged = true;
    ++tally_.wedged;
    Report(w, "wedged");
  }
  const bool offBoard =
      centre.x < boardMin_.x || centre.x > boardMax_.x || centre.z < boardMin_.y || centre.z > boardMax_.y;
  if (!w.inWall && !w.sunk && offBoard) {
    w.inWall = true;
    ++tally_.inWall;
    Report(w, "in_wall");
  }
}

void DropProbe::AtOutcome() {
  for (auto& [id, w] : watched_) {
    Collectables* item = w.item.get();
    // With the surface at 0, an object whose lowest point is at -0.03 is left out as partly fallen
    // in, while one at -0.01 goes on to the tilt test.
    if (!item || w.sunk || item->isEffect || w.looksAlikeTurned || w.lowest < surfaceY_ - kBelowTolerance) continue;
    if (TiltDegrees(w.startRotation, item->transform().rotation()) <= kToppledDegrees) continue;
    ++tally_.toppled;
    Report(w, "toppled");
  }
  // Written after the loop, so that the toppled count is complete.
  if (engine::Trace* trace = world_.services().trace)
    trace->Write("drops", {{"sunk", tally_.sunk},
                           {"rose_back", tally_.roseBack},
                           {"wedged", tally_.wedged},
                           {"toppled", tally_.toppled},
                           {"in_wall", tally_.inWall}});
}

void DropProbe::Report(const Watched& w, const char* what) {
  engine::Trace* trace = world_.services().trace;
  if (!trace) return;
  const glm::vec3 p = w.lastCentre;
  // The value is widened to double before rounding, so 1.23456 is written as 1.235 without a
  // float's stray digits.
  auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
  trace->Write("drop", {{"object", w.name}, {"what", what}, {"position", {rounded(p.x), rounded(p.y), rounded(p.z)}}});
}

}  // namespace game
