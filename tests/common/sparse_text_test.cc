#include "common/sparse_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace zentrova {
namespace {

// Reads, assigns, appends, joins and compares as a string would, empty and
// not, whichever kind of text it is given.
TEST(SparseText, BehavesAsTheStringItHolds) {
  SparseText text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.str(), "");
  EXPECT_EQ(text.size(), 0u);
  EXPECT_STREQ(text.c_str(), "");
  text += "";
  EXPECT_TRUE(text.empty());
  text += "ab";
  text += std::string("c");
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(text.size(), 3u);
  const std::string& asString = text;
  std::string_view asView = text;
  EXPECT_EQ(asString, "abc");
  EXPECT_EQ(asView, "abc");
  EXPECT_EQ("<" + text + ">", "<abc>");
  EXPECT_EQ(text + text, "abcabc");
  std::ostringstream out;
  out << text;
  EXPECT_EQ(out.str(), "abc");

  SparseText copy = text;
  copy += "d";
  EXPECT_EQ(text, "abc");  // the copy is its own
  EXPECT_NE(copy, text);
  text = std::string_view("");
  EXPECT_TRUE(text.empty());
  text = std::string("long enough to leave the string's own buffer");
  EXPECT_EQ(text.size(), 44u);
  text = copy;
  EXPECT_EQ(text, copy);
  SparseText moved = std::move(copy);
  EXPECT_EQ(moved, "abcd");
  moved = "";
  EXPECT_TRUE(moved.empty());
  moved.clear();
  EXPECT_EQ(moved, SparseText());
}

}  // namespace
}  // namespace zentrova
