#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class Dispatcher;
class World;
class GameObject;
class Image;
class Text;
class Button;
class RectTransform;
}  // namespace engine

namespace sdk {
class AdScreen;
}

// Building blocks of the stand-in SDKs' own dialogues: interface objects on a
// canvas above the game's, in canvas units of the game's reference screen.
namespace sdk::overlay {

inline constexpr glm::vec2 kReference{1080.f, 1920.f};
inline constexpr glm::vec4 kInk{0.12f, 0.13f, 0.16f, 1.f};
inline constexpr glm::vec4 kMutedInk{0.36f, 0.38f, 0.44f, 1.f};
inline constexpr glm::vec4 kCardFace{0.97f, 0.97f, 0.98f, 1.f};
inline constexpr glm::vec4 kAccent{0.16f, 0.42f, 0.86f, 1.f};
inline constexpr glm::vec4 kPlainFace{0.88f, 0.89f, 0.92f, 1.f};
inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

// A root with its own canvas at `sortingOrder`, kept across scene loads; its
// buttons stay live while the game is paused. `name` is what taps aim through.
engine::GameObject& Root(engine::World& world, const std::string& name, int sortingOrder);
engine::RectTransform& Place(engine::GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
void Fill(engine::GameObject& o);
engine::Image& Paint(engine::GameObject& o, glm::vec4 color, float corner = 0.f, bool takesPointer = false);
// A label filling its parent, or in a box of `box` at `pos` about the parent's centre.
engine::Text& Label(engine::World& world, engine::GameObject& parent, const std::string& name, const std::string& text,
                    float size, glm::vec4 color, glm::vec2 pos = {0.f, 0.f}, glm::vec2 box = {0.f, 0.f});
// A full-screen dimmed layer that takes every press: nothing beneath it is reachable.
engine::GameObject& Backdrop(engine::World& world, engine::GameObject& parent);
// A rounded push button with its caption; `onClick` runs on a click.
engine::Button& PushButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const std::string& caption, glm::vec2 pos, glm::vec2 size, glm::vec4 face, glm::vec4 ink,
                           std::function<void()> onClick);

// One full-screen ad at a time on the ad screen, as the ad networks' stand-ins show them: the
// screen with its countdown, redrawn every quarter second; the viewer's close (a rewarded video
// may be left at any time, and then pays nothing; the others once their time is up); and the end
// by itself, headless as the sim's viewer says, in a window at a rewarded video's end. Every end
// comes through the dispatcher to `finish(id, watched)`, where the stand-in calls Close.
class FullScreenPresenter {
 public:
  using Finish = std::function<void(uint64_t id, bool watched)>;
  FullScreenPresenter(engine::Dispatcher& dispatcher, bool interactive, Finish finish);

  // Where it draws (none headless); it answers the screen's close button.
  void SetScreen(AdScreen* screen);
  // Shows an ad titled `kind` for `seconds`; the showing's id, for Close.
  uint64_t Show(const std::string& kind, bool rewarded, double seconds, bool viewerCompletes);
  // Ends the showing ad (from outside: a scenario, a test) as watched or closed early; false with none.
  bool End(bool watched);
  // The showing `id` ends now, hiding the screen: false when it had already ended another way.
  bool Close(uint64_t id);

 private:
  struct Current {
    uint64_t id;
    bool rewarded;
    double endsAt;  // unscaled clock
  };
  void Tick(uint64_t id);
  void PostFinish(double delay, uint64_t id, bool watched);

  engine::Dispatcher& dispatcher_;
  bool interactive_;
  Finish finish_;
  AdScreen* screen_ = nullptr;
  std::optional<Current> current_;
  uint64_t next_ = 1;
};

}  // namespace sdk::overlay
