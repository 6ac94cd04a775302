/*
 * Checks a code list that is held as one text, such as "|US|CA|", together with a negation flag.
 * The first character of the text is the separator, and the lookups work by finding it around a
 * code. Lists are filled in three ways: from a compiled line, from a source statement in
 * parentheses, or code by code. The tests fix what each way does to the text and what the lookups
 * then answer, down to empty entries and a missing closing separator. The feature class test
 * builds on this, as weights are found through the entries of such a list.
 */
#include "npt/npt_code_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "npt/npt_feature_class.h"

namespace zentrova {
namespace {

// A list with the given flag and list text, built as a compiled line reads.
NPTCodeList listOf(int negated, const std::string& text) {
  // Going through read() lets a test set up texts that adding codes would not produce, such as
  // "|A|B" without its closing separator.
  NPTCodeList list;
  std::istringstream in(std::to_string(negated) + " " + text + "\n");
  EXPECT_EQ(list.read(in), 1) << text;
  return list;
}

TEST(NPTCodeList, StartsAsTheSeparatorAlone) {
  NPTCodeList list;
  EXPECT_EQ(list.listText(), "|");
  EXPECT_EQ(list.separator(), "|");
  EXPECT_EQ(list.negated(), 0);
  EXPECT_EQ(list.count(), 0u);
}

// A code must fill a whole entry, so "U" is not found in "|US|CA|". The text "|" has no entries
// and accepts every code but the empty one, negated or not. "||" is different: it holds one empty
// entry, so it restricts the list and "US" is refused. The empty code never matches, not even in a
// negated list.
TEST(NPTCodeList, MatchesHonoursNegationAndTheEmptyList) {
  struct Case {
    int negated;
    const char* text;
    const char* code;
    int expected;
  } cases[] = {
      {0, "|US|CA|", "US", 1}, {0, "|US|CA|", "CA", 1}, {0, "|US|CA|", "MX", 0},
      {1, "|US|", "US", 0},    {1, "|US|", "MX", 1},    {1, "|", "US", 1},
      {0, "|", "US", 1},       {0, "||", "US", 0},      {0, "|US|CA|", "U", 0},
      {0, "|US|", "", 0},      {1, "|US|", "", 0},      {0, "|", "", 0},
      {0, "||", "", 0},
  };
  for (const Case& c : cases) {
    NPTCodeList list = listOf(c.negated, c.text);
    EXPECT_EQ(list.matches(c.code), c.expected)
        << c.negated << " " << c.text << " '" << c.code << "'";
  }
}

// The count is the number of separators less one, and entry(n) is the piece after the nth
// separator. "|A|B" has two separators and so counts 1, although entry(2) still gives "B". In "A"
// the only character is itself the separator, which leaves no entries.
TEST(NPTCodeList, CountAndEntryWalkTheSeparators) {
  struct Case {
    const char* text;
    uint32_t count;
    const char* entries[4];  // entry(0) .. entry(3)
  } cases[] = {
      {"|A|B|", 2, {"", "A", "B", ""}},
      {"|", 0, {"", "", "", ""}},
      {"|A|B", 1, {"", "A", "B", ""}},
      {"||", 1, {"", "", "", ""}},
      {"|4711,3|4712|", 2, {"", "4711,3", "4712", ""}},
      {"xAxBx", 2, {"", "A", "B", ""}},
      {"A", 0, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    NPTCodeList list = listOf(0, c.text);
    EXPECT_EQ(list.count(), c.count) << c.text;
    for (uint32_t n = 0; n < 4; ++n)
      EXPECT_EQ(list.entry(n), c.entries[n]) << c.text << " entry " << n;
  }
}

// add() reports 1 for a new code and 0 for one already listed, which it leaves alone. append()
// makes no such check, hence the second "A".
TEST(NPTCodeList, AddKeepsOneEntryPerCode) {
  NPTCodeList list;
  EXPECT_EQ(list.add("A"), 1);
  EXPECT_EQ(list.add("A"), 0);
  EXPECT_EQ(list.add("B"), 1);
  EXPECT_EQ(list.listText(), "|A|B|");
  EXPECT_EQ(list.contains("A"), 1);
  EXPECT_EQ(list.contains("C"), 0);
  list.append("A");
  EXPECT_EQ(list.listText(), "|A|B|A|");
}

// Only the start of an entry is compared, so that a code finds its "code,weight" entry. The first
// hit in list order wins, and "47" therefore gives "4711,3".
TEST(NPTCodeList, EntryAfterMatchesTheBeginningOfAnEntry) {
  NPTCodeList list = listOf(0, "|4711,3|4712|");
  EXPECT_EQ(list.entryAfter("4711"), "4711,3");
  EXPECT_EQ(list.entryAfter("47"), "4711,3");
  EXPECT_EQ(list.entryAfter("4712"), "4712");
  EXPECT_EQ(list.entryAfter("4799"), "");
  EXPECT_EQ(list.entryAfter(""), "");
  EXPECT_EQ(listOf(0, "|A").entryAfter("A"), "");  // no closing separator
}

// The weight is written only if the entry has a comma: "4712" is found but leaves -7 in place, so
// a caller has to set its default beforehand. Reading the number skips leading blanks and stops at
// the first other character, which turns " 12ab" into 12 and "x" into 0. "47" finds the entry of
// 4711, as the lookup compares beginnings.
TEST(NPTFeatureClass, CodeWeightFindsTheEntryAndReadsItsWeight) {
  NPTFeatureClass featureClass("EXA", 1);
  featureClass.codes = listOf(0, "|4711,3|4712|4713,x|4714, 12ab|4715,-2|");
  struct Case {
    const char* code;
    int found;
    int32_t weight;
  } cases[] = {
      {"4711", 1, 3}, {"4712", 1, -7}, {"4799", 0, -7}, {"47", 1, 3},
      {"4713", 1, 0}, {"4714", 1, 12}, {"4715", 1, -2}, {"", 0, -7},
  };
  for (const Case& c : cases) {
    int32_t weight = -7;
    EXPECT_EQ(featureClass.codeWeight(c.code, &weight), c.found) << c.code;
    EXPECT_EQ(weight, c.weight) << c.code;
  }
  // The weight pointer may be left out when only the presence of the code matters.
  EXPECT_EQ(featureClass.codeWeight("4711"), 1);
}

// A successful parse replaces the old entries, trims blanks and drops repeated codes. Empty
// parentheses give "||", which is one empty entry and not the empty list. If the parentheses are
// missing or in the wrong order the result is 0 and the old text stays. A "!" counts only ahead of
// the list, not after it.
TEST(NPTCodeList, ParseFillsFromTheParenthesisedStatement) {
  struct Case {
    const char* statement;
    int result;
    const char* text;
    int negated;
  } cases[] = {
      {"Region! = ( US , CA );", 1, "|US|CA|", 1},
      {"Region = (EMEA);", 1, "|EMEA|", 0},
      {"Region = ();", 1, "||", 0},
      {"Region = (  );", 1, "||", 0},
      {"Region = (A, A, B);", 1, "|A|B|", 0},
      {"Region = (A,);", 1, "|A||", 0},
      {"Region = (A;", 0, "|OLD|", 0},
      {"Region = ) A (;", 0, "|OLD|", 0},
      {"Country = (X) !;", 1, "|X|", 0},
  };
  for (const Case& c : cases) {
    NPTCodeList list = listOf(0, "|OLD|");
    EXPECT_EQ(list.parse(c.statement, ','), c.result) << c.statement;
    EXPECT_EQ(list.listText(), c.text) << c.statement;
    EXPECT_EQ(list.negated(), c.negated) << c.statement;
  }
  // The second statement replaces the text but has no "!", and the flag stays at 1. Parsing into a
  // used list can therefore carry over an earlier negation.
  NPTCodeList negated;
  negated.parse("Region! = (A);", ',');
  negated.parse("Region = (X);", ',');
  EXPECT_EQ(negated.negated(), 1);
  EXPECT_EQ(negated.listText(), "|X|");
}

TEST(NPTCodeList, ReadTakesTheFlagAndTheRestOfTheLine) {
  NPTCodeList list;
  // Each successful read takes one line. The carriage return is dropped, while blanks at the end
  // of a text are kept. The line "0" must fail and not borrow its text from the line after it.
  std::istringstream in("1 |US|CA|\r\n0 |\n2 |X|\n  0   |A B|C|  \n0\nx |A|\n");
  ASSERT_EQ(list.read(in), 1);
  EXPECT_EQ(list.negated(), 1);
  EXPECT_EQ(list.listText(), "|US|CA|");
  EXPECT_EQ(list.count(), 2u);
  ASSERT_EQ(list.read(in), 1);
  EXPECT_EQ(list.negated(), 0);
  EXPECT_TRUE(list.isEmpty());
  ASSERT_EQ(list.read(in), 1);
  EXPECT_EQ(list.negated(), 1);  // any non-zero flag is negated
  ASSERT_EQ(list.read(in), 1);
  EXPECT_EQ(list.listText(), "|A B|C|  ");
  EXPECT_EQ(list.entry(1), "A B");
  EXPECT_EQ(list.read(in), 0);  // no second word
  EXPECT_EQ(list.read(in), 0);  // flag not a number
  EXPECT_EQ(list.read(in), 0);  // end of input
}

// A list read from a compiled line keeps that line's separator: adding,
// matching and writing it back use it, and the line written is the one read
// with the new entry.
TEST(NPTCodeList, AListReadKeepsItsSeparatorForAddingMatchingAndWriting) {
  NPTCodeList list = listOf(1, "xAxBx");
  EXPECT_EQ(list.separator(), "x");
  EXPECT_EQ(list.add("B"), 0);
  EXPECT_EQ(list.add("C"), 1);
  EXPECT_EQ(list.listText(), "xAxBxCx");
  EXPECT_EQ(list.matches("C"), 0);  // negated
  EXPECT_EQ(list.matches("D"), 1);
  // Nothing in "xAxBxCx" equals "|C|", and in a negated list an unlisted code matches.
  EXPECT_EQ(list.matches("|C|"), 1);  // "|" is no separator here
  std::ostringstream out;
  list.write(out);
  EXPECT_EQ(out.str(), "1 xAxBxCx\n");

  NPTCodeList plain = listOf(0, "|");
  plain.append("A,2");
  std::ostringstream written;
  plain.write(written);
  EXPECT_EQ(written.str(), "0 |A,2|\n");
  std::istringstream in(written.str());
  NPTCodeList again;
  ASSERT_EQ(again.read(in), 1);
  EXPECT_EQ(again.entryAfter("A"), "A,2");
}

// The lookups answer as a search of the list text for the separator, the
// code and (but for entryAfter) the separator again, and the entries are the
// pieces after each separator: for lists read, appended to and parsed, and
// for codes that hold the separator or run past the end of the text.
TEST(NPTCodeList, LookupsAnswerAsASearchOfTheText) {
  // The set includes empty entries, a missing closing separator, another separator, the empty
  // list, and entries that are beginnings of others.
  std::vector<NPTCodeList> lists = {listOf(0, "|A|B|AB|B|"), listOf(0, "||A||"),
                                    listOf(1, "|A|B"),       listOf(0, "xAxBxABx"),
                                    listOf(0, "|"),          listOf(0, "|47|4711,3|4|")};
  NPTCodeList appended;
  // The code holds the separator, so in the text it reads as the two entries "A" and "B". Expected
  // values are worked out from the resulting text, not from the calls that built it.
  appended.append("A|B");
  appended.add("");
  appended.add("C");
  lists.push_back(appended);
  NPTCodeList parsed = listOf(0, "|OLD|");
  parsed.parse("Region = (C, A|B, , C);", ',');
  lists.push_back(parsed);
  const char* codes[] = {"",    "A",  "B",  "AB",   "A|B", "|A", "B|",  "|",  "x",
                         "AxB", "Bx", "47", "4711", "4",   "C",  "OLD", "ABC"};
  for (const NPTCodeList& list : lists) {
    const std::string& text = list.listText();
    const std::string sep = list.separator();
    for (const char* code : codes) {
      const std::string c = code;
      const bool listed = text.find(sep + c + sep) != std::string::npos;
      EXPECT_EQ(list.contains(c), !c.empty() && listed ? 1 : 0) << text << " " << c;
      // An empty code gives 0 and an empty list gives 1; otherwise the answer is "listed" flipped
      // by the flag. In the negated "|A|B", "A" gives 0, but "B" has no closing separator, is not
      // listed and gives 1.
      const int matched = c.empty() ? 0 : list.isEmpty() ? 1 : listed != (list.negated() != 0);
      EXPECT_EQ(list.matches(c), matched) << text << " " << c;
      std::string after;
      // Takes the first place where a separator is followed by the code and returns the piece up
      // to the next separator. In "|47|4711,3|4|" the code "4" gives "47". "A|B" in "|A|B|AB|B|"
      // gives just "A", because the piece ends at the first separator after its start.
      const std::size_t at = c.empty() ? std::string::npos : text.find(sep + c);
      if (at != std::string::npos && text.find(sep, at + 1) != std::string::npos)
        after = text.substr(at + 1, text.find(sep, at + 1) - at - 1);
      EXPECT_EQ(list.entryAfter(c), after) << text << " " << c;
    }
    std::vector<std::string> pieces;
    // After the last separator the inner find returns npos. The length then exceeds the text, and
    // substr cuts it at the end, so an unclosed last piece is still collected.
    for (std::size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, at + 1))
      pieces.push_back(text.substr(at + 1, text.find(sep, at + 1) - at - 1));
    EXPECT_EQ(list.count(), pieces.empty() ? 0u : pieces.size() - 1) << text;
    // Runs one past the last piece, where entry() must return an empty text.
    for (uint32_t n = 1; n <= pieces.size() + 1; ++n)
      EXPECT_EQ(list.entry(n), n <= pieces.size() ? pieces[n - 1] : "") << text << " " << n;
  }
}

}  // namespace
}  // namespace zentrova
