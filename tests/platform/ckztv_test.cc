/*
 * Checks ckztvChecksum, a CRC-32 that runs over a seed and then over the bytes of a file, against
 * known values and against checksumOfBytes, which takes the content directly. The bookkeeping in
 * the ckztv namespace is shared, so the fixture resets it before each test.
 */
#include "ckztv/ckztv.h"

#include <gtest/gtest.h>

#include <string>

#include "ckztv/ckztv_fill.h"
#include "support/temp_dir.h"

namespace {

using zentrova::testing::TempDir;
using zentrova::testing::writeFile;

class CkztvTest : public ::testing::Test {
 protected:
  void SetUp() override { ckztv::reset(); }
  TempDir folder_;
};

TEST_F(CkztvTest, ChecksumIsTheCrc32OfSeedThenFileBytes) {
  // Seed and file together are "123456789", whose CRC-32 is the standard
  // check value 0xCBF43926.
  writeFile(folder_.file("check.ztv"), "6789");
  EXPECT_EQ(ckztvChecksum(folder_.file("check.ztv").c_str(), "12345"), 0xCBF43926u);
  EXPECT_EQ(ckztv::checksumOfBytes("12345", "6789"), 0xCBF43926u);
  // Computed with zlib.crc32(b"12345" + b"98   42\n").
  writeFile("report.ztv", "98   42\n");
  EXPECT_EQ(ckztvChecksum("report.ztv", "12345"), 3492382269u);
  // Only the two ckztvChecksum calls count; checksumOfBytes leaves the counter alone.
  EXPECT_EQ(ckztv::callCount(), 2);
  EXPECT_EQ(ckztv::lastFileName(), "report.ztv");
  EXPECT_EQ(ckztv::lastSeed(), "12345");
}

TEST_F(CkztvTest, ChecksumChangesWithOneByteAndWithTheSeed) {
  std::string content(70000, 'x');  // more than one read block
  content += "98   42\n";
  writeFile("a.ztv", content);
  uint32_t original = ckztvChecksum("a.ztv", "12345");
  EXPECT_EQ(original, ckztv::checksumOfBytes("12345", content));
  content[100] = 'y';
  writeFile("a.ztv", content);
  EXPECT_NE(ckztvChecksum("a.ztv", "12345"), original);
  content[100] = 'x';
  writeFile("a.ztv", content);
  EXPECT_EQ(ckztvChecksum("a.ztv", "12345"), original);
  // The file holds its original content again, so the seed alone makes the difference.
  EXPECT_NE(ckztvChecksum("a.ztv", "54321"), original);
}

// A missing file, a folder and a null name all give 0 instead of an error.
TEST_F(CkztvTest, UnreadableFileGivesZero) {
  EXPECT_EQ(ckztvChecksum("no-such-file.ztv", "12345"), 0u);
  EXPECT_EQ(ckztvChecksum(folder_.path().string().c_str(), "12345"), 0u);  // a folder
  EXPECT_EQ(ckztvChecksum(nullptr, "12345"), 0u);
}

}  // namespace
