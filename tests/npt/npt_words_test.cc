#include "npt/npt_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zentrova {
namespace {

// Runs of blanks separate; a limit keeps the first words and leaves the rest
// of the line unsplit.
TEST(NPTWords, SplitWordsTakesTheFirstWordsUpToTheLimit) {
  struct Case {
    const char* line;
    std::size_t limit;
    std::vector<std::string_view> words;
  } cases[] = {
      {"  0   |A B|C|  ", SIZE_MAX, {"0", "|A", "B|C|"}},
      {"  0   |A B|C|  ", 2, {"0", "|A"}},
      {"a b c", 1, {"a"}},
      {"a b c", 3, {"a", "b", "c"}},
      {"a b c", 4, {"a", "b", "c"}},
      {"a\tb", SIZE_MAX, {"a\tb"}},
      {"   ", SIZE_MAX, {}},
      {"a b", 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitWords(c.line, c.limit), c.words) << "'" << c.line << "' " << c.limit;
}

}  // namespace
}  // namespace zentrova
