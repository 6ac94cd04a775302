// The "06" tagged record of the report:
//
//   1-2   "06"
//   3-6   the record's length (12 + the text's length), right-justified to 4
//         with "0"
//   7-9   "001"
//   10-12 the tag, left-justified to 3
//   13-   the text, exactly as given
//
// The length counts every character of the record, so a text that ends with
// its own line feed gets a length that counts it. A record longer than 9,999
// characters holds "9999" in its length field (the whole text is kept).
#ifndef ZENTROVA_REPORT_TAGGED_RECORD_H_
#define ZENTROVA_REPORT_TAGGED_RECORD_H_

#include <string>
#include <string_view>

#include "report/report_record.h"

namespace zentrova {

// Characters before the text of an "06" record ("06" + length + "001" + tag).
inline constexpr std::size_t kTaggedHeadLength = 12;
// The largest record length the four-digit length field can hold.
inline constexpr std::size_t kMaxStampedLength = 9999;

class TaggedRecord : public ReportRecord {
 public:
  TaggedRecord(std::string_view tag, std::string_view text);
};

// Writes the line's length (without a line feed, which the caller appends
// afterwards) as four decimal digits, "0"-filled, over columns 3-6 of a line
// that starts with "06": the rule of the "060000001" lines. A length above
// 9,999 is stamped "9999". A line shorter than 6 characters is left alone.
void setRecordLength(std::string& line);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_TAGGED_RECORD_H_
