/*
 * Checks how message text libraries are found, parsed, read and released. A load looks for
 * NAME.txt in the folder from the setting, then in the one from the environment, and otherwise
 * beside the shared library; libraries can also be defined in memory. It returns a handle, or 0 on
 * failure, and texts are fetched by number through that handle until it is freed. The folder
 * setting, the in-memory definitions and the load counters are shared state, which the fixture
 * resets around every test.
 */
#include "kd7/kd7.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "kd7/kd7_fill.h"
#include "platform/environment_variable.h"
#include "support/temp_dir.h"

namespace {

using zentrova::testing::EnvironmentVariable;
using zentrova::testing::TempDir;
using zentrova::testing::writeFile;

// The buffer starts with text in it, so an empty result means that kd7Text really cleared it.
std::string text(uint32_t library, uint32_t number) {
  char buffer[512] = "garbage";
  kd7Text(library, number, buffer, sizeof buffer);
  return buffer;
}

class Kd7Test : public ::testing::Test {
 protected:
  void SetUp() override { kd7::reset(); }
  void TearDown() override { kd7::reset(); }
  // Keeps a folder set in the surrounding environment from steering the loads. Tests that need the
  // variable set it again on top of this.
  EnvironmentVariable noFolder_{"ZENTROVA_LANGUAGE_DIR", std::nullopt};
};

TEST_F(Kd7Test, ShippedLibraryBesideTheSharedLibraryHoldsEveryMessageText) {
  uint32_t library = kd7Load("KD7EN_US");
  ASSERT_NE(library, 0u) << kd7::libraryFilePath("KD7EN_US");
  // Every number the generator and the validation fetch, with the longest
  // text that fits where it is shown (0: no limit).
  const std::map<uint32_t, size_t> numbers = {
      {80, 0},  {81, 0},   {82, 0},   {95, 0},  {114, 0},  {115, 0},  {116, 0},  {83, 40},
      {98, 40}, {108, 40}, {113, 40}, {84, 0},  {104, 0},  {105, 0},  {118, 0},  {124, 0},
      {85, 10}, {86, 12},  {87, 17},  {88, 0},  {89, 0},   {90, 0},   {91, 0},   {92, 0},
      {93, 0},  {94, 7},   {96, 8},   {99, 10}, {100, 17}, {101, 17}, {102, 17}, {109, 8},
      {119, 8}, {120, 0},  {123, 0},  {125, 0}, {126, 17}, {127, 0},  {128, 0},  {129, 0},
      {130, 0}, {131, 0},  {132, 0},  {133, 0}, {134, 0},  {135, 0},  {136, 0}};
  for (const auto& [number, limit] : numbers) {
    std::string value = text(library, number);
    EXPECT_FALSE(value.empty()) << number;
    // For example, text 83 may have at most 40 characters and text 94 at most 7, while a limit of
    // 0 skips the check.
    if (limit != 0) {
      EXPECT_LE(value.size(), limit) << number << ": " << value;
    }
  }
  // The first letter is left out so that either case of it matches.
  EXPECT_NE(text(library, 104).find("navailable"), std::string::npos);
  // Texts 90, 129 and 132 have to keep their placeholder for a value to be put in.
  EXPECT_NE(text(library, 90).find("%s"), std::string::npos);
  EXPECT_NE(text(library, 129).find("%s"), std::string::npos);
  EXPECT_NE(text(library, 132).find("%s"), std::string::npos);
  EXPECT_EQ(text(library, 120).front(), ' ');  // joins a status and a date
  EXPECT_EQ(text(library, 120).back(), ' ');
  kd7Free(library);
}

TEST_F(Kd7Test, FolderComesFromTheSettingThenTheEnvironment) {
  TempDir fromEnvironment;
  TempDir fromSetting;
  writeFile(fromEnvironment.file("KD7XX.txt"), "1\tenvironment\n");
  writeFile(fromSetting.file("KD7XX.txt"), "1\tsetting\n");
  EnvironmentVariable folder("ZENTROVA_LANGUAGE_DIR", fromEnvironment.path().string());
  uint32_t a = kd7Load("KD7XX");
  EXPECT_EQ(text(a, 1), "environment");
  kd7::setLanguageDir(fromSetting.path().string());
  uint32_t b = kd7Load("KD7XX");
  EXPECT_EQ(text(b, 1), "setting");
  // A named folder replaces the default place and is not merely searched first. The failed load
  // does not count as loaded, so the count below stays at 2.
  EXPECT_EQ(kd7Load("KD7EN_US"), 0u);  // not in the folder named
  EXPECT_EQ(kd7::loadedCount(), 2);
  kd7Free(a);
  kd7Free(b);
  EXPECT_EQ(kd7::loadedCount(), 0);
  EXPECT_EQ(text(a, 1), "");  // freed
}

TEST_F(Kd7Test, FileFormatUnescapesLineEndsAndSkipsComments) {
  TempDir folder;
  kd7::setLanguageDir(folder.path().string());
  // Mixes both line endings, a comment and a blank line. In text 8 the doubled backslash becomes a
  // single one and the n after it stays a letter, while the unknown escape \x is kept as it
  // stands.
  writeFile(folder.file("KD7T.txt"),
            "# comment\r\n\r\n7\tfirst\\nsecond\r\n8\ta\\\\nb \\x\n9\t\n10\tlast without line end");
  uint32_t library = kd7Load("KD7T");
  ASSERT_NE(library, 0u);
  EXPECT_EQ(text(library, 7), "first\nsecond");
  EXPECT_EQ(text(library, 8), "a\\nb \\x");
  EXPECT_EQ(text(library, 9), "");
  EXPECT_EQ(text(library, 10), "last without line end");
  EXPECT_EQ(kd7Text(library, 11, nullptr, 0), 0);  // no such text

  // One bad line fails the whole load: no tab, a number with a letter, no number, and a number too
  // large for 32 bits.
  for (const char* bad : {"7 no tab\n", "x7\ttext\n", "\ttext\n", "12345678901\ttext\n"}) {
    writeFile(folder.file("KD7BAD.txt"), bad);
    EXPECT_EQ(kd7Load("KD7BAD"), 0u) << bad;
  }
  std::string error;
  // The output may be null when only the verdict is wanted. Lines are counted from 1.
  EXPECT_FALSE(kd7::parseTexts("1\tok\nbroken\n", nullptr, &error));
  EXPECT_EQ(error, "line 2: not NUMBER<TAB>TEXT");
  kd7Free(library);
}

TEST_F(Kd7Test, TextIsCutToTheBufferAndReportsItsWholeLength) {
  kd7::defineLibrary("KD7MEM", {{5, "abcdef"}});
  uint32_t library = kd7Load("KD7MEM");
  char buffer[4];
  EXPECT_EQ(kd7Text(library, 5, buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "abc");
  // With no room at all the call still reports the length, so a caller can ask for the size first.
  EXPECT_EQ(kd7Text(library, 5, buffer, 0), 6);
  kd7Free(library);
}

TEST_F(Kd7Test, MissingLibrariesLoadAsZero) {
  TempDir empty;
  kd7::setLanguageDir(empty.path().string());
  EXPECT_EQ(kd7Load("KD7EN_US"), 0u);
  EXPECT_EQ(kd7Load(""), 0u);
  EXPECT_EQ(kd7Load(nullptr), 0u);
  kd7::setLanguageDir("");
  kd7::setLibraryMissing("KD7EN_US", true);
  EXPECT_EQ(kd7Load("KD7EN_US"), 0u);  // the shipped file is there, but marked missing
  kd7::setLibraryMissing("KD7EN_US", false);
  uint32_t library = kd7Load("KD7EN_US");
  EXPECT_NE(library, 0u);
  kd7Free(library);
  kd7Free(0);
  // Counts attempts and not successes: four loads that gave 0 and one that worked. Freeing handle
  // 0 above does no harm.
  EXPECT_EQ(kd7::loadCount(), 5);
}

}  // namespace
