#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Window;
class FrameTarget;
}  // namespace engine

namespace app {

class GameApp;

// The --contact-sheet of `autoplay`: every played level's start view shrunk to
// a thumbnail, laid out in a grid with its level number below it, on one PNG.
// Each level is drawn once, into a hidden window, so its play stays headless.
class ContactSheet {
 public:
  static constexpr int kThumbnailWidth = 108;
  static constexpr int kThumbnailHeight = 192;
  static constexpr int kColumns = 10;
  static constexpr int kGap = 6;           // between thumbnails and around the sheet
  static constexpr int kLabelHeight = 16;  // the number strip under each thumbnail

  // Null, with one line in `error`, when there is no display to draw with.
  static std::unique_ptr<ContactSheet> Open(std::string& error);
  ~ContactSheet();

  // Draws the app's world as its camera sees it now, without the interface,
  // at the game's screen size, and keeps it as the thumbnail of `level`.
  void Capture(GameApp& app, int level);
  // Lays out the thumbnails in capture order and writes the PNG; false, with one
  // line in `error`, when it cannot be written or a level could not be drawn.
  bool Write(const std::string& file, std::string& error) const;

  // Columns and rows for `count` thumbnails: at most kColumns across, as many rows as needed.
  static glm::ivec2 Grid(int count);
  static glm::ivec2 SheetSize(int count);
  // Top-left pixel of the index-th thumbnail, rows from the top.
  static glm::ivec2 ThumbnailOrigin(int index);

 private:
  struct Thumbnail {
    int level = 0;
    std::vector<uint8_t> rgba;  // kThumbnailWidth x kThumbnailHeight, top row first
  };

  ContactSheet() = default;

  std::unique_ptr<engine::Window> window_;  // first made, last gone: the target needs its context
  std::unique_ptr<engine::FrameTarget> target_;
  std::vector<Thumbnail> thumbnails_;
  std::string failure_;  // the first level that could not be drawn
};

}  // namespace app
