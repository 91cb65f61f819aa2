/*
 * Exercises a log file that grows at its end up to a size limit and is then moved aside for a new
 * one. Each test works in a temporary folder made by the fixture, and files are read back whole to
 * compare their bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/platform/AppendOnlyFile.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppendOnlyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("sinkhole-append-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AppendOnlyFileTest, LinesAreAddedAfterWhatTheFileHeldAndAtTheLimitItMovesAside) {
  const fs::path path = dir / "log.jsonl";
  // The unnamed stream closes at the end of this statement, so its 14 bytes are in the file before
  // Open looks at the size.
  std::ofstream(path) << "{\"earlier\":1}\n";
  std::string error;
  auto file = engine::AppendOnlyFile::Open(path, 40, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->size(), 14u);
  EXPECT_TRUE(file->Append("{\"n\":1}\n"));
  EXPECT_TRUE(file->Append("{\"n\":2}\n"));
  EXPECT_EQ(Read(path), "{\"earlier\":1}\n{\"n\":1}\n{\"n\":2}\n");
  // 30 bytes and 15 more would pass 40: the file moves to .1 and the line starts a new one.
  EXPECT_TRUE(file->Append("{\"n\":3,\"m\":33}\n"));
  EXPECT_EQ(Read(path), "{\"n\":3,\"m\":33}\n");
  EXPECT_EQ(Read(dir / "log.jsonl.1"), "{\"earlier\":1}\n{\"n\":1}\n{\"n\":2}\n");
  // The file holds 15 bytes and these two lines add 30, so 45 would pass 40.
  EXPECT_TRUE(file->Append("{\"n\":4,\"m\":44}\n{\"n\":5,\"m\":55}\n"));  // over the limit alone: moves again
  EXPECT_EQ(Read(dir / "log.jsonl.1"), "{\"n\":3,\"m\":33}\n");           // one older file is kept
  EXPECT_TRUE(file->failure().empty());
}

TEST_F(AppendOnlyFileTest, AFolderThatIsNotThereIsAnErrorNamingTheFile) {
  std::string error;
  EXPECT_FALSE(engine::AppendOnlyFile::Open(dir / "missing" / "log.jsonl", 0, error));
  EXPECT_NE(error.find("missing/log.jsonl"), std::string::npos) << error;
}

}  // namespace
