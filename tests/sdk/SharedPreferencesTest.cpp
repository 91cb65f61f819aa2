/*
 * Writes preferences to a file in a folder of the test's own, then opens the file with new objects
 * to see what was really stored. It covers the normal round trip, a file cut short, and a folder
 * that does not exist. The fixture creates the folder before each test and removes it afterwards,
 * so no test sees another's keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/SharedPreferences.h"

namespace {

namespace fs = std::filesystem;

class SharedPreferencesTest : public ::testing::Test {
 protected:
  SharedPreferencesTest() : dir(fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~SharedPreferencesTest() override { fs::remove_all(dir); }
  fs::path File() const { return dir / sdk::SharedPreferences::kFileName; }

  fs::path dir;
};

TEST_F(SharedPreferencesTest, WritesReachTheFileWholeAndReadBackAfterReopening) {
  {
    sdk::SharedPreferences prefs(File());
    EXPECT_EQ(prefs.GetString("IABTCF_PurposeConsents"), std::nullopt);
    EXPECT_TRUE(prefs.SetString("IABTCF_PurposeConsents", "11110010110"));
    EXPECT_TRUE(prefs.SetInt("count", 2));
    // A text that is not UTF-8 is stored as best it can be, never failing the other keys.
    EXPECT_TRUE(prefs.SetString("odd", std::string("1\xff"
                                                   "0",
                                                   3)));
  }
  EXPECT_FALSE(fs::exists(dir / "shared_prefs.json.tmp")) << "the temporary file is renamed over the real one";
  sdk::SharedPreferences reopened(File());
  EXPECT_EQ(reopened.GetString("IABTCF_PurposeConsents"), "11110010110");
  EXPECT_EQ(reopened.GetInt("count", 0), 2);
  EXPECT_EQ(reopened.GetInt("IABTCF_PurposeConsents", -1), -1) << "a text is not an integer";
  // The byte 0xff comes back as U+FFFD, the three bytes ef bf bd. The literal is split because a
  // hex escape would otherwise take the following 0 as one more digit.
  EXPECT_EQ(reopened.GetString("odd"),
            "1\xef\xbf\xbd"
            "0");
}

TEST_F(SharedPreferencesTest, ADamagedFileReadsAsEmptyAndAnUnwritableFolderSaysSo) {
  // The unnamed stream closes at the end of this statement, so the text is in the file before it
  // is opened below.
  std::ofstream(File()) << "{\"IABTCF_PurposeConsents\": \"111";  // cut short mid-write by someone else
  sdk::SharedPreferences damaged(File());
  EXPECT_EQ(damaged.GetString("IABTCF_PurposeConsents"), std::nullopt);
  EXPECT_TRUE(damaged.SetString("IABTCF_PurposeConsents", "1"));
  // A new object has to read the file, which shows that the write replaced the damaged content.
  EXPECT_EQ(sdk::SharedPreferences(File()).GetString("IABTCF_PurposeConsents"), "1");

  sdk::SharedPreferences nowhere(dir / "missing-folder" / sdk::SharedPreferences::kFileName);
  EXPECT_FALSE(nowhere.SetString("IABTCF_PurposeConsents", "1"));
  EXPECT_EQ(nowhere.GetString("IABTCF_PurposeConsents"), "1") << "kept in memory for the rest of the run";
}

}  // namespace
