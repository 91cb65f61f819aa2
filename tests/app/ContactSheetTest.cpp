/*
 * Checks the picture that an autoplay run can make of the levels' start views, first as arithmetic
 * and then as pixels. The layout tests need no display: they compare grid, cell positions and
 * sheet size for several counts. The fixture then runs the built program, reads the PNG back and
 * cuts cells out at the positions given by the same layout functions, so the pixel tests rely on
 * the layout being right. Where no display is available the drawing test is skipped, while the
 * last test creates that situation on purpose.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/ContactSheet.h"
#include "app/Options.h"
#include "engine/platform/PngFile.h"

namespace {

namespace fs = std::filesystem;
using app::ContactSheet;

// A cell is the thumbnail with its label strip below, so rows must be at least this far apart.
constexpr int kCellHeight = ContactSheet::kThumbnailHeight + ContactSheet::kLabelHeight;

// Columns stop at ten and rows are rounded up: 10 levels fill one row, and the 11th starts a
// second at the left edge.
TEST(ContactSheetLayout, TenAcrossAtMostAndNoSpareRowOrColumn) {
  const struct {
    int count;
    glm::ivec2 grid;
  } cases[] = {{1, {1, 1}}, {2, {2, 1}}, {10, {10, 1}}, {11, {10, 2}}, {60, {10, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ContactSheet::Grid(c.count), c.grid);
    const glm::ivec2 size = ContactSheet::SheetSize(c.count);
    // Collects the right and bottom edges of the cells. Adding one gap to them must give the sheet
    // size, which rules out both clipped cells and unused space.
    glm::ivec2 furthest(0);
    for (int i = 0; i < c.count; ++i) {
      const glm::ivec2 o = ContactSheet::ThumbnailOrigin(i);
      EXPECT_GE(glm::min(o.x, o.y), ContactSheet::kGap);
      furthest = glm::max(furthest, o + glm::ivec2(ContactSheet::kThumbnailWidth, kCellHeight));
      if (i > 0) {
        const glm::ivec2 before = ContactSheet::ThumbnailOrigin(i - 1);
        const bool sameRow = o.y == before.y && o.x >= before.x + ContactSheet::kThumbnailWidth;
        const bool nextRow = o.y >= before.y + kCellHeight && o.x < before.x;
        EXPECT_TRUE(sameRow || nextRow) << "left to right, then down, never overlapping";
      }
    }
    EXPECT_EQ(size, furthest + ContactSheet::kGap) << "the same margin on every side";
  }
}

TEST(ContactSheetLayout, TheOptionTakesAFileName) {
  std::string error;
  // The level range is given too, to show that the two options can be combined.
  auto o = app::ParseOptions({"autoplay", "--levels", "3-4", "--contact-sheet", "out/sheet.png"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->contactSheet, "out/sheet.png");
  EXPECT_TRUE(app::ParseOptions({"autoplay"}, error)->contactSheet.empty()) << "no sheet unless asked";
  EXPECT_FALSE(app::ParseOptions({"autoplay", "--contact-sheet", ""}, error));
  EXPECT_EQ(error.rfind("--contact-sheet:", 0), 0u) << error;
}

struct Result {
  int status = -1;
  std::string out, err;
};

class ContactSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path("/tmp") / "sinkhole-sheet-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // env goes directly after the command's name because it may hold options such as -u, which must
  // come before the assignments.
  Result Run(const std::string& args, const std::string& env = "") {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string command =
        "env " + env + " SDL_AUDIODRIVER=dummy SINKHOLE_CONTENT_DIR='" SINKHOLE_TEST_CONTENT_DIR "' '" +
        std::string(SINKHOLE_BINARY) + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Pairs each file with the string it fills; the pointers let the loop write into the result.
    for (auto [file, text] : {std::pair{out, &r.out}, std::pair{err, &r.err}}) {
      std::ifstream in(file);
      text->assign(std::istreambuf_iterator<char>(in), {});
    }
    return r;
  }

  fs::path dir;
};

// One thumbnail cut out of the sheet, RGB.
std::vector<uint8_t> Crop(const std::vector<uint8_t>& rgba, int sheetWidth, glm::ivec2 origin, glm::ivec2 size) {
  // Rows are stored one after another with four bytes a pixel. In a sheet 100 wide, pixel (3, 2)
  // starts at byte (2 * 100 + 3) * 4 = 812. Alpha is dropped.
  std::vector<uint8_t> rgb;
  for (int y = origin.y; y < origin.y + size.y; ++y)
    for (int x = origin.x; x < origin.x + size.x; ++x)
      for (int c = 0; c < 3; ++c) rgb.push_back(rgba[(static_cast<size_t>(y) * sheetWidth + x) * 4 + c]);
  return rgb;
}

TEST_F(ContactSheetTest, TwoLevelsGiveTwoDrawnLabelledThumbnailsAndTheSameTable) {
  const fs::path sheet = dir / "sheet.png";
  const Result drawn = Run("autoplay --levels 1-2 --contact-sheet '" + sheet.string() + "'");
  if (drawn.status == 1 && drawn.err.find("needs a display") != std::string::npos) GTEST_SKIP() << drawn.err;
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const Result plain = Run("autoplay --levels 1-2");
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Standard output holds the results table, so equal text means that rendering did not disturb
  // the simulation.
  EXPECT_EQ(drawn.out, plain.out) << "drawing the start views changes nothing the autopilot does";

  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(sheet.string(), width, height, rgba, error)) << error;
  ASSERT_EQ(glm::ivec2(width, height), ContactSheet::SheetSize(2));
  // The top left pixel lies in the margin, as the layout test keeps cells at least one gap from
  // the edges, so it gives the background colour.
  const std::vector<uint8_t> background = Crop(rgba, width, {0, 0}, {1, 1});
  std::vector<std::vector<uint8_t>> thumbnails;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const glm::ivec2 origin = ContactSheet::ThumbnailOrigin(i);
    const auto picture = Crop(rgba, width, origin, {ContactSheet::kThumbnailWidth, ContactSheet::kThumbnailHeight});
    // A drawn level: many colours and real contrast, not a flat fill.
    std::set<uint32_t> colours;
    int lo = 255, hi = 0;
    for (size_t p = 0; p < picture.size(); p += 3) {
      // Packs the three channels into one number, so the set counts distinct colours.
      colours.insert(static_cast<uint32_t>(picture[p]) << 16 | picture[p + 1] << 8 | picture[p + 2]);
      const int grey = (picture[p] + picture[p + 1] + picture[p + 2]) / 3;
      lo = std::min(lo, grey);
      hi = std::max(hi, grey);
    }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(hi - lo, 120);
    thumbnails.push_back(picture);
    // The number strip under it: background with some bright strokes.
    const auto strip = Crop(rgba, width, origin + glm::ivec2(0, ContactSheet::kThumbnailHeight),
                            {ContactSheet::kThumbnailWidth, ContactSheet::kLabelHeight});
    int bright = 0, plainBackground = 0;
    for (size_t p = 0; p < strip.size(); p += 3) {
      // All three channels must be bright, so a strongly coloured pixel does not count as part of
      // the number.
      bright += strip[p] > 200 && strip[p + 1] > 200 && strip[p + 2] > 200;
      plainBackground += std::equal(background.begin(), background.end(), strip.begin() + static_cast<long>(p));
    }
    EXPECT_GT(bright, 5) << "a level number is written";
    // More than half of the strip must equal the background exactly, so a strip filled with white
    // would fail although it is bright.
    EXPECT_GT(plainBackground, static_cast<int>(strip.size() / 3) / 2);
  }
  EXPECT_NE(thumbnails[0], thumbnails[1]) << "each level's own start view";
}

TEST_F(ContactSheetTest, WithNothingToDrawWithOnlyTheSheetFails) {
  // SDL's dummy video driver has no OpenGL, like a machine with no display at all.
  const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy";
  const fs::path sheet = dir / "sheet.png";
  const Result asked = Run("autoplay --levels 1-1 --contact-sheet '" + sheet.string() + "'", noDisplay);
  EXPECT_EQ(asked.status, 1);
  EXPECT_EQ(asked.err.rfind("sinkhole: --contact-sheet needs a display", 0), 0u) << asked.err;
  EXPECT_EQ(std::count(asked.err.begin(), asked.err.end(), '\n'), 1) << asked.err;
  // A refused run must not leave an empty or partial picture behind.
  EXPECT_FALSE(fs::exists(sheet));
  // The same environment without the sheet must succeed, which shows that plain autoplay does not
  // depend on a display.
  const Result plain = Run("autoplay --levels 1-1", noDisplay);
  EXPECT_EQ(plain.status, 0) << plain.err;
}

}  // namespace
