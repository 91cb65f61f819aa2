#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

class Collectables;
class Player;

// How the level's drops went, from the swallowable objects' positions over time:
//   sunk       its centre went more than 0.1 below the ground's surface;
//   rose back  its lowest point came back up to the surface after it had sunk;
//   wedged     it fits the opening (footprint half-diagonal below the opening's
//              radius), lies partly below the surface and moves slower than
//              0.05 per second for more than 1 s;
//   toppled    at the outcome, resting on the surface and tilted more than 60°
//              from its starting rotation (balls and cubes look alike on any
//              face and are left out);
//   in wall    before it sank, its centre left the board, into or under a wall.
struct DropTally {
  int sunk = 0;
  int roseBack = 0;
  int wedged = 0;
  int toppled = 0;
  int inWall = 0;
};

// Samples every swallowable object once a frame. Each fault is written to the
// trace as a "drop" record when it first happens to an object, the level's
// tally as a "drops" record at its outcome; a new level starts a new tally.
class DropProbe {
 public:
  explicit DropProbe(engine::World& world) : world_(world) {}
  void EndOfFrame();
  // The tally of the level being played (or of the last one, after its outcome).
  const DropTally& tally() const { return tally_; }

  static constexpr float kSunkDepth = 0.1f;
  static constexpr float kBelowTolerance = 0.02f;  // resting contacts sink in a little
  static constexpr float kWedgedSpeed = 0.05f;
  static constexpr float kWedgedSeconds = 1.f;
  static constexpr float kToppledDegrees = 60.f;

  // The angle between an object's up axis under two rotations, in degrees.
  static float TiltDegrees(const glm::quat& from, const glm::quat& to);

 private:
  struct Shape {
    bool sphere = false;
    glm::mat4 local{1.f};  // collider placement in the object's space (scale included)
    glm::vec3 half{0.f};   // box half size, or the sphere's radius in x
  };
  struct Watched {
    engine::Ref<Collectables> item;
    std::string name;
    std::vector<Shape> shapes;
    float footprint = 0.f;  // half-diagonal of the colliders' box seen from above
    bool looksAlikeTurned = false;
    glm::quat startRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 lastCentre{0.f};
    // Its height span and centre as last measured, kept while its transform stands still
    // (most objects rest or sleep most of the time).
    uint64_t measuredVersion = 0;
    glm::vec2 span{0.f};
    glm::vec3 centre{0.f};
    float lowest = 0.f;
    float slowSeconds = 0.f;
    bool sunk = false, roseBack = false, wedged = false, inWall = false;
  };

  void StartLevel(Player* player);
  void Watch(Collectables& item);
  void Check(Watched& w, float dt);
  void AtOutcome();
  void Report(const Watched& w, const char* what);
  void ReadBoard();

  engine::World& world_;
  engine::Ref<Player> player_;
  bool outcomeSeen_ = false;
  std::map<uint64_t, Watched> watched_;  // by object id
  uint64_t hierarchySeen_ = 0;           // objects gone since are dropped from watched_
  DropTally tally_;
  float surfaceY_ = 0.f;
  glm::vec2 boardMin_{-1e9f}, boardMax_{1e9f};
  float openingRadius_ = 0.f;
};

}  // namespace game
