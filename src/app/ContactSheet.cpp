/*
 * Draws one still picture per level off screen, averages each down to a thumbnail, and finally
 * pastes them all into a single PNG grid. Open must succeed first, since it makes the hidden
 * window and the target that Capture draws into. Capture then appends to thumbnails_, and that
 * order alone decides where Write places each picture. A level that cannot be drawn does not
 * interrupt anything: its message waits in failure_, and Write returns it after the file is on
 * disk.
 */
#include "app/ContactSheet.h"

#include <algorithm>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/GameView.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextRasterizer.h"

namespace app {

namespace {

constexpr uint8_t kBackground[3] = {62, 64, 68};  // neutral grey: neither sky nor ground
constexpr uint8_t kLabel[3] = {236, 236, 236};
constexpr int kLabelPixels = 12;

// Box-filters a picture down into a thumbnail, keeping its shape; any bars show the background.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& rgba, int width, int height) {
  const int tw = ContactSheet::kThumbnailWidth, th = ContactSheet::kThumbnailHeight;
  std::vector<uint8_t> out(static_cast<size_t>(tw) * th * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    std::copy(kBackground, kBackground + 3, out.begin() + static_cast<std::ptrdiff_t>(i));
    out[i + 3] = 255;
  }
  const engine::PixelRect fit = engine::FitAspect({tw, th}, {width, height});
  const int top = th - fit.y - fit.height;  // the rectangle counts from the bottom, rows from the top
  for (int y = 0; y < fit.height; ++y) {
    // Source rows y0 to y1 - 1 feed thumbnail row y. Shrinking 960 rows to 192 gives five rows
    // each; enlarging 100 rows to 192 would give 0 to 0 for y = 0, so the max keeps at least one
    // row and n below can't be zero.
    const int y0 = y * height / fit.height, y1 = std::max(y0 + 1, (y + 1) * height / fit.height);
    for (int x = 0; x < fit.width; ++x) {
      const int x0 = x * width / fit.width, x1 = std::max(x0 + 1, (x + 1) * width / fit.width);
      int sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += rgba[(static_cast<size_t>(sy) * width + sx) * 4 + c];
      const int n = (y1 - y0) * (x1 - x0);
      uint8_t* p = &out[(static_cast<size_t>(top + y) * tw + fit.x + x) * 4];
      // Adding n / 2 rounds to the nearest value: with 25 samples a sum of 65 gives (65 + 12) / 25
      // = 3, where plain division would give 2.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<ContactSheet> ContactSheet::Open(std::string& error) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<ContactSheet> sheet(new ContactSheet());
  sheet->window_ = engine::Window::Open(
      {"sinkhole autoplay", kThumbnailWidth, kThumbnailHeight, /*hidden=*/true, /*needsDisplay=*/false}, error);
  if (!sheet->window_) return nullptr;
  sheet->target_ = std::make_unique<engine::FrameTarget>();
  return sheet;
}

// Defined here because the header only forward-declares Window and FrameTarget, and unique_ptr
// needs the complete types to delete them.
ContactSheet::~ContactSheet() = default;

void ContactSheet::Capture(GameApp& app, int level) {
  const int width = app.options().windowWidth, height = app.options().windowHeight;
  std::vector<uint8_t> pixels;
  try {
    // A renderer per level: it reads meshes and materials through that level's app.
    engine::Renderer renderer(&app.resources());
    target_->Begin(width, height);
    FitLightingToBoard(renderer, app.world());
    renderer.Render(app.world(), width, height);
    target_->Resolve();
    pixels = target_->ReadPixels();
  } catch (const std::runtime_error& e) {
    // Kept black and reported when the sheet is written, so the play itself goes on.
    if (failure_.empty()) failure_ = "--contact-sheet: level " + std::to_string(level) + ": " + e.what();
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  }
  thumbnails_.push_back({level, Shrink(pixels, width, height)});
}

glm::ivec2 ContactSheet::Grid(int count) {
  if (count <= 0) return {0, 0};
  // Rounds the row count up: 23 thumbnails take 10 columns and (23 + 9) / 10 = 3 rows, while 7
  // take 7 columns and one row.
  return {std::min(count, kColumns), (count + kColumns - 1) / kColumns};
}

glm::ivec2 ContactSheet::SheetSize(int count) {
  const glm::ivec2 grid = Grid(count);
  // One gap leads and one follows every cell: 23 thumbnails give 6 + 10 * 114 = 1146 by 6 + 3 *
  // 214 = 648 pixels.
  return {kGap + grid.x * (kThumbnailWidth + kGap), kGap + grid.y * (kThumbnailHeight + kLabelHeight + kGap)};
}

glm::ivec2 ContactSheet::ThumbnailOrigin(int index) {
  // Evaluated left to right, so the column and row are whole numbers before they are scaled: index
  // 12 is column 2, row 1, at x = 6 + 2 * 114 = 234 and y = 6 + 214 = 220.
  return {kGap + index % kColumns * (kThumbnailWidth + kGap),
          kGap + index / kColumns * (kThumbnailHeight + kLabelHeight + kGap)};
}

bool ContactSheet::Write(const std::string& file, std::string& error) const {
  const int count = static_cast<int>(thumbnails_.size());
  // With nothing captured the grid is empty and the size is 6 by 6, so a plain grey PNG is still
  // written.
  const glm::ivec2 size = glm::max(SheetSize(count), glm::ivec2(1));
  std::vector<uint8_t> sheet(static_cast<size_t>(size.x) * size.y * 4);
  for (size_t i = 0; i < sheet.size(); i += 4) {
    std::copy(kBackground, kBackground + 3, sheet.begin() + static_cast<std::ptrdiff_t>(i));
    sheet[i + 3] = 255;
  }
  engine::TextRasterizer text;
  for (int i = 0; i < count; ++i) {
    const glm::ivec2 origin = ThumbnailOrigin(i);
    const auto& thumbnail = thumbnails_[i].rgba;
    const size_t row = static_cast<size_t>(kThumbnailWidth) * 4;
    for (int y = 0; y < kThumbnailHeight; ++y)
      std::copy_n(
          thumbnail.begin() + static_cast<std::ptrdiff_t>(row * y), row,
          sheet.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(origin.y + y) * size.x + origin.x) * 4));
    // The number, centred in the strip under the thumbnail, blended by its coverage.
    const engine::TextBitmap label =
        text.Render(std::to_string(thumbnails_[i].level), kLabelPixels, engine::FontFace::Display, 0);
    const int left = origin.x + (kThumbnailWidth - label.width) / 2;
    const int top = origin.y + kThumbnailHeight + (kLabelHeight - label.height) / 2;
    for (int y = 0; y < label.height; ++y)
      for (int x = 0; x < label.width; ++x) {
        const int px = left + x, py = top + y;
        // A label wider than its thumbnail gets a left edge before origin.x, so pixels beyond the
        // sheet are dropped here rather than written out of bounds.
        if (px < 0 || py < 0 || px >= size.x || py >= size.y) continue;
        const int a = label.coverage[static_cast<size_t>(y) * label.width + x];
        uint8_t* p = &sheet[(static_cast<size_t>(py) * size.x + px) * 4];
        // Coverage 255 gives the label colour and 0 keeps the background; 127 rounds to nearest.
        // For red at coverage 128: (236 * 128 + 62 * 127 + 127) / 255 = 149.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((kLabel[c] * a + p[c] * (255 - a) + 127) / 255);
      }
  }
  if (!engine::WritePng(file, size.x, size.y, sheet, error)) return error = "--contact-sheet " + error, false;
  // Checked only after the PNG is written, so a false result for an undrawn level still leaves a
  // sheet with the other levels on it.
  if (!failure_.empty()) return error = failure_, false;
  return true;
}

}  // namespace app
