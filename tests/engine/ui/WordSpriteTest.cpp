/*
 * Checks the pictures that UI images show, both those drawn from a word description and those read
 * from a PNG file. The word drawing is tested directly, by reading the pixels RasterizeWord
 * returns. The sharing tests go through content files instead: components are registered, files
 * written into a TestWorld, a screen instantiated, and the sprites its Images received compared.
 * The last test feeds whole, cut and foreign bytes straight to Texture2D.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/platform/PngFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/WordSprite.h"

namespace engine {
namespace {

// Adds up the red, green and blue differences in 0-255 steps and ignores alpha. The float colour
// is scaled and rounded first, so the outline {0.2, 0.05, 0.4} becomes 51, 13, 102. Signed
// integers keep a negative difference from wrapping.
int Distance(glm::u8vec4 a, glm::vec4 b) {
  const glm::ivec3 d = glm::ivec3(a) - glm::ivec3(glm::round(glm::vec3(b) * 255.f));
  return std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
}

TEST(WordSprite, LettersWearTheirOutlineAndAShadowBelow) {
  TextRasterizer fonts;
  ASSERT_TRUE(fonts.available());
  WordStyle style;
  style.word = "GREAT!";
  style.fill = {1.f, 0.95f, 0.4f, 1.f};
  style.fill2 = {1.f, 0.55f, 0.1f, 1.f};
  style.outline = {0.2f, 0.05f, 0.4f, 1.f};
  style.outlineWidth = 6.f;
  style.size = 96;
  const auto picture = RasterizeWord(style, fonts);
  const glm::ivec2 letters = fonts.Measure("GREAT!", 96, engine::FontFace::Display);
  EXPECT_GT(picture->width(), letters.x + 2 * 6) << "room for the outline on both sides";
  EXPECT_GT(picture->height(), letters.y + 2 * 6);

  // Across the middle row the first solid pixel is the outline's, then comes the letter's fill.
  const int row = picture->height() / 2;
  // Alpha below 230 is skipped as soft edge or shadow. The x found here is the reference column
  // for the checks that follow.
  int x = 0;
  while (x < picture->width() && picture->GetPixel(x, row).a < 230) ++x;
  // With no solid pixel in the row x equals the width, and the reads below would fall outside the
  // picture.
  ASSERT_LT(x, picture->width());
  EXPECT_LT(Distance(picture->GetPixel(x, row), style.outline), 40) << "outline at the edge, x " << x;
  // The search above already proves alpha under 230 here, so the limit of 200 asks for a real
  // fall-off within four pixels.
  EXPECT_LT(picture->GetPixel(x - 4, row).a, 200) << "soft outside the outline";
  bool filled = false;
  // Both fill colours have full red while the outline's is 51, so red above 230 means fill
  // wherever the row lies in the gradient.
  for (int i = x; i < x + 40 && !filled; ++i) filled = picture->GetPixel(i, row).r > 230;
  EXPECT_TRUE(filled) << "the bright fill inside the outline";
  EXPECT_EQ(picture->GetPixel(0, 0).a, 0) << "a clear margin";

  // A wider picture keeps the word in its middle.
  style.width = picture->width() + 200;
  const auto wide = RasterizeWord(style, fonts);
  EXPECT_EQ(wide->width(), style.width);
  // The 200 extra pixels split into 100 on each side, so column x moves to x + 100 while the row
  // stays the same.
  EXPECT_EQ(wide->GetPixel(x + 100, row), picture->GetPixel(x, row));

  // Under the letters only the soft shadow remains: some cover, never solid.
  int lastSolid = 0, lastShaded = 0;
  // Rows run from top to bottom, so each variable ends at the lowest row that passes its limit. If
  // the last solid row were 100, shade would have to reach at least row 104.
  for (int y = 0; y < picture->height(); ++y)
    for (int i = 0; i < picture->width(); ++i) {
      const uint8_t a = picture->GetPixel(i, y).a;
      if (a > 230) lastSolid = y;
      if (a > 8) lastShaded = y;
    }
  EXPECT_GT(lastShaded, lastSolid + 3);
}

TEST(WordSprite, ASpritePathWithADescriptionIsDrawnOnceAndShared) {
  testutil::TestWorld w;
  RegisterEngineComponents(w.registry);
  w.WriteContent("Sprites/Word_Wow", R"({"word": "WOW!", "outline": [0, 0, 0], "size": 48})");
  // "Screen" does not name this description, so its size of 2 must only matter once "BadScreen"
  // asks for it.
  w.WriteContent("Sprites/Word_Bad", R"({"word": "OOPS", "size": 2})");
  w.WriteContent("Screen", R"({"objects": [
    {"name": "A", "components": [{"type": "Image", "sprite": "Sprites/Word_Wow"}]},
    {"name": "B", "components": [{"type": "Image", "sprite": "Sprites/Word_Wow"}]}]})");
  const auto roots = w.resources->Instantiate(*w.world, "Screen");
  const Image* a = roots[0]->GetComponent<Image>();
  const Image* b = roots[1]->GetComponent<Image>();
  ASSERT_TRUE(a->sprite && a->sprite->texture);
  EXPECT_EQ(a->sprite, b->sprite);
  EXPECT_GT(a->sprite->rect.z, 1.5f * a->sprite->rect.w) << "a wide word";
  // The sprite spans the full width of its texture, in pixels.
  EXPECT_EQ(a->sprite->rect.z, static_cast<float>(a->sprite->texture->width()));

  w.WriteContent("BadScreen",
                 R"({"objects": [{"name": "C", "components": [{"type": "Image", "sprite": "Sprites/Word_Bad"}]}]})");
  try {
    w.resources->Instantiate(*w.world, "BadScreen");
    ADD_FAILURE() << "a bad word was accepted";
  } catch (const ContentError& e) {
    // The message has to lead an author to the file, the field and the accepted range; text around
    // that part is free to differ.
    EXPECT_NE(std::string(e.what()).find("content/Sprites/Word_Bad.json: size: expected an integer from 8 to 256"),
              std::string::npos)
        << e.what();
  }
}

// A picture file is decoded once: every image showing it shares the texture (one upload to
// the GPU), until nothing shows it and a low-memory warning lets it go.
TEST(PictureSprite, APictureFileIsDecodedOnceAndSharedUntilUnused) {
  testutil::TestWorld w;
  RegisterEngineComponents(w.registry);
  std::filesystem::create_directories(w.dir / "content" / "Sprites");
  std::string error;
  // The 24 bytes are 3 x 2 pixels of four channels, all 200, which is the red value read back
  // below.
  ASSERT_TRUE(
      WritePng((w.dir / "content" / "Sprites" / "Dot.png").string(), 3, 2, std::vector<uint8_t>(24, 200), error))
      << error;
  w.WriteContent("Screen", R"({"objects": [
    {"name": "A", "components": [{"type": "Image", "sprite": "Sprites/Dot"}]},
    {"name": "B", "components": [{"type": "Image", "sprite": "Sprites/Dot"}]}]})");
  std::vector<GameObject*> roots = w.resources->Instantiate(*w.world, "Screen");
  const Image* a = roots[0]->GetComponent<Image>();
  const Image* b = roots[1]->GetComponent<Image>();
  ASSERT_TRUE(a->sprite && a->sprite->texture && b->sprite);
  EXPECT_EQ(a->sprite->texture, b->sprite->texture);
  EXPECT_EQ(a->sprite->texture->width(), 3);
  EXPECT_EQ(a->sprite->texture->GetPixel(2, 1).r, 200);
  // A weak pointer watches the texture without being one of its users; a shared one would keep it
  // alive and the final check could not pass.
  const std::weak_ptr<Texture2D> texture = a->sprite->texture;
  EXPECT_EQ(w.resources->UnloadUnusedAssets(), 0u) << "still shown";

  // The pointers a and b lead into these objects, so they must not be read from here on.
  for (GameObject* root : roots) w.world->Destroy(*root);
  w.Frame();
  // The count may include other assets, so the expired pointer is what proves this texture went.
  EXPECT_GE(w.resources->UnloadUnusedAssets(), 1u);
  EXPECT_TRUE(texture.expired());
}

// A PNG file's size comes from its header at once; its pixels are decoded when they are read,
// and a body that cannot be decoded shows as white at that size. No PNG header: no picture.
TEST(PictureSprite, APngFileIsSizedByItsHeaderAndDecodedWhenItsPixelsAreRead) {
  testutil::TestWorld w;
  const std::filesystem::path file = w.dir / "Dot.png";
  std::string error;
  ASSERT_TRUE(WritePng(file.string(), 3, 2, std::vector<uint8_t>(24, 200), error)) << error;
  std::ifstream in(file, std::ios::binary);
  // Kept in memory because each case below overwrites the same file.
  const std::string whole{std::istreambuf_iterator<char>(in), {}};
  // A PNG signature takes 8 bytes and its header chunk 25, so the 40-byte cut keeps the size and
  // loses the pixel data. White's red of 255 is then distinct from the 200 that was written.
  struct Case {
    const char* what;
    std::string bytes;
    bool made;
    uint8_t red;
  } cases[] = {
      {"a whole file", whole, true, 200},
      {"a header and a broken body", whole.substr(0, 40), true, 255},
      {"no PNG header", "not a picture at all, not even close to one", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before FromFile opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    const auto texture = Texture2D::FromFile(file);
    ASSERT_EQ(texture != nullptr, c.made);
    if (!texture) continue;
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(2, 1).r, c.red);
    // The buffer is 3 x 2 x 4 bytes even when the body is broken.
    EXPECT_EQ(texture->Pixels().size(), 24u);
  }
}

}  // namespace
}  // namespace engine
