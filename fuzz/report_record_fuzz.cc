// Fuzzes the report records on arbitrary lines: the input is read as a
// report file with ReportRecord::readLine (the lines must give the input
// back), and two lines from one the input chooses go through the field
// readers, the number reader, both item-list layouts, the description record
// and the record writers, each checked against what its callers rely on.
// The line, columns, widths and the other parameters come from the input's
// last bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/named_text_list.h"
#include "common/text.h"
#include "fuzz_check.h"
#include "report/description_record.h"
#include "report/item_list_record.h"
#include "report/report_record.h"
#include "report/tagged_record.h"
#include "report/text_record.h"
#include "report/text_wrap.h"

namespace {

using fuzzcheck::printable;
using zentrova::ItemListLayout;
using zentrova::ItemListRecord;
using zentrova::ReportRecord;

// Every check below is a property of one line and its parameters, so a run
// checks a few lines from one the input chooses (any line stays within
// reach) and, of a line's items, those at both ends, where the whole items
// meet the head and a partial item; runs stay short that way.
constexpr std::size_t kLinesChecked = 2;
constexpr std::size_t kEndItemsChecked = 8;

// Gives 36 for a character that is neither digit nor letter. No accepted base exceeds 36, so the
// test for a value below the base also stops at such a character. Upper and lower case count the
// same.
int characterValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 10;
  return 36;
}

