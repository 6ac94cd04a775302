/*
 * Checks the fixed columns of two ways to stamp a record's length: building a whole TaggedRecord,
 * and overwriting the digits of a line that already exists. Both count the whole line, its
 * 12-character head included, in columns 3 to 6. Both stop at 9999 while the text itself stays
 * whole.
 */
#include "report/tagged_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// The length is 12 plus the text: the 18 characters of the PKG text, line feed included, give
// 0030. A tag fills three columns, so "XY" gains a blank and "ABCD" loses its last letter.
TEST(TaggedRecord, LayoutColumns) {
  struct Case {
    const char* tag;
    std::string text;
    std::string record;
  } cases[] = {
      // A text that ends with its own line feed gets a length that counts it.
      {"PKG", "RejoinFeatures=X^\n", "060030001PKGRejoinFeatures=X^\n"},
      {"XML", "CCN^ABCDE", "060021001XMLCCN^ABCDE"},
      {"BER", "changed_hw=0^changed_sw=1^", "060038001BERchanged_hw=0^changed_sw=1^"},
      {"VPD", "", "060012001VPD"},
      {"XY", "a", "060013001XY a"},
      {"ABCD", "a", "060013001ABCa"},
  };
  for (const auto& c : cases) {
    TaggedRecord record(c.tag, c.text);
    EXPECT_EQ(record.text(), c.record) << c.tag;
    EXPECT_EQ(record.recordNumber(), 6);
  }
}

TEST(TaggedRecord, LengthBeyondFourDigitsIsStampedAs9999AndTheTextKept) {
  struct Case {
    // 9986 + 12 = 9998 still fits; 9987 gives a true 9999, and from 9988 on the stamp no longer
    // tells the length.
    std::size_t textLength;
    const char* stamp;
  } cases[] = {{9987, "9999"}, {9988, "9999"}, {20000, "9999"}, {9986, "9998"}};
  for (const auto& c : cases) {
    std::string text(c.textLength, 'e');
    TaggedRecord record("EMA", text);
    EXPECT_EQ(record.length(), 12 + c.textLength);
    EXPECT_EQ(record.field(3, 4), c.stamp) << c.textLength;
    EXPECT_EQ(record.field(7, 6), "001EMA");
    EXPECT_EQ(record.field(13, c.textLength), text);
  }
}

TEST(SetRecordLength, StampsTheLineLengthOverColumns3To6) {
  struct Case {
    std::string line;
    std::string stamped;
  } cases[] = {
      {"060000001OUTabc", "060015001OUTabc"},
      {"060000001BED", "060012001BED"},
      {"06xxxx", "060006"},
      {"06000", "06000"},  // too short to hold the stamp
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    setRecordLength(line);
    EXPECT_EQ(line, c.stamped);
  }
  std::string longLine = "060000001OUT" + std::string(10000, 'x');
  setRecordLength(longLine);
  EXPECT_EQ(longLine.substr(0, 12), "069999001OUT");
  EXPECT_EQ(longLine.size(), 10012u);
}

}  // namespace
}  // namespace zentrova