// An independent model that parseNumber is compared with. Spaces are skipped only in front and use
// up the count: "  12x" with count 5 and base 10 gives 12, with count 3 it gives 1. A base outside
// 2 to 36, a blank text or a text with no leading digit gives 0.
uint32_t referenceNumber(std::string_view chars, std::size_t count, int base) {
  if (count == 0 || base < 2 || base > 36)
    return 0;
  std::string_view v = chars.substr(0, count);
  std::size_t i = 0;
  while (i < v.size() && v[i] == ' ')
    ++i;
  if (i == v.size() || characterValue(v[i]) == 36)
    return 0;
  uint64_t value = 0;
  for (; i < v.size() && characterValue(v[i]) < base; ++i) {
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(characterValue(v[i]));
    // The test follows each digit, so the value before a step is at most 2^32 - 1, and multiplying
    // by 36 and adding 35 cannot overflow 64 bits. A number too large stays at the 32-bit maximum,
    // whatever digits follow.
    if (value > std::numeric_limits<uint32_t>::max())
      return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(value);
}

// The two ends differ: only spaces go in front, while line feeds and carriage returns also go at
// the back. Tabs and zero characters stay, and a text of blanks alone becomes empty.
std::string_view referenceTrim(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Columns count from 1, so column 4 with width 5 of "ABCDE" gives "DE". The test on the column
// must come first, since substr throws for a start past the end; a width that runs past the end is
// just cut.
std::string_view referenceField(std::string_view chars, std::size_t column, std::size_t width) {
  if (column == 0 || column > chars.size())
    return "";
  return chars.substr(column - 1, width);
}

// Reads the whole content as lines ending in `delimiter`; the lines and
// their delimiters give the content back. Keeps where each line lies in the
// content in `lines` when given.
void readLines(const std::string& content, char delimiter, std::vector<std::string_view>* lines) {
  // A string stream gives the bytes unchanged, so positions in the content can be compared
  // directly with what was read.
  std::istringstream in(content);
  ReportRecord record;
  std::size_t at = 0;  // where the next line starts in the content
  auto detail = [&] {
    return "line " + printable(record.text()) + " read at " + std::to_string(at) + " of " +
           printable(content) + " (delimiter " + printable(std::string_view(&delimiter, 1)) + ")";
  };
  for (std::size_t count = 0;; ++count) {
    // Every read that returns 1 must account for at least its delimiter, so n characters need at
    // most n + 1 calls. The bound ends a run in which readLine keeps reporting more lines.
    FUZZ_CHECK(count <= content.size() + 1, "readLine does not reach the end");
    int more = record.readLine(in, delimiter);
    // `at` is never past the end here, as it only moves over a delimiter found inside the content;
    // compare would throw otherwise. Zero characters are compared like others.
    FUZZ_CHECK(content.compare(at, record.length(), record.text()) == 0, detail());
    // The view points into the content and not into the record, whose text the next read replaces.
    // The caller must keep the content alive and unchanged while it uses the collected lines.
    const std::string_view line = std::string_view(content).substr(at, record.length());
    at += record.length();
    if (more == 0)
      break;
    FUZZ_CHECK(more == 1, "readLine gave " + std::to_string(more));
    // A return of 1 promises that a delimiter ended the line. An unterminated last line must
    // therefore come with 0, as "b" does in "a\nb".
    FUZZ_CHECK(at < content.size() && content[at] == delimiter, detail());
    ++at;
    if (lines != nullptr)
      lines->push_back(line);
  }
  FUZZ_CHECK(at == content.size(), detail());
  // The last read leaves any unterminated text in the record. "a\nb" gives the lines "a" and "b",
  // while "a\n" gives only "a", because the empty rest is not kept as a line.
  if (lines != nullptr && !record.empty())
    lines->push_back(std::string_view(content).substr(content.size() - record.length()));
}

// The record made from a character buffer without a terminator reads no
// further than the count (the buffer is exactly that long) and stops at a
// zero character.
void checkConstructors(const std::string& chars, FuzzedDataProvider& provider) {
  std::size_t count = provider.ConsumeIntegralInRange<std::size_t>(0, chars.size());
  // A heap buffer of its own lets AddressSanitizer report a read past the count. The string's own
  // storage would have more characters or a terminator there and hide it.
  std::unique_ptr<char[]> buffer(new char[count == 0 ? 1 : count]);
  std::copy(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(count), buffer.get());
  ReportRecord copied(buffer.get(), count);
  std::string expected = chars.substr(0, count);
  // Without a zero character find gives npos and the whole text stays. The characters 'A', 'B',
  // zero, 'C' with count 4 are expected to give "AB".
  expected = expected.substr(0, expected.find('\0'));
  FUZZ_CHECK(copied.text() == expected, "ReportRecord(" + printable(chars) + ", " +
                                            std::to_string(count) + ") gave " +
                                            printable(copied.text()));
  // Unlike the pointer form, the view form keeps zero characters and is limited by the count
  // alone.
  FUZZ_CHECK(ReportRecord(std::string_view(chars), count).text() == chars.substr(0, count),
             "ReportRecord(view, " + std::to_string(count) + ") of " + printable(chars));
  // A null pointer must give an empty record even with a count above zero.
  FUZZ_CHECK(ReportRecord(static_cast<const char*>(nullptr), count).empty(),
             std::string("ReportRecord(null, count)"));
}

// Compares the read-only accessors with the reference functions above, at the edges of the line as
// well as at columns the input chooses.
void checkReaders(const ReportRecord& record, FuzzedDataProvider& provider) {
  const std::string& chars = record.text();
  checkConstructors(chars, provider);
  // The record number is the first two characters as decimal digits: "07" gives 7. A shorter line,
  // or one with another character in either place, gives -1.
  int expectedNumber =
      chars.size() >= 2 && chars[0] >= '0' && chars[0] <= '9' && chars[1] >= '0' && chars[1] <= '9'
          ? (chars[0] - '0') * 10 + (chars[1] - '0')
          : -1;
  FUZZ_CHECK(record.recordNumber() == expectedNumber, "recordNumber of " + printable(chars));

  std::size_t column = provider.ConsumeIntegralInRange<std::size_t>(0, chars.size() + 2);
  std::size_t width = provider.ConsumeIntegralInRange<std::size_t>(0, 130);
  // Column 0 and the column after the last are tried on every line, since both must give a zero
  // character and an empty field instead of failing. The chosen column can lie two past the end.
  for (std::size_t c : {std::size_t{0}, std::size_t{1}, chars.size(), chars.size() + 1, column}) {
    char expected = c == 0 || c > chars.size() ? '\0' : chars[c - 1];
    FUZZ_CHECK(record.characterAt(c) == expected,
               "characterAt(" + std::to_string(c) + ") of " + printable(chars));
    std::string field = record.field(c, width);
    FUZZ_CHECK(field == referenceField(chars, c, width),
               "field(" + std::to_string(c) + ", " + std::to_string(width) + ") of " +
                   printable(chars) + " gave " + printable(field));
    std::string trimmed = record.trimmedField(c, width);
    // trimmedField must agree both with the model here and with trimField applied to the untrimmed
    // field, so the two library paths cannot drift apart.
    FUZZ_CHECK(trimmed == referenceTrim(field) && trimmed == zentrova::trimField(field),
               "trimmedField of " + printable(field) + " gave " + printable(trimmed));
  }

  std::size_t count = provider.ConsumeIntegralInRange<std::size_t>(0, chars.size() + 2);
  int base = provider.ConsumeIntegralInRange<int>(-1, 40);
  // The chosen base runs from -1 to 40, so bases outside 2 to 36 are tried too, and for those the
  // expected number is 0.
  for (int b : {10, 36, base}) {
    // The column serves here as a count of characters to skip. It can exceed the line's length,
    // and substr would throw without the limit.
    std::string_view from = std::string_view(chars).substr(std::min(column, chars.size()));
    uint32_t value = zentrova::parseNumber(from, count, b);
    FUZZ_CHECK(value == referenceNumber(from, count, b),
               "parseNumber(" + printable(from) + ", " + std::to_string(count) + ", " +
                   std::to_string(b) + ") gave " + std::to_string(value));
  }
}

// Checks the three promises of numberField: the result has exactly the asked width, a number too
// wide for it becomes a row of the highest digit, and one that fits reads back as the same value.
void checkNumberField(FuzzedDataProvider& provider) {
  uint64_t value = provider.ConsumeIntegral<uint64_t>();
  std::size_t width = provider.ConsumeIntegralInRange<std::size_t>(0, 70);
  char pad = provider.ConsumeBool() ? ' ' : '0';
  int base = provider.ConsumeIntegralInRange<int>(0, 40);
  std::string field = zentrova::numberField(value, width, pad, base);
  // A base outside 2 to 36 is expected to be treated as 10, unlike in parseNumber, where it gives
  // 0.
  int used = base < 2 || base > 36 ? 10 : base;
  auto detail = [&] {
    return "numberField(" + std::to_string(value) + ", " + std::to_string(width) + ", " +
           printable(std::string_view(&pad, 1)) + ", " + std::to_string(base) + ") gave " +
           printable(field);
  };
  FUZZ_CHECK(field.size() == width, detail());
  // Starts at 1 because zero still takes a digit. For 255 in base 16 the first division leaves 15,
  // which adds one, and the next leaves 0, so the count is 2.
  std::size_t digits = 1;
  for (uint64_t rest = value / static_cast<uint64_t>(used); rest != 0;
       rest /= static_cast<uint64_t>(used))
    ++digits;
  // For example, 1234 in width 3 must give "999" in base 10, and 70000 in width 4 must give "ffff"
  // in base 16. With width 0 the field is empty and the test holds.
  if (digits > width) {
    char highest = "0123456789abcdefghijklmnopqrstuvwxyz"[used - 1];
    FUZZ_CHECK(field.find_first_not_of(highest) == std::string::npos, detail());
  } else if (value <= std::numeric_limits<uint32_t>::max()) {
    // Either pad reads back: spaces in front are skipped and zeros add nothing. Larger values are
    // left out because parseNumber stops at the 32-bit maximum.
    FUZZ_CHECK(zentrova::parseNumber(field, width, used) == value, detail());
  }
}

// Checks one layout in three stages: how the record is taken over, how its items read, and how
// adding and cutting items changes a copy.
void checkItemList(const ReportRecord& record, ItemListLayout layout,
                   FuzzedDataProvider& provider) {
  const std::size_t head = layout == ItemListLayout::kSoftware ? 10 : 17;
  // Counts whole items only; a partial one at the end is dropped. The comparison with the head
  // comes first because the unsigned subtraction would wrap for a shorter record.
  auto held = [head](std::size_t length) {
    return length > head ? (length - head) / zentrova::kItemLength : 0;
  };
  ItemListRecord items(layout, record);
  auto detail = [&] {
    return "layout " + std::to_string(static_cast<int>(layout)) + ", record " +
           printable(record.text()) + ": " + printable(items.text());
  };
  FUZZ_CHECK(items.headLength() == head, detail());
  // The layout's numeric value is also the record number its lines start with. Only a line with
  // that number keeps its text; another becomes a blank record with its own number and room for as
  // many items as the line's length would hold.
  if (record.recordNumber() == static_cast<int>(layout)) {
    FUZZ_CHECK(items.text() == record.text(), detail());
  } else {
    FUZZ_CHECK(items.length() == head + held(record.length()) * zentrova::kItemLength &&
                   items.recordNumber() == static_cast<int>(layout) &&
                   items.text().find_first_not_of(' ', 2) == std::string::npos,
               detail());
  }
  const std::size_t count = items.itemCount();
  FUZZ_CHECK(count == held(items.length()), detail());
  // The action character is the last column of the head, column 10 or 17.
  FUZZ_CHECK(items.actionCharacter() == items.characterAt(head), detail());
  (void)items.machineType();
  (void)items.model();

  for (std::size_t i = 0; i < count; ++i) {
    // Jumps over the middle once. With 20 items the loop checks 0 to 7 and then 12 to 19; with 16
    // or fewer it checks them all.
    if (i == kEndItemsChecked && count > 2 * kEndItemsChecked)
      i = count - kEndItemsChecked;
    std::string code;
    uint32_t quantity = 0;
    char flag = 0;
    // Items count from 0 but columns from 1, so the first item starts at column 11 or 18. Within
    // an item the code takes 7 columns, the quantity 5 and the flag the one after.
    std::size_t column = head + i * zentrova::kItemLength + 1;
    FUZZ_CHECK(items.itemAt(i, code, quantity, flag) == 1, detail());
    FUZZ_CHECK(
        code == referenceTrim(referenceField(items.text(), column, 7)) && items.itemCode(i) == code,
        detail() + ", item " + std::to_string(i));
    FUZZ_CHECK(quantity == referenceNumber(referenceField(items.text(), column + 7, 5), 5, 10) &&
                   items.itemQuantity(i) == quantity,
               detail() + ", item " + std::to_string(i));
    FUZZ_CHECK(flag == items.characterAt(column + 12) && items.itemFlag(i) == flag,
               detail() + ", item " + std::to_string(i));
    // The pair just read must be found even if its code is blank or another item repeats it.
    FUZZ_CHECK(items.findItem(code, flag) == 1 && items.hasCode(code) == 1,
               detail() + ", item " + std::to_string(i));
  }
  // These start values show that a failed itemAt leaves its outputs alone. The index equal to the
  // count is the first one past the last item.
  std::string code = "untouched";
  uint32_t quantity = 7;
  char flag = '?';
  FUZZ_CHECK(items.itemAt(count, code, quantity, flag) == 0 && code == "untouched" &&
                 quantity == 7 && flag == '?' && !items.itemCode(count) &&
                 !items.itemQuantity(count) && !items.itemFlag(count),
             detail() + ": an item past the last");

  // An added item is read back as the last one, after the items there were.
  std::string newCode = provider.ConsumeRandomLengthString(10);
  // The whole signed 64-bit range is used so that negative and oversized quantities reach the
  // clamping tested below.
  int64_t newQuantity = provider.ConsumeIntegral<int64_t>();
  char newFlag = provider.ConsumeIntegral<char>();
  ItemListRecord grown = items;
  grown.addItem(newCode, newQuantity, newFlag);
  auto added = [&] {
    return detail() + ", adding " + printable(newCode) + " " + std::to_string(newQuantity) + ": " +
           printable(grown.text());
  };
  FUZZ_CHECK(grown.itemCount() == count + 1, added());
  // Leaves a partial item at the end out of the comparison, since the added item takes its place.
  // A record shorter than its head is compared only over its own length.
  std::size_t kept = std::min(items.length(), head + count * zentrova::kItemLength);
  FUZZ_CHECK(grown.text().compare(0, kept, items.text(), 0, kept) == 0, added());
  // The quantity has five columns, so -5 is stored as 0 and 123456 as 99999.
  int64_t clamped = std::clamp<int64_t>(newQuantity, 0, 99999);
  FUZZ_CHECK(grown.itemCode(count) == referenceTrim(zentrova::leftJustify(newCode, 7)) &&
                 grown.itemQuantity(count) == static_cast<uint32_t>(clamped) &&
                 grown.itemFlag(count) == newFlag,
             added());

  std::size_t n = provider.ConsumeIntegralInRange<std::size_t>(0, count + 1);
  // keepFirstItems returns 1 only when it removes something. With 3 items, keeping 2 gives 1 and
  // leaves 2, while keeping 3 gives 0 and changes nothing.
  int cut = grown.keepFirstItems(n);
  FUZZ_CHECK(cut == (n < count + 1 ? 1 : 0) && grown.itemCount() == (cut ? n : count + 1),
             added() + ", keeping " + std::to_string(n));
}

// Applies up to four writes to the same record, so later ones meet the padding and cuts left by
// earlier ones. Each is judged against the text just before it.
void checkWriters(const ReportRecord& record, FuzzedDataProvider& provider) {
  ReportRecord changed = record;
  const std::size_t limit = record.length() + 100;
  for (int step = 0; step < 4 && provider.remaining_bytes() > 0; ++step) {
    const std::string before = changed.text();
    std::size_t column = provider.ConsumeIntegralInRange<std::size_t>(0, limit);
    std::size_t width = provider.ConsumeIntegralInRange<std::size_t>(0, 100);
    std::string text = provider.ConsumeRandomLengthString(20);
    char c = provider.ConsumeIntegral<char>();
    // The writing cases put here the exact characters they should have placed, so one set of
    // checks after the switch serves them all. Truncating and setting the record number check
    // themselves and skip that part.
    std::string written;
    switch (provider.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
        changed.setText(column, text);
        written = text;
        break;
      case 1:
        changed.setLeft(column, width, text, c);
        written = zentrova::leftJustify(text, width, c);
        break;
      case 2:
        changed.setRight(column, width, text, c);
        written = zentrova::rightJustify(text, width, c);
        break;
      case 3: {
        uint64_t value = provider.ConsumeIntegral<uint64_t>();
        int base = provider.ConsumeIntegralInRange<int>(0, 40);
        changed.setNumber(column, width, value, c, base);
        written = zentrova::numberField(value, width, c, base);
        break;
      }
      case 4:
        changed.setCharacter(column, c);
        written = std::string(1, c);
        break;
      case 5:
        changed.truncate(column);
        // The column acts as a length here: the first `column` characters stay, and a value past
        // the end changes nothing.
        FUZZ_CHECK(changed.text() == before.substr(0, column), "truncate");
        continue;
      default: {
        int n = provider.ConsumeIntegral<int>();
        changed.setRecordNumber(n);
        // The number is reduced to two digits, and a C++ remainder can be negative: -7 becomes 93
        // and 107 becomes 7. A record without two characters to overwrite must stay as it was.
        if (before.size() >= 2) {
          int expected = (n % 100 + 100) % 100;
          FUZZ_CHECK(
              changed.recordNumber() == expected && changed.text().substr(2) == before.substr(2),
              "setRecordNumber(" + std::to_string(n) + ") on " + printable(before));
        } else {
          FUZZ_CHECK(changed.text() == before, "setRecordNumber on a short record");
        }
        continue;
      }
    }
    auto detail = [&] {
      return "writing " + printable(written) + " at " + std::to_string(column) + " into " +
             printable(before) + " gave " + printable(changed.text());
    };
    // Column 0 or an empty text must not even pad the record: an empty text at column 50 of a
    // 10-character record leaves 10 characters.
    if (column == 0 || written.empty()) {
      FUZZ_CHECK(changed.text() == before, detail());
      continue;
    }
    // Position just after the written text, counted from 0. Writing "XY" at column 5 of "AB" gives
    // "AB  XY": the end is 6, the gap is filled with spaces, and the length is the larger of the
    // old length and the end.
    std::size_t end = column - 1 + written.size();
    FUZZ_CHECK(changed.length() == std::max(before.size(), end), detail());
    FUZZ_CHECK(changed.field(column, written.size()) == written, detail());
    std::string expectedHead = before.substr(0, column - 1);
    // Resizing fills the gap with spaces when the old text ended before the column; otherwise the
    // size already fits.
    expectedHead.resize(column - 1, ' ');
    FUZZ_CHECK(changed.text().compare(0, column - 1, expectedHead) == 0, detail());
    // Text after the written part must stay in place. The guard is needed because compare throws
    // for a start past the end of the old text.
    if (end < before.size())
      FUZZ_CHECK(changed.text().compare(end, std::string::npos, before, end) == 0, detail());
  }
}

// Builds each fixed-layout record from the same line and compares it with a layout spelled out
// here by column.
void checkLayouts(const ReportRecord& record, FuzzedDataProvider& provider) {
  const std::string& chars = record.text();
  std::string tag = provider.ConsumeRandomLengthString(5);

  zentrova::TaggedRecord tagged(tag, chars);
  // The four-digit length counts the whole record, including the 12 characters in front of the
  // text, so 20 characters give "0032". The tag can have up to 5 characters, but its column width
  // is 3.
  std::string expected = "06" + zentrova::numberField(12 + chars.size(), 4, '0') + "001" +
                         zentrova::leftJustify(tag, 3) + chars;
  FUZZ_CHECK(tagged.text() == expected, "TaggedRecord(" + printable(tag) + ", " + printable(chars) +
                                            ") gave " + printable(tagged.text()));

  std::string stamped = chars;
  zentrova::setRecordLength(stamped);
  // The length goes into columns 3 to 6, so a text under 6 characters has no room and stays
  // unchanged. One of 80 characters gets "0080" there.
  if (chars.size() < 6) {
    FUZZ_CHECK(stamped == chars, "setRecordLength on " + printable(chars));
  } else {
    std::string want = chars;
    want.replace(2, 4, zentrova::numberField(chars.size(), 4, '0'));
    FUZZ_CHECK(stamped == want,
               "setRecordLength on " + printable(chars) + " gave " + printable(stamped));
  }

  bool first = provider.ConsumeBool();
  char kind = provider.ConsumeIntegral<char>();
  zentrova::TextRecord text(first, kind, chars);
  // The text starts at column 17. Up to 60 characters the record stays at 76; beyond that it grows
  // to one column more than the text needs, so 61 characters give 78.
  std::size_t textLength = chars.size() > 60 ? 16 + chars.size() + 1 : 76;
  FUZZ_CHECK(text.length() == textLength && text.field(1, 2) == "05" &&
                 text.characterAt(12) == (first ? '1' : '0') && text.characterAt(13) == kind &&
                 text.field(17, chars.size()) == chars.substr(0, text.length() - 16),
             "TextRecord of " + printable(chars) + " gave " + printable(text.text()));

  std::vector<std::string> lines;
  zentrova::writeTextLine(chars, tag, kind, lines);
  // Here the text is fitted to 60 columns and the line does not grow: 76 columns and a line feed,
  // however long the text is.
  FUZZ_CHECK(lines.size() == 1 && lines[0].size() == 77 && lines[0].back() == '\n' &&
                 lines[0].compare(16, 60, zentrova::leftJustify(chars, 60)) == 0,
             "writeTextLine of " + printable(chars));

  zentrova::DescriptionRecord description(record);
  if (record.recordNumber() == 96)
    FUZZ_CHECK(description.text() == chars, "DescriptionRecord of " + printable(chars));
  else
    FUZZ_CHECK(description.length() == 110 && description.recordNumber() == 96,
               "DescriptionRecord of " + printable(chars));
  (void)description.code();
  (void)description.description();
  std::string words = provider.ConsumeRandomLengthString(80);
  description.setDescription(words);
  // Up to 80 characters from column 51 reach past column 110, so this also requires the record to
  // grow instead of cutting the description.
  FUZZ_CHECK(words.empty() || description.field(51, words.size()) == words,
             "setDescription(" + printable(words) + ") gave " + printable(description.text()));
  description.setCode(tag);
  FUZZ_CHECK(description.code() == referenceTrim(zentrova::leftJustify(tag, 7)),
             "setCode(" + printable(tag) + ") gave " + printable(description.text()));

  std::size_t width = provider.ConsumeIntegralInRange<std::size_t>(0, 130);
  char breakChar = provider.ConsumeBool() ? ' ' : provider.ConsumeIntegral<char>();
  zentrova::NamedTextList wrapped;
  int count = zentrova::wrapText(wrapped, chars, width, breakChar);
  auto detail = [&] { return "wrapText(" + printable(chars) + ", " + std::to_string(width) + ")"; };
  FUZZ_CHECK(count == static_cast<int>(wrapped.size()), detail());
  // A width of 0 or 1 gives no lines at all. Any larger width gives at least one, even for an
  // empty text, and at most one more than the text has characters.
  FUZZ_CHECK(width > 1 ? count >= 1 && wrapped.size() <= chars.size() + 1 : count == 0, detail());
  for (const std::string& line : wrapped.lines)
    FUZZ_CHECK(line.size() <= width && line.find_first_of("\r\n") == std::string::npos,
               detail() + " gave the line " + printable(line));
}

}  // namespace

// Reads the input as lines twice, then runs the record checks on the chosen ones. The order of the
// provider calls decides which bytes each parameter gets, so a call added in between changes what
// saved inputs test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string content(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider provider(data, size);
  char delimiter = provider.ConsumeIntegral<char>();
  // Any byte may be the delimiter in this pass, a zero or a letter included; only the reading is
  // checked and no lines are kept.
  readLines(content, delimiter, nullptr);

  std::vector<std::string_view> lines;
  readLines(content, '\n', &lines);
  checkNumberField(provider);
  // Without lines the upper bound must be given as 0, since the size minus 1 would wrap. The loop
  // below then does not run.
  const std::size_t first =
      provider.ConsumeIntegralInRange<std::size_t>(0, lines.empty() ? 0 : lines.size() - 1);
  for (std::size_t i = first; i < lines.size() && i < first + kLinesChecked; ++i) {
    const ReportRecord line(lines[i]);
    checkReaders(line, provider);
    checkItemList(line, ItemListLayout::kSoftware, provider);
    checkItemList(line, ItemListLayout::kHardware, provider);
    checkWriters(line, provider);
    checkLayouts(line, provider);
  }
  return 0;
}
